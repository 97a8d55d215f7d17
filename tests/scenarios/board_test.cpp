// The board keeps its promise to a child through the scripted driver: a group dropped off the
// screen comes back whole, a hidden piece that joins an edge piece is seen, a completion cut
// short by the end of the game completes on the next visit, a piece the save cannot bring back
// falls into its tray where it can be seen, and however the game ends, the player record
// counts the run. (The finished picture itself is checked in solve_test.cpp.)

#include <gtest/gtest.h>

#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/storage/Files.hpp"
#include "support/BoardGeometry.hpp"
#include "support/DriverSession.hpp"
#include "support/DriverSolve.hpp"
#include "support/DriverTree.hpp"
#include "support/ScratchDir.hpp"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using test::board::Point;

constexpr int kCols = 4, kRows = 3;  // the cut of 12 pieces
constexpr const char* kTwelvePieces = R"(goto Scenes.PuzzleTestScene {"levelId": 1, "gameMode": 12})";
constexpr const char* kEdgesButton = "tap 234 16";  // the play screen's top row, 50 units left of the middle

const std::vector<std::string> kDevice = {"set seed 5", "set time 2024-05-01T09:30:00"};

const json& pieceAt(const json& pieces, int col, int row) {
    for (const auto& p : pieces)
        if (p["myCol"] == col && p["myRow"] == row) return p;
    throw std::runtime_error("no piece " + std::to_string(col) + "," + std::to_string(row));
}

Point cornerOf(const json& p) { return {p["x"].get<float>(), p["y"].get<float>()}; }
Point targetOf(const json& p) { return {p["rightPlace"]["x"].get<float>(), p["rightPlace"]["y"].get<float>()}; }

// The drag that leaves the piece's top-left corner at `corner`: a piece taken from the tray
// grows to board scale centred under the finger, a piece on the board follows the finger.
std::string dropLine(const json& p, Point corner) {
    const Point from = test::board::bodyPoint(p, kCols, kRows);
    const bool fromTray = p["xScale"].get<float>() != test::board::kBoardScale;
    const Point to = fromTray ? Point{corner.x + p["rightPlace"]["width"].get<float>() / 2,
                                      corner.y + p["rightPlace"]["height"].get<float>() / 2}
                              : Point{from.x + corner.x - p["x"].get<float>(), from.y + corner.y - p["y"].get<float>()};
    return test::board::dragLine(from, to, 100);
}

// Where `a` lies when it joins `b` as in the finished picture, plus `off`.
Point joinPoint(const json& a, const json& b, Point off) {
    return {targetOf(a).x + cornerOf(b).x - targetOf(b).x + off.x,
            targetOf(a).y + cornerOf(b).y - targetOf(b).y + off.y};
}

bool joined(const json& a, const json& b) {
    for (const auto& m : a["snapPieces"])
        if (m["myCol"] == b["myCol"] && m["myRow"] == b["myRow"]) return true;
    return false;
}

struct Session {
    Session(const fs::path& dir) : game(dir, kDevice) {
        game.send("settle 5000");
        game.send("alert 1");  // whatever start-up shows over the screen
    }
    // The play screen from the level grid's first tile; the first visit chooses 12 pieces.
    json openPlayScreen(bool firstVisit) {
        game.send(R"(goto Scenes.LevelScene {"fromMenu": false})");
        game.send("settle");
        game.send("tap 131 96");
        game.send("advance 600");
        if (firstVisit) game.send("tap 224 160");  // the third count image of the overlay
        game.send("advance 1500");
        return game.dump("pieces");
    }
    test::DriverSession game;
};

fs::path documentsOf(const test::ScratchDir& dir) { return dir.path() / "data" / "documents"; }

// Item by item as a child plays ---------------------------------------------------------------

