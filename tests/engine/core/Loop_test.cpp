/*
 * Checks the loop that runs timers, frames and posted work on a clock of its own. Time moves only
 * through advance, so the tests are exact and never wait. Within one advance the callbacks run in
 * order of their due time, and now() follows along. Handles matter for cancelling only: a timer
 * whose handle is dropped still fires.
 */
#include "engine/core/Loop.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using engine::Loop;

TEST(Loop, timersFireAtTheirExactDueTimeInOrder) {
    Loop loop;
    std::vector<std::pair<std::string, double>> log;
    loop.after(650, [&] { log.push_back({"650", loop.now()}); });
    loop.after(100, [&] { log.push_back({"100", loop.now()}); });
    loop.after(100, [&] { log.push_back({"100b", loop.now()}); });
    // Both timers of 100 ms fire here, in the order they were added, and log 100 rather than 649:
    // now() is the due time while a callback runs.
    loop.advance(649);
    ASSERT_EQ(log.size(), 2u);
    loop.advance(1);
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log[0], (std::pair<std::string, double>{"100", 100}));
    EXPECT_EQ(log[1], (std::pair<std::string, double>{"100b", 100}));
    EXPECT_EQ(log[2], (std::pair<std::string, double>{"650", 650}));
}

TEST(Loop, repeatingTimerRunsItsIterationsAndCancelStopsIt) {
    Loop loop;
    std::vector<int> counts;
    loop.every(
        1000, [&](int n) { counts.push_back(n); }, 3);
    // Within 10000 ms this fires once, at 6000. Without the cancel it would fire again at 12000
    // and 18000.
    auto endless = loop.every(6000, [&](int) { counts.push_back(-1); });
    loop.advance(10000);
    EXPECT_EQ(counts, (std::vector<int>{1, 2, 3, -1}));
    endless.cancel();
    EXPECT_FALSE(endless.pending());
    loop.advance(20000);
    EXPECT_EQ(counts.size(), 4u);
}

TEST(Loop, timerOfADeadOwnerNeverRuns) {
    Loop loop;
    bool ran = false;
    auto owner = std::make_unique<engine::Lifetime>();
    loop.after(
        10, [&] { ran = true; }, owner->watch());
    owner.reset();
    loop.advance(100);
    EXPECT_FALSE(ran);
}

TEST(Loop, framesRunSixtyTimesASecondAndTimersBeforeAFrameAtTheSameInstant) {
    Loop loop;
    std::vector<std::string> log;
    auto sub = loop.onFrame([&](double) { log.push_back("frame"); });
    loop.after(1000.0 / 60.0, [&] { log.push_back("timer"); });
    loop.advance(1000.0 / 60.0);
    EXPECT_EQ(log, (std::vector<std::string>{"timer", "frame"}));
    // Completes one second, so 60 frames in all.
    loop.advance(1000 - 1000.0 / 60.0);
    EXPECT_EQ(loop.frameCount(), 60u);
    sub.reset();
    loop.advance(100);
    EXPECT_EQ(loop.frameCount(), 66u);
    // One timer entry and 60 frames: the 6 frames after the reset are counted by the loop but no
    // longer logged.
    EXPECT_EQ(log.size(), 61u);
}

TEST(Loop, anExceptionInACallbackIsReportedAndTheLoopGoesOn) {
    Loop loop;
    std::vector<std::string> errors;
    loop.setUnhandledErrorHandler([&](const engine::UnhandledError& e) {
        errors.push_back(e.message);
        EXPECT_FALSE(e.stackTrace.empty());
    });
    bool later = false;
    loop.after(10, [] { throw engine::ScriptError("attempt to index a nil value"); });
    loop.after(20, [] { throw std::runtime_error("plain"); });
    loop.after(30, [&] { later = true; });
    loop.advance(50);
    EXPECT_EQ(errors, (std::vector<std::string>{"attempt to index a nil value", "plain"}));
    EXPECT_TRUE(later);
}

TEST(Loop, postedWorkRunsOnTheNextStepAndCountsAsBusy) {
    Loop loop;
    int runs = 0;
    // Work posted from posted work runs in the same step, so a single advance of 0 ms brings runs
    // to 2.
    loop.post([&] {
        ++runs;
        loop.post([&] { ++runs; });
    });
    EXPECT_TRUE(loop.busy());
    EXPECT_EQ(runs, 0);
    loop.advance(0);
    EXPECT_EQ(runs, 2);
    EXPECT_FALSE(loop.busy());
}

TEST(Loop, tellsHowLongUntilTheNextTimerIsDue) {
    engine::Loop loop;
    EXPECT_FALSE(loop.msUntilNextTimer());
    loop.advance(10);
    auto late = loop.after(300, [] {});
    loop.after(120, [] {});
    // The clock stands at 10, so the timers are due at 310 and 130. At 110 the nearer one is 20
    // away; at 130 it has fired and 310 - 130 = 180 remain.
    EXPECT_DOUBLE_EQ(*loop.msUntilNextTimer(), 120);
    loop.advance(100);
    EXPECT_DOUBLE_EQ(*loop.msUntilNextTimer(), 20);
    loop.advance(20);
    EXPECT_DOUBLE_EQ(*loop.msUntilNextTimer(), 180);
    loop.post([] {});
    // Posted work is due at once, so the wait is 0 until drainPosted has run it.
    EXPECT_DOUBLE_EQ(*loop.msUntilNextTimer(), 0);
    loop.drainPosted();
    late.cancel();
    EXPECT_FALSE(loop.msUntilNextTimer());
}
