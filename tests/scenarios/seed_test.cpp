// One seed, one game: a driver script with `set seed` and `set time` plays the same game on every
// run (the splash, the tray order, the reward effect with its particles and colours, the player
// record's UUID), and another seed deals the trays in another order.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/DriverSession.hpp"
#include "support/DriverSolve.hpp"
#include "support/ScratchDir.hpp"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

std::string fileBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// What one run showed and left behind.
struct Played {
    std::vector<std::string> log;  // every line of output that is no awaited dump
    json pieces;                   // the board as dealt
    json particles;                // the reward effect a second after the last piece
    std::string boardFrame, rewardFrame, record;
};

Played play(int seed) {
    test::ScratchDir dir("seed");
    Played run;
    {
        test::DriverSession game(
            dir.path(),
            {"set seed " + std::to_string(seed), "set time 2024-05-01T09:30:00", "setting offlineMode true"},
            [&run](const std::string& line) { run.log.push_back(line); });
        game.send("settle 5000");
        game.send("alert 1");  // whatever start-up shows over the screen
        game.send(R"(goto Scenes.PuzzleTestScene {"levelId":1,"gameMode":6})");
        game.send("advance 1500");
        run.pieces = game.dump("pieces");
        game.send("screenshot board.png");
        test::solveBoard(game);
        game.send("advance 1000");
        run.particles = game.dump("particles");
        game.send("screenshot reward.png");
        game.send("system exit");
        const test::ProcessResult result = game.finish();
        EXPECT_EQ(result.exitStatus, 0) << result.err;
    }
    run.boardFrame = fileBytes(dir.path() / "board.png");
    run.rewardFrame = fileBytes(dir.path() / "reward.png");
    run.record = fileBytes(dir.path() / "data/documents/data.json");
    return run;
}

// The pieces in the order the trays deal them, as "col,row".
std::vector<std::string> trayOrder(const json& pieces) {
    std::vector<std::string> order;
    for (const json& p : pieces)
        order.push_back(std::to_string(p.value("myCol", 0)) + "," + std::to_string(p.value("myRow", 0)));
    return order;
}

TEST(Seed, oneSeedAndOneTimePlayTheSameGameTwice) {
    const Played first = play(1), second = play(1);
    ASSERT_EQ(first.pieces.size(), 6u);
    EXPECT_EQ(first.pieces, second.pieces);
    EXPECT_EQ(first.log, second.log);
    ASSERT_FALSE(first.boardFrame.empty());
    EXPECT_TRUE(first.boardFrame == second.boardFrame) << "the dealt boards look different";
    ASSERT_FALSE(first.particles.empty());
    EXPECT_EQ(first.particles, second.particles);
    ASSERT_FALSE(first.rewardFrame.empty());
    EXPECT_TRUE(first.rewardFrame == second.rewardFrame) << "the reward effects look different";
    ASSERT_FALSE(first.record.empty());
    EXPECT_EQ(first.record, second.record);
}

TEST(Seed, seedsOneAndTwoDealTheTraysInDifferentOrders) {
    const Played one = play(1), two = play(2);
    ASSERT_EQ(one.pieces.size(), 6u);
    ASSERT_EQ(two.pieces.size(), 6u);
    EXPECT_NE(trayOrder(one.pieces), trayOrder(two.pieces));
    EXPECT_NE(one.pieces, two.pieces);
}

}  // namespace
