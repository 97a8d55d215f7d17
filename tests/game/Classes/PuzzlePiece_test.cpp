#include "Classes/PuzzlePiece.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "Globals.hpp"
#include "support/game/PuzzleBoard.hpp"

namespace {

using engine::TouchPhase;
using engine::Vec2;

// Six pieces: the top-left piece has a 332 x 258-pixel frame, a 166 x 129-unit target, so it is
// placed while its corner lies less than 41.5 units beside or 32.25 units above or below (the
// whole table of the rule: BoardModel.aPieceIsOnItsPlaceOnlyStrictlyInsideTheMiddleHalfOfItsTarget).
TEST(PuzzlePiece, placedOnlyStrictlyInsideTheMiddleHalfOfItsTarget) {
    struct Row {
        float dx, dy;
        bool placed;
    };
    const Row rows[] = {{41, 0, true}, {41.5f, 0, false}, {40, -31, true}, {0, -32.5f, false}};
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << "off by " << row.dx << ", " << row.dy);
        test::PuzzleBoard puzzle(6);
        puzzle.finishDropIn();
        PuzzlePiece& p = puzzle.piece(1, 1);
        ASSERT_FLOAT_EQ(p.rightPlace().width, 166);
        ASSERT_FLOAT_EQ(p.rightPlace().height, 129);
        puzzle.dragTo(p, Vec2{p.rightPlace().x + row.dx, p.rightPlace().y + row.dy});
        EXPECT_EQ(p.rightPlace().state, row.placed);
        EXPECT_EQ(p.isDropped(), !row.placed);
        EXPECT_EQ(p.isTouched(), !row.placed);
        puzzle.game().advance(200);
        if (row.placed) {
            EXPECT_FLOAT_EQ(p.x, p.rightPlace().x);  // slid onto its target in 200 ms
            EXPECT_FLOAT_EQ(p.y, p.rightPlace().y);
            EXPECT_FALSE(p.touchHandler());
        }
    }
}

TEST(PuzzlePiece, aTapGrowsTheTrayPieceUnderTheFingerAndDropsIt) {
    test::PuzzleBoard puzzle(12);
    puzzle.finishDropIn();
    PuzzlePiece& p = puzzle.piece(3, 2);
    const Vec2 at = puzzle.grabPoint(p);
    puzzle.game().tap(at.x, at.y);
    EXPECT_FLOAT_EQ(p.xScale, 0.5f);
    EXPECT_FLOAT_EQ(p.x, at.x - 0.25f * p.unscaledWidth());
    EXPECT_FLOAT_EQ(p.y, at.y - 0.25f * p.unscaledHeight());
    const engine::Rect b = p.contentBounds();
    EXPECT_NEAR(b.x + b.width / 2, at.x, 1e-3);  // its centre under the finger
    EXPECT_TRUE(p.isDropped());
    EXPECT_FALSE(p.rightPlace().state);
    EXPECT_FALSE(p.isFocus);
}

TEST(PuzzlePiece, takenFromTheTrayAndLetGoOnItsPlaceItIsPlacedWithoutEverBeingDropped) {
    test::PuzzleBoard puzzle(9);
    puzzle.finishDropIn();
    PuzzlePiece& p = puzzle.piece(2, 2);
    puzzle.dragTo(p, p.rightPlace());
    EXPECT_TRUE(p.rightPlace().state);
    EXPECT_FALSE(p.isDropped());
}

TEST(PuzzlePiece, aCancelledTouchIsALetGo) {
    test::PuzzleBoard puzzle(9);
    puzzle.finishDropIn();
    PuzzlePiece& placed = puzzle.piece(1, 1);
    puzzle.dragTo(placed, Vec2{placed.rightPlace().x, placed.rightPlace().y}, 1, TouchPhase::cancelled);
    EXPECT_TRUE(placed.rightPlace().state);
    PuzzlePiece& dropped = puzzle.piece(3, 3);
    puzzle.dragTo(dropped, Vec2{250, 150}, 1, TouchPhase::cancelled);
    EXPECT_TRUE(dropped.isDropped());
    EXPECT_FALSE(dropped.isFocus);
    EXPECT_EQ(puzzle.game().engine().input().focus(1), nullptr);
}

