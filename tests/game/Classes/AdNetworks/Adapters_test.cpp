// The four ad adapters over the platform's stand-in plug-ins: start, loads and their guards,
// the listener slot, close callbacks and their arguments, the reward flag, the reload after a
// close, the consent flag, the debug-device sample units and the analytics pause.

#include <gtest/gtest.h>

#include "Classes/AdNetworks/AdMobAdManager.hpp"
#include "Classes/AdNetworks/AppLovinAdManager.hpp"
#include "Classes/AdNetworks/HouseAdManager.hpp"
#include "Classes/AdNetworks/KidozAdManager.hpp"
#include "Configs/CoreConfig.hpp"
#include "GameServices.hpp"
#include "Globals.hpp"
#include "Libs/GoogleAnalytics/ga.hpp"
#include "engine/Engine.hpp"
#include "engine/scene/Scene.hpp"
#include "support/game/HeadlessGame.hpp"

namespace {

using Skip = std::optional<bool>;

// A headless game whose stand-in networks answer only when told to, DUMP lines captured.
struct Adapters {
    // `more` runs after the two answer settings, so a test can override them as well as change
    // other parts of the profile. The constructor body runs once `game` is built.
    explicit Adapters(const std::function<void(engine::DeviceProfile&)>& more = {})
        : game([more](engine::DeviceProfile& p) {
              p.settings["adsStartAnswer"] = "none";
              p.settings["adsLoadAnswer"] = "none";
              if (more) more(p);
          }) {
        GameServices::current().LOGGER->setLogLevel(Logger::DUMP);
        CoreConfig::load();
    }
    // The pointer is dereferenced unchecked, so `network` has to name a plug-in the engine holds,
    // such as "admob".
    engine::ads::AdPlugin& plugin(const std::string& network) { return *game.engine().ads().plugin(network); }
    // The options of the latest plug-in call named `call`.
    nlohmann::json lastCall(const std::string& network, const std::string& call) {
        // `const auto` copies the array out of the temporary description, so the reverse iterators
        // below stay valid.
        const auto calls = plugin(network).describe()["calls"];
        // Walks from the newest call back, so a repeated call yields its latest options.
        for (auto it = calls.rbegin(); it != calls.rend(); ++it)
            if ((*it)["call"] == call) return *it;
        // Becomes a JSON null. Subscripting it with "options" yields another null, so an
        // expectation on a missing call fails instead of throwing.
        return nullptr;
    }
    // Counts over the whole life of the plug-in, so a test compares running totals. Calls that
    // concern no ad kind, such as "init", are counted with an empty `kind`.
    int callCount(const std::string& network, const std::string& call, const std::string& kind) {
        int n = 0;
        // The description is kept in a named variable because the loop refers into it; looping
        // over a member of the temporary would leave a dangling reference.
        const nlohmann::json described = plugin(network).describe();
        for (const auto& c : described["calls"]) n += c["call"] == call && c["kind"] == kind;
        return n;
    }
    // Gives the start answer, then moves the game on so that the adapter's reaction can be checked
    // in the next statement. The adapter's init has to come first. The load and close helpers
    // below work the same way.
    void answerStart(const std::string& network, bool ok = true) {
        plugin(network).answerStart(ok);
        game.advance(20);
    }
    void answerLoad(const std::string& network, const std::string& kind, bool filled = true) {
        plugin(network).answerLoad(kind, filled);
        game.advance(20);
    }
    void closeShown(const std::string& network, const std::string& kind, bool rewarded) {
        plugin(network).close(kind, rewarded);
        game.advance(20);
    }