// Two pieces of the bottom row joined and dragged far below the screen: the group is pulled back
// as one, the file holds it where the child sees it, and the next visit brings it back so.
TEST(BoardScenario, aGroupDroppedOffTheScreenIsSavedAndRestoredAsOneRigidUnit) {
    test::ScratchDir dir{"board-group"};
    json before;
    {
        Session s(dir.path());
        auto& game = s.game;
        game.send(kTwelvePieces);
        game.send("advance 1500");
        json pieces = game.dump("pieces");
        game.send(dropLine(pieceAt(pieces, 2, 3), {200, 150}));
        pieces = game.dump("pieces");
        game.send(dropLine(pieceAt(pieces, 3, 3), joinPoint(pieceAt(pieces, 3, 3), pieceAt(pieces, 2, 3), {3, 2})));
        pieces = game.dump("pieces");
        ASSERT_TRUE(joined(pieceAt(pieces, 2, 3), pieceAt(pieces, 3, 3)));
        const json a = pieceAt(pieces, 2, 3);
        game.send(dropLine(a, {cornerOf(a).x - 600, cornerOf(a).y + 400}));  // far beyond the bottom-left corner
        game.send("advance 500");
        before = game.dump("pieces");
        const json& a1 = pieceAt(before, 2, 3);
        const json& b1 = pieceAt(before, 3, 3);
        // Pulled back together: each member at most half off the screen, the left one at the limit.
        for (const json* m : {&a1, &b1}) {
            const float w = (*m)["rightPlace"]["width"].get<float>(), h = (*m)["rightPlace"]["height"].get<float>();
            EXPECT_GE((*m)["x"].get<float>(), -w / 2 - 1e-3);
            EXPECT_LE((*m)["y"].get<float>() + h, 320 + h / 2 + 1e-3);
        }
        EXPECT_NEAR(a1["x"].get<float>(), -a1["rightPlace"]["width"].get<float>() / 2, 1e-3);
        EXPECT_NEAR(a1["y"].get<float>() - a1["rightPlace"]["y"].get<float>(),
                    b1["y"].get<float>() - b1["rightPlace"]["y"].get<float>(), 1e-3);
        EXPECT_NEAR(a1["x"].get<float>() - a1["rightPlace"]["x"].get<float>(),
                    b1["x"].get<float>() - b1["rightPlace"]["x"].get<float>(), 1e-3);
        game.send("system exit");
        EXPECT_EQ(game.finish().exitStatus, 0);
    }
    // The file holds what the child saw.
    const auto saved = engine::storage::readJson(documentsOf(dir) / "puzzle_data_1.json");
    ASSERT_TRUE(saved);
    for (const auto& [col, row] : {std::pair{2, 3}, std::pair{3, 3}}) {
        const json& file = pieceAt((*saved)["pieceTable"], col, row);
        EXPECT_NEAR(file["x"].get<float>(), pieceAt(before, col, row)["x"].get<float>(), 1e-3) << col << "," << row;
        EXPECT_NEAR(file["y"].get<float>(), pieceAt(before, col, row)["y"].get<float>(), 1e-3) << col << "," << row;
    }

    Session s(dir.path());
    s.game.send(kTwelvePieces);
    s.game.send("advance 100");
    const json after = s.game.dump("pieces");
    for (const auto& was : before) {
        const json& now = pieceAt(after, was["myCol"], was["myRow"]);
        SCOPED_TRACE(test::board::pieceName(was));
        EXPECT_NEAR(now["x"].get<float>(), was["x"].get<float>(), 1e-3);
        EXPECT_NEAR(now["y"].get<float>(), was["y"].get<float>(), 1e-3);
    }
    EXPECT_TRUE(joined(pieceAt(after, 2, 3), pieceAt(after, 3, 3)));
    EXPECT_EQ(s.game.finish().exitStatus, 0);
}