TEST(PuzzlePiece, aSecondFingerOnADraggedPieceIsRefused) {
    test::PuzzleBoard puzzle(12);
    puzzle.finishDropIn();
    PuzzlePiece& p = puzzle.piece(1, 1);
    const Vec2 at = puzzle.grabPoint(p);
    puzzle.touch(TouchPhase::began, at, 1);
    puzzle.touch(TouchPhase::moved, at + Vec2{40, 40}, 1);
    const Vec2 moved{p.x, p.y};
    puzzle.touch(TouchPhase::began, at + Vec2{40, 40}, 2);
    puzzle.touch(TouchPhase::moved, at + Vec2{100, 0}, 2);
    EXPECT_EQ(p.touchId, 1);
    EXPECT_FLOAT_EQ(p.x, moved.x);  // finger 2 moves nothing
    puzzle.touch(TouchPhase::moved, at + Vec2{50, 40}, 1);
    EXPECT_FLOAT_EQ(p.x, moved.x + 10);  // finger 1 still drags it
    puzzle.touch(TouchPhase::ended, at + Vec2{100, 0}, 2);
    EXPECT_TRUE(p.isFocus);  // finger 2's end is not a let-go
    puzzle.touch(TouchPhase::ended, at + Vec2{50, 40}, 1);
    EXPECT_FALSE(p.isFocus);
    EXPECT_TRUE(p.isDropped());
}

TEST(PuzzlePiece, aGroupFollowsOneFingerAndRefusesAnother) {
    test::PuzzleBoard puzzle(12);
    puzzle.finishDropIn();
    PuzzlePiece& a = puzzle.piece(1, 2);
    PuzzlePiece& b = puzzle.piece(2, 2);
    // b dropped right of a as in the picture: a joins it when dropped beside it.
    test::PuzzleBoard::lay(b, {300, 120});
    puzzle.dragTo(a,
                  Vec2{300 - (b.rightPlace().x - a.rightPlace().x) + 5, 120 + (a.rightPlace().y - b.rightPlace().y)});
    ASSERT_EQ(a.snapPieces(), std::vector<PuzzlePiece*>{&b});
    const Vec2 bStart{b.x, b.y}, aStart{a.x, a.y};

    const Vec2 onA = puzzle.grabPoint(a);
    puzzle.touch(TouchPhase::began, onA, 1);
    puzzle.touch(TouchPhase::moved, onA + Vec2{0, 30}, 1);
    EXPECT_FLOAT_EQ(a.y, aStart.y + 30);
    EXPECT_FLOAT_EQ(b.y, bStart.y + 30);  // the group moves together
    const Vec2 onB = puzzle.grabPoint(b);
    puzzle.touch(TouchPhase::began, onB, 2);
    EXPECT_FALSE(b.isFocus);  // refused
    puzzle.touch(TouchPhase::moved, onB + Vec2{50, 0}, 2);
    EXPECT_FLOAT_EQ(b.x, bStart.x);
    puzzle.touch(TouchPhase::ended, onA + Vec2{0, 30}, 1);
    EXPECT_FALSE(a.isFocus);
}

TEST(PuzzlePiece, placingOneMemberPlacesTheWholeGroupAndChecksOnce) {
    test::PuzzleBoard puzzle(12);
    puzzle.finishDropIn();
    PuzzlePiece& a = puzzle.piece(1, 3);
    PuzzlePiece& b = puzzle.piece(2, 3);
    test::PuzzleBoard::lay(b, {b.rightPlace().x + 150, b.rightPlace().y - 20});
    puzzle.dragTo(a, Vec2{a.rightPlace().x + 150 + 3, a.rightPlace().y - 20});
    ASSERT_EQ(b.snapPieces(), std::vector<PuzzlePiece*>{&a});
    puzzle.dragTo(a, a.rightPlace());
    EXPECT_TRUE(a.rightPlace().state);
    EXPECT_TRUE(b.rightPlace().state);
    EXPECT_FALSE(b.isTouched());
    auto checks = [&] {
        int n = 0;
        for (const auto& line : puzzle.game().logLines()) n += line.find("CHECKING WIN") != std::string::npos;
        return n;
    };
    const int before = checks();
    puzzle.game().advance(200);
    EXPECT_FLOAT_EQ(b.x, b.rightPlace().x);
    EXPECT_FLOAT_EQ(b.y, b.rightPlace().y);
    EXPECT_EQ(checks(), before + 1);  // only the touched piece's slide checks
}

