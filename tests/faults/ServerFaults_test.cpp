// Servers that fail the game in the middle of a reply: the connection cut after part of the
// body, a body of random bytes, an answer that is no HTTP at all, and a reply that trickles in
// so slowly it never ends while the game runs. For the promotion document, the promotion's
// images (and the More-games screen that shows them), analytics hits and picture packs, each
// fault ends in the failure path the game has for it, logged, with what the game had kept
// (the cached document, the images it had) left in place; never a crash, and the run ends
// when the script does, without waiting for the server. A server that is slow but answers
// whole is waited for, and a full disk under a good pack download fails it cleanly.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Dynamic_Content/Classes/ContentHandler.hpp"
#include "Globals.hpp"
#include "engine/storage/Files.hpp"
#include "faults/Unwritable.hpp"
#include "support/DriverRun.hpp"
#include "support/HangGuard.hpp"
#include "support/LoopbackHttpServer.hpp"
#include "support/PromoGlobalConfig.hpp"
#include "support/ScratchDir.hpp"
#include "support/game/HeadlessGame.hpp"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

std::string randomBytes(std::size_t n) {
    std::mt19937 random(99);
    std::string bytes(n, '\0');
    for (auto& b : bytes) b = static_cast<char>(random() & 0xff);
    return bytes;
}

enum class Kind { cut, garbage, notHttp, trickle };

struct Fault {
    const char* name;
    Kind kind;
    test::Reply reply;
};

const std::vector<Fault>& faults() {
    static const std::vector<Fault> all = {
        // Headers promise half a megabyte; a thousand bytes come, then the connection closes.
        {"cut", Kind::cut, test::Reply{200, {{"Content-Length", "500000"}}, std::string(1000, '{'), 0, 0, 0, false}},
        {"garbage", Kind::garbage, test::Reply{200, {{"Content-Type", "application/json"}}, randomBytes(4000)}},
        {"not HTTP", Kind::notHttp, test::Reply{200, {}, randomBytes(300), 0, 0, 0, true, true}},
        // Eight bytes a second of a large body: it is still arriving when the script ends.
        {"trickle", Kind::trickle, test::Reply{200, {}, std::string(100000, ' '), 0, 8, 1000}},
    };
    return all;
}

json documentFor(const std::string& urlBase) {
    return {
        {"globalconfig", test::promoGlobalConfig(urlBase)},
        {"appconfig", {{"moregamesscene", 1}, {"thankyou", 0}}},
        {"apps", json::array({{{"id", 1}, {"name", "One"}, {"package", "org.test.one"}, {"icon", "one.png"}}})},
        {"mainmenu", {{"apps", {1}}, {"heading", "Cached"}}},
        {"moregames", {{"apps", {1}}}},
    };
}

