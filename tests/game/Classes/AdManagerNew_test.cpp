// The ad manager: configuration sources, the consent gate, the switch-off rules, waterfalls and
// their fall-through, network start and dropping, the panel's opening, interstitial pacing and
// the simulator, over the platform's stand-in plug-ins (answering only when a test says so).

#include "Classes/AdManagerNew.hpp"

#include <clocale>
#include <cmath>

#include <gtest/gtest.h>

#include "Classes/GDPRManager.hpp"
#include "Classes/Translation.hpp"
#include "Configs/CoreConfig.hpp"
#include "Configs/EngineConfig.hpp"
#include "Configs/GameConfig.hpp"
#include "GameServices.hpp"
#include "Globals.hpp"
#include "engine/Engine.hpp"
#include "engine/runtime/TreeDump.hpp"
#include "engine/storage/Files.hpp"
#include "support/game/HeadlessGame.hpp"

namespace {

using Names = std::vector<std::string>;

// What a test may vary before the game boots. The defaults (a locale outside the European list,
// the google market, a device) are the combination in which init goes straight on to start the
// networks, so a test names just the field it changes.
struct AdsOptions {
    std::string locale = "en_US";
    std::string market = "google";
    std::string environment = "device";
    std::map<std::string, std::string> settings;
};

// A headless game with configuration, consent record and translation loaded, and a fresh manager.
struct Ads {
    // The lambda fills in the device profile while the game is being built; the body then loads
    // the services in order, with the ad manager last because its init reads the configuration,
    // market and consent set up here. The constructor doesn't call init itself, so a test can
    // first set the remote document, the consent level or offline mode.
    explicit Ads(AdsOptions o = {})
        : game([o](engine::DeviceProfile& p) {
              p.locale = o.locale;
              p.environment = o.environment;
              p.startTime = engine::parseLocalTime("2026-03-14T10:00:00");
              // With "none" the plug-ins leave start and load requests open until answerStart or
              // answerLoad is called, so a test can check the state between a request and its
              // answer.
              p.settings["adsStartAnswer"] = "none";
              p.settings["adsLoadAnswer"] = "none";
              // Applied last, so a test's own settings win over the two answers above.
              for (const auto& [k, v] : o.settings) p.settings[k] = v;
          }) {
        Globals& g = G();
        // Many tests read the outcome from the log, so the level is set before anything below gets
        // to write to it.
        GameServices::current().LOGGER->setLogLevel(Logger::DUMP);
        CoreConfig::load();
        EngineConfig::load();
        GameConfig::load();
        g.session.Market = o.market;
        GameServices::current().translation =
            std::make_unique<Translation>(Translation::loadConfig(), o.locale, *GameServices::current().LOGGER);
        GameServices::current().gdpr = std::make_unique<GDPRManager>();
        GameServices::current().gdpr->init();
        GameServices::current().adManager = std::make_unique<AdManagerNew>();
    }
    // The time locale belongs to the whole process; without this a test run in de_DE or fr_FR
    // could leave its setting to the tests after it.
    ~Ads() { std::setlocale(LC_TIME, timeLocale.c_str()); }

    AdManagerNew& ads() { return *GameServices::current().adManager; }
    engine::ads::AdPlugin& plugin(const std::string& n) { return *game.engine().ads().plugin(n); }
    // Counts the calls a network's plug-in has recorded, over the whole life of the game and not
    // since the last check. An empty kind matches every kind, as for init. The kind is looked up
    // only in entries whose call name already matches.
    int calls(const std::string& network, const std::string& call, const std::string& kind = "") {
        int n = 0;
        // Kept in a named variable because the loop below walks a reference into it; a temporary
        // would be gone before the first step.
        const nlohmann::json described = plugin(network).describe();
        for (const auto& c : described["calls"]) n += c["call"] == call && (kind.empty() || c["kind"] == kind);
        return n;
    }
    // Reports a successful start for all three networks, then runs the loop briefly so that the
    // manager can act on it. It belongs after init, which is what asks the plug-ins to start.
    void startAll() {
        for (const char* n : {"admob", "kidoz", "applovin"}) plugin(n).answerStart(true);
        game.advance(20);
    }
    // Ends a pending load. With filled false the manager gets a failure and moves down its
    // waterfall, which happens within the short advance.
    void answer(const std::string& network, const std::string& kind, bool filled) {
        plugin(network).answerLoad(kind, filled);
        game.advance(20);
    }
    // Sets the remote document's adConfig section.
    static void remote(const nlohmann::json& adConfig) { G().promo.promoDocument = {{"adConfig", adConfig}}; }

