#pragma once
// The native alerts seen from outside the game: what a driver script (or a test) uses to press
// a button of the alert that is showing. The alert service installs its own host in the Engine;
// until then the engine holds one that has no alerts at all.

#include <memory>
#include <string>

namespace engine {

class AlertHost {
public:
    struct PressResult {
        bool pressed = false;
        std::string error;  // why nothing was pressed, when pressed is false
    };

    virtual ~AlertHost() = default;
    // Presses button `index` (1 = the first button) of the topmost alert; its listener runs on
    // the loop as for a real press.
    virtual PressResult pressTopmost(int index) = 0;
};

// A host without alerts: every press answers "no alert is showing".
std::unique_ptr<AlertHost> makeNoAlertHost();

}  // namespace engine
