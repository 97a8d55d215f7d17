// The board's rules over a plain model: no engine, no pictures, no board on a screen.
#include "Classes/BoardModel.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "Classes/PuzzlePiece.hpp"
#include "support/BoardModels.hpp"

namespace {

using engine::Vec2;
using test::gridModel;
using test::lay;
using test::snapPoint;

// A 166 x 129 target at (100, 50): the middle half runs from 141.5 to 224.5 across and from
// 82.25 to 146.75 down, both ends excluded.
TEST(BoardModel, aPieceIsOnItsPlaceOnlyStrictlyInsideTheMiddleHalfOfItsTarget) {
    const Board::RightPlace target{100, 50, 166, 129};
    struct Row {
        float dx, dy;  // the corner's offset from the target's corner (the piece is as large as its target)
        bool placed;
    };
    const Row rows[] = {{0, 0, true},  {41, 0, true},     {41.5f, 0, false},  {-41.5f, 0, false}, {-41, 0, true},
                        {0, 32, true}, {0, 32.5f, false}, {0, -32.5f, false}, {40, -31, true},    {60, 0, false}};
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << "off by " << row.dx << ", " << row.dy);
        const Vec2 centre{target.x + row.dx + target.width / 2, target.y + row.dy + target.height / 2};
        EXPECT_EQ(Board::liesOnPlace(target, centre), row.placed);
    }
}

TEST(BoardModel, progressIsTheShareOfPlacedPiecesCutDownAndCompletionNeedsAll) {
    struct Row {
        int pieces, placed, percent;
        bool complete;
    };
    for (const Row& row : {Row{6, 1, 16, false}, Row{9, 1, 11, false}, Row{12, 1, 8, false}, Row{72, 5, 6, false},
                           Row{72, 71, 98, false}, Row{6, 6, 100, true}, Row{6, 0, 0, false}, Row{0, 0, 0, true}}) {
        SCOPED_TRACE(std::to_string(row.placed) + " of " + std::to_string(row.pieces));
        Board::Model model = gridModel(row.pieces, 1);
        for (int i = 0; i < row.placed; ++i) model.at(i).rightPlace.state = true;
        EXPECT_EQ(Board::placedCount(model), row.placed);
        EXPECT_EQ(Board::progressPercent(model), row.percent);
        EXPECT_EQ(Board::complete(model), row.complete);
    }
}

