/*
 * Checks which objects hitObjects lists for a point and in what order, and what takesTouches says
 * of a single object. The stages are built by hand as plain locals, with no Loop or Input, so
 * nothing here depends on event delivery. namesAt turns a hit list into names, and an expectation
 * then reads from the topmost object down to the stage. The visibility cases run one test body
 * over a table that sets the same three switches on a box and on its group.
 */
#include "engine/input/HitTest.hpp"

#include <gtest/gtest.h>

#include "InputFixture.hpp"

namespace engine::test {
namespace {

// An object without a name shows up as "", which is how a stage left unnamed appears in the
// expected lists.
std::vector<std::string> namesAt(Group& root, Vec2 p) {
    std::vector<std::string> names;
    for (DisplayObject* o : hitObjects(root, p)) names.push_back(o->name);
    return names;
}

TEST(HitTest, topmostFirstAndGroupsAfterTheirChildren) {
    Group stage;
    stage.name = "stage";
    Group* a = addGroup(stage, "A");
    addBox(*a, "a1", 0, 0);
    addBox(*a, "a2", 50, 0);
    Group* b = addGroup(stage, "B");
    addBox(*b, "b1", 60, 0);
    addBox(stage, "far", 500, 500);

    // x 70 lies in a1 (0..100), a2 (50..150) and b1 (60..160). B was added after A, so its branch
    // comes first, and a2 comes before a1 for the same reason. Each group follows its own
    // children.
    EXPECT_EQ(namesAt(stage, {70, 10}), (Lines{"b1", "B", "a2", "a1", "A", "stage"}));
    EXPECT_EQ(namesAt(stage, {20, 10}), (Lines{"a1", "A", "stage"}));
    // The stage has no area of its own, so a point that hits no box gives an empty list, without
    // even the stage.
    EXPECT_TRUE(namesAt(stage, {300, 300}).empty());

    a->toFront();
    EXPECT_EQ(namesAt(stage, {70, 10}), (Lines{"a2", "a1", "A", "b1", "B", "stage"}));
}

TEST(HitTest, followsPositionScaleAndRotationOfEveryAncestor) {
    Group stage;
    Group* g = addGroup(stage, "g");
    g->x = 100;
    g->y = 100;
    g->xScale = 2;
    g->yScale = 2;
    Box* box = addBox(*g, "box", 10, 0, 20, 10);  // covers content x 120..160, y 100..120
    // The point stays in content units although the search starts at g. It maps to ((150 - 100) /
    // 2, (115 - 100) / 2) = (25, 7.5) inside the box's 10..30 by 0..10.
    EXPECT_EQ(namesAt(*g, {150, 115}), (Lines{"box", "g"}));
    EXPECT_TRUE(namesAt(stage, {165, 115}).empty());

    box->anchorX = 0.5f;  // turning about its centre by 90 degrees: a tall box over x 130..150
    box->anchorY = 0.5f;
    box->x = 20;
    box->y = 5;
    box->rotation = 90;
    // The centre is at content (140, 110), and the half sizes 20 and 10 swap to give y 90..130. So
    // y 125 hits only because of the turn, while x 155, inside before it, now misses.
    EXPECT_EQ(namesAt(stage, {140, 125}), (Lines{"box", "g", ""}));
    EXPECT_TRUE(namesAt(stage, {155, 110}).empty());
}

// Visibility of the object and of its group, against whether the touch reaches the object.
struct VisibilityCase {
    const char* what;
    bool visible;
    float alpha;
    bool hitTestable;
    bool groupVisible;
    float groupAlpha;
    bool groupHitTestable;
    bool reached;
};

class HitTestVisibility : public ::testing::TestWithParam<VisibilityCase> {};

TEST_P(HitTestVisibility, hiddenObjectsTakeNoTouchUnlessHitTestable) {
    const VisibilityCase& c = GetParam();
    Group stage;
    Group* group = addGroup(stage, "group");
    group->isVisible = c.groupVisible;
    group->alpha = c.groupAlpha;
    group->isHitTestable = c.groupHitTestable;
    Box* box = addBox(*group, "box", 0, 0);
    box->isVisible = c.visible;
    box->alpha = c.alpha;
    box->isHitTestable = c.hitTestable;
    // This plain box is hit in each case, so the list is not empty and names.back() is valid
    // below.
    addBox(stage, "below", 0, 0);
    stage.moveChild(stage.child(1), 0);  // "below" under the group

    const auto names = namesAt(stage, {50, 50});
    const bool reached = !names.empty() && names.front() == "box";
    EXPECT_EQ(reached, c.reached) << c.what;
    EXPECT_EQ(names.back(), "") << "the stage is listed whenever something is hit";
    EXPECT_NE(std::find(names.begin(), names.end(), "below"), names.end()) << c.what;
}

// A hidden group shuts out its children even when the child is hit-testable, but the group's own
// flag opens the way again. Alpha hides only at zero: 0.01 still takes touches.
INSTANTIATE_TEST_SUITE_P(
    Cases, HitTestVisibility,
    ::testing::Values(VisibilityCase{"shown", true, 1, false, true, 1, false, true},
                      VisibilityCase{"faint but not zero", true, 0.01f, false, true, 1, false, true},
                      VisibilityCase{"alpha 0", true, 0, false, true, 1, false, false},
                      VisibilityCase{"invisible", false, 1, false, true, 1, false, false},
                      VisibilityCase{"alpha 0, hit-testable", true, 0, true, true, 1, false, true},
                      VisibilityCase{"invisible, hit-testable", false, 1, true, true, 1, false, true},
                      VisibilityCase{"group invisible", true, 1, false, false, 1, false, false},
                      VisibilityCase{"group alpha 0", true, 1, false, true, 0, false, false},
                      VisibilityCase{"group hidden, child hit-testable", true, 1, true, false, 1, false, false},
                      VisibilityCase{"group hidden but hit-testable", true, 1, false, false, 1, true, true},
                      VisibilityCase{"both hidden, both hit-testable", false, 0, true, true, 0, true, true}));

// The box answers true inside a group of alpha 0, because takesTouches does not look at ancestors.
// A caller that needs the whole chain has to ask about each ancestor too.
TEST(HitTest, takesTouchesLooksAtTheObjectOnly) {
    Group stage;
    Group* group = addGroup(stage, "group");
    Box* box = addBox(*group, "box", 0, 0);
    group->alpha = 0;
    EXPECT_TRUE(takesTouches(*box));
    EXPECT_FALSE(takesTouches(*group));
    group->isHitTestable = true;
    EXPECT_TRUE(takesTouches(*group));
}

}  // namespace
}  // namespace engine::test
