// The scroll view: hand-over from a child, following the finger, momentum, bounce, locks,
// scrollTo and the content position.

#include "engine/widgets/ScrollView.hpp"

#include <gtest/gtest.h>

#include "WidgetFixture.hpp"
#include "engine/display/Rectangle.hpp"

namespace engine::widgets::test {
namespace {

// Shared by the tests below: makeView fills `view` and starts recording phases. Tests that set
// `view` themselves have no listener, so `phases` stays empty there.
class ScrollViewTest : public WidgetTest {
protected:
    // A 300 x 200 view at the top-left corner holding a strip `contentWidth` wide.
    ScrollView& makeView(float contentWidth,
                         ScrollViewOptions options = {.width = 300, .height = 200, .vertical = false}) {
        view = screen().insert(gui().newScrollView(options));
        auto* strip = view->add<Rectangle>(contentWidth, 200);
        // Puts the strip's top-left corner at the content's origin, so content x runs from 0 down
        // to the view's width less the strip's: 300 - 1000 = -700 for a strip of 1000.
        strip->anchorX = strip->anchorY = 0;
        // The subscription is stored in a member so that it outlives this call.
        subscription = view->addScrollListener([this](const ScrollEvent& e) {
            // \"moved\" is left out because the number of such events depends on the steps and
            // frames of the motion, which would make exact comparisons of the list useless.
            if (e.phase != ScrollPhase::moved) phases.push_back(toString(e.phase));
        });
        return *view;
    }
    // Negative once the content has moved left; positive while it is pulled past its start.
    float contentX() const { return view->contentPosition().x; }
    int count(const std::string& phase) const {
        return static_cast<int>(std::count(phases.begin(), phases.end(), phase));
    }

