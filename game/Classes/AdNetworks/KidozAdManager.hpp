#pragma once
// The Kidoz adapter ("kidoz"): interstitial, rewarded video and the panel ("panelView") through
// the Kidoz plug-in, started with the publisher id and security token of the build settings.
// A load before the start answer logs a warning and is ignored; there is no guard against a
// second load of a kind; the load options (the panel's placement) go to the plug-in as given;
// the plug-in answers isLoaded. show takes {open = true} for an opened panel. A close ("closed")
// of a full-screen kind reloads it without listener; a close of any kind, the panel's included,
// calls the close callback without argument. The listener slot keeps its listener until the
// next load replaces it.

#include "Classes/AdNetworks/NetworkAdAdapter.hpp"

class KidozAdManager final : public NetworkAdAdapter {
public:
    KidozAdManager();

    void init(const std::string& publisherID, const std::string& securityToken, AdStartCallback startCallback);
    bool isLoaded(const std::string& kind) override;
    void load(const std::string& kind, const nlohmann::json& options, AdLoadListener listener) override;
    void show(const std::string& kind, const nlohmann::json& options = nullptr) override;
    void hide(const std::string& kind) override;

private:
    void handlePhase(const engine::ads::AdEvent& event) override;
};
