/*
 * Turns SDL events into the engine's touches and key presses, and tells the caller whether an
 * event was handled, was not input, or asks to leave the game. Mouse and finger positions pass
 * through one mapping from window to content units, and both end up as touches with ids that stay
 * the same from press to release. The held mouse button, the table of fingers and the pending back
 * press carry over between events, so events must arrive in SDL's order.
 */
#include "sdl/SdlInput.hpp"

#include <SDL.h>

#include <cctype>
#include <set>

#include "engine/input/Input.hpp"

namespace engine::sdl {

namespace {

// Keys whose engine name is not simply SDL's name in lower case.
const std::map<SDL_Keycode, const char*>& namedKeys() {
    // Escape and Android's back key share one name, so both follow the back rule in handleKey.
    static const std::map<SDL_Keycode, const char*> names{
        {SDLK_ESCAPE, "back"},
        {SDLK_AC_BACK, "back"},
        {SDLK_BACKSPACE, "deleteBack"},
        {SDLK_DELETE, "deleteForward"},
        {SDLK_RETURN, "enter"},
        {SDLK_KP_ENTER, "enter"},
        {SDLK_SPACE, "space"},
        {SDLK_TAB, "tab"},
        {SDLK_UP, "up"},
        {SDLK_DOWN, "down"},
        {SDLK_LEFT, "left"},
        {SDLK_RIGHT, "right"},
        {SDLK_MENU, "menu"},
        {SDLK_VOLUMEUP, "volumeUp"},
        {SDLK_VOLUMEDOWN, "volumeDown"},
        {SDLK_HOME, "home"},
        {SDLK_END, "end"},
        {SDLK_PAGEUP, "pageUp"},
        {SDLK_PAGEDOWN, "pageDown"},
    };
    return names;
}

}  // namespace

SdlInput::Outcome SdlInput::handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_MOUSEMOTION: return handleMouse(event);
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION: return handleFinger(event);
        case SDL_KEYDOWN:
        case SDL_KEYUP: return handleKey(event);
        // The caller acts on these too (suspend, redraw): the touches end here all the same.
        case SDL_APP_WILLENTERBACKGROUND: cancelTouches(); return Outcome::notInput;
        // Losing focus cancels touches because their releases may never reach this window.
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) cancelTouches();
            return Outcome::notInput;
        default: return Outcome::notInput;
    }
}

// The offset is the bar before the content area, and the window size here excludes the bars. With
// an offset of 100, a width of 800 and a content width of 400, x = 500 gives (500 - 100) * 0.5 =
// 200. A size of zero falls back to a scale of 1 instead of dividing by zero.
Vec2 SdlInput::fromWindow(float x, float y) const {
    const float sx = m_windowSize.x > 0 ? m_contentSize.x / m_windowSize.x : 1;
    const float sy = m_windowSize.y > 0 ? m_contentSize.y / m_windowSize.y : 1;
    return {(x - m_offset.x) * sx, (y - m_offset.y) * sy};
}

SdlInput::Outcome SdlInput::handleMouse(const SDL_Event& event) {
    if (event.type == SDL_MOUSEMOTION) {
        // SDL also makes mouse events out of touches; taking them would report each finger twice.
        // Motion without a held button is hovering, which is no touch.
        if (event.motion.which == SDL_TOUCH_MOUSEID || !m_mouseDown) return Outcome::notInput;
        m_input.touch({.phase = TouchPhase::moved,
                       .id = kMouseTouchId,
                       .position = fromWindow(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y))});
        return Outcome::handled;
    }
    const SDL_MouseButtonEvent& button = event.button;
    if (button.which == SDL_TOUCH_MOUSEID || button.button != SDL_BUTTON_LEFT) return Outcome::notInput;
    const bool down = event.type == SDL_MOUSEBUTTONDOWN;
    if (!down && !m_mouseDown) return Outcome::notInput;  // a press that began outside the window
    m_mouseDown = down;
    m_input.touch({.phase = down ? TouchPhase::began : TouchPhase::ended,
                   .id = kMouseTouchId,
                   .position = fromWindow(static_cast<float>(button.x), static_cast<float>(button.y))});
    return Outcome::handled;
}

