// The ad manager at run time: network start and dropping, readiness, loading and the
// fall-through down a waterfall, show and hide, the panel, house ads and interstitial pacing.

#include <algorithm>
#include <cctype>
#include <cmath>
#include <functional>

#include "Classes/AdManagerNew.hpp"
#include "Classes/AdNetworks/AdMobAdManager.hpp"
#include "Classes/AdNetworks/AppLovinAdManager.hpp"
#include "Classes/AdNetworks/KidozAdManager.hpp"
#include "Configs/GameConfig.hpp"
#include "Globals.hpp"
#include "Services/Log.hpp"
#include "Widgets/toastMessagingService.hpp"
#include "engine/Engine.hpp"

namespace {

// Only a JSON boolean true counts as enabled: a missing record, one that is not an object, the
// number 1 or the string "true" all read as disabled. The contains test has to come first, because
// the const operator[] must not be given an absent key.
bool isEnabled(const nlohmann::json& record) {
    return record.is_object() && record.contains("enabled") && record["enabled"] == true;
}

// "admob" -> "Admob", as the start lines name the networks.
std::string title(const std::string& network) {
    if (network == "applovin") return "Applovin";
    std::string t = network;
    // The cast keeps a byte above 127 from reaching toupper as a negative value, which it does not
    // accept.
    if (!t.empty()) t[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(t[0])));
    return t;
}

// Searches from the back and removes a single match, so erasing a from [a, b, a] leaves [a, b].
// onErased runs only after a removal, which keeps the log silent for lists that did not hold the
// value.
template <class T>
void eraseLast(std::vector<T>& list, const T& value, const std::function<void()>& onErased) {
    const auto it = std::find(list.rbegin(), list.rend(), value);
    if (it == list.rend()) return;
    // base() of a reverse iterator points one past its element, so the iterator is advanced first:
    // for b in [a, b, c], this gives the forward position of b itself.
    list.erase(std::next(it).base());
    onErased();
}

}  // namespace

// For the plug-in networks, started means that the start was requested: startNetwork adds the name
// before the answer comes, and a failed start takes it out again.
bool AdManagerNew::isStarted(const std::string& network) const {
    return std::find(m_initedNetworks.begin(), m_initedNetworks.end(), network) != m_initedNetworks.end();
}

// False means that offline mode or the simulator kept everything from starting; nullopt says
// nothing about whether the requested starts succeed.
std::optional<bool> AdManagerNew::initNetworks() {
    if (G().config.offlineMode || m_simulator) return false;
    // Names are gathered before the first start because startNetwork can drop a network at once
    // for a missing ID, which erases from the lists walked here. A network named under several
    // kinds is gathered once, so it gets one start.
    std::vector<std::string> toStart;
    for (const auto& [kind, list] : m_waterfall)
        for (const auto& network : list)
            if (!isStarted(network) && std::find(toStart.begin(), toStart.end(), network) == toStart.end())
                toStart.push_back(network);
    for (const auto& network : toStart) startNetwork(network);
    return std::nullopt;
}

void AdManagerNew::startNetwork(const std::string& network) {
    Globals& g = G();
    // The name is captured by value because the answer can arrive after this call has returned and
    // its argument is gone.
    auto started = [this, network](bool success) { onNetworkStarted(network, success); };
    if (network == "admob") {
        const ProductSettings& product = GameConfig::load();
        if (!product.admobAppID) {
            services::LOGGER().warning("Ads", "No AdMob app ID set, cannot call init!");
            networkFailedToInit(network);
            return;
        }
        // An absent interstitial ID becomes an empty string, while an absent rewarded ID stays out
        // of the record; AdMobAdManager::load refuses the kind in both cases.
        nlohmann::json ids = {{"app", *product.admobAppID},
                              {"interstitial", product.admobInsterstitialID.value_or("")}};
        if (product.admobRewardedVideoID) ids["rewardedVideo"] = *product.admobRewardedVideoID;
        // Listed before init so that a failure reported during init finds the name to erase. Added
        // afterwards, it would put a failed network back among the started ones.
        m_initedNetworks.push_back(network);
        // The cast is unchecked and relies on loadAdapter pairing the name with this adapter
        // class.
        auto& admob = static_cast<AdMobAdManager&>(loadAdapter(network));
        admob.init(ids, started, adConfig.value("dff", nlohmann::json(nullptr)) == true);
    } else if (network == "kidoz") {
        if (g.config.kidozAdConfig.publisherID.empty() || g.config.kidozAdConfig.securityToken.empty()) {
            services::LOGGER().warning("Ads", "No Kidoz ID set, cannot call init!");
            networkFailedToInit(network);
            return;
        }
        m_initedNetworks.push_back(network);
        static_cast<KidozAdManager&>(loadAdapter(network))
            .init(g.config.kidozAdConfig.publisherID, g.config.kidozAdConfig.securityToken, started);
    } else if (network == "applovin") {
        m_initedNetworks.push_back(network);
        static_cast<AppLovinAdManager&>(loadAdapter(network)).init(started);
    }
    // "house" counts as started from the beginning.
}

