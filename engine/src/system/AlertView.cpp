/*
 * Builds the display objects of one alert and reports which button was pressed; it keeps no state
 * of its own between calls. buildAlertView adds the backdrop, the panel, the texts and the buttons
 * in that order. The panel's height depends on the measured texts, so the texts are made first and
 * shifted afterwards, and the buttons are placed last. A button's touch handler passes its 1-based
 * index to the callback, and closing the alert is left to that callback.
 */
#include "system/AlertView.hpp"

#include <algorithm>
#include <string>

#include "engine/display/Group.hpp"
#include "engine/display/Rectangle.hpp"
#include "engine/display/RoundedRect.hpp"
#include "engine/display/Text.hpp"
#include "engine/input/Input.hpp"

namespace engine::system {

namespace {

using L = AlertLayout;

constexpr Color kPanelFill{0.98f, 0.98f, 0.98f, 1};
constexpr Color kPanelStroke{0.75f, 0.75f, 0.78f, 1};
constexpr Color kTitleColor{0.1f, 0.1f, 0.12f, 1};
constexpr Color kMessageColor{0.25f, 0.25f, 0.28f, 1};
constexpr Color kButtonFill{0.9f, 0.93f, 0.98f, 1};
constexpr Color kButtonPressedFill{0.74f, 0.82f, 0.95f, 1};
constexpr Color kButtonTextColor{0.1f, 0.38f, 0.85f, 1};

// A text centred on x, its top at y; null without graphics or text.
Text* addText(Group& group, Graphics* graphics, const std::string& text, float size, Color color, float wrapWidth,
              Vec2 topCentre, const char* name) {
    // Callers must check the result: an empty title or message takes up no height in the panel.
    if (!graphics || text.empty()) return nullptr;
    TextStyle style;
    style.size = size;
    style.color = color;
    style.align = TextAlign::center;
    style.wrapWidth = wrapWidth;
    auto* t = group.add<Text>(*graphics, text, style);
    t->name = name;
    t->anchorY = 0;
    t->x = topCentre.x;
    t->y = topCentre.y;
    return t;
}

// Returning true marks the touch or tap as handled, which keeps it from objects behind this one.
void takeEveryTouch(DisplayObject& object) {
    object.setTouchHandler([](const TouchEvent&) { return true; });
    object.setTapHandler([](const TouchEvent&) { return true; });
}

void addBackdrop(Group& group, Vec2 size) {
    auto* backdrop = group.add<Rectangle>(size.x, size.y);
    backdrop->name = "alertBackdrop";
    backdrop->anchorX = backdrop->anchorY = 0;
    backdrop->setFillColor({0, 0, 0, 1});
    backdrop->alpha = L::kBackdropAlpha;
    backdrop->isHitTestable = true;
    // Modal: every phase of every touch that lands here stops here, and so does its tap.
    takeEveryTouch(*backdrop);
}

// One button: acts when a touch that began on it ends on it; shows pressed while it holds one.
void addButton(Group& group, Input& input, Graphics* graphics, const Rect& area, const std::string& label, int index,
               const std::function<void(int)>& onButton) {
    auto* button = group.add<RoundedRect>(area.width, area.height, 8);
    button->name = "alertButton" + std::to_string(index);
    button->anchorX = button->anchorY = 0;
    button->x = area.x;
    button->y = area.y;
    button->setFillColor(kButtonFill);
    // The handler holds `input` by reference, so the Input must outlive the button.
    button->setTouchHandler([button, &input, index, onButton](const TouchEvent& e) {
        // Only a touch that began here counts: one that slid in from the backdrop does not.
        if (e.phase == TouchPhase::began) input.setFocus(button, e.id);
        // Focus is kept per touch id, so a second finger elsewhere does not disturb the one that
        // holds this button.
        const bool mine = input.focus(e.id) == button;
        const bool inside = button->contentBounds().contains(e.position);
        const bool down = mine && (e.phase == TouchPhase::began || e.phase == TouchPhase::moved);
        // Sliding off while holding restores the plain fill and sliding back shows it pressed
        // again; an ended touch has `down` false, so the fill is always reset on release.
        button->setFillColor(down && inside ? kButtonPressedFill : kButtonFill);
        // Must stay the last use of the button: the callback can close the alert and take this
        // button's group out of the layer.
        if (mine && inside && e.phase == TouchPhase::ended) onButton(index);
        return true;
    });
    button->setTapHandler([](const TouchEvent&) { return true; });
    if (auto* text = addText(group, graphics, label, L::kButtonTextSize, kButtonTextColor, 0,
                             {area.x + area.width / 2, area.y}, "alertButtonLabel")) {
        // The label's height is known only once the text exists, so it is centred in a second
        // step: a label 18 high in a button of 36 moves down by 9.
        text->y = area.y + (area.height - text->height()) / 2;
    }
}

// Where the buttons go inside a panel of `panelWidth`, from its top-left `origin` plus `top`.
std::vector<Rect> buttonAreas(std::size_t count, float panelWidth, Vec2 origin, float top) {
    std::vector<Rect> areas;
    const float inner = panelWidth - 2 * L::kPadding;
    const bool row = count <= 2;
    // Up to two buttons share one row, more are stacked at full width. In a panel of 300 the inner
    // width is 268, so two buttons get (268 - 8) / 2 = 130 each, at 16 and 154 from the panel's
    // left edge; three get 268 each, with tops 44 apart.
    const float width = row ? (inner - L::kGap * static_cast<float>(count - 1)) / static_cast<float>(count) : inner;
    for (std::size_t i = 0; i < count; ++i) {
        const float fi = static_cast<float>(i);
        const float x = origin.x + L::kPadding + (row ? fi * (width + L::kGap) : 0);
        const float y = origin.y + top + (row ? 0 : fi * (L::kButtonHeight + L::kGap));
        areas.push_back({x, y, width, L::kButtonHeight});
    }
    return areas;
}

// Must follow the same row-or-stack rule as buttonAreas, or the buttons would not fit the panel.
// Three buttons need 3 * 36 + 2 * 8 = 124.
float buttonsHeight(std::size_t count) {
    if (count <= 2) return L::kButtonHeight;
    return static_cast<float>(count) * L::kButtonHeight + static_cast<float>(count - 1) * L::kGap;
}

}  // namespace

Group* buildAlertView(Group& layer, Input& input, Graphics* graphics, Vec2 contentSize, const AlertInfo& info,
                      std::function<void(int index)> onButton) {
    auto* group = layer.add<Group>();
    group->name = "alert";
    addBackdrop(*group, contentSize);

    // Content 320 wide gives 320 - 32 = 288, and 1000 gives the largest width, 300. The lower
    // bound of 120 wins on very narrow content, even if the margins are then lost.
    const float panelWidth = std::max(120.0f, std::min(L::kMaxPanelWidth, contentSize.x - 2 * L::kMargin));
    const float wrap = panelWidth - 2 * L::kPadding;
    // Added before the texts and buttons with a height of 0, which setSize replaces once the
    // content is measured.
    auto* panel = group->add<RoundedRect>(panelWidth, 0.0f, 12);
    panel->name = "alertPanel";
    panel->setFillColor(kPanelFill);
    panel->setStrokeColor(kPanelStroke);
    panel->setStrokeWidth(1);
    takeEveryTouch(*panel);

    // Texts first at a provisional top, then everything moves once the panel height is known.
    const float centreX = contentSize.x / 2;
    float y = L::kPadding;
    Text* title = addText(*group, graphics, info.title, L::kTitleSize, kTitleColor, wrap, {centreX, y}, "alertTitle");
    if (title) y += title->height() + L::kGap;
    Text* message =
        addText(*group, graphics, info.message, L::kMessageSize, kMessageColor, wrap, {centreX, y}, "alertMessage");
    if (message) y += message->height() + L::kGap;
    // A second gap sets the buttons further from the texts than the texts are from each other.
    y += L::kGap;
    // `y` is now the offset of the buttons from the panel's top. Without any text it is 16 + 8 =
    // 24, so a panel with one row of buttons is 24 + 36 + 16 = 76 high.
    const float panelHeight = y + buttonsHeight(info.buttons.size()) + L::kPadding;
    const Vec2 origin{centreX - panelWidth / 2, contentSize.y / 2 - panelHeight / 2};
    panel->setSize(panelWidth, panelHeight);
    panel->x = centreX;
    panel->y = contentSize.y / 2;
    // Only y moves, as the texts were already centred on the content's x.
    for (Text* t : {title, message})
        if (t) t->y += origin.y;

    const auto areas = buttonAreas(info.buttons.size(), panelWidth, origin, y);
    for (std::size_t i = 0; i < areas.size(); ++i)
        addButton(*group, input, graphics, areas[i], info.buttons[i], static_cast<int>(i) + 1, onButton);
    return group;
}

}  // namespace engine::system
