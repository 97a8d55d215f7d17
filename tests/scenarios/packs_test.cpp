// Picture packs through the scripted driver, as a child plays: the pack grid in the main menu, a
// tap on a pack to download, the ad prompt and the ad, the download from a loopback server with
// its progress overlay, the new pack's level grid, a picture of it solved, and back in the menu
// the pack ready with its badge. Frames of each step are written for a look. The pack inside the
// application keeps its progress under its own identifier, where its badge reads it.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/storage/Files.hpp"
#include "support/DriverRun.hpp"
#include "support/DriverSession.hpp"
#include "support/DriverSolve.hpp"
#include "support/DriverTree.hpp"
#include "support/LoopbackHttpServer.hpp"
#include "support/ScratchDir.hpp"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

const std::string kPets = "org.example.puzzles.pets";
const std::string kBundled = "org.example.jigsaw";    // the catalogue's "bundled" entry
constexpr const char* kFirstTile = "tap 131 96";      // the top-left tile of the level grid
constexpr const char* kTwelvePieces = "tap 224 160";  // the third count image of the overlay

// A copy of the first object named `name` inside `tree`; null when there is none.
json named(const json& tree, const std::string& name) {
    const json* node = test::treeNode(tree, name);
    return node ? *node : json();
}

std::string textIn(const json& node) {
    if (node.value("type", "") == "text") return node.value("text", "");
    if (node.contains("children"))
        for (const json& child : node["children"])
            if (std::string text = textIn(child); !text.empty()) return text;
    return "";
}

// The build's promotion document with its server addresses on the loopback server, stored as
// the game's cached copy: the game then takes its pack address from it.
json documentFor(const test::LoopbackHttpServer& server, const fs::path& caches) {
    json doc = *engine::storage::readJson(fs::path(JIGSAW_RESOURCE_DIR) / "Promo/Bundle/promoConfig.json");
    doc["globalconfig"]["urlBase"] = server.url("/xp/");
    doc["globalconfig"]["dlcUrlBase"] = server.url("/dlc/");
    fs::create_directories(caches);
    EXPECT_TRUE(engine::storage::writeFile(caches / "promoConfig.json", doc.dump()));
    return doc;
}

struct Packs {
    Packs() {
        const json doc = documentFor(server, dir.path() / "data" / "caches");
        server.route("/xp/index.php", {.body = doc.dump()});
        // The archive in pieces, so that the overlay shows its progress for a while.
        server.route("/dlc/" + kPets + ".zip",
                     {.body = *engine::storage::readFile(fs::path(JIGSAW_BINARY_DIR) / "packs" / (kPets + ".zip")),
                      .pieceBytes = 256 * 1024,
                      .pieceDelayMs = 120});
        game = std::make_unique<test::DriverSession>(
            dir.path(),
            std::vector<std::string>{"set seed 5", "set time 2024-05-01T09:30:00", "setting adsLoadAnswer none",
                                     "setting analyticsEndpoint http://127.0.0.1:" +
                                         std::to_string(test::LoopbackHttpServer::refusedPort())});
        game->send("settle 5000");
        game->send("alert 1");  // whatever start-up shows over the screen
    }
    std::string scene() { return game->dump("scene").value("current", ""); }
    // Taps the origin of the object named `name` (a tile's icon centre).
    void tapOn(const std::string& name) {
        const auto at = test::treeOrigin(game->dump("tree"), name);
        ASSERT_TRUE(at) << name;
        char line[64];
        std::snprintf(line, sizeof line, "tap %.1f %.1f", at->x, at->y);
        game->send(line);
    }
    fs::path documents() const { return dir.path() / "data" / "documents"; }
    // From the level grid: picture 1 at 12 pieces, solved, and its reward played out.
    void solveFirstPicture() {
        game->send(kFirstTile);
        game->send("advance 600");
        ASSERT_EQ(scene(), "Scenes.GameScene");
        game->send(kTwelvePieces);
        game->send("advance 1500");
        EXPECT_EQ(test::solveBoard(*game).size(), 12u);
        game->send("advance 15000");
    }
    // Back in the menu: the pack's tile (null when there is none).
    json menuTile(const std::string& package, const std::string& frame = "") {
        game->send("goto Scenes.MenuScene");
        game->send("advance 1000");
        if (!frame.empty()) game->send("screenshot " + frame);
        return named(game->dump("tree"), "pack:" + package);
    }
    int archiveRequests() const {
        int n = 0;
        for (const auto& request : server.requests()) n += request.path() == "/dlc/" + kPets + ".zip";
        return n;
    }