// Edges-only mode on, an edge piece dropped next to a hidden inner piece: they join, and the
// inner piece is seen from then on, through the end of the mode and once the group is placed.
TEST(BoardScenario, anEdgePieceThatJoinsAHiddenInnerPieceShowsIt) {
    test::ScratchDir dir{"board-edges"};
    Session s(dir.path());
    auto& game = s.game;
    json pieces = s.openPlayScreen(true);
    ASSERT_EQ(pieces.size(), 12u);
    game.send(dropLine(pieceAt(pieces, 2, 2), {250, 120}));
    game.send(kEdgesButton);
    game.send("advance 300");
    pieces = game.dump("pieces");
    ASSERT_EQ(pieceAt(pieces, 2, 2)["alpha"], 0) << "edges-only mode hides the loose inner piece";
    game.send(dropLine(pieceAt(pieces, 2, 1), joinPoint(pieceAt(pieces, 2, 1), pieceAt(pieces, 2, 2), {2, 1})));
    game.send("advance 300");
    pieces = game.dump("pieces");
    ASSERT_TRUE(joined(pieceAt(pieces, 2, 1), pieceAt(pieces, 2, 2)));
    EXPECT_EQ(pieceAt(pieces, 2, 2)["alpha"], 1) << "joined to an edge piece, it is seen";

    game.send(kEdgesButton);  // the mode ends
    game.send("advance 300");
    pieces = game.dump("pieces");
    EXPECT_EQ(pieceAt(pieces, 2, 2)["alpha"], 1);
    const json edge = pieceAt(pieces, 2, 1);
    game.send(dropLine(edge, targetOf(edge)));  // the group onto its place
    game.send("advance 300");
    pieces = game.dump("pieces");
    EXPECT_TRUE(pieceAt(pieces, 2, 2)["rightPlace"]["state"].get<bool>());
    EXPECT_EQ(pieceAt(pieces, 2, 2)["alpha"], 1);
    EXPECT_EQ(game.finish().exitStatus, 0);
}

// The game ends in the 200 ms between the last drop and the completion check: the next visit
// finds every piece placed, and the puzzle completes then, with its records and its reward.
TEST(BoardScenario, aCompletionCutShortCompletesWhenThePuzzleIsOpenedAgain) {
    test::ScratchDir dir{"board-cut-short"};
    {
        Session s(dir.path());
        ASSERT_EQ(s.openPlayScreen(true).size(), 12u);
        EXPECT_EQ(test::solveBoard(s.game, 11).size(), 11u);
        const json pieces = s.game.dump("pieces");
        const json* last = nullptr;
        for (const auto& p : pieces)
            if (!p["rightPlace"]["state"].get<bool>()) last = &p;
        ASSERT_NE(last, nullptr);
        s.game.send(dropLine(*last, targetOf(*last)));
        s.game.send("system exit");  // before the slide ends
        EXPECT_EQ(s.game.finish().exitStatus, 0);
    }
    const auto record = engine::storage::readJson(documentsOf(dir) / "data.json");
    ASSERT_TRUE(record);
    ASSERT_FALSE((*record)["highestPieces"].contains("1")) << "the first run did not complete";

    Session s(dir.path());
    const json pieces = s.openPlayScreen(false);
    ASSERT_EQ(pieces.size(), 12u);
    const json globals = s.game.dump("globals");
    EXPECT_EQ(globals["highestPieces"]["1"], "12");
    EXPECT_EQ(globals["completionPercentages"]["1"], "0");
    EXPECT_EQ(s.game.dump("reward")["completed"], true) << "the reward effect started";
    s.game.send("advance 15000");  // the reward plays out, then the next picture is offered
    EXPECT_EQ(test::treeNode(s.game.dump("tree"), "game_right.png")->value("alpha", 0.0f), 1.0f);
    EXPECT_EQ(s.game.finish().exitStatus, 0);
    EXPECT_EQ(engine::storage::readJson(documentsOf(dir) / "puzzle_data_1.json"), json::object());
}

