/*
 * Drives the arithmetic gate through a headless game, from opening its window to the fate of the
 * action handed to it. A test builds the game, wraps it in a helper that installs the translation
 * and seeds the random generator, then calls create on the shared ParentLock object. Time is moved
 * by hand, and answers go in as taps at button centres. The sum is read back from the window's
 * label, so the right digit must be worked out while the window is still open.
 */
#include "Widgets/ParentLock.hpp"
#include "Classes/Translation.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <string>

#include "GameServices.hpp"
#include "Globals.hpp"
#include "engine/widgets/Gui.hpp"
#include "support/game/HeadlessGame.hpp"

namespace {

using engine::widgets::Button;
using engine::widgets::Label;
using engine::widgets::Window;

// Milliseconds most tests let pass between create and the first tap.
constexpr double kFadeIn = 500;

// The zeros survive a label that can't be parsed. They lie outside the drawn range of 1 to 4, so
// the range test would notice them.
struct Question {
    int a = 0;
    int b = 0;
};

class Gate {
public:
    // Keeps only a reference, so the game must be built first and outlive this helper. The
    // translation has to be in place before a window opens, because the title is compared with its
    // string.
    explicit Gate(test::HeadlessGame& game) : m_game(game) {
        GameServices::current().translation =
            std::make_unique<Translation>(Translation::loadConfig(), "en_US", *GameServices::current().LOGGER);
        // A fixed seed makes the session generator repeat its sequence from run to run.
        G().session.random.seed(7);
    }

    // Looked up by name on each call, so the result turns null once the window has closed.
    Window* window() const { return m_game.engine().gui().window(ParentLock::kWindowName); }

    // Needs an open window whose first row starts with the question label.
    Question question() const {
        Question q;
        const auto* label = dynamic_cast<const Label*>(window()->row(0)->child(0));
        EXPECT_NE(label, nullptr);
        if (label) {
            // sscanf returns the number of values it stored: "2 + 3 = ?" gives 2, with a = 2 and b
            // = 3.
            EXPECT_EQ(std::sscanf(label->text().c_str(), "%d + %d = ?", &q.a, &q.b), 2) << label->text();
        }
        return q;
    }

    // The assertion leaves only this method, and the calling test goes on.
    void press(const std::string& name) {
        auto* button = m_game.engine().gui().find<Button>(name);
        ASSERT_NE(button, nullptr) << name;
        const engine::Rect r = button->contentBounds();
        m_game.tap(r.x + r.width / 2, r.y + r.height / 2);
    }

    void answer(int digit) { press("BUT_" + std::to_string(digit)); }
    int rightDigit() const { return question().a + question().b; }
    // Moves to the next digit and wraps 9 to 1, so the result still has a button: 3 + 4 gives 7 as
    // right and 8 as wrong.
    int wrongDigit() const { return rightDigit() == 9 ? 1 : rightDigit() + 1; }

private:
    test::HeadlessGame& m_game;
};

TEST(ParentLock, opensTheNamedWindowWithTheSumAndNineDigitsInThreeRows) {
    test::HeadlessGame game;
    Gate gate(game);
    ParentLock::get().create({});
    Window* w = gate.window();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->title(), GameServices::current().translation->getString(ParentLock::kTitleStringId));
    EXPECT_FLOAT_EQ(w->width(), 300);
    EXPECT_NE(w->closeButton(), nullptr);
    // Row 0 holds the question and rows 1 to 3 the digits. The count is asserted because the loop
    // indexes into those rows.
    ASSERT_EQ(w->rowCount(), 4);
    for (int row = 1; row <= 3; ++row) {
        ASSERT_EQ(w->row(row)->numChildren(), 3);
        for (int col = 0; col < 3; ++col) {
            const auto* b = dynamic_cast<const Button*>(w->row(row)->child(col));
            ASSERT_NE(b, nullptr);
            // Row 2, column 1 gives (2 - 1) * 3 + 1 + 1 = 5.
            const int digit = (row - 1) * 3 + col + 1;
            EXPECT_EQ(b->name, "BUT_" + std::to_string(digit));
            EXPECT_EQ(b->label(), std::to_string(digit));
        }
    }
    // The window stands above the screens, in the kit's layer, centred.
    EXPECT_EQ(w->parent(), &game.engine().windowLayer());
    EXPECT_FLOAT_EQ(w->x, game.engine().contentArea().width / 2);
}

