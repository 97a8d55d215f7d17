/*
 * Forwards ad requests, panel included, to the Kidoz plug-in and turns its events into listener
 * reports and close callbacks. init must be answered by an "init" event before load accepts
 * anything. Readiness is asked of the plug-in, so no availability state is kept here.
 */
#include "Classes/AdNetworks/KidozAdManager.hpp"

#include "Services/Log.hpp"

namespace {
bool isFullScreen(const std::string& kind) { return kind == "interstitial" || kind == "rewardedVideo"; }
}  // namespace

KidozAdManager::KidozAdManager() : NetworkAdAdapter("kidoz", "Kidoz: ") {}

void KidozAdManager::init(const std::string& publisherID, const std::string& securityToken,
                          AdStartCallback startCallback) {
    // Loads are refused again until the plug-in answers this start.
    m_didInit = false;
    startPlugin(std::move(startCallback), {{"publisherID", publisherID}, {"securityToken", securityToken}});
}

void KidozAdManager::load(const std::string& kind, const nlohmann::json& options, AdLoadListener listener) {
    if (!m_didInit) {
        services::LOGGER().warning("Ads", "Kidoz: load called before init done");
        return;
    }
    services::LOGGER().debug("Ads", "Kidoz: Caching " + kind);
    plugin().load(kind, options);
    fillSlot(std::move(listener));
}

bool KidozAdManager::isLoaded(const std::string& kind) { return plugin().isLoaded(kind); }

void KidozAdManager::show(const std::string& kind, const nlohmann::json& options) {
    // Matches the "closed" branch, which lifts the ignore only for full-screen kinds; pausing for
    // the panel would leave analytics ignored after it closes.
    if (isFullScreen(kind)) pauseAnalytics(true);
    plugin().show(kind, options);
}

void KidozAdManager::hide(const std::string& kind) {
    services::LOGGER().debug("Ads", "Kidoz: hide(" + kind + ")");
    plugin().hide(kind);
}

void KidozAdManager::handlePhase(const engine::ads::AdEvent& event) {
    const std::string& kind = event.type;
    if (event.phase == "init") {
        onStarted();
    } else if (event.phase == "closed") {
        if (isFullScreen(kind)) {
            pauseAnalytics(false);
            load(kind, nullptr, nullptr);
        }
        // Runs after the reload request, and nullopt tells the callback that no reward information
        // exists.
        runCloseCallback(std::nullopt);
    } else if (event.phase == "loaded") {
        reportToSlot(kind, true);
    } else if (event.phase == "failed") {
        reportToSlot(kind, false);
    }
}
