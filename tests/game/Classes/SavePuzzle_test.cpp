#include "Classes/SavePuzzle.hpp"

#include <gtest/gtest.h>

#include "Classes/Manager.hpp"
#include "Globals.hpp"
#include "engine/storage/Files.hpp"
#include "support/game/PuzzleBoard.hpp"

namespace {

using engine::Vec2;
namespace storage = engine::storage;

Vec2 snapPoint(const PuzzlePiece& a, const PuzzlePiece& b) {
    return {a.rightPlace.x + (b.x - b.rightPlace.x), a.rightPlace.y + (b.y - b.rightPlace.y)};
}

struct Snapshot {
    float x, y, xScale, alpha;
    bool placed, dropped, touched;
    std::size_t group;
    friend bool operator==(const Snapshot&, const Snapshot&) = default;
};

std::map<std::pair<int, int>, Snapshot> snapshot(const std::vector<PuzzlePiece*>& pieces) {
    std::map<std::pair<int, int>, Snapshot> out;
    for (auto* p : pieces)
        out[{p->myCol, p->myRow}] = {p->x, p->y, p->xScale, p->alpha, p->rightPlace.state, p->isDropped, p->isTouched,
                                     p->snapPieces.size()};
    return out;
}

// Every piece is where a child can reach it: placed on its target, or movable and at most half
// off the screen (568 x 320), and its group is consistent.
void expectEveryPieceOnTheBoard(const std::vector<PuzzlePiece*>& pieces) {
    for (auto* p : pieces) {
        SCOPED_TRACE(p->name);
        if (p->rightPlace.state) {
            EXPECT_FALSE(p->isTouched);
            EXPECT_FLOAT_EQ(p->x, p->rightPlace.x);
            EXPECT_FLOAT_EQ(p->y, p->rightPlace.y);
        } else {
            EXPECT_TRUE(p->isTouched);
            EXPECT_TRUE(p->touchHandler());
            EXPECT_GE(p->x, -p->shownWidth() / 2 - 1e-3);
            EXPECT_LE(p->x + p->shownWidth(), 568 + p->shownWidth() / 2 + 1e-3);
            EXPECT_LE(p->y + p->shownHeight(), 320 + p->shownHeight() / 2 + 1e-3);
        }
        EXPECT_TRUE(p->xScale == p->initial_scale_x || p->xScale == 0.5f);
        EXPECT_TRUE(p->alpha == 1 || (!p->isEdgePiece && p->isTouched));
        for (auto* m : p->snapPieces) {
            EXPECT_NE(m, p);
            EXPECT_EQ(std::count(m->snapPieces.begin(), m->snapPieces.end(), p), 1);
            EXPECT_EQ(m->rightPlace.state, p->rightPlace.state);
        }
    }
}

TEST(SavePuzzle, fileNamesTellOwnPicturesAndPacksApart) {
    EXPECT_EQ(SavePuzzle::fileName(7, std::nullopt), "puzzle_data_7.json");
    EXPECT_EQ(SavePuzzle::fileName(7, "org.example.pack"), "puzzle_data_org.example.pack_7.json");
}

// A 30-piece puzzle with a placed piece, a group of three, a hidden inner piece and edges-only
// mode on comes back as it was, with 30 pieces although the piece count is now 12.
TEST(SavePuzzle, aPuzzleComesBackAsItWasSaved) {
    test::PuzzleBoard puzzle(30);
    puzzle.finishDropIn();
    Manager& board = puzzle.board();
    PuzzlePiece& placed = puzzle.piece(1, 1);
    puzzle.dragTo(placed, placed.rightPlace);
    puzzle.game().advance(200);
    PuzzlePiece& a = puzzle.piece(3, 3);
    PuzzlePiece& b = puzzle.piece(4, 3);
    PuzzlePiece& c = puzzle.piece(3, 4);
    test::PuzzleBoard::lay(a, {300, 150});
    test::PuzzleBoard::lay(b, snapPoint(b, a) + Vec2{2, 2});
    board.onPieceDrop(b);
    test::PuzzleBoard::lay(c, snapPoint(c, a) + Vec2{-3, 1});
    board.onPieceDrop(c);
    ASSERT_EQ(a.snapPieces.size(), 2u);
    ASSERT_TRUE(board.toggleEdges());
    puzzle.game().advance(200);
    PuzzlePiece& hidden = puzzle.piece(2, 2);
    ASSERT_FLOAT_EQ(hidden.alpha, 0);
    board.toggleDifficulty();
    const auto before = snapshot(puzzle.pieces());

    board.destroy();
    G().gameMode = 12;
    G().difficulty = 1;
    puzzle.open(12);
    EXPECT_EQ(G().gameMode, 30);
    ASSERT_EQ(board.pieces->size(), 30u);
    EXPECT_TRUE(board.piecesInPlace);   // no drop-in
    EXPECT_EQ(G().difficulty, 2);
    EXPECT_TRUE(board.edgesHidden);
    EXPECT_EQ(snapshot(puzzle.pieces()), before) << "positions, scales, states and groups";
    EXPECT_FALSE(puzzle.piece(1, 1).touchHandler());
    PuzzlePiece& a2 = puzzle.piece(3, 3);
    for (auto* m : a2.snapPieces) EXPECT_EQ(m->snapPieces.size(), 2u);
    EXPECT_FLOAT_EQ(puzzle.piece(2, 2).alpha, 0);
    // Movable pieces lie above placed ones.
    engine::Group& group = *board.boardGroup();
    EXPECT_LT(group.indexOf(&puzzle.piece(1, 1)), group.indexOf(&a2));
    expectEveryPieceOnTheBoard(puzzle.pieces());
}

TEST(SavePuzzle, anOlderFileWithWritePlaceRestoresTheSameWay) {
    test::PuzzleBoard puzzle(12);
    puzzle.finishDropIn();
    PuzzlePiece& p = puzzle.piece(2, 2);
    puzzle.dragTo(p, p.rightPlace);
    PuzzlePiece& q = puzzle.piece(4, 1);
    puzzle.dragTo(q, Vec2{300, 200});
    puzzle.game().advance(200);
    const auto file = puzzle.game().documents() / "puzzle_data_1.json";
    auto saved = *storage::readJson(file);
    for (auto& entry : saved["pieceTable"]) {
        entry["writePlace"] = entry["rightPlace"];
        entry.erase("rightPlace");
    }
    ASSERT_TRUE(storage::writeJson(file, saved));
    puzzle.board().destroy();
    puzzle.open(12);
    EXPECT_TRUE(puzzle.piece(2, 2).rightPlace.state);
    EXPECT_FLOAT_EQ(puzzle.piece(4, 1).x, 300);
    EXPECT_FLOAT_EQ(puzzle.piece(4, 1).y, 200);
    EXPECT_TRUE(puzzle.piece(4, 1).isDropped);
}

TEST(SavePuzzle, writingLeavesTheLoadedCopyAlone) {
    test::PuzzleBoard puzzle(6);
    puzzle.finishDropIn();
    Manager& board = puzzle.board();
    EXPECT_EQ(board.savePuzzle().saveData(), nlohmann::json::object());
    board.save();
    EXPECT_EQ(board.savePuzzle().saveData(), nlohmann::json::object());
    EXPECT_FALSE(board.savePuzzle().getValue("pieceTable"));
    const auto written = storage::readJson(puzzle.game().documents() / "puzzle_data_1.json");
    ASSERT_TRUE(written);
    EXPECT_EQ((*written)["gameMode"], 6);
    EXPECT_EQ((*written)["pieceTable"][0]["xScale"], 0.25);   // short decimal forms
}

TEST(SavePuzzle, aPackLevelKeepsItsOwnFile) {
    test::PuzzleBoard puzzle(6);
    puzzle.finishDropIn();
    PuzzlePiece& p = puzzle.piece(1, 1);
    puzzle.dragTo(p, Vec2{300, 200});
    puzzle.board().destroy();
    puzzle.open(6, 1, {{"appID", "org.example.pack"}});
    EXPECT_FALSE(puzzle.board().piecesInPlace);   // a fresh puzzle, dropping in
    EXPECT_TRUE(storage::pathExists(puzzle.game().documents() / "puzzle_data_1.json"));
    puzzle.finishDropIn();
    puzzle.dragTo(puzzle.piece(2, 1), Vec2{300, 200});
    EXPECT_TRUE(storage::pathExists(puzzle.game().documents() / "puzzle_data_org.example.pack_1.json"));
}

// Damaged, old or mismatched files never crash and never strand a piece.
TEST(SavePuzzle, aDamagedFileNeverLeavesAPieceOffTheBoard) {
    auto entry = [](int col, int row, nlohmann::json change = nlohmann::json::object()) {
        nlohmann::json e = {{"myCol", col},     {"myRow", row},     {"x", 300},        {"y", 150},
                            {"xScale", 0.5},    {"yScale", 0.5},    {"alpha", 1},      {"isDropped", true},
                            {"isTouched", true}, {"snapPieces", nlohmann::json::array()}};
        e.update(change);
        return e;
    };
    struct Case {
        const char* name;
        std::string text;
        bool dropIn;   // counts as no save at all
    };
    // Targets are filled in below from the built board, so only the named fault differs.
    const std::vector<Case> cases = {
        {"not JSON", "{\"pieceTable\": [", true},
        {"an array", "[]", true},
        {"empty", "{}", true},
        {"a number", "5", true},
        {"an unknown piece count", R"({"gameMode": 7, "pieceTable": []})", true},
        {"pieceTable of the wrong type", R"({"gameMode": 12, "pieceTable": "all"})", true},
        {"another cut's entries", "", false},
        {"columns and rows out of range", "", false},
        {"a partner that does not exist", "", false},
        {"wrong-typed fields", "", false},
        {"far away and huge", "", false},
        {"hidden edge piece, half placed group", "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::PuzzleBoard puzzle(12);
        puzzle.finishDropIn();
        auto target = [&](int col, int row) {
            const RightPlace& t = puzzle.piece(col, row).rightPlace;
            return nlohmann::json{{"x", t.x}, {"y", t.y}, {"width", t.width}, {"height", t.height}, {"state", false}};
        };
        std::string text = c.text;
        if (text.empty()) {
            nlohmann::json table = nlohmann::json::array();
            const std::string name = c.name;
            if (name == "another cut's entries") {
                table.push_back(entry(1, 1, {{"rightPlace", {{"x", 92}, {"y", 57.6}, {"width", 83}, {"height", 64}, {"state", true}}}}));
            } else if (name == "columns and rows out of range") {
                table.push_back(entry(5, 1, {{"rightPlace", target(4, 1)}}));
                table.push_back(entry(1, 0, {{"rightPlace", target(1, 1)}}));
            } else if (name == "a partner that does not exist") {
                table.push_back(entry(2, 2, {{"rightPlace", target(2, 2)},
                                             {"snapPieces", {{{"myCol", 9}, {"myRow", 9}}, {{"myCol", 3}, {"myRow", 2}}, "x"}}}));
            } else if (name == "wrong-typed fields") {
                table.push_back(entry(2, 2, {{"rightPlace", target(2, 2)}, {"x", "300"}}));
                table.push_back(entry(3, 2, {{"rightPlace", target(3, 2)}, {"isDropped", 1}}));
                table.push_back(entry(1, 3, {{"rightPlace", "here"}}));
                table.push_back(entry(2, 3, {{"rightPlace", target(2, 3)}, {"myCol", 2.5}}));
                table.push_back(42);
            } else if (name == "far away and huge") {
                table.push_back(entry(2, 2, {{"rightPlace", target(2, 2)}, {"x", -5000}, {"y", 9000}, {"xScale", 40}}));
                table.push_back(entry(3, 2, {{"rightPlace", target(3, 2)}, {"x", 1e300}}));
            } else {
                auto placedTarget = target(1, 1);
                placedTarget["state"] = true;
                table.push_back(entry(1, 1, {{"rightPlace", placedTarget}, {"isTouched", true},
                                             {"snapPieces", {{{"myCol", 2}, {"myRow", 1}}}}}));
                table.push_back(entry(2, 1, {{"rightPlace", target(2, 1)}, {"alpha", 0}, {"isTouched", false},
                                             {"snapPieces", {{{"myCol", 1}, {"myRow", 1}}}}}));
                table.push_back(entry(2, 2, {{"rightPlace", target(2, 2)}, {"alpha", 0}, {"isDropped", false}}));
            }
            text = nlohmann::json{{"gameMode", 12}, {"edgesHidden", false}, {"difficulty", "2"}, {"pieceTable", table}}.dump();
        }
        ASSERT_TRUE(storage::writeFile(puzzle.game().documents() / "puzzle_data_1.json", text));
        puzzle.board().destroy();
        puzzle.open(12);
        Manager& board = puzzle.board();
        ASSERT_EQ(board.pieces->size(), 12u);
        EXPECT_EQ(G().gameMode, 12);
        EXPECT_EQ(G().difficulty, 1);
        // Every piece the file does not bring back falls into its tray, so none of these is
        // ready at once; a file that counts as no save drops every piece in.
        EXPECT_FALSE(board.piecesInPlace);
        if (c.dropIn)
            for (auto* p : puzzle.pieces()) EXPECT_TRUE(p->transitionId.pending() || p->y < 0) << p->name;
        puzzle.finishDropIn();
        EXPECT_TRUE(board.piecesInPlace);
        expectEveryPieceOnTheBoard(puzzle.pieces());
        // And the puzzle can still be solved.
        for (auto* p : puzzle.pieces())
            if (!p->rightPlace.state) {
                puzzle.dragTo(*p, p->rightPlace);
                puzzle.game().advance(200);   // the completion check lifts the others above it
            }
        EXPECT_EQ(board.placedCount(), 12);
    }
}

TEST(SavePuzzle, afterCompletionTheFileIsEmptyAndThePuzzleStartsAfresh) {
    test::PuzzleBoard puzzle(6);
    puzzle.finishDropIn();
    for (auto* p : puzzle.pieces()) puzzle.dragTo(*p, p->rightPlace);
    puzzle.game().advance(250);
    const auto file = puzzle.game().documents() / "puzzle_data_1.json";
    EXPECT_EQ(storage::readJson(file), nlohmann::json::object());
    puzzle.board().destroy();
    puzzle.open(6);
    EXPECT_FALSE(puzzle.board().piecesInPlace);
}

}  // namespace