    // Declared before game because members are built in declaration order: the locale must be
    // noted before the game and its translation exist. The null argument only asks for the current
    // value, and the copy is needed because a later setlocale may overwrite the returned text.
    std::string timeLocale = std::setlocale(LC_TIME, nullptr);
    test::HeadlessGame game;
};

TEST(AdManagerSource, AnEmptyRemoteRecordFallsBackToTheBuildConfiguration) {
    Ads a;
    Ads::remote(nlohmann::json::object());
    a.ads().init(true);
    EXPECT_TRUE(a.game.logged("Did not find remote configuration"));
    EXPECT_TRUE(a.game.logged("Found GameConfig configuration"));
    EXPECT_EQ(a.ads().waterfallOf("interstitial"), (Names{"admob", "kidoz", "applovin"}));
    EXPECT_EQ(a.ads().waterfallOf("panelView"), Names{"kidoz"});
    // The section is stored under rewardedVideo, while getConfigForAdType also takes the shorter
    // name rewarded. A kind it does not know gives an empty object, not null.
    EXPECT_TRUE(a.ads().getAdConfig().contains("rewardedVideo"));
    EXPECT_FALSE(a.ads().getAdConfig().contains("rewarded"));
    EXPECT_EQ(a.ads().getConfigForAdType("rewarded")["network"], (nlohmann::json{"admob", "kidoz", "applovin"}));
    EXPECT_EQ(a.ads().getConfigForAdType("other"), nlohmann::json::object());
}

// The remote record replaces the build configuration as a whole; nothing is merged in. The missing
// panelView section therefore reads as null, and admob, which no remaining waterfall names, is not
// started. A network given as a plain string counts as a list of one.
TEST(AdManagerSource, ARemoteRecordWinsAndWhatItLacksIsAbsent) {
    Ads a;
    Ads::remote({{"enabled", true}, {"interstitial", {{"enabled", true}, {"network", "applovin"}}}});
    a.ads().init(true);
    EXPECT_TRUE(a.game.logged("Found remote configuration"));
    EXPECT_EQ(a.ads().waterfallOf("interstitial"), Names{"applovin"});
    EXPECT_TRUE(a.ads().waterfallOf("rewardedVideo").empty());
    EXPECT_TRUE(a.ads().getConfigForAdType("panelView").is_null());
    EXPECT_TRUE(a.game.logged("Rewarded ads are disabled in config"));
    EXPECT_TRUE(a.game.logged("LevelScene ads are disabled in config"));
    EXPECT_EQ(a.calls("admob", "init"), 0);
    EXPECT_EQ(a.calls("applovin", "init"), 1);
}

TEST(AdManagerConsent, OutsideTheEuropeanListLevelTwoIsSavedAndTheNetworksStart) {
    Ads a;
    a.ads().init(true);
    EXPECT_TRUE(a.game.logged("Non-EU user, setting GDPR consent (level 2), continuing init"));
    EXPECT_EQ(G().consent.consentLevel, 2);
    EXPECT_EQ(engine::storage::readJson(a.game.documents() / "gdpr.json").value()["consentLevel"], 2);
    // house stands in this list although no plug-in is started for it; the others follow in
    // waterfall order.
    EXPECT_EQ(a.ads().initedNetworks(), (Names{"house", "admob", "kidoz", "applovin"}));
}

TEST(AdManagerConsent, InsideItInitWaitsForTheAgreement) {
    Ads a({.locale = "de_DE"});
    a.ads().puzzleCount = 3;
    a.ads().init(true);
    EXPECT_TRUE(a.game.logged("EU user with undefined consent (level -1), aborting init"));
    EXPECT_EQ(G().consent.consentLevel, -1);
    EXPECT_TRUE(a.ads().areAdsEnabled());
    // Enabled and usable are separate here: areAdsEnabled is already true, but until consent is
    // given the sections read as empty and the waterfalls hold nothing.
    EXPECT_EQ(a.ads().getConfigForAdType("levelScene"), nlohmann::json::object());
    EXPECT_EQ(a.ads().getConfigForAdType("panelView"), nlohmann::json::object());
    EXPECT_TRUE(a.ads().waterfallOf("interstitial").empty());
    EXPECT_EQ(a.calls("admob", "init"), 0);
    a.ads().puzzleCount = 3;
    GameServices::current().gdpr->set_consent(1);
    a.ads().init(false);
    // The init that gets past the consent gate sets the count back, here from 3 to 1.
    EXPECT_EQ(a.ads().puzzleCount, 1);
    EXPECT_EQ(a.ads().waterfallOf("interstitial"), (Names{"admob", "kidoz", "applovin"}));
    EXPECT_EQ(a.calls("admob", "init"), 1);
}

TEST(AdManagerConsent, ALevelAlreadyDecidedIsLoggedAndKept) {
    for (int level : {1, 2}) {
        // Built anew for each level, so that the log line and waterfalls checked below cannot come
        // from the previous pass.
        Ads a({.locale = "fr_FR"});
        G().consent.consentLevel = level;
        a.ads().init(true);
        EXPECT_TRUE(a.game.logged("User with consent (level " + std::to_string(level) + "), continuing init"));
        EXPECT_EQ(G().consent.consentLevel, level);
        EXPECT_FALSE(a.ads().waterfallOf("interstitial").empty());
    }
}

TEST(AdManagerSwitchOff, OfflineSavesConsentButStartsNothing) {
    Ads a;
    G().config.offlineMode = true;
    a.ads().init(true);
    EXPECT_EQ(G().consent.consentLevel, 2);
    EXPECT_TRUE(a.game.logged("Ads Disabled, not initialized (see dump)"));
    // The two reasons for being switched off are logged apart: offline mode gives the general line
    // above, without the warning about the configuration.
    EXPECT_FALSE(a.game.logged("Ads disabled in config"));
    EXPECT_TRUE(a.ads().waterfallOf("interstitial").empty());
    EXPECT_FALSE(a.ads().areAdsEnabled());
    // These three answer false when ads are off. That differs from nullopt, which enableHouseAds
    // returns after doing its work and showLevelScenePanel returns when no panel is loaded.
    EXPECT_EQ(a.ads().initNetworks(), false);
    EXPECT_EQ(a.ads().showLevelScenePanel(true), false);
    EXPECT_EQ(a.ads().enableHouseAds(), false);
}

TEST(AdManagerSwitchOff, AmazonTakesOverBothTileRecordsAndStartsNoNetwork) {
    Ads a({.market = "amazon"});
    a.ads().init(true);
    EXPECT_TRUE(a.game.logged("App configured for amazon, third-party ads disabled!!!"));
    EXPECT_EQ(a.ads().getConfigForAdType("levelScene")["appId"], 5);
    EXPECT_EQ(a.ads().getConfigForAdType("menuScene")["appId"], 8);
    EXPECT_EQ(a.ads().getConfigForAdType("interstitial"), nlohmann::json::object());
    EXPECT_TRUE(a.ads().areAdsEnabled());
    EXPECT_EQ(a.calls("admob", "init") + a.calls("kidoz", "init") + a.calls("applovin", "init"), 0);
    a.ads().puzzleCount = 4;
    a.ads().showAd("gameScene");
    EXPECT_TRUE(a.game.logged("Tag: gameScene, numLaunch: 0, PuzzleCount: 4"));
    // A count of 4 would be due for an interstitial on google, but with no network to show one the
    // count is not reset.
    EXPECT_EQ(a.ads().puzzleCount, 4);
}

TEST(AdManagerSwitchOff, AppleWithTheLevelTileOffTakesOverNeitherTile) {
    Ads a({.market = "apple"});
    Ads::remote({{"enabled", true},
                 {"levelScene", {{"enabled", false}, {"appId", 5}}},
                 {"menuScene", {{"enabled", true}, {"appId", 8}}}});
    a.ads().init(true);
    EXPECT_EQ(a.ads().getConfigForAdType("levelScene"), nlohmann::json::object());
    // The menu tile is enabled in the document and still comes back empty: the level tile's switch
    // decides for both.
    EXPECT_EQ(a.ads().getConfigForAdType("menuScene"), nlohmann::json::object());
}

TEST(AdManagerSwitchOff, AConfigurationSwitchedOffWarnsButNotAboutTheMarket) {
    Ads a({.market = "amazon"});
    Ads::remote({{"enabled", false}, {"levelScene", {{"enabled", true}, {"appId", 5}}}});
    a.ads().init(true);
    EXPECT_TRUE(a.game.logged("Ads disabled in config"));
    EXPECT_FALSE(a.game.logged("third-party ads disabled"));
    EXPECT_EQ(a.ads().getConfigForAdType("levelScene"), nlohmann::json::object());
}

TEST(AdManagerWaterfall, EachFailureMovesOneStepDownAndTheWalkEnds) {
    Ads a;
    a.ads().init(true);
    a.startAll();
    // Only the head of the waterfall loads at start. Each later network is asked when the one
    // before it fails, so the three failures below cause one load each.
    ASSERT_EQ(a.calls("admob", "load", "interstitial"), 1) << "the first network loads at its start";
    a.answer("admob", "interstitial", false);
    EXPECT_EQ(a.calls("kidoz", "load", "interstitial"), 1);
    a.answer("kidoz", "interstitial", false);
    EXPECT_EQ(a.calls("applovin", "load", "interstitial"), 1);
    a.answer("applovin", "interstitial", false);
    EXPECT_TRUE(a.game.logged("Cache fail: applovin, interstitial"));
    EXPECT_EQ(a.calls("admob", "load", "interstitial"), 1) << "the walk never returns upwards";
}

// The list kidoz, applovin, kidoz becomes kidoz, applovin. If the repeat stayed, applovin's
// failure would lead back to kidoz. The second init must likewise rebuild the list, not append to
// it.
TEST(AdManagerWaterfall, ANameListedTwiceOrASecondInitStandsOnceSoTheWalkEnds) {
    Ads a;
    Ads::remote(
        {{"enabled", true}, {"interstitial", {{"enabled", true}, {"network", {"kidoz", "applovin", "kidoz"}}}}});
    a.ads().init(true);
    a.ads().init(false);
    EXPECT_EQ(a.ads().waterfallOf("interstitial"), (Names{"kidoz", "applovin"}));
    a.startAll();
    a.answer("kidoz", "interstitial", false);
    a.answer("applovin", "interstitial", false);
    EXPECT_EQ(a.calls("kidoz", "load", "interstitial"), 1);
    EXPECT_EQ(a.calls("kidoz", "init"), 1) << "a started network is not started again";
}

TEST(AdManagerWaterfall, AMissingAdMobAppIdDropsAdMobAndTheOthersStillStart) {
    Ads a({.settings = {{"admobAppIDOther", ""}}});
    a.ads().init(true);
    EXPECT_TRUE(a.game.logged("No AdMob app ID set, cannot call init!"));
    for (const char* kind : {"interstitial", "rewardedVideo"})
        EXPECT_EQ(a.ads().waterfallOf(kind), (Names{"kidoz", "applovin"})) << kind;
    EXPECT_EQ(a.calls("kidoz", "init"), 1);
    EXPECT_EQ(a.calls("applovin", "init"), 1);
    EXPECT_EQ(a.ads().initedNetworks(), (Names{"house", "kidoz", "applovin"}));
}

TEST(AdManagerWaterfall, ANetworkWhoseStartFailsIsDroppedForTheRun) {
    Ads a;
    a.ads().init(true);
    a.plugin("admob").answerStart(false);
    a.game.advance(20);
    EXPECT_TRUE(a.game.logged("Init fail: Admob"));
    EXPECT_TRUE(a.game.logged("Removed admob from initedNetworks table."));
    EXPECT_TRUE(a.game.logged("Removed admob from waterfall interstitial table."));
    // A new init builds the waterfalls from the configuration, which still lists admob, so this
    // checks that the failed start is remembered and not just that one list was edited.
    a.ads().init(false);
    EXPECT_EQ(a.ads().waterfallOf("interstitial"), (Names{"kidoz", "applovin"}));
    EXPECT_EQ(a.calls("admob", "init"), 1);
}

TEST(AdManagerWaterfall, HouseUnderThePanelIsAnErrorAndStaysOutOfIt) {
    Ads a;
    Ads::remote({{"enabled", true}, {"panelView", {{"enabled", true}, {"network", {"house", "kidoz"}}}}});
    a.ads().init(true);
    EXPECT_TRUE(a.game.logged("Unknown panelView network found: house at table position 1"));
    // Positions in the log count from 1 in the configured list, so kidoz is provider 2 even though
    // it ends up as the sole entry of the waterfall.
    EXPECT_TRUE(a.game.logged("panelView ads enabled, provider 2 is: kidoz"));
    EXPECT_EQ(a.ads().waterfallOf("panelView"), Names{"kidoz"});
}

TEST(AdManagerWaterfall, AStartLoadsThePanelWithItsPlacement) {
    Ads a;
    a.ads().init(true);
    a.startAll();
    const nlohmann::json described = a.plugin("kidoz").describe();
    // Stays null if no panel load was recorded, which makes the comparison below fail.
    nlohmann::json panelLoad;
    for (const auto& c : described["calls"])
        if (c["call"] == "load" && c["kind"] == "panelView") panelLoad = c;
    EXPECT_EQ(panelLoad["options"], (nlohmann::json{{"adPosition", "bottom"}, {"handlePosition", "right"}}));
    EXPECT_EQ(a.calls("kidoz", "load", "interstitial"), 0) << "kidoz is not first for the interstitial";
}

// Readies the panel, then shows it `secondsAfterStart` seconds after the process start.
int panelShowsAt(Ads& a, double secondsAfterStart) {
    // The result is the number of show calls this one request caused, not the total.
    const int before = a.calls("kidoz", "show", "panelView");
    // The loop's clock is in milliseconds and advance takes a distance, so the target time is
    // turned into the remainder. Calls on one game must therefore use rising times.
    a.game.advance(secondsAfterStart * 1000 - a.game.engine().loop().now());
    a.ads().show("panelView");
    return a.calls("kidoz", "show", "panelView") - before;
}

TEST(AdManagerPanel, ThePanelOpensByItselfOncePerExpandAfter) {
    Ads a;
    // Starts the wait for the panel's self-opening at the present moment. After 100 seconds it is
    // not yet over, so there is one show call and the panel stays closed. At 200 it is over: a
    // second show call follows and the panel is open. At 210 only 10 seconds have passed since
    // then, so it is one call again.
    G().session.panelTimeStamp = std::floor(a.game.engine().loop().systemTime());
    a.ads().init(true);
    a.startAll();
    a.answer("kidoz", "panelView", true);
    EXPECT_EQ(panelShowsAt(a, 100), 1);
    EXPECT_FALSE(a.plugin("kidoz").isPanelOpen());
    EXPECT_EQ(panelShowsAt(a, 200), 2);
    EXPECT_TRUE(a.plugin("kidoz").isPanelOpen());
    EXPECT_EQ(panelShowsAt(a, 210), 1);
}

TEST(AdManagerPanel, TheLevelGridPanelNeedsALoadedPanel) {
    Ads a;
    a.ads().init(true);
    a.startAll();
    EXPECT_EQ(a.ads().showLevelScenePanel(true), std::nullopt);
    a.answer("kidoz", "panelView", true);
    EXPECT_EQ(a.ads().showLevelScenePanel(true), true);
    EXPECT_TRUE(a.plugin("kidoz").isShowing("panelView"));
    // Hiding also returns nullopt, so the return value alone does not tell it from a panel that
    // was not loaded; isShowing does.
    EXPECT_EQ(a.ads().showLevelScenePanel(false), std::nullopt);
    EXPECT_FALSE(a.plugin("kidoz").isShowing("panelView"));
}

TEST(AdManagerPacing, AnInterstitialIsPreloadedAtThreeAndShownAtFour) {
    Ads a;
    a.ads().init(true);
    a.startAll();  // AdMob's first interstitial load is now running, unanswered
    auto request = [&] { a.ads().showAd("gameScene"); };
    // Counts the manager's log lines, because the plug-in's own load calls already include the one
    // made at start.
    auto preloads = [&] {
        int n = 0;
        for (const auto& line : a.game.logLines()) n += line.find("Caching admob, interstitial") != std::string::npos;
        return n;
    };
    request();  // open a picture: count 1, no ad
    EXPECT_TRUE(a.game.logged("Tag: gameScene, numLaunch: 0, PuzzleCount: 1"));
    ++a.ads().puzzleCount;  // complete it: 2
    request();              // next picture: no ad, no pre-load
    EXPECT_EQ(preloads(), 0);
    ++a.ads().puzzleCount;  // 3
    request();              // pre-load only
    EXPECT_EQ(preloads(), 1);
    EXPECT_TRUE(a.game.logged("Not shown on tag: gameScene (wrong params)"));
    a.answer("admob", "interstitial", true);
    ++a.ads().puzzleCount;  // 4
    request();              // the interstitial
    EXPECT_TRUE(a.game.logged("showing ad on tag: gameScene"));
    EXPECT_EQ(a.calls("admob", "show", "interstitial"), 1);
    // Showing the ad puts the count at 1, not 0, the same value as after the first picture was
    // opened.
    EXPECT_EQ(a.ads().puzzleCount, 1);
}

// All three failures end the walk, so nothing is loading when the count reaches 4. Keeping it at 4
// lets the very next request show the ad once it has arrived, instead of waiting for three more
// steps.
TEST(AdManagerPacing, AtFourWithNothingReadyTheCountStaysAndThePreloadStarts) {
    Ads a;
    a.ads().init(true);
    a.startAll();
    a.answer("admob", "interstitial", false);
    a.answer("kidoz", "interstitial", false);
    a.answer("applovin", "interstitial", false);
    a.ads().puzzleCount = 4;
    a.ads().showAd("gameScene");
    EXPECT_EQ(a.ads().puzzleCount, 4);
    EXPECT_TRUE(a.game.logged("Caching admob, interstitial"));
    // One load from the start and one from this request, which begins again at the top of the
    // waterfall.
    EXPECT_EQ(a.calls("admob", "load", "interstitial"), 2);
    a.answer("admob", "interstitial", true);
    a.ads().showAd("gameScene");
    EXPECT_EQ(a.calls("admob", "show", "interstitial"), 1);
    EXPECT_EQ(a.ads().puzzleCount, 1);
}

TEST(AdManagerPacing, WithNoKindEnabledNothingIsAsked) {
    Ads a;
    Ads::remote({{"enabled", true}, {"interstitial", {{"enabled", false}, {"network", "admob"}}}});
    a.ads().init(true);
    // The record as a whole is enabled, but that is not enough: at least one kind must be enabled
    // too.
    EXPECT_FALSE(a.ads().areAdsEnabled());
    a.ads().showAd("gameScene");
    EXPECT_TRUE(a.game.logged("Ads are not enabled"));
}

TEST(AdManagerSimulator, StartsNoNetworkAndPacingShowsTheToast) {
    Ads a({.environment = "simulator"});
    a.ads().init(true);
    EXPECT_EQ(a.ads().initNetworks(), false);
    EXPECT_EQ(a.calls("admob", "init") + a.calls("kidoz", "init") + a.calls("applovin", "init"), 0);
    EXPECT_EQ(a.ads().showLevelScenePanel(true), false);
    a.ads().puzzleCount = 4;
    a.ads().showAd("gameScene");
    // The toast stands in for the interstitial, so the count goes back to 1 as after a real one.
    EXPECT_EQ(a.ads().puzzleCount, 1);
    a.game.advance(600);
    const std::string tree = engine::dumpTree(a.game.engine().stage()).dump();
    EXPECT_NE(tree.find("Ad Called For (Simulator Warning)"), std::string::npos);
}

TEST(AdManagerHouse, HouseAdsOnlyLoadTheAdapter) {
    Ads a;
    a.ads().init(true);
    EXPECT_EQ(a.ads().adapter("house"), nullptr);
    // nullopt, not false, means it was not refused. Until this call house has no adapter, although
    // init already lists it among the started networks.
    EXPECT_EQ(a.ads().enableHouseAds(), std::nullopt);
    EXPECT_NE(a.ads().adapter("house"), nullptr);
    EXPECT_EQ(a.ads().getNetwork("interstitial"), std::nullopt) << "no waterfall names house";
}

TEST(AdManagerHouse, AWaterfallThatNamesHouseServesItAtOnce) {
    Ads a;
    Ads::remote({{"enabled", true}, {"interstitial", {{"enabled", true}, {"network", {"house", "admob"}}}}});
    a.ads().init(true);
    // No start or load has been answered at this point, so admob has nothing to offer; house needs
    // neither answer.
    EXPECT_EQ(a.ads().getNetwork("interstitial"), "house");
}

}  // namespace
