#include "Promo/Classes/PromoLoader.hpp"

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <memory>
#include <system_error>

#include "Classes/InputLimits.hpp"
#include "GameServices.hpp"
#include "Globals.hpp"
#include "Libs/GoogleAnalytics/ga.hpp"
#include "Promo/Classes/ImageCache.hpp"
#include "Promo/Classes/PromoData.hpp"
#include "Promo/Classes/PromoInfo.hpp"
#include "Promo/Classes/PromoText.hpp"
#include "Promo/GoogleAnalytics/ga.hpp"
#include "Services/Log.hpp"
#include "Services/PromoAnalytics.hpp"
#include "engine/Engine.hpp"
#include "engine/display/Text.hpp"
#include "engine/storage/Files.hpp"

namespace PromoLoader {

namespace {

// The download lands beside the cached copy and replaces it only once it reads as a document,
// so an error page from the server never destroys a good copy.
constexpr const char* kDownloadFile = "promoConfig.download.json";

Logger& log() { return services::LOGGER(); }

std::filesystem::path cachesFile(const std::string& name) {
    return engine::directories().resolve(name, engine::BaseDir::caches);
}

void startAnalytics() {
    Globals& g = G();
    const auto& settings = engine::current().system().settings();
    const auto production = settings.get("promoAnalyticsID");
    log().debug("Promo", "Google Analytics enabled: " + production.value_or(""));
    PromoGoogleAnalytics& tracker =
        *(GameServices::current().PromoAnalytics = std::make_unique<PromoGoogleAnalytics>());
    GoogleAnalyticsInit params;
    params.isLive = true;
    params.testTrackingID = settings.get("promoAnalyticsTestID");
    params.productionTrackingID = production;
    params.clientID = g.record.UUID;
    params.debug = false;
    params.appID = g.config.packageName;
    params.appVersion = g.promo.promoversion;
    try {
        tracker.init(params);
    } catch (const std::exception& error) {
        // A build without the promotion's tracking ids: the tracker stays, dropping every hit.
        log().error("Promo", std::string("Promotion analytics not started: ") + error.what());
    }
}

std::optional<std::string> textSetting(const char* key) {
    const auto value = PromoInfo::getGlobalConfig(key);
    if (!value || !value->is_string()) return std::nullopt;
    return value->get<std::string>();
}

// The built-in copy, with this run's hosts (see PromoLoader.hpp). False when it cannot be read.
bool loadBundle() {
    if (!load(kBundleFile, engine::BaseDir::resource)) return false;
    nlohmann::json document = PromoInfo::getInfo();
    auto global = document.find("globalconfig");
    if (global == document.end() || !global->is_object()) return true;
    const auto& settings = engine::current().system().settings();
    for (const auto& [key, setting] : {std::pair{"urlBase", "promoUrlBase"}, std::pair{"dlcUrlBase", "dlcUrlBase"}})
        if (const auto host = settings.get(setting)) (*global)[key] = *host;
    PromoInfo::setConfig(document);
    return true;
}

// Start-up step 6: the eight core settings. True when every one of them is present; the
// present ones are set, an absent flag reads as off.
bool readCoreSettings() {
    Globals& g = G();
    const auto thankYou = PromoInfo::getAppConfig("thankyou");
    const auto moreGames = PromoInfo::getAppConfig("moregamesscene");
    g.promo.showThankYouScene = thankYou.value_or(false);
    g.promo.showMoreGamesScene = moreGames.value_or(false);
    bool complete = thankYou && moreGames;
    const std::pair<const char*, std::string*> texts[] = {
        {"urlBase", &g.promo.urlBase},
        {"dlcUrlBase", &g.promo.dlcUrlBase},
        {"configname", &g.promo.configName},
        {"icons", &g.promo.iconsFolder},
        {"backgrounds", &g.promo.backgroundsFolder},
    };
    for (const auto& [key, target] : texts) {
        const auto value = textSetting(key);
        if (value) *target = *value;
        complete = complete && value.has_value();
    }
    const auto frequency = PromoInfo::getGlobalConfig("frequency");
    if (frequency && frequency->is_number()) g.promo.promoFrequency = frequency->get<double>();
    return complete && frequency && frequency->is_number();
}

// Start-up step 8: the built-in copy for this run, and a download at this very start. True
// when the built-in copy holds the eight settings. The rotation step's result is not checked
// again: a featured list already read from the cached copy stays in force for the run (even an
// empty one), and the download goes ahead all the same.
bool fallBackToBundle() {
    Globals& g = G();
    if (services::PromoAnalytics())
        services::PromoAnalytics()->error("Core vars missing in remote config, using bundle", false);
    log().error("Promo", "Error extracting core vars, reloading JSON from BUNDLE");
    loadBundle();
    g.promo.promoLastLaunch = 100;
    (void)PromoInfo::selectNextPromoGame(false);
    return readCoreSettings();
}

void showLocalModeWarning() {
    auto& e = engine::current();
    engine::TextStyle style;
    style.size = 14;
    style.color = {1, 0, 0, 1};
    auto text = std::make_unique<engine::Text>(e.graphics(), "WARNING: PROMO LOADER IN LOCAL MODE!", style);
    text->x = e.contentArea().width / 2;
    text->anchorY = 0;
    text->y = 0;
    e.alertLayer().insert(std::move(text));
}

// A stored day: a number, or a text that spells one ("09").
double dayNumber(const nlohmann::json& value) {
    if (value.is_number()) return value.get<double>();
    if (value.is_string()) {
        try {
            return std::stod(value.get<std::string>());
        } catch (const std::exception&) {}
    }
    return 1;
}

std::string dayText(const nlohmann::json& value) {
    return value.is_string() ? value.get<std::string>() : promo_text::numberText(dayNumber(value));
}

}  // namespace

bool listsFit(const nlohmann::json& document) {
    const auto fits = [](const nlohmann::json& section) {
        const auto apps = section.find("apps");
        return apps == section.end() || !apps->is_array() || apps->size() <= input_limits::kMaxPromotedApps;
    };
    if (!fits(document)) return false;
    for (const auto& [name, section] : document.items())
        if (section.is_object() && !fits(section)) return false;
    return true;
}

namespace {

void configDownloaded(const engine::net::HttpEvent& event) {
    Globals& g = G();
    log().debug("Promo", "Config file downloaded");
    g.promo.promoLastLaunch = today();
    // Only a successful reply may replace the copy; an error page stays out even when it is
    // JSON. The download is taken into memory first and becomes the cached copy (byte for byte
    // as the server sent it) only once it has read as a document, so a body that cannot be
    // read is never where the next start would read it.
    const bool successful = event.status >= 200 && event.status < 300;
    if (!successful) {
        log().error("Promo", "Network error - download failed: HTTP status " + std::to_string(event.status));
    } else if (load(kDownloadFile, engine::BaseDir::caches)) {
        std::error_code renamed;
        std::filesystem::rename(cachesFile(kDownloadFile), cachesFile(kCachedFile), renamed);
        if (renamed) log().error("Promo", "Cannot keep the downloaded promo config: " + renamed.message());
    } else {
        log().error("Promo", "Error parsing JSON");
    }
    (void)engine::storage::removeFile(cachesFile(kDownloadFile));
    ImageCache::fetchImages();
    const double ms = engine::current().loop().now() - g.promo.promoStartTime;
    if (services::PromoAnalytics()) services::PromoAnalytics()->event("Statistics", "ConfigLatency", "", ms);
    log().debug("Promo", "Config file fetch took " +
                             promo_text::numberText(static_cast<double>(static_cast<long long>(ms))) + " ms");
}

void configFailed(const engine::net::HttpEvent& event) {
    log().error("Promo", "Network error - download failed");
    if (services::PromoAnalytics())
        services::PromoAnalytics()->error("Failed to get remote config: " + event.response, false);
}

}  // namespace

bool isRunning() { return G().promo.promoRunning; }

std::string today() {
    const auto seconds = static_cast<std::time_t>(engine::current().loop().systemTime());
    std::tm local{};
    localtime_r(&seconds, &local);
    char text[3];
    std::snprintf(text, sizeof text, "%02d", local.tm_mday);
    return text;
}

bool load(const std::string& fileName, engine::BaseDir baseDirectory) {
    const engine::storage::JsonLimits limits;
    const auto text =
        engine::storage::readFile(engine::directories().resolve(fileName, baseDirectory), limits.maxBytes);
    if (!text || text->empty()) return false;
    auto document = engine::storage::parseJson(*text, limits);
    if (!document || !document->is_object() || !listsFit(*document)) {
        log().error("Promo", "Error parsing JSON");
        return false;
    }
    PromoInfo::setConfig(std::move(*document));
    return true;
}

bool checkCachedfile() { return load(kCachedFile, engine::BaseDir::caches); }

void init() {
    Globals& g = G();
    g.promo.promoStartTime = engine::current().loop().now();
    PromoInfo::init();
    startAnalytics();
    if (checkCachedfile()) {
        log().debug("Promo", "Loaded JSON from CACHE");
    } else {
        loadBundle();
        log().debug("Promo", "Loaded JSON from BUNDLE");
    }
    PromoData::init();
    bool complete = readCoreSettings();
    const bool rotated = PromoInfo::selectNextPromoGame(false);
    if (!rotated || !complete) complete = fallBackToBundle();
    g.promo.promoRunning = complete;
    if (complete) {
        setupPromo();
    } else {
        // Even the built-in copy lacks a core value: no refresh and no prefetch this run.
        log().error("Promo", "Built-in promo config lacks core vars, promotion off for this run");
    }
    if (g.promo.promoLocalMode) showLocalModeWarning();
}

void setupPromo() {
    const Globals& g = G();
    const std::string day = today();
    const double todayNumber = std::stod(day);
    const double lastLaunch = dayNumber(g.promo.promoLastLaunch);
    log().dump("Promo", "Setting up promo system");
    log().debug("Promo", "Today: " + day + ", lastLaunch: " + dayText(g.promo.promoLastLaunch) +
                             ", frequency: " + promo_text::numberText(g.promo.promoFrequency));
    if (g.promo.livePromoConfig) log().debug("Promo", "DEBUG ONLY: Forcing re-request of LIVE promo config");
    const double since = todayNumber - lastLaunch;
    if (g.promo.livePromoConfig || g.promo.promoFrequency <= since || since < 0) {
        log().debug("Promo", "Promo config out of date, fetching remote JSON");
        fetchConfigFile();
        return;
    }
    log().debug("Promo", "Promo config up to date");
    ImageCache::fetchImages();
}

void fetchConfigFile() {
    const Globals& g = G();
    const std::string url = PromoInfo::getConfigURL();
    // The log names the configured server even when the local test server is asked.
    const std::string shown = g.promo.promoLocalMode ? g.promo.urlBase + url.substr(g.promo.localUrlBase.size()) : url;
    log().debug("Promo", "URL " + shown);
    engine::net::RequestOptions options;
    options.download = engine::net::DownloadTarget{PromoInfo::getCacheDirectory(), kDownloadFile};
    options.maxBodyBytes = input_limits::kDocumentReplyBytes;
    engine::current().http().request(url, std::move(options), [](const engine::net::HttpEvent& event) {
        if (event.phase != engine::net::Phase::ended) return;
        if (event.isError())
            configFailed(event);
        else
            configDownloaded(event);
    });
}

}  // namespace PromoLoader