TEST(ParentLock, loadingTheModuleAllowsAllFourOrientations) {
    test::HeadlessGame game;
    // Narrowed to one orientation first, so that the check below can't pass on a set that was
    // already complete.
    game.engine().gui().setAllowedOrientations({engine::widgets::Orientation::landscapeLeft});
    ParentLock::get();
    EXPECT_EQ(game.engine().gui().allowedOrientations(), engine::widgets::allOrientations());
}

TEST(ParentLock, aRightAnswerClosesTheWindowBeforeTheActionRuns) {
    test::HeadlessGame game;
    Gate gate(game);
    bool windowGoneWhenRun = false;
    int runs = 0;
    ParentLock::get().create([&] {
        ++runs;
        // Sampled inside the action, since a check after the tap couldn't tell which came first.
        windowGoneWhenRun = gate.window() == nullptr;
    });
    game.advance(kFadeIn);
    gate.answer(gate.rightDigit());
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(windowGoneWhenRun);
    EXPECT_TRUE(ParentLock::get().hasAction());  // the gate keeps the last action
}

TEST(ParentLock, theActionMayOpenAnotherGate) {
    test::HeadlessGame game;
    Gate gate(game);
    int runs = 0;
    ParentLock::get().create([&] {
        ++runs;
        // The inner gate adds 10 and the outer one 1, so a total of 11 means that each ran exactly
        // once.
        ParentLock::get().create([&] { runs += 10; });
    });
    game.advance(kFadeIn);
    gate.answer(gate.rightDigit());
    ASSERT_NE(gate.window(), nullptr);
    game.advance(kFadeIn);
    gate.answer(gate.rightDigit());
    EXPECT_EQ(runs, 11);
}

TEST(ParentLock, anActionWhoseOwnerIsGoneDoesNotRun) {
    test::HeadlessGame game;
    Gate gate(game);
    int runs = 0;
    auto owner = std::make_unique<engine::Lifetime>();
    ParentLock::get().create([&] { ++runs; }, owner->watch());
    game.advance(kFadeIn);
    owner.reset();  // the screen that opened the gate is destroyed before the answer
    gate.answer(gate.rightDigit());
    // The window closes on a right answer even when the action is held back.
    EXPECT_EQ(gate.window(), nullptr);
    EXPECT_EQ(runs, 0);

    // The counterpart with a living owner: runs goes from 0 to 1, so it is the lost owner that
    // stopped the first action.
    engine::Lifetime living;
    ParentLock::get().create([&] { ++runs; }, living.watch());
    game.advance(kFadeIn);
    gate.answer(gate.rightDigit());
    EXPECT_EQ(runs, 1);
}

TEST(ParentLock, aWrongAnswerClosesTheGateAndDropsTheAction) {
    test::HeadlessGame game;
    Gate gate(game);
    int runs = 0;
    ParentLock::get().create([&] { ++runs; });
    game.advance(kFadeIn);
    gate.answer(gate.wrongDigit());
    EXPECT_EQ(gate.window(), nullptr);
    EXPECT_EQ(runs, 0);
    // Opening again asks afresh and a right answer then runs the action.
    ParentLock::get().create([&] { ++runs; });
    game.advance(kFadeIn);
    gate.answer(gate.rightDigit());
    EXPECT_EQ(runs, 1);
}

TEST(ParentLock, theCloseButtonClosesWithoutTheAction) {
    test::HeadlessGame game;
    Gate gate(game);
    int runs = 0;
    ParentLock::get().create([&] { ++runs; });
    game.advance(kFadeIn);
    const engine::Rect r = gate.window()->closeButton()->contentBounds();
    game.tap(r.x + r.width / 2, r.y + r.height / 2);
    EXPECT_EQ(gate.window(), nullptr);
    EXPECT_EQ(runs, 0);
}

