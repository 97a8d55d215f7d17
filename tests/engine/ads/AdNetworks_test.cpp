// The stand-in ad-network plug-ins: start and load answers (automatic from the build settings or
// given from outside), readiness, the reward and close phases of each network, the panel, and
// what the "ads" dump records.

#include <gtest/gtest.h>

#include "engine/Engine.hpp"
#include "engine/ads/AdNetworks.hpp"
#include "engine/system/BuildSettings.hpp"

namespace {

using engine::ads::AdEvent;
using engine::ads::AdPlugin;

// Gives each test its own engine and a log of received events, written as "phase type" with "
// error" added for error events. The helpers are meant to be chained, start() first and then
// ready(). Both clear the log at the end, so a test compares only the events it caused itself.
class AdPluginTest : public ::testing::Test {
protected:
    // Networks that answer nothing by themselves unless a test says otherwise.
    void useSettings(const std::string& json) {
        engine.system().setSettings(engine::system::BuildSettings::parse(json));
    }
    void SetUp() override { useSettings(R"({"adsStartAnswer": "none", "adsLoadAnswer": "none"})"); }

    // Brings a plug-in to the started state. The answer is delivered by the loop, hence the step
    // of 1 ms before the log is cleared. The callback given here stays in use and records the
    // later load, reward and close events too.
    AdPlugin& start(AdPlugin& plugin) {
        plugin.init(
            [this](const AdEvent& e) { events.push_back(e.phase + " " + e.type + (e.isError ? " error" : "")); }, {});
        plugin.answerStart(true);
        engine.loop().advance(1);
        events.clear();
        return plugin;
    }
    // Leaves an ad of `kind` loaded but not shown. The plug-in must be started already, because an
    // unstarted one takes no loads and the answer would find nothing pending.
    AdPlugin& ready(AdPlugin& plugin, const std::string& kind) {
        plugin.load(kind);
        plugin.answerLoad(kind, true);
        engine.loop().advance(1);
        events.clear();
        return plugin;
    }

