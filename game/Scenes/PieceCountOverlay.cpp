/*
 * Builds a dimmed overlay with a white box and a row of piece-count pictures, and reports which
 * one is picked. The constructor creates everything once inside one group; opening and fading out
 * only animate that group's alpha, so the same objects serve again. A pick disables all pictures,
 * sends them flying to the target, shrinks the box and fades the group, after which putBack
 * restores the starting state. The enabled flags tie these steps together: they block a second
 * pick until the restoring is done.
 */
#include "Scenes/PieceCountOverlay.hpp"

#include <algorithm>
#include <string>

#include "engine/Engine.hpp"
#include "engine/anim/Easing.hpp"
#include "engine/anim/Transition.hpp"
#include "engine/display/Image.hpp"
#include "engine/display/Rectangle.hpp"
#include "engine/display/RoundedRect.hpp"
#include "engine/input/Input.hpp"

namespace {

constexpr const char* kButtons = "Resource/Images/Buttons/";
constexpr float kCloseImageSize = 30, kCloseTouchSize = 50;
// The close control's centre, as fractions of the box size away from the box centre.
constexpr float kCloseRight = 0.485f, kCloseUp = 0.475f;

bool swallow(const engine::TouchEvent&) { return true; }

}  // namespace

// The centre and the fit factor must be set before the make functions, which all build on the
// group and mostly on these two values. The backdrop is made first so that it lies beneath the
// rest.
PieceCountOverlay::PieceCountOverlay(engine::Group& parent, Options options) : m_options(std::move(options)) {
    const engine::ContentArea& area = engine::current().contentArea();
    m_centre = {area.width / 2, area.height / 2};
    // The box shrinks on a narrow area but never grows: if the width less both margins is 0.8 of
    // kBoxWidth, m_fit is 0.8; on any wider area it stays 1.
    m_fit = std::min(1.0f, (area.width - 2 * kFitMargin) / kBoxWidth);
    auto* group = parent.add<engine::Group>();
    group->name = "piecesOverlay";
    group->alpha = m_options.visible ? 1.0f : 0.0f;
    m_group = group;
    makeBackdrop();
    makeBox();
    makeCountImages();
    makeCloseControl(m_options.showClose);
}

void PieceCountOverlay::makeBackdrop() {
    const engine::ContentArea& area = engine::current().contentArea();
    auto* backdrop = m_group->add<engine::Rectangle>(area.width, area.height);
    backdrop->name = "backdrop";
    backdrop->anchorX = backdrop->anchorY = 0;
    backdrop->setFillColor({0, 0, 0, 1});
    backdrop->alpha = kBackdropAlpha;
    // Touches and taps are separate events, so both are swallowed to keep them from reaching what
    // lies under the overlay.
    backdrop->setTouchHandler(swallow);
    backdrop->setTapHandler(swallow);
}

void PieceCountOverlay::makeBox() {
    auto* box = m_group->add<engine::RoundedRect>(kBoxWidth * m_fit, kBoxHeight * m_fit, kBoxCornerRadius);
    box->name = "box";
    box->setFillColor({1, 1, 1, 1});
    box->x = m_centre.x;
    box->y = m_centre.y;
    m_box = box;
}

void PieceCountOverlay::makeCountImages() {
    auto& graphics = engine::current().graphics();
    const float spacing = kImageSpacing * m_fit;
    // Centres the row: with three counts, a spacing of 100 and a centre at 500, the pictures stand
    // at 400, 500 and 600.
    const float firstX = m_centre.x - spacing * static_cast<float>(kCounts.size() - 1) / 2;
    for (std::size_t i = 0; i < kCounts.size(); ++i) {
        CountImage& count = m_counts[i];
        count.pieces = kCounts[i];
        count.home = {firstX + spacing * static_cast<float>(i), m_centre.y};
        const std::string name = std::to_string(count.pieces);
        auto* image = m_group->add<engine::Image>(graphics, kButtons + name + ".png");
        image->name = "count" + name;
        image->setSize(kImageSize * m_fit, kImageSize * m_fit);
        image->x = count.home.x;
        image->y = count.home.y;
        // The handler keeps a reference to this element, so m_counts must not move its elements
        // while the pictures exist.
        image->setTouchHandler([this, &count](const engine::TouchEvent& event) { return onCountTouch(count, event); });
        count.image = image;
    }
}

void PieceCountOverlay::makeCloseControl(bool shown) {
    auto& graphics = engine::current().graphics();
    auto* close = m_group->add<engine::Group>();
    close->name = "close";
    // Its touch area stays inside the content area when the box fills a narrow one.
    const float right = engine::current().contentArea().width - kCloseTouchSize / 2;
    // On an area 320 wide the centre goes no further right than 295, half the touch size from the
    // edge.
    close->x = std::min(m_centre.x + kBoxWidth * m_fit * kCloseRight, right);
    close->y = m_centre.y - kBoxHeight * m_fit * kCloseUp;
    close->isVisible = shown;
    auto* image = close->add<engine::Image>(graphics, std::string(kButtons) + "close.png");
    image->setSize(kCloseImageSize, kCloseImageSize);
    // The picture is small for a child's finger: an invisible, larger area takes the touch.
    auto* area = close->add<engine::Rectangle>(kCloseTouchSize, kCloseTouchSize);
    area->alpha = 0;
    // With alpha 0 the area would not be hit by touches unless this flag is set.
    area->isHitTestable = true;
    area->setTouchHandler([this](const engine::TouchEvent& event) {
        // Reacts to the press, not the release, and only while the overlay is shown; the touch is
        // consumed in either case.
        if (event.phase == engine::TouchPhase::began && isShown() && m_options.onClose) m_options.onClose();
        return true;
    });
    m_close = close;
}

