// The download overlay: its layout, the progress bar and percentage, the touch blocker, the
// close button and hiding.

#include "Dynamic_Content/Classes/downloader.hpp"

#include <gtest/gtest.h>

#include "engine/display/Group.hpp"
#include "engine/display/Rectangle.hpp"
#include "engine/display/Text.hpp"
#include "support/game/HeadlessGame.hpp"

namespace {

// Looks at direct children, not deeper ones, and returns null when no name matches. The group
// still owns the object, so the pointer is good only while the overlay is shown.
engine::DisplayObject* child(engine::Group& group, const std::string& name) {
    for (const auto& c : group.children())
        if (c->name == name) return c.get();
    return nullptr;
}

TEST(Downloader, ShowsCentredBarPercentageAndCornerCloseButton) {
    test::HeadlessGame game;
    const engine::ContentArea area = game.engine().contentArea();
    downloader::show([] {});
    ASSERT_NE(downloader::group(), nullptr);
    engine::Group& root = *downloader::group();

    auto* shade = dynamic_cast<engine::Rectangle*>(child(root, "downloadShade"));
    ASSERT_NE(shade, nullptr);
    EXPECT_FLOAT_EQ(shade->width(), area.width);
    EXPECT_FLOAT_EQ(shade->height(), area.height);
    EXPECT_FLOAT_EQ(shade->alpha, 0.75f);

    auto* frame = dynamic_cast<engine::Rectangle*>(child(root, "downloadFrame"));
    ASSERT_NE(frame, nullptr);
    EXPECT_FLOAT_EQ(frame->width(), 150);
    EXPECT_FLOAT_EQ(frame->height(), 10);
    EXPECT_FLOAT_EQ(frame->strokeWidth(), 2);
    EXPECT_FLOAT_EQ(frame->fillColor().a, 0);

    // A fresh overlay starts with a bar one unit wide, before any updateProgress call. An update
    // to 0 sets the width to 0, as the next test checks.
    engine::Rectangle* fill = downloader::fillBar();
    ASSERT_NE(fill, nullptr);
    EXPECT_FLOAT_EQ(fill->width(), 1);
    EXPECT_FLOAT_EQ(fill->contentBounds().x, frame->contentBounds().x);  // grows from the left edge
    ASSERT_NE(downloader::percentText(), nullptr);
    EXPECT_EQ(downloader::percentText()->text(), "0%");
    EXPECT_EQ(downloader::percentText()->style().font, "Resource/Fonts/ComicNeue-Bold.otf");
    EXPECT_FLOAT_EQ(downloader::percentText()->style().size, 20);
    auto* title = dynamic_cast<engine::Text*>(child(root, "downloadTitle"));
    ASSERT_NE(title, nullptr);
    EXPECT_FLOAT_EQ(title->style().size, 18);
    // Smaller y is higher on the screen, so the title sits above the bar and the percentage below
    // it.
    EXPECT_LT(title->y, frame->y);
    EXPECT_GT(downloader::percentText()->y, frame->y);

    engine::DisplayObject* close = child(root, "downloadClose");
    ASSERT_NE(close, nullptr);
    const engine::Rect bounds = close->contentBounds();
    // Thirty units wide and 5 from the right edge, the button spans width - 35 to width - 5. The
    // touch test further down relies on this when it taps at width - 20.
    EXPECT_NEAR(bounds.xMax(), area.width - 5, 0.01);
    EXPECT_NEAR(bounds.y, 5, 0.01);
    EXPECT_NEAR(bounds.width, 30, 0.01);
    downloader::hide();
}

TEST(Downloader, ProgressSetsBarWidthAndWholePercent) {
    test::HeadlessGame game;
    downloader::show([] {});
    struct Case {
        double pc;
        float width;
        const char* text;
    };
    // The width is 150 times the fraction, 0.573 giving 85.95, while the text drops the part
    // percent: 57.3 shows as 57%. In doubles 0.29 * 100 falls just under 29, so plain truncation
    // would show 28%. The last two rows lie outside 0 to 1 and are held at the ends.
    for (const Case& c : {Case{0.573, 85.95f, "57%"}, Case{0, 0, "0%"}, Case{0.29, 43.5f, "29%"}, Case{1, 150, "100%"},
                          Case{1.7, 150, "100%"}, Case{-0.2, 0, "0%"}}) {
        downloader::updateProgress(c.pc);
        EXPECT_NEAR(downloader::fillBar()->width(), c.width, 1e-3) << c.pc;
        EXPECT_EQ(downloader::percentText()->text(), c.text) << c.pc;
    }
    downloader::hide();
    downloader::updateProgress(0.5);  // nothing shown: nothing to update, no crash
    EXPECT_EQ(downloader::group(), nullptr);
}

TEST(Downloader, TakesEveryTouchAndCloseButtonCallsCancel) {
    test::HeadlessGame game;
    const engine::ContentArea area = game.engine().contentArea();
    // Counts both handlers of the rectangle below, so an event that gets through the overlay as a
    // raw touch shows up as surely as one that arrives as a tap.
    int under = 0;
    auto* below = game.engine().sceneLayer().add<engine::Rectangle>(area.width, area.height);
    below->x = area.width / 2;
    below->y = area.height / 2;
    below->setTapHandler([&](const engine::TouchEvent&) {
        ++under;
        return true;
    });
    below->setTouchHandler([&](const engine::TouchEvent&) {
        ++under;
        return true;
    });

    int cancels = 0;
    downloader::show([&] { ++cancels; });
    // The centre and the lower left corner are both away from the close button: the overlay must
    // swallow these taps without calling cancel.
    game.tap(area.width / 2, area.height / 2);
    game.tap(20, area.height - 20);
    EXPECT_EQ(under, 0);
    EXPECT_EQ(cancels, 0);

    // This is the middle of the button, and the tap must not also fall through to the rectangle.
    game.tap(area.width - 20, 20);
    EXPECT_EQ(cancels, 1);
    EXPECT_EQ(under, 0);

    downloader::hide();
    EXPECT_EQ(downloader::group(), nullptr);
    downloader::hide();  // twice: nothing
    game.tap(area.width / 2, area.height / 2);
    // One tap may reach both the touch and the tap handler, so the check asks for some calls, not
    // an exact number.
    EXPECT_GT(under, 0);
}

}  // namespace
