// The whole game from its first launch through the main menu, played through the scripted driver:
// the consent prompt in a European locale and its absence elsewhere, the promotion corner, the
// back key that leaves the game, and an unfinished puzzle that comes back on the next launch.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/storage/Files.hpp"
#include "sdl/SdlGraphics.hpp"
#include "support/BoardGeometry.hpp"
#include "support/DriverSession.hpp"
#include "support/DriverTree.hpp"
#include "support/ScratchDir.hpp"

namespace {

using nlohmann::json;
using test::DriverSession;
using test::TreePoint;

void tap(DriverSession& game, TreePoint at) {
    char line[64];
    std::snprintf(line, sizeof line, "tap %.2f %.2f", at.x, at.y);
    game.send(line);
}

// The device of a launch on a landscape phone on a fixed day; the session starts the game.
std::vector<std::string> device(const std::string& locale) {
    return {"set screen 1136x640", "set locale " + locale, "set time 2024-05-01T09:30:00", "set seed 5"};
}

// Up to the main menu at rest.
void reachMenu(DriverSession& game) {
    game.send("settle");
    game.send("advance 3000");
}

// The consent prompt's right-hand button (agree): the last button group of its bubble.
std::optional<TreePoint> agreeButton(const json& tree) {
    const auto popup = test::treeOrigin(tree, "AdPopup");
    const json* node = test::treeNode(tree, "AdPopup");
    const json* bubble = node ? test::treeNode(*node, "bubble") : nullptr;
    if (!popup || !bubble) return std::nullopt;
    const auto children = bubble->find("children");
    if (children == bubble->end()) return std::nullopt;
    const json* agree = nullptr;
    for (const auto& child : *children)
        if (child.value("type", "") == "group") agree = &child;
    if (!agree) return std::nullopt;
    return TreePoint{popup->x + bubble->value("x", 0.0f) + agree->value("x", 0.0f),
                     popup->y + bubble->value("y", 0.0f) + agree->value("y", 0.0f)};
}

// The second back press ends the run by itself with status 0; nothing after it runs.
void leaveByTwoBackPresses(DriverSession& game) {
    game.send("key back down");
    game.send("advance 1000");
    const json menu = game.dump("menuScene");
    EXPECT_EQ(menu["backKeyCount"], 1);
    game.send("key back down");
    game.send("dump menuScene");
    const auto result = game.finish();
    EXPECT_EQ(result.exitStatus, 0) << result.err;
    EXPECT_EQ(result.out.find("@@menuScene"), std::string::npos) << "the script ran on after leaving";
}

TEST(FirstLaunchScenario, inAnEuLocaleTheConsentPromptWaitsForTheAnswerOverTheMenu) {
    test::ScratchDir dir{"menu-eu"};
    DriverSession game(dir.path(), device("de_DE"));
    reachMenu(game);
    EXPECT_EQ(game.dump("scene")["current"], "Scenes.MenuScene");
    json menu = game.dump("menuScene");
    EXPECT_EQ(menu["form"], "packs");
    EXPECT_EQ(menu["consentPromptUp"], true);
    EXPECT_TRUE(menu["promoCorner"].is_object()) << menu.dump();
    EXPECT_EQ(game.dump("globals")["consentLevel"], -1);

    const auto agree = agreeButton(game.dump("tree"));
    ASSERT_TRUE(agree);
    tap(game, *agree);
    game.send("settle");
    menu = game.dump("menuScene");
    EXPECT_EQ(menu["consentPromptUp"], false);
    EXPECT_EQ(game.dump("globals")["consentLevel"], 1);
    const auto record = engine::storage::readJson(dir / "data/documents/gdpr.json");
    ASSERT_TRUE(record);
    EXPECT_EQ((*record)["consentLevel"], 1) << record->dump();
    leaveByTwoBackPresses(game);
}

TEST(FirstLaunchScenario, outsideEuropeTheMenuAsksNothingAndShowsTheCorner) {
    test::ScratchDir dir{"menu-us"};
    DriverSession game(dir.path(), device("en_US"));
    reachMenu(game);
    const json menu = game.dump("menuScene");
    EXPECT_EQ(menu["consentPromptUp"], false);
    EXPECT_EQ(menu["buttonsAlpha"], 1.0);
    ASSERT_TRUE(menu["promoCorner"].is_object()) << menu.dump();
    EXPECT_EQ(menu["promoCorner"]["y"], 320.0);  // slid in to the bottom edge
    EXPECT_EQ(game.dump("globals")["consentLevel"], 2);
    EXPECT_EQ(agreeButton(game.dump("tree")).has_value(), true);  // made, parked below the screen
    leaveByTwoBackPresses(game);
}

// The menu fades in from black as one picture: the titles of the pack row that the grass hides
// stay hidden all the way through, so the picture halfway is the screen at rest at half its
// brightness (drawn layer by layer, the grass went translucent and the titles showed through).
TEST(FirstLaunchScenario, theMenuFadesInAsOnePictureWithTheHiddenRowsTitlesUnderTheGrass) {
    test::ScratchDir dir{"menu-fade"};
    DriverSession game(dir.path(), device("en_US"));
    for (int frame = 0; frame < 600; ++frame) {
        const json scene = game.dump("scene");
        if (scene["current"] == "Scenes.MenuScene" && scene["changing"] == true) break;
        game.send("advance 16");
    }
    game.send("advance 150");
    const json tree = game.dump("tree");
    const json* menu = test::treeNode(tree, "Scenes.MenuScene");
    const json* pack = test::treeNode(tree, "pack:org.example.puzzles.dinosaurs");
    ASSERT_TRUE(menu && pack);
    const float alpha = menu->value("alpha", 1.0f);
    ASSERT_GT(alpha, 0.2f);
    ASSERT_LT(alpha, 0.8f);
    json bounds;
    for (const auto& child : pack->value("children", json::array()))
        if (child.value("text", "") == "Dinosaurs") bounds = child["bounds"];
    ASSERT_EQ(bounds.size(), 4u);
    game.send("screenshot " + (dir / "halfway.png").string());
    game.send("settle");
    game.send("advance 3000");
    game.send("screenshot " + (dir / "rest.png").string());
    game.dump("scene");

    auto reader = engine::sdl::SdlGraphics::offscreen(1, 1);
    const auto halfway = reader->readImageFile(dir / "halfway.png");
    const auto rest = reader->readImageFile(dir / "rest.png");
    ASSERT_TRUE(halfway && rest);
    const float perUnit = static_cast<float>(rest->width) / 568;
    int worst = 0;
    for (int y = static_cast<int>(bounds[1].get<float>() * perUnit); y < bounds[3].get<float>() * perUnit; ++y)
        for (int x = static_cast<int>(bounds[0].get<float>() * perUnit); x < bounds[2].get<float>() * perUnit; ++x) {
            const engine::Rgba8 a = halfway->pixel(x, y), b = rest->pixel(x, y);
            for (auto [got, full] : {std::pair{a.r, b.r}, std::pair{a.g, b.g}, std::pair{a.b, b.b}})
                worst = std::max(worst, static_cast<int>(std::lround(std::abs(got - full * alpha))));
        }
    EXPECT_LE(worst, 6) << "a title shows through the grass while the menu fades in";
    EXPECT_EQ(game.finish().exitStatus, 0);
}

// --- A returning player ---

// The middle of the piece's grid cell on the board, where its body point lies once placed.
test::board::Point cellMiddle(const json& piece, int cols, int rows) {
    using namespace test::board;
    return {kPictureLeft + (piece["myCol"].get<float>() - 0.5f) * kPictureWidth / cols,
            kPictureTop + (piece["myRow"].get<float>() - 0.5f) * kPictureHeight / rows};
}

const json* pieceAt(const json& pieces, int col, int row) {
    for (const auto& p : pieces)
        if (p["myCol"] == col && p["myRow"] == row) return &p;
    return nullptr;
}

// From the menu through the built-in pack and the first picture to its board.
json openFirstPicture(DriverSession& game, bool firstVisit) {
    const auto pack = test::treeOrigin(game.dump("tree"), "pack:org.example.jigsaw");
    EXPECT_TRUE(pack);
    if (!pack) return json::array();
    tap(game, *pack);
    game.send("settle");
    game.send("advance 500");
    EXPECT_EQ(game.dump("scene")["current"], "Scenes.LevelScene");
    game.send("tap 130 95");  // the first tile of the grid
    game.send("settle");
    game.send("advance 500");
    EXPECT_EQ(game.dump("scene")["current"], "Scenes.GameScene");
    if (firstVisit) {
        const auto six = test::treeOrigin(game.dump("tree"), "count6");
        EXPECT_TRUE(six);
        if (six) tap(game, *six);
    }
    game.send("advance 1500");
    return game.dump("pieces");
}

TEST(ReturningPlayerScenario, anUnfinishedPuzzleComesBackWhereItWasLeft) {
    test::ScratchDir dir{"menu-return"};
    json before;
    {
        DriverSession game(dir.path(), device("en_US"));
        reachMenu(game);
        json pieces = openFirstPicture(game, true);
        ASSERT_EQ(pieces.size(), 6u);
        // One piece onto its place, one onto the board far from its place.
        const json placed = *pieceAt(pieces, 1, 1), loose = *pieceAt(pieces, 3, 2);
        game.send(test::board::dragLine(test::board::bodyPoint(placed, 3, 2), cellMiddle(placed, 3, 2), 100));
        game.send("advance 500");
        pieces = game.dump("pieces");
        game.send(test::board::dragLine(test::board::bodyPoint(*pieceAt(pieces, 3, 2), 3, 2), {200, 120}, 100));
        game.send("advance 2000");
        before = game.dump("pieces");
        EXPECT_TRUE((*pieceAt(before, 1, 1))["rightPlace"]["state"].get<bool>());
        EXPECT_FALSE((*pieceAt(before, 3, 2))["rightPlace"]["state"].get<bool>());
        EXPECT_NE((*pieceAt(before, 3, 2))["x"], loose["x"]);
        game.send("system exit");
        const auto result = game.finish();
        ASSERT_EQ(result.exitStatus, 0) << result.err;
    }
    bool saved = false;  // the picture's saved puzzle, named after the pack and the picture
    for (const auto& entry : std::filesystem::directory_iterator(dir / "data/documents"))
        saved = saved || entry.path().filename().string().rfind("puzzle_data_", 0) == 0;
    ASSERT_TRUE(saved);

    DriverSession game(dir.path(), device("en_US"));
    reachMenu(game);
    EXPECT_EQ(game.dump("menuScene")["consentPromptUp"], false);
    const json after = openFirstPicture(game, false);
    ASSERT_EQ(after.size(), before.size());
    for (const auto& was : before) {
        const json* now = pieceAt(after, was["myCol"], was["myRow"]);
        ASSERT_NE(now, nullptr);
        const std::string label = "piece " + was["myCol"].dump() + "," + was["myRow"].dump();
        EXPECT_EQ((*now)["rightPlace"]["state"], was["rightPlace"]["state"]) << label;
        EXPECT_NEAR((*now)["x"].get<float>(), was["x"].get<float>(), 0.5) << label;
        EXPECT_NEAR((*now)["y"].get<float>(), was["y"].get<float>(), 0.5) << label;
        EXPECT_NEAR((*now)["xScale"].get<float>(), was["xScale"].get<float>(), 0.001) << label;
    }
    EXPECT_EQ(game.finish().exitStatus, 0);
}

}  // namespace