TEST(BoardModel, snappingNeedsAGridNeighbourStrictlyCloserThanTwentyUnits) {
    struct Row {
        const char* name;
        int col, row;  // a's place; b is at column 2, row 2
        Vec2 off;
        bool snaps;
    };
    const Row rows[] = {
        {"right, 19.9", 3, 2, {19.9f, 0}, true},       {"right, 20", 3, 2, {20, 0}, false},
        {"above, 19.9", 2, 1, {0, -19.9f}, true},      {"left, -19.9", 1, 2, {-19.9f, 0}, true},
        {"below, 12 and 12", 2, 3, {12, 12}, true},    {"below, 15 and 15", 2, 3, {15, 15}, false},
        {"diagonal, 0", 3, 3, {0, 0}, false},          {"two columns away, 0", 4, 2, {0, 0}, false},
        {"the same place twice", 2, 2, {0, 0}, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        Board::Model model = gridModel(4, 3);
        const int b = model.find(2, 2), a = model.find(row.col, row.row);
        lay(model, b, {300, 100});
        const Vec2 t = snapPoint(model, a, b);
        lay(model, a, t + row.off);
        const Board::Snap snap = Board::snap(model, a);
        EXPECT_EQ(snap.joined, row.snaps);
        EXPECT_EQ(snap.candidates, row.snaps ? 1 : 0);
        EXPECT_FALSE(snap.asGroup);
        if (row.snaps) {
            EXPECT_EQ(snap.partner, b);
            EXPECT_FLOAT_EQ(model.at(a).x, t.x);
            EXPECT_FLOAT_EQ(model.at(a).y, t.y);
            EXPECT_FLOAT_EQ(model.at(b).x, 300);  // the neighbour does not move
            EXPECT_EQ(model.at(b).group, std::vector<int>{a});
            EXPECT_EQ(model.at(a).group, std::vector<int>{b});
        } else {
            EXPECT_FLOAT_EQ(model.at(a).x, (t + row.off).x);
            EXPECT_TRUE(model.at(a).group.empty());
        }
        EXPECT_FALSE(model.at(a).rightPlace.state);  // snapping never places
    }
}

TEST(BoardModel, aSinglePieceSnapsOnlyToADroppedUnplacedNeighbourAndTheFirstInTrayOrder) {
    struct Row {
        const char* name;
        bool leftDropped, leftPlaced;
        bool leftFirst;  // the left neighbour comes before the right one in tray order
        int expected;    // 0: none, 1: left, 2: right
    };
    for (const Row& row :
         {Row{"both fit, left first", true, false, true, 1}, Row{"both fit, right first", true, false, false, 2},
          Row{"left still in its tray", false, false, true, 2}, Row{"left placed", true, true, true, 2}}) {
        SCOPED_TRACE(row.name);
        Board::Model model = gridModel(5, 3);
        if (!row.leftFirst) std::swap(model.pieces[model.find(2, 3)], model.pieces[model.find(4, 3)]);
        const int p = model.find(3, 3), left = model.find(2, 3), right = model.find(4, 3);
        lay(model, left, {200, 150});
        lay(model, p, snapPoint(model, p, left));
        lay(model, right, snapPoint(model, right, p) + Vec2{4, 0});
        model.at(p).x += 2;  // within reach of both
        model.at(left).isDropped = row.leftDropped;
        model.at(left).rightPlace.state = row.leftPlaced;
        const Board::Snap snap = Board::snap(model, p);
        const int partner = row.expected == 1 ? left : right;
        ASSERT_TRUE(snap.joined);
        EXPECT_EQ(snap.partner, partner);
        EXPECT_EQ(model.at(p).group, std::vector<int>{partner});
        EXPECT_FLOAT_EQ(model.at(p).x, snapPoint(model, p, partner).x);
    }
}

// a (2, 2) and b (3, 2) form a group; c (1, 2) is a's neighbour, d (4, 2) is b's.
struct GroupModel {
    Board::Model model = gridModel(5, 3);
    int a = model.find(2, 2), b = model.find(3, 2), c = model.find(1, 2), d = model.find(4, 2);
    GroupModel() {
        lay(model, a, {200, 120});
        lay(model, b, snapPoint(model, b, a));
        model.at(a).group = {b};
        model.at(b).group = {a};
    }
};

TEST(BoardModel, aDroppedGroupTriesItsOwnPiecesNeighboursFirstAndMovesRigidlyOnce) {
    for (bool dropB : {false, true}) {
        SCOPED_TRACE(dropB ? "b dropped" : "a dropped");
        GroupModel f;
        auto& m = f.model;
        lay(m, f.c, snapPoint(m, f.c, f.a) + Vec2{-5, 0});  // a lies 5 units from where it joins c
        lay(m, f.d, snapPoint(m, f.d, f.b) + Vec2{6, 0});   // b 6 units from where it joins d
        const Vec2 cAt{m.at(f.c).x, m.at(f.c).y}, dAt{m.at(f.d).x, m.at(f.d).y};
        const int dropped = dropB ? f.b : f.a, partner = dropB ? f.d : f.c, other = dropB ? f.c : f.d;
        const Board::Snap snap = Board::snap(m, dropped);
        ASSERT_TRUE(snap.joined);
        EXPECT_TRUE(snap.asGroup);
        EXPECT_EQ(snap.partner, partner);
        EXPECT_EQ(m.at(f.a).group.size(), 2u);
        EXPECT_EQ(m.at(partner).group.size(), 2u);
        EXPECT_TRUE(m.at(other).group.empty());
        EXPECT_FLOAT_EQ(m.at(f.b).x - m.at(f.a).x, m.at(f.b).rightPlace.x - m.at(f.a).rightPlace.x);
        EXPECT_FLOAT_EQ(m.at(f.c).x, cAt.x);  // the pieces joined do not move
        EXPECT_FLOAT_EQ(m.at(f.d).x, dAt.x);
    }
}

TEST(BoardModel, aGroupSkipsPlacedPiecesAndItsOwnMembersButCountsThemAsCandidates) {
    GroupModel f;
    auto& m = f.model;
    lay(m, f.c, snapPoint(m, f.c, f.a));
    m.at(f.c).rightPlace.state = true;  // dropped once, placed since: never joins
    const Board::Snap snap = Board::snap(m, f.a);
    EXPECT_FALSE(snap.joined);
    // a-c (placed), a-b and b-a (members) all lie in reach.
    EXPECT_EQ(snap.candidates, 3);
    EXPECT_EQ(m.at(f.a).group, std::vector<int>{f.b});
}

TEST(BoardModel, mergingKeepsEveryMemberHoldingEveryOtherAndShowsGroupsWithAnEdge) {
    struct Row {
        const char* name;
        int otherCol, otherRow;  // the piece the a-b group joins
        bool edge;
    };
    for (const Row& row : {Row{"an inner piece", 3, 3, false}, Row{"an edge piece", 2, 1, true}}) {
        SCOPED_TRACE(row.name);
        Board::Model model = gridModel(5, 4);
        const int a = model.find(2, 2), b = model.find(3, 2), c = model.find(2, 3),
                  e = model.find(row.otherCol, row.otherRow);
        model.at(a).group = {b};
        model.at(b).group = {a};
        model.at(c).group = {e};
        model.at(e).group = {c};
        for (int i : {a, b, c}) model.at(i).alpha = 0.25f;
        const std::vector<int> shown = Board::merge(model, a, c);
        for (int m : {a, b, c, e}) {
            EXPECT_EQ(model.at(m).group.size(), 3u);
            for (int other : {a, b, c, e})
                EXPECT_EQ(std::count(model.at(m).group.begin(), model.at(m).group.end(), other), other == m ? 0 : 1);
        }
        EXPECT_EQ(model.at(a).group, (std::vector<int>{b, c, e}));  // in the order they joined
        if (row.edge) {
            EXPECT_EQ(shown, (std::vector<int>{a, b, c}));
            for (int m : {a, b, c}) EXPECT_FLOAT_EQ(model.at(m).alpha, 1);
        } else {
            EXPECT_TRUE(shown.empty());
            EXPECT_FLOAT_EQ(model.at(a).alpha, 0.25f);
        }
    }
}

// 568 x 320 content; the pieces are 80 x 60 unscaled, 40 x 30 at board scale.
TEST(BoardModel, aPieceAndItsGroupArePulledBackTogetherAtMostHalfOffTheScreen) {
    struct Row {
        const char* edge;
        Vec2 corner;
        bool grouped;
        Vec2 expected;  // where p's corner ends up
    };
    const Row rows[] = {
        {"left", {-200, 150}, false, {-20, 150}},
        {"right", {700, 150}, false, {548, 150}},
        {"top", {250, -200}, false, {250, -15}},
        {"bottom", {250, 450}, false, {250, 305}},
        {"inside", {250, 150}, false, {250, 150}},
        {"left, grouped", {-200, 150}, true, {-20, 150}},
        // q lies down and right of p by (40, 30): it is the one that meets the limit.
        {"right, grouped", {700, 150}, true, {508, 150}},
        {"bottom, grouped", {250, 450}, true, {250, 275}},
        {"bottom-right, grouped", {700, 450}, true, {508, 275}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.edge);
        Board::Model model = gridModel(4, 4);
        const int p = model.find(2, 2), q = model.find(3, 3), r = model.find(4, 4);
        lay(model, p, row.corner);
        lay(model, q, row.corner + Vec2{40, 30});
        lay(model, r, {300, 100});
        if (row.grouped) {
            model.at(p).group = {q};
            model.at(q).group = {p};
        }
        Board::keepGroupOnScreen(model, p, 568, 320);
        EXPECT_FLOAT_EQ(model.at(p).x, row.expected.x);
        EXPECT_FLOAT_EQ(model.at(p).y, row.expected.y);
        if (row.grouped) {
            EXPECT_FLOAT_EQ(model.at(q).x - model.at(p).x, 40);  // the group keeps its shape
            EXPECT_FLOAT_EQ(model.at(q).y - model.at(p).y, 30);
        } else {
            EXPECT_FLOAT_EQ(model.at(q).x, row.corner.x + 40);  // outside the group: left alone
        }
        EXPECT_FLOAT_EQ(model.at(r).x, 300);
    }
}

TEST(BoardModel, edgesOnlyModeSwitchesOnlyMovableInnerPiecesOutsideEdgeGroups) {
    // 4 x 3: the inner pieces are (2, 2) and (3, 2).
    Board::Model model = gridModel(4, 3);
    for (auto& p : model.pieces) p.isTouched = true;
    const int joined = model.find(2, 2), edge = model.find(2, 1), inner = model.find(3, 2);
    model.at(joined).group = {edge};
    model.at(edge).group = {joined};
    for (int i = 0; i < model.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Board::switchable(model, i), i == inner);
    }
    model.at(inner).isTouched = false;  // placed
    EXPECT_FALSE(Board::switchable(model, inner));
    model.at(inner).isTouched = true;

    struct Row {
        float alphaBefore;
        bool hiddenBefore;
        float fadesTo;
        bool hiddenAfter;
    };
    for (const Row& row : {Row{1, false, 0, true}, Row{0, true, 1, false}, Row{0.4f, true, 1, false}}) {
        SCOPED_TRACE(row.alphaBefore);
        model.at(inner).alpha = row.alphaBefore;
        const Board::EdgesSwitch change = Board::toggleEdges(model, row.hiddenBefore);
        ASSERT_EQ(change.fades.size(), 1u);
        EXPECT_EQ(change.fades[0].piece, inner);
        EXPECT_FLOAT_EQ(change.fades[0].alpha, row.fadesTo);
        EXPECT_EQ(change.edgesHidden, row.hiddenAfter);
        EXPECT_FLOAT_EQ(model.at(inner).alpha, row.alphaBefore);  // the fade is the view's
    }
    // Nothing to switch: the mode stays as it was.
    model.at(inner).isTouched = false;
    EXPECT_TRUE(Board::toggleEdges(model, true).fades.empty());
    EXPECT_TRUE(Board::toggleEdges(model, true).edgesHidden);
    EXPECT_FALSE(Board::toggleEdges(model, false).edgesHidden);
}

