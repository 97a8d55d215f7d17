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
    if (g.coreConfigLoaded) return;
    g.coreConfigLoaded = true;
    g.random.seed(randomSeed(engine::current().loop().systemTime()));
    g.urlAppAmazon = Settings::text("urlAppAmazon");
    g.socialPageUrl = Settings::text("socialPageUrl");
    g.googleAnalyticsTestID = Settings::get("googleAnalyticsTestID");
    g.googleAnalyticsPortfolioID = Settings::get("googleAnalyticsPortfolioID");
    g.offlineMode = Settings::flag("offlineMode", false);
    g.showLanguageSelection = Settings::get("showLanguageSelection");
    g.disableMenuMusic = Settings::flag("disableMenuMusic", false);
    g.sceneToGoToOnPlayButton = Settings::get("sceneToGoToOnPlayButton");
    g.showLoadingText = Settings::flag("showLoadingText", false);
    g.launchImage = Settings::get("launchImage");
    g.levelIcon = Settings::get("levelIcon");
    g.staticScrollView = Settings::flag("staticScrollView", false);
    g.useCustomMenuItem = Settings::get("useCustomMenuItem");
    g.showSlidersOnSettingsMenu = Settings::flag("showSlidersOnSettingsMenu", false);
}

std::uint32_t randomSeed(double secondsSinceEpoch) {
    if (const auto& seed = engine::current().deviceProfile().seed) return static_cast<std::uint32_t>(*seed);
    return static_cast<std::uint32_t>(std::floor(secondsSinceEpoch));
}

}  // namespace CoreConfig

bool isDebugDevice() {
    const std::string& id = engine::current().deviceProfile().deviceId;
    if (id.empty()) return false;
    const auto devices = Settings::list("debugDevices");
    return std::find(devices.begin(), devices.end(), id) != devices.end();
}
