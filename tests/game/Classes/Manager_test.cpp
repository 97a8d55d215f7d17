/*
 * Checks the life of a puzzle board: how it is laid out, how the trays are dealt and fall in, and
 * how it is restarted, restored from a save, torn down and built again. Layout is checked right
 * after construction, when the pieces still wait above the screen, while tests that move pieces
 * first let the drop-in finish. Manager::get() hands out the board without a puzzle as well, so
 * the calls that must do nothing are tried there too. Device profiles are adjusted before the
 * board is built, because the layout depends on the screen size.
 */
#include "Classes/Manager.hpp"

#include <gtest/gtest.h>

#include <set>

#include "Classes/RewardEffect.hpp"
#include "Globals.hpp"
#include "engine/display/Image.hpp"
#include "engine/storage/Files.hpp"
#include "support/game/PuzzleBoard.hpp"

namespace {

using engine::Vec2;

TEST(Manager, buildsThePictureOutlineAndPiecesCentredOnTheBoard) {
    test::PuzzleBoard puzzle(12);  // 568 x 320
    Manager& board = puzzle.board();
    engine::Group* group = board.boardGroup();
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(puzzle.parent().child(puzzle.parent().numChildren() - 1), group);
    // Backing, picture, outline, the picture of the placed pieces, then the pieces.
    EXPECT_EQ(group->numChildren(), 4 + 12);
    EXPECT_EQ(group->child(1), board.colorPuzzle.get());
    EXPECT_EQ(group->child(2), board.outlineImage.get());
    EXPECT_EQ(group->child(3)->name, "placedPicture");
    // The picture is placed by its centre: half of 568 is 284, and the height is 0.58 of the
    // screen's 320. With a shown size of 384 x 256 its top left corner is at (92, 57.6), from
    // which the places of the pieces are measured.
    EXPECT_FLOAT_EQ(board.colorPuzzle->x, 284);
    EXPECT_FLOAT_EQ(board.colorPuzzle->y, 0.58f * 320);
    EXPECT_FLOAT_EQ(board.colorPuzzle->width(), 384);
    EXPECT_FLOAT_EQ(board.colorPuzzle->alpha, 0.1f);  // difficulty 1
    EXPECT_FLOAT_EQ(board.outlineImage->alpha, 1);
    // Piece 2 of twelve: frame (187, 0, 208, 228), column 2 of row 1.
    PuzzlePiece& p = puzzle.piece(2, 1);
    // Frames are in picture pixels and shown at half size: 187 becomes 93.5, and 208 x 228 becomes
    // 104 x 114. The piece's x is thus 92 + 93.5 = 185.5.
    EXPECT_FLOAT_EQ(p.rightPlace().x, 92 + 93.5f);
    EXPECT_NEAR(p.rightPlace().y, 0.58f * 320 - 128, 1e-4);
    EXPECT_FLOAT_EQ(p.rightPlace().width, 104);
    EXPECT_FLOAT_EQ(p.rightPlace().height, 114);
    EXPECT_FLOAT_EQ(p.trayScale(), 0.25f);
    // Twelve pieces lie in 4 columns and 3 rows, so (2, 1) is on the top edge and (2, 2) is
    // surrounded.
    EXPECT_TRUE(p.isEdgePiece());
    EXPECT_FALSE(puzzle.piece(2, 2).isEdgePiece());
    EXPECT_TRUE(board.progress() == "0");
}

TEST(Manager, theIPadBoardSitsHigherAndItsTraysCloserToTheEdge) {
    test::PuzzleBoard puzzle(12, [](engine::DeviceProfile& d) {
        d.model = "iPad";
        d.screenWidth = 1024;
        d.screenHeight = 768;  // content 480 x 360
    });
    Manager& board = puzzle.board();
    // On this screen the centre is at 0.55 of the height, 198 of 360. Taking off half the
    // picture's height, 128, gives 70 for the top row.
    EXPECT_FLOAT_EQ(board.colorPuzzle->y, 198);
    EXPECT_FLOAT_EQ(puzzle.piece(1, 1).rightPlace().y, 70);
    puzzle.finishDropIn();
    // Each piece stands at its column's anchor plus the random shift, unless that would put
    // part of it past the screen's edge: then it lies against the edge.
    for (auto* p : board.leftTray()) {
        // The width in the tray is the full width times the tray scale. Adding back 0.55 of it
        // undoes the piece's alignment and leaves the column's anchor plus its random shift.
        const float width = p->unscaledWidth() * p->trayScale();
        const float slotless = p->x + 0.55f * width;  // anchor + r
        if (p->x == 0) {
            // A piece against the edge no longer shows its shift. It can only be there if the
            // largest shift to the left, 3, would reach the edge: 33.6 - 0.55 * width - 3 must not
            // be above 0.
            EXPECT_LE(33.6f - 0.55f * width - 3, 0);
            continue;
        }
        EXPECT_NEAR(slotless, 33.6f, 3.01f);
        EXPECT_GT(std::abs(slotless - 33.6f), 0.99f);  // the random shift is never 0
    }
    for (auto* p : board.rightTray()) {
        const float width = p->unscaledWidth() * p->trayScale();
        // A piece at this x lies against the right edge, so its shift cannot be read back and it
        // is left out.
        if (p->x == 480 - width) continue;
        EXPECT_NEAR(p->x + 0.55f * width, 446.4f, 3.01f);
    }
}

TEST(Manager, traysLandOnTheMillisecond) {
    struct Row {
        int pieces;
        double left, right;
    };
    // A fall takes 250 ms and the pieces of a tray start one after another. With 9 pieces the left
    // tray holds five, four gaps of 100 ms make 650, and the right tray's three gaps make 550.
    // With 30 the gaps are shorter: 250 + 15 * 62.5 is 1187.5 on the left, and 13 gaps of 1000 /
    // 14 ms follow the same pattern on the right.
    for (const Row& row : {Row{9, 650, 550}, Row{30, 1187.5, 250 + 13 * 1000.0 / 14}}) {
        SCOPED_TRACE(row.pieces);
        test::PuzzleBoard puzzle(row.pieces);
        Manager& board = puzzle.board();
        auto falling = [](const std::vector<PuzzlePiece*>& tray) {
            // A pending transition marks a piece that is still falling or waiting for its turn.
            return std::count_if(tray.begin(), tray.end(), [](auto* p) { return p->transitionId.pending(); });
        };
        auto& loop = puzzle.game().engine().loop();
        const double start = loop.now();
        const double first = std::min(row.left, row.right), last = std::max(row.left, row.right);
        // Stopping 0.01 ms before and then exactly at the expected time catches a landing that is
        // early as well as one that is late.
        loop.advanceTo(start + first - 0.01);
        EXPECT_GT(falling(board.leftTray()) + falling(board.rightTray()), 0);
        loop.advanceTo(start + first);
        EXPECT_EQ(falling(row.left < row.right ? board.leftTray() : board.rightTray()), 0);
        // The faster tray is down here, but the board is ready only when both are.
        EXPECT_FALSE(board.piecesInPlace);
        loop.advanceTo(start + last - 0.01);
        EXPECT_FALSE(board.piecesInPlace);
        loop.advanceTo(start + last);
        EXPECT_TRUE(board.piecesInPlace);
        for (auto* p : *board.pieces()) EXPECT_FLOAT_EQ(p->y, p->place().y);
    }
}

TEST(Manager, theTopPieceOfATrayLandsLastAndEverySlotIsOnItsColumn) {
    test::PuzzleBoard puzzle(9);
    Manager& board = puzzle.board();
    const auto& left = board.leftTray();
    ASSERT_EQ(left.size(), 5u);
    // Pieces wait with their lower edge on the top of the screen, so nothing of them shows before
    // they fall.
    for (auto* p : *board.pieces()) EXPECT_FLOAT_EQ(p->y, -p->shownHeight());  // above the screen
    puzzle.game().engine().loop().advance(250);  // the bottom entry started first and has landed
    EXPECT_FLOAT_EQ(left.back()->y, left.back()->place().y);
    EXPECT_TRUE(left.front()->y < left.front()->place().y);
    // Rows one pitch apart from the picture's top edge.
    for (std::size_t i = 0; i < left.size(); ++i)
        EXPECT_NEAR(left[i]->place().y, 0.58f * 320 - 128 + i * 256.0f / 5, 1e-3);
}

TEST(Manager, shufflingGivesEveryPieceItsOwnPlaceIdUnlessOnADebugDeviceOrSimulator) {
    test::PuzzleBoard shuffled(30);
    std::set<int> ids;
    for (auto* p : shuffled.pieces()) ids.insert(p->placeId());
    // Thirty different ids between 1 and 30 mean that each number is used exactly once. A set
    // drops duplicates, so a repeated id would make it smaller.
    EXPECT_EQ(ids.size(), 30u);
    EXPECT_EQ(*ids.begin(), 1);
    EXPECT_EQ(*ids.rbegin(), 30);
    // The piece list is kept in order of the place ids, so shuffling the ids is what shuffles the
    // trays.
    for (std::size_t i = 1; i < shuffled.pieces().size(); ++i)
        EXPECT_LT(shuffled.pieces()[i - 1]->placeId(), shuffled.pieces()[i]->placeId());

    test::PuzzleBoard simulator(12, [](engine::DeviceProfile& d) { d.environment = "simulator"; });
    for (int round = 0; round < 2; ++round) {
        for (std::size_t i = 0; i < simulator.pieces().size(); ++i) {
            // Unshuffled pieces follow the grid row by row: index 5 is column 2 of row 2.
            EXPECT_EQ(simulator.pieces()[i]->myCol(), static_cast<int>(i) % 4 + 1);
            EXPECT_EQ(simulator.pieces()[i]->myRow(), static_cast<int>(i) / 4 + 1);
            EXPECT_FLOAT_EQ(simulator.pieces()[i]->alpha, 1);
        }
        // Hiding one piece before the restart lets the second round show two things: the order is
        // again the grid's, and the restart makes pieces visible.
        simulator.pieces()[3]->alpha = 0;
        simulator.board().restart(true);
    }
}

TEST(Manager, theResetButtonDealsTheTraysAgainAndForgetsTheSave) {
    test::PuzzleBoard puzzle(12);
    puzzle.finishDropIn();
    Manager& board = puzzle.board();
    PuzzlePiece& p = puzzle.piece(1, 1);
    puzzle.dragTo(p, p.rightPlace());
    puzzle.game().advance(200);
    PuzzlePiece& q = puzzle.piece(3, 3);
    // One piece is placed and another merely lies on the board, so the restart has to undo both
    // states. The difficulty and the edges mode are changed as well.
    puzzle.dragTo(q, Vec2{250, 100});
    board.toggleDifficulty();
    ASSERT_EQ(G().record.difficulty, 2);
    ASSERT_TRUE(board.toggleEdges());
    ASSERT_TRUE(board.progress() == "8");
    // A copy is needed, because pieces() points to the board's own list, which the restart deals
    // again.
    const auto order = *board.pieces();

    board.restart(true);
    EXPECT_FALSE(board.piecesInPlace);
    EXPECT_NE(*board.pieces(), order);
    EXPECT_TRUE(board.progress() == "0");
    EXPECT_EQ(G().record.difficulty, 1);  // nothing was loaded with the puzzle
    EXPECT_FALSE(board.edgesHidden);
    for (auto* piece : *board.pieces()) {
        EXPECT_FALSE(piece->rightPlace().state);
        EXPECT_FALSE(piece->isDropped());
        // The placed piece had become immovable; it must accept touches again, or the new round
        // could not be finished.
        EXPECT_TRUE(piece->isTouched());
        EXPECT_FLOAT_EQ(piece->alpha, 1);
        EXPECT_FLOAT_EQ(piece->xScale, piece->trayScale());
    }
    EXPECT_EQ(engine::storage::readJson(puzzle.game().documents() / "puzzle_data_1.json"), nlohmann::json::object());
    puzzle.finishDropIn();
    EXPECT_TRUE(board.piecesInPlace);
}

TEST(Manager, restartWithoutAPuzzleChangesNothing) {
    test::HeadlessGame game;
    Manager& board = Manager::get();
    board.restart(true);
    board.restart(false);
    // With no puzzle, pieces() gives a null pointer, which callers have to test before using it.
    EXPECT_FALSE(board.pieces());
    EXPECT_FALSE(board.toggleEdges());
    board.toggleDifficulty();
    // The difficulty belongs to the player's record, not to a puzzle, so it moves on from 1 to 2
    // even with no board to show it.
    EXPECT_EQ(G().record.difficulty, 2);
}

TEST(Manager, teardownRemovesEverythingAndSavesThePlayerRecord) {
    test::PuzzleBoard puzzle(16);
    puzzle.finishDropIn();
    Manager& board = puzzle.board();
    board.destroy();
    puzzle.game().advance(20);
    EXPECT_FALSE(board.pieces());
    EXPECT_EQ(board.boardGroup(), nullptr);
    EXPECT_EQ(board.colorPuzzle.get(), nullptr);
    EXPECT_EQ(puzzle.parent().numChildren(), 0);
    EXPECT_TRUE(engine::storage::pathExists(puzzle.game().documents() / "data.json"));
    // The dump for the pieces still answers after the teardown and gives an empty list.
    EXPECT_EQ(puzzle.game().engine().dumps().collect("pieces"), nlohmann::json::array());
    // And it builds again afterwards.
    puzzle.open(6);
    EXPECT_EQ(board.pieces()->size(), 6u);
}

// The screen can go away without a teardown: its group, and the board's with it, is removed
// while a placed piece still slides and the placed picture waits to draw it.
TEST(Manager, aBoardWhoseGroupWasRemovedFromOutsideHoldsNoPieces) {
    test::PuzzleBoard puzzle(12);
    puzzle.finishDropIn();
    Manager& board = puzzle.board();
    PuzzlePiece& p = puzzle.piece(2, 2);
    puzzle.dragTo(p, p.rightPlace());
    // The slide is cut off after 50 ms. The 500 ms that run after the removal give anything still
    // scheduled for the lost pieces time to come due, and none of it may touch them.
    puzzle.game().advance(50);
    board.boardGroup()->removeSelf();
    puzzle.game().advance(500);
    EXPECT_FALSE(board.pieces());
    // Each call has to notice that the board's objects are gone, though destroy() was never called
    // and the manager was not told.
    EXPECT_EQ(board.describeBoard(), nlohmann::json::array());
    EXPECT_EQ(board.describePieces(), nlohmann::json::array());
    EXPECT_FALSE(board.toggleEdges());
    board.toggleDifficulty();
    board.restart(false);
    EXPECT_FALSE(board.pieces());
    // The next puzzle builds as usual, with the piece placed before as its save holds it.
    puzzle.open(12);
    ASSERT_TRUE(board.pieces());
    EXPECT_EQ(board.pieces()->size(), 12u);
    puzzle.finishDropIn();
    EXPECT_TRUE(board.piecesInPlace);
    // The drop wrote its save before the group was removed, so the piece counts as placed on the
    // new board.
    EXPECT_EQ(board.placedCount(), 1);
    EXPECT_TRUE(puzzle.piece(2, 2).rightPlace().state);
}

// Restoring onto the standing puzzle takes only a save of that puzzle's piece count: one of
// another count needs its own board, one of a count the game has not is no save at all.
TEST(Manager, aSaveIsRestoredOntoTheStandingPuzzleOnlyForItsPieceCount) {
    test::PuzzleBoard puzzle(12);
    puzzle.finishDropIn();
    Manager& board = puzzle.board();
    PuzzlePiece& moved = puzzle.piece(2, 2);
    puzzle.dragTo(moved, Vec2{250, 100});
    board.save();
    const auto file = puzzle.game().documents() / "puzzle_data_1.json";
    // The content is kept in memory, because the next drag overwrites the file. Editing the copy's
    // piece count and writing it back gives three saves that differ in nothing else.
    auto saved = *engine::storage::readJson(file);
    const engine::Vec2 at{moved.x, moved.y};

    puzzle.dragTo(moved, Vec2{300, 120});  // saves the board again
    const engine::Vec2 movedTo{moved.x, moved.y};
    saved["gameMode"] = 16;
    ASSERT_TRUE(engine::storage::writeJson(file, saved));
    EXPECT_FALSE(board.restoreSaved());
    EXPECT_EQ(board.pieces()->size(), 12u);
    // A refused save must be refused before any of it is applied: the piece stays where the second
    // drag left it.
    EXPECT_EQ((engine::Vec2{moved.x, moved.y}), movedTo);

    saved["gameMode"] = 12;
    ASSERT_TRUE(engine::storage::writeJson(file, saved));
    // Set outright, so that this step does not depend on what the refused restore left in the
    // record.
    G().record.gameMode = 12;
    ASSERT_TRUE(board.restoreSaved());
    // The comparison is exact, so the position has to come through the JSON file unchanged.
    EXPECT_EQ((engine::Vec2{moved.x, moved.y}), at);
    EXPECT_TRUE(board.piecesInPlace);

    saved["gameMode"] = 13;
    ASSERT_TRUE(engine::storage::writeJson(file, saved));
    // A count the game does not know is treated like having no save: the call succeeds and the
    // standing board is dealt from the start, hence the new drop-in.
    ASSERT_TRUE(board.restoreSaved());  // dealt afresh
    EXPECT_FALSE(moved.isDropped());
    EXPECT_FALSE(board.piecesInPlace);
    EXPECT_TRUE(puzzle.game().logged("Saved puzzle ignored: unknown piece count"));
    puzzle.finishDropIn();
    EXPECT_TRUE(board.piecesInPlace);
}

TEST(Manager, nothingIsRestoredWithoutAPuzzle) {
    test::HeadlessGame game;
    EXPECT_FALSE(Manager::get().restoreSaved());
    EXPECT_FALSE(Manager::get().pieces());
}

TEST(Manager, theDumpListsThePiecesInTrayOrderAsTheySave) {
    test::PuzzleBoard puzzle(6);
    puzzle.finishDropIn();
    const auto dump = puzzle.game().engine().dumps().collect("pieces");
    ASSERT_EQ(dump.size(), 6u);
    for (std::size_t i = 0; i < 6; ++i) {
        // Entry i of the dump has to describe piece i of the list, since a reader has only the
        // order and the grid position to tell the pieces apart.
        const PuzzlePiece& p = *puzzle.pieces()[i];
        EXPECT_EQ(dump[i]["myCol"], p.myCol());
        EXPECT_EQ(dump[i]["myRow"], p.myRow());
        for (const char* key : {"x", "y", "xScale", "yScale", "alpha", "isDropped", "isTouched", "snapPieces"})
            EXPECT_TRUE(dump[i].contains(key)) << key;
        for (const char* key : {"x", "y", "width", "height", "state"}) EXPECT_TRUE(dump[i]["rightPlace"].contains(key));
    }
}

TEST(Manager, anUnknownPieceCountFallsBackToAUsableOne) {
    test::PuzzleBoard puzzle(7);
    // The record is corrected along with the board, from 7 to 6, so later code that reads the mode
    // agrees with the pieces that exist.
    EXPECT_EQ(G().record.gameMode, 6);
    EXPECT_EQ(puzzle.board().pieces()->size(), 6u);
}

TEST(Manager, aPackPuzzleReadsItsPictureAndEffectFromThePack) {
    test::PuzzleBoard puzzle(6);
    // The effects have to be in the session before the pack's puzzle opens. Level 2 is opened, so
    // the entry for 2 must be chosen and not the first in the list.
    G().session.winParticles = std::vector<LevelRecord>{{1, "random", {}}, {2, "balloons", {}}};
    puzzle.board().destroy();
    puzzle.open(6, 2, {{"appID", "org.example.pack"}});
    Manager& board = puzzle.board();
    EXPECT_EQ(board.winParticle, "balloons");
    // A pack's progress is kept under its id. Stored directly under "2" it would mix with the
    // game's own level 2.
    EXPECT_EQ(G().record.completionPercentages["org.example.pack"]["2"], "0");
    EXPECT_FALSE(G().record.completionPercentages.contains("2"));
    EXPECT_FALSE(board.colorPuzzle->isLoaded());  // no such pack in the documents
    EXPECT_EQ(board.pieces()->size(), 6u);        // the board still works
}

}  // namespace

namespace {

// On a 4:3 screen the sides beside the picture are narrow: every piece still lands wholly on
// the screen, where a finger can take it.
TEST(Manager, trayPiecesLieWhollyOnANarrowSidedScreen) {
    for (int count : {6, 12, 30, 72}) {
        SCOPED_TRACE(count);
        test::PuzzleBoard puzzle(count, [](engine::DeviceProfile& p) {
            p.screenWidth = 1024;
            p.screenHeight = 768;
        });
        puzzle.finishDropIn();
        const float width = puzzle.game().engine().contentArea().width;
        for (auto* p : *puzzle.board().pieces()) {
            // The bounds are those of the piece as shown in the tray, in content units. Half a
            // unit of tolerance on either side allows for rounding.
            const engine::Rect r = p->contentBounds();
            EXPECT_GE(r.x, -0.5f);
            EXPECT_LE(r.x + r.width, width + 0.5f);
        }
    }
}

}  // namespace