// Gives a finger the lowest free id above the mouse's: with +1 and +3 taken, a new finger gets +2.
// Without `allocate`, an unknown finger yields 0, which the caller reads as no touch.
std::int64_t SdlInput::fingerTouchId(std::int64_t device, std::int64_t finger, bool allocate) {
    const auto key = std::make_pair(device, finger);
    if (const auto it = m_fingers.find(key); it != m_fingers.end()) return it->second;
    if (!allocate) return 0;
    std::set<std::int64_t> used;
    for (const auto& entry : m_fingers) used.insert(entry.second);
    std::int64_t id = kMouseTouchId + 1;
    while (used.count(id)) ++id;
    m_fingers[key] = id;
    return id;
}

SdlInput::Outcome SdlInput::handleFinger(const SDL_Event& event) {
    const SDL_TouchFingerEvent& f = event.tfinger;
    const bool down = event.type == SDL_FINGERDOWN;
    const std::int64_t id = fingerTouchId(f.touchId, f.fingerId, down);
    if (id == 0) return Outcome::notInput;  // a finger that went down before we were listening
    const TouchPhase phase = down                         ? TouchPhase::began
                             : event.type == SDL_FINGERUP ? TouchPhase::ended
                                                          : TouchPhase::moved;
    // The id is already copied, so the entry can go now and the next finger down may reuse it.
    if (phase == TouchPhase::ended) m_fingers.erase({f.touchId, f.fingerId});
    // Fingers come in fractions of the whole window, letterbox bars included.
    const Vec2 window{m_windowSize.x + 2 * m_offset.x, m_windowSize.y + 2 * m_offset.y};
    m_input.touch({.phase = phase, .id = id, .position = fromWindow(f.x * window.x, f.y * window.y)});
    return Outcome::handled;
}

SdlInput::Outcome SdlInput::handleKey(const SDL_Event& event) {
    if (event.key.repeat != 0) return Outcome::handled;  // dropped: a held key is one press
    const std::string name = keyName(event.key.keysym.sym);
    if (name.empty()) return Outcome::notInput;
    const bool down = event.type == SDL_KEYDOWN;
    // Every named key is offered to the engine on both press and release; only back depends on the
    // answer.
    const bool consumed = m_input.key({.name = name, .phase = down ? KeyPhase::down : KeyPhase::up});
    if (name != "back") return Outcome::handled;
    if (down) {
        m_backDownConsumed = consumed;
        return Outcome::handled;
    }
    // Back leaves the game on release, and only if neither half of the press was consumed. If a
    // press closes a dialog and its release finds no taker, the stored flag still keeps the game
    // open. The exchange clears it for the next press.
    const bool pressConsumed = std::exchange(m_backDownConsumed, false) || consumed;
    return pressConsumed ? Outcome::handled : Outcome::leaveGame;
}

// With the state cleared, a late release or motion of a cancelled touch is ignored until a new
// press.
void SdlInput::cancelTouches() {
    m_mouseDown = false;
    m_fingers.clear();
    m_input.cancelAllTouches();
}

std::string SdlInput::keyName(std::int32_t sdlKeyCode) {
    const auto& named = namedKeys();
    if (const auto it = named.find(sdlKeyCode); it != named.end()) return it->second;
    // Other keys take SDL's name without spaces, in lower case: "Left Shift" becomes "leftshift".
    // An unknown key has an empty name, which handleKey reports as not input.
    std::string name = SDL_GetKeyName(sdlKeyCode);
    std::string out;
    for (const char c : name)
        if (c != ' ') out.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    return out;
}

}  // namespace engine::sdl
