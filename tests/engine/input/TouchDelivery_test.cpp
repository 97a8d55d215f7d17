// Delivery of touches down the hit objects: consumption, groups, event fields, listeners,
// errors, and removal of objects while a touch is being delivered.

#include <gtest/gtest.h>

#include <stdexcept>

#include "InputFixture.hpp"

namespace engine::test {
namespace {

class TouchDelivery : public InputTest {};

// Each phase is delivered afresh from the top, and the result says whether some handler consumed
// that phase. Having consumed "began" gives top no hold on what follows.
TEST_F(TouchDelivery, aConsumingHandlerHidesTheTouchFromObjectsBelow) {
    Box* bottom = addBox(stage, "bottom", 0, 0);
    Box* top = addBox(stage, "top", 0, 0);
    rec.listen(*bottom, true);
    rec.listen(*top, true);
    EXPECT_TRUE(began({10, 10}));
    EXPECT_EQ(rec.take(), (Lines{"top began"}));

    // Calling listen again replaces the object's handler, so only the new answer counts from here
    // on.
    rec.listen(*top, false);
    EXPECT_TRUE(moved({20, 10}));
    EXPECT_EQ(rec.take(), (Lines{"top moved", "bottom moved"}));

    rec.listen(*bottom, false);
    EXPECT_FALSE(ended({20, 10}));
    EXPECT_EQ(rec.take(), (Lines{"top ended", "bottom ended"}));
}

// A group's handler comes after its child and before the objects beneath the group. If neither
// consumes, the touch goes on to `under`.
TEST_F(TouchDelivery, groupHandlerRunsAfterItsChildUnlessTheChildConsumed) {
    Box* under = addBox(stage, "under", 0, 0);
    Group* group = addGroup(stage, "group");
    Box* child = addBox(*group, "child", 0, 0);
    rec.listen(*under, true);
    rec.listen(*group, false);
    rec.listen(*child, false);
    tap({5, 5});
    EXPECT_EQ(rec.take(),
              (Lines{"child began", "group began", "under began", "child ended", "group ended", "under ended"}));

    // The child now consumes, which keeps the touch from its own group as well as from `under`.
    rec.listen(*child, true);
    tap({5, 5});
    EXPECT_EQ(rec.take(), (Lines{"child began", "child ended"}));

    // A touch outside the child does not reach its group, which has no area of its own.
    addBox(stage, "elsewhere", 300, 300);
    // This hits "elsewhere", which has no handler. The group is not an ancestor of that box, so it
    // is not asked.
    tap({350, 350});
    EXPECT_TRUE(rec.take().empty());
}

TEST_F(TouchDelivery, laterPhasesWithoutFocusGoToWhateverLiesUnderTheFinger) {
    Box* left = addBox(stage, "left", 0, 0);
    Box* right = addBox(stage, "right", 200, 0);
    rec.listen(*left, true);
    rec.listen(*right, true);
    began({10, 10});
    moved({50, 10});
    // Right gets a "moved" without ever having had a "began", so a handler must not count on
    // seeing the start of a touch unless it takes the focus.
    moved({250, 10});
    moved({150, 10});  // over nothing
    ended({210, 10});
    EXPECT_EQ(rec.take(), (Lines{"left began", "left moved", "right moved", "right ended"}));
}

TEST_F(TouchDelivery, eventsCarryTargetStartIdAndLoopTime) {
    Box* box = addBox(stage, "box", 0, 0);
    rec.listen(*box, true);
    loop.advance(100);
    // The start and time passed in here are overwritten: start becomes the position of "began",
    // and time comes from the loop.
    input.touch({.phase = TouchPhase::began, .id = 7, .position = {10, 20}, .start = {99, 99}, .time = 5});
    loop.advance(50);
    // No start is given, so Input must supply the one it kept for id 7 since "began".
    input.touch({.phase = TouchPhase::moved, .id = 7, .position = {30, 40}});
    ASSERT_EQ(rec.events.size(), 2u);
    const TouchEvent& first = rec.events[0];
    EXPECT_EQ(first.target, box);
    EXPECT_EQ(first.id, 7);
    EXPECT_EQ(first.start, (Vec2{10, 20}));
    // The loop has moved on by 50 since the first event, hence the subtraction.
    EXPECT_DOUBLE_EQ(first.time, loop.now() - 50);
    const TouchEvent& second = rec.events[1];
    EXPECT_EQ(second.position, (Vec2{30, 40}));
    EXPECT_EQ(second.start, (Vec2{10, 20}));
    EXPECT_DOUBLE_EQ(second.time, loop.now());
}

TEST_F(TouchDelivery, strayPhasesAndRepeatedBeganAreHandledSoundly) {
    Box* box = addBox(stage, "box", 0, 0);
    rec.listen(*box, true);
    EXPECT_FALSE(moved({10, 10}));  // never began: ignored
    EXPECT_FALSE(ended({10, 10}));
    EXPECT_TRUE(rec.take().empty());

    began({10, 10});
    input.setFocus(box, 1);
    // The cancel for the old touch is delivered before the new "began", so a handler can clear its
    // state before starting again. Only one touch is counted as down afterwards.
    began({50, 50});  // the backend lost the end of the first: it is cancelled first
    EXPECT_EQ(rec.take(), (Lines{"box began", "box cancelled", "box began"}));
    EXPECT_EQ(input.focus(1), nullptr) << "the new touch starts without the old one's focus";
    EXPECT_EQ(input.touchesDown(), 1u);
}

// Runtime listeners run newest first and cannot stop one another, as they return nothing. They
// also hear touches that no object consumed, with a null target.
TEST_F(TouchDelivery, runtimeListenersSeeEveryTouchWithTheConsumerAsTarget) {
    Box* box = addBox(stage, "box", 0, 0);
    rec.listen(*box, true);
    std::vector<std::pair<TouchPhase, DisplayObject*>> seen;
    std::vector<std::string> order;
    auto first = input.addTouchListener([&](const TouchEvent& e) {
        seen.emplace_back(e.phase, e.target);
        order.push_back("old");
    });
    auto second = input.addTouchListener([&](const TouchEvent&) { order.push_back("new"); });
    began({10, 10});
    // Nothing lies at (500, 500), so the target is null although the box consumed the "began".
    moved({500, 500});
    ended({500, 500});
    EXPECT_EQ(seen, (std::vector<std::pair<TouchPhase, DisplayObject*>>{
                        {TouchPhase::began, box}, {TouchPhase::moved, nullptr}, {TouchPhase::ended, nullptr}}));
    EXPECT_EQ(order, (Lines{"new", "old", "new", "old", "new", "old"}));

    second.reset();
    order.clear();
    tap({10, 10});
    // A tap is two events, began and ended, so the remaining listener is heard twice.
    EXPECT_EQ(order, (Lines{"old", "old"}));
}

// A handler that throws counts as having consumed the event, so bottom never hears it. The second
// throw, on "ended", must not keep the touch from being forgotten.
TEST_F(TouchDelivery, aThrowingHandlerIsReportedAndStopsTheEvent) {
    Box* bottom = addBox(stage, "bottom", 0, 0);
    Box* top = addBox(stage, "top", 0, 0);
    rec.listen(*bottom, false);
    top->setTouchHandler([](const TouchEvent&) -> bool { throw std::runtime_error("piece broke"); });
    EXPECT_TRUE(began({10, 10}));
    EXPECT_TRUE(ended({10, 10}));
    EXPECT_EQ(errors, (Lines{"piece broke", "piece broke"}));
    EXPECT_TRUE(rec.take().empty());
    EXPECT_EQ(input.touchesDown(), 0u) << "the ended touch is forgotten all the same";
}

TEST_F(TouchDelivery, removingTheTouchedObjectInsideItsHandlerIsSafe) {
    Box* below = addBox(stage, "below", 0, 0);
    Box* top = addBox(stage, "top", 0, 0);
    rec.listen(*below, true);
    Lifetime::Watch topAlive = top->lifetime().watch();
    top->setTouchHandler([top](const TouchEvent&) {
        // The capture `top` is read again on the next line, so the running handler has to outlive
        // its own replacement. Input must hold on to it for the length of the call.
        top->setTouchHandler(nullptr);  // the running handler replaced, then its owner removed
        top->removeSelf();
        return false;
    });
    const int before = afterEvents;
    began({10, 10});
    // Top returned false, so delivery goes on below it although top has left the stage.
    EXPECT_EQ(rec.take(), (Lines{"below began"}));
    EXPECT_FALSE(topAlive.alive());
    EXPECT_EQ(graveyard::size(), 0u) << "freed once the event was over";
    // Exactly one call after the event: the sweep belongs to the event as a whole, not to each
    // object or handler.
    EXPECT_EQ(afterEvents, before + 1);
}

// The hit list is made before the first handler runs, so it still names objects that a handler has
// since removed. They have to be checked again just before their turn.
TEST_F(TouchDelivery, objectsRemovedByAHandlerAreSkippedForTheRestOfTheEvent) {
    Group* group = addGroup(stage, "group");
    Box* inGroup = addBox(*group, "inGroup", 0, 0);
    Box* plain = addBox(stage, "plain", 0, 0);
    Box* top = addBox(stage, "top", 0, 0);
    rec.listen(*group, true);
    rec.listen(*inGroup, true);
    rec.listen(*plain, true);
    top->setTouchHandler([&](const TouchEvent&) {
        plain->removeSelf();
        // inGroup remains alive as a child of the removed group, so a lifetime check alone would
        // still deliver to it. What matters is whether it is still on the stage.
        group->removeSelf();  // takes inGroup off the stage without ending its lifetime
        return false;
    });
    EXPECT_FALSE(began({10, 10}));
    EXPECT_TRUE(rec.take().empty());
}

// The outer handler is still running when the nested touch finishes. A sweep at that point would
// destroy the object whose handler is on the call stack.
TEST_F(TouchDelivery, removedObjectsStayUntilTheOutermostEventIsOver) {
    Box* outer = addBox(stage, "outer", 0, 0);
    Box* inner = addBox(stage, "inner", 200, 0);
    rec.listen(*inner, true);
    bool stillBuried = false;
    outer->setTouchHandler([&](const TouchEvent& e) {
        if (e.phase != TouchPhase::began) return true;
        outer->removeSelf();
        // A handler that feeds another touch in: the nested delivery must not free `outer`.
        input.touch({.phase = TouchPhase::began, .id = 2, .position = {210, 10}});
        // One object in the graveyard means the nested touch ended without a sweep; the fixture's
        // callback waits for the outer event.
        stillBuried = graveyard::size() == 1;
        return true;
    });
    // The nested touch has id 2 while touch 1 is still down, so it needs multitouch to be
    // accepted.
    input.setMultitouch(true);
    began({10, 10});
    EXPECT_TRUE(stillBuried);
    EXPECT_EQ(graveyard::size(), 0u);
    EXPECT_EQ(rec.take(), (Lines{"inner began"}));
}

TEST_F(TouchDelivery, cancelAllTouchesCancelsEachTouchThatIsDown) {
    input.setMultitouch(true);
    Box* a = addBox(stage, "a", 0, 0);
    Box* b = addBox(stage, "b", 200, 0);
    rec.listen(*a, true);
    rec.listen(*b, true);
    began({10, 10}, 1);
    began({210, 10}, 2);
    // Touch 1 then moves over b, but its focus stays on a. The cancel must follow the focus; going
    // by position would give "b cancelled" twice.
    input.setFocus(a, 1);
    moved({250, 10}, 1);
    rec.take();
    input.cancelAllTouches();
    EXPECT_EQ(rec.take(), (Lines{"a cancelled", "b cancelled"}));
    EXPECT_EQ(input.touchesDown(), 0u);
    // Cancelling forgets the touch, so a late "ended" for the same id is a stray and is ignored.
    EXPECT_FALSE(ended({250, 10}, 1));
}

TEST_F(TouchDelivery, listenersDoNotHearOfATouchThatAHandlerAlreadyCancelled) {
    Box* box = addBox(stage, "box", 0, 0);
    box->setTouchHandler([this](const TouchEvent& e) {
        // The phase check matters, since cancelling delivers a further event and this handler
        // would otherwise call back into the cancel from it.
        if (e.phase == TouchPhase::began) input.cancelAllTouches();  // e.g. a screen change
        return true;
    });
    std::vector<TouchPhase> heard;
    auto sub = input.addTouchListener([&](const TouchEvent& e) { heard.push_back(e.phase); });
    began({10, 10});
    // The cancel is heard while "began" is still with the handler. By the time listeners would get
    // "began" the touch is gone, so it is withheld; otherwise they would hear a start after its
    // end.
    EXPECT_EQ(heard, (std::vector<TouchPhase>{TouchPhase::cancelled}));
    EXPECT_EQ(input.touchesDown(), 0u);
}

}  // namespace
}  // namespace engine::test
