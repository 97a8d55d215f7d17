// The play screen through the scripted driver, from the level grid and back, as a child plays:
// a tap on the first picture, 12 pieces chosen in the overlay, the puzzle solved by drags, the
// reward, next, previous and home. Then the globals, the player record, the saved puzzles and
// the tiles' badges show what was played.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/storage/Files.hpp"
#include "support/DriverSession.hpp"
#include "support/DriverSolve.hpp"
#include "support/ScratchDir.hpp"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Places on the driver's default landscape screen (content 568 x 320 units).
constexpr const char* kFirstTile = "tap 131 96";      // the top-left tile of the grid
constexpr const char* kTwelvePieces = "tap 224 160";  // the third count image of the overlay
constexpr const char* kNext = "tap 548 160";
constexpr const char* kPrevious = "tap 20 160";
constexpr const char* kHome = "tap 16 16";

// The first object named `name` in a `dump tree`, depth first; null when there is none.
json findNamed(const json& node, const std::string& name) {
    if (node.value("name", "") == name) return node;
    if (node.contains("children"))
        for (const json& child : node["children"])
            if (json found = findNamed(child, name); !found.is_null()) return found;
    return nullptr;
}

// The text inside a badge group; empty when there is no such badge.
std::string badgeText(const json& tree, const std::string& badge) {
    const json node = findNamed(tree, badge);
    if (node.is_null()) return "";
    for (const json& child : node["children"])
        if (child.value("type", "") == "text") return child.value("text", "");
    return "";
}

struct Play {
    Play() : game(dir.path(), {"set seed 5", "set time 2024-05-01T09:30:00"}) {
        game.send("settle 5000");
        game.send("alert 1");  // whatever start-up shows over the screen
    }
    std::string scene() { return game.dump("scene").value("current", ""); }
    float alphaOf(const std::string& name) { return findNamed(game.dump("tree"), name).value("alpha", -1.0f); }
    std::size_t pieceCount() { return game.dump("pieces").size(); }
    fs::path documents() const { return dir.path() / "data" / "documents"; }

    test::ScratchDir dir{"play"};
    test::DriverSession game;
};

TEST(Play, fromTheGridThroughTwoPicturesAndBack) {
    Play play;
    auto& game = play.game;
    game.send(R"(goto Scenes.LevelScene {"fromMenu": false})");
    game.send("settle");
    game.send(kFirstTile);
    game.send("advance 600");
    ASSERT_EQ(play.scene(), "Scenes.GameScene");

    // First visit: the overlay asks for a count, without its close control, and no board yet.
    const json firstTree = game.dump("tree");
    EXPECT_EQ(findNamed(firstTree, "piecesOverlay").value("alpha", 0.0f), 1.0f);
    EXPECT_FALSE(findNamed(firstTree, "close").value("isVisible", true));
    EXPECT_EQ(play.pieceCount(), 0u);
    game.send(kTwelvePieces);
    game.send("advance 1500");
    EXPECT_EQ(play.alphaOf("piecesOverlay"), 0.0f);
    json globals = game.dump("globals");
    EXPECT_EQ(globals["levelId"], 1);
    EXPECT_EQ(globals["gameMode"], 12);
    EXPECT_EQ(globals["didEnterGameScene"], true);

    // Picture 1: solved, the reward plays out, then next (previous stays hidden on picture 1).
    EXPECT_EQ(test::solveBoard(game).size(), 12u);
    game.send("advance 15000");
    EXPECT_EQ(play.alphaOf("game_right.png"), 1.0f);
    EXPECT_EQ(play.alphaOf("game_left.png"), 0.0f);
    game.send(kNext);
    game.send("advance 1500");
    globals = game.dump("globals");
    EXPECT_EQ(globals["levelId"], 2);
    EXPECT_EQ(globals["highestPieces"]["1"], "12");
    EXPECT_EQ(globals["completionPercentages"]["1"], "0");

    // Picture 2 at the same count; after its reward previous leads back to picture 1.
    EXPECT_EQ(play.pieceCount(), 12u);
    EXPECT_EQ(test::solveBoard(game).size(), 12u);
    game.send("advance 15000");
    EXPECT_EQ(play.alphaOf("game_left.png"), 1.0f);
    game.send(kPrevious);
    game.send("advance 1500");
    EXPECT_EQ(game.dump("globals")["levelId"], 1);

    // One piece of picture 1 placed again, then home: the grid shows what was played.
    EXPECT_EQ(test::solveBoard(game, 1).size(), 1u);
    game.send(kHome);
    game.send("settle");
    EXPECT_EQ(play.scene(), "Scenes.LevelScene");
    globals = game.dump("globals");
    EXPECT_EQ(globals["highestPieces"], (json{{"1", "12"}, {"2", "12"}}));
    EXPECT_EQ(globals["completionPercentages"]["1"], "8");
    EXPECT_EQ(globals["completionPercentages"]["2"], "0");
    EXPECT_EQ(globals["userInteraction"], false);  // the tap lock after home has run out
    const json tree = game.dump("tree");
    EXPECT_EQ(badgeText(tree, "count badge 1"), "12");
    EXPECT_EQ(badgeText(tree, "count badge 2"), "12");
    EXPECT_EQ(badgeText(tree, "progress badge 1"), "8%");
    EXPECT_TRUE(findNamed(tree, "progress badge 2").is_null());
    EXPECT_TRUE(findNamed(tree, "count badge 3").is_null());

    const auto result = game.finish();
    EXPECT_EQ(result.exitStatus, 0) << result.err;
    const auto record = engine::storage::readJson(play.documents() / "data.json");
    ASSERT_TRUE(record);
    EXPECT_EQ((*record)["didEnterGameScene"], true);
    EXPECT_EQ((*record)["gameMode"], 12);
    EXPECT_EQ((*record)["highestPieces"], (json{{"1", "12"}, {"2", "12"}}));
    EXPECT_EQ((*record)["completionPercentages"]["1"], "8");
    // A finished picture leaves an empty save; the unfinished one keeps its placed piece.
    EXPECT_EQ(engine::storage::readJson(play.documents() / "puzzle_data_2.json"), json::object());
    const auto saved = engine::storage::readJson(play.documents() / "puzzle_data_1.json");
    ASSERT_TRUE(saved);
    ASSERT_TRUE((*saved)["pieceTable"].is_array());
    EXPECT_EQ((*saved)["pieceTable"].size(), 12u);
    EXPECT_EQ((*saved)["gameMode"], 12);
}

}  // namespace
