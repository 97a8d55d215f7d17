/*
 * Builds the placeholder ad views from plain shapes and text. Each view adds one group to the
 * layer, hangs its parts below it and removes that group in its destructor. Surfaces that must not
 * let touches through get a handler that claims them, while taps on the close button or the
 * panel's handle lead to the callback given at construction. Opening or closing the panel rebuilds
 * nothing; it only moves the group up or down.
 */
#include "ads/Placeholder.hpp"

#include <algorithm>

#include "engine/display/Rectangle.hpp"
#include "engine/display/RoundedRect.hpp"
#include "engine/display/Text.hpp"

namespace engine::ads {

namespace {

// With the anchor at 0, x and y name the object's top-left corner. Objects not passed through
// here, such as the card and the close button, are positioned by their centre. The object is
// returned so that it can be created and placed in one expression.
template <class T>
T* placeTopLeft(T* object, float x, float y) {
    object->anchorX = 0;
    object->anchorY = 0;
    object->x = x;
    object->y = y;
    return object;
}

void addCentredText(Group& group, Graphics* graphics, const std::string& text, float size, Vec2 at, Color color) {
    // Text needs a Graphics to be built; without one the labels are left out and the shapes still
    // work.
    if (!graphics) return;
    TextStyle style;
    style.size = size;
    style.color = color;
    style.align = TextAlign::center;
    auto* label = group.add<Text>(*graphics, text, style);
    label->x = at.x;
    label->y = at.y;
}

// Claims every touch so that nothing under the ad can be pressed.
void swallowTouches(DisplayObject& object) {
    object.setTouchHandler([](const TouchEvent&) { return true; });
}

}  // namespace

PlaceholderAd::PlaceholderAd(Group& layer, Vec2 contentSize, Graphics* graphics, const std::string& title,
                             const std::string& kind, std::function<void()> onClose)
    : m_kind(kind) {
    auto* group = layer.add<Group>();
    group->name = "adPlaceholder";
    m_group = group;
    auto* backdrop = placeTopLeft(group->add<Rectangle>(contentSize.x, contentSize.y), 0.f, 0.f);
    backdrop->setFillColor({0.08f, 0.1f, 0.16f, 1});
    swallowTouches(*backdrop);

    // The card scales with the screen up to a cap: content of 480 by 320 gives 336 by 192, while
    // 1000 by 800 gives 420 by 240.
    const float cardW = std::min(contentSize.x * 0.7f, 420.f);
    const float cardH = std::min(contentSize.y * 0.6f, 240.f);
    auto* card = group->add<RoundedRect>(cardW, cardH, 18);
    card->x = contentSize.x / 2;
    card->y = contentSize.y / 2;
    card->setFillColor({0.96f, 0.93f, 0.82f, 1});
    card->setStrokeColor({0.95f, 0.6f, 0.15f, 1});
    card->setStrokeWidth(4);
    const Color ink{0.2f, 0.2f, 0.25f, 1};
    addCentredText(*group, graphics, "Advertisement", 28, {contentSize.x / 2, contentSize.y / 2 - 40}, ink);
    addCentredText(*group, graphics, title, 20, {contentSize.x / 2, contentSize.y / 2 + 4}, ink);
    addCentredText(*group, graphics, kind == "rewardedVideo" ? "rewarded video" : kind, 16,
                   {contentSize.x / 2, contentSize.y / 2 + 40}, ink);

    // Half the button plus the margin keeps the whole circle on screen: at a content width of 480
    // the centre is (450, 30), leaving 12 units to both edges.
    m_closeCentre = {contentSize.x - kCloseMargin - kCloseSize / 2, kCloseMargin + kCloseSize / 2};
    // A corner radius of half the side turns the square into a circle.
    auto* close = group->add<RoundedRect>(kCloseSize, kCloseSize, kCloseSize / 2);
    close->name = "adClose";
    close->x = m_closeCentre.x;
    close->y = m_closeCentre.y;
    close->setFillColor({0.85f, 0.2f, 0.2f, 1});
    close->setStrokeColor({1, 1, 1, 1});
    close->setStrokeWidth(2);
    close->setTapHandler([onClose = std::move(onClose)](const TouchEvent&) {
        onClose();
        return true;
    });
    swallowTouches(*close);
    addCentredText(*group, graphics, "X", 20, m_closeCentre, {1, 1, 1, 1});
}

PlaceholderAd::~PlaceholderAd() {
    if (Group* group = m_group.get()) group->removeSelf();
}

KidozPanel::KidozPanel(Group& layer, Vec2 contentSize, Graphics* graphics, std::function<void(bool)> onToggled)
    : m_size(contentSize), m_onToggled(std::move(onToggled)) {
    auto* group = layer.add<Group>();
    group->name = "kidozPanel";
    m_group = group;
    // At a content width of 480 this is 408, so the handle spans 408 to 464 and keeps 16 units to
    // the right edge.
    const float handleX = contentSize.x - kHandleMargin - kHandleWidth;
    // The tab's rounded lower corners tuck under the body; only the part that shows takes taps.
    auto* tab = placeTopLeft(group->add<RoundedRect>(kHandleWidth, kHandleHeight + 8, 8), handleX, 0.f);
    tab->setFillColor({0.3f, 0.55f, 0.95f, 1});
    auto* handle = placeTopLeft(group->add<Rectangle>(kHandleWidth, kHandleHeight), handleX, 0.f);
    handle->name = "kidozHandle";
    // The rectangle exists only to take taps, so it is invisible; isHitTestable is set so that it
    // still gets them at alpha 0.
    handle->alpha = 0;
    handle->isHitTestable = true;
    handle->setTapHandler([this](const TouchEvent&) {
        // The state changes first, so the callback is told the new state.
        setOpen(!m_open);
        if (m_onToggled) m_onToggled(m_open);
        return true;
    });
    swallowTouches(*handle);
    addCentredText(*group, graphics, "Kidoz", 12, {handleX + kHandleWidth / 2, kHandleHeight / 2}, {1, 1, 1, 1});

    auto* body = placeTopLeft(group->add<Rectangle>(contentSize.x, kBodyHeight), 0.f, kHandleHeight);
    body->name = "kidozBody";
    body->setFillColor({0.3f, 0.55f, 0.95f, 1});
    swallowTouches(*body);
    // This gives tiles of 66 units, 82 apart, starting at x 20, 102, 184 and 266, with 12 units
    // free above and below them in the body.
    const float tile = kBodyHeight - 24;
    for (int i = 0; i < 4; ++i) {
        auto* slot = placeTopLeft(group->add<RoundedRect>(tile, tile, 10), 20 + i * (tile + 16), kHandleHeight + 12);
        slot->setFillColor({0.98f, 0.85f, 0.3f, 1});
    }
    addCentredText(*group, graphics, "Games for kids", 16, {contentSize.x - 110, kHandleHeight + kBodyHeight / 2},
                   {1, 1, 1, 1});
    // The parts keep fixed positions inside the group, so this one call is what puts the new panel
    // in its closed position.
    place();
}

KidozPanel::~KidozPanel() {
    if (Group* group = m_group.get()) group->removeSelf();
}

void KidozPanel::setOpen(bool open) {
    m_open = open;
    place();
}

// Closed, the group sits so low that only the handle shows above the bottom edge.
void KidozPanel::place() {
    Group* group = m_group.get();
    // The group may have gone with a cleared layer; m_open still changes, there is just nothing
    // left to move.
    if (!group) return;
    // At a content height of 320 the group's top is at 294 when closed, showing the 26 units of
    // the handle, and at 204 when open, which adds the 90 of the body.
    group->y = m_open ? m_size.y - kHandleHeight - kBodyHeight : m_size.y - kHandleHeight;
}

Vec2 KidozPanel::handleCentre() const {
    // Worked out from m_open rather than read from the group, so the formula must stay the same as
    // in place(). For 480 by 320 the closed handle's centre is (436, 307).
    const float top = m_open ? m_size.y - kHandleHeight - kBodyHeight : m_size.y - kHandleHeight;
    return {m_size.x - kHandleMargin - kHandleWidth / 2, top + kHandleHeight / 2};
}

}  // namespace engine::ads
