/*
 * Copies build settings into the globals once per process and seeds the session's random
 * generator. load() is guarded by a flag kept in those globals and takes its seed from
 * randomSeed(), which prefers a seed in the device profile to the clock. isDebugDevice() stands
 * apart: it reads the device profile and the settings on each call and stores nothing.
 */
#include "Configs/CoreConfig.hpp"

#include <algorithm>
#include <cmath>

#include "Configs/Settings.hpp"
#include "Globals.hpp"
#include "engine/Engine.hpp"
#include "engine/system/DeviceProfile.hpp"

namespace CoreConfig {

void load() {
    Globals& g = G();
    if (g.config.coreConfigLoaded) return;
    g.config.coreConfigLoaded = true;
    g.session.random.seed(randomSeed(engine::current().loop().systemTime()));
    g.config.urlAppAmazon = Settings::text("urlAppAmazon");
    g.config.socialPageUrl = Settings::text("socialPageUrl");
    g.config.googleAnalyticsTestID = Settings::get("googleAnalyticsTestID");
    g.config.googleAnalyticsPortfolioID = Settings::get("googleAnalyticsPortfolioID");
    g.config.offlineMode = Settings::flag("offlineMode", false);
    g.config.showLanguageSelection = Settings::get("showLanguageSelection");
    g.config.disableMenuMusic = Settings::flag("disableMenuMusic", false);
    g.config.sceneToGoToOnPlayButton = Settings::get("sceneToGoToOnPlayButton");
    g.config.showLoadingText = Settings::flag("showLoadingText", false);
    g.session.launchImage = Settings::get("launchImage");
    g.config.levelIcon = Settings::get("levelIcon");
    g.config.staticScrollView = Settings::flag("staticScrollView", false);
    g.config.useCustomMenuItem = Settings::get("useCustomMenuItem");
    g.config.showSlidersOnSettingsMenu = Settings::flag("showSlidersOnSettingsMenu", false);
}

std::uint32_t randomSeed(double secondsSinceEpoch) {
    // The test is whether the profile holds a seed, not what the seed is, so a seed of 0 still
    // counts.
    if (const auto& seed = engine::current().deviceProfile().seed) return static_cast<std::uint32_t>(*seed);
    // 12.9 seconds gives 12, so two runs started within the same second share a seed.
    return static_cast<std::uint32_t>(std::floor(secondsSinceEpoch));
}

}  // namespace CoreConfig

bool isDebugDevice() {
    const std::string& id = engine::current().deviceProfile().deviceId;
    // Without an identifier the answer is no, whatever the list holds.
    if (id.empty()) return false;
    const auto devices = Settings::list("debugDevices");
    return std::find(devices.begin(), devices.end(), id) != devices.end();
}
