// The ad manager's init: configuration source, the copy, the consent gate, the switch-off rules,
// the waterfalls, the adapters and the log lines of the kept records. The runtime half (network
// start, loading, fall-through, show, pacing) is in AdManagerRun.cpp.

#include "Classes/AdManagerNew.hpp"

#include <algorithm>

#include "Classes/AdNetworks/AdMobAdManager.hpp"
#include "Classes/AdNetworks/AppLovinAdManager.hpp"
#include "Classes/AdNetworks/HouseAdManager.hpp"
#include "Classes/AdNetworks/KidozAdManager.hpp"
#include "Classes/GDPRManager.hpp"
#include "Configs/GameConfig.hpp"
#include "Globals.hpp"
#include "Promo/Classes/PromoInfo.hpp"
#include "Services/Consent.hpp"
#include "Services/Log.hpp"
#include "engine/Engine.hpp"

namespace {

const std::vector<std::string> kKinds = {"interstitial", "rewardedVideo", "panelView"};

bool isEnabled(const nlohmann::json& record) {
    return record.is_object() && record.contains("enabled") && record["enabled"] == true;
}

// Gives null for a missing key or a non-object, so callers can chain lookups without checks.
// contains() has to come first, because operator[] on a const json must not be given an absent
// key.
nlohmann::json member(const nlohmann::json& record, const char* key) {
    return record.is_object() && record.contains(key) ? record[key] : nlohmann::json(nullptr);
}

// The names of a `network` entry: one name or a list of them, in order; others are skipped.
std::vector<std::string> networkNames(const nlohmann::json& record) {
    std::vector<std::string> names;
    const nlohmann::json network = member(record, "network");
    if (network.is_string()) names.push_back(network.get<std::string>());
    if (network.is_array())
        for (const auto& name : network)
            if (name.is_string()) names.push_back(name.get<std::string>());
    return names;
}

// The ad kind a key of the configuration fills: `rewarded` is stored as "rewardedVideo".
std::optional<std::string> kindOfKey(const std::string& key) {
    // The key "rewardedVideo" itself is not accepted: in the source the record must stand under
    // "rewarded".
    if (key == "rewarded") return "rewardedVideo";
    if (key == "interstitial" || key == "panelView") return key;
    return std::nullopt;
}

bool allows(const std::string& kind, const std::string& network) {
    const auto& table = AdManagerNew::supportedNetworks();
    const auto it = table.find(kind);
    return it != table.end() && std::find(it->second.begin(), it->second.end(), network) != it->second.end();
}

}  // namespace

const std::map<std::string, std::vector<std::string>>& AdManagerNew::supportedNetworks() {
    static const std::map<std::string, std::vector<std::string>> table = {
        {"interstitial", {"house", "admob", "kidoz", "applovin"}},
        {"rewardedVideo", {"house", "admob", "kidoz", "applovin"}},
        {"panelView", {"kidoz"}}};
    return table;
}

AdManagerNew::AdManagerNew() {
    // operator[] creates an empty list per kind, so the dump shows all three waterfalls even
    // before init.
    for (const auto& kind : kKinds) m_waterfall[kind];
    // Without a running engine m_simulator stays false and no dump is registered.
    if (engine::hasCurrent()) {
        engine::Engine& e = engine::current();
        m_simulator = e.system().isSimulator();
        // The callback captures `this`, so it must not run after the manager is gone; m_dump holds
        // its registration.
        m_dump = e.dumps().add("ads", [this] { return nlohmann::json{{"manager", describe()}}; });
    }
}

AdManagerNew::~AdManagerNew() = default;

// The sources are not merged: the first usable one counts as a whole. A remote {} falls through to
// the build configuration, but a remote {"enabled": false} has a key, so it wins and turns ads
// off.
nlohmann::json AdManagerNew::chooseSource() const {
    Logger& log = services::LOGGER();
    const nlohmann::json remote = member(PromoInfo::getInfo(), "adConfig");
    if (remote.is_object() && !remote.empty()) {
        log.debug("Ads", "Found remote configuration");
        return remote;
    }
    log.debug("Ads", "Did not find remote configuration");
    const nlohmann::json& built = GameConfig::load().adConfig;
    if (built.is_object() && !built.empty()) {
        log.debug("Ads", "Found GameConfig configuration");
        return built;
    }
    log.debug("Ads", "Did not find any configuration, disabling ads");
    return {{"enabled", false}};
}

