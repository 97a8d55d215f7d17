// A hostile server and damaged files, played through the scripted driver: documents nested
// hundreds of thousands deep (downloaded, and lying in the documents folder), pictures far
// larger than any screen, replies without end, and error pages that are valid documents. The
// game reaches its menu and plays at every start, keeps its good copy of the promotion
// document, keeps nothing it refused, and its memory stays that of a normal run.

#include <gtest/gtest.h>

#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/storage/Files.hpp"
#include "support/DriverRun.hpp"
#include "support/DriverSession.hpp"
#include "support/HostilePictures.hpp"
#include "support/LoopbackHttpServer.hpp"
#include "support/ScratchDir.hpp"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

constexpr const char* kFirstTile = "tap 131 96";      // the top-left tile of the level grid
constexpr const char* kTwelvePieces = "tap 224 160";  // the third count image of the overlay

// {"<key>": [[[...]]]} or {"<key>": {"k": {"k": ...}}}, `depth` levels below the key.
std::string nestedInObject(const std::string& key, int depth, char open, char close) {
    std::string inner;
    for (int i = 0; i < depth; ++i) inner += open == '{' ? std::string("{\"k\":") : std::string(1, open);
    return "{\"" + key + "\": " + inner + "1" + std::string(static_cast<std::size_t>(depth), close) + "}";
}

// The build's promotion document with its servers on the loopback server.
json documentFor(const test::LoopbackHttpServer& server) {
    json doc = *engine::storage::readJson(fs::path(JIGSAW_RESOURCE_DIR) / "Promo/Bundle/promoConfig.json");
    doc["globalconfig"]["urlBase"] = server.url("/xp/");
    doc["globalconfig"]["dlcUrlBase"] = server.url("/dlc/");
    return doc;
}

bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// 19.1: a downloaded document of 150,000 nested arrays (about 300 KB) never reaches the cache,
// and a player record, a saved puzzle, a consent record and the promotion's state nested
// 300,000 deep read as undecodable: two starts in a row reach the menu and play a puzzle.
TEST(HostileServer, deepDocumentsNeverCrashAStartNorReachTheCache) {
    test::ScratchDir dir("hostile-deep");
    test::LoopbackHttpServer server;
    const json good = documentFor(server);
    const std::string deepDocument = nestedInObject("apps", 150000, '[', ']');
    server.route("/xp/index.php", {200, {{"Content-Type", "application/json"}}, deepDocument});
    const fs::path data = dir.path() / "data";
    fs::create_directories(data / "caches");
    fs::create_directories(data / "documents");
    ASSERT_TRUE(engine::storage::writeFile(data / "caches" / "promoConfig.json", good.dump()));
    // Each deep value lies under a key its reader takes, so a reader without bounds copies it.
    const std::pair<const char*, std::string> files[] = {
        {"data.json", nestedInObject("completionPercentages", 300000, '{', '}')},
        {"puzzle_data_1.json", nestedInObject("pieceTable", 300000, '[', ']')},
        {"gdpr.json", nestedInObject("consentText", 300000, '[', ']')},
        {"promodata.json", nestedInObject("promoLastLaunch", 300000, '{', '}')},
    };
    for (const auto& [name, text] : files) ASSERT_TRUE(engine::storage::writeFile(data / "documents" / name, text));
    // The second start comes four days later, when the document is due again.
    const auto script = [](int day) {
        return "set seed 5\nset time 2024-05-" + std::to_string(day) +
               "T09:30:00\nsetting analyticsEndpoint http://127.0.0.1:" +
               std::to_string(test::LoopbackHttpServer::refusedPort()) + R"(
start
settle 8000
alert 1
dump scene
goto Scenes.LevelScene {"fromMenu": false}
settle
)" + kFirstTile +
               "\nadvance 600\n" + kTwelvePieces + "\nadvance 1500\ndump scene\ndump pieces\n";
    };
    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE("start " + std::to_string(run));
        const auto result = test::runScript(dir.path(), script(run == 1 ? 20 : 24));
        ASSERT_EQ(result.exitStatus, 0) << result.err.substr(0, 2000);
        const auto scenes = test::dumpsIn(result.out);
        auto it = scenes.equal_range("scene");
        ASSERT_EQ(std::distance(it.first, it.second), 2);
        EXPECT_EQ(it.first->second["current"], "Scenes.MenuScene");
        EXPECT_EQ(std::next(it.first)->second["current"], "Scenes.GameScene");
        EXPECT_EQ(test::lastDump(result.out, "pieces").size(), 12u);  // the deep save counted as none
        EXPECT_TRUE(contains(result.out, "Error parsing JSON"));
        EXPECT_EQ(engine::storage::readJson(data / "caches" / "promoConfig.json"), good);
        EXPECT_FALSE(fs::exists(data / "caches" / "promoConfig.download.json"));
    }
    int asked = 0;
    for (const auto& request : server.requests()) asked += request.path() == "/xp/index.php";
    EXPECT_EQ(asked, 2);  // each start asked the server again
}