engine::DisplayObject* PieceCountOverlay::countImage(std::size_t index) const {
    return index < m_counts.size() ? m_counts[index].image.get() : nullptr;
}

// False from the moment a pick is accepted until putBack has run, so it also tells whether a pick
// is still being played out.
bool PieceCountOverlay::imagesEnabled() const {
    for (const CountImage& count : m_counts)
        if (!count.enabled) return false;
    return true;
}

// --- Opening and closing ---

void PieceCountOverlay::open(bool showClose) {
    if (!m_group) return;
    if (auto* close = m_close.get()) close->isVisible = showClose;
    engine::transition::to(*m_group, {.alpha = 1}, {.time = kOpenTime, .easing = engine::easing::outQuad});
}

void PieceCountOverlay::fadeOut() {
    if (!m_group) return;
    engine::transition::to(*m_group, {.alpha = 0}, {.time = kCloseTime});
}

void PieceCountOverlay::remove() {
    if (auto* group = m_group.get()) group->removeSelf();
}

// --- Choosing ---

bool PieceCountOverlay::onCountTouch(CountImage& count, const engine::TouchEvent& event) {
    // A disabled picture still consumes the touch but starts nothing.
    if (!count.enabled) return true;
    engine::DisplayObject* image = count.image.get();
    auto& input = engine::current().input();
    switch (event.phase) {
        case engine::TouchPhase::began:
            input.setFocus(image, event.id);
            image->xScale = image->yScale = kPressedScale;
            break;
        case engine::TouchPhase::ended:
            // A release counts only if the press began on this same picture and it still has the
            // focus.
            if (input.focus(event.id) != image) break;
            input.setFocus(nullptr, event.id);
            image->xScale = image->yScale = 1;
            choose(count.pieces);
            break;
        case engine::TouchPhase::cancelled: image->xScale = image->yScale = 1; break;
        case engine::TouchPhase::moved: break;
    }
    return true;
}

void PieceCountOverlay::choose(int pieces) {
    CountImage* chosen = nullptr;
    for (CountImage& count : m_counts)
        if (count.pieces == pieces) chosen = &count;
    // An unknown piece count, a pick already under way or a group that is gone leaves everything
    // unchanged.
    if (!chosen || !imagesEnabled() || !m_group) return;
    for (CountImage& count : m_counts) count.enabled = false;
    // The others leave one after another and the chosen one last: with four counts and a stagger
    // of 50, the delays are 0, 50 and 100, then 150 for the chosen. Being the last one brought to
    // the front, it also flies above the rest.
    double delay = 0;
    for (CountImage& count : m_counts) {
        if (&count == chosen) continue;
        flyAway(count, delay);
        delay += kFlyStagger;
    }
    flyAway(*chosen, delay);
    // The caller hears of the pick at once, while the animations are still to run.
    if (m_options.onChoose) m_options.onChoose(pieces);
    if (auto* close = m_close.get()) close->alpha = 0;
    engine::transition::to(
        *m_box, {.xScale = kBoxShrunkScale, .yScale = kBoxShrunkScale},
        {.time = kBoxShrinkTime, .delay = kBoxDelay, .easing = engine::easing::inBack, .onComplete = [this] {
             engine::transition::to(*m_group, {.alpha = 0},
                                    {.time = kFadeAwayTime, .onComplete = [this] { putBack(); }});
         }});
}

void PieceCountOverlay::flyAway(CountImage& count, double delay) {
    engine::DisplayObject* image = count.image.get();
    if (!image) return;
    image->toFront();
    // Scales the drawn width to the target width: a picture drawn 120 wide with a target of 30
    // ends at 0.25.
    const float scale = m_options.targetWidth / (kImageSize * m_fit);
    engine::transition::to(*image, {.x = m_options.target.x, .y = m_options.target.y, .xScale = scale, .yScale = scale},
                           {.time = kFlyTime, .delay = delay, .easing = engine::easing::inOutQuad});
}

// Runs once the group has faded to alpha 0, so the jump back is not seen, and the group stays
// hidden until open is called.
void PieceCountOverlay::putBack() {
    if (auto* box = m_box.get()) box->xScale = box->yScale = 1;
    if (auto* close = m_close.get()) close->alpha = 1;
    for (CountImage& count : m_counts) {
        engine::DisplayObject* image = count.image.get();
        if (!image) continue;
        // The chosen image's flight ends at this same instant; it must not land after this.
        engine::transition::cancel(*image);
        image->x = count.home.x;
        image->y = count.home.y;
        image->xScale = image->yScale = 1;
        count.enabled = true;
    }
}