    engine::Engine engine{engine::ContentArea{568, 320, 1136, 640}};
    std::vector<std::string> events;
};

// Covers both halves of the rule: an answer is refused unless a matching request is open, and an
// accepted one reaches the listener in a later loop step, never inside answerStart().
TEST_F(AdPluginTest, AnswersArriveLaterOnTheLoopAndOnlyWhenSomethingIsPending) {
    AdPlugin& admob = engine.ads().admob();
    EXPECT_FALSE(admob.answerStart(true)) << "no start was asked for";
    admob.init([this](const AdEvent& e) { events.push_back(e.phase); }, {{"appId", "x"}});
    EXPECT_TRUE(admob.answerStart(true));
    EXPECT_TRUE(events.empty()) << "the answer must not come inside the call";
    engine.loop().advance(1);
    EXPECT_EQ(events, std::vector<std::string>{"init"});
    EXPECT_FALSE(admob.answerStart(true)) << "a start is answered once";
    // Being started is not enough: a load answer needs a load() of that kind first.
    EXPECT_FALSE(admob.answerLoad("interstitial", true)) << "no load is pending";
}

TEST_F(AdPluginTest, AStartErrorIsAnErrorEventAndLeavesTheNetworkUnstarted) {
    AdPlugin& kidoz = engine.ads().kidoz();
    kidoz.init([this](const AdEvent& e) { events.push_back(e.phase + (e.isError ? " error" : "")); }, {});
    kidoz.answerStart(false);
    engine.loop().advance(1);
    // The phase itself is called "error" and isError is set as well, which gives the word twice.
    EXPECT_EQ(events, std::vector<std::string>{"error error"});
    kidoz.load("interstitial");
    EXPECT_FALSE(kidoz.answerLoad("interstitial", true)) << "an unstarted network takes no loads";
}

// With a delay of 200 ms nothing has come after 150 ms, and the start answer is there by 250 ms.
// The load asked for at that point is due at about 450 ms and is checked at 500 ms.
TEST_F(AdPluginTest, AutomaticAnswersFollowTheBuildSettings) {
    useSettings(R"({"adsStartAnswer": "init", "adsLoadAnswer": "failed", "adsAnswerDelay": 200})");
    AdPlugin& applovin = engine.ads().appLovin();
    applovin.init([this](const AdEvent& e) { events.push_back(e.phase + " " + e.type); }, {});
    engine.loop().advance(150);
    EXPECT_TRUE(events.empty());
    engine.loop().advance(100);
    applovin.load("interstitial");
    engine.loop().advance(250);
    // A start event carries no ad kind, so "init " ends in a blank.
    EXPECT_EQ(events, (std::vector<std::string>{"init ", "failed interstitial"}));
    EXPECT_FALSE(applovin.isLoaded("interstitial"));
}

// Showing uses the loaded ad up at once and puts one object on the alert layer; another show would
// need another load.
TEST_F(AdPluginTest, AShownFullScreenAdIsUsedUpAndCoversTheScreen) {
    AdPlugin& admob = ready(start(engine.ads().admob()), "interstitial");
    EXPECT_TRUE(admob.isLoaded("interstitial"));
    admob.show("interstitial");
    EXPECT_TRUE(admob.isShowing("interstitial"));
    EXPECT_FALSE(admob.isLoaded("interstitial"));
    EXPECT_EQ(engine.alertLayer().numChildren(), 1);
    EXPECT_TRUE(admob.close("interstitial", false));
    // Closing is checked at two points: the layer after afterEvent(), and the event after a loop
    // step.
    engine.afterEvent();
    EXPECT_EQ(engine.alertLayer().numChildren(), 0);
    engine.loop().advance(1);
    EXPECT_EQ(events, std::vector<std::string>{"closed interstitial"});
}

TEST_F(AdPluginTest, ShowWithoutAReadyAdShowsNothing) {
    AdPlugin& admob = start(engine.ads().admob());
    admob.show("interstitial");
    EXPECT_FALSE(admob.isShowing("interstitial"));
    // Nothing was shown, so there is nothing to close, even when the reward flag is true.
    EXPECT_FALSE(admob.close("interstitial", true));
}

// One row of the table: the name given to plugin(), the reward flag passed to close(), and the
// full event log expected afterwards.
struct RewardCase {
    const char* network;
    bool rewarded;
    std::vector<std::string> events;
};

// Joins the fixture with the parameter interface, so that the TEST_P body has both start()/ready()
// and GetParam().
class RewardPhases : public AdPluginTest, public ::testing::WithParamInterface<RewardCase> {};

TEST_P(RewardPhases, EachNetworkSendsItsOwnRewardAndClosePhases) {
    AdPlugin& plugin = ready(start(*engine.ads().plugin(GetParam().network)), "rewardedVideo");
    plugin.show("rewardedVideo");
    plugin.close("rewardedVideo", GetParam().rewarded);
    engine.loop().advance(1);
    // The whole list is compared, so a missing, additional or reordered event fails the row.
    EXPECT_EQ(events, GetParam().events);
}

// The rows record how the networks differ. For admob the flag decides whether "reward" precedes
// "closed", applovin uses "playbackEnded" and "hidden" instead, and kidoz sends just "closed" even
// when the ad was rewarded.
INSTANTIATE_TEST_SUITE_P(
    Networks, RewardPhases,
    ::testing::Values(RewardCase{"admob", true, {"reward rewardedVideo", "closed rewardedVideo"}},
                      RewardCase{"admob", false, {"closed rewardedVideo"}},
                      RewardCase{"applovin", true, {"playbackEnded rewardedVideo", "hidden rewardedVideo"}},
                      RewardCase{"kidoz", true, {"closed rewardedVideo"}}));

TEST_F(AdPluginTest, TheRewardOfThePlaceholderComesOnlyAfterItsPlaybackTime) {
    AdPlugin& admob = ready(start(engine.ads().admob()), "rewardedVideo");
    admob.show("rewardedVideo");
    // Passes the reward time by 100 ms, so the placeholder itself grants the reward; no test code
    // hands it a flag as close() would.
    engine.loop().advance(AdPlugin::kRewardAfterMs + 100);
    ASSERT_EQ(engine.alertLayer().numChildren(), 1);
    // The close button's tap handler is what a player's tap runs.
    auto* ad = dynamic_cast<engine::Group*>(engine.alertLayer().child(0));
    ASSERT_NE(ad, nullptr);
    // The button is looked up by its name, so this test depends on "adClose" but not on the order
    // of the children.
    engine::DisplayObject* close = nullptr;
    for (int i = 0; i < ad->numChildren(); ++i)
        if (ad->child(i)->name == "adClose") close = ad->child(i);
    ASSERT_NE(close, nullptr);
    close->tapHandler()(engine::TouchEvent{});
    engine.loop().advance(1);
    EXPECT_EQ(events, (std::vector<std::string>{"reward rewardedVideo", "closed rewardedVideo"}));
}

// A panel has two separate states, showing and open. The first show() only puts it up, and a
// second one with the open option opens it. Unlike a full-screen ad it stays loaded meanwhile.
// close() acts on the open state and sends an event, while hide() takes the panel away silently.
TEST_F(AdPluginTest, ThePanelStaysReadyOpensOnRequestAndReportsItsClosing) {
    AdPlugin& kidoz = ready(start(engine.ads().kidoz()), "panelView");
    kidoz.show("panelView");
    EXPECT_TRUE(kidoz.isShowing("panelView"));
    EXPECT_FALSE(kidoz.isPanelOpen());
    EXPECT_TRUE(kidoz.isLoaded("panelView"));
    kidoz.show("panelView", {{"open", true}});
    EXPECT_TRUE(kidoz.isPanelOpen());
    EXPECT_TRUE(kidoz.close("panelView", false));
    EXPECT_FALSE(kidoz.close("panelView", false)) << "a closed panel cannot close again";
    engine.loop().advance(1);
    EXPECT_EQ(events, std::vector<std::string>{"closed panelView"});
    kidoz.hide("panelView");
    EXPECT_FALSE(kidoz.isShowing("panelView"));
    engine.loop().advance(1);
    EXPECT_EQ(events.size(), 1u) << "hiding sends nothing";
}

// No answerLoad() is needed here: the failure comes by itself although the automatic load answer
// is set to "none".
TEST_F(AdPluginTest, AKindTheNetworkLacksFails) {
    AdPlugin& admob = start(engine.ads().admob());
    admob.load("panelView");
    engine.loop().advance(1);
    EXPECT_EQ(events, std::vector<std::string>{"failed panelView error"});
}

// The value is marked as secret in the settings and then passed as a start option, where the dump
// must replace it.
TEST_F(AdPluginTest, TheDumpRecordsEveryCallWithSecretsHidden) {
    useSettings(R"({"adsStartAnswer": "none", "appLovinSdkKey": {"value": "topsecretkey", "secret": true}})");
    AdPlugin& applovin = engine.ads().appLovin();
    applovin.init([](const AdEvent&) {}, {{"sdkKey", "topsecretkey"}});
    applovin.load("interstitial");  // before the start answer: recorded, ignored
    const nlohmann::json dump = engine.dumps().collect("ads");
    const auto& calls = dump["plugins"]["applovin"]["calls"];
    // An ASSERT, because the lines below index into both entries.
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0]["options"]["sdkKey"], "<secret>");
    EXPECT_EQ(calls[1]["call"], "load");
    EXPECT_TRUE(dump["plugins"]["applovin"]["startPending"].get<bool>());
    // Searches the complete dump text, so the value may not turn up under another field either.
    EXPECT_EQ(dump.dump().find("topsecretkey"), std::string::npos);
}

TEST_F(AdPluginTest, EventsStopWhenThePluginIsGone) {
    // Builds its own AdNetworks on the engine's loop, so that it can be destroyed while the loop
    // lives on.
    auto networks = std::make_unique<engine::ads::AdNetworks>(
        AdPlugin::Context{engine.loop(), engine.alertLayer(),
                          [] {
                              return engine::Vec2{568, 320};
                          },
                          [] { return nullptr; },
                          [this]() -> const engine::system::BuildSettings& { return engine.system().settings(); }});
    networks->admob().init([this](const AdEvent& e) { events.push_back(e.phase); }, {});
    networks->admob().answerStart(true);
    // The start answer is accepted but not yet delivered at this point; the next loop step must
    // drop it.
    networks.reset();
    engine.loop().advance(1);
    EXPECT_TRUE(events.empty());
}

}  // namespace
