#pragma once
// The entry module `main`: the game's start-up, run once by the engine before the application
// start event, and the handler of the system events that follow.

#include <string>

namespace engine {
class Engine;
}

namespace main_module {

// Brings the game's modules up in their fixed order, then registers the listeners for system
// events and unhandled errors.
void start(engine::Engine& engine);

// The iOS review rule at an application start: true when the platform version (its first four
// characters read as a number) is at least 10.3 and `sessions` is 6-14, 16-24 or 26 and up.
bool iosReviewDue(const std::string& platform, const std::string& platformVersion, int sessions, bool online);

}  // namespace main_module
