#pragma once
// The AppLovin adapter ("applovin"): interstitial and rewarded video ads through the AppLovin
// plug-in, started with the build setting appLovinSdkKey (a secret, never logged). Loads before
// the start answer are ignored, a load of a kind already loading too; the plug-in answers
// isLoaded. The close phase is "hidden" and the reward phase "playbackEnded"; a close reloads
// the kind without listener and calls the close callback as AdMob does (false after an
// interstitial, the reward flag after a rewarded ad). hide does nothing.

#include <map>

#include "Classes/AdNetworks/NetworkAdAdapter.hpp"

class AppLovinAdManager final : public NetworkAdAdapter {
public:
    AppLovinAdManager();

    void init(AdStartCallback startCallback);
    bool isLoaded(const std::string& kind) override;
    void load(const std::string& kind, const nlohmann::json& options, AdLoadListener listener) override;
    void show(const std::string& kind, const nlohmann::json& options = nullptr) override;
    void hide(const std::string&) override {}

private:
    void handlePhase(const engine::ads::AdEvent& event) override;

    std::map<std::string, bool> m_cacheInProgress;
};
