/*
 * Steps the clock to check how a toast banner slides in, stays and leaves, how high its bar is and
 * which layer holds it. createMessage builds the banner out of sight, showDialogue starts its 2500
 * ms timeline, and at the end of that, or at once on cleanUp, the group is removed. A banner in
 * motion lives on without a holder, so some tests count the layer's children instead.
 */
#include "Widgets/toastMessagingService.hpp"

#include <gtest/gtest.h>

#include "Globals.hpp"
#include "engine/display/Rectangle.hpp"
#include "support/game/HeadlessGame.hpp"

namespace {

using toastMessagingService::createMessage;

TEST(Toast, slidesInStaysAndSlidesOutOnItsTimeline) {
    test::HeadlessGame game;  // 1136x640: content 568 x 320
    auto banner = createMessage("Saved to Photos");
    engine::Group* group = banner->messageGroup();
    const float bar = banner->bg()->height();
    EXPECT_FLOAT_EQ(bar, 320 * 0.15f);
    EXPECT_FLOAT_EQ(group->y, 0);  // just out of sight
    banner->showDialogue();
    game.advance(500);
    EXPECT_FLOAT_EQ(group->y, bar);
    // The steps add up to 1950, 2250 and 2500 ms: still at rest, in the middle of the way out, and
    // the end.
    game.advance(1450);  // still fully shown just before 2000 ms
    EXPECT_FLOAT_EQ(group->y, bar);
    game.advance(300);  // sliding out since 2000 ms
    EXPECT_LT(group->y, bar);
    EXPECT_GT(group->y, 0);
    game.advance(250);  // 2500 ms: gone
    EXPECT_EQ(banner->messageGroup(), nullptr);
}

TEST(Toast, cleanUpRemovesAtOnceAndNothingHappensLater) {
    test::HeadlessGame game;
    auto banner = createMessage("Back again to leave");
    banner->showDialogue();
    game.advance(1000);
    banner->cleanUp();
    EXPECT_EQ(banner->messageGroup(), nullptr);
    EXPECT_EQ(banner->bg(), nullptr);
    game.advance(3000);
    banner->cleanUp();  // after it has gone: nothing left, no error
    EXPECT_EQ(game.engine().toastLayer().numChildren(), 0);
}

TEST(Toast, theSmallSizeClassMakesTheBarTenPercentHigh) {
    test::HeadlessGame game;
    // Set before createMessage, which fixes the height: 32 units instead of 48.
    G().session.reduceSize = true;
    auto banner = createMessage("Please wait");
    EXPECT_FLOAT_EQ(banner->bg()->height(), 320 * 0.10f);
}

TEST(Toast, twoBannersEachKeepTheirOwnTimelineEvenWhenNobodyHoldsThem) {
    test::HeadlessGame game;
    auto first = createMessage("one");
    first->showDialogue();
    game.advance(100);
    createMessage("two")->showDialogue();  // dropped at once: it keeps itself alive
    EXPECT_EQ(game.engine().toastLayer().numChildren(), 2);
    // At 2500 ms the second banner, started at 100, has run for 2400 and has 100 left.
    game.advance(2400);  // the first has gone at 2500
    EXPECT_EQ(game.engine().toastLayer().numChildren(), 1);
    game.advance(100);
    EXPECT_EQ(game.engine().toastLayer().numChildren(), 0);
}

}  // namespace

namespace {

TEST(Toast, liesAboveWindowsAndParticlesAndBelowAlerts) {
    test::HeadlessGame game;
    auto banner = createMessage("Saved to Photos");
    engine::Engine& e = game.engine();
    ASSERT_EQ(banner->messageGroup()->parent(), &e.toastLayer());
    // A later child of the stage lies higher, so the index serves as the height.
    const auto rank = [&](const engine::Group& layer) {
        for (int i = 0; i < e.stage().numChildren(); ++i)
            if (e.stage().child(i) == &layer) return i;
        return -1;
    };
    EXPECT_GT(rank(e.toastLayer()), rank(e.windowLayer()));
    EXPECT_GT(rank(e.toastLayer()), rank(e.particleLayer()));
    EXPECT_LT(rank(e.toastLayer()), rank(e.alertLayer()));
}

}  // namespace