void AdManagerNew::init(bool checkConsent) {
    const nlohmann::json source = chooseSource();
    adConfig = nlohmann::json::object();
    // Only the copy gets the renamed key. `source` keeps "rewarded", which is why the steps below
    // look it up under that name.
    for (const auto& [key, value] : source.items()) adConfig[key == "rewarded" ? "rewardedVideo" : key] = value;
    // Cleared before the two gates, so an init that stops early leaves nothing from the one
    // before. It must also precede switchedOff(), which may fill the two scene records itself.
    for (auto* record : {&interstitialConfig, &rewardedConfig, &panelConfig, &levelSceneConfig, &menuSceneConfig})
        *record = nlohmann::json::object();
    puzzleCount = 1;
    if (checkConsent && !consentAllowsInit()) return;
    if (switchedOff(source)) return;
    // The order matters: loadAdapters() walks the waterfalls built here, and initNetworks() starts
    // the networks through those adapters.
    buildWaterfalls(source);
    loadAdapters();
    interstitialConfig = member(source, "interstitial");
    rewardedConfig = member(source, "rewarded");
    panelConfig = member(source, "panelView");
    levelSceneConfig = member(source, "levelScene");
    menuSceneConfig = member(source, "menuScene");
    logKeptRecords();
    initNetworks();
}

// The consent gate: false stops init until the consent prompt calls init(false).
bool AdManagerNew::consentAllowsInit() {
    Globals& g = G();
    Logger& log = services::LOGGER();
    const int level = g.consent.consentLevel;
    if (level == -1) {
        // Without a GDPR service the player counts as outside the EU, and the level is then
        // written straight to the globals. Only level -1 together with an EU region stops init.
        const bool eu = services::gdpr() && services::gdpr()->is_eu();
        if (eu) {
            log.debug("Ads", "EU user with undefined consent (level -1), aborting init");
            return false;
        }
        log.debug("Ads", "Non-EU user, setting GDPR consent (level 2), continuing init");
        if (services::gdpr())
            services::gdpr()->set_consent(2);
        else
            g.consent.consentLevel = 2;
    } else if (level == 1 || level == 2) {
        log.debug("Ads", "User with consent (level " + std::to_string(level) + "), continuing init");
    }
    return true;
}

// Offline, `enabled` not true, or a market without network ads: no waterfall, no network. On
// "amazon" and "apple" the inline promotion tiles still run.
bool AdManagerNew::switchedOff(const nlohmann::json& source) {
    Globals& g = G();
    Logger& log = services::LOGGER();
    const bool thirdPartyMarket = g.session.Market == "amazon" || g.session.Market == "apple";
    const bool enabled = isEnabled(source);
    // All three conditions must hold to go on; everything below handles the switched-off case and
    // returns true.
    if (!g.config.offlineMode && enabled && !thirdPartyMarket) return false;
    log.debug("Ads", "Ads Disabled, not initialized (see dump)");
    log.dump("Ads", "offlineMode", g.config.offlineMode);
    log.dump("Ads", "enabled", member(source, "enabled"));
    if (!enabled) log.warning("Ads", "Ads disabled in config");
    // A missing `enabled` reads as null, which differs from false, so the warning and the tiles
    // still apply. Only an explicit false skips them.
    if (thirdPartyMarket && member(source, "enabled") != false) {
        log.warning("Ads", "App configured for " + g.session.Market + ", third-party ads disabled!!!");
        // The level scene record decides for both: when it is enabled, the menu scene record is
        // kept too, whatever its own `enabled` says.
        if (isEnabled(member(source, "levelScene"))) {
            levelSceneConfig = member(source, "levelScene");
            menuSceneConfig = member(source, "menuScene");
            logTileRecord("LevelScene", levelSceneConfig);
            logTileRecord("MenuScene", menuSceneConfig);
        }
    }
    return true;
}

// Each kind is filled from one key, so the order of keys does not matter; the order within
// `network` becomes the fall-through order. Unsupported names are skipped without a log line here
// and reported by logKeptRecords(): for panelView, ["admob", "kidoz"] gives just "kidoz".
void AdManagerNew::buildWaterfalls(const nlohmann::json& source) {
    for (const auto& [key, record] : source.items()) {
        const auto kind = kindOfKey(key);
        if (!kind || !record.is_object() || !record.contains("network") || !isEnabled(record)) continue;
        for (const auto& name : networkNames(record))
            if (allows(*kind, name)) appendToWaterfall(*kind, name);
    }
}

// At most once per waterfall, and never again once dropped.
void AdManagerNew::appendToWaterfall(const std::string& kind, const std::string& network) {
    // Lists are extended and not rebuilt by a later init. If "admob" is already there and the new
    // configuration lists "kidoz", "admob", the result is "admob", "kidoz": the earlier order
    // stays.
    auto& list = m_waterfall[kind];
    if (m_dropped.count(network) || std::find(list.begin(), list.end(), network) != list.end()) return;
    list.push_back(network);
}

void AdManagerNew::loadAdapters() {
    // A network that serves several kinds comes up once per waterfall; loadAdapter() returns the
    // existing adapter after the first time.
    for (const auto& [kind, list] : m_waterfall)
        for (const auto& network : list) loadAdapter(network);
}

