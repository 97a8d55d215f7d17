/*
 * Checks that removing a group ends its descendants' handles and timers at once, while detaching a
 * child ends neither its life nor its handles.
 */
#include "engine/core/Loop.hpp"
#include "engine/display/Group.hpp"

#include <gtest/gtest.h>

using namespace engine;

TEST(Removal, removingAGroupStopsWhatBelongsToEveryDescendantAtOnce) {
    Loop loop;
    Group stage;
    auto* board = stage.add<Group>();
    auto* tray = board->add<Group>();
    auto* piece = tray->add<DisplayObject>();
    Handle<DisplayObject> handle(piece);
    bool fired = false;
    loop.after(
        10, [&] { fired = true; }, piece->lifetime().watch());

    board->removeSelf();
    EXPECT_FALSE(handle);  // gone before the graveyard is swept
    // The raw pointer may still be read here because the sweep comes later.
    EXPECT_TRUE(piece->isRemoved());
    // 20 passes the timer's 10, so only the ended lifetime keeps it from firing.
    loop.advance(20);
    EXPECT_FALSE(fired);
    graveyard::sweep();
    EXPECT_EQ(stage.numChildren(), 0);
}

TEST(Removal, aDetachedChildKeepsLivingAndCanBeInsertedElsewhere) {
    Group a, b;
    auto* piece = a.add<DisplayObject>();
    Handle<DisplayObject> handle(piece);
    b.insert(a.detach(piece));
    EXPECT_TRUE(handle);
    EXPECT_EQ(piece->parent(), &b);
    EXPECT_EQ(a.numChildren(), 0);
}