// 19.2 and 19.3: icons of 8000 x 8000 pixels and an icon whose body never ends are refused and
// kept nowhere; an analytics endpoint whose answer never ends is cut off; a 503 whose body is a
// valid document leaves the good copy in place. The game's peak memory stays that of a normal
// run (one such icon decoded took it from 47 MB to 536 MB).
TEST(HostileServer, hugePicturesAndEndlessRepliesAreRefusedAndTheGamePlaysOn) {
    test::ScratchDir dir("hostile-replies");
    test::LoopbackHttpServer server;
    json good = documentFor(server);
    good["apps"][1]["icon"] = "hostile-huge.png";
    good["apps"][2]["icon"] = "hostile-endless.png";
    good["apps"][3]["icon"] = "hostile-tall.png";
    json errorPage = good;
    errorPage["moregames"]["apps"] = json::array({1});
    server.route("/xp/index.php", {503, {{"Content-Type", "application/json"}}, errorPage.dump()});
    const std::string huge = test::hugePngBytes(8000, 8000);
    const std::string tall = test::hugePngBytes(16, 5000);
    ASSERT_FALSE(huge.empty());
    const std::string endless(24 * 1024 * 1024, 'x');
    server.setHandler([&](const test::ReceivedRequest& request) {
        const std::string path = request.path();
        if (contains(path, "hostile-huge.png")) return test::Reply{200, {{"Content-Type", "image/png"}}, huge};
        if (contains(path, "hostile-tall.png")) return test::Reply{200, {{"Content-Type", "image/png"}}, tall};
        if (contains(path, "hostile-endless.png") || contains(path, "/collect"))
            return test::Reply{200, {}, endless, 0, 256 * 1024, 1, /*sendContentLength=*/false};
        return test::Reply{404, {}, "not found"};
    });
    const fs::path caches = dir.path() / "data" / "caches";
    fs::create_directories(caches);
    ASSERT_TRUE(engine::storage::writeFile(caches / "promoConfig.json", good.dump()));

    std::mutex linesMutex;
    std::vector<std::string> lines;
    test::DriverSession game(dir.path(),
                             {"set seed 5", "set time 2024-05-20T09:30:00", "setting adsLoadAnswer none",
                              "setting analyticsEndpoint " + server.url("")},
                             [&](const std::string& line) {
                                 const std::lock_guard lock(linesMutex);
                                 lines.push_back(line);
                             });
    game.send("settle 15000");
    game.send("alert 1");
    game.send("goto Scenes.MoreGamesScene");
    game.send("settle 5000");
    const json moreGames = game.dump("moreGames");
    ASSERT_TRUE(moreGames.is_object()) << "the game ended";
    EXPECT_GE(moreGames["apps"].size(), 4u);  // the good copy's list, not the error page's
    game.send("screenshot moregames.png");
    const double peakMb = game.residentMb("VmHWM:");
    const json scene = game.dump("scene");
    EXPECT_EQ(scene["current"], "Scenes.MoreGamesScene");
    const auto result = game.finish();
    EXPECT_EQ(result.exitStatus, 0) << result.err.substr(0, 2000);

    const auto logged = [&](const std::string& text) {
        const std::lock_guard lock(linesMutex);
        for (const auto& line : lines)
            if (contains(line, text)) return true;
        return contains(result.out, text);
    };
    EXPECT_TRUE(logged("Downloaded image 'hostile-huge.png' is too large (8000x8000), removed"));
    EXPECT_TRUE(logged("Downloaded image 'hostile-tall.png' is too large (16x5000), removed"));
    EXPECT_TRUE(logged("Network error - download failed: HTTP status 503"));
    for (const char* name : {"hostile-huge.png", "hostile-tall.png", "hostile-endless.png"})
        EXPECT_FALSE(fs::exists(caches / name)) << name;
    EXPECT_EQ(engine::storage::readJson(caches / "promoConfig.json"), good);
    EXPECT_GT(server.abandonedReplies(), 0);  // the endless bodies were cut off
    EXPECT_GT(peakMb, 0);
    EXPECT_LT(peakMb, 250) << "peak memory in MB";
}

}  // namespace
