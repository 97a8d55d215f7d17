/*
 * Drives the transition service with a hand-advanced loop, so each check happens at a known time.
 * Frames write the eased values in between, while the end of a transition is scheduled at its own
 * exact time and runs the completion callback. The tests cover timing and order, cancelling
 * through handles, objects and owners, and what remains when objects or the service are destroyed.
 * Most use a bare loop; the last one goes through a running engine.
 */
#include "engine/anim/Transitions.hpp"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Engine.hpp"
#include "engine/anim/Transition.hpp"
#include "engine/display/Group.hpp"

using engine::DisplayObject;
using engine::Group;
using engine::Loop;
using engine::anim::TransitionHandle;
using engine::anim::Transitions;
namespace easing = engine::easing;

namespace {

// About 16.7 ms. Checks at multiples of it fall exactly on a frame, where the expected value
// follows from the formula.
constexpr double kFrame = Loop::kFramePeriod;

// What a test needs without a whole engine. The order of the members matters: the service is built
// on the loop, so the loop must come first and is destroyed after it. The group holds the piece,
// and `piece` is just a pointer into it.
struct Clock {
    Loop loop;
    Transitions transitions{loop};
    Group root;
    DisplayObject* piece = root.add<DisplayObject>();
};

}  // namespace

TEST(Transitions, framesFollowTheEasingAndTheEndLandsExactlyAtTheEndTime) {
    Clock c;
    double completedAt = -1;
    double valueAtCompletion = -1;
    // 260 ms is not a whole number of frames: the end falls between two frames.
    c.transitions.to(*c.piece, {.x = 100, .alpha = 0}, {.time = 260, .easing = easing::outQuad, .onComplete = [&] {
                                                            completedAt = c.loop.now();
                                                            valueAtCompletion = c.piece->x;
                                                        }});
    c.loop.advanceTo(6 * kFrame);
    // Six frames are 100 ms, a progress of 100/260; outQuad makes that about 0.621, so x is near
    // 62.1 and alpha near 0.379.
    EXPECT_FLOAT_EQ(c.piece->x, static_cast<float>(100 * easing::outQuad(6 * kFrame / 260)));
    EXPECT_FLOAT_EQ(c.piece->alpha, static_cast<float>(1 - easing::outQuad(6 * kFrame / 260)));
    c.loop.advanceTo(259.9);
    // The last frame before this was at 250 ms and left x near 99.85.
    EXPECT_LT(c.piece->x, 100.0f);
    EXPECT_EQ(completedAt, -1);
    c.loop.advanceTo(260);
    EXPECT_EQ(completedAt, 260);
    // The final values are written before the callback runs, so a callback may rely on them.
    EXPECT_EQ(valueAtCompletion, 100.0f);
    EXPECT_EQ(c.piece->alpha, 0.0f);
    EXPECT_EQ(c.piece->y, 0.0f);  // untouched property
}

TEST(Transitions, delayedTransitionTakesItsStartValuesWhenTheDelayEnds) {
    Clock c;
    c.transitions.to(*c.piece, {.x = 100}, {.time = 120, .delay = 100});
    // Moves the piece during the delay, so that a start value taken too early would show.
    c.loop.after(50, [&] { c.piece->x = 40; });
    c.loop.advanceTo(99);
    EXPECT_EQ(c.piece->x, 40.0f);   // frames during the delay leave the value alone
    c.loop.advanceTo(10 * kFrame);  // 166.7 ms: 66.7 of 120 ms into the move from 40 to 100
    // 40 + 60 * 66.7 / 120 is about 73.3. Had the start value been read at the call, x would be
    // about 55.6.
    EXPECT_FLOAT_EQ(c.piece->x, static_cast<float>(40 + 60 * (10 * kFrame - 100) / 120));
    c.loop.advanceTo(220);
    EXPECT_EQ(c.piece->x, 100.0f);
}

