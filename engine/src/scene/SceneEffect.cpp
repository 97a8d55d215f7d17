/*
 * Maps names to effects, and effects to the poses a scene change animates between. Both tables are
 * constant: a lookup by name scans one, a lookup by effect indexes the other, so the second
 * depends on the order of the enum's values.
 */
#include "engine/scene/SceneEffect.hpp"

#include <array>
#include <utility>

namespace engine::scene {

namespace {

constexpr std::array<std::pair<std::string_view, Effect>, 15> kNames{{
    {"none", Effect::none},
    {"fade", Effect::fade},
    {"crossFade", Effect::crossFade},
    {"zoomOutIn", Effect::zoomOutIn},
    {"zoomOutInFade", Effect::zoomOutInFade},
    {"zoomInOut", Effect::zoomInOut},
    {"zoomInOutFade", Effect::zoomInOutFade},
    {"slideLeft", Effect::slideLeft},
    {"slideRight", Effect::slideRight},
    {"slideUp", Effect::slideUp},
    {"slideDown", Effect::slideDown},
    {"fromLeft", Effect::fromLeft},
    {"fromRight", Effect::fromRight},
    {"fromTop", Effect::fromTop},
    {"fromBottom", Effect::fromBottom},
}};

// Poses the effects use. Scale 0 would make the view's transform singular, so "shrunk into
// the centre" is a thousandth of the size.
constexpr ViewPose kTransparent{0, 0, 1, 0};
constexpr ViewPose kShrunk{0, 0, 0.001f, 1};
constexpr ViewPose kShrunkTransparent{0, 0, 0.001f, 0};
// At scale 2 a 320-wide view starts at (1 - 2) * 320 / 2 = -160 and so overhangs the area by 160
// on both sides.
constexpr ViewPose kGrown{0, 0, 2, 1};
constexpr ViewPose kGrownTransparent{0, 0, 2, 0};
// At x = -1 a view in a 320-wide area stands at -320, just past the left edge.
constexpr ViewPose kLeft{-1, 0, 1, 1};
constexpr ViewPose kRight{1, 0, 1, 1};
constexpr ViewPose kAbove{0, -1, 1, 1};
constexpr ViewPose kBelow{0, 1, 1, 1};

// `out` is where the outgoing view ends and `in` where the incoming one starts; an empty pose
// means that view is not tweened.
EffectMotion move(std::optional<ViewPose> out, std::optional<ViewPose> in, bool sequential, easing::Function curve) {
    return EffectMotion{out, in, sequential, curve};
}

}  // namespace

// The match is exact, case included. An empty name means no effect, while an unknown one gives
// nullopt, so a caller can tell the two apart.
std::optional<Effect> effectFromName(std::string_view name) {
    if (name.empty()) return Effect::none;
    for (const auto& [effectName, effect] : kNames)
        if (effectName == name) return effect;
    return std::nullopt;
}

const char* toString(Effect effect) {
    // data() serves as a C string only because the names in the table are string literals, which
    // end in a null.
    for (const auto& [effectName, e] : kNames)
        if (e == effect) return effectName.data();
    return "none";
}

const EffectMotion& motionOf(Effect effect) {
    using namespace easing;
    // Built on the first call and kept until the program ends, so a returned reference stays valid
    // while an effect runs.
    static const std::array<EffectMotion, 15> kMotions{
        move(std::nullopt, std::nullopt, false, linear),                // none
        move(kTransparent, kTransparent, true, linear),                 // fade
        move(kTransparent, kTransparent, false, linear),                // crossFade
        move(kShrunk, kShrunk, true, inOutQuad),                        // zoomOutIn
        move(kShrunkTransparent, kShrunkTransparent, true, inOutQuad),  // zoomOutInFade
        move(kGrown, kGrown, true, inOutQuad),                          // zoomInOut
        move(kGrownTransparent, kGrownTransparent, true, inOutQuad),    // zoomInOutFade
        move(kLeft, kRight, false, outQuad),                            // slideLeft
        move(kRight, kLeft, false, outQuad),                            // slideRight
        move(kAbove, kBelow, false, outQuad),                           // slideUp
        move(kBelow, kAbove, false, outQuad),                           // slideDown
        move(std::nullopt, kLeft, false, outQuad),                      // fromLeft
        move(std::nullopt, kRight, false, outQuad),                     // fromRight
        move(std::nullopt, kAbove, false, outQuad),                     // fromTop
        move(std::nullopt, kBelow, false, outQuad),                     // fromBottom
    };
    // The index is unchecked: a new effect needs its row at the position of its enum value, and
    // both array sizes raised.
    return kMotions[static_cast<std::size_t>(effect)];
}

}  // namespace engine::scene