    // Declared first and therefore destroyed last, after the listener and the reports. Tests also
    // declare the adapters after this struct, so those are gone before the game is.
    test::HeadlessGame game;
    std::vector<std::string> reports;
    // Captures `this`, so a copy of the struct would still write into the original's reports. A
    // filled AdMob interstitial is recorded as "admob interstitial ok", a failed one as "admob
    // interstitial fail".
    AdLoadListener listener = [this](const std::string& n, const std::string& k, bool ok) {
        reports.push_back(n + " " + k + (ok ? " ok" : " fail"));
    };
};

// Apart from "app", the keys are the ad kinds passed to load; a kind without an entry has no unit
// to request.
nlohmann::json admobIds() { return {{"app", "app-id"}, {"interstitial", "unit-i"}, {"rewardedVideo", "unit-r"}}; }

// Sets a close callback that records its argument into `into`.
void callbackArguments(AdAdapter& adapter, std::vector<Skip>& into) {
    // `into` is held by reference and must outlive the pending callback. An entry of nullopt means
    // that the network passed no skip value, which differs from false.
    adapter.setCallback([&into](Skip skipped) { into.push_back(skipped); });
}

TEST(AdMobAdManager, StartsOnceReportsTheStartAndGuardsItsLoads) {
    Adapters a;
    AdMobAdManager admob;
    std::vector<bool> starts;
    admob.init(
        admobIds(), [&](bool ok) { starts.push_back(ok); }, true);
    // init has been called, but its answer is still outstanding, so this request must not reach
    // the plug-in, now or later: the count after the two loads below is 1, not 2.
    admob.load("interstitial", nullptr, a.listener);
    EXPECT_EQ(a.callCount("admob", "load", "interstitial"), 0) << "a load before the start answer is dropped";
    a.answerStart("admob");
    EXPECT_EQ(starts, std::vector<bool>{true});
    EXPECT_EQ(a.lastCall("admob", "init")["options"], (nlohmann::json{{"appId", "app-id"}, {"testMode", false}}));

    admob.load("interstitial", nullptr, a.listener);
    // The first request is still unanswered, so this one is logged and ignored; the single answer
    // below then produces a single report.
    admob.load("interstitial", nullptr, a.listener);
    EXPECT_TRUE(a.game.logged("Admob: Ignoring cache request, already in progress"));
    EXPECT_EQ(a.callCount("admob", "load", "interstitial"), 1);
    EXPECT_EQ(
        a.lastCall("admob", "load")["options"],
        (nlohmann::json{
            {"adUnitId", "unit-i"}, {"childSafe", true}, {"designedForFamilies", true}, {"hasUserConsent", false}}));
    a.answerLoad("admob", "interstitial");
    EXPECT_EQ(a.reports, std::vector<std::string>{"admob interstitial ok"});
    EXPECT_TRUE(admob.isLoaded("interstitial"));
    EXPECT_FALSE(admob.isLoaded("panelView"));

    // The same adapter is initialised again after a successful start. The count covers both calls,
    // so 1 proves that the second did not reach the plug-in.
    admob.init(
        admobIds(), [&](bool ok) { starts.push_back(ok); }, true);
    EXPECT_EQ(a.callCount("admob", "init", ""), 1) << "the plug-in starts once per run";
}

TEST(AdMobAdManager, AKindWithoutUnitIdIsRefusedWithAnError) {
    Adapters a;
    AdMobAdManager admob;
    admob.init(
        {{"app", "app-id"}, {"interstitial", "unit-i"}}, [](bool) {}, false);
    // The start succeeds, so the refusal below comes from the missing "rewardedVideo" id and not
    // from the guard against early loads.
    a.answerStart("admob");
    admob.load("rewardedVideo", nullptr, a.listener);
    EXPECT_TRUE(a.game.logged("Admob: No ID found for loading ad type rewardedVideo"));
    EXPECT_EQ(a.callCount("admob", "load", "rewardedVideo"), 0);
}

TEST(AdMobAdManager, AStartErrorReportsFalseOnceAndIsLoggedAsAnError) {
    Adapters a;
    AdMobAdManager admob;
    std::vector<bool> starts;
    admob.init(
        admobIds(), [&](bool ok) { starts.push_back(ok); }, false);
    a.answerStart("admob", false);
    EXPECT_EQ(starts, std::vector<bool>{false});
    EXPECT_FALSE(admob.didInit());
    EXPECT_TRUE(a.game.logged("Admob: Response nil AdMob: phase error, isError true"));
}

// One row: the ad to close, whether the plug-in signals a reward at the close, and the argument
// the game's callback must then receive.
struct CloseCase {
    const char* network;
    const char* kind;
    bool rewardPhase;
    // False stands for an ad that was not skipped, true for a skipped one, nullopt for a callback
    // without a value.
    Skip expected;
};

// Adds nothing to the gtest base; it only carries the row type for TEST_P.
class CloseArguments : public ::testing::TestWithParam<CloseCase> {};

// Starts the adapter of the case, loads and shows one ad, then closes it.
TEST_P(CloseArguments, TheCloseCallbackGetsWhatTheNetworkPasses) {
    const CloseCase& c = GetParam();
    Adapters a;
    AdMobAdManager admob;
    AppLovinAdManager applovin;
    KidozAdManager kidoz;
    const std::string network = c.network;
    // The adapters differ in their init, but load, setCallback and show go through the common
    // base. All three are constructed, while only the one under test is initialised.
    AdAdapter* adapter = &kidoz;
    if (network == "admob") {
        admob.init(
            admobIds(), [](bool) {}, false);
        adapter = &admob;
    } else if (network == "applovin") {
        applovin.init([](bool) {});
        adapter = &applovin;
    } else {
        kidoz.init("1", "t", [](bool) {});
    }
    a.answerStart(c.network);
    adapter->load(c.kind, nullptr, a.listener);
    a.answerLoad(c.network, c.kind);
    std::vector<Skip> got;
    // Set once the ad is loaded and before it is shown, so the close below is the first event that
    // can use it.
    callbackArguments(*adapter, got);
    adapter->show(c.kind);
    a.closeShown(c.network, c.kind, c.rewardPhase);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0], c.expected);
    // The closed kind is loaded again at once, without listener.
    EXPECT_EQ(a.callCount(c.network, "load", c.kind), 2);
    // Fills the reload so that the second show has an ad to present. The report count stays at the
    // 1 from the first load.
    a.answerLoad(c.network, c.kind);
    EXPECT_EQ(a.reports.size(), 1u) << "the reload reports to nobody";
    // A second close calls nothing: the callback was one-shot.
    adapter->show(c.kind);
    a.closeShown(c.network, c.kind, false);
    EXPECT_EQ(got.size(), 1u);
}

