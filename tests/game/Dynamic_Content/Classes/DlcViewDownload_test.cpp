// The pack grid's download path: the session buckets, the wait rule when no ad is ready, the ad
// shown first (rewarded before interstitial, a rewarded ad closed early), the one-time ad
// prompt, and the download's end (the new pack opens, or the failure toast), over the stand-in
// ad networks and a loopback pack server.

#include "Dynamic_Content/Classes/DlcViewDownload.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "Classes/AdManagerNew.hpp"
#include "Classes/GDPRManager.hpp"
#include "Classes/Translation.hpp"
#include "Configs/CoreConfig.hpp"
#include "Configs/EngineConfig.hpp"
#include "Configs/GameConfig.hpp"
#include "Dynamic_Content/Classes/ContentHandler.hpp"
#include "GameServices.hpp"
#include "Globals.hpp"
#include "Libs/GoogleAnalytics/ga.hpp"
#include "engine/Engine.hpp"
#include "engine/display/Text.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/scene/SceneManager.hpp"
#include "engine/storage/Files.hpp"
#include "support/HangGuard.hpp"
#include "support/LoopbackHttpServer.hpp"
#include "support/game/HeadlessGame.hpp"

namespace {

namespace fs = std::filesystem;
// The same id names the zip in the build's packs directory, the route on the loopback server and
// the pack the tests expect in records and events, so a change here needs a zip of that name.
const std::string kPets = "org.example.puzzles.pets";

// Registered as "Scenes.LevelScene", so opening a pack lands here instead of in the real level
// grid. The parameters are static so that a test can read them without holding the scene object,
// and they are taken in the "will" phase alone.
struct LevelGridStandIn : engine::scene::Scene {
    static inline nlohmann::json params;
    void show(const engine::scene::SceneEvent& event) override {
        if (event.phase == engine::scene::Phase::will) params = event.params;
    }
};

// Both times are ages in seconds, which the fixture turns into time stamps by subtracting them
// from the clock. The defaults let the wait rule pass: 40 s after the start and 100 s after the
// last download, the "40 s after start" case downloads.
struct Device {
    double sessionSeconds = 40;  // since start-up when the player taps
    double sinceDownload = 100;  // since the last completed download
    std::string environment = "device";
};

// Searches depth first and compares the whole string, so a text that merely contains the wanted
// words does not count. Visibility is not looked at: a hidden text is found too.
bool showsText(engine::DisplayObject& root, const std::string& text) {
    if (auto* t = dynamic_cast<engine::Text*>(&root); t && t->text() == text) return true;
    if (auto* group = dynamic_cast<engine::Group*>(&root))
        for (int i = 0; i < group->numChildren(); ++i)
            if (showsText(*group->child(i), text)) return true;
    return false;
}

// A started game: configuration, consent, translation, the analytics client (hits stay queued),
// the ad manager over stand-in networks that answer only when told, the menu music on channel 1
// and a pack server on loopback.
struct PackDownloads {
    // The lambda fills in the device profile for the game's construction, before any service
    // exists. The body then loads the configurations and creates the services one by one, and ends
    // with the time stamps and the server route the tests depend on.
    explicit PackDownloads(Device d = {})
        : game([d](engine::DeviceProfile& p) {
              p.environment = d.environment;
              p.platform = "android";  // AdMob serves rewarded ads there only
              p.settings["adsStartAnswer"] = "none";
              p.settings["adsLoadAnswer"] = "none";
              p.settings["analyticsEndpoint"] = "http://127.0.0.1:9";
          }) {
        Globals& g = G();
        // Many checks look for log lines through logged(), so the level is set before the code
        // that writes them runs.
        GameServices::current().LOGGER->setLogLevel(Logger::DUMP);
        CoreConfig::load();
        EngineConfig::load();
        GameConfig::load();
        GameServices::current().translation =
            std::make_unique<Translation>(Translation::loadConfig(), "en_US", *GameServices::current().LOGGER);
        GameServices::current().gdpr = std::make_unique<GDPRManager>();
        GameServices::current().gdpr->init();
        GameServices::current().ga = std::make_unique<GameGoogleAnalytics>();
        GoogleAnalyticsInit init;
        init.isLive = false;
        init.testTrackingID = "UA-1-2";
        GameServices::current().ga->init(init);
        GameServices::current().adManager = std::make_unique<AdManagerNew>();
        GameServices::current().adManager->init(true);
        game.engine().scenes().registry().add<LevelGridStandIn>("Scenes.LevelScene");
        // The static outlives each fixture, so parameters left by an earlier test are cleared
        // here.
        LevelGridStandIn::params = nullptr;
        auto& audio = game.engine().audio();
        // musicPlays() asks about this channel. The track loops, so silence there means that
        // something paused or stopped it, not that it ran out.
        audio.play(audio.loadStream("Resource/Sounds/music1.mp3"), {.channel = 1, .loops = -1});
        ContentHandler::init();
        // Whole seconds keep the ages exact. With a clock of 1000.7 and the default device, now is
        // 1000, the session stamp 960 and the last download 900, which is why the log lines can be
        // compared with a fixed "100s ago".
        const double now = std::floor(game.engine().loop().systemTime());
        g.session.sessionTimeStamp = now - d.sessionSeconds;
        g.session.lastDownloadTime = now - d.sinceDownload;
        server.route("/dlc/" + kPets + ".zip",
                     {.body = *engine::storage::readFile(fs::path(JIGSAW_BINARY_DIR) / "packs" / (kPets + ".zip"))});
    }
    // Runs before the members are destroyed, while the game and the server still exist. Some tests
    // end with a download under way, such as the wait rule cases that are let through.
    ~PackDownloads() { ContentHandler::cancelDownload(); }

