#pragma once
// The ad manager, published as the global adManager (made by start-up, which calls init(true);
// the consent prompt calls init(false) once the player agreed). It reads the ad configuration,
// applies the consent gate and the switches that keep network ads off (offline mode, the
// configuration's `enabled`, the "amazon" and "apple" markets), builds one waterfall (ordered
// network names) per ad kind, starts the networks through their adapters
// (Classes/AdNetworks/...), keeps an ad of each kind loaded where it can and answers the screens.
//
// Ad kinds: "interstitial", "rewardedVideo", "panelView". Networks: "house", "admob", "kidoz",
// "applovin"; supportedNetworks() says which may serve which kind ("panelView": "kidoz" only).
//
// Configuration source, first found: the promotion document's `adConfig` when it is an object
// with a key; the build configuration's; else {"enabled": false}. A record counts as enabled
// only when its `enabled` is the boolean true.
//
// Each network name stands at most once in a waterfall: a configuration that lists a name twice,
// or a second init, adds nothing, so the fall-through down a waterfall always ends. A network
// that fails to start (or lacks its ids) is dropped from every waterfall for the rest of the run.
//
// Everything runs on the loop; network answers arrive later on the same loop. Log lines use the
// tag "Ads". The manager adds {"manager": describe()} to the driver's "ads" dump.

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Classes/AdNetworks/AdAdapter.hpp"
#include "engine/core/Subscription.hpp"

class AdManagerNew {
public:
    AdManagerNew();
    ~AdManagerNew();
    AdManagerNew(const AdManagerNew&) = delete;
    AdManagerNew& operator=(const AdManagerNew&) = delete;

    // Completed puzzles since the last interstitial, counting from 1 after every init. The board
    // raises it per completed puzzle outside offline mode; showAd sets it back to 1.
    int puzzleCount = 1;

    // Reads the configuration anew, rebuilds the copy and the kept records, resets puzzleCount,
    // appends to the waterfalls and starts the networks not started yet. With `checkConsent` an
    // EU region without a decision stops it before any waterfall is built.
    void init(bool checkConsent);
    // Starts every waterfall network not started yet; false in offline mode or in the
    // simulator (nothing starts), else nothing.
    std::optional<bool> initNetworks();

    // The kept record of "interstitial", "rewarded", "panelView", "levelScene" or "menuScene"
    // (null when the source had none after a full init; {} after an init that stopped early);
    // any other text: a new empty record.
    nlohmann::json getConfigForAdType(const std::string& kind) const;
    // The first network of the kind's waterfall with an ad ready and the kind enabled in the
    // copy; otherwise nothing, and a pre-load of the kind has been started.
    std::optional<std::string> getNetwork(const std::string& kind);
    // Loads an ad of `kind`: on `network`, or on the first started network of the waterfall.
    void cache(const std::optional<std::string>& network, const std::string& kind,
               const nlohmann::json& options = nullptr);
    void show(const std::string& kind);
    void hide(const std::string& kind);
    // Hands the one-shot close callback to the network's adapter, when it is loaded.
    void setCallback(const std::string& network, AdCloseCallback callback);
    // The copy of the configuration (`rewarded` stored as `rewardedVideo`).
    const nlohmann::json& getAdConfig() const { return adConfig; }
    // Loads the house adapter; false in offline mode, else nothing.
    std::optional<bool> enableHouseAds();
    // False offline; else whether the copy enables at least one ad kind.
    bool areAdsEnabled() const;
    // The level grid's Kidoz panel: with `show`, true when the panel was shown; false offline or
    // in the simulator; else nothing.
    std::optional<bool> showLevelScenePanel(bool show);
    // The interstitial pacing hook of the play screen: an interstitial is pre-loaded at a count
    // of 3 and shown at 4 or more, and the count then starts again from 1.
    void showAd(const std::string& tag);

    static const std::map<std::string, std::vector<std::string>>& supportedNetworks();
    const std::vector<std::string>& waterfallOf(const std::string& kind) const;
    const std::vector<std::string>& initedNetworks() const { return m_initedNetworks; }
    // The adapter loaded under `network`; null when none is.
    AdAdapter* adapter(const std::string& network) const;
    bool isSimulator() const { return m_simulator; }
    nlohmann::json describe() const;

    // --- Fields set anew by every init ---
    nlohmann::json adConfig = nlohmann::json::object();
    nlohmann::json interstitialConfig = nlohmann::json::object();
    nlohmann::json rewardedConfig = nlohmann::json::object();
    nlohmann::json panelConfig = nlohmann::json::object();
    nlohmann::json levelSceneConfig = nlohmann::json::object();
    nlohmann::json menuSceneConfig = nlohmann::json::object();

private:
    nlohmann::json chooseSource() const;
    bool consentAllowsInit();
    bool switchedOff(const nlohmann::json& source);
    void buildWaterfalls(const nlohmann::json& source);
    void appendToWaterfall(const std::string& kind, const std::string& network);
    void loadAdapters();
    AdAdapter& loadAdapter(const std::string& network);
    void logKeptRecords() const;
    void logTileRecord(const char* label, const nlohmann::json& record) const;
    void startNetwork(const std::string& network);
    void onNetworkStarted(const std::string& network, bool success);
    void networkFailedToInit(const std::string& network);
    void cachedAdListener(const std::string& network, const std::string& kind, bool success);
    void showPanel(AdAdapter& adapter);
    bool isStarted(const std::string& network) const;

    std::map<std::string, std::vector<std::string>> m_waterfall;
    std::vector<std::string> m_initedNetworks{"house"};
    std::set<std::string> m_dropped;
    std::map<std::string, std::unique_ptr<AdAdapter>> m_adManagers;
    bool m_simulator = false;
    engine::Subscription m_dump;
};