TEST(Transitions, endsAndTimersDueAtTheSameInstantRunInTheOrderTheyWereScheduled) {
    Clock c;
    std::vector<std::string> log;
    c.loop.after(100, [&] { log.push_back("timer before, x=" + std::to_string(int(c.piece->x))); });
    c.transitions.to(*c.piece, {.x = 100}, {.time = 100, .onComplete = [&] { log.push_back("transition end"); }});
    c.loop.after(100, [&] { log.push_back("timer after, x=" + std::to_string(int(c.piece->x))); });
    c.loop.advance(100);
    // 100 ms is also the time of the sixth frame, yet the first timer still sees x = 83 from the
    // fifth frame at 83.3 ms. The transition's end then sets 100, which the second timer sees.
    EXPECT_EQ(log, (std::vector<std::string>{"timer before, x=" + std::to_string(int(100 * (5 * kFrame) / 100)),
                                             "transition end", "timer after, x=100"}));
}

TEST(Transitions, transitionStartedInAnEndCallbackStartsAtThatInstantWithoutAGap) {
    Clock c;
    std::vector<double> ends;
    // 250 ms is exactly 15 frames, so the first end coincides with a frame.
    c.transitions.to(*c.piece, {.x = 100}, {.time = 250, .onComplete = [&] {
                                                ends.push_back(c.loop.now());
                                                c.transitions.to(
                                                    *c.piece, {.x = 200},
                                                    {.time = 100, .onComplete = [&] { ends.push_back(c.loop.now()); }});
                                            }});
    c.loop.advanceTo(250);
    EXPECT_EQ(c.piece->x, 100.0f);  // the frame at 250 showed the second one at progress 0
    c.loop.advanceTo(16 * kFrame);
    // The second move started at 250 ms, so at 266.7 ms it has gone 16.7 of its 100 ms and x is
    // about 116.7.
    EXPECT_FLOAT_EQ(c.piece->x, static_cast<float>(100 + 100 * (16 * kFrame - 250) / 100));
    c.loop.advanceTo(400);
    // The second end is at 250 + 100; a start put off to the following frame would have made it
    // later.
    EXPECT_EQ(ends, (std::vector<double>{250, 350}));
    EXPECT_EQ(c.piece->x, 200.0f);
}

TEST(Transitions, zeroTimeEndsAtTheNextLoopStepNotInsideTheCall) {
    Clock c;
    bool done = false;
    c.transitions.to(*c.piece, {.y = 30}, {.time = 0, .onComplete = [&] { done = true; }});
    EXPECT_EQ(c.piece->y, 0.0f);
    EXPECT_FALSE(done);
    // Advancing by 0 runs what is due without moving the clock.
    c.loop.advance(0);
    EXPECT_EQ(c.piece->y, 30.0f);
    EXPECT_TRUE(done);
}

// from() takes the given values as the start and the object's present ones as the target. The
// start values apply in the call itself, not after the 50 ms delay, so the object does not show
// its old look while it waits.
TEST(Transitions, fromSetsTheValuesAtOnceAndReturnsToTheOldOnes) {
    Clock c;
    c.piece->xScale = 1;
    c.transitions.from(*c.piece, {.xScale = 0.1f, .alpha = 0}, {.time = 100, .delay = 50});
    EXPECT_EQ(c.piece->xScale, 0.1f);
    EXPECT_EQ(c.piece->alpha, 0.0f);
    c.loop.advanceTo(149);
    EXPECT_GT(c.piece->xScale, 0.1f);
    // Delay and time add up: 50 + 100.
    c.loop.advanceTo(150);
    EXPECT_EQ(c.piece->xScale, 1.0f);
    EXPECT_EQ(c.piece->alpha, 1.0f);
}