    DlcView::PackDownload pets() const { return {kPets, server.url("/dlc/" + kPets + ".zip")}; }
    engine::ads::AdPlugin& admob() { return *game.engine().ads().plugin("admob"); }
    // Starts AdMob and has it fill one ad of `kind`.
    void adReady(const std::string& kind) {
        // AdMob is started once however often a test calls this. The advances between the steps
        // give each answer time to take effect before the next step relies on it.
        if (!admob().started()) admob().answerStart(true);
        game.advance(20);
        GameServices::current().adManager->getNetwork(kind);  // asks for one when none is loaded
        game.advance(20);
        // A failed assertion leaves only this helper; the calling test carries on and fails at its
        // own checks.
        ASSERT_TRUE(admob().answerLoad(kind, true)) << kind;
        game.advance(20);
    }
    // The analytics events sent so far with `category`, as their actions.
    std::vector<std::string> events(const std::string& category) const {
        std::vector<std::string> actions;
        const analytics::HitQueue& hits = GameServices::current().ga->hits();
        // Payload ids count from "pid1" up to and including the counter, so the actions come back
        // in the order they were sent. A hit may sit in the pending or the offline queue, and an
        // id found in neither is skipped.
        for (std::uint64_t n = 1; n <= GameServices::current().ga->payloadCounter(); ++n) {
            const std::string id = "pid" + std::to_string(n);
            const nlohmann::json* params = hits.pending(id)   ? &hits.pending(id)->params
                                           : hits.offline(id) ? &hits.offline(id)->params
                                                              : nullptr;
            if (params && params->value("ec", "") == category) actions.push_back(params->value("ea", ""));
        }
        return actions;
    }
    bool requested() const { return !server.requests().empty(); }
    bool musicPlays() { return game.engine().audio().isPlaying(1); }
    bool toastShows(int stringId) {
        return showsText(game.engine().stage(), GameServices::current().translation->getString(stringId));
    }
    // Real time for the network until `done` holds (or a hang).
    bool runUntil(const std::function<bool()>& done) {
        // Each round waits for network activity and then advances the game by one step, since a
        // reply has to be handled by the game as well. If the guard expires first, the final
        // done() gives the result, so a hang shows up as false.
        for (const test::HangGuard guard; !done() && !guard.expired();) {
            game.engine().http().waitForActivity(10);
            game.advance(16);
        }
        return done();
    }

