/*
 * Passes ad requests to the AppLovin plug-in and translates its events into listener reports and
 * close callbacks. load marks a kind as in progress, and handlePhase lifts the mark on "loaded" or
 * "failed". Readiness is not tracked here but asked of the plug-in each time.
 */
#include "Classes/AdNetworks/AppLovinAdManager.hpp"

#include "Configs/Settings.hpp"
#include "Services/Log.hpp"

namespace {
bool isFullScreen(const std::string& kind) { return kind == "interstitial" || kind == "rewardedVideo"; }
}  // namespace

AppLovinAdManager::AppLovinAdManager() : NetworkAdAdapter("applovin", "Applovin: ") { m_counted = true; }

void AppLovinAdManager::init(AdStartCallback startCallback) {
    m_didSkipReward = true;
    m_cacheInProgress.clear();
    startPlugin(std::move(startCallback), {{"sdkKey", Settings::text("appLovinSdkKey")}});
}

void AppLovinAdManager::load(const std::string& kind, const nlohmann::json&, AdLoadListener listener) {
    if (!m_didInit) return;
    if (m_cacheInProgress[kind]) {
        services::LOGGER().debug("Ads", "Applovin: Ignoring cache request, already in progress");
        return;
    }
    services::LOGGER().debug("Ads", "Applovin: Caching " + kind);
    // Mark and listener are set before the plug-in call, so an event raised during it finds them.
    m_cacheInProgress[kind] = true;
    fillSlot(std::move(listener));
    plugin().load(kind);
}

bool AppLovinAdManager::isLoaded(const std::string& kind) { return plugin().isLoaded(kind); }

void AppLovinAdManager::show(const std::string& kind, const nlohmann::json&) {
    pauseAnalytics(true);
    plugin().show(kind);
}

void AppLovinAdManager::handlePhase(const engine::ads::AdEvent& event) {
    const std::string& kind = event.type;
    if (event.phase == "init") {
        onStarted();
    } else if (event.phase == "playbackEnded") {
        // Comes before "hidden", which hands the flag to the close callback: false here means the
        // reward was earned.
        m_didSkipReward = false;
    } else if (event.phase == "hidden") {
        if (isFullScreen(kind)) {
            pauseAnalytics(false);
            // The reload gets through because "loaded" already cleared the in-progress mark of
            // this kind.
            load(kind, nullptr, nullptr);
        }
        if (m_callback) {
            runCloseCallback(kind == "rewardedVideo" ? m_didSkipReward : false);
            m_didSkipReward = true;
        }
    } else if (event.phase == "loaded") {
        if (isFullScreen(kind)) m_cacheInProgress[kind] = false;
        reportToSlot(kind, true);
    } else if (event.phase == "failed") {
        m_cacheInProgress[kind] = false;
        reportToSlot(kind, false);
    }
}