TEST(PuzzlePiece, aDroppedPieceAndItsGroupArePulledBackTogetherAtMostHalfOffTheScreen) {
    struct Row {
        const char* edge;
        Vec2 corner;  // where the drag leaves the dragged piece's corner, far beyond an edge
        bool grouped;
    };
    // The rule's table over every edge: BoardModel.aPieceAndItsGroupArePulledBackTogetherAtMostHalfOffTheScreen.
    for (const Row& row : {Row{"left", {-200, 150}, false}, Row{"top", {250, -200}, false},
                           Row{"right, grouped", {700, 150}, true}, Row{"bottom, grouped", {250, 450}, true}}) {
        SCOPED_TRACE(row.edge);
        test::PuzzleBoard puzzle(16);
        puzzle.finishDropIn();
        PuzzlePiece& p = puzzle.piece(2, 2);
        PuzzlePiece& q = puzzle.piece(3, 3);
        const Vec2 fit{q.rightPlace().x - p.rightPlace().x, q.rightPlace().y - p.rightPlace().y};
        test::PuzzleBoard::lay(p, {200, 120});
        test::PuzzleBoard::lay(q, {200 + fit.x, 120 + fit.y});
        if (row.grouped) {
            p.setSnapPieces({&q});
            q.setSnapPieces({&p});
        }
        const Vec2 qBefore{q.x, q.y};
        puzzle.dragTo(p, row.corner);
        std::vector<const PuzzlePiece*> shown{&p};
        if (row.grouped) shown.push_back(&q);
        for (const PuzzlePiece* m : shown) {
            const float w = m->shownWidth(), h = m->shownHeight();
            EXPECT_GE(m->x, -w / 2 - 0.01f);
            EXPECT_LE(m->x + w, 568 + w / 2 + 0.01f);
            EXPECT_GE(m->y, -h / 2 - 0.01f);
            EXPECT_LE(m->y + h, 320 + h / 2 + 0.01f);
        }
        // Exactly at the limit on the edge it was dragged over: pulled back, no further.
        const PuzzlePiece& outer = row.grouped && (row.corner.x > 568 || row.corner.y > 320) ? q : p;
        if (row.corner.x < 0) {
            EXPECT_FLOAT_EQ(outer.x, -outer.shownWidth() / 2);
        }
        if (row.corner.x > 568) {
            EXPECT_FLOAT_EQ(outer.x, 568 - outer.shownWidth() / 2);
        }
        if (row.corner.y < 0) {
            EXPECT_FLOAT_EQ(outer.y, -outer.shownHeight() / 2);
        }
        if (row.corner.y > 320) {
            EXPECT_FLOAT_EQ(outer.y, 320 - outer.shownHeight() / 2);
        }
        if (row.grouped) {
            // The group keeps its shape.
            EXPECT_FLOAT_EQ(q.x - p.x, fit.x);
            EXPECT_FLOAT_EQ(q.y - p.y, fit.y);
        } else {
            EXPECT_FLOAT_EQ(q.x, qBefore.x);  // a piece outside the group stays where it is
            EXPECT_FLOAT_EQ(q.y, qBefore.y);
        }
    }
}

TEST(PuzzlePiece, touchesReachAPieceOnlyWhereItsMaskShowsIt) {
    test::PuzzleBoard puzzle(6);
    puzzle.finishDropIn();
    PuzzlePiece& p = puzzle.piece(1, 1);
    // Piece 1 of six has no knob in its bottom-right corner region beside the cut, but its
    // rectangle's corners are never all shape: some corner of the frame is cut away.
    int outside = 0;
    for (Vec2 local : {Vec2{1, 1}, Vec2{p.unscaledWidth() - 2, 1}, Vec2{1, p.unscaledHeight() - 2},
                       Vec2{p.unscaledWidth() - 2, p.unscaledHeight() - 2}})
        outside += !p.hitTestLocal(local);
    EXPECT_GE(outside, 1);
    EXPECT_TRUE(p.hitTestLocal({p.unscaledWidth() * 0.4f, p.unscaledHeight() * 0.45f}));
    EXPECT_FALSE(p.hitTestLocal({-1, 10}));
}

TEST(PuzzlePiece, aPieceTakenWhileFallingEndsItsDropInAndTheBoardBecomesReady) {
    test::PuzzleBoard puzzle(6);
    // 6 pieces: three a tray, the top piece of each tray starts last, at 200 ms, and lands at 450.
    puzzle.game().advance(300);
    EXPECT_FALSE(puzzle.board().piecesInPlace);
    for (auto* tray : {&puzzle.board().leftTray(), &puzzle.board().rightTray()})
        for (auto* p : *tray)
            if (p != tray->front()) {
                p->cancelTransition();  // as if already landed
                p->y = p->place().y;
            }
    PuzzlePiece& falling = *puzzle.board().leftTray().front();
    puzzle.board().rightTray().front()->cancelTransition();
    ASSERT_TRUE(falling.transitionId.pending());
    const Vec2 at = puzzle.grabPoint(falling);
    puzzle.touch(TouchPhase::began, at);
    EXPECT_FALSE(falling.transitionId.pending());
    EXPECT_TRUE(puzzle.board().piecesInPlace);
    puzzle.touch(TouchPhase::ended, at);
}

}  // namespace
