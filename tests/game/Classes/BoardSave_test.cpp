// The saved puzzle's format over a plain model: writing entries and documents, reading a piece
// table back and making what it restores consistent. No engine, no files.
#include "Classes/BoardSave.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

#include "support/BoardModels.hpp"

namespace {

using engine::Vec2;
using nlohmann::json;
using test::gridModel;
using test::lay;
using test::snapPoint;

TEST(BoardSave, anEntryHoldsEveryFieldWithTheShortestExactNumbers) {
    Board::Model model = gridModel(3, 2);
    const int a = model.find(2, 1), b = model.find(3, 1);
    lay(model, a, {41.1f, 1.0f / 3});
    lay(model, b, snapPoint(model, b, a));
    model.at(a).group = {b};
    model.at(b).group = {a};
    model.at(a).alpha = std::numeric_limits<float>::quiet_NaN();  // never written as such
    EXPECT_EQ(Board::pieceEntry(model, a).dump(),
              R"({"alpha":0.0,"isDropped":true,"isTouched":true,"myCol":2,"myRow":1,)"
              R"("rightPlace":{"height":30.0,"state":false,"width":40.0,"x":140.0,"y":50.0},)"
              R"("snapPieces":[{"myCol":3,"myRow":1}],"x":41.1,"xScale":0.5,"y":0.33333334,"yScale":0.5})");
    const json doc = Board::document(model, 6, true, 3);
    EXPECT_EQ(doc["gameMode"], 6);
    EXPECT_EQ(doc["edgesHidden"], true);
    EXPECT_EQ(doc["difficulty"], 3);
    ASSERT_EQ(doc["pieceTable"].size(), 6u);
    EXPECT_EQ(doc["pieceTable"][static_cast<std::size_t>(b)], Board::pieceEntry(model, b));  // in model order
}

// A board left after some play: placed pieces, a dropped group, a hidden inner piece, pieces in
// the tray. Its document read into the same board fresh from its trays gives the same document.
TEST(BoardSave, aRestoredModelWritesTheDocumentItWasRestoredFrom) {
    std::mt19937 rng(7);
    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE(round);
        Board::Model played = gridModel(5, 4);
        std::uniform_real_distribution<float> where(0, 400);
        for (int i = 0; i < played.size(); ++i) {
            switch (rng() % 4) {
                case 0: break;  // still in its tray
                case 1:
                    lay(played, i, {where(rng), where(rng) * 0.7f});
                    played.at(i).rightPlace.state = true;
                    played.at(i).isTouched = false;
                    played.at(i).x = played.at(i).rightPlace.x;
                    played.at(i).y = played.at(i).rightPlace.y;
                    break;
                default: lay(played, i, {where(rng), where(rng) * 0.7f}); break;
            }
        }
        // Join dropped neighbours where they lie, as snapping would.
        for (int i = 0; i < played.size(); ++i)
            for (int j = 0; j < played.size(); ++j) {
                Board::Piece &p = played.at(i), &q = played.at(j);
                const bool neighbours = std::abs(p.col - q.col) + std::abs(p.row - q.row) == 1;
                if (!neighbours || !p.isDropped || !q.isDropped || p.rightPlace.state || q.rightPlace.state) continue;
                if (!p.group.empty() || !q.group.empty() || rng() % 2) continue;
                const Vec2 t = snapPoint(played, i, j);
                p.x = t.x;
                p.y = t.y;
                Board::merge(played, i, j);
            }
        // Pulled back onto the screen, as every drop does.
        for (int i = 0; i < played.size(); ++i)
            if (played.at(i).isDropped && !played.at(i).rightPlace.state) Board::keepGroupOnScreen(played, i, 568, 320);
        const int inner = played.find(3, 2);
        if (Board::switchable(played, inner)) played.at(inner).alpha = 0;
        const json saved = Board::document(played, 20, true, 2);

        Board::Model fresh = gridModel(5, 4);
        const Board::Restored restored = Board::restore(fresh, saved["pieceTable"], true, 568, 320);
        EXPECT_TRUE(restored.missing.empty());
        EXPECT_TRUE(restored.warnings.empty());
        EXPECT_EQ(Board::document(fresh, 20, true, 2), saved);
    }
}