TEST(BoardModel, edgesOnlyModeEndsOnceEveryEdgePieceIsOutOfItsTray) {
    struct Row {
        const char* name;
        bool hidden, endedBefore;
        int edgesInTray;  // edge pieces neither placed nor dropped
        bool ends;
    };
    for (const Row& row :
         {Row{"the last edge piece leaves", true, false, 0, true}, Row{"one still in its tray", true, false, 1, false},
          Row{"mode off", false, false, 0, false}, Row{"ended before", true, true, 0, false}}) {
        SCOPED_TRACE(row.name);
        Board::Model model = gridModel(4, 3);
        int left = row.edgesInTray;
        for (auto& p : model.pieces) {
            if (!p.isEdgePiece) continue;
            if (left-- > 0) continue;
            (p.col % 2 ? p.isDropped : p.rightPlace.state) = true;
        }
        EXPECT_EQ(Board::edgesOutOfTray(model), row.edgesInTray == 0);
        EXPECT_EQ(Board::edgesEndNow(row.hidden, row.endedBefore, Board::edgesOutOfTray(model)), row.ends);
    }
    // At completion the edges must be placed, not just dropped.
    Board::Model model = gridModel(3, 3);
    for (auto& p : model.pieces) p.isDropped = true;
    EXPECT_TRUE(Board::edgesOutOfTray(model));
    EXPECT_FALSE(Board::edgesPlaced(model));
    for (auto& p : model.pieces)
        if (p.isEdgePiece) p.rightPlace.state = true;
    EXPECT_TRUE(Board::edgesPlaced(model));
}

