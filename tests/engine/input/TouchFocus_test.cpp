// Per-touch focus, multitouch on and off, and handing a touch over to another object.

#include <gtest/gtest.h>

#include "InputFixture.hpp"

namespace engine::test {
namespace {

// Feeds touches to the input system and checks which object receives each one, by comparing the
// lines that handlers add to `rec` with an exact list. Handlers set up by grabOnBegan record first
// and then take the focus, after which events of that touch id must reach them wherever the finger
// is. HandOver adds three overlapping boxes and checks how a touch changes its holder midway.
// `rec.take()` also empties the record, so a test calls it early to drop lines it does not want to
// compare.
class TouchFocus : public InputTest {
protected:
    // Makes `object` take the focus of every touch that begins on it, and consume its touches.
    void grabOnBegan(DisplayObject& object) {
        // The handler keeps references to the fixture and to `object`, so both must be alive
        // whenever it runs. Its lines carry the touch id ("left began 1"), unlike those of
        // `rec.listen` ("b moved").
        object.setTouchHandler([this, &object](const TouchEvent& e) {
            rec.lines.push_back(object.name + " " + toString(e.phase) + " " + std::to_string(e.id));
            rec.events.push_back(e);
            if (e.phase == TouchPhase::began) input.setFocus(&object, e.id);
            return true;
        });
    }
};

TEST_F(TouchFocus, twoFingersEachKeepTheirOwnObject) {
    input.setMultitouch(true);
    Box* left = addBox(stage, "left", 0, 0);
    Box* right = addBox(stage, "right", 200, 0);
    grabOnBegan(*left);
    grabOnBegan(*right);
    began({10, 10}, 1);
    began({210, 10}, 2);
    moved({250, 10}, 1);   // finger 1 now over `right`
    moved({20, 10}, 2);    // finger 2 over `left`
    moved({500, 500}, 1);  // over nothing
    EXPECT_EQ(input.focus(1), left);
    EXPECT_EQ(input.focus(2), right);
    // Finger 2 ends first and finger 1 ends over nothing, yet each end still goes to the holder of
    // its own id.
    ended({20, 10}, 2);
    ended({500, 500}, 1);
    EXPECT_EQ(rec.take(), (Lines{"left began 1", "right began 2", "left moved 1", "right moved 2", "left moved 1",
                                 "right ended 2", "left ended 1"}));
    EXPECT_EQ(input.focus(1), nullptr) << "focus ends with the touch";
}

TEST_F(TouchFocus, focusHolderDecliningDoesNotPassTheTouchOn) {
    Box* below = addBox(stage, "below", 0, 0);
    Box* holder = addBox(stage, "holder", 0, 0);
    rec.listen(*below, true);
    rec.listen(*holder, false);
    began({10, 10});
    // `began` and `moved` without an id use touch 1, so the focus is set for that id. `below`
    // would consume the move if it were offered it, so the false result shows that the search
    // stops at the holder.
    input.setFocus(holder, 1);
    rec.take();
    EXPECT_FALSE(moved({20, 10}));
    EXPECT_EQ(rec.take(), (Lines{"holder moved"}));
}

TEST_F(TouchFocus, releasingFocusReturnsTheTouchToHitTesting) {
    Box* a = addBox(stage, "a", 0, 0);
    Box* b = addBox(stage, "b", 200, 0);
    grabOnBegan(*a);
    rec.listen(*b, true);
    began({10, 10});
    moved({210, 10});
    // Letting go sends `a` no cancel; the next move is hit-tested and finds `b`. The second began
    // with id 1 then closes the old touch first, hence "b cancelled" before "a began 1".
    input.setFocus(nullptr, 1);
    moved({220, 10});
    began({10, 10});  // a new touch with the same id after a lost end
    input.clearFocus();
    moved({230, 10});
    EXPECT_EQ(rec.take(), (Lines{"a began 1", "a moved 1", "b moved", "b cancelled", "a began 1", "b moved"}));
}

TEST_F(TouchFocus, focusDiesWithItsObject) {
    Box* below = addBox(stage, "below", 0, 0);
    Box* holder = addBox(stage, "holder", 0, 0);
    grabOnBegan(*holder);
    rec.listen(*below, true);
    began({10, 10});
    holder->removeSelf();
    // Treat `holder` as dangling from here on; only the focus query and `below` are used
    // afterwards.
    graveyard::sweep();
    EXPECT_EQ(input.focus(1), nullptr);
    moved({20, 10});
    EXPECT_EQ(rec.take(), (Lines{"holder began 1", "below moved"}));
}

TEST_F(TouchFocus, focusOnAnObjectTakenOffTheStageIsNotHonoured) {
    Group* board = addGroup(stage, "board");
    Box* piece = addBox(*board, "piece", 0, 0);
    grabOnBegan(*piece);
    began({10, 10});
    auto detached = stage.detach(board);  // kept alive, but no longer on the stage
    EXPECT_EQ(input.focus(1), nullptr);
    moved({20, 10});
    stage.insert(std::move(detached));
    moved({30, 10});
    // The single move is the one at {30, 10}, after the board is back; the one at {20, 10} reached
    // nobody.
    EXPECT_EQ(rec.take(), (Lines{"piece began 1", "piece moved 1"}));
}

TEST_F(TouchFocus, withMultitouchOffOnlyTheFirstTouchIsDelivered) {
    Box* box = addBox(stage, "box", 0, 0);
    grabOnBegan(*box);
    std::vector<std::int64_t> listenerSaw;
    auto sub = input.addTouchListener([&](const TouchEvent& e) { listenerSaw.push_back(e.id); });
    EXPECT_FALSE(input.multitouch());
    began({10, 10}, 1);
    EXPECT_FALSE(began({20, 20}, 2));
    moved({30, 30}, 2);
    ended({30, 30}, 1);
    moved({40, 40}, 2);  // still ignored: touch 2 began while 1 was down
    ended({40, 40}, 2);
    began({50, 50}, 2);  // a fresh touch once none is down
    ended({50, 50}, 2);
    EXPECT_EQ(rec.take(), (Lines{"box began 1", "box ended 1", "box began 2", "box ended 2"}));
    // Touch listeners are filtered like handlers: the two pairs are began and ended of touch 1 and
    // of the fresh touch 2. The four events of the ignored touch 2 left no entry.
    EXPECT_EQ(listenerSaw, (std::vector<std::int64_t>{1, 1, 2, 2}));
    EXPECT_EQ(input.touchesDown(), 0u);
}

TEST_F(TouchFocus, switchingMultitouchOffLetsTouchesAlreadyDownFinish) {
    input.setMultitouch(true);
    Box* box = addBox(stage, "box", 0, 0);
    grabOnBegan(*box);
    began({10, 10}, 1);
    began({20, 10}, 2);
    // The switch only affects touches that begin later. Touch 3 is refused at its began, and its
    // end is dropped too, although no other touch is down by then.
    input.setMultitouch(false);
    began({30, 10}, 3);
    moved({40, 10}, 2);
    ended({40, 10}, 2);
    ended({40, 10}, 1);
    ended({40, 10}, 3);
    EXPECT_EQ(rec.take(), (Lines{"box began 1", "box began 2", "box moved 2", "box ended 2", "box ended 1"}));
}

// A tile that hands a drag over to a strip behind it once the finger has moved more than 10
// units, the way a scroll view takes over a drag that began on one of its items.
class HandOver : public TouchFocus {
protected:
    void SetUp() override {
        strip = addBox(stage, "strip", 0, 0, 400, 200);
        below = addBox(stage, "below", 0, 0);
        tile = addBox(stage, "tile", 0, 0);
        rec.listen(*below, true);
        grabOnBegan(*strip);
        tile->setTouchHandler([this](const TouchEvent& e) {
            rec.lines.push_back(std::string("tile ") + toString(e.phase));
            if (e.phase == TouchPhase::began) input.setFocus(tile, e.id);
            // The distance is measured from the start and must exceed 10: from x = 10, a move to
            // 15 (5 units) stays with the tile, one to 30 (20 units) hands over.
            if (e.phase == TouchPhase::moved && std::abs(e.position.x - e.start.x) > 10) input.handOver(e, *strip);
            return e.phase != TouchPhase::moved;
        });
        // The order of these two calls matters: `below` goes to the back and then `strip` goes
        // behind it, giving strip, below, tile from back to front. `below` consumes what it gets,
        // so an event leaking past the tile shows up as a "below" line.
        below->toBack();
        strip->toBack();
    }
    Box* strip = nullptr;
    Box* below = nullptr;
    Box* tile = nullptr;
};

TEST_F(HandOver, receiverGetsABeganWhereTheTouchIsAndKeepsIt) {
    tile->setTapHandler([this](const TouchEvent&) {
        rec.lines.push_back("tile tap");
        return true;
    });
    began({10, 10});
    moved({15, 10});
    moved({30, 12});
    moved({60, 15});
    ended({80, 15});
    EXPECT_EQ(rec.take(), (Lines{"tile began", "tile moved", "tile moved", "tile cancelled", "strip began 1",
                                 "strip moved 1", "strip ended 1"}));
    // Only the strip's handler stores whole events, so these three are its began, moved and ended;
    // the tile adds lines alone.
    ASSERT_EQ(rec.events.size(), 3u);
    EXPECT_EQ(rec.events[0].position, (Vec2{30, 12}));
    EXPECT_EQ(rec.events[0].start, (Vec2{30, 12})) << "the strip's drag starts where it took over";
    EXPECT_EQ(rec.events[1].start, (Vec2{30, 12}));
    EXPECT_EQ(rec.events[0].target, strip);
    EXPECT_EQ(input.touchesDown(), 0u);
}

TEST_F(HandOver, noTapAfterAHandOverEvenWhenTheTouchEndsNearItsStart) {
    int taps = 0;
    tile->setTapHandler([&](const TouchEvent&) { return ++taps, true; });
    strip->setTapHandler([&](const TouchEvent&) { return ++taps, true; });
    began({10, 10});
    // 12 units from the start, so the strip takes over. The end at x = 12 is then only 2 units
    // from where the finger went down, close enough to look like a tap on the tile.
    moved({22, 10});
    ended({12, 10});
    EXPECT_EQ(taps, 0);
}

TEST_F(HandOver, outsideADeliveryTheFocusHolderIsTheGiver) {
    began({10, 10});
    rec.take();
    // e.g. from a timer: no target, so the object holding the touch gives it up.
    input.handOver({.phase = TouchPhase::moved, .id = 1}, *strip);
    EXPECT_EQ(rec.take(), (Lines{"tile cancelled", "strip began 1"}));
    EXPECT_EQ(input.focus(1), strip);
    input.handOver({.phase = TouchPhase::moved, .id = 9}, *tile);  // not down: nothing happens
    EXPECT_TRUE(rec.take().empty());
}

TEST_F(HandOver, theEventThatHandsOverGoesNoFurtherDown) {
    // Replaces the handler from SetUp. Without focus, a declined move would go on to `below`; the
    // hand-over must stop that, so the list has no "below" line.
    tile->setTouchHandler([this](const TouchEvent& e) {  // this tile takes no focus
        rec.lines.push_back(std::string("tile ") + toString(e.phase));
        if (e.phase == TouchPhase::moved) input.handOver(e, *strip);
        return e.phase != TouchPhase::moved;
    });
    began({10, 10});
    moved({40, 10});
    moved({50, 10});
    EXPECT_EQ(rec.take(), (Lines{"tile began", "tile moved", "tile cancelled", "strip began 1", "strip moved 1"}));
}

TEST_F(HandOver, aReceiverRemovedBeforeTheHandOverLeavesTheTouchAlone) {
    bool handed = false;
    tile->setTouchHandler([this, &handed](const TouchEvent& e) {
        rec.lines.push_back(std::string("tile ") + toString(e.phase));
        if (e.phase == TouchPhase::began) input.setFocus(tile, e.id);
        // `handed` lets only the first move hand over, since `strip` must not be touched again
        // once it is removed.
        if (e.phase == TouchPhase::moved && !std::exchange(handed, true)) {
            // Inside a delivery the hand-over waits until the handler has returned. The strip is
            // gone by then, so the tile gets no cancel and keeps its focus.
            input.handOver(e, *strip);
            strip->removeSelf();
        }
        return true;
    });
    began({10, 10});
    moved({40, 10});
    moved({50, 10});
    EXPECT_EQ(rec.take(), (Lines{"tile began", "tile moved", "tile moved"}));
    EXPECT_EQ(input.focus(1), tile);
}

}  // namespace
}  // namespace engine::test
