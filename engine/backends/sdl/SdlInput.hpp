#pragma once
// Turns SDL's mouse, finger and keyboard events into engine touches and keys.
//
// Touch ids: the mouse (left button) is touch 1. Each finger of a touch screen gets its own id
// from 2 upwards (the lowest free one) while it is down, so a finger never shares an id with
// the mouse, whatever SDL numbers it. Mouse events that SDL synthesises from fingers are
// dropped, as the finger events already carry them.
//
// Positions: mouse coordinates are in window units and fingers in fractions of the window; both
// become content units with the content stretched over the whole window (see ContentArea).
// When the renderer sets a logical size, SDL reports the mouse in that size: pass it as the
// window size then.
//
// Keys: Escape and the Android back key arrive as "back", Backspace as "deleteBack", and other
// keys by name ("a", "1", "space", "enter", "up", "f1", ...). Auto-repeated presses are dropped.
// A "back" press that nothing consumed, neither its down nor its up, asks to leave the game
// (what the platform does with an unhandled back key on a phone); the caller acts on it.
//
// Losing the window's focus or going to the background cancels every touch that is down; those
// events still come back as notInput, for the caller to act on as well.

#include <cstdint>
#include <map>
#include <string>
#include <utility>

#include "engine/core/Types.hpp"

union SDL_Event;

namespace engine {
class Input;
}

namespace engine::sdl {

class SdlInput {
public:
    enum class Outcome {
        notInput,   // not an input event: the caller handles it
        handled,    // an input event, taken care of (whatever the game did with it)
        leaveGame,  // an unconsumed back press: leave the game
    };

    // `input` must outlive this translator.
    explicit SdlInput(Input& input) : m_input(input) {}

    // The window's size in the units of SDL's mouse coordinates, and the content size.
    // `windowSize`: the content as drawn, in window units, `offset` from the window's top left.
    void setSpace(Vec2 windowSize, Vec2 contentSize, Vec2 offset = {0, 0}) {
        m_windowSize = windowSize;
        m_contentSize = contentSize;
        m_offset = offset;
    }

    Outcome handle(const SDL_Event& event);

    // The engine key name for an SDL key code; empty for keys the engine does not name.
    static std::string keyName(std::int32_t sdlKeyCode);

private:
    Outcome handleMouse(const SDL_Event& event);
    Outcome handleFinger(const SDL_Event& event);
    Outcome handleKey(const SDL_Event& event);
    void cancelTouches();
    std::int64_t fingerTouchId(std::int64_t device, std::int64_t finger, bool allocate);
    Vec2 fromWindow(float x, float y) const;

    static constexpr std::int64_t kMouseTouchId = 1;

    Input& m_input;
    Vec2 m_windowSize{320, 480};
    Vec2 m_contentSize{320, 480};
    Vec2 m_offset{0, 0};
    bool m_mouseDown = false;
    std::map<std::pair<std::int64_t, std::int64_t>, std::int64_t> m_fingers;  // (device, finger) -> id
    bool m_backDownConsumed = false;
};

}  // namespace engine::sdl
