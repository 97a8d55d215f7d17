/*
 * Turns load and show requests into AdMob plug-in calls and the plug-in's events back into state,
 * listener reports and close callbacks. Requests go out through load and show; answers come in
 * through handlePhase, which the base class calls for each event. The in-progress flags link the
 * two sides: load sets one, and a "loaded" or "failed" event clears it. init must run first, and
 * loads are accepted once the "init" event has arrived.
 */
#include "Classes/AdNetworks/AdMobAdManager.hpp"

#include "Configs/CoreConfig.hpp"
#include "Configs/Settings.hpp"
#include "Globals.hpp"
#include "Services/Log.hpp"

namespace {
const char* flagText(bool on) { return on ? "true" : "false"; }
bool isFullScreen(const std::string& kind) { return kind == "interstitial" || kind == "rewardedVideo"; }
}  // namespace

AdMobAdManager::AdMobAdManager() : NetworkAdAdapter("admob", "Admob: ") { m_counted = true; }

void AdMobAdManager::init(const nlohmann::json& ids, AdStartCallback startCallback, bool designedForFamilies) {
    Globals& g = G();
    // Anything but an object is replaced by an empty one, so the lookups by key below and in load
    // work on m_ids.
    m_ids = ids.is_object() ? ids : nlohmann::json::object();
    m_cacheInProgress.clear();
    m_interstitialAvailable = false;
    m_didSkipReward = true;
    const bool debugDevice = isDebugDevice();
    // Has to follow the assignment of m_ids, which would otherwise overwrite the sample units.
    if (debugDevice) useSampleUnits();
    m_designedForFamilies = designedForFamilies;
    services::LOGGER().debug("Ads",
                             std::string("AdMob: Designed for families flag is ") + flagText(m_designedForFamilies));
    // Level 2 gives consent, level 1 does not. The flag is read here once, so a later change of
    // level reaches the loads only through another init.
    m_hasConsent = g.consent.consentLevel > 1;
    services::LOGGER().debug("Ads", std::string("AdMob: Consent flag is ") + flagText(m_hasConsent));
    // A repeated init still refreshes the ids and flags for later loads, but leaves the running
    // plug-in alone and does not keep the new start callback.
    if (m_didCallInit) return;
    m_didCallInit = true;
    startPlugin(std::move(startCallback), {{"appId", m_ids.value("app", "")}, {"testMode", debugDevice}});
}

void AdMobAdManager::useSampleUnits() {
    const std::string market = G().session.Market;
    const std::string set = market == "google" ? "Android" : "Other";
    services::LOGGER().warning("Ads", "AdMob: Using sample ad unit id's for *" + market + "*");
    m_ids["interstitial"] = Settings::text("admobSampleInterstitialID" + set);
    m_ids["rewardedVideo"] = Settings::text("admobSampleRewardedVideoID" + set);
}

void AdMobAdManager::load(const std::string& kind, const nlohmann::json&, AdLoadListener listener) {
    if (!m_didInit) return;
    const auto unit = m_ids.find(kind);
    if (unit == m_ids.end() || !unit->is_string() || unit->get<std::string>().empty()) {
        services::LOGGER().error("Ads", "Admob: No ID found for loading ad type " + kind);
        return;
    }
    if (m_cacheInProgress[kind]) {
        services::LOGGER().debug("Ads", "Admob: Ignoring cache request, already in progress");
        return;
    }
    const std::string unitId = unit->get<std::string>();
    // The unit id is a build setting and stays out of the log; the line names the kind's unit.
    services::LOGGER().debug("Ads", "Admob: Loading ad unit <" + kind + " unit>");
    // Flag and listener are in place before the plug-in is called, so an event raised during that
    // call finds both.
    m_cacheInProgress[kind] = true;
    fillSlot(std::move(listener));
    plugin().load(kind, {{"adUnitId", unitId},
                         {"childSafe", m_designedForFamilies},
                         {"designedForFamilies", m_designedForFamilies},
                         {"hasUserConsent", m_hasConsent}});
}

bool AdMobAdManager::isLoaded(const std::string& kind) {
    if (kind == "interstitial") return m_interstitialAvailable;
    if (kind == "rewardedVideo") return m_rewardedVideoAvailable;
    return false;
}

void AdMobAdManager::show(const std::string& kind, const nlohmann::json&) {
    // Analytics stay on ignore until the "closed" event of a full-screen kind lifts it.
    pauseAnalytics(true);
    plugin().show(kind);
}

void AdMobAdManager::hide(const std::string&) { plugin().hide(); }

void AdMobAdManager::handlePhase(const engine::ads::AdEvent& event) {
    const std::string& kind = event.type;
    if (event.phase == "init") {
        onStarted();
    } else if (event.phase == "reward") {
        m_didSkipReward = false;
    } else if (event.phase == "closed") {
        // The shown ad is used up, so its availability flag falls before the next one is
        // requested; isLoaded then answers false until "loaded" arrives.
        if (isFullScreen(kind)) {
            pauseAnalytics(false);
            (kind == "interstitial" ? m_interstitialAvailable : m_rewardedVideoAvailable) = false;
            load(kind, nullptr, nullptr);
        }
        if (m_callback) {
            // The argument is the skipped flag: after a "reward" event a rewarded ad passes false,
            // without one it passes true. Setting the flag back to true afterwards makes the next
            // ad earn its reward anew.
            runCloseCallback(kind == "rewardedVideo" ? m_didSkipReward : false);
            m_didSkipReward = true;
        }
    } else if (event.phase == "loaded") {
        if (isFullScreen(kind)) m_cacheInProgress[kind] = false;
        if (kind == "interstitial") m_interstitialAvailable = true;
        if (kind == "rewardedVideo") m_rewardedVideoAvailable = true;
        reportToSlot(kind, true);
    } else if (event.phase == "failed") {
        // Cleared before the report, so a listener that asks for the same kind again is not turned
        // away as already in progress.
        m_cacheInProgress[kind] = false;
        reportToSlot(kind, false);
    }
}

nlohmann::json AdMobAdManager::describe() const {
    nlohmann::json d = NetworkAdAdapter::describe();
    d["interstitialAvailable"] = m_interstitialAvailable;
    d["rewardedVideoAvailable"] = m_rewardedVideoAvailable;
    d["hasConsent"] = m_hasConsent;
    d["designedForFamilies"] = m_designedForFamilies;
    d["didCallInit"] = m_didCallInit;
    return d;
}