// For AdMob and AppLovin a rewarded video passes the opposite of the reward: reward true gives
// false, reward false gives true. An interstitial passes false even though no reward came, and
// Kidoz passes no value even with one.
INSTANTIATE_TEST_SUITE_P(Networks, CloseArguments,
                         ::testing::Values(CloseCase{"admob", "rewardedVideo", true, false},
                                           CloseCase{"admob", "rewardedVideo", false, true},
                                           CloseCase{"admob", "interstitial", false, false},
                                           CloseCase{"applovin", "interstitial", false, false},
                                           CloseCase{"applovin", "rewardedVideo", true, false},
                                           CloseCase{"applovin", "rewardedVideo", false, true},
                                           CloseCase{"kidoz", "rewardedVideo", true, std::nullopt}));

TEST(AdMobAdManager, TheRewardFlagIsTrueAgainAfterARewardedClose) {
    Adapters a;
    AdMobAdManager admob;
    admob.init(
        admobIds(), [](bool) {}, false);
    a.answerStart("admob");
    std::vector<Skip> got;
    // The rewarded round comes first, so a reward left over from it would turn the second result
    // into false. In round two the adapter's own reload is already pending, and answerLoad fills
    // that one.
    for (bool reward : {true, false}) {
        admob.load("rewardedVideo", nullptr, a.listener);
        a.answerLoad("admob", "rewardedVideo");
        callbackArguments(admob, got);
        admob.show("rewardedVideo");
        a.closeShown("admob", "rewardedVideo", reward);
    }
    EXPECT_EQ(got, (std::vector<Skip>{false, true}));
}

TEST(AdMobAdManager, TheConsentFlagFollowsTheConsentLevel) {
    // Of the three levels only 2 counts as consent; 1 and -1 both send false.
    for (const auto& [level, consent] : std::vector<std::pair<int, bool>>{{1, false}, {2, true}, {-1, false}}) {
        Adapters a;
        // Set after the game exists and before the load whose options are checked. Each row builds
        // a fresh game, so no level carries over to the next.
        G().consent.consentLevel = level;
        AdMobAdManager admob;
        admob.init(
            admobIds(), [](bool) {}, false);
        a.answerStart("admob");
        admob.load("interstitial", nullptr, a.listener);
        EXPECT_EQ(a.lastCall("admob", "load")["options"]["hasUserConsent"], consent) << "level " << level;
    }
}

