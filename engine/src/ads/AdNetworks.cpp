/*
 * Holds one plug-in per ad network, each built from the same context, and finds them by lower-case
 * id, giving null for an unknown one. The constructor and a later reset run the same building
 * code, so a reset drops all state and makes plug-in pointers fetched before it dangle.
 */
#include "engine/ads/AdNetworks.hpp"

namespace engine::ads {

namespace {
const std::vector<std::string> kFullScreenKinds = {"interstitial", "rewardedVideo"};
}

AdNetworks::AdNetworks(AdPlugin::Context context) : m_context(std::move(context)) { reset(); }

void AdNetworks::reset() {
    m_admob =
        std::make_unique<AdPlugin>(NetworkTraits{"admob", "AdMob", "closed", "reward", kFullScreenKinds}, m_context);
    m_appLovin = std::make_unique<AdPlugin>(
        NetworkTraits{"applovin", "AppLovin", "hidden", "playbackEnded", kFullScreenKinds}, m_context);
    // The reward phase is empty here, so endFullScreen sends no reward event for this network.
    m_kidoz = std::make_unique<AdPlugin>(
        NetworkTraits{"kidoz", "Kidoz", "closed", "", {"interstitial", "rewardedVideo", "panelView"}}, m_context);
}

AdNetworks::~AdNetworks() = default;

AdPlugin* AdNetworks::plugin(const std::string& network) {
    if (network == "admob") return m_admob.get();
    if (network == "applovin") return m_appLovin.get();
    if (network == "kidoz") return m_kidoz.get();
    return nullptr;
}

nlohmann::json AdNetworks::describe() const {
    return {{"plugins",
             {{"admob", m_admob->describe()}, {"applovin", m_appLovin->describe()}, {"kidoz", m_kidoz->describe()}}}};
}

}  // namespace engine::ads