    ScrollView* view = nullptr;
    Subscription subscription;
    std::vector<std::string> phases;  // every phase but "moved"
};

// --- Hand-over from a child ---

struct HandOverCase {
    const char* what;
    Vec2 move;     // from the button's centre
    // Exactly one of the view and the button may hold the touch after the move, so this also
    // decides whether onRelease runs.
    bool scrolls;  // the view took the touch
};

class ScrollHandOver : public ScrollViewTest, public ::testing::WithParamInterface<HandOverCase> {};

TEST_P(ScrollHandOver, aButtonKeepsTapsAndHandsDragsAlongTheViewsAxisToIt) {
    const HandOverCase& c = GetParam();
    makeView(1000);
    int released = 0;
    // Inserted into the view after the strip, so it lies on top and gets the touch first.
    Button* button =
        view->insert(gui().newButton({.label = "Go", .width = 80, .height = 60, .onRelease = [&] { ++released; }}));
    button->x = 150;
    button->y = 100;

    began({150, 100});
    EXPECT_TRUE(button->isPressed());
    advance(50);
    moved(Vec2{150, 100} + c.move);
    EXPECT_EQ(view->isDragging(), c.scrolls);
    EXPECT_EQ(button->isPressed(), !c.scrolls);
    if (c.scrolls) {
        // The finger goes 50 further left, then rests long enough to leave no speed behind.
        advance(50);
        // Only this second move scrolls. For a first move of 30 the finger goes 150, 180, 130; the
        // content moves 130 - 180 = -50 and not -20, so it does not jump by the distance used up
        // in deciding.
        moved(Vec2{100, 100} + c.move);
        advance(200);
        ended(Vec2{100, 100} + c.move);
        EXPECT_FLOAT_EQ(contentX(), -50) << "the view follows the finger from where it took over";
        EXPECT_EQ(released, 0);
        // The view sees its own complete drag although the touch began on the button, and with no
        // speed left \"rest\" follows \"ended\" straight away.
        EXPECT_EQ(phases, (std::vector<std::string>{"began", "ended", "rest"}));
    } else {
        // Both of these moves end on the button, which spans 110..190 by 70..130, so lifting there
        // counts as a press.
        ended(Vec2{150, 100} + c.move);
        EXPECT_FLOAT_EQ(contentX(), 0);
        EXPECT_EQ(released, 1);
        EXPECT_TRUE(phases.empty());
    }
    EXPECT_FALSE(button->isPressed());
}

// 5 units are too few to take the touch over and 30 are enough. 25 up or down change nothing, as
// the view does not scroll that way.
INSTANTIATE_TEST_SUITE_P(Moves, ScrollHandOver,
                         ::testing::Values(HandOverCase{"within the slop", {5, 0}, false},
                                           HandOverCase{"sideways past the slop", {30, 0}, true},
                                           HandOverCase{"up and down on a sideways view", {0, 25}, false}));

TEST_F(ScrollViewTest, aButtonTappedInsideTheViewFiresOnce) {
    makeView(1000);
    int released = 0;
    Button* button = view->insert(gui().newButton({.label = "Go", .onRelease = [&] { ++released; }}));
    button->x = 150;
    button->y = 100;
    tap({150, 100});
    EXPECT_EQ(released, 1);
    EXPECT_FLOAT_EQ(contentX(), 0);
}

TEST_F(ScrollViewTest, takeFocusFromAnOwnHandlerCancelsTheChildAndStartsADrag) {
    makeView(1000);
    std::vector<std::string> tile;
    auto* pad = view->add<TouchPad>(100, 100);
    pad->setTouchHandler([&](const TouchEvent& e) {
        tile.push_back(toString(e.phase));
        // The tile claims the touch, so later moves go to it until the view takes the focus away.
        if (e.phase == TouchPhase::began) engine.input().setFocus(pad, e.id);
        // The touch starts at 50, so the move to 40 passes the limit of 45 and hands the drag over
        // within the tile's own handler.
        if (e.phase == TouchPhase::moved && e.position.x < e.start.x - 5) view->takeFocus(e);
        return true;
    });
    began({50, 50});
    moved({40, 50});
    moved({0, 50});
    advance(300);
    ended({0, 50});
    // takeFocus sends the tile \"cancelled\"; the second move and the lift no longer reach it.
    EXPECT_EQ(tile, (std::vector<std::string>{"began", "moved", "cancelled"}));
    // Counted from where the view took over: the finger goes from 40 to 0. The first 10 units
    // belonged to the tile.
    EXPECT_FLOAT_EQ(contentX(), -40);
}

TEST_F(ScrollViewTest, aScaledViewMovesItsContentByTheFingersDistanceInItsOwnUnits) {
    auto* half = screen().add<Group>();
    half->xScale = half->yScale = 0.5f;
    view = half->insert(gui().newScrollView({.width = 600, .height = 400, .vertical = false}));
    view->add<Rectangle>(3000, 400)->anchorX = 0;
    // The finger moves 50 on the screen, which is 100 units inside a group at half scale. The last
    // argument keeps the finger down, so no momentum blurs the result.
    drag({200, 100}, {150, 100}, 4, false);
    EXPECT_FLOAT_EQ(contentX(), -100);
}

// --- Momentum and bounce ---

TEST_F(ScrollViewTest, aFlingCoastsSlowingDownAndComesToRestOnce) {
    makeView(1000);                   // content x rests in [-700, 0]
    drag({250, 100}, {150, 100}, 6);  // 100 units in 100 ms: 1 unit per ms
    const float atRelease = contentX();
    EXPECT_FLOAT_EQ(atRelease, -100);
    advance(100);
    // Distances are taken as positive numbers: content moving left makes x smaller.
    const float first = atRelease - contentX();
    advance(100);
    const float second = atRelease - first - contentX();
    EXPECT_GT(first, 0) << "the content goes on after the finger lifted";
    EXPECT_LT(second, first) << "and slows down";

    // Runs the loop until nothing is moving. The loop must then be idle, or a view at rest would
    // go on costing frames.
    settle();
    EXPECT_FALSE(loop().busy());
    // Coasting from 1 unit/ms slows by e every 325 ms until 0.01 unit/ms: 325 * 0.99 units.
    EXPECT_NEAR(contentX(), -100 - 321.75f, 2);
    EXPECT_EQ(phases, (std::vector<std::string>{"began", "ended", "rest"}));
}

TEST_F(ScrollViewTest, aFingerThatRestsBeforeLiftingLeavesNoMomentum) {
    makeView(1000);
    drag({250, 100}, {150, 100}, 6, false);
    advance(150);
    ended({150, 100});
    // No time passes between the lift and this check, so \"rest\" has to be reported by the lift
    // itself.
    EXPECT_EQ(phases.back(), "rest");
    EXPECT_FALSE(view->isMoving());
    EXPECT_FLOAT_EQ(contentX(), -100);
}

TEST_F(ScrollViewTest, aTouchCatchesCoastingContent) {
    makeView(1000);
    drag({250, 100}, {150, 100}, 6);
    advance(100);
    const float caught = contentX();
    // Touching down is enough to stop the content; no movement is needed. The 500 ms that follow
    // would otherwise carry it further.
    began({100, 100});
    advance(500);
    EXPECT_FLOAT_EQ(contentX(), caught);
    ended({100, 100});
    // Lifting a finger that never moved must not bring back the speed the content had before it
    // was caught.
    EXPECT_FALSE(loop().busy());
}

TEST_F(ScrollViewTest, aFlingPastTheEndOvershootsAndSpringsBackToIt) {
    makeView(400);  // rests in [-100, 0]
    float furthest = 0;
    // The overshoot lasts a few frames, so the listener keeps the smallest x seen on the way
    // instead of a test looking at one moment.
    auto watch =
        view->addScrollListener([&](const ScrollEvent& e) { furthest = std::min(furthest, e.contentPosition.x); });
    // At release the content is at -50 with 50 left to the end. A free coast at this speed would
    // cover about 320, so it is sure to run past.
    drag({250, 100}, {200, 100}, 3);  // 1 unit per ms again
    settle();
    EXPECT_LT(furthest, -100) << "it ran past the end";
    EXPECT_FLOAT_EQ(contentX(), -100);
    // Coasting, overshooting and springing back are one motion with a single \"rest\" at its end.
    EXPECT_EQ(count("rest"), 1);
}

TEST_F(ScrollViewTest, contentPulledPastTheStartResistsAndSpringsBackIn400Ms) {
    makeView(1000);
    // The content is at its start, so the whole pull to the right goes past the end. The finger
    // stays down to let the stretched position be read.
    drag({100, 100}, {200, 100}, 6, false);
    const float pulled = contentX();
    EXPECT_GT(pulled, 30);
    EXPECT_LT(pulled, 100) << "the content lags behind a finger pulling past the end";
    // Lets the finger's speed die, so that the spring back alone moves the content after the lift.
    advance(200);
    ended({200, 100});
    advance(ScrollView::kBounceTime / 2);
    EXPECT_GT(contentX(), 0);
    EXPECT_LT(contentX(), pulled);
    // One frame more than the second half, because motion advances in frames and the last one may
    // fall just after the nominal end.
    advance(ScrollView::kBounceTime / 2 + Loop::kFramePeriod);
    EXPECT_FLOAT_EQ(contentX(), 0);
    EXPECT_EQ(phases, (std::vector<std::string>{"began", "ended", "rest"}));
}

TEST_F(ScrollViewTest, withoutBounceTheContentStopsDeadAtTheEnds) {
    makeView(400, {.width = 300, .height = 200, .vertical = false, .bounce = false});
    float furthest = 0;
    auto watch =
        view->addScrollListener([&](const ScrollEvent& e) { furthest = std::min(furthest, e.contentPosition.x); });
    drag({100, 100}, {200, 100}, 6, false);
    EXPECT_FLOAT_EQ(contentX(), 0);
    ended({200, 100});
    drag({250, 100}, {200, 100}, 3);
    settle();
    // Exactly the end at -100: the fling had speed to go further, and no event ever reported a
    // position beyond it.
    EXPECT_FLOAT_EQ(furthest, -100);
    EXPECT_FLOAT_EQ(contentX(), -100);
}

TEST_F(ScrollViewTest, freeSpaceAfterTheContentMovesTheFarEnd) {
    makeView(1000, {.width = 300, .height = 200, .vertical = false, .rightPadding = 100});
    // The padding counts as content, so the far end moves from -700 to 300 - 1100 = -800.
    EXPECT_FLOAT_EQ(view->contentSize().x, 1100);
    // Four drags of 280 make 1120, more than the 800 to cover, so the end is reached even without
    // counting on momentum.
    for (int i = 0; i < 4; ++i) {
        drag({290, 100}, {10, 100}, 4);
        settle();
    }
    EXPECT_FLOAT_EQ(contentX(), -800);
    // Replaces the width of the content itself; the padding is still added, 1500 + 100.
    view->setScrollWidth(1500);
    EXPECT_FLOAT_EQ(view->contentSize().x, 1600);
}

// --- Locks ---

struct LockCase {
    const char* what;
    // Says which axes the view can scroll at all. The two flags below lock axes afterwards, and an
    // axis has to be free in both ways to move.
    ScrollViewOptions options;
    bool lockHorizontal;
    bool lockVertical;
    Vec2 expected;  // content position after a drag of (-60, -40)
};

class ScrollLocks : public ScrollViewTest, public ::testing::WithParamInterface<LockCase> {};

TEST_P(ScrollLocks, onlyFreeAxesFollowTheFinger) {
    const LockCase& c = GetParam();
    view = screen().insert(gui().newScrollView(c.options));
    // Gives the view content larger than itself in both directions. Its handler is emptied so that
    // the drag is left to the view.
    view->add<TouchPad>(1000, 1000)->setTouchHandler({});
    if (c.lockHorizontal) view->setLocked(true, ScrollAxis::horizontal);
    if (c.lockVertical) view->setLocked(true, ScrollAxis::vertical);
    drag({200, 150}, {140, 110}, 4, false);
    advance(200);
    ended({140, 110});
    EXPECT_EQ(view->contentPosition(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Axes, ScrollLocks,
    ::testing::Values(
        LockCase{"both free", {.width = 300, .height = 200}, false, false, {-60, -40}},
        LockCase{"sideways only", {.width = 300, .height = 200, .vertical = false}, false, false, {-60, 0}},
        LockCase{"up and down only", {.width = 300, .height = 200, .horizontal = false}, false, false, {0, -40}},
        LockCase{"sideways locked", {.width = 300, .height = 200}, true, false, {0, -40}},
        LockCase{"up and down locked", {.width = 300, .height = 200}, false, true, {-60, 0}},
        LockCase{"both locked", {.width = 300, .height = 200}, true, true, {0, 0}}));

TEST_F(ScrollViewTest, aLockedViewStillTakesTheTouchesOnItAndUnlocksAgain) {
    auto* below = screen().add<TouchPad>(480, 320);
    makeView(1000);
    // Without an axis the lock covers both.
    view->setLocked(true);
    EXPECT_TRUE(view->isLocked());
    EXPECT_FALSE(view->canScrollHorizontally());
    drag({200, 100}, {100, 100}, 4);
    EXPECT_FLOAT_EQ(contentX(), 0);
    // A locked view does not become transparent to touches: what lies beneath must not react to a
    // drag made on the view.
    EXPECT_TRUE(below->phases.empty());

    // Freeing the one axis this view scrolls along is enough to make it follow the finger again.
    view->setLocked(false, ScrollAxis::horizontal);
    drag({200, 100}, {100, 100}, 4, false);
    EXPECT_FLOAT_EQ(contentX(), -100);
}

// --- scrollTo and the content position ---

TEST_F(ScrollViewTest, scrollToEasesThereAndCallsBackAtTheEndBeforeRest) {
    makeView(1000);
    view->setLocked(true);  // a programmed scroll ignores the locks
    std::vector<std::string> order;
    auto watch = view->addScrollListener([&](const ScrollEvent& e) {
        if (e.phase == ScrollPhase::rest) order.push_back("rest at " + std::to_string(int(e.contentPosition.x)));
    });
    view->scrollTo({-300, 0}, 1000, [&] { order.push_back("done at " + std::to_string(int(contentX()))); });
    EXPECT_TRUE(view->isMoving());
    advance(500);
    // Out-quadratic easing at half time gives 1 - 0.5 * 0.5 = 0.75, and 0.75 * -300 = -225.
    EXPECT_NEAR(contentX(), -225, 0.5) << "out-quadratic easing is three quarters there at half time";
    // Stops 1 ms short of the end to show that neither the callback nor \"rest\" comes early.
    advance(499);
    EXPECT_TRUE(order.empty());
    advance(1);
    // The content already stands at its target when the callback runs, and listeners hear of the
    // rest after it.
    EXPECT_EQ(order, (std::vector<std::string>{"done at -300", "rest at -300"}));
    EXPECT_FALSE(loop().busy());
}

TEST_F(ScrollViewTest, aNewScrollToReplacesTheRunningOneWithoutItsCallback) {
    makeView(1000);
    int first = 0, second = 0;
    view->scrollTo({-300, 0}, 1000, [&] { ++first; });
    advance(300);
    // Takes over 300 ms into the first scroll. The replaced callback is dropped, not run early, so
    // code must not count on it for cleaning up.
    view->scrollTo({-50, 0}, 200, [&] { ++second; });
    settle();
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_FLOAT_EQ(contentX(), -50);
}

TEST_F(ScrollViewTest, setContentPositionJumpsExactlyAndStopsMotionWithoutEvents) {
    makeView(1000);
    int done = 0;
    view->scrollTo({-300, 0}, 1000, [&] { ++done; });
    advance(100);
    view->setContentPosition({-640, 0});
    settle();
    EXPECT_EQ(view->contentPosition(), (Vec2{-640, 0}));
    EXPECT_EQ(done, 0);
    // The jump is silent: not even \"rest\" is reported for the scroll it broke off.
    EXPECT_TRUE(phases.empty());

    view->setContentPosition({-900, 0});  // past the end: held until a drag lets go
    EXPECT_FLOAT_EQ(contentX(), -900);
    // A touch that does not drag still ends by checking the limits, and the content springs back
    // to the nearest one, 300 - 1000 = -700.
    tap({100, 100});
    settle();
    EXPECT_FLOAT_EQ(contentX(), -700);
}

TEST_F(ScrollViewTest, removingAMovingViewStopsItsMotionAndCallbacks) {
    makeView(1000);
    int done = 0;
    view->scrollTo({-300, 0}, 1000, [&] { ++done; });
    advance(100);
    view->removeSelf();
    engine.afterEvent();
    // Well past the 1000 ms the scroll would have taken, so a motion that survived the removal
    // would have called back by now. `view` must not be used after it was removed.
    advance(2000);
    EXPECT_EQ(done, 0);
    EXPECT_FALSE(loop().busy());
}

}  // namespace
}  // namespace engine::widgets::test