// On success, loads only the kinds whose waterfall begins with this network. With interstitial
// [admob, applovin], the start of applovin loads nothing for that kind; its turn comes when an
// admob load fails.
void AdManagerNew::onNetworkStarted(const std::string& network, bool success) {
    Globals& g = G();
    if (!success) {
        services::LOGGER().debug("Ads", "Init fail: " + title(network));
        networkFailedToInit(network);
        return;
    }
    services::LOGGER().debug("Ads", "Init success: " + title(network));
    for (const auto& [kind, list] : m_waterfall) {
        if (list.empty() || list.front() != network) continue;
        // The panel needs its placement along with the load; an empty adPosition leaves it
        // unloaded here.
        if (kind != "panelView") {
            cache(network, kind);
        } else if (!g.config.kidozAdConfig.adPosition.empty()) {
            // The panel's placement: along the bottom, its handle on the right.
            cache(network, kind,
                  {{"adPosition", g.config.kidozAdConfig.adPosition},
                   {"handlePosition", g.config.kidozAdConfig.handlePosition}});
        }
    }
}

// Takes the network out of the started list and the waterfalls, so later lookups move on to the
// next entry: [admob, applovin] becomes [applovin]. The argument must not refer to a string inside
// those lists, since erasing shifts the elements under it.
void AdManagerNew::networkFailedToInit(const std::string& network) {
    Logger& log = services::LOGGER();
    m_dropped.insert(network);
    eraseLast<std::string>(m_initedNetworks, network,
                           [&] { log.dump("Ads", "Removed " + network + " from initedNetworks table."); });
    for (auto& [kind, list] : m_waterfall)
        eraseLast<std::string>(list, network, [&, k = kind] {
            log.dump("Ads", "Removed " + network + " from waterfall " + k + " table.");
        });
}

// Returns the first network in waterfall order that has an ad ready, provided the kind is enabled.
// The lookup has a side effect: without a result it requests a load, so a caller that gets nullopt
// now may find an ad on a later call.
std::optional<std::string> AdManagerNew::getNetwork(const std::string& kind) {
    for (const auto& network : waterfallOf(kind)) {
        AdAdapter* a = adapter(network);
        if (a && a->isLoaded(kind) && isEnabled(adConfig.value(kind, nlohmann::json(nullptr)))) return network;
    }
    cache(std::nullopt, kind);
    return std::nullopt;
}

void AdManagerNew::cache(const std::optional<std::string>& network, const std::string& kind,
                         const nlohmann::json& options) {
    auto listener = [this](const std::string& n, const std::string& k, bool success) {
        cachedAdListener(n, k, success);
    };
    if (network) {
        if (AdAdapter* a = adapter(*network)) a->load(kind, options, listener);
        return;
    }
    // Without a named network, one request goes to the first started entry: if admob is not
    // started in [admob, applovin], applovin is asked. Further entries are left to
    // cachedAdListener.
    for (const auto& candidate : waterfallOf(kind)) {
        if (!isStarted(candidate)) continue;
        AdAdapter* a = adapter(candidate);
        if (!a) return;
        services::LOGGER().debug("Ads", "Caching " + candidate + ", " + kind);
        a->load(kind, options, listener);
        return;
    }
}

// One step down the waterfall per failure; the walk never goes back up.
void AdManagerNew::cachedAdListener(const std::string& network, const std::string& kind, bool success) {
    Logger& log = services::LOGGER();
    if (success) {
        log.debug("Ads", "Cache success: " + network + ", " + kind);
        return;
    }
    log.debug("Ads", "Cache fail: " + network + ", " + kind);
    const auto& list = waterfallOf(kind);
    const auto it = std::find(list.begin(), list.end(), network);
    // With [admob, applovin, house], a failed admob load leads to applovin and a failed applovin
    // load to house. The walk ends after the last entry, and also when the failing network has
    // been dropped from the list meanwhile.
    if (it == list.end() || std::next(it) == list.end()) return;
    const std::string next = *std::next(it);
    if (isStarted(next)) cache(next, kind);
}