// Every piece is where a child can reach it: placed on its target, or movable and at most half
// off the screen (568 x 320); its group is consistent; only a switchable piece is hidden.
void expectEveryPieceOnTheBoard(const Board::Model& model) {
    for (int i = 0; i < model.size(); ++i) {
        const Board::Piece& p = model.at(i);
        SCOPED_TRACE(testing::Message() << "piece " << p.col << "," << p.row);
        if (p.rightPlace.state) {
            EXPECT_FALSE(p.isTouched);
            EXPECT_FLOAT_EQ(p.x, p.rightPlace.x);
            EXPECT_FLOAT_EQ(p.y, p.rightPlace.y);
        } else {
            EXPECT_TRUE(p.isTouched);
            EXPECT_GE(p.x, -p.shownWidth() / 2 - 1e-3);
            EXPECT_LE(p.x + p.shownWidth(), 568 + p.shownWidth() / 2 + 1e-3);
            EXPECT_GE(p.y, -p.shownHeight() / 2 - 1e-3);
            EXPECT_LE(p.y + p.shownHeight(), 320 + p.shownHeight() / 2 + 1e-3);
        }
        EXPECT_TRUE(p.xScale == p.trayScale || p.xScale == Board::kBoardScale);
        EXPECT_TRUE(p.alpha == 1 || Board::switchable(model, i));
        for (int m : p.group) {
            EXPECT_NE(m, i);
            EXPECT_EQ(std::count(model.at(m).group.begin(), model.at(m).group.end(), i), 1);
            EXPECT_EQ(model.at(m).rightPlace.state, p.rightPlace.state);
        }
    }
}