TEST(ParentLock, drawnOperandsLieBetweenOneAndFourSoOneAndNineAreNeverRight) {
    test::HeadlessGame game;
    Gate gate(game);
    std::set<std::pair<int, int>> seen;
    // No gate is answered here. Each create meets the window of the round before, and the name
    // list at the end must still hold a single entry.
    for (int i = 0; i < 200; ++i) {
        ParentLock::get().create({});
        const Question q = gate.question();
        EXPECT_GE(q.a, 1);
        EXPECT_LE(q.a, 4);
        EXPECT_GE(q.b, 1);
        EXPECT_LE(q.b, 4);
        seen.insert({q.a, q.b});
    }
    EXPECT_EQ(seen.size(), 16u);  // every pair comes up: both operands are drawn, 1 to 4
    EXPECT_EQ(game.engine().gui().windowNames(), std::vector<std::string>{ParentLock::kWindowName});
}

TEST(ParentLock, unansweredItClosesItselfAfterSevenSeconds) {
    test::HeadlessGame game;
    Gate gate(game);
    int runs = 0;
    ParentLock::get().create([&] { ++runs; });
    game.advance(6950);  // the clock moves by whole frames
    EXPECT_NE(gate.window(), nullptr);
    game.advance(50);
    EXPECT_EQ(gate.window(), nullptr);
    EXPECT_FALSE(ParentLock::get().closePending());
    EXPECT_EQ(runs, 0);
}

TEST(ParentLock, aGateOpenedFiveSecondsAfterAnAnsweredOneStaysOpenTheFullTimeOut) {
    test::HeadlessGame game;
    Gate gate(game);
    ParentLock::get().create([] {});
    game.advance(kFadeIn);
    gate.answer(gate.rightDigit());  // the first gate's timer is still pending
    // Brings the clock to about 5000 ms after the first create. The first timer would then fire
    // some 2000 ms into the second gate's life.
    game.advance(5000 - kFadeIn);
    const double opened = game.engine().loop().now();
    ParentLock::get().create({});
    // Advances to a point measured from the opening, so earlier frame rounding doesn't add up. The
    // two checks sit 50 ms either side of 7000.
    game.advance(opened + 6950 - game.engine().loop().now());
    EXPECT_NE(gate.window(), nullptr) << "closed by the earlier gate's timer";
    game.advance(opened + 7050 - game.engine().loop().now());
    EXPECT_EQ(gate.window(), nullptr);
}

TEST(ParentLock, aZeroTimeOutKeepsTheGateOpenUntilAnswered) {
    test::HeadlessGame game;
    Gate gate(game);
    int runs = 0;
    // Set before create, which then leaves no close pending.
    ParentLock::get().timeout = 0;
    ParentLock::get().create([&] { ++runs; });
    EXPECT_FALSE(ParentLock::get().closePending());
    game.advance(60000);
    ASSERT_NE(gate.window(), nullptr);
    gate.answer(gate.rightDigit());
    EXPECT_EQ(runs, 1);
}

TEST(ParentLock, aDebugDeviceAlwaysGetsTheSameQuestion) {
    test::HeadlessGame game([](engine::DeviceProfile& p) { p.deviceId = "0123456789abcdef"; });
    Gate gate(game);
    // Repeated because a single drawn question could match by chance.
    for (int i = 0; i < 5; ++i) {
        ParentLock::get().create({});
        const Question q = gate.question();
        EXPECT_EQ(q.a, ParentLock::get().debugOperand);
        EXPECT_EQ(q.b, ParentLock::get().debugOperand);
    }
}

TEST(ParentLock, pressingTheWindowBodyOnlyPrints) {
    test::HeadlessGame game;
    Gate gate(game);
    int runs = 0;
    ParentLock::get().create([&] { ++runs; });
    game.advance(kFadeIn);
    const engine::Rect r = gate.window()->contentBounds();
    game.tap(r.x + 8, r.y + r.height - 8);  // the panel's corner, clear of every button
    EXPECT_TRUE(game.logged("WINDOW PRESSED!"));
    EXPECT_TRUE(game.logged("WINDOW RELEASED!"));
    EXPECT_NE(gate.window(), nullptr);
    EXPECT_EQ(runs, 0);
}

}  // namespace