void AdManagerNew::show(const std::string& kind) {
    const auto network = getNetwork(kind);
    if (!network) return;
    AdAdapter* a = adapter(*network);
    if (!a) return;
    if (kind == "panelView")
        showPanel(*a);
    else
        a->show(kind);
}

// The panel opens by itself at most once per `expandAfter` seconds (whole seconds of the
// system clock since panelTimeStamp); a plain show follows in every case.
void AdManagerNew::showPanel(AdAdapter& a) {
    Globals& g = G();
    const nlohmann::json expandAfter =
        panelConfig.is_object() ? panelConfig.value("expandAfter", nlohmann::json(nullptr)) : nlohmann::json(nullptr);
    // A panelTimeStamp of 0 rules out the automatic opening, as does an expandAfter that is
    // missing or not a number. With expandAfter 60 and a stamp of 1000, time 1060.9 floors to 1060
    // and the panel stays as it is; at 1061 it opens and the stamp becomes 1061.
    if (expandAfter.is_number() && g.session.panelTimeStamp > 0) {
        const double now = std::floor(engine::current().loop().systemTime());
        if (now - g.session.panelTimeStamp > expandAfter.get<double>()) {
            g.session.panelTimeStamp = now;
            a.show("panelView", {{"open", true}});
        }
    }
    a.show("panelView");
}

void AdManagerNew::hide(const std::string& kind) {
    const auto network = getNetwork(kind);
    if (!network) return;
    if (AdAdapter* a = adapter(*network)) a->hide(kind);
}

void AdManagerNew::setCallback(const std::string& network, AdCloseCallback callback) {
    if (AdAdapter* a = adapter(network)) a->setCallback(std::move(callback));
}

std::optional<bool> AdManagerNew::enableHouseAds() {
    if (G().config.offlineMode) return false;
    loadAdapter("house");
    return std::nullopt;
}

// One enabled kind is enough, so true does not mean that the kind a caller wants is enabled;
// getNetwork checks that for its own kind.
bool AdManagerNew::areAdsEnabled() const {
    if (G().config.offlineMode) return false;
    for (const char* kind : {"rewardedVideo", "interstitial", "panelView"})
        if (isEnabled(adConfig.value(kind, nlohmann::json(nullptr)))) return true;
    return false;
}

// Gives false when offline or in the simulator, true when the panel was asked to show, and nullopt
// when Kidoz has no panel ready or the panel was asked to hide.
std::optional<bool> AdManagerNew::showLevelScenePanel(bool showIt) {
    if (G().config.offlineMode || m_simulator) return false;
    AdAdapter* kidoz = adapter("kidoz");
    if (!kidoz || !kidoz->isLoaded("panelView")) return std::nullopt;
    if (!showIt) {
        hide("panelView");
        return std::nullopt;
    }
    show("panelView");
    return true;
}

void AdManagerNew::showAd(const std::string& tag) {
    Globals& g = G();
    Logger& log = services::LOGGER();
    if (!areAdsEnabled()) {
        log.debug("Ads", "Ads are not enabled");
        return;
    }
    log.debug("Ads", "Tag: " + tag + ", numLaunch: " + std::to_string(g.record.numberOfLaunches) +
                         ", PuzzleCount: " + std::to_string(puzzleCount));
    // Outside the simulator the count returns to 1 only when an ad is ready. Otherwise it stays at
    // 4 or more, and the next call tries again.
    if (puzzleCount >= 4) {
        if (m_simulator) {
            toastMessagingService::createMessage("Ad Called For (Simulator Warning)")->showDialogue();
            puzzleCount = 1;
        }
        if (getNetwork("interstitial")) {
            log.debug("Ads", "showing ad on tag: " + tag);
            show("interstitial");
            puzzleCount = 1;
        }
        return;
    }
    log.debug("Ads", "Not shown on tag: " + tag + " (wrong params)");
    // Called for its side effect: with no interstitial ready, getNetwork requests one, which can
    // load while the count goes from 3 to 4.
    if (puzzleCount == 3) getNetwork("interstitial");
}