TEST(AdMobAdManager, ADebugDeviceUsesTheSampleUnitsOfItsMarket) {
    // `set` is the suffix of the settings key: "google" reads admobSampleInterstitialIDAndroid,
    // while "amazon" and "apple" both read admobSampleInterstitialIDOther.
    for (const auto& [market, set] : std::vector<std::pair<std::string, std::string>>{
             {"google", "Android"}, {"amazon", "Other"}, {"apple", "Other"}}) {
        // The device id has to be in the profile before the game is built, hence the hook instead
        // of a later assignment.
        Adapters a([](engine::DeviceProfile& p) { p.deviceId = "0123456789abcdef"; });
        // Must precede init, which picks the unit ids at once: the checks below pass without any
        // start answer.
        G().session.Market = market;
        AdMobAdManager admob;
        admob.init(
            admobIds(), [](bool) {}, false);
        EXPECT_TRUE(a.game.logged("AdMob: Using sample ad unit id's for *" + market + "*"));
        const auto& settings = a.game.engine().system().settings();
        EXPECT_EQ(admob.ids()["interstitial"], settings.text("admobSampleInterstitialID" + set)) << market;
        EXPECT_EQ(admob.ids()["rewardedVideo"], settings.text("admobSampleRewardedVideoID" + set)) << market;
        // Only the unit ids are swapped; the app id stays the one handed to init.
        EXPECT_EQ(admob.ids()["app"], "app-id");
        EXPECT_EQ(a.lastCall("admob", "init")["options"]["testMode"], true);
    }
}

TEST(AdMobAdManager, FullScreenAdsPauseTheAnalyticsSession) {
    Adapters a;
    // Installed before the ad is shown, because the test reads the pause from this very object,
    // which GameServices owns.
    GameServices::current().ga = std::make_unique<GameGoogleAnalytics>();
    AdMobAdManager admob;
    admob.init(
        admobIds(), [](bool) {}, false);
    a.answerStart("admob");
    admob.load("interstitial", nullptr, a.listener);
    a.answerLoad("admob", "interstitial");
    admob.show("interstitial");
    // Checked without advancing the game, so show itself has to set the pause and not some later
    // event from the plug-in.
    EXPECT_TRUE(GameServices::current().ga->isIgnoring());
    a.closeShown("admob", "interstitial", false);
    EXPECT_FALSE(GameServices::current().ga->isIgnoring());
}

TEST(AdMobAdManager, TheListenerSlotEmptiesOnceEveryLoadHasReported) {
    Adapters a;
    AdMobAdManager admob;
    admob.init(
        admobIds(), [](bool) {}, false);
    a.answerStart("admob");
    admob.load("interstitial", nullptr, a.listener);
    admob.load("rewardedVideo", nullptr, a.listener);
    // A failed load counts as a report too. Both kinds share one listener slot, so it has to
    // survive this first answer to serve the rewarded video.
    a.answerLoad("admob", "interstitial", false);
    EXPECT_TRUE(admob.describe()["hasListener"].get<bool>()) << "one load still awaits its report";
    a.answerLoad("admob", "rewardedVideo");
    EXPECT_FALSE(admob.describe()["hasListener"].get<bool>());
    EXPECT_EQ(a.reports, (std::vector<std::string>{"admob interstitial fail", "admob rewardedVideo ok"}));
}

TEST(KidozAdManager, LoadsBeforeTheStartWarnAndThePanelTakesItsOptions) {
    Adapters a;
    KidozAdManager kidoz;
    kidoz.init("123", "token", [](bool) {});
    kidoz.load("panelView", nullptr, a.listener);
    EXPECT_TRUE(a.game.logged("Kidoz: load called before init done"));
    a.answerStart("kidoz");
    // The placement must arrive at the plug-in unchanged as the load's options.
    const nlohmann::json placement = {{"adPosition", "bottom"}, {"handlePosition", "right"}};
    kidoz.load("panelView", placement, a.listener);
    EXPECT_EQ(a.lastCall("kidoz", "load")["options"], placement);
    a.answerLoad("kidoz", "panelView");
    EXPECT_TRUE(kidoz.isLoaded("panelView"));
    kidoz.show("panelView", {{"open", true}});
    // Being open is a state of the panel separate from being shown; the "open" option passed to
    // show asks for it.
    EXPECT_TRUE(a.plugin("kidoz").isPanelOpen());
    kidoz.hide("panelView");
    EXPECT_TRUE(a.game.logged("Kidoz: hide(panelView)"));
    EXPECT_FALSE(a.plugin("kidoz").isShowing("panelView"));
}

