#pragma once
// The drawing of one native alert: the backdrop that takes every touch, the rounded panel, its
// title and message texts and its buttons, built into a group of the alert layer. Private to
// the alert service.

#include <functional>

#include "engine/core/Types.hpp"
#include "engine/system/Alerts.hpp"

namespace engine {
class Graphics;
class Group;
class Input;
}  // namespace engine

namespace engine::system {

struct AlertLayout {
    static constexpr float kMaxPanelWidth = 300;  // content units
    static constexpr float kMargin = 16;          // least room between the panel and the screen edge
    static constexpr float kPadding = 16;         // inside the panel
    static constexpr float kGap = 8;              // between texts, between buttons
    static constexpr float kButtonHeight = 36;
    static constexpr float kTitleSize = 17;
    static constexpr float kMessageSize = 14;
    static constexpr float kButtonTextSize = 15;
    static constexpr float kBackdropAlpha = 0.45f;
};

// Builds the alert `info` into `layer` over a content area of `contentSize` and returns its
// group. `onButton` runs with the 1-based index when a touch that began on a button ends on
// it. Without `graphics` the texts are left out (the panel keeps its buttons).
Group* buildAlertView(Group& layer, Input& input, Graphics* graphics, Vec2 contentSize, const AlertInfo& info,
                      std::function<void(int index)> onButton);

}  // namespace engine::system