TEST(Transitions, cancelledHandleStopsWhereItIsWithoutItsCallback) {
    Clock c;
    bool completed = false;
    TransitionHandle h = c.transitions.to(*c.piece, {.x = 100}, {.time = 300, .onComplete = [&] { completed = true; }});
    EXPECT_TRUE(h.pending());
    c.loop.advanceTo(6 * kFrame);
    const float stoppedAt = c.piece->x;
    // Copies of a handle refer to the same transition, so cancelling through one ends it for the
    // other as well.
    TransitionHandle copy = h;
    copy.cancel();
    EXPECT_FALSE(h.pending());
    c.loop.advance(1000);
    // Cancelling neither jumps to the target nor goes back to the start: x stays near 33.3, where
    // the sixth frame put it.
    EXPECT_EQ(c.piece->x, stoppedAt);
    EXPECT_FALSE(completed);
    h.cancel();  // again: nothing
    EXPECT_EQ(c.transitions.pendingCount(), 0);
}

TEST(Transitions, cancellingAnObjectOrEverythingDropsOnlyWhatItNames) {
    Clock c;
    auto* other = c.root.add<DisplayObject>();
    std::vector<std::string> completed;
    // `what` is captured by value because the parameter is gone by the time the callback runs;
    // `completed` outlives the callbacks and is captured by reference.
    auto note = [&](std::string what) { return [&completed, what] { completed.push_back(what); }; };
    c.transitions.to(*c.piece, {.x = 10}, {.time = 100, .onComplete = note("piece x")});
    c.transitions.to(*c.piece, {.y = 10}, {.time = 100, .delay = 50, .onComplete = note("piece y")});
    c.transitions.to(*other, {.x = 10}, {.time = 100, .onComplete = note("other x")});
    // Also drops the y move, which is still in its delay.
    c.transitions.cancel(*c.piece);
    EXPECT_EQ(c.transitions.pendingCount(), 1);
    c.loop.advance(200);
    EXPECT_EQ(completed, (std::vector<std::string>{"other x"}));

    c.transitions.to(*c.piece, {.x = 0}, {.time = 100, .onComplete = note("again piece")});
    c.transitions.to(*other, {.x = 0}, {.time = 100, .delay = 10, .onComplete = note("again other")});
    c.transitions.cancelAll();
    c.loop.advance(200);
    // The one entry is from the first half, so neither of the cancelled transitions called back.
    EXPECT_EQ(completed.size(), 1u);
    EXPECT_FALSE(c.loop.busy());
}

TEST(Transitions, handleReadsNotPendingInsideItsOwnEndCallback) {
    Clock c;
    TransitionHandle h;
    // Starts as true, so the test also fails if the callback never runs.
    bool pendingInside = true;
    // The callback reads `h` by reference. This works because an end never runs inside to(), so
    // the handle has been assigned by then.
    h = c.transitions.to(*c.piece, {.x = 10}, {.time = 50, .onComplete = [&] {
                                                   pendingInside = h.pending();
                                                   h.cancel();  // harmless
                                               }});
    c.loop.advance(50);
    EXPECT_FALSE(pendingInside);
    EXPECT_EQ(c.piece->x, 10.0f);
}

// Three ways to lose a transition: its object is removed, a parent group is removed, or the
// lifetime given as owner ends while the object stays in the tree. Each one must stop it without
// calling back.
TEST(Transitions, removingTheObjectOrItsGroupOrItsOwnerStopsTransitionsWithoutCallbacks) {
    Clock c;
    auto* group = c.root.add<Group>();
    auto* child = group->add<DisplayObject>();
    auto* owned = c.root.add<DisplayObject>();
    engine::Lifetime owner;
    int completions = 0;
    auto count = [&] { ++completions; };
    c.transitions.to(*c.piece, {.x = 50}, {.time = 100, .onComplete = count});
    c.transitions.to(*child, {.x = 50}, {.time = 100, .onComplete = count});
    c.transitions.to(*owned, {.x = 50}, {.time = 100, .onComplete = count, .owner = owner.watch()});
    c.loop.advanceTo(3 * kFrame);
    EXPECT_EQ(c.transitions.pendingCount(), 3);

    c.piece->removeSelf();
    group->removeSelf();  // the child is not freed until the sweep, but it is gone from the tree
    owner.end();
    // The count drops at once, before the loop has run again.
    EXPECT_EQ(c.transitions.pendingCount(), 0);
    const float childX = child->x;
    c.loop.advance(500);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(child->x, childX);
    // Three frames are 50 ms, half of the way, so x stays at 25.
    EXPECT_EQ(owned->x, static_cast<float>(50 * 3 * kFrame / 100));
    EXPECT_FALSE(c.loop.busy());
    // Frees the removed objects. Advancing once more checks that nothing left in the loop still
    // reaches them.
    engine::graveyard::sweep();
    c.loop.advance(100);
}

