/*
 * Builds the product's settings once, stores them in the globals and returns a reference to them.
 * load() gathers plain values from Settings and hands the structured ones to helpers that check
 * them: a malformed frame size or an unknown hook name gives a warning and counts as not set. The
 * hooks come from a registry, so they must be added before the first load().
 */
#include "Configs/GameConfig.hpp"

#include <cstdlib>

#include "Configs/Settings.hpp"
#include "Globals.hpp"
#include "Services/Log.hpp"
#include "engine/Engine.hpp"
#include "engine/system/DeviceProfile.hpp"

namespace GameConfig {

namespace {

// The JSON library turns a brace list into an object when each element is a pair starting with a
// string, and into an array otherwise. So `networks` is an array of three names, while the outer
// lists become objects.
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

// The hook that the setting names; none when the setting is empty or names no hook.
std::function<void()> namedMainHook() {
    const std::string name = Settings::text("customFunctionsInMain");
    if (name.empty()) return {};
    // The function is copied out of the registry, so removing or replacing the entry later does
    // not change the settings already loaded.
    if (const auto* hook = mainHooks().find(name)) return *hook;
    services::LOGGER().warning("Core", "No build hook named " + name);
    return {};
}

std::optional<LevelFrameConfig> levelFrame() {
    const auto text = Settings::get("levelFrameConfig");
    // A missing setting means no frame and no warning; only text that fails to parse is logged.
    if (!text) return std::nullopt;
    auto frame = parseLevelFrameConfig(*text);
    if (!frame) services::LOGGER().warning("Core", "levelFrameConfig is not WIDTHxHEIGHT [white]: " + *text);
    return frame;
}

// A size of 1 to 1000 content units written as a number; the text after it in `rest`.
std::optional<float> frameSize(const char* from, const char** rest) {
    char* end = nullptr;
    const float size = std::strtof(from, &end);
    // The negated range test also refuses NaN. `rest` is left untouched on failure.
    if (end == from || !(size >= 1 && size <= 1000)) return std::nullopt;
    *rest = end;
    return size;
}

}  // namespace

NamedFunctions<std::function<void()>>& mainHooks() {
    // Created on the first call, so code that runs during static initialisation can already add
    // hooks.
    static NamedFunctions<std::function<void()>> hooks;
    return hooks;
}

// For "320x240 white" the first frameSize() yields 320 and leaves `at` on the "x"; the second
// starts one character later, yields 240 and leaves " white". That remainder must match exactly,
// with one space and lower case.
std::optional<LevelFrameConfig> parseLevelFrameConfig(const std::string& text) {
    const char* at = text.c_str();
    const auto width = frameSize(at, &at);
    if (!width || *at != 'x') return std::nullopt;
    const auto height = frameSize(at + 1, &at);
    if (!height) return std::nullopt;
    const std::string rest = at;
    if (!rest.empty() && rest != " white") return std::nullopt;
    return LevelFrameConfig{*width, *height, rest == " white"};
}

const ProductSettings& load() {
    Globals& g = G();
    if (g.config.gameConfig) return *g.config.gameConfig;
    // Filled as a local and moved into the globals at the end. The stored value is also the
    // "already loaded" mark, so it appears only once it is complete.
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
    // Ids run from 1 to 48; levelCount below must agree with this bound.
    for (int id = 1; id <= 48; ++id) s.levels.push_back({id, "random", std::nullopt});
    s.levelCount = 48;
    s.gameMode = 6;
    // The menu's dormant branches: absent unless the build settings name them.
    if (Settings::get("checkMutedSound")) s.checkMutedSound = Settings::flag("checkMutedSound");
    // Only true is stored here, whereas an explicit false for checkMutedSound above is stored as
    // false.
    if (Settings::flag("dynamicMenuBG")) s.dynamicMenuBG = true;
    if (const auto title = Settings::get("menuText")) s.menuText = *title;
    // The other dormant branches.
    if (Settings::flag("randomiseLevels")) s.randomiseLevels = true;
    s.customFunctionsInMain = namedMainHook();
    s.levelFrameConfig = levelFrame();

    // The divisor is a double on purpose of range: 251 / 255.0 is about 0.984, while integer
    // division would give 0.
    g.config.gameSceneBgColor = {251 / 255.0, 239 / 255.0, 206 / 255.0};
    g.config.appleID = Settings::get("appleID");
    g.config.packageName = Settings::text("packageName");
    g.config.gameConfig = std::move(s);
    return *g.config.gameConfig;
}

}  // namespace GameConfig