    // Declared before the server, so it is built first and destroyed last.
    test::HeadlessGame game;
    test::LoopbackHttpServer server;
};

// A boundary belongs to the bucket it opens: 5 gives "5-10" and not "<5", and 30 already gives
// "30+".
TEST(DlcViewBuckets, WholeSecondsSinceStartUp) {
    const std::vector<std::pair<double, std::string>> cases = {
        {0, "<5"},     {4, "<5"},     {5, "5-10"},   {7, "5-10"},   {10, "10-15"}, {14, "10-15"}, {15, "15-20"},
        {19, "15-20"}, {20, "20-25"}, {25, "25-30"}, {29, "25-30"}, {30, "30+"},   {4000, "30+"},
    };
    for (const auto& [seconds, bucket] : cases) EXPECT_EQ(DlcView::sessionBucket(seconds), bucket) << seconds;
}

struct NoAdCase {
    const char* name;
    Device device;
    int packsLoaded;
    bool downloads;
    std::vector<std::string> labels;  // the PackAdTypeShown events
    std::string logLine;
};

// No network has an ad: the gate asks nothing and the wait rule decides.
TEST(DlcViewWaitRule, WithoutAnAdTheWaitRuleDecides) {
    // Either time can refuse: {10, 100} is too soon after the start, {40, 5} too soon after a
    // download. On a device the "lost impression" event goes out only when the download proceeds,
    // while the simulator sends its label in both outcomes.
    const std::vector<NoAdCase> cases = {
        {"10 s after start", {10, 100}, 0, false, {}, "No ad (pack 0, 10-15s after start. Last DL completed 100s ago)"},
        {"last download 5 s ago", {40, 5}, 1, false, {}, "No ad (pack 1, 30+s after start. Last DL completed 5s ago)"},
        {"40 s after start",
         {40, 100},
         2,
         true,
         {"None - lost impression (pack 2, 30+s sessionTime)"},
         "No ad (pack 2, 30+s after start. Last DL completed 100s ago)"},
        {"simulator, waiting", {7, 100, "simulator"}, 0, false, {"None - simulator"}, "5-10s after start"},
        {"simulator, downloading", {20, 100, "simulator"}, 0, true, {"None - simulator"}, "20-25s after start"},
    };
    for (const NoAdCase& c : cases) {
        SCOPED_TRACE(c.name);
        PackDownloads d(c.device);
        G().session.DlcPacksLoaded = c.packsLoaded;
        DlcView::downloadGate(d.pets(), {});
        EXPECT_EQ(d.game.engine().system().alerts().count(), 0u);
        EXPECT_TRUE(d.game.logged(c.logLine));
        EXPECT_EQ(d.events("PackAdTypeShown"), c.labels);
        EXPECT_TRUE(d.musicPlays());
        EXPECT_EQ(ContentHandler::isDownloading(), c.downloads);
        // Toast and download exclude each other: a refused tap shows the toast, an accepted one
        // does not.
        EXPECT_EQ(d.toastShows(98), !c.downloads);
        if (c.downloads) {
            EXPECT_TRUE(d.game.logged("Downloading " + d.pets().url));
        }
        // The gate decides at once but the request goes out later, so the game advances before the
        // server is asked. For refused cases this also gives a stray request time to appear.
        d.game.advance(1000);
        EXPECT_EQ(d.requested(), c.downloads);
    }
}

struct AdCase {
    const char* name;
    std::vector<std::string> ready;  // ad kinds AdMob has ready
    std::string shown;               // the kind that shows
    bool rewarded;                   // closed after its reward
    bool downloads;
};

TEST(DlcViewAdStep, AReadyAdShowsFirstAndItsCloseDecides) {
    // In the first case the interstitial is loaded first and the rewarded ad still shows, so the
    // kind decides and not the order of loading. Closing without a reward stops the download for a
    // rewarded ad only.
    const std::vector<AdCase> cases = {
        {"rewarded, watched", {"interstitial", "rewardedVideo"}, "rewardedVideo", true, true},
        {"rewarded, closed early", {"rewardedVideo"}, "rewardedVideo", false, false},
        {"interstitial", {"interstitial"}, "interstitial", false, true},
    };
    for (const AdCase& c : cases) {
        SCOPED_TRACE(c.name);
        PackDownloads d({.sessionSeconds = 3, .sinceDownload = 1});  // the wait rule plays no part
        // Counts the prompt as already accepted; otherwise the gate would ask first and no ad
        // would be showing below.
        G().record.didShowVideoPrompt = true;
        for (const std::string& kind : c.ready) d.adReady(kind);
        DlcView::downloadGate(d.pets(), {});
        ASSERT_TRUE(d.admob().isShowing(c.shown));
        const std::string name = c.shown == "rewardedVideo" ? "Rewarded" : "Interstitial";
        EXPECT_TRUE(d.game.logged(name + " Ad: admob"));
        EXPECT_EQ(d.events("PackAdTypeShown"), std::vector<std::string>{name + " - admob"});
        EXPECT_FALSE(d.musicPlays()) << "the menu music waits for the ad";
        EXPECT_FALSE(ContentHandler::isDownloading());
        ASSERT_TRUE(d.admob().close(c.shown, c.rewarded));
        d.game.advance(100);
        EXPECT_TRUE(d.musicPlays());
        // An ad closed early ends quietly: no download, but no wait toast either.
        EXPECT_FALSE(d.toastShows(98));
        if (c.downloads) {
            EXPECT_TRUE(d.runUntil([&] { return d.requested(); }));
        }
        // Covers the ad closed early, where there is no request to wait for and only elapsed time
        // can show that none comes.
        d.game.advance(1000);
        EXPECT_EQ(d.requested(), c.downloads);
    }
}

TEST(DlcViewGate, TheAdPromptIsAskedUntilAcceptedOnce) {
    PackDownloads d({.sessionSeconds = 3, .sinceDownload = 1});
    d.adReady("interstitial");
    auto& alerts = d.game.engine().system().alerts();
    DlcView::downloadGate(d.pets(), {});
    ASSERT_EQ(alerts.count(), 1u);
    const auto prompt = alerts.showing().front();
    EXPECT_EQ(prompt.title, GameServices::current().translation->getString(93));
    EXPECT_EQ(prompt.message, GameServices::current().translation->getString(94));
    EXPECT_EQ(prompt.buttons, (std::vector<std::string>{GameServices::current().translation->getString(3),
                                                        GameServices::current().translation->getString(4)}));

    // Buttons count from 1 in the order of the list above. Declining leaves the flag unset rather
    // than false, and the ad stays loaded, so the second gate can ask again and show it without
    // another adReady().
    alerts.pressTopmost(2);  // "no": nothing happens
    d.game.advance(100);
    EXPECT_FALSE(G().record.didShowVideoPrompt.has_value());
    EXPECT_FALSE(d.admob().isShowing("interstitial"));
    EXPECT_TRUE(d.events("PackAdTypeShown").empty());

    DlcView::downloadGate(d.pets(), {});
    ASSERT_EQ(alerts.count(), 1u);
    alerts.pressTopmost(1);  // "yes": the ad shows
    d.game.advance(100);
    EXPECT_EQ(G().record.didShowVideoPrompt, std::optional<bool>(true));
    EXPECT_TRUE(d.admob().isShowing("interstitial"));
    d.admob().close("interstitial", false);
    d.game.advance(100);
    // Closing the interstitial let the download go ahead; it is dropped so that the last gate
    // starts with none running.
    ContentHandler::cancelDownload();

    // The first ad has been used up, so another must be loaded for the gate to have something to
    // show.
    d.adReady("interstitial");
    DlcView::downloadGate(d.pets(), {});
    EXPECT_EQ(alerts.count(), 0u) << "accepted once, never asked again";
    EXPECT_TRUE(d.admob().isShowing("interstitial"));
}

TEST(DlcViewDownload, ACompletedDownloadCountsAndOpensTheNewPack) {
    PackDownloads d;
    G().session.DlcPacksLoaded = 1;
    const double before = std::floor(d.game.engine().loop().systemTime());
    // Skips the gate, so neither ads nor the wait rule matter here.
    DlcView::startDownload(d.pets(), {});
    // The new record marks the end of the download; settle() then lets the change to the level
    // scene finish before it is checked.
    ASSERT_TRUE(d.runUntil([] { return !G().record.downloadedAppIDs.empty(); }));
    d.game.settle();
    EXPECT_EQ(d.events("PackDownload"), std::vector<std::string>{kPets});
    EXPECT_EQ(G().session.DlcPacksLoaded, 2);
    EXPECT_TRUE(d.game.logged("Pack downloads this session: 2"));
    // The clock in whole seconds when the download ended (it may tick over while the test runs).
    ASSERT_TRUE(G().session.lastDownloadTime.has_value());
    EXPECT_GE(*G().session.lastDownloadTime, before);
    EXPECT_LE(*G().session.lastDownloadTime, std::floor(d.game.engine().loop().systemTime()));
    EXPECT_EQ(d.game.engine().scenes().currentName(), std::optional<std::string>("Scenes.LevelScene"));
    EXPECT_EQ(LevelGridStandIn::params.value("appID", ""), kPets);
    EXPECT_EQ(LevelGridStandIn::params["levels"].size(),
              static_cast<std::size_t>(G().record.downloadedAppIDs[0].levelCount));
}

TEST(DlcViewDownload, AFailedDownloadToastsAndRecordsNothing) {
    PackDownloads d;
    // The server has a route for the pets pack alone, so this request cannot succeed.
    const DlcView::PackDownload missing{"org.example.puzzles.sea", d.server.url("/dlc/org.example.puzzles.sea.zip")};
    // The stamp set by the fixture, 100 s back; a failure must leave it as it was, so that it does
    // not count as a download for the wait rule.
    const double lastDownload = *G().session.lastDownloadTime;
    DlcView::startDownload(missing, {});
    ASSERT_TRUE(d.runUntil([&] { return d.game.logged("Download failed: " + missing.url); }));
    EXPECT_EQ(d.events("PackDownloadFailed"), std::vector<std::string>{missing.package});
    EXPECT_TRUE(showsText(d.game.engine().stage(), GameServices::current().translation->getString(29) + "?"));
    EXPECT_TRUE(G().record.downloadedAppIDs.empty());
    EXPECT_EQ(G().session.DlcPacksLoaded, 0);
    EXPECT_EQ(*G().session.lastDownloadTime, lastDownload);
    // The fixture enters no scene itself, so an empty name shows that the failure opened none.
    EXPECT_FALSE(d.game.engine().scenes().currentName().has_value());
}

}  // namespace
