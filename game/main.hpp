#pragma once
// The entry module `main`: the game's start-up, run once by the engine before the application
// start event.
//
// For now a placeholder: a white screen with the game's name, on one registered screen, so
// that the binary shows something in its window and in the driver's frames (the screen is
// "Scenes.PlaceholderScene"). The real start-up order replaces it.

namespace engine {
class Engine;
}

namespace main_module {

void start(engine::Engine& engine);

}  // namespace main_module
