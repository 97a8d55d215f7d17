// The transition shorthands live with the Engine because they reach it through current().
#include "engine/anim/Transition.hpp"

#include <stdexcept>

#include "engine/Engine.hpp"

namespace engine::transition {

namespace {

// Throws std::invalid_argument on null, with the calling function named in the message; otherwise
// hands the target on as a reference.
DisplayObject& require(DisplayObject* target, const char* what) {
    if (!target) throw std::invalid_argument(std::string(what) + ": the target object is null");
    return *target;
}

}  // namespace

TransitionHandle to(DisplayObject& target, const TweenValues& values, TweenOptions options) {
    // Goes through current(), so an engine has to exist before a transition is started.
    return current().transitions().to(target, values, std::move(options));
}

TransitionHandle to(DisplayObject* target, const TweenValues& values, TweenOptions options) {
    // The null check happens before the engine is asked for, so a null target throws even when
    // none is running.
    return to(require(target, "transition::to"), values, std::move(options));
}

TransitionHandle from(DisplayObject& target, const TweenValues& values, TweenOptions options) {
    return current().transitions().from(target, values, std::move(options));
}

TransitionHandle from(DisplayObject* target, const TweenValues& values, TweenOptions options) {
    return from(require(target, "transition::from"), values, std::move(options));
}

void cancel(const DisplayObject& target) { current().transitions().cancel(target); }

// Null is quietly ignored here, unlike in to() and from(), as there is nothing to cancel.
void cancel(const DisplayObject* target) {
    if (target) cancel(*target);
}

// Works on the handle alone, without looking up the current engine.
void cancel(TransitionHandle& handle) { handle.cancel(); }

void cancelAll() { current().transitions().cancelAll(); }

}  // namespace engine::transition
