#pragma once
// The effects of a scene change: how the outgoing and the incoming scene views move while the
// change runs. Every effect takes the change's whole time; the names are those a game or a
// script uses ("crossFade", "fromBottom", ...).
//
//   none           the incoming view replaces the outgoing one at once (time is ignored)
//   fade           the outgoing view fades out over the first half, then the incoming one fades in
//   crossFade      the outgoing view fades out while the incoming one fades in
//   zoomOutIn      the outgoing view shrinks into the centre, then the incoming one grows from it
//   zoomOutInFade  zoomOutIn, fading as it goes
//   zoomInOut      the outgoing view grows to twice its size, then the incoming one shrinks from
//                  twice its size to its own
//   zoomInOutFade  zoomInOut, fading as it goes
//   slideLeft      both move left: the incoming view enters from the right edge, the outgoing
//                  one leaves by the left
//   slideRight     the same to the right; slideUp / slideDown the same upwards / downwards
//   fromRight      the incoming view slides in from the right over the outgoing one, which
//                  stays; fromLeft, fromTop, fromBottom likewise
//
// For an overlay only one view moves: showing runs the incoming half of the effect and hiding
// the outgoing half, each over the whole time (so "slideUp" brings an overlay up from below
// and "slideDown" takes it away downwards; "fade" fades it in or out).

#include <optional>
#include <string_view>

#include "engine/anim/Easing.hpp"

namespace engine::scene {

enum class Effect {
    none,
    fade,
    crossFade,
    zoomOutIn,
    zoomOutInFade,
    zoomInOut,
    zoomInOutFade,
    slideLeft,
    slideRight,
    slideUp,
    slideDown,
    fromLeft,
    fromRight,
    fromTop,
    fromBottom,
};

// "crossFade" -> Effect::crossFade; "" and "none" -> Effect::none; nullopt for unknown names.
std::optional<Effect> effectFromName(std::string_view name);
const char* toString(Effect effect);

// Where a scene view stands: x and y as fractions of the content width and height (0, 0 is
// its resting place), its scale about the content centre and its alpha.
struct ViewPose {
    float x = 0;
    float y = 0;
    float scale = 1;
    float alpha = 1;
    friend bool operator==(const ViewPose&, const ViewPose&) = default;
};

// How one effect moves the two views.
struct EffectMotion {
    // The outgoing view moves to outgoingTo; nullopt: it stays in place until it is hidden.
    std::optional<ViewPose> outgoingTo;
    // The incoming view starts at incomingFrom and moves to rest; nullopt: it appears at rest.
    std::optional<ViewPose> incomingFrom;
    // true: the outgoing half runs first, then the incoming half (each half the time).
    bool sequential = false;
    easing::Function easing = easing::linear;
};

const EffectMotion& motionOf(Effect effect);

}  // namespace engine::scene
