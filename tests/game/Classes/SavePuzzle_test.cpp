#include "Classes/SavePuzzle.hpp"

#include <gtest/gtest.h>

#include <random>
#include <set>

#include "Classes/Manager.hpp"
#include "Dynamic_Content/Classes/ContentHandler.hpp"
#include "Globals.hpp"
#include "engine/input/HitTest.hpp"
#include "engine/storage/Files.hpp"
#include "support/game/PuzzleBoard.hpp"

namespace {

using engine::Vec2;
namespace storage = engine::storage;

Vec2 snapPoint(const PuzzlePiece& a, const PuzzlePiece& b) {
    return {a.rightPlace().x + (b.x - b.rightPlace().x), a.rightPlace().y + (b.y - b.rightPlace().y)};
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
        out[{p->myCol(), p->myRow()}] = {p->x,
                                         p->y,
                                         p->xScale,
                                         p->alpha,
                                         p->rightPlace().state,
                                         p->isDropped(),
                                         p->isTouched(),
                                         p->snapPieces().size()};
    return out;
}

// Every piece is where a child can reach it: placed on its target, or movable and at most half
// off the screen (568 x 320), and its group is consistent.
void expectEveryPieceOnTheBoard(const std::vector<PuzzlePiece*>& pieces) {
    for (auto* p : pieces) {
        SCOPED_TRACE(p->name);
        if (p->rightPlace().state) {
            EXPECT_FALSE(p->isTouched());
            EXPECT_FLOAT_EQ(p->x, p->rightPlace().x);
            EXPECT_FLOAT_EQ(p->y, p->rightPlace().y);
        } else {
            EXPECT_TRUE(p->isTouched());
            EXPECT_TRUE(p->touchHandler());
            EXPECT_GE(p->x, -p->shownWidth() / 2 - 1e-3);
            EXPECT_LE(p->x + p->shownWidth(), 568 + p->shownWidth() / 2 + 1e-3);
            EXPECT_LE(p->y + p->shownHeight(), 320 + p->shownHeight() / 2 + 1e-3);
        }
        EXPECT_TRUE(p->xScale == p->trayScale() || p->xScale == 0.5f);
        EXPECT_TRUE(p->alpha == 1 || (!p->isEdgePiece() && p->isTouched()));
        for (auto* m : p->snapPieces()) {
            EXPECT_NE(m, p);
            const auto partners = m->snapPieces();
            EXPECT_EQ(std::count(partners.begin(), partners.end(), p), 1);
            EXPECT_EQ(m->rightPlace().state, p->rightPlace().state);
        }
    }
}

TEST(SavePuzzle, fileNamesTellOwnPicturesAndPacksApart) {
    EXPECT_EQ(SavePuzzle::fileName(7, std::nullopt), "puzzle_data_7.json");
    EXPECT_EQ(SavePuzzle::fileName(7, "org.example.pack"), "puzzle_data_org.example.pack_7.json");
    // The longest id whose plain name still fits keeps the plain name.
    const std::string fits = "org." + std::string(255 - 19 - 4, 'a');
    EXPECT_EQ(SavePuzzle::fileName(7, fits), "puzzle_data_" + fits + "_7.json");
    EXPECT_EQ(SavePuzzle::fileName(7, fits).size(), 255u);
    // Longer ids are cut and told apart by a digest of the whole id.
    const std::string longA = "org." + std::string(ContentHandler::kMaxPackageIdLength - 6, 'a') + ".x";
    const std::string longB = "org." + std::string(ContentHandler::kMaxPackageIdLength - 6, 'a') + ".y";
    for (int level : {1, 24, 2147483647}) {
        SCOPED_TRACE(level);
        const std::string a = SavePuzzle::fileName(level, longA);
        EXPECT_LE(a.size(), 255u);
        EXPECT_EQ(a.rfind("puzzle_data_org.aaa", 0), 0u);
        EXPECT_NE(a.find('~'), std::string::npos);
        EXPECT_EQ(a.substr(a.size() - 6 - std::to_string(level).size()), "_" + std::to_string(level) + ".json");
        EXPECT_NE(a, SavePuzzle::fileName(level, longB));
        EXPECT_EQ(a, SavePuzzle::fileName(level, longA));
    }
}

// A pack of the longest valid ids (240 and 251 characters) saves every move and comes back.
TEST(SavePuzzle, aPackWithAVeryLongIdStillSavesAndRestores) {
    for (const std::size_t length : {std::size_t{240}, ContentHandler::kMaxPackageIdLength}) {
        SCOPED_TRACE(length);
        const std::string id = "org.example." + std::string(length - 12, 'p');
        ASSERT_TRUE(ContentHandler::isValidPackageId(id));
        test::PuzzleBoard puzzle(6);
        (void)storage::takeFailedQueuedWrites();  // what earlier tests left
        puzzle.open(6, 1, {{"appID", id}});
        puzzle.finishDropIn();
        puzzle.dragTo(puzzle.piece(2, 1), Vec2{300, 200});
        puzzle.board().destroy();
        EXPECT_TRUE(storage::pathExists(puzzle.game().documents() / SavePuzzle::fileName(1, id)));
        EXPECT_TRUE(storage::takeFailedQueuedWrites().empty());
        puzzle.open(6, 1, {{"appID", id}});
        EXPECT_TRUE(puzzle.board().piecesInPlace);  // restored: no drop-in
        EXPECT_TRUE(puzzle.piece(2, 1).isDropped());
    }
    EXPECT_FALSE(ContentHandler::isValidPackageId("org." + std::string(ContentHandler::kMaxPackageIdLength - 3, 'p')));
}

// A 30-piece puzzle with a placed piece, a group of three, a hidden inner piece and edges-only
// mode on comes back as it was, with 30 pieces although the piece count is now 12.
TEST(SavePuzzle, aPuzzleComesBackAsItWasSaved) {
    test::PuzzleBoard puzzle(30);
    puzzle.finishDropIn();
    Manager& board = puzzle.board();
    PuzzlePiece& placed = puzzle.piece(1, 1);
    puzzle.dragTo(placed, placed.rightPlace());
    puzzle.game().advance(200);
    PuzzlePiece& a = puzzle.piece(3, 3);
    PuzzlePiece& b = puzzle.piece(4, 3);
    PuzzlePiece& c = puzzle.piece(3, 4);
    test::PuzzleBoard::lay(a, {300, 150});
    test::PuzzleBoard::lay(b, snapPoint(b, a) + Vec2{2, 2});
    board.onPieceDrop(b);
    test::PuzzleBoard::lay(c, snapPoint(c, a) + Vec2{-3, 1});
    board.onPieceDrop(c);
    ASSERT_EQ(a.snapPieces().size(), 2u);
    ASSERT_TRUE(board.toggleEdges());
    puzzle.game().advance(200);
    PuzzlePiece& hidden = puzzle.piece(2, 2);
    ASSERT_FLOAT_EQ(hidden.alpha, 0);
    board.toggleDifficulty();
    const auto before = snapshot(puzzle.pieces());

    board.destroy();
    G().record.gameMode = 12;
    G().record.difficulty = 1;
    puzzle.open(12);
    EXPECT_EQ(G().record.gameMode, 30);
    ASSERT_EQ(board.pieces()->size(), 30u);
    EXPECT_TRUE(board.piecesInPlace);  // no drop-in
    EXPECT_EQ(G().record.difficulty, 2);
    EXPECT_TRUE(board.edgesHidden);
    EXPECT_EQ(snapshot(puzzle.pieces()), before) << "positions, scales, states and groups";
    EXPECT_FALSE(puzzle.piece(1, 1).touchHandler());
    PuzzlePiece& a2 = puzzle.piece(3, 3);
    for (auto* m : a2.snapPieces()) EXPECT_EQ(m->snapPieces().size(), 2u);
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
    puzzle.dragTo(p, p.rightPlace());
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
    EXPECT_TRUE(puzzle.piece(2, 2).rightPlace().state);
    EXPECT_FLOAT_EQ(puzzle.piece(4, 1).x, 300);
    EXPECT_FLOAT_EQ(puzzle.piece(4, 1).y, 200);
    EXPECT_TRUE(puzzle.piece(4, 1).isDropped());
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
    EXPECT_EQ((*written)["pieceTable"][0]["xScale"], 0.25);  // short decimal forms
}

TEST(SavePuzzle, aPackLevelKeepsItsOwnFile) {
    test::PuzzleBoard puzzle(6);
    puzzle.finishDropIn();
    PuzzlePiece& p = puzzle.piece(1, 1);
    puzzle.dragTo(p, Vec2{300, 200});
    puzzle.board().destroy();
    puzzle.open(6, 1, {{"appID", "org.example.pack"}});
    EXPECT_FALSE(puzzle.board().piecesInPlace);  // a fresh puzzle, dropping in
    EXPECT_TRUE(storage::pathExists(puzzle.game().documents() / "puzzle_data_1.json"));
    puzzle.finishDropIn();
    puzzle.dragTo(puzzle.piece(2, 1), Vec2{300, 200});
    EXPECT_TRUE(storage::pathExists(puzzle.game().documents() / "puzzle_data_org.example.pack_1.json"));
}

// Damaged, old or mismatched files never crash and never strand a piece.
TEST(SavePuzzle, aDamagedFileNeverLeavesAPieceOffTheBoard) {
    auto entry = [](int col, int row, nlohmann::json change = nlohmann::json::object()) {
        nlohmann::json e = {{"myCol", col},      {"myRow", row},
                            {"x", 300},          {"y", 150},
                            {"xScale", 0.5},     {"yScale", 0.5},
                            {"alpha", 1},        {"isDropped", true},
                            {"isTouched", true}, {"snapPieces", nlohmann::json::array()}};
        e.update(change);
        return e;
    };
    struct Case {
        const char* name;
        std::string text;
        bool dropIn;  // counts as no save at all
    };
    // Targets are filled in below from the built board, so only the named fault differs.
    const std::vector<Case> cases = {
        {"not JSON", "{\"pieceTable\": [", true},
        {"an array", "[]", true},
        {"empty", "{}", true},
        {"a number", "5", true},
        {"an unknown piece count", R"({"gameMode": 7, "pieceTable": []})", true},
        {"pieceTable of the wrong type", R"({"gameMode": 12, "pieceTable": "all"})", true},
        // Every kind of entry that does not fit, with its reason: BoardSave.entriesThatDoNotFitTheBoardAreSkippedWithTheirReason.
        {"another cut's entries", "", false},
        {"wrong-typed fields", "", false},
        {"hidden edge piece, half placed group", "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::PuzzleBoard puzzle(12);
        puzzle.finishDropIn();
        auto target = [&](int col, int row) {
            const RightPlace& t = puzzle.piece(col, row).rightPlace();
            return nlohmann::json{{"x", t.x}, {"y", t.y}, {"width", t.width}, {"height", t.height}, {"state", false}};
        };
        std::string text = c.text;
        if (text.empty()) {
            nlohmann::json table = nlohmann::json::array();
            const std::string name = c.name;
            if (name == "another cut's entries") {
                table.push_back(entry(
                    1, 1, {{"rightPlace", {{"x", 92}, {"y", 57.6}, {"width", 83}, {"height", 64}, {"state", true}}}}));
            } else if (name == "wrong-typed fields") {
                table.push_back(entry(2, 2, {{"rightPlace", target(2, 2)}, {"x", "300"}}));
                table.push_back(entry(3, 2, {{"rightPlace", target(3, 2)}, {"isDropped", 1}}));
                table.push_back(entry(1, 3, {{"rightPlace", "here"}}));
                table.push_back(entry(2, 3, {{"rightPlace", target(2, 3)}, {"myCol", 2.5}}));
                table.push_back(42);
            } else {
                auto placedTarget = target(1, 1);
                placedTarget["state"] = true;
                table.push_back(entry(1, 1,
                                      {{"rightPlace", placedTarget},
                                       {"isTouched", true},
                                       {"snapPieces", {{{"myCol", 2}, {"myRow", 1}}}}}));
                table.push_back(entry(2, 1,
                                      {{"rightPlace", target(2, 1)},
                                       {"alpha", 0},
                                       {"isTouched", false},
                                       {"snapPieces", {{{"myCol", 1}, {"myRow", 1}}}}}));
                table.push_back(entry(2, 2, {{"rightPlace", target(2, 2)}, {"alpha", 0}, {"isDropped", false}}));
            }
            text = nlohmann::json{{"gameMode", 12}, {"edgesHidden", false}, {"difficulty", "2"}, {"pieceTable", table}}
                       .dump();
        }
        ASSERT_TRUE(storage::writeFile(puzzle.game().documents() / "puzzle_data_1.json", text));
        puzzle.board().destroy();
        puzzle.open(12);
        Manager& board = puzzle.board();
        ASSERT_EQ(board.pieces()->size(), 12u);
        EXPECT_EQ(G().record.gameMode, 12);
        EXPECT_EQ(G().record.difficulty, 1);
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
            if (!p->rightPlace().state) {
                puzzle.dragTo(*p, p->rightPlace());
                puzzle.game().advance(200);  // the completion check lifts the others above it
            }
        EXPECT_EQ(board.placedCount(), 12);
    }
}

// A file written before groups were pulled back as one may hold a joined pair off the screen,
// or torn apart: it comes back whole, in the picture's shape, and at most half off the screen.
TEST(SavePuzzle, aJoinedGroupComesBackAsOneRigidUnit) {
    struct Case {
        const char* what;
        Vec2 first;  // where the file has piece 2,3; piece 3,3 lies beside it
        float tear;  // how far the file has 3,3 away from where it joins 2,3
    };
    // Through the file and the board; the rule's cases: BoardSave.aJoinedGroupComesBackAsOneRigidClosedUnit.
    for (const Case& c : {Case{"torn apart beyond the left edge", {-300, 150}, 6.4f}}) {
        SCOPED_TRACE(c.what);
        test::PuzzleBoard puzzle(12);
        puzzle.finishDropIn();
        PuzzlePiece& a = puzzle.piece(2, 3);
        PuzzlePiece& b = puzzle.piece(3, 3);
        test::PuzzleBoard::lay(a, c.first);
        test::PuzzleBoard::lay(b, snapPoint(b, a) + Vec2{c.tear, 0});
        a.setSnapPieces({&b});
        b.setSnapPieces({&a});
        puzzle.board().save();
        puzzle.board().destroy();
        puzzle.open(12);
        PuzzlePiece& a2 = puzzle.piece(2, 3);
        PuzzlePiece& b2 = puzzle.piece(3, 3);
        ASSERT_EQ(a2.snapPieces(), std::vector<PuzzlePiece*>{&b2});
        EXPECT_NEAR(b2.x - b2.rightPlace().x, a2.x - a2.rightPlace().x, 1e-3) << "the picture's shape";
        EXPECT_NEAR(b2.y - b2.rightPlace().y, a2.y - a2.rightPlace().y, 1e-3);
        expectEveryPieceOnTheBoard(puzzle.pieces());
    }
}

TEST(SavePuzzle, afterCompletionTheFileIsEmptyAndThePuzzleStartsAfresh) {
    test::PuzzleBoard puzzle(6);
    puzzle.finishDropIn();
    for (auto* p : puzzle.pieces()) puzzle.dragTo(*p, p->rightPlace());
    puzzle.game().advance(250);
    const auto file = puzzle.game().documents() / "puzzle_data_1.json";
    EXPECT_EQ(storage::readJson(file), nlohmann::json::object());
    puzzle.board().destroy();
    puzzle.open(6);
    EXPECT_FALSE(puzzle.board().piecesInPlace);
}

// --- Restoring reproduces the board left: random play, then a rebuild from the file ---

// What the restore must bring back of one piece; positions to 1/1000 of a unit.
struct PieceState {
    float x, y, xScale, yScale, alpha;
    bool placed, dropped, movable;
    std::set<std::pair<int, int>> group;
};

std::map<std::pair<int, int>, PieceState> boardState(const std::vector<PuzzlePiece*>& pieces) {
    std::map<std::pair<int, int>, PieceState> out;
    for (const PuzzlePiece* p : pieces) {
        PieceState s{p->x,           p->y,           p->xScale, p->yScale, p->alpha, p->rightPlace().state,
                     p->isDropped(), p->isTouched(), {}};
        for (const PuzzlePiece* m : p->snapPieces()) s.group.insert({m->myCol(), m->myRow()});
        out[{p->myCol(), p->myRow()}] = s;
    }
    return out;
}

// A random child on one board: drags anywhere (off the screen too, so pieces are pulled back),
// drops beside neighbours (snaps), now and then onto the place, and both switches.
class RandomPlay {
public:
    // `edgeChance`: how likely the child takes an edge piece when one is there to take; a shy
    // child leaves edge pieces in the trays, so edges-only mode does not end by itself.
    RandomPlay(test::PuzzleBoard& puzzle, unsigned seed, double edgeChance)
        : m_puzzle(puzzle), m_random(seed), m_edgeChance(edgeChance) {}

    void act() {
        const int pick = uniform(0, 99);
        if (pick < 40) return dragAnywhere();
        if (pick < 84) return dropBesideANeighbour();
        if (pick < 88) return place();
        if (pick < 96) {
            m_puzzle.board().toggleEdges();
            return m_puzzle.game().advance(uniform(0, 1) ? 200 : 60);  // now and then mid-fade
        }
        m_puzzle.board().toggleDifficulty();
        m_puzzle.game().advance(250);
    }

private:
    int uniform(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(m_random); }
    float uniformF(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(m_random); }

    // A point where a finger reaches `p` first, from a 5 x 5 grid over its bounds.
    std::optional<Vec2> reachable(PuzzlePiece& p) {
        const engine::Rect b = p.contentBounds();
        for (int i = 1; i <= 5; ++i)
            for (int j = 1; j <= 5; ++j) {
                const Vec2 at{b.x + b.width * static_cast<float>(i) / 6, b.y + b.height * static_cast<float>(j) / 6};
                for (auto* object : engine::hitObjects(m_puzzle.game().engine().stage(), at))
                    if (auto* hit = dynamic_cast<PuzzlePiece*>(object)) {
                        if (hit == &p) return at;
                        break;
                    }
            }
        return std::nullopt;
    }

    PuzzlePiece* anyMovable() {
        std::vector<PuzzlePiece*> movable;
        const bool edge = std::bernoulli_distribution(m_edgeChance)(m_random);
        for (auto* p : m_puzzle.pieces())
            if (p->isTouched() && p->alpha >= 1 && (p->isEdgePiece() == edge || p->isDropped())) movable.push_back(p);
        if (movable.empty()) return nullptr;
        return movable[static_cast<std::size_t>(uniform(0, static_cast<int>(movable.size()) - 1))];
    }

    // Takes `p` where a finger reaches it and lets go with its corner at `corner`, though never
    // onto its place when that would finish the puzzle (a finished puzzle leaves no save).
    void dragTo(PuzzlePiece& p, Vec2 corner) {
        const auto start = reachable(p);
        if (!start) return;
        const RightPlace& t = p.rightPlace();
        const bool onPlace =
            std::fabs(corner.x - t.x) < t.width / 4 + 1 && std::fabs(corner.y - t.y) < t.height / 4 + 1;
        const int n = static_cast<int>(m_puzzle.pieces().size());
        if (onPlace && m_puzzle.board().placedCount() + 1 + static_cast<int>(p.snapPieces().size()) >= n)
            corner.x += t.width / 2;
        m_puzzle.touch(engine::TouchPhase::began, *start);
        const Vec2 shift{corner.x - p.x, corner.y - p.y};  // after the grab's growth to board scale
        m_puzzle.touch(engine::TouchPhase::moved, *start + shift * 0.5f);
        m_puzzle.touch(engine::TouchPhase::moved, *start + shift);
        m_puzzle.touch(engine::TouchPhase::ended, *start + shift);
        m_puzzle.game().advance(250);  // the slide and the completion check
    }

    void dragAnywhere() {
        if (PuzzlePiece* p = anyMovable()) dragTo(*p, {uniformF(-250, 700), uniformF(-250, 450)});
    }

    void dropBesideANeighbour() {
        PuzzlePiece* p = anyMovable();
        if (!p) return;
        for (PuzzlePiece* q : m_puzzle.pieces()) {
            const bool neighbour = std::abs(p->myCol() - q->myCol()) + std::abs(p->myRow() - q->myRow()) == 1;
            if (!neighbour || !q->isDropped() || q->rightPlace().state) continue;
            const auto members = p->snapPieces();
            if (std::find(members.begin(), members.end(), q) != members.end()) continue;
            return dragTo(*p, snapPoint(*p, *q) + Vec2{uniformF(-6, 6), uniformF(-6, 6)});
        }
        dragAnywhere();
    }

    void place() {
        if (PuzzlePiece* p = anyMovable())
            dragTo(*p, {p->rightPlace().x + uniformF(-5, 5), p->rightPlace().y + uniformF(-5, 5)});
    }

    test::PuzzleBoard& m_puzzle;
    std::mt19937 m_random;
    double m_edgeChance;
};

// Several times during a random play the board is saved, restored from the file (onto the
// board as it was left, then onto a rebuilt one) and compared piece by piece with the board
// left; play goes on on the rebuilt board.
TEST(SavePuzzle, aRestoreReproducesTheBoardLeftAfterRandomPlay) {
    struct Run {
        int pieces, actions;
        unsigned seed;
        double edgeChance;
    };
    constexpr int kRounds = 5;
    int hiddenSeen = 0, groupedSeen = 0, placedSeen = 0;
    for (const Run& run : {Run{9, 150, 1, 0.5}, Run{12, 150, 5, 0.05}, Run{16, 200, 2, 0.3}, Run{30, 250, 3, 0.05},
                           Run{56, 250, 6, 0.5}, Run{72, 300, 4, 0.1}}) {
        test::PuzzleBoard puzzle(run.pieces);
        puzzle.finishDropIn();
        RandomPlay child(puzzle, run.seed, run.edgeChance);
        Manager& board = puzzle.board();
        for (int round = 0; round < kRounds; ++round) {
            SCOPED_TRACE(std::to_string(run.pieces) + " pieces, round " + std::to_string(round));
            for (int i = 0; i < run.actions / kRounds; ++i) child.act();
            if (round % 2 == 1 && !board.edgesHidden) board.toggleEdges();  // left with inner pieces hidden
            puzzle.game().advance(300);                                     // every fade has ended
            ASSERT_LT(board.placedCount(), run.pieces);
            board.save();
            const auto before = boardState(puzzle.pieces());
            const bool edgesHidden = board.edgesHidden;
            const int difficulty = G().record.difficulty;

            const auto expectAsSaved = [&] {
                ASSERT_EQ(G().record.gameMode, run.pieces);
                EXPECT_TRUE(board.piecesInPlace);
                EXPECT_EQ(board.edgesHidden, edgesHidden);
                EXPECT_EQ(G().record.difficulty, difficulty);
                const auto after = boardState(puzzle.pieces());
                for (const auto& [at, was] : before) {
                    SCOPED_TRACE("piece " + std::to_string(at.first) + "," + std::to_string(at.second));
                    const PieceState& now = after.at(at);
                    EXPECT_NEAR(now.x, was.x, 1e-3);
                    EXPECT_NEAR(now.y, was.y, 1e-3);
                    EXPECT_EQ(now.xScale, was.xScale);
                    EXPECT_EQ(now.yScale, was.yScale);
                    EXPECT_EQ(now.alpha, was.alpha);
                    EXPECT_EQ(now.placed, was.placed);
                    EXPECT_EQ(now.dropped, was.dropped);
                    EXPECT_EQ(now.movable, was.movable);
                    EXPECT_EQ(now.group, was.group);
                }
                // A placed piece shows as part of the placed picture, every other one by itself.
                for (const PuzzlePiece* p : puzzle.pieces()) EXPECT_EQ(p->isVisible, !p->rightPlace().state) << p->name;
            };
            // Onto the board as the play left it (its pieces dealt anew first)...
            G().record.difficulty = 1;
            ASSERT_TRUE(board.restoreSaved());
            puzzle.game().advance(20);
            {
                SCOPED_TRACE("restored onto the standing board");
                expectAsSaved();
            }
            // ...and onto a board built again.
            board.destroy();
            G().record.gameMode = 6;
            G().record.difficulty = 1;
            puzzle.open(6);
            puzzle.game().advance(20);
            {
                SCOPED_TRACE("restored onto a rebuilt board");
                expectAsSaved();
            }
            for (const auto& [at, was] : before) {
                hiddenSeen += was.alpha < 1;
                groupedSeen += !was.group.empty() && !was.placed;
                placedSeen += was.placed;
            }
        }
    }
    // The play left hidden pieces, loose groups and placed pieces to restore.
    EXPECT_GT(hiddenSeen, 0);
    EXPECT_GT(groupedSeen, 0);
    EXPECT_GT(placedSeen, 0);
}

}  // namespace
