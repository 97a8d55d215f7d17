#pragma once
// Hands the desktop window's SDL events to the engine:
//   - mouse, fingers and keys go through SdlInput (the mouse is touch 1; see SdlInput.hpp), and
//     a "back" press that nothing took asks the game to leave, as on a phone;
//   - minimising the window (or the app going to the background) cancels the touches that are
//     down and suspends; restoring it resumes; each only once in a row;
//   - a change of the window's size gives the game a new content area (through `onResize`),
//     and positions follow the new size;
//   - closing the window ends the run (quitRequested()).

#include <SDL.h>

#include <functional>

#include "engine/Engine.hpp"
#include "sdl/SdlInput.hpp"

namespace engine::sdl {

class SdlEventMapper {
public:
    // `onResize` runs when the window changed size, before positions are mapped to the new
    // size. Engine and window must outlive the mapper.
    SdlEventMapper(Engine& engine, SDL_Window* window, std::function<void()> onResize);

    void handle(const SDL_Event& event);

    bool quitRequested() const { return m_quit; }
    bool suspended() const { return m_suspended; }

private:
    void onWindow(const SDL_WindowEvent& e);
    void updateSpace();
    void suspend();
    void resume();

    Engine& m_engine;
    SDL_Window* m_window;
    std::function<void()> m_onResize;
    SdlInput m_input;
    bool m_suspended = false;
    bool m_quit = false;
};

}  // namespace engine::sdl