TEST(KidozAdManager, APanelCloseCallsAPendingCallbackAndLoadsNothing) {
    Adapters a;
    GameServices::current().ga = std::make_unique<GameGoogleAnalytics>();
    KidozAdManager kidoz;
    kidoz.init("123", "token", [](bool) {});
    a.answerStart("kidoz");
    kidoz.load("panelView", nullptr, a.listener);
    a.answerLoad("kidoz", "panelView");
    std::vector<Skip> got;
    // The callback is set although a panel is no full-screen ad; its close must still deliver the
    // callback, with no value.
    callbackArguments(kidoz, got);
    kidoz.show("panelView", {{"open", true}});
    EXPECT_FALSE(GameServices::current().ga->isIgnoring()) << "the panel pauses nothing";
    a.closeShown("kidoz", "panelView", false);
    EXPECT_EQ(got, std::vector<Skip>{std::nullopt});
    // Still the one load made by the test. The full-screen kinds would stand at 2 here, because
    // their close requests the next ad.
    EXPECT_EQ(a.callCount("kidoz", "load", "panelView"), 1);
    kidoz.show("panelView", {{"open", true}});
    a.closeShown("kidoz", "panelView", false);
    EXPECT_EQ(got.size(), 1u) << "the callback is forgotten after its call";
}

// Records the callbacks of each More-games overlay it is shown as.
struct FakeMoreGames : engine::scene::Scene {
    // Static because the scene registry creates the instances, out of the test's reach. The list
    // outlives each scene, so a test has to clear it before use.
    static inline std::vector<std::pair<nlohmann::json, bool>> shown;
    void create(const engine::scene::SceneEvent& e) override {
        // Notes the parameters and whether a callback came along, before calling it. The callback
        // fires on creation, not when the overlay is hidden.
        shown.emplace_back(e.params, e.callbacks.count("callback") > 0);
        if (e.callbacks.count("callback")) e.callbacks.at("callback")();
    }
};

TEST(HouseAdManager, TwoShowsAfterOneSetCallbackGiveTheCallbackToTheFirstOnly) {
    Adapters a;
    FakeMoreGames::shown.clear();
    // Registers the fake under the scene name the house adapter opens, so show ends up in
    // FakeMoreGames::create.
    a.game.engine().scenes().registry().add<FakeMoreGames>(HouseAdManager::kScene);
    HouseAdManager house;
    EXPECT_TRUE(house.isLoaded("interstitial"));
    EXPECT_FALSE(house.isLoaded("rewardedVideo"));
    // House ads need no load, and asking for a rewarded video reports a ready interstitial
    // instead. The report arrives within the call, without advancing the game.
    house.load("rewardedVideo", nullptr, a.listener);
    EXPECT_EQ(a.reports, std::vector<std::string>{"house interstitial ok"});
    std::vector<Skip> got;
    callbackArguments(house, got);
    house.show("interstitial");
    a.game.settle();
    // The first overlay is taken down and settled before the second show, so that the second one
    // creates a scene of its own and leaves a second record.
    a.game.engine().scenes().hideOverlay();
    a.game.settle();
    house.show("interstitial");
    a.game.settle();
    ASSERT_EQ(FakeMoreGames::shown.size(), 2u);
    EXPECT_EQ(FakeMoreGames::shown[0].first, (nlohmann::json{{"actAsInterstitial", true}}));
    EXPECT_TRUE(FakeMoreGames::shown[0].second);
    // The second show carries no callback at all, which is why `got` ends with a single entry.
    EXPECT_FALSE(FakeMoreGames::shown[1].second);
    EXPECT_EQ(got, std::vector<Skip>{std::nullopt});
}

}  // namespace
