#include "sdl/SdlEventMapper.hpp"

namespace engine::sdl {

SdlEventMapper::SdlEventMapper(Engine& engine, SDL_Window* window, std::function<void()> onResize)
    : m_engine(engine), m_window(window), m_onResize(std::move(onResize)), m_input(engine.input()) {
    updateSpace();
}

void SdlEventMapper::handle(const SDL_Event& event) {
    updateSpace();  // a screen change may have given the content another area
    switch (m_input.handle(event)) {
        case SdlInput::Outcome::handled: return;
        case SdlInput::Outcome::leaveGame: m_engine.systemEvents().requestExit(); return;
        case SdlInput::Outcome::notInput: break;
    }
    switch (event.type) {
        case SDL_WINDOWEVENT: onWindow(event.window); break;
        case SDL_APP_WILLENTERBACKGROUND: suspend(); break;
        case SDL_APP_DIDENTERFOREGROUND: resume(); break;
        case SDL_QUIT: m_quit = true; break;
        default: break;
    }
}

void SdlEventMapper::updateSpace() {
    int w = 0, h = 0;
    SDL_GetWindowSize(m_window, &w, &h);
    const ContentArea& area = m_engine.contentArea();
    // The window may count in other units than its pixels (a high-density screen).
    const float outputWidth = static_cast<float>(area.pixelWidth + 2 * area.offsetX);
    const float outputHeight = static_cast<float>(area.pixelHeight + 2 * area.offsetY);
    const float ux = outputWidth > 0 ? static_cast<float>(w) / outputWidth : 1;
    const float uy = outputHeight > 0 ? static_cast<float>(h) / outputHeight : 1;
    m_input.setSpace({static_cast<float>(area.pixelWidth) * ux, static_cast<float>(area.pixelHeight) * uy},
                     {area.width, area.height},
                     {static_cast<float>(area.offsetX) * ux, static_cast<float>(area.offsetY) * uy});
}

void SdlEventMapper::onWindow(const SDL_WindowEvent& e) {
    switch (e.event) {
        case SDL_WINDOWEVENT_MINIMIZED: suspend(); break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN: resume(); break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            if (m_onResize) m_onResize();
            updateSpace();
            break;
        default: break;
    }
}

// Minimising and restoring the window are the desktop's going to the background and coming
// back, as a phone's home button is.
void SdlEventMapper::suspend() {
    if (m_suspended) return;
    m_suspended = true;
    m_engine.suspendApplication();
}

void SdlEventMapper::resume() {
    if (!m_suspended) return;
    m_suspended = false;
    m_engine.resumeApplication();
}

}  // namespace engine::sdl