AdAdapter& AdManagerNew::loadAdapter(const std::string& network) {
    // operator[] inserts an empty slot for a new name, which is filled at once, so no null adapter
    // stays in the map. The manager owns the adapter, and the returned reference points to it.
    auto& slot = m_adManagers[network];
    if (!slot) {
        // Any name other than these three gets the house adapter. Names from a waterfall have
        // passed allows(), so there the last branch means "house".
        if (network == "admob")
            slot = std::make_unique<AdMobAdManager>();
        else if (network == "applovin")
            slot = std::make_unique<AppLovinAdManager>();
        else if (network == "kidoz")
            slot = std::make_unique<KidozAdManager>();
        else
            slot = std::make_unique<HouseAdManager>();
    }
    return *slot;
}

AdAdapter* AdManagerNew::adapter(const std::string& network) const {
    // Uses find() and not operator[], so that asking for a network does not add an empty slot.
    const auto it = m_adManagers.find(network);
    return it == m_adManagers.end() ? nullptr : it->second.get();
}

void AdManagerNew::logKeptRecords() const {
    Logger& log = services::LOGGER();
    struct KindLines {
        const nlohmann::json& record;
        std::string kind, enabledText, unknownText, disabledText;
    };
    // Each row refers to a kept record without copying it. The kind is the waterfall's name,
    // needed by allows(), while the log texts say "rewarded".
    const KindLines lines[] = {
        {interstitialConfig, "interstitial", "Interstitial ads enabled", "interstitial",
         "Interstitial ads are disabled in config"},
        {rewardedConfig, "rewardedVideo", "Rewarded ads enabled", "rewarded", "Rewarded ads are disabled in config"},
        {panelConfig, "panelView", "panelView ads enabled", "panelView", "panelView ads are disabled in config"}};
    for (const auto& l : lines) {
        if (!isEnabled(l.record)) {
            log.debug("Ads", l.disabledText);
            continue;
        }
        int position = 0;
        // Positions start at 1 and count unknown names too: ["admob", "other"] logs provider 1 and
        // then an error at position 2. Entries that are not strings were dropped by networkNames()
        // and take no position.
        for (const auto& name : networkNames(l.record)) {
            const std::string at = std::to_string(++position);
            if (allows(l.kind, name))
                log.debug("Ads", l.enabledText + ", provider " + at + " is: " + name);
            else
                log.error("Ads", "Unknown " + l.unknownText + " network found: " + name + " at table position " + at);
        }
    }
    logTileRecord("LevelScene", levelSceneConfig);
    logTileRecord("MenuScene", menuSceneConfig);
}

void AdManagerNew::logTileRecord(const char* label, const nlohmann::json& record) const {
    Logger& log = services::LOGGER();
    if (!isEnabled(record)) {
        log.debug("Ads", std::string(label) + " ads are disabled in config");
        return;
    }
    const nlohmann::json appId = member(record, "appId");
    // The lookup may find no app, so the name has a fallback. dump() prints an id of any JSON
    // type: a string appears in quotes and a missing id as null.
    const auto app = PromoInfo::getAppInfo(appId);
    log.debug("Ads", std::string(label) + " ads enabled, target is " + (app ? app->name : "Unknown app") + " (ID " +
                         appId.dump() + ")");
}

// Takes the configuration's own names, so "rewarded" finds a record while "rewardedVideo" gives an
// empty object. The result is a copy, and changing it leaves the manager as it was.
nlohmann::json AdManagerNew::getConfigForAdType(const std::string& kind) const {
    if (kind == "interstitial") return interstitialConfig;
    if (kind == "rewarded") return rewardedConfig;
    if (kind == "panelView") return panelConfig;
    if (kind == "levelScene") return levelSceneConfig;
    if (kind == "menuScene") return menuSceneConfig;
    return nlohmann::json::object();
}

const std::vector<std::string>& AdManagerNew::waterfallOf(const std::string& kind) const {
    // Returned by reference for an unknown kind, so it has to be static; the lookup adds nothing
    // to m_waterfall.
    static const std::vector<std::string> none;
    const auto it = m_waterfall.find(kind);
    return it == m_waterfall.end() ? none : it->second;
}

nlohmann::json AdManagerNew::describe() const {
    // Starts as an object, so the dump shows {} and not null while no adapter is loaded.
    nlohmann::json adapters = nlohmann::json::object();
    for (const auto& [name, a] : m_adManagers) adapters[name] = a->describe();
    return {{"waterfall", m_waterfall},
            {"initedNetworks", m_initedNetworks},
            {"adManagers", adapters},
            {"adConfig", adConfig},
            {"interstitialConfig", interstitialConfig},
            {"rewardedConfig", rewardedConfig},
            {"panelConfig", panelConfig},
            {"levelSceneConfig", levelSceneConfig},
            {"menuSceneConfig", menuSceneConfig},
            {"puzzleCount", puzzleCount},
            {"simulator", m_simulator}};
}
