// The More-games screen through the driver: as a screen of its own in landscape and portrait,
// and as the house interstitial over another screen, closed by the back key (screenshots).

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "support/DriverRun.hpp"
#include "support/ScratchDir.hpp"

namespace {

using nlohmann::json;

// Plays each script to its end in a scratch folder, then checks the captured output: the dumps
// give the state at the moment they were asked for, and the screenshots are read back for their
// size. The first test runs once for each Orientation, which supplies both the screen to set and
// the grid and picture size to expect.
struct Orientation {
    std::string screen;
    int perRow;
    std::uint32_t width, height;
};

class MoreGamesScenario : public testing::TestWithParam<Orientation> {};

// Visiting Scenes.PromoTestScene first gives the back key a screen to return to that is not the
// menu, so the last dump tells a real return from a fall back to the start.
TEST_P(MoreGamesScenario, theScreenOpensWithItsGridAndGoesBackToThePreviousScreen) {
    const Orientation o = GetParam();
    test::ScratchDir dir("moregames");
    const auto result = test::runScript(dir.path(), "set screen " + o.screen + R"(
set store google
set seed 3
start
settle 3000
alert 1
goto Scenes.PromoTestScene
advance 100
goto Scenes.MoreGamesScene
advance 1500
screenshot moregames.png
dump moreGames
key back down
key back up
advance 200
dump scene
)");
    ASSERT_EQ(result.exitStatus, 0) << result.err;
    const json grid = test::lastDump(result.out, "moreGames");
    ASSERT_TRUE(grid.is_object()) << result.out;
    EXPECT_EQ(grid["iconsPerRow"], o.perRow);
    EXPECT_FALSE(grid["actAsInterstitial"].get<bool>());
    EXPECT_GE(grid["apps"].size(), 4u);
    const json scene = test::lastDump(result.out, "scene");
    EXPECT_EQ(scene["current"], "Scenes.PromoTestScene");
    const auto png = test::readPngSize(dir.path() / "moregames.png");
    EXPECT_TRUE(png.valid);
    EXPECT_EQ(png.width, o.width);
    EXPECT_EQ(png.height, o.height);
}

// The prefix makes the suite Screens/MoreGamesScenario, apart from the plain TEST below, which has
// another fixture class; GoogleTest fails a suite that mixes the two.
INSTANTIATE_TEST_SUITE_P(Screens, MoreGamesScenario,
                         testing::Values(Orientation{"1136x640", 4, 1136, 640}, Orientation{"640x1136", 2, 640, 1136}),
                         [](const testing::TestParamInfo<Orientation>& screen) {
                             // Test names must be unique: another entry with 4 per row, or a
                             // second with any other number, would repeat a name.
                             return screen.param.perRow == 4 ? std::string("landscape") : std::string("portrait");
                         });

TEST(MoreGamesScenario, theHouseInterstitialSlidesUpOverAnotherScreenAndTheBackKeyClosesIt) {
    test::ScratchDir dir("moregames");
    const auto result = test::runScript(dir.path(), R"(
set store google
set environment simulator
start
settle 3000
alert 1
goto Scenes.PromoTestScene {"interstitial": true}
advance 1500
screenshot interstitial.png
dump scene
dump moreGames
key back down
advance 200
dump scene
screenshot tiles.png
)");
    ASSERT_EQ(result.exitStatus, 0) << result.err;
    const auto scenes = test::dumpsIn(result.out);
    // Exactly two are needed, since the iterator below is stepped once without an end check.
    ASSERT_EQ(scenes.count("scene"), 2u) << result.out;
    auto it = scenes.equal_range("scene").first;
    EXPECT_EQ(it->second["overlay"], "Scenes.MoreGamesScene");
    EXPECT_EQ(it->second["current"], "Scenes.PromoTestScene");
    // Steps on to the dump taken after the back key.
    EXPECT_EQ((++it)->second["overlay"], nullptr);
    EXPECT_TRUE(test::lastDump(result.out, "moreGames")["actAsInterstitial"].get<bool>());
    EXPECT_NE(result.out.find("House interstitial closed"), std::string::npos);
    EXPECT_TRUE(test::readPngSize(dir.path() / "interstitial.png").valid);
    EXPECT_TRUE(test::readPngSize(dir.path() / "tiles.png").valid);
}

}  // namespace