TEST(BoardSave, entriesThatDoNotFitTheBoardAreSkippedWithTheirReason) {
    // 4 x 3; every entry below starts from piece (c, r) dropped at (300, 150) on its own target.
    const Board::Model board = gridModel(4, 3);
    auto entry = [&board](int col, int row, const json& change = json::object()) {
        Board::Model one = board;
        const int i = one.find(col, row) >= 0 ? one.find(col, row) : 0;
        lay(one, i, {300, 150});
        json e = Board::pieceEntry(one, i);
        e["myCol"] = col;
        e["myRow"] = row;
        e.update(change);
        return e;
    };
    const json placed = {{"x", 100}, {"y", 50}, {"width", 40}, {"height", 30}, {"state", true}};
    struct Case {
        const char* name;
        json table;
        std::vector<std::string> warnings;
        int restored;
    };
    const std::vector<Case> cases = {
        {"another cut's target",
         {entry(1, 1, {{"rightPlace", {{"x", 92}, {"y", 57.6}, {"width", 83}, {"height", 64}, {"state", true}}}})},
         {"Saved piece not restored, piece 1,1: its saved target differs from its place on this board"},
         0},
        {"a target within a unit is this piece's", {entry(1, 1, {{"rightPlace", placed}})}, {}, 1},
        {"older files name the target writePlace",
         {[&] {
             json e = entry(2, 2);
             e["writePlace"] = e["rightPlace"];
             e.erase("rightPlace");
             return e;
         }()},
         {},
         1},
        {"columns and rows out of range",
         {entry(5, 1), entry(1, 0)},
         {"Saved piece not restored, piece 5,1: no such piece in this puzzle",
          "Saved piece not restored, piece 1,0: no such piece in this puzzle"},
         0},
        {"wrong-typed fields",
         {entry(2, 2, {{"x", "300"}}), entry(3, 2, {{"isDropped", 1}}), entry(1, 3, {{"rightPlace", "here"}}),
          entry(2, 3, {{"myCol", 2.5}}), 42},
         {"Saved piece not restored, piece 2,2: its position, target or state cannot be read",
          "Saved piece not restored, piece 3,2: its position, target or state cannot be read",
          "Saved piece not restored, piece 1,3: its position, target or state cannot be read",
          "Saved piece not restored, an entry without a column and row",
          "Saved piece not restored, an entry that is not an object"},
         0},
        {"too far to be a number",
         {entry(3, 2, {{"x", 1e300}})},
         {"Saved piece not restored, piece 3,2: its position, target or state cannot be read"},
         0},
        {"a second entry of a piece",
         {entry(2, 2), entry(2, 2, {{"x", 10}})},
         {"Saved piece not restored, piece 2,2: a second entry"},
         1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Board::Model model = board;
        const Board::Restored restored = Board::restore(model, c.table, false, 568, 320);
        std::vector<std::string> expected = c.warnings;
        const int missing = model.size() - c.restored;
        expected.push_back(std::to_string(missing) +
                           " of 12 pieces not in the saved puzzle: they fall into their trays again");
        EXPECT_EQ(restored.warnings, expected);
        EXPECT_EQ(static_cast<int>(restored.missing.size()), missing);
        expectEveryPieceOnTheBoard(model);
    }
    Board::Model model = board;
    EXPECT_TRUE(Board::restore(model, json("all"), false, 568, 320).warnings.empty());  // no table, no restore
    EXPECT_TRUE(Board::restore(model, json("all"), false, 568, 320).missing.empty());
}

TEST(BoardSave, whatIsRestoredIsMadeConsistent) {
    const Board::Model board = gridModel(4, 3);
    auto entry = [&board](int col, int row, const json& change) {
        Board::Model one = board;
        const int i = one.find(col, row);
        lay(one, i, {300, 150});
        json e = Board::pieceEntry(one, i);
        e.update(change);
        return e;
    };
    json placedTarget = Board::pieceEntry(board, board.find(1, 1))["rightPlace"];
    placedTarget["state"] = true;
    const json table = {
        // Placed, but saved movable and linked to a loose piece: immovable on its target, unlinked.
        entry(1, 1,
              {{"rightPlace", placedTarget}, {"isTouched", true}, {"snapPieces", {{{"myCol", 2}, {"myRow", 1}}}}}),
        // An edge piece saved hidden and immovable: movable and shown.
        entry(2, 1, {{"alpha", 0}, {"isTouched", false}, {"snapPieces", {{{"myCol", 1}, {"myRow", 1}}}}}),
        // An inner piece hidden in the tray, at a scale no state has: tray scale, still hidden.
        entry(2, 2, {{"alpha", 0}, {"isDropped", false}, {"xScale", 40}}),
        // Far off the screen: pulled back.
        entry(3, 2, {{"x", -5000}, {"y", 9000}}),
        // A partner that does not exist and one that is not restored.
        entry(3, 3, {{"snapPieces", {{{"myCol", 9}, {"myRow", 9}}, {{"myCol", 4}, {"myRow", 3}}, "x"}}}),
    };
    Board::Model model = board;
    const Board::Restored restored = Board::restore(model, table, true, 568, 320);
    EXPECT_EQ(restored.missing.size(), 7u);
    expectEveryPieceOnTheBoard(model);
    const Board::Piece& corner = model.at(model.find(1, 1));
    EXPECT_TRUE(corner.rightPlace.state);
    EXPECT_TRUE(corner.group.empty());
    const Board::Piece& edge = model.at(model.find(2, 1));
    EXPECT_TRUE(edge.isTouched);
    EXPECT_FLOAT_EQ(edge.alpha, 1);
    const Board::Piece& hidden = model.at(model.find(2, 2));
    EXPECT_FLOAT_EQ(hidden.alpha, 0);
    EXPECT_FLOAT_EQ(hidden.xScale, hidden.trayScale);
    const Board::Piece& far = model.at(model.find(3, 2));
    EXPECT_FLOAT_EQ(far.x, -20);
    EXPECT_FLOAT_EQ(far.y, 305);
    EXPECT_TRUE(model.at(model.find(3, 3)).group.empty());
    // With the mode off nothing stays hidden.
    Board::Model shown = board;
    Board::restore(shown, table, false, 568, 320);
    EXPECT_FLOAT_EQ(shown.at(shown.find(2, 2)).alpha, 1);
}

// A file written before groups were pulled back as one may hold a group off the screen, or
// torn apart, or linked one way only: it comes back whole, in the picture's shape.
TEST(BoardSave, aJoinedGroupComesBackAsOneRigidClosedUnit) {
    struct Case {
        const char* what;
        Vec2 first;  // where the file has piece 2,3; pieces 3,3 and 4,3 lie beside it
        float tear;  // how far the file has 3,3 away from where it joins 2,3
    };
    for (const Case& c : {Case{"beyond the bottom-left corner", {-400, 550}, 0}, Case{"torn apart", {200, 150}, -57.6f},
                          Case{"torn apart beyond the left edge", {-300, 150}, 6.4f}}) {
        SCOPED_TRACE(c.what);
        Board::Model played = gridModel(5, 4);
        const int a = played.find(2, 3), b = played.find(3, 3), d = played.find(4, 3);
        lay(played, a, c.first);
        lay(played, b, snapPoint(played, b, a) + Vec2{c.tear, 0});
        lay(played, d, snapPoint(played, d, a));
        // Links one way only: a - b, b - d.
        played.at(a).group = {b};
        played.at(b).group = {d};
        const json table = Board::document(played, 20, false, 1)["pieceTable"];
        Board::Model model = gridModel(5, 4);
        Board::restore(model, table, false, 568, 320);
        EXPECT_EQ(model.at(a).group, (std::vector<int>{b, d}));  // saved partners first
        EXPECT_EQ(model.at(b).group, (std::vector<int>{d, a}));
        EXPECT_EQ(model.at(d).group, (std::vector<int>{a, b}));
        for (int m : {b, d}) {
            EXPECT_NEAR(model.at(m).x - model.at(m).rightPlace.x, model.at(a).x - model.at(a).rightPlace.x, 1e-3);
            EXPECT_NEAR(model.at(m).y - model.at(m).rightPlace.y, model.at(a).y - model.at(a).rightPlace.y, 1e-3);
        }
        expectEveryPieceOnTheBoard(model);
    }
}

TEST(BoardSave, theSavedOrderListsEveryReadableEntryInFileOrder) {
    const json table = {
        {{"myCol", 3}, {"myRow", 1}}, 5, {{"myCol", 1.5}, {"myRow", 1}}, {{"myRow", 2}}, {{"myCol", 1}, {"myRow", 2}}};
    EXPECT_EQ(Board::savedOrder(table), (std::vector<std::pair<int, int>>{{3, 1}, {1, 2}}));
    EXPECT_TRUE(Board::savedOrder(json::object()).empty());
}

}  // namespace