// The board deals the trays anew by reordering the shared state: every piece keeps its own
// state and its group, now under its new index.
TEST(PuzzleState, reorderingTheTraysKeepsEveryPieceWithItsGroup) {
    PuzzleState board;
    board.model = gridModel(3, 2);
    board.views.assign(6, nullptr);  // views that are gone are skipped
    const int a = board.model.find(1, 1), b = board.model.find(2, 1), c = board.model.find(3, 2);
    board.model.at(a).group = {b, c};
    board.model.at(b).group = {a, c};
    board.model.at(c).group = {a, b};
    board.model.at(c).isDropped = true;
    board.reorder({5, 3, 1, 0, 4, 2});  // the new order lists the old indices
    const auto at = [&board](int col, int row) { return board.model.find(col, row); };
    EXPECT_EQ(at(3, 2), 0);
    EXPECT_EQ(at(2, 1), 2);
    EXPECT_EQ(at(1, 1), 3);
    EXPECT_TRUE(board.model.at(0).isDropped);
    EXPECT_EQ(board.model.at(at(1, 1)).group, (std::vector<int>{at(2, 1), at(3, 2)}));
    EXPECT_EQ(board.model.at(at(2, 1)).group, (std::vector<int>{at(1, 1), at(3, 2)}));
    EXPECT_EQ(board.model.at(at(3, 2)).group, (std::vector<int>{at(1, 1), at(2, 1)}));
    board.readPoses();  // no view: nothing to read or show
    board.showPoses();
    EXPECT_FLOAT_EQ(board.model.at(0).x, 10);
}

}  // namespace
