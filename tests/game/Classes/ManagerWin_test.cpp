/*
 * Plays puzzles to their end and checks what completion does: the picture and reward, the ad
 * counter, the stored best piece count, the first-time toast and the cleared save. A shared helper
 * brings a board to its last piece and drops it, and the win check follows once that piece's slide
 * has ended. Records and services therefore have to be set up before the helper runs, and their
 * changes are read after it. Boards with pieces missing cover the opposite outcome and the debug
 * shortcut.
 */
#include "Classes/Manager.hpp"
#include "Classes/Translation.hpp"

#include <gtest/gtest.h>

#include "Classes/AdManagerNew.hpp"
#include "Classes/RewardEffect.hpp"
#include "GameServices.hpp"
#include "Globals.hpp"
#include "engine/display/Image.hpp"
#include "engine/storage/Files.hpp"
#include "support/game/PuzzleBoard.hpp"

namespace {

// Places every piece but the last of the list directly, then the last one by a drag, and lets
// its slide end: the completion check runs once with all placed.
void completeByHand(test::PuzzleBoard& puzzle) {
    auto& pieces = puzzle.pieces();
    // The board must have finished its drop-in first. Setting these pieces directly runs no win
    // check, so the drag below is the one drop that can complete the puzzle. Pieces placed earlier
    // by a real drag may simply be set again.
    for (std::size_t i = 0; i + 1 < pieces.size(); ++i) {
        PuzzlePiece& p = *pieces[i];
        p.rightPlace().state = true;
        p.removeListener();
        p.x = p.rightPlace().x;
        p.y = p.rightPlace().y;
    }
    puzzle.dragTo(*pieces.back(), pieces.back()->rightPlace());
    // The check waits for the slide, so results read before this time has passed would still show
    // an unfinished puzzle.
    puzzle.game().advance(200);
}

int toasts(test::PuzzleBoard& puzzle) { return puzzle.game().engine().toastLayer().numChildren(); }

TEST(ManagerWin, aCompletedPuzzleShowsThePictureAndClearsItsTraces) {
    test::PuzzleBoard puzzle(6);
    puzzle.finishDropIn();
    GameServices::current().adManager = std::make_unique<AdManagerNew>();
    int started = 0;
    puzzle.board().setScreenCallbacks({.particlesStartCallback = [&] { ++started; }});
    PuzzlePiece& first = *puzzle.pieces().front();
    puzzle.dragTo(first, first.rightPlace());
    puzzle.game().advance(200);
    EXPECT_TRUE(puzzle.game().logged("NO WIN: 1/6"));
    // The save must exist at this point, or finding it empty after the win would prove nothing.
    ASSERT_TRUE(engine::storage::pathExists(puzzle.game().documents() / "puzzle_data_1.json"));

    completeByHand(puzzle);
    Manager& board = puzzle.board();
    EXPECT_TRUE(puzzle.game().logged("DID WIN: 6/6"));
    EXPECT_EQ(started, 1);
    EXPECT_FLOAT_EQ(board.colorPuzzle->alpha, 1);
    for (auto* p : puzzle.pieces()) EXPECT_FLOAT_EQ(p->outlineImage()->alpha, 0);
    // A new ad manager starts at 1, so 2 means one counted completion.
    EXPECT_EQ(GameServices::current().adManager->puzzleCount, 2);
    EXPECT_EQ(board.progress(), "0");
    // The best is stored as text under the level's number, which is text as well.
    EXPECT_EQ(G().record.highestPieces["1"], "6");
    EXPECT_EQ(engine::storage::readJson(puzzle.game().documents() / "puzzle_data_1.json"), nlohmann::json::object());
    EXPECT_TRUE(board.savePuzzle().saveData().empty());
    EXPECT_TRUE(board.rewardEffect()->isRunning());
}

TEST(ManagerWin, offlineOrWithoutAnAdManagerNothingIsCounted) {
    for (bool offline : {true, false}) {
        test::PuzzleBoard puzzle(6);
        puzzle.finishDropIn();
        G().config.offlineMode = offline;
        // The offline run has an ad manager whose count must stay at 1. The online run installs
        // none and has to complete all the same; the best piece count is recorded in both.
        if (offline) GameServices::current().adManager = std::make_unique<AdManagerNew>();
        completeByHand(puzzle);
        if (offline) {
            EXPECT_EQ(GameServices::current().adManager->puzzleCount, 1);
        }
        EXPECT_EQ(G().record.highestPieces["1"], "6");
    }
}

TEST(ManagerWin, onlyTheVeryFirstCompletionWithRewardsOnShowsTheToast) {
    struct Row {
        const char* name;
        bool rewards;
        // A level of the game is a direct entry, as in {"1": "6"}, while a pack holds its levels
        // one step deeper under its id. Either kind of entry means that a puzzle was completed
        // before.
        nlohmann::json best;  // highestPieces before
        int toasts;
    };
    const Row rows[] = {
        {"first ever", true, nlohmann::json::object(), 1},
        {"rewards off", false, nlohmann::json::object(), 0},
        {"a pack was completed before", true, {{"org.example.pack", {{"3", "9"}}}}, 0},
        {"this level was completed before", true, {{"1", "6"}}, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        test::PuzzleBoard puzzle(6);
        GameServices::current().translation =
            std::make_unique<Translation>(Translation::loadConfig(), "en_US", *GameServices::current().LOGGER);
        puzzle.finishDropIn();
        G().record.rewardSetting = row.rewards;
        // Completion writes this level's best itself, so the test for a first completion has to
        // look at the record as it stood before. The record is set here, after the drop-in and
        // before the win.
        G().record.highestPieces = row.best;
        int ended = 0;
        puzzle.board().setScreenCallbacks({.particlesEndCallback = [&] { ++ended; }});
        completeByHand(puzzle);
        EXPECT_EQ(toasts(puzzle), row.toasts);
        if (!row.rewards) {
            EXPECT_EQ(ended, 1);
        }  // at once, during completion
    }
}

TEST(ManagerWin, theBestPieceCountOnlyGrows) {
    struct Row {
        const char* name;
        // Text is read as a number before it is compared, and "lots" counts as 0, so any finished
        // puzzle beats it. A null in the last column marks the row whose stored value, the number
        // 16, must stay as it is.
        nlohmann::json before;  // the level's stored best, null: none
        int pieces;
        const char* after;
    };
    const Row rows[] = {
        {"none yet", nullptr, 12, "12"},          {"30 stays before 12", "30", 12, "30"},
        {"56 beats 30", "30", 56, "56"},          {"unreadable counts as 0", "lots", 6, "6"},
        {"a number is read too", 16, 9, nullptr},
    };
    for (bool pack : {false, true}) {
        for (const auto& row : rows) {
            SCOPED_TRACE(std::string(row.name) + (pack ? " (pack)" : ""));
            test::PuzzleBoard puzzle(6);
            nlohmann::json params = nlohmann::json::object();
            if (pack) params["appID"] = "org.example.pack";
            // The board from the constructor belongs to another level. It is torn down before the
            // record is prepared, and level 4 is then opened with the row's piece count.
            puzzle.board().destroy();
            G().record.highestPieces = nlohmann::json::object();
            if (!row.before.is_null()) {
                if (pack)
                    G().record.highestPieces["org.example.pack"]["4"] = row.before;
                else
                    G().record.highestPieces["4"] = row.before;
            }
            puzzle.open(row.pieces, 4, params);
            puzzle.finishDropIn();
            completeByHand(puzzle);
            // The reference is const, so looking up "4" adds nothing and needs the key to be
            // there. It is, because a win leaves either the old best or the new one.
            const auto& levels = pack ? G().record.highestPieces["org.example.pack"] : G().record.highestPieces;
            if (row.after)
                EXPECT_EQ(levels["4"], row.after);
            else
                EXPECT_EQ(levels["4"], 16);
        }
    }
}

TEST(ManagerWin, edgesOnlyModeEndsWhenTheLastEdgePieceSettles) {
    test::PuzzleBoard puzzle(9);
    puzzle.finishDropIn();
    Manager& board = puzzle.board();
    ASSERT_TRUE(board.toggleEdges());
    puzzle.game().advance(200);
    std::vector<PuzzlePiece*> edges;
    for (auto* p : puzzle.pieces())
        if (p->isEdgePiece()) edges.push_back(p);
    // Seven of the eight edge pieces are marked as placed without a drop, so the mode is still on
    // until the last one settles. The inner piece stays in the tray, which keeps the board at 8 of
    // 9 and short of a win.
    for (std::size_t i = 0; i + 1 < edges.size(); ++i) {
        edges[i]->rightPlace().state = true;
        edges[i]->removeListener();
    }
    puzzle.dragTo(*edges.back(), edges.back()->rightPlace());
    puzzle.game().advance(200);
    EXPECT_TRUE(board.allEdgesPlaced);
    EXPECT_FALSE(board.edgesHidden);
    // The mode ends first and the inner piece fades in afterwards, hence the second wait.
    puzzle.game().advance(200);
    EXPECT_FLOAT_EQ(puzzle.piece(2, 2).alpha, 1);
    EXPECT_TRUE(puzzle.game().logged("NO WIN: 8/9"));
}

TEST(ManagerWin, inDebugCompletionModeTheFirstPlacedPieceCompletes) {
    test::PuzzleBoard puzzle(12);
    puzzle.finishDropIn();
    // Set after the drop-in and before the drag, since the level is looked at when the win is
    // checked.
    G().session.LOG_LEVEL = 5;
    int ended = 0;
    puzzle.board().setScreenCallbacks({.particlesEndCallback = [&] { ++ended; }});
    PuzzlePiece& p = puzzle.piece(2, 2);
    puzzle.dragTo(p, p.rightPlace());
    puzzle.game().advance(200);
    EXPECT_TRUE(puzzle.game().logged("DID WIN: 1/12"));
    EXPECT_TRUE(puzzle.game().logged("Logger in level 5, puzzle completes with single piece"));
    // The best is the puzzle's piece count, 12, not the single piece that was placed.
    EXPECT_EQ(G().record.highestPieces["1"], "12");
    EXPECT_TRUE(puzzle.piece(1, 1).isTouched());  // the others stay movable
    puzzle.game().advance(8000);                // the first particle that ends ends the reward
    // Several particles may report their end, so the test asks for at least one call.
    EXPECT_GE(ended, 1);
}

}  // namespace