void writeText(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

// Download leftovers (".<name>.part<n>") in a folder.
std::vector<std::string> partFilesIn(const fs::path& folder) {
    std::vector<std::string> found;
    for (const auto& name : engine::storage::listFolder(folder).value_or(std::vector<std::string>{}))
        if (name.find(".part") != std::string::npos) found.push_back(name);
    return found;
}

// A game whose cached promotion document names a loopback server on which `faulty` paths
// answer with the fault (or as `routes` sets them) and every other path with an empty 204.
struct FaultyServerRun {
    test::LoopbackHttpServer server;
    test::ScratchDir dir{"server-faults"};
    test::ProcessResult result;
    json globals;

    FaultyServerRun(const Fault& fault, const std::vector<std::string>& faulty, bool documentDue)
        : FaultyServerRun(
              [&](test::LoopbackHttpServer& s) {
                  for (const auto& path : faulty) s.route(path, fault.reply);
              },
              documentDue) {}
    FaultyServerRun(const std::function<void(test::LoopbackHttpServer&)>& routes, bool documentDue) {
        routes(server);
        server.setHandler([](const test::ReceivedRequest&) { return test::Reply{204, {}, ""}; });
        writeText(dir / "data/caches/promoConfig.json", documentFor(server.url("/xp/")).dump());
        writeText(
            dir / "data/documents/promodata.json",
            json{{"promoLastGame", 1}, {"promoLastLaunch", documentDue ? "20" : "28"}, {"promoFrequency", 3}}.dump());
        result = test::runScript(dir.path(),
                                 "set time 2027-01-28T10:00:00\n"
                                 "set environment simulator\n"
                                 "setting googleAnalyticsID UA-12345-6\n"
                                 "setting analyticsEndpoint " +
                                     server.url("") +
                                     "\n"
                                     "start\n"
                                     "settle 3000\n"
                                     "goto Scenes.MoreGamesScene\n"
                                     "settle 2000\n"
                                     "dump moreGames\n"
                                     "dump globals\n");
        globals = test::lastDump(result.out, "globals");
    }
    bool asked(const std::string& path) const {
        for (const auto& r : server.requests())
            if (r.path() == path) return true;
        return false;
    }
    bool logged(const std::string& text) const { return result.out.find(text) != std::string::npos; }
    void expectCleanRun() const {
        EXPECT_EQ(result.exitStatus, 0) << result.err;
        EXPECT_FALSE(logged("unhandled error")) << result.out;
        EXPECT_TRUE(globals.is_object());
        EXPECT_TRUE(test::lastDump(result.out, "moreGames").is_object());
        EXPECT_EQ(partFilesIn(dir / "data/caches"), std::vector<std::string>{});
    }
};

TEST(ServerFaults, aBrokenPromotionDocumentOrAnalyticsReplyLeavesTheCachedDocumentInUse) {
    for (const Fault& fault : faults()) {
        SCOPED_TRACE(fault.name);
        FaultyServerRun run(fault, {"/xp/index.php", "/collect"}, true);
        run.expectCleanRun();
        EXPECT_TRUE(run.asked("/xp/index.php"));
        EXPECT_TRUE(run.asked("/collect"));
        const auto cached = engine::storage::readJson(run.dir / "data/caches/promoConfig.json");
        ASSERT_TRUE(cached);
        EXPECT_EQ((*cached)["mainmenu"]["heading"], "Cached");
        EXPECT_EQ(run.globals["promoRunning"], true);
        switch (fault.kind) {
            case Kind::cut:
            case Kind::notHttp: EXPECT_TRUE(run.logged("Network error - download failed")); break;
            case Kind::garbage: EXPECT_TRUE(run.logged("Error parsing JSON")); break;
            case Kind::trickle: EXPECT_FALSE(run.logged("Config file downloaded")); break;
        }
        // A hit that never got an answer waits to be sent again; one that got any HTTP answer counts as sent.
        const json& ga = run.globals["ga"];
        if (fault.kind == Kind::garbage) {
            EXPECT_EQ(ga["offlineCount"], 0) << ga;
        } else {
            EXPECT_GE(ga["pendingCount"].get<int>() + ga["offlineCount"].get<int>(), 1) << ga;
        }
    }
}

TEST(ServerFaults, aBrokenImageDownloadLeavesNoFileAndTheMoreGamesScreenShows) {
    for (const Fault& fault : faults()) {
        SCOPED_TRACE(fault.name);
        FaultyServerRun run(fault, {"/xp/images/1/icons/one.png"}, false);
        run.expectCleanRun();
        EXPECT_FALSE(run.asked("/xp/index.php"));
        EXPECT_TRUE(run.asked("/xp/images/1/icons/one.png"));
        EXPECT_FALSE(fs::exists(run.dir / "data/caches/one.png"));
        EXPECT_FALSE(run.globals["promoImagePaths"].contains("one.png")) << run.globals["promoImagePaths"];
        if (fault.kind == Kind::garbage) {
            EXPECT_TRUE(run.logged("Downloaded file 'one.png' is no image, removed"));
        }
        if (fault.kind != Kind::trickle) {
            EXPECT_TRUE(run.logged("downloaded image 'one.png' not found"));
        }
    }
}

// A server that takes its time but answers whole: while the requests are out the driver's clock
// runs no faster than real time, so the new document and then its image arrive within the
// script's settle and are taken.
TEST(ServerFaults, aSlowServerIsWaitedForAndItsDocumentAndImageTaken) {
    const std::string icon =
        engine::storage::readFile(fs::path(JIGSAW_RESOURCE_DIR) / "Promo/Bundle/Images/defaulticon.png").value_or("");
    FaultyServerRun run(
        [&](test::LoopbackHttpServer& s) {
            json fresh = documentFor(s.url("/xp/"));
            fresh["mainmenu"]["heading"] = "Fresh";
            s.route("/xp/index.php", test::Reply{200, {{"Content-Type", "application/json"}}, fresh.dump(), 800});
            s.route("/xp/images/1/icons/one.png", test::Reply{200, {{"Content-Type", "image/png"}}, icon, 800});
        },
        true);
    run.expectCleanRun();
    EXPECT_EQ((*engine::storage::readJson(run.dir / "data/caches/promoConfig.json"))["mainmenu"]["heading"], "Fresh");
    EXPECT_EQ(run.globals["promoImagePaths"]["one.png"], "caches");
}

// Downloads and installs a pack as the pack grid does; the success the callback gave, nullopt
// when it was not called (before a hang), and a test failure when called twice.
std::optional<bool> downloadPack(test::HeadlessGame& game, const std::string& url, const std::string& id) {
    int calls = 0;
    bool ok = false;
    ContentHandler::downloadRemoteContent(url, id, [&](bool success, std::optional<int>) {
        ++calls;
        ok = success;
    });
    for (const test::HangGuard guard; calls == 0 && !guard.expired();) {
        game.engine().http().waitForActivity(10);
        game.advance(16);
    }
    game.settle(1000);
    EXPECT_LE(calls, 1);
    return calls ? std::optional<bool>(ok) : std::nullopt;
}

std::string packArchive(const std::string& id) {
    return engine::storage::readFile(fs::path(JIGSAW_BINARY_DIR) / "packs" / (id + ".zip")).value_or("");
}

// Packs, in the game itself: a fault ends the download through the failure callback, with no
// pack installed and nothing left of the download.
TEST(ServerFaults, aBrokenPackDownloadEndsInTheFailureCallback) {
    for (const Fault& fault : faults()) {
        if (fault.kind == Kind::trickle) continue;  // the player's cancel ends that one (the downloader's own tests)
        SCOPED_TRACE(fault.name);
        test::HeadlessGame game;
        test::LoopbackHttpServer server;
        server.route("/dlc/org.example.pack.zip", fault.reply);
        ContentHandler::init();
        EXPECT_EQ(downloadPack(game, server.url("/dlc/org.example.pack.zip"), "org.example.pack"), false);
        EXPECT_TRUE(G().record.downloadedAppIDs.empty());
        EXPECT_FALSE(fs::exists(game.documents() / "Resource" / "org.example.pack"));
        EXPECT_EQ(partFilesIn(game.dataDir() / "tmp"), std::vector<std::string>{});
        EXPECT_TRUE(
            game.logged(fault.kind == Kind::garbage ? "Failed to unzip pack" : "Network error - download failed: "));
    }
}

// A good pack onto a full disk: the download fails without a trace, and the same download
// installs the pack once there is room again.
TEST(ServerFaults, aPackDownloadOntoAFullDiskFailsAndInstallsOnceThereIsRoom) {
    const std::string id = "org.example.puzzles.pets";
    test::HeadlessGame game;
    test::LoopbackHttpServer server;
    server.route("/dlc/" + id + ".zip", test::Reply{200, {{"Content-Type", "application/zip"}}, packArchive(id)});
    ContentHandler::init();
    {
        test::FullDisk full;
        EXPECT_EQ(downloadPack(game, server.url("/dlc/" + id + ".zip"), id), false);
    }
    EXPECT_TRUE(G().record.downloadedAppIDs.empty());
    EXPECT_FALSE(fs::exists(game.documents() / "Resource" / id));
    EXPECT_EQ(partFilesIn(game.dataDir() / "tmp"), std::vector<std::string>{});
    EXPECT_TRUE(game.logged("Network error - download failed: "));

    EXPECT_EQ(downloadPack(game, server.url("/dlc/" + id + ".zip"), id), true);
    EXPECT_EQ(G().record.downloadedAppIDs.size(), 1u);
    EXPECT_TRUE(fs::is_directory(game.documents() / "Resource" / id / "Levels"));
}

}  // namespace
