#pragma once
// Input events as data. Backends turn SDL events into these; tests inject them directly.

#include <cstdint>
#include <string>

#include "engine/core/Types.hpp"

namespace engine {

class DisplayObject;

enum class TouchPhase { began, moved, ended, cancelled };

// A touch, in content units. `id` tells fingers apart (the mouse is touch 1).
struct TouchEvent {
    TouchPhase phase = TouchPhase::began;
    std::int64_t id = 1;
    Vec2 position;                    // where the touch is now
    Vec2 start;                       // where it began
    double time = 0;                  // loop time of the event, ms
    DisplayObject* target = nullptr;  // the object receiving the event
};

enum class KeyPhase { down, up };

// A key; `name` uses the engine's key names ("back", "deleteBack", "a", "space", ...).
// On the desktop Escape arrives as "back" and Backspace as "deleteBack".
struct KeyEvent {
    std::string name;
    KeyPhase phase = KeyPhase::down;
};

const char* toString(TouchPhase phase);
const char* toString(KeyPhase phase);

}  // namespace engine
