// The promotion's start-up through the driver: a cached document that names a server on
// loopback, due for a refresh, is downloaded again at start and its images are prefetched.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "support/DriverRun.hpp"
#include "support/LoopbackHttpServer.hpp"
#include "support/PromoGlobalConfig.hpp"
#include "support/ScratchDir.hpp"

namespace {

using nlohmann::json;

// Both the cached and the served copy come from here and differ only in `heading`, so the heading
// found on disk after a run tells which copy is there. App 1 with icon `one.png` matches the image
// route `/xp/images/1/icons/one.png`.
json documentFor(const std::string& urlBase, const std::string& heading) {
    return {
        {"globalconfig", test::promoGlobalConfig(urlBase)},
        {"appconfig", {{"moregamesscene", 1}, {"thankyou", 0}}},
        {"apps", json::array({{{"id", 1}, {"name", "One"}, {"package", "org.test.one"}, {"icon", "one.png"}}})},
        {"mainmenu", {{"apps", {1}}, {"heading", heading}}},
        {"moregames", {{"apps", {1}}}},
    };
}

// The parent directories come first because an ofstream creates none. The temporary stream is
// closed at the end of its statement, so the file is complete before a driver run reads it.
void writeFile(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

TEST(PromotionScenario, dueDocumentIsFetchedAtStartAndItsImagesPrefetched) {
    test::LoopbackHttpServer server;
    const std::string base = server.url("/xp/");
    server.route("/xp/index.php", {200, {{"Content-Type", "application/json"}}, documentFor(base, "Fresh").dump()});
    std::ifstream icon(std::filesystem::path(JIGSAW_RESOURCE_DIR) / "Promo/Bundle/Images/defaulticon.png",
                       std::ios::binary);
    server.route("/xp/images/1/icons/one.png",
                 {200, {{"Content-Type", "image/png"}}, std::string(std::istreambuf_iterator<char>(icon), {})});

    test::ScratchDir dir("promotion");
    // The cached copy has to be in place before the run: its `urlBase` carries the loopback
    // server's port, which is known only once the server exists.
    writeFile(dir.path() / "data/caches/promoConfig.json", documentFor(base, "Cached").dump());
    // The stored launch day 20 lies 8 before the 28th set in the script, more than the frequency
    // of 3; after the run the globals must hold "28".
    writeFile(dir.path() / "data/documents/promodata.json",
              R"({"promoLastGame": 1, "promoLastLaunch": "20", "promoFrequency": 3})");
    // Store and locale are set before `start` because the request made at start carries them:
    // `amazon` becomes `m=amazon`, and `pt_BR` becomes `l=pt` and `ll=pt_br`.
    const auto result = test::runScript(dir.path(), R"(
set time 2027-01-28T10:00:00
set store amazon
set locale pt_BR
start
settle 5000
dump globals
)");
    ASSERT_EQ(result.exitStatus, 0) << result.err;

    // The targets are searched, not compared as a list, so neither the order of the requests nor
    // additional ones matter.
    std::vector<std::string> targets;
    for (const auto& request : server.requests()) targets.push_back(request.target);
    EXPECT_NE(
        std::find(targets.begin(), targets.end(), "/xp/index.php?m=amazon&p=1&pn=org.example.jigsaw&l=pt&ll=pt_br"),
        targets.end());
    EXPECT_NE(std::find(targets.begin(), targets.end(), "/xp/images/1/icons/one.png"), targets.end());

    const json globals = test::lastDump(result.out, "globals");
    EXPECT_EQ(globals["promoLastLaunch"], "28");
    EXPECT_EQ(globals["urlBase"], base);
    EXPECT_EQ(globals["promoRunning"], true);
    EXPECT_EQ(globals["promoImagePaths"]["one.png"], "caches");
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "data/caches/one.png"));
    // "Fresh" shows that the download replaced the file; had it failed, the heading would still be
    // "Cached".
    std::ifstream cached(dir.path() / "data/caches/promoConfig.json");
    EXPECT_EQ(json::parse(cached)["mainmenu"]["heading"], "Fresh");
}

// With `set network lockstep` a local server's reply reaches the game at the same frame
// however long the server takes in real time (paced, a reply 600 ms late lands dozens of frames
// later, as many as the machine's speed allows). Measured as the frame at which the prefetched
// icon is first in the globals.
TEST(PromotionScenario, inLockstepASlowLocalReplyLandsAtTheSameFrameAsAFastOne) {
    // Plays one whole run and returns the number, from 1, of the first globals dump that lists the
    // icon under "caches", or -1 when none does. Server and directory are new on each call, so the
    // second run finds no icon left by the first.
    auto firstFrameWithIcon = [](int delayMs, const std::string& network) {
        test::LoopbackHttpServer server;
        const std::string base = server.url("/xp/");
        test::Reply document{200, {{"Content-Type", "application/json"}}, documentFor(base, "Fresh").dump()};
        document.delayMs = delayMs;
        server.route("/xp/index.php", document);
        std::ifstream icon(std::filesystem::path(JIGSAW_RESOURCE_DIR) / "Promo/Bundle/Images/defaulticon.png",
                           std::ios::binary);
        test::Reply image{200, {{"Content-Type", "image/png"}}, std::string(std::istreambuf_iterator<char>(icon), {})};
        image.delayMs = delayMs;
        server.route("/xp/images/1/icons/one.png", image);

        test::ScratchDir dir("promotion-lockstep");
        writeFile(dir.path() / "data/caches/promoConfig.json", documentFor(base, "Cached").dump());
        writeFile(dir.path() / "data/documents/promodata.json",
                  R"({"promoLastGame": 1, "promoLastLaunch": "20", "promoFrequency": 3})");
        std::string script = "set time 2027-01-28T10:00:00\nset network " + network + "\nstart\n";
        // One dump follows each 16 ms step, so the nth globals dump belongs to frame n; 90 frames
        // cover 1440 virtual ms.
        for (int frame = 0; frame < 90; ++frame) script += "advance 16\ndump globals\n";
        const auto result = test::runScript(dir.path(), script);
        // EXPECT, since a failing ASSERT returns without a value and this lambda returns an int.
        EXPECT_EQ(result.exitStatus, 0) << result.err;
        int frame = 0;
        for (const auto& [name, globals] : test::dumpsIn(result.out)) {
            if (name != "globals") continue;
            ++frame;
            if (globals["promoImagePaths"].value("one.png", "") == "caches") return frame;
        }
        return -1;
    };
    const int fast = firstFrameWithIcon(0, "lockstep");
    // Without this check two runs that both returned -1 would compare equal and pass.
    ASSERT_GT(fast, 0);
    // Fewer than 10 frames is at most 9 x 16 = 144 virtual ms, well short of the 600 ms delay used
    // next.
    EXPECT_LT(fast, 10);
    EXPECT_EQ(firstFrameWithIcon(600, "lockstep"), fast);
}

}  // namespace
