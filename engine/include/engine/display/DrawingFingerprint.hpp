#pragma once
// A 64-bit fingerprint of what drawing an object would put on a target, made without drawing a
// pixel: the same calls with the same textures, transforms, colours and alphas give the same
// fingerprint. A window uses it to tell whether a frame would differ from the one it shows, and
// skips drawing the frame when it would not.
//
// The walk is the object's own draw, so whatever drawing does first it does here too (a
// sleeping picture on the target loads itself, a changed masked layer is rastered anew on
// `real`, which the frame drawn next then reuses).

#include <cstdint>

#include "engine/core/Types.hpp"

namespace engine {

class Canvas;
class DisplayObject;

std::uint64_t drawingFingerprint(const DisplayObject& object, Canvas& real, const Affine& toScreen);

}  // namespace engine
