#pragma once
// The AdMob adapter ("admob"): interstitial and rewarded video ads through the AdMob plug-in.
//
// init keeps the identifier record {app, interstitial, rewardedVideo} (on a debug device the
// network's published sample units replace the unit ids: the Android set on the "google"
// market, the iOS set elsewhere, from the build settings admobSample*), the designed-for-
// families flag and the consent flag (consent level above 1), and starts the plug-in once per
// run with {appId, testMode = debug device}. Loads before the start answer are ignored; a load
// of a kind already loading is ignored; every accepted load sends {adUnitId, childSafe,
// designedForFamilies, hasUserConsent}. Its own availability flags answer isLoaded. A close
// ("closed") reloads the kind without a listener and calls the close callback with false after
// an interstitial and with the reward flag ("reward" phase seen: false) after a rewarded ad.

#include <map>

#include "Classes/AdNetworks/NetworkAdAdapter.hpp"

class AdMobAdManager final : public NetworkAdAdapter {
public:
    AdMobAdManager();

    void init(const nlohmann::json& ids, AdStartCallback startCallback, bool designedForFamilies);
    bool isLoaded(const std::string& kind) override;
    void load(const std::string& kind, const nlohmann::json& options, AdLoadListener listener) override;
    void show(const std::string& kind, const nlohmann::json& options = nullptr) override;
    void hide(const std::string& kind) override;
    nlohmann::json describe() const override;

    const nlohmann::json& ids() const { return m_ids; }
    bool hasConsent() const { return m_hasConsent; }

private:
    void handlePhase(const engine::ads::AdEvent& event) override;
    void useSampleUnits();

    nlohmann::json m_ids = nlohmann::json::object();
    bool m_designedForFamilies = false;
    bool m_hasConsent = false;
    bool m_didCallInit = false;
    std::map<std::string, bool> m_cacheInProgress;
    bool m_interstitialAvailable = false;
    bool m_rewardedVideoAvailable = false;
};
