// Taps (a touch that begins and ends on one object without moving far) and key delivery.

#include <gtest/gtest.h>

#include <stdexcept>

#include "InputFixture.hpp"

namespace engine::test {
namespace {

class Taps : public InputTest {};

// `end` is where the touch is released; it begins at (50, 50) in each case.
struct TapCase {
    const char* what;
    Vec2 end;
    bool tapped;
};

// Taps already derives from testing::Test, so the parameter comes in through WithParamInterface.
// TestWithParam would bring in a second Test base.
class TapDistance : public Taps, public ::testing::WithParamInterface<TapCase> {};

TEST_P(TapDistance, aTouchTapsOnlyWhenItEndsNearItsStartOnTheSameObject) {
    const TapCase& c = GetParam();
    Box* button = addBox(stage, "button", 0, 0);
    addBox(stage, "other", 200, 0);
    rec.listenTap(*button, true);
    began({50, 50});
    ended(c.end);
    EXPECT_EQ(rec.take() == Lines{"button tap"}, c.tapped) << c.what;
}

// The limit is 10 units in a straight line, with 10 itself included: (56, 58) is 6 and 8 away, so
// exactly 10, and still taps, while (61, 50) is 11 away and does not.
INSTANTIATE_TEST_SUITE_P(Cases, TapDistance,
                         ::testing::Values(TapCase{"still", {50, 50}, true}, TapCase{"small wobble", {56, 58}, true},
                                           TapCase{"just within", {60, 50}, true}, TapCase{"too far", {61, 50}, false},
                                           TapCase{"ends beside the object", {101, 50}, false},
                                           TapCase{"ends on another object", {205, 50}, false}));

// The tap makes its own pass from the top once "ended" has been delivered. Top declines it and
// middle consumes it, so bottom hears nothing.
TEST_F(Taps, tapsGoTopDownUntilConsumedAndIgnoreTheTouchHandlers) {
    Box* bottom = addBox(stage, "bottom", 0, 0);
    Box* middle = addBox(stage, "middle", 0, 0);
    Box* top = addBox(stage, "top", 0, 0);
    rec.listen(*top, true);  // consuming the touch does not stop the tap
    rec.listenTap(*top, false);
    rec.listenTap(*middle, true);
    rec.listenTap(*bottom, true);
    tap({10, 10});
    EXPECT_EQ(rec.take(), (Lines{"top began", "top ended", "top tap", "middle tap"}));
}

TEST_F(Taps, aCancelledTouchDoesNotTapAndMovingAwayAndBackStillTaps) {
    Box* button = addBox(stage, "button", 0, 0);
    rec.listenTap(*button, true);
    began({10, 10});
    cancelled({10, 10});
    EXPECT_TRUE(rec.take().empty());
    // Only the end is measured against the start: (12, 10) is 2 units from (10, 10), and the trip
    // to (300, 300) in between does not count.
    began({10, 10});
    moved({300, 300});
    moved({12, 10});
    ended({12, 10});
    EXPECT_EQ(rec.take(), (Lines{"button tap"}));
}

TEST_F(Taps, anObjectThatAppearsUnderTheFingerMidTouchIsNotTapped) {
    Box* button = addBox(stage, "button", 0, 0);
    rec.listenTap(*button, true);
    began({10, 10});
    // The popup is topmost at the end but was not under the finger at the start. It is passed over
    // without blocking the button below, which was there at both ends.
    Box* popup = addBox(stage, "popup", 0, 0);
    rec.listenTap(*popup, true);
    ended({10, 10});
    EXPECT_EQ(rec.take(), (Lines{"button tap"}));
}

class Keys : public InputTest {
protected:
    // The returned subscription is the caller's to keep, and resetting it ends the listening.
    // `who` is copied into the handler, which outlives this call.
    Subscription listenKeys(const std::string& who, bool consume) {
        return input.addKeyListener([this, who, consume](const KeyEvent& k) {
            rec.lines.push_back(who + " " + k.name + " " + toString(k.phase));
            return consume;
        });
    }
};

TEST_F(Keys, newestListenerFirstAndTheFirstToConsumeStopsTheOthers) {
    auto menu = listenKeys("menu", true);
    auto overlay = listenKeys("overlay", false);
    EXPECT_TRUE(input.key({.name = "back", .phase = KeyPhase::down}));
    EXPECT_EQ(rec.take(), (Lines{"overlay back down", "menu back down"}));

    menu.reset();
    // Only overlay is left and it does not consume, so the key is reported as unconsumed although
    // a listener heard it.
    EXPECT_FALSE(input.key({.name = "deleteBack", .phase = KeyPhase::up}));
    EXPECT_EQ(rec.take(), (Lines{"overlay deleteBack up"}));

    overlay.reset();
    EXPECT_FALSE(input.key({.name = "back"})) << "nobody listening: the key is not consumed";
}

// The newest listener runs first and changes the list while the key is on its way. The one it
// drops is not called for this key, and the one it adds must wait for the next.
TEST_F(Keys, listenersMayUnsubscribeOrSubscribeWhileAKeyIsDelivered) {
    Subscription second;
    auto first = listenKeys("first", false);
    auto selfRemoving = input.addKeyListener([&](const KeyEvent&) {
        rec.lines.push_back("once");
        second = listenKeys("late", true);  // waits for the next key
        first.reset();                      // skipped at once
        return false;
    });
    EXPECT_FALSE(input.key({.name = "a"}));
    EXPECT_EQ(rec.take(), (Lines{"once"}));
    // With this one gone too, the second key finds only "late". The phase was not given, and "late
    // a down" shows that it defaults to down.
    selfRemoving.reset();
    EXPECT_TRUE(input.key({.name = "a"}));
    EXPECT_EQ(rec.take(), (Lines{"late a down"}));
}

TEST_F(Keys, aListenerDiesWithItsOwnerAndAThrowingOneIsReported) {
    auto owner = std::make_unique<Box>(1, 1);
    auto plain = listenKeys("plain", false);
    // The watch ties the listener to the box's lifetime. Once the box is destroyed the handler is
    // no longer called, even though `owned` still holds the subscription.
    auto owned = input.addKeyListener([&](const KeyEvent&) { return true; }, owner->lifetime().watch());
    EXPECT_TRUE(input.key({.name = "back"}));
    owner.reset();
    // The key now gets as far as plain, which does not consume it.
    EXPECT_FALSE(input.key({.name = "back"}));
    rec.take();

    // A throw counts as consuming: the error goes to the loop's unhandled error handler, the key
    // stops there, and plain records nothing.
    auto broken = input.addKeyListener([](const KeyEvent&) -> bool { throw std::runtime_error("key fault"); });
    EXPECT_TRUE(input.key({.name = "back"})) << "the throwing listener stops the key";
    EXPECT_EQ(errors, (Lines{"key fault"}));
    EXPECT_TRUE(rec.take().empty());
}

// Removal only moves the box to the graveyard. The callback that the fixture gives to Input sweeps
// it, and this shows that the callback runs after keys as well as touches.
TEST_F(Keys, objectsRemovedByAKeyListenerAreFreedAfterTheKey) {
    Box* box = addBox(stage, "box", 0, 0);
    Lifetime::Watch alive = box->lifetime().watch();
    auto sub = input.addKeyListener([&](const KeyEvent&) {
        box->removeSelf();
        return true;
    });
    input.key({.name = "back"});
    EXPECT_FALSE(alive.alive());
    EXPECT_EQ(graveyard::size(), 0u);
}

}  // namespace
}  // namespace engine::test
