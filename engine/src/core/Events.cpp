/*
 * Names touch and key phases as text; an unlisted touch value gives "?", and a key phase other
 * than down gives "up".
 */
#include "engine/core/Events.hpp"

namespace engine {

const char* toString(TouchPhase phase) {
    switch (phase) {
        case TouchPhase::began: return "began";
        case TouchPhase::moved: return "moved";
        case TouchPhase::ended: return "ended";
        case TouchPhase::cancelled: return "cancelled";
    }
    return "?";
}

const char* toString(KeyPhase phase) { return phase == KeyPhase::down ? "down" : "up"; }

}  // namespace engine