// A saved entry whose target does not match the board is not restored: that piece falls into
// its tray as at a fresh start, and the log says why; the others come back where they were.
TEST(BoardScenario, aPieceThatCannotBeRestoredFallsIntoItsTrayAndTheLogSaysWhy) {
    test::ScratchDir dir{"board-drop-in"};
    json before;
    {
        Session s(dir.path());
        s.game.send(kTwelvePieces);
        s.game.send("advance 1500");
        json pieces = s.game.dump("pieces");
        s.game.send(dropLine(pieceAt(pieces, 2, 2), {250, 120}));
        pieces = s.game.dump("pieces");
        s.game.send(dropLine(pieceAt(pieces, 4, 1), {150, 40}));
        s.game.send("advance 300");
        before = s.game.dump("pieces");
        s.game.send("system exit");
        EXPECT_EQ(s.game.finish().exitStatus, 0);
    }
    const fs::path file = documentsOf(dir) / "puzzle_data_1.json";
    json saved = *engine::storage::readJson(file);
    for (auto& entry : saved["pieceTable"])
        if (entry["myCol"] == 4 && entry["myRow"] == 1)
            entry["rightPlace"]["x"] = entry["rightPlace"]["x"].get<float>() + 5;
    ASSERT_TRUE(engine::storage::writeJson(file, saved));

    std::vector<std::string> log;
    test::DriverSession game(dir.path(), kDevice, [&log](const std::string& line) { log.push_back(line); });
    game.send("settle 5000");
    game.send("alert 1");
    game.send(kTwelvePieces);
    json pieces = game.dump("pieces");
    EXPECT_LT(pieceAt(pieces, 4, 1)["y"].get<float>(), 0) << "it starts above the screen";
    EXPECT_NEAR(pieceAt(pieces, 2, 2)["x"].get<float>(), pieceAt(before, 2, 2)["x"].get<float>(), 1e-3);
    game.send("advance 1500");
    pieces = game.dump("pieces");
    const json& fallen = pieceAt(pieces, 4, 1);
    EXPECT_FALSE(fallen["isDropped"].get<bool>());
    EXPECT_EQ(fallen["xScale"], 0.25);
    EXPECT_GE(fallen["y"].get<float>(), test::board::kPictureTop - 1e-3) << "it lies in its tray slot";
    EXPECT_NEAR(pieceAt(pieces, 2, 2)["y"].get<float>(), pieceAt(before, 2, 2)["y"].get<float>(), 1e-3);
    bool told = false;
    for (const auto& line : log)
        told = told || line.find("Saved piece not restored, piece 4,1: its saved target differs") != std::string::npos;
    EXPECT_TRUE(told) << "no log line says why piece 4,1 was not restored";
    EXPECT_EQ(game.finish().exitStatus, 0);
}

// Three runs in one data folder, ended three ways: each run's launch and session are in the
// player record afterwards, since the game is suspended (and saves) before it ends.
TEST(BoardScenario, everyWayTheGameEndsKeepsTheRunsCountsInThePlayerRecord) {
    test::ScratchDir dir{"board-exit"};
    const fs::path record = documentsOf(dir) / "data.json";
    auto counts = [&record] {
        const auto r = engine::storage::readJson(record);
        return r ? std::pair{r->value("numberOfLaunches", -1), r->value("sessions", -1)} : std::pair{-1, -1};
    };
    {
        Session s(dir.path());
        s.game.send("system exit");
        EXPECT_EQ(s.game.finish().exitStatus, 0);
    }
    EXPECT_EQ(counts(), (std::pair{1, 2})) << "after `system exit`";
    {
        Session s(dir.path());
        s.game.send("goto Scenes.MenuScene");
        s.game.send("advance 1000");
        s.game.send("key back down");  // the menu counts the first press,
        s.game.send("advance 1000");
        s.game.send("key back down");  // and the second leaves the game
        EXPECT_EQ(s.game.finish().exitStatus, 0);
    }
    EXPECT_EQ(counts(), (std::pair{2, 3})) << "after the game left by itself";
    {
        Session s(dir.path());
        s.game.send("advance 1000");
        EXPECT_EQ(s.game.finish().exitStatus, 0);  // the end of the script
    }
    EXPECT_EQ(counts(), (std::pair{3, 4})) << "after the script ended";
}

}  // namespace