    test::ScratchDir dir{"packs"};
    test::LoopbackHttpServer server;
    std::unique_ptr<test::DriverSession> game;
};

TEST(Packs, aPackIsDownloadedAfterTheAdAndPlayedAndTheGridShowsItsBadge) {
    Packs packs;
    auto& game = *packs.game;
    const json pets = packs.menuTile(kPets, "grid.png");
    ASSERT_FALSE(pets.is_null()) << "no tile for the pack";
    EXPECT_TRUE(named(pets, "downloadArrow").value("isVisible", false));

    // An interstitial is ready: the first tap asks whether an ad may come first.
    game.send("ad admob fill interstitial");
    game.send("advance 100");
    packs.tapOn("pack:" + kPets);
    game.send("advance 100");
    const json alerts = game.dump("alerts");
    ASSERT_EQ(alerts.size(), 1u);
    game.send("alert 1");
    game.send("advance 100");
    EXPECT_EQ(game.dump("ads")["plugins"]["admob"]["showing"], "interstitial");
    EXPECT_EQ(packs.archiveRequests(), 0) << "the download waits for the ad";
    game.send("ad admob close interstitial");

    // The download: the overlay's bar grows while the pieces of the archive come in.
    std::string midway;
    for (int i = 0; i < 200 && midway.empty(); ++i) {
        game.send("advance 100");
        const std::string shown = named(game.dump("tree"), "downloadPercent").value("text", "");
        if (shown != "" && shown != "0%" && shown != "100%") midway = shown;
    }
    ASSERT_FALSE(midway.empty()) << "the overlay never showed a progress between 0 and 100 %";
    game.send("screenshot overlay.png");
    game.send("settle 30000");
    ASSERT_EQ(packs.scene(), "Scenes.LevelScene");
    const json levels = game.dump("levelScene");
    EXPECT_EQ(levels["params"]["appID"], kPets);
    EXPECT_EQ(levels["tiles"].size(), 24u);
    EXPECT_TRUE(named(game.dump("tree"), "downloadOverlay").is_null());
    game.send("screenshot levels.png");

    packs.solveFirstPicture();
    EXPECT_EQ(game.dump("globals")["highestPieces"][kPets]["1"], "12");

    // Back in the menu the pack is ready: no arrow, and its badge shows 1 of 24 pictures.
    const json ready = packs.menuTile(kPets, "back.png");
    ASSERT_FALSE(ready.is_null());
    EXPECT_FALSE(named(ready, "downloadArrow").value("isVisible", true));
    const json badge = named(ready, "progressBadge");
    EXPECT_EQ(badge.value("alpha", 0.0f), 1.0f);
    EXPECT_EQ(textIn(badge), "4%");

    const auto result = game.finish();
    EXPECT_EQ(result.exitStatus, 0) << result.err;
    const auto record = engine::storage::readJson(packs.documents() / "data.json");
    ASSERT_TRUE(record);
    EXPECT_EQ((*record)["downloadedAppIDs"][0]["id"], kPets);
    EXPECT_EQ(packs.archiveRequests(), 1);
    EXPECT_TRUE(fs::is_directory(packs.documents() / "Resource" / kPets / "Levels"));
    for (const char* frame : {"grid.png", "overlay.png", "levels.png", "back.png"})
        EXPECT_TRUE(test::readPngSize(packs.dir.path() / frame).valid) << frame;
}

TEST(Packs, theBundledPackCountsItsPicturesUnderItsOwnIdentifier) {
    Packs packs;
    auto& game = *packs.game;
    const json bundled = packs.menuTile(kBundled);
    ASSERT_FALSE(bundled.is_null());
    EXPECT_EQ(named(bundled, "progressBadge").value("alpha", 1.0f), 0.0f);
    packs.tapOn("pack:" + kBundled);
    game.send("settle");
    ASSERT_EQ(packs.scene(), "Scenes.LevelScene");
    EXPECT_EQ(game.dump("levelScene")["tiles"].size(), 24u);
    packs.solveFirstPicture();
    const json globals = game.dump("globals");
    EXPECT_EQ(globals["highestPieces"][kBundled]["1"], "12");
    EXPECT_FALSE(globals["highestPieces"].contains("1")) << "stored at the top level, where the badge does not look";

    const json badge = named(packs.menuTile(kBundled), "progressBadge");
    EXPECT_EQ(badge.value("alpha", 0.0f), 1.0f);
    EXPECT_EQ(textIn(badge), "4%");
    EXPECT_EQ(game.finish().exitStatus, 0);
}

}  // namespace
