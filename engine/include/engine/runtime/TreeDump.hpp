#pragma once
// The display tree as JSON, for the driver's `dump tree` and for tests. Each object gives
//   {"type", "name", "x", "y", "width", "height", "alpha", "isVisible"}
// in its parent's space (numbers rounded to 1/1000), plus "text" for a text, "frame" for an
// image-sheet frame, and "children" (in drawing order, bottom first) for a group.

#include <nlohmann/json.hpp>

namespace engine {

class DisplayObject;

nlohmann::json dumpTree(const DisplayObject& root);

}  // namespace engine