TEST(Transitions, pendingTransitionsKeepTheLoopBusyUntilTheyEnd) {
    Clock c;
    c.transitions.to(*c.piece, {.rotation = 90}, {.time = 200, .delay = 100});
    EXPECT_TRUE(c.loop.busy());
    // The transition ends at 300 ms, delay included, and the loop counts as busy during the delay
    // too.
    c.loop.advance(299);
    EXPECT_TRUE(c.loop.busy());
    c.loop.advance(1);
    EXPECT_FALSE(c.loop.busy());
    EXPECT_EQ(c.piece->rotation, 90.0f);
}

TEST(Transitions, laterTransitionOfTheSamePropertyWinsEachFrame) {
    Clock c;
    c.transitions.to(*c.piece, {.x = 100}, {.time = 200});
    c.transitions.to(*c.piece, {.x = -100}, {.time = 100});
    c.loop.advanceTo(3 * kFrame);
    // At 50 ms the first transition alone would give 25 and the second gives -50. The one started
    // later writes last, so its value is the one that stays.
    EXPECT_FLOAT_EQ(c.piece->x, static_cast<float>(-100 * 3 * kFrame / 100));
}

TEST(Transitions, destroyedServiceLeavesHandlesAndTimersHarmless) {
    Loop loop;
    Group root;
    auto* piece = root.add<DisplayObject>();
    bool completed = false;
    TransitionHandle h;
    {
        // The inner block destroys the service while the loop and the handle live on. Afterwards
        // the handle must read as not pending, and the loop must pass the old end time without
        // running the callback.
        Transitions transitions(loop);
        h = transitions.to(*piece, {.x = 10}, {.time = 100, .onComplete = [&] { completed = true; }});
    }
    EXPECT_FALSE(h.pending());
    h.cancel();
    loop.advance(200);
    EXPECT_FALSE(completed);
}

// These free functions take no service argument; they find the one of the running engine, which is
// why this test creates an engine.
TEST(TransitionShorthands, useTheRunningEnginesServiceAndReportANullTarget) {
    engine::Engine eng(engine::ContentArea{});
    std::vector<std::string> errors;
    // Collects error messages, so that the failure provoked below can be inspected.
    eng.loop().setUnhandledErrorHandler([&](const engine::UnhandledError& e) { errors.push_back(e.message); });
    auto* piece = eng.stage().add<DisplayObject>();
    bool done = false;
    engine::transition::to(piece, {.y = 40},
                           {.time = 100, .easing = easing::inOutExpo, .onComplete = [&] { done = true; }});
    EXPECT_EQ(eng.transitions().pendingCount(), 1);
    eng.loop().advance(100);
    EXPECT_TRUE(done);
    EXPECT_EQ(piece->y, 40.0f);

    // The call runs as a posted job, so its error goes to the handler above instead of into the
    // test body. The cast gives the null a DisplayObject pointer type.
    eng.loop().post([] { engine::transition::to(static_cast<DisplayObject*>(nullptr), {.x = 1}); });
    eng.loop().advance(0);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("transition::to"), std::string::npos);

    // The target may be passed by reference as well as by pointer.
    engine::transition::to(*piece, {.x = 5}, {.time = 100});
    engine::transition::cancelAll();
    EXPECT_EQ(eng.transitions().pendingCount(), 0);
}
