#pragma once
// The game's shorthand for the running engine's transitions (engine::current().transitions()):
//
//   transition::to(piece, {.y = slot.y}, {.time = 250, .easing = easing::outQuad});
//   transition::cancelAll();
//
// Behaviour, timing and ownership are those of anim::Transitions (Transitions.hpp). The pointer
// overloads throw std::invalid_argument for a null target, which the loop reports as an
// unhandled error, so a missing object is a clear fault rather than a crash.

#include "engine/anim/Transitions.hpp"

namespace engine::transition {

using anim::TransitionHandle;
using anim::TweenOptions;
using anim::TweenValues;

TransitionHandle to(DisplayObject& target, const TweenValues& values, TweenOptions options = {});
TransitionHandle to(DisplayObject* target, const TweenValues& values, TweenOptions options = {});
TransitionHandle from(DisplayObject& target, const TweenValues& values, TweenOptions options = {});
TransitionHandle from(DisplayObject* target, const TweenValues& values, TweenOptions options = {});

// Every transition of `target`; nothing for a null target.
void cancel(const DisplayObject& target);
void cancel(const DisplayObject* target);
// A single transition (the same as handle.cancel()).
void cancel(TransitionHandle& handle);
// Every transition of the game.
void cancelAll();

}  // namespace engine::transition
