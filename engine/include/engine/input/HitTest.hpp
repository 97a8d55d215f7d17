#pragma once
// Which display objects lie under a point, in the order a touch visits them.
//
// Order: from the topmost drawn object down (reverse draw order). A group comes right after
// the hit objects inside it, before anything beneath the group; a group is listed only when
// one of its descendants is hit (or when its own hitTestLocal says so, as a subclass with an
// area of its own may). So for a stage holding A = [a1, a2] under B = [b1], a point on b1 and
// a2 gives b1, B, a2, A, stage.
//
// Visibility: an object that is invisible or at alpha 0 takes no touch, and neither does
// anything inside it, unless it is hit-testable (isHitTestable). The rule applies at every
// level: a hit-testable child of a hidden group is reached only when the group is hit-testable
// too.

#include <vector>

#include "engine/core/Types.hpp"

namespace engine {

class DisplayObject;

// Whether touches may reach `object` itself (its own visibility, alpha and hit-testability;
// ancestors are not looked at).
bool takesTouches(const DisplayObject& object);

// The objects under `point` (content units) inside `root`, `root` included when something in
// it is hit, in visiting order. Pointers stay valid until the tree changes.
std::vector<DisplayObject*> hitObjects(DisplayObject& root, Vec2 point);

}  // namespace engine
