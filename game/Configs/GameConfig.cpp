#include "Configs/GameConfig.hpp"

#include "Configs/Settings.hpp"
#include "Globals.hpp"
#include "engine/Engine.hpp"
#include "engine/system/DeviceProfile.hpp"

namespace GameConfig {

namespace {

nlohmann::json adConfig() {
    const nlohmann::json networks = {"admob", "kidoz", "applovin"};
    return {{"enabled", true},
            {"dff", true},
            {"interstitial", {{"enabled", true}, {"network", networks}}},
            {"rewarded", {{"enabled", true}, {"network", networks}}},
            {"panelView", {{"enabled", true}, {"network", {"kidoz"}}, {"expandAfter", 180}}},
            {"menuScene", {{"enabled", true}, {"appId", 8}}},
            {"levelScene", {{"enabled", true}, {"appId", 5}}}};
}

}  // namespace

const ProductSettings& load() {
    Globals& g = G();
    if (g.gameConfig) return *g.gameConfig;
    ProductSettings s;
    // The ad ids differ between the Android build and the others.
    const bool android = engine::current().deviceProfile().platform == "android";
    s.enableDLC = Settings::flag("enableDLC", true);
    s.admobAppID = Settings::get(android ? "admobAppIDAndroid" : "admobAppIDOther");
    s.admobInsterstitialID = Settings::get(android ? "admobInsterstitialIDAndroid" : "admobInsterstitialIDOther");
    if (android) s.admobRewardedVideoID = Settings::get("admobRewardedVideoID");
    s.googleAnalyticsID = Settings::get("googleAnalyticsID");
    s.disableChildFeatures = false;
    s.adConfig = adConfig();
    for (int id = 1; id <= 48; ++id) s.levels.push_back({id, "random", std::nullopt});
    s.levelCount = 48;
    s.gameMode = 6;
    // The menu's dormant branches: absent unless the build settings name them.
    if (Settings::get("checkMutedSound")) s.checkMutedSound = Settings::flag("checkMutedSound");
    if (Settings::flag("dynamicMenuBG")) s.dynamicMenuBG = true;
    if (const auto title = Settings::get("menuText")) s.menuText = *title;

    g.gameSceneBgColor = {251 / 255.0, 239 / 255.0, 206 / 255.0};
    g.appleID = Settings::get("appleID");
    g.packageName = Settings::text("packageName");
    g.gameConfig = std::move(s);
    return *g.gameConfig;
}

}  // namespace GameConfig
