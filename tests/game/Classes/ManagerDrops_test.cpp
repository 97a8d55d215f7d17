/*
 * Drives a real puzzle board through piece drops and checks what each drop changes: progress,
 * snapping, the edges-only mode, the save file and the piece count. Most tests build a board and
 * let the drop-in finish, because a drop made while pieces still fall is not recorded. Pieces are
 * then set out by hand and released, either through onPieceDrop, which runs the drop logic alone,
 * or through dragTo, which goes by way of touches. Timed effects such as fades and slides become
 * visible only once the test advances the game's clock.
 */
#include "Classes/Manager.hpp"

#include <gtest/gtest.h>

#include "Globals.hpp"
#include "engine/storage/Files.hpp"
#include "support/game/PuzzleBoard.hpp"

namespace {

using engine::Vec2;

// Where `a` joins `b`: its corner relative to b's as in the finished picture.
Vec2 snapPoint(const PuzzlePiece& a, const PuzzlePiece& b) {
    // The distance b has been moved from its own place is added to a's place. If b belongs at x
    // 100 and lies at 130, an a that belongs at 200 joins it at 230. The two corners therefore
    // keep the distance they have in the finished picture.
    return {a.rightPlace().x + (b.x - b.rightPlace().x), a.rightPlace().y + (b.y - b.rightPlace().y)};
}

// The rule's table: BoardModel.progressIsTheShareOfPlacedPiecesCutDownAndCompletionNeedsAll.
TEST(ManagerDrops, progressIsTheShareOfPlacedPiecesCutDown) {
    struct Row {
        int pieces, placed;
        const char* text;
    };
    // The share is cut, not rounded, and kept as text: 1 of 9 is 11.1 percent and gives "11", 1 of
    // 12 is 8.3 and gives "8".
    for (const Row& row : {Row{9, 1, "11"}, Row{12, 1, "8"}}) {
        SCOPED_TRACE(std::to_string(row.placed) + " of " + std::to_string(row.pieces));
        test::PuzzleBoard puzzle(row.pieces);
        puzzle.finishDropIn();
        // Setting the state by hand does not refresh the progress; the drop that follows makes the
        // board count the placed pieces.
        for (int i = 0; i < row.placed; ++i) puzzle.pieces()[static_cast<std::size_t>(i)]->rightPlace().state = true;
        puzzle.board().onPieceDrop(*puzzle.pieces()[static_cast<std::size_t>(row.placed - 1)]);
        EXPECT_EQ(puzzle.board().progress(), row.text);
    }
}

TEST(ManagerDrops, theLastPiecePlacedMakesItAHundredUntilCompletionResetsIt) {
    test::PuzzleBoard puzzle(6);
    puzzle.finishDropIn();
    // Pieces 1 to 5 are put in their places without a drop, so the board has not yet counted them
    // when piece 0 is let go. Removing the listener makes them immovable, as placed pieces are.
    for (std::size_t i = 1; i < 6; ++i) {
        PuzzlePiece& p = *puzzle.pieces()[i];
        p.rightPlace().state = true;
        p.removeListener();
        p.x = p.rightPlace().x;
        p.y = p.rightPlace().y;
    }
    PuzzlePiece& last = *puzzle.pieces()[0];
    puzzle.dragTo(last, last.rightPlace());
    // The "100" is there as soon as the drop returns. Completion runs while the clock advances and
    // sets the progress back to "0", so the order of these two checks matters.
    EXPECT_EQ(puzzle.board().progress(), "100");
    puzzle.game().advance(200);
    EXPECT_EQ(puzzle.board().progress(), "0");
}

TEST(ManagerDrops, aDropWhileThePiecesFallInWritesNothing) {
    test::PuzzleBoard puzzle(6);
    puzzle.game().advance(500);  // 6 pieces are in place after 450 ms: build a slower puzzle
    puzzle.board().destroy();
    puzzle.open(72);
    puzzle.game().advance(700);
    ASSERT_FALSE(puzzle.board().piecesInPlace);
    // The last entry of a tray is its bottom piece and starts falling first, so it is at rest
    // while others are still on their way. That makes it a piece that can be dragged before the
    // board as a whole is ready.
    PuzzlePiece& p = *puzzle.board().leftTray().back();  // landed long ago
    ASSERT_FALSE(p.transitionId.pending());
    puzzle.dragTo(p, p.rightPlace());
    // The piece itself is placed, but the board neither counts it nor writes a save until all
    // pieces are in place.
    EXPECT_TRUE(p.rightPlace().state);
    EXPECT_EQ(puzzle.board().progress(), "0");
    EXPECT_FALSE(engine::storage::pathExists(puzzle.game().documents() / "puzzle_data_1.json"));
}

TEST(ManagerDrops, snappingNeedsAGridNeighbourStrictlyCloserThanTwentyUnits) {
    struct Row {
        const char* name;
        // With b at (2, 2), column 3 of row 2 is its right-hand neighbour, while (3, 3) touches it
        // only at a corner. The diagonal row has no offset at all, so distance cannot be what
        // refuses it.
        int col, row;  // b's place relative to a (1, 1) at column 2, row 2
        Vec2 off;
        bool snaps;
    };
    // The rule's table: BoardModel.snappingNeedsAGridNeighbourStrictlyCloserThanTwentyUnits.
    const Row rows[] = {
        {"right, 19.9", 3, 2, {19.9f, 0}, true},
        {"right, 20", 3, 2, {20, 0}, false},
        {"diagonal, 0", 3, 3, {0, 0}, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        test::PuzzleBoard puzzle(30);
        puzzle.finishDropIn();
        PuzzlePiece& b = puzzle.piece(2, 2);
        PuzzlePiece& a = puzzle.piece(row.col, row.row);
        test::PuzzleBoard::lay(b, {300, 100});
        const Vec2 t = snapPoint(a, b);
        // The piece is laid off its joint by the row's offset alone, so 19.9 and 20 test the two
        // sides of the limit. Calling onPieceDrop directly keeps the touch handling from changing
        // that distance.
        test::PuzzleBoard::lay(a, t + row.off);
        puzzle.board().onPieceDrop(a);
        EXPECT_EQ(!a.snapPieces().empty(), row.snaps);
        if (row.snaps) {
            EXPECT_FLOAT_EQ(a.x, t.x);
            EXPECT_FLOAT_EQ(a.y, t.y);
            EXPECT_FLOAT_EQ(b.x, 300);  // the neighbour does not move
            // The link is kept on both sides: a lists b, and b lists a. Code that sets up a group
            // by hand has to fill both lists too.
            EXPECT_EQ(b.snapPieces(), std::vector<PuzzlePiece*>{&a});
            EXPECT_TRUE(puzzle.game().logged("CAN SNAP TO SINGLE PIECE"));
        } else {
            EXPECT_FLOAT_EQ(a.x, (t + row.off).x);
        }
        EXPECT_FALSE(a.rightPlace().state);  // snapping never places
    }
}

TEST(ManagerDrops, aSinglePieceJoinsTheFirstFittingNeighbourInTrayOrder) {
    test::PuzzleBoard puzzle(30);
    puzzle.finishDropIn();
    PuzzlePiece& p = puzzle.piece(3, 3);
    PuzzlePiece& left = puzzle.piece(2, 3);
    PuzzlePiece& right = puzzle.piece(4, 3);
    test::PuzzleBoard::lay(left, {200, 150});
    test::PuzzleBoard::lay(p, snapPoint(p, left));
    // Here right lies 4 units beyond its joint with p. Once p is shifted by 2, p is 2 units short
    // of its joint with right and 2 units past its joint with left, so nearness cannot decide and
    // the order of the list does.
    test::PuzzleBoard::lay(right, snapPoint(right, p) + Vec2{4, 0});
    p.x += 2;  // within reach of both
    auto& list = puzzle.pieces();
    const auto at = [&](PuzzlePiece* q) { return std::find(list.begin(), list.end(), q) - list.begin(); };
    // The trays are shuffled, so which neighbour comes first differs from board to board and has
    // to be looked up.
    PuzzlePiece* first = at(&left) < at(&right) ? &left : &right;
    puzzle.board().onPieceDrop(p);
    EXPECT_EQ(p.snapPieces(), std::vector<PuzzlePiece*>{first});
    // The two candidates would put p 4 units apart, so its final x shows which one it joined.
    EXPECT_FLOAT_EQ(p.x, snapPoint(p, *first).x);
}

TEST(ManagerDrops, aSingleSnapEndsTheNeighboursDrag) {
    test::PuzzleBoard puzzle(12);
    puzzle.finishDropIn();
    PuzzlePiece& q = puzzle.piece(2, 2);
    PuzzlePiece& p = puzzle.piece(3, 2);
    test::PuzzleBoard::lay(q, {250, 100});
    // The point is taken before the touch begins and is reused for the later move, which keeps
    // that move relative to where the finger went down. Touch id 7 marks both events as the same
    // finger.
    const Vec2 onQ = puzzle.grabPoint(q);
    puzzle.touch(engine::TouchPhase::began, onQ, 7);
    ASSERT_TRUE(q.isFocus);
    puzzle.dragTo(p, snapPoint(p, q) + Vec2{5, 5});
    EXPECT_EQ(p.snapPieces(), std::vector<PuzzlePiece*>{&q});
    // Without this release the neighbour would still follow its finger and be pulled out of the
    // group that has just formed.
    EXPECT_FALSE(q.isFocus);
    puzzle.touch(engine::TouchPhase::moved, onQ + Vec2{60, 0}, 7);
    EXPECT_FLOAT_EQ(q.x, 250);  // the finger on q no longer drags it
}

// A group of a (2, 2) and b (3, 2); c (1, 2) is a's neighbour, d (4, 2) is b's.
struct GroupFixture {
    // The four pointers refer to pieces of this puzzle, so they are good only as long as the
    // fixture lives and its board is not built anew.
    test::PuzzleBoard puzzle{30};
    PuzzlePiece *a, *b, *c, *d;
    GroupFixture() {
        puzzle.finishDropIn();
        a = &puzzle.piece(2, 2);
        b = &puzzle.piece(3, 2);
        c = &puzzle.piece(1, 2);
        d = &puzzle.piece(4, 2);
        // Position and links have to agree: b is laid exactly on its joint with a before the two
        // lists name each other. With the pieces apart, the group would start out torn.
        test::PuzzleBoard::lay(*a, {250, 120});
        test::PuzzleBoard::lay(*b, snapPoint(*b, *a));
        a->setSnapPieces({b});
        b->setSnapPieces({a});
    }
};

TEST(ManagerDrops, aDroppedGroupTriesItsOwnPiecesNeighboursFirstAndSnapsOnce) {
    for (bool dropB : {false, true}) {
        SCOPED_TRACE(dropB ? "b dropped" : "a dropped");
        GroupFixture f;
        // a lies 5 units from where it would join c, b 6 units from where it would join d.
        test::PuzzleBoard::lay(*f.c, snapPoint(*f.c, *f.a) + Vec2{-5, 0});
        // Both neighbours are within reach, so one drop could fit either. When b is dropped, d
        // wins at 6 units although c is nearer at 5, which shows that the dropped piece's own
        // neighbours are tried before those of the rest of the group.
        test::PuzzleBoard::lay(*f.d, snapPoint(*f.d, *f.b) + Vec2{6, 0});
        const Vec2 cAt{f.c->x, f.c->y}, dAt{f.d->x, f.d->y};
        PuzzlePiece& dropped = dropB ? *f.b : *f.a;
        PuzzlePiece& expectedPartner = dropB ? *f.d : *f.c;
        f.puzzle.board().onPieceDrop(dropped);
        // The group moved rigidly onto the dropped piece's own neighbour; the other stays out.
        EXPECT_EQ(f.a->snapPieces().size(), 2u);
        // Joining a group links the newcomer to its members, not just to the one it touches: the
        // partner ends up listing both a and b.
        EXPECT_EQ(expectedPartner.snapPieces().size(), 2u);
        // An unchanged distance between a and b shows that the whole group moved by one offset, 5
        // units to the left or 6 to the right.
        EXPECT_FLOAT_EQ(f.b->x - f.a->x, f.b->rightPlace().x - f.a->rightPlace().x);
        EXPECT_FLOAT_EQ(f.c->x, cAt.x);
        EXPECT_FLOAT_EQ(f.d->x, dAt.x);
        PuzzlePiece& other = dropB ? *f.c : *f.d;
        EXPECT_TRUE(other.snapPieces().empty());
        EXPECT_TRUE(f.puzzle.game().logged("CAN SNAP TO GROUPED PIECE"));
    }
}

TEST(ManagerDrops, aPiecePlacedByTheDropNeverSnaps) {
    test::PuzzleBoard puzzle(12);
    puzzle.finishDropIn();
    PuzzlePiece& q = puzzle.piece(2, 2);
    PuzzlePiece& p = puzzle.piece(3, 2);
    // q lies dropped beside its place, where p let go on its own place would join it.
    test::PuzzleBoard::lay(q, {q.rightPlace().x - 15, q.rightPlace().y});
    // Let go 5 units left of its place, p is 10 units from its joint with q, which lies 15 units
    // left. Both placing and snapping are within reach, and placing must win, or p would be drawn
    // away from its correct spot.
    puzzle.dragTo(p, Vec2{p.rightPlace().x - 5, p.rightPlace().y});
    EXPECT_TRUE(p.rightPlace().state);
    EXPECT_TRUE(p.snapPieces().empty());
    EXPECT_FALSE(puzzle.game().logged("CAN_SNAP_TO_PIECE"));
}

TEST(ManagerDrops, edgesOnlyModeIsRefusedWithSixPieces) {
    test::PuzzleBoard puzzle(6);
    puzzle.finishDropIn();
    // A grid of six pieces has no inner piece, so there would be nothing to hide; the refusal must
    // leave the flag and the alphas alone.
    EXPECT_FALSE(puzzle.board().toggleEdges());
    EXPECT_FALSE(puzzle.board().edgesHidden);
    for (auto* p : puzzle.pieces()) EXPECT_FLOAT_EQ(p->alpha, 1);
}

TEST(ManagerDrops, edgesOnlyModeFadesOnlyMovableInnerPiecesOutsideEdgeGroups) {
    test::PuzzleBoard puzzle(12);  // inner pieces: (2, 2) and (3, 2)
    puzzle.finishDropIn();
    Manager& board = puzzle.board();
    auto* indicator = puzzle.game().engine().sceneLayer().add<engine::Group>();  // the screen's indicator
    board.setScreenCallbacks({.edgesChanged = [indicator](bool hidden) { indicator->isVisible = hidden; }});
    PuzzlePiece& joined = puzzle.piece(2, 2);
    PuzzlePiece& edge = puzzle.piece(2, 1);
    test::PuzzleBoard::lay(edge, {300, 60});
    test::PuzzleBoard::lay(joined, snapPoint(joined, edge));
    // This inner piece is grouped with an edge piece. It has to stay visible, since fading it
    // would leave a hole in a group that is still shown.
    joined.setSnapPieces({&edge});
    edge.setSnapPieces({&joined});
    PuzzlePiece& inner = puzzle.piece(3, 2);

    EXPECT_TRUE(board.toggleEdges());
    EXPECT_TRUE(board.edgesHidden);
    EXPECT_TRUE(indicator->isVisible);
    puzzle.game().advance(75);
    // More than half of the alpha is left after 75 ms, although the piece is gone by 165 ms in
    // all.
    EXPECT_GT(inner.alpha, 0.5f);  // quadratic ease-in: slow at first
    puzzle.game().advance(90);
    EXPECT_FLOAT_EQ(inner.alpha, 0);
    EXPECT_FLOAT_EQ(joined.alpha, 1);
    for (auto* p : puzzle.pieces())
        if (p != &inner) {
            EXPECT_FLOAT_EQ(p->alpha, 1);
        }
    // The result tells whether the switch was accepted, not whether the mode is now on: it is true
    // here as well, where the mode goes off.
    EXPECT_TRUE(board.toggleEdges());
    EXPECT_FALSE(board.edgesHidden);
    EXPECT_FALSE(indicator->isVisible);
    puzzle.game().advance(160);
    EXPECT_FLOAT_EQ(inner.alpha, 1);
}

TEST(ManagerDrops, theModeEndsByItselfWhenTheLastEdgePieceLeavesTheTray) {
    for (bool modeOn : {true, false}) {
        SCOPED_TRACE(modeOn ? "mode on" : "mode off");
        test::PuzzleBoard puzzle(9);  // one inner piece: (2, 2)
        puzzle.finishDropIn();
        Manager& board = puzzle.board();
        PuzzlePiece& inner = puzzle.piece(2, 2);
        if (modeOn) {
            ASSERT_TRUE(board.toggleEdges());
            puzzle.game().advance(200);
        }
        std::vector<PuzzlePiece*> edges;
        for (auto* p : puzzle.pieces())
            if (p->isEdgePiece()) edges.push_back(p);
        // Seven of the eight edge pieces are set down away from their places and the last stays in
        // the tray. What counts for the mode is that a piece has left the tray, not that it is
        // placed right.
        for (std::size_t i = 0; i + 1 < edges.size(); ++i) test::PuzzleBoard::lay(*edges[i], {250, 20.0f * i});
        if (!modeOn) {
            ASSERT_TRUE(board.toggleEdges());  // still allowed before the last edge piece is out
            puzzle.game().advance(200);
        }
        puzzle.dragTo(*edges.back(), Vec2{400, 200});  // anywhere on the board
        puzzle.game().advance(200);
        // The check runs with the drop of the last edge piece, and in both runs the inner piece
        // must come back by itself; otherwise it would stay invisible with the switch already
        // refused.
        EXPECT_TRUE(board.allEdgesPlaced);
        EXPECT_FALSE(board.edgesHidden);
        EXPECT_FLOAT_EQ(inner.alpha, 1);
        EXPECT_FALSE(board.toggleEdges());  // refused until the next restart
        board.restart(true);
        puzzle.finishDropIn();
        EXPECT_TRUE(board.toggleEdges());
    }
}

TEST(ManagerDrops, switchesSaveOnlyOnceAPieceWasDroppedOnAReadyBoard) {
    test::PuzzleBoard puzzle(12);
    puzzle.finishDropIn();
    Manager& board = puzzle.board();
    const auto file = puzzle.game().documents() / "puzzle_data_1.json";
    // Two switches are changed on a board without a dropped piece. The difficulty goes from 1 to 2
    // and the mode comes on, yet there is nothing worth saving.
    board.toggleDifficulty();
    board.toggleEdges();
    puzzle.game().advance(200);
    EXPECT_FALSE(engine::storage::pathExists(file));
    test::PuzzleBoard::lay(puzzle.piece(1, 1), {300, 200});
    board.toggleDifficulty();
    const auto saved = engine::storage::readJson(file);
    ASSERT_TRUE(saved);
    // The save holds the state after the second change, difficulty 3, and also the edges mode that
    // was set before saving began.
    EXPECT_EQ((*saved)["difficulty"], 3);
    EXPECT_EQ((*saved)["edgesHidden"], true);
    EXPECT_EQ((*saved)["pieceTable"].size(), 12u);
    puzzle.game().advance(200);
    EXPECT_FLOAT_EQ(board.colorPuzzle->alpha, 0);
    EXPECT_FLOAT_EQ(board.outlineImage->alpha, 0);
    board.toggleDifficulty();  // 3 -> 1: the picture fades in to 0.1 over 200 ms
    puzzle.game().advance(100);
    EXPECT_NEAR(board.colorPuzzle->alpha, 0.05f, 0.01f);
    puzzle.game().advance(100);
    EXPECT_FLOAT_EQ(board.colorPuzzle->alpha, 0.1f);
    EXPECT_FLOAT_EQ(board.outlineImage->alpha, 1);
}

TEST(ManagerDrops, choosingAPieceCountClearsTheSaveAndRebuilds) {
    // The second count equals the current one: choosing 9 on a 9-piece board must still discard
    // the progress and deal again.
    for (int count : {12, 9}) {
        SCOPED_TRACE(count);
        test::PuzzleBoard puzzle(9);
        puzzle.finishDropIn();
        Manager& board = puzzle.board();
        PuzzlePiece& p = puzzle.piece(1, 1);
        puzzle.dragTo(p, p.rightPlace());
        ASSERT_EQ(board.progress(), "11");
        ASSERT_TRUE(engine::storage::pathExists(puzzle.game().documents() / "puzzle_data_1.json"));
        board.resetPieces(count, nlohmann::json::object(), puzzle.parent());
        EXPECT_EQ(G().record.gameMode, count);
        EXPECT_EQ(board.pieces()->size(), static_cast<std::size_t>(count));
        EXPECT_EQ(board.progress(), "0");
        EXPECT_FALSE(board.piecesInPlace);  // dropping in again
        // The save is emptied, not deleted, so the file exists and reads as an empty object.
        EXPECT_EQ(engine::storage::readJson(puzzle.game().documents() / "puzzle_data_1.json"),
                  nlohmann::json::object());
        EXPECT_EQ(puzzle.parent().numChildren(), 1);  // one board
    }
}

}  // namespace
