// Ads through the driver: the game starts with ads on, the networks answer, the placeholder
// interstitial and the Kidoz panel show (screenshots) and close again, and `dump ads` reports
// the manager's waterfalls and the calls each plug-in received.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "support/DriverRun.hpp"
#include "support/ScratchDir.hpp"

namespace {

using nlohmann::json;

std::vector<std::string> callsOf(const json& plugin) {
    std::vector<std::string> calls;
    for (const auto& c : plugin["calls"])
        calls.push_back(c["call"].get<std::string>() + " " + c["kind"].get<std::string>());
    return calls;
}

TEST(AdsScenario, ThePlaceholderInterstitialAndThePanelShowAndCloseAgain) {
    test::ScratchDir dir("ads");
    const auto result = test::runScript(dir.path(), R"(
set time 2026-05-01T09:30:00
start
advance 1000
dump ads
ad admob show interstitial
advance 100
screenshot interstitial.png
tap 538 30
advance 100
dump ads
ad kidoz show panelView
advance 100
screenshot panel_closed.png
ad kidoz handle
advance 100
screenshot panel_open.png
dump ads
ad kidoz close panelView
ad kidoz fly
)");
    EXPECT_EQ(result.exitStatus, 2) << result.err;  // the last line is not a command
    EXPECT_NE(result.err.find("the ad action must be one of"), std::string::npos) << result.err;
    const auto dumps = test::dumpsIn(result.out);
    ASSERT_EQ(dumps.count("ads"), 3u) << result.out;
    auto it = dumps.equal_range("ads").first;
    const json started = (it++)->second;
    const json closed = (it++)->second;
    const json panel = it->second;

    const json& manager = started["manager"];
    EXPECT_EQ(manager["waterfall"]["interstitial"], (json{"admob", "kidoz", "applovin"}));
    EXPECT_EQ(manager["initedNetworks"], (json{"house", "admob", "kidoz", "applovin"}));
    EXPECT_EQ(manager["puzzleCount"], 1);
    EXPECT_EQ(manager["levelSceneConfig"]["appId"], 5);
    EXPECT_EQ(started["plugins"]["admob"]["loaded"]["interstitial"], true);
    EXPECT_EQ(started["plugins"]["kidoz"]["loaded"]["panelView"], true);
    EXPECT_EQ(started["plugins"]["applovin"]["calls"][0]["options"]["sdkKey"], "<secret>");

    // The close button took the ad down; AdMob loaded the next interstitial by itself.
    EXPECT_TRUE(closed["plugins"]["admob"]["showing"].is_null());
    EXPECT_EQ(callsOf(closed["plugins"]["admob"]),
              (std::vector<std::string>{"init ", "load interstitial", "show interstitial", "load interstitial"}));
    EXPECT_EQ(panel["plugins"]["kidoz"]["panel"], "open");

    for (const char* png : {"interstitial.png", "panel_closed.png", "panel_open.png"}) {
        const auto size = test::readPngSize(dir.path() / png);
        EXPECT_TRUE(size.valid) << png;
        EXPECT_EQ(size.width, 1136u) << png;
    }
}

TEST(AdsScenario, NetworksCanBeMadeToWaitFailAndAnswerFromTheScript) {
    test::ScratchDir dir("ads");
    const auto result = test::runScript(dir.path(), R"(
setting adsStartAnswer none
setting adsLoadAnswer none
start
advance 500
ad admob start ok
ad kidoz start error
ad applovin start ok
advance 100
ad admob fail interstitial
advance 100
ad applovin fill interstitial
advance 100
ad admob fill interstitial
dump ads
)");
    EXPECT_EQ(result.exitStatus, 0) << result.err;
    EXPECT_NE(result.err.find("ad admob fill: nothing to answer"), std::string::npos) << result.err;
    const json ads = test::lastDump(result.out, "ads");
    // Kidoz failed to start and left the waterfalls; AdMob's failure fell through to AppLovin.
    EXPECT_EQ(ads["manager"]["waterfall"]["interstitial"], (json{"admob", "applovin"}));
    EXPECT_EQ(ads["manager"]["waterfall"]["panelView"], json::array());
    EXPECT_EQ(ads["plugins"]["applovin"]["loaded"]["interstitial"], true);
}

}  // namespace
