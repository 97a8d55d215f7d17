/*
 * Builds the download overlay from display objects and keeps handles to its changing parts in one
 * shared Overlay state. show() first clears any earlier overlay, then fills the handles while it
 * adds the parts; updateProgress() reaches the bar and the text through them, and hide() removes
 * the root group and resets them all. Calls that arrive with no overlay shown do nothing, so late
 * progress reports need no guard at the caller.
 */
#include "Dynamic_Content/Classes/downloader.hpp"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <utility>

#include "Classes/Translation.hpp"
#include "Configs/DisplayFont.hpp"
#include "Globals.hpp"
#include "engine/Engine.hpp"
#include "engine/display/Rectangle.hpp"
#include "engine/display/Text.hpp"
#include "engine/widgets/ImageButton.hpp"

namespace downloader {

namespace {

constexpr const char* kCloseButton = "Resource/Images/Buttons/close.png";
constexpr int kDownloadingString = 91;
constexpr float kCloseSize = 30;
constexpr float kCloseInset = 5;

// The parent group owns the objects; this holds only handles, which are tested before each use.
struct Overlay {
    engine::Handle<engine::Group> group;
    engine::Handle<engine::Rectangle> fill;
    engine::Handle<engine::Text> percent;
};

// The function-local static is created on first use and shared by all functions of the module.
Overlay& overlay() {
    static Overlay state;
    return state;
}

engine::TextStyle textStyle(float size) {
    engine::TextStyle style;
    style.font = kDisplayFont;
    style.size = size;
    style.color = {1, 1, 1, 1};
    return style;
}

std::string downloadingText() { return textOf(kDownloadingString); }

// The black layer that keeps every touch from the screen below.
void addBlocker(engine::Group& group, const engine::ContentArea& area) {
    auto* shade = group.add<engine::Rectangle>(area.width, area.height);
    shade->name = "downloadShade";
    shade->x = area.width / 2;
    shade->y = area.height / 2;
    shade->setFillColor({0, 0, 0, 1});
    // Only the layer's own alpha is lowered; the texts and the bar are siblings in the group, so
    // they stay fully opaque.
    shade->alpha = 0.75f;
    shade->isHitTestable = true;
    // Returning true marks touches and taps as handled, which stops them from going on to the
    // screen below.
    shade->setTouchHandler([](const engine::TouchEvent&) { return true; });
    shade->setTapHandler([](const engine::TouchEvent&) { return true; });
}

void addProgressBar(engine::Group& group, float cx, float cy) {
    auto* frame = group.add<engine::Rectangle>(kBarWidth, kBarHeight);
    frame->name = "downloadFrame";
    frame->x = cx;
    frame->y = cy;
    // A transparent fill leaves just the outline, so the bar inside stays visible.
    frame->setFillColor({0, 0, 0, 0});
    frame->setStrokeColor({1, 1, 1, 1});
    frame->setStrokeWidth(2);

    auto* fill = group.add<engine::Rectangle>(1, kBarHeight);
    fill->name = "downloadFill";
    // Anchored at its left edge, so setSize() moves only the right end: with cx at 160 the bar
    // starts at 85 and reaches 235 when full.
    fill->anchorX = 0;
    fill->x = cx - kBarWidth / 2;
    fill->y = cy;
    fill->setFillColor({1, 1, 1, 1});
    overlay().fill = fill;
}

void addCloseButton(engine::Group& group, engine::Engine& e, std::function<void()> onCancel) {
    auto* close = group.insert(std::make_unique<engine::widgets::ImageButton>(
        e.input(), e.graphics(),
        engine::widgets::ImageButtonOptions{
            .defaultFile = kCloseButton, .width = kCloseSize, .height = kCloseSize, .onRelease = std::move(onCancel)}));
    close->name = "downloadClose";
    // The anchor is the button's top right corner, so the inset is measured from the screen edges
    // whatever the button's size.
    close->anchorX = 1;
    close->anchorY = 0;
    close->x = e.contentArea().width - kCloseInset;
    close->y = kCloseInset;
}

}  // namespace

void show(std::function<void()> onCancel) {
    hide();
    engine::Engine& e = engine::current();
    const engine::ContentArea& area = e.contentArea();
    auto* root = e.overlayLayer().add<engine::Group>();
    root->name = "downloadOverlay";
    overlay().group = root;
    // Added first so that it lies beneath the texts, the bar and the close button; added later, it
    // would cover the button and take its touches.
    addBlocker(*root, area);

    const float cx = area.width / 2;
    const float cy = area.height / 2;
    auto* title = root->add<engine::Text>(e.graphics(), downloadingText(), textStyle(18));
    title->name = "downloadTitle";
    title->x = cx;
    title->y = cy - 25;
    addProgressBar(*root, cx, cy);
    auto* percent = root->add<engine::Text>(e.graphics(), "0%", textStyle(20));
    percent->name = "downloadPercent";
    percent->x = cx;
    percent->y = cy + 25;
    overlay().percent = percent;
    addCloseButton(*root, e, std::move(onCancel));
}

void updateProgress(double pc) {
    Overlay& o = overlay();
    if (!o.group) return;
    const double done = std::clamp(pc, 0.0, 1.0);
    // At 0.5 the bar is 75 wide. It uses the unrounded fraction, so it can grow while the whole
    // percentage stays the same.
    if (auto* fill = o.fill.get()) fill->setSize(static_cast<float>(kBarWidth * done), kBarHeight);
    // The tiny margin keeps 0.29 from reading as 28 % through binary rounding.
    const int whole = static_cast<int>(std::floor(done * 100 + 1e-9));
    if (auto* percent = o.percent.get()) percent->setText(std::to_string(whole) + "%");
}

void hide() {
    Overlay& o = overlay();
    if (auto* root = o.group.get()) root->removeSelf();
    // Clears all handles together, so the accessors return null until the next show().
    o = Overlay{};
}

engine::Group* group() { return overlay().group.get(); }
engine::Rectangle* fillBar() { return overlay().fill.get(); }
engine::Text* percentText() { return overlay().percent.get(); }

}  // namespace downloader
