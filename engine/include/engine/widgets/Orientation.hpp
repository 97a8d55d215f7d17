#pragma once
// Screen orientations, as the kit keeps the set the game allows.

#include <optional>
#include <set>
#include <string_view>

namespace engine::widgets {

enum class Orientation { portrait, portraitUpsideDown, landscapeLeft, landscapeRight };

using Orientations = std::set<Orientation>;

// "portrait", "portraitUpsideDown", "landscapeLeft", "landscapeRight".
const char* toString(Orientation orientation);
// The orientation with that name; nullopt for any other text.
std::optional<Orientation> orientationByName(std::string_view name);
// All four orientations.
Orientations allOrientations();

}  // namespace engine::widgets
