#pragma once
// The engine's widget and window kit as the game uses it, GUI (theme 7, set by start-up).

namespace engine::widgets {
class Gui;
}

namespace services {
// Null until start-up sets it, and when no GameServices lives.
engine::widgets::Gui* GUI();
}  // namespace services
