// The document in memory, values by path, app records, flags and the server's URLs.

#include "Promo/Classes/PromoInfo.hpp"

#include <algorithm>
#include <cctype>

#include "Globals.hpp"
#include "Promo/Classes/PromoText.hpp"
#include "Promo/PromoConfig.hpp"
#include "Services/Log.hpp"
#include "engine/Engine.hpp"

namespace PromoInfo {

namespace {

// A number written as text, such as "12", counts as absent: nothing is converted.
std::optional<double> numberField(const nlohmann::json& record, const char* key) {
    const auto it = record.find(key);
    if (it == record.end() || !it->is_number()) return std::nullopt;
    return it->get<double>();
}

std::optional<std::string> textField(const nlohmann::json& record, const char* key) {
    const auto it = record.find(key);
    if (it == record.end() || !it->is_string()) return std::nullopt;
    return it->get<std::string>();
}

// An app's name is shown on labels that wrap it to their width; store names are a few dozen
// characters. A longer name from the document is cut after this many characters, so that no
// document can make a label lay out and draw a text of any length (a 48 kB name took minutes).
constexpr std::size_t kMaxAppNameCharacters = 100;

// `text` cut after `characters` UTF-8 characters, never inside one.
std::string firstCharacters(std::string text, std::size_t characters) {
    std::size_t seen = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // UTF-8 continuation bytes have the form 10xxxxxx, so any other byte starts a character.
        // With a limit of 2, "aéb" (bytes 61 C3 A9 62) counts starts at 0, 1 and 3; at index 3 two
        // characters have been seen, and the text is cut to 3 bytes, "aé".
        const bool starts = (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80;
        if (starts && seen++ == characters) {
            text.resize(i);
            break;
        }
    }
    return text;
}

AppInfo toAppInfo(const nlohmann::json& record) {
    AppInfo app;
    app.raw = record;
    // at() throws when the key is missing; getAppInfo() has checked that the record has an "id"
    // before it calls this.
    app.id = record.at("id");
    app.name = firstCharacters(textField(record, "name").value_or(""), kMaxAppNameCharacters);
    app.package = textField(record, "package").value_or("");
    app.icon = textField(record, "icon");
    app.promoicon = textField(record, "promoicon");
    // Lets callers test the optional alone. An empty icon is not reset this way and stays a
    // present, empty text.
    if (app.promoicon && app.promoicon->empty()) app.promoicon.reset();
    app.appleid = numberField(record, "appleid");
    app.google = numberField(record, "google");
    app.amazon = numberField(record, "amazon");
    app.apple = numberField(record, "apple");
    app.override = textField(record, "override").value_or("");
    app.pubid = numberField(record, "pubid");
    const auto experiment = record.find("experiment");
    // Only an object is stored, so experimentName() and experimentVariants() can look up keys in
    // it without testing its type again.
    if (experiment != record.end() && experiment->is_object()) app.experiment = *experiment;
    return app;
}

// Numbers equal by value; anything else only to the same JSON value (a text never equals a number).
bool sameId(const nlohmann::json& a, const nlohmann::json& b) {
    if (a.is_number() && b.is_number()) return a.get<double>() == b.get<double>();
    return a == b;
}

std::string lower(std::string text) {
    // The lambda takes unsigned char because std::tolower is undefined for negative values, which
    // a plain char can hold for non-ASCII bytes.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

}  // namespace

std::string AppInfo::experimentName() const {
    if (!experiment) return "";
    return textField(*experiment, "name").value_or("");
}

std::vector<std::string> AppInfo::experimentVariants() const {
    std::vector<std::string> variants;
    if (!experiment) return variants;
    // The loop needs no upper bound, as it stops at the first gap: with icon1, icon2 and icon4
    // present it returns two names and never reaches icon4.
    for (int n = 1;; ++n) {
        const auto file = textField(*experiment, ("icon" + std::to_string(n)).c_str());
        if (!file) break;
        variants.push_back(*file);
    }
    return variants;
}

void init() {
    services::LOGGER().dump("Promo", "Initializing global config variables");
    PromoConfig::load();
}

void setConfig(const nlohmann::json& config) {
    // Readers that go straight to the document, such as getAppInfo() and getGlobalConfig(), see
    // the new one at once, while getValue() and the helpers built on it keep answering from the
    // cache for paths already found.
    if (config.is_object()) G().promo.promoDocument = config;
}

// The reference is to the live document, so a later setConfig() changes what the holder sees and
// invalidates references to values inside it. Copy whatever must last longer.
const nlohmann::json& getInfo() { return G().promo.promoDocument; }

std::filesystem::path getCacheDirectory() { return engine::directories().caches; }

std::string getConfigURL() {
    const Globals& g = G();
    auto& system = engine::current().system();
    const std::string language = system.isSimulator() ? "en" : lower(system.language());
    const std::string base = g.promo.promoLocalMode ? g.promo.localUrlBase : g.promo.urlBase;
    // Nothing is put between base and configName, so any slash needed there has to be part of the
    // base.
    std::string url = base + g.promo.configName + "?m=" + g.session.Market + "&p=1&pn=" + g.config.packageName +
                      "&l=" + language + "&ll=" + lower(system.localeIdentifier());
    if (g.promo.livePromoConfig) url += "&c=1";
    return url;
}

// Unlike getConfigURL(), this ignores promoLocalMode: in that mode the document comes from
// localUrlBase but the icons still come from urlBase.
std::string getIconsURL(bool isExperiment) {
    const Globals& g = G();
    return g.promo.urlBase + (isExperiment ? g.promo.experimentIconsFolder : g.promo.iconsFolder) + "/";
}

std::string getBackgroundsURL() { return G().promo.urlBase + G().promo.backgroundsFolder + "/"; }

nlohmann::json getValue(const std::string& path, const nlohmann::json& defaultValue) {
    auto& cache = G().promo.promoValueCache;
    if (const auto hit = cache.find(path); hit != cache.end()) return hit->second;
    const nlohmann::json* at = &G().promo.promoDocument;
    std::size_t start = 0;
    while (start <= path.size()) {
        // Without a further dot, find() gives npos and min() turns it into the path's length. For
        // "mainmenu.background" the dots are 8 and then 19, giving "mainmenu" and "background";
        // start becomes 20, past the length of 19, and the loop ends.
        const std::size_t dot = std::min(path.find('.', start), path.size());
        const std::string segment = path.substr(start, dot - start);
        start = dot + 1;
        // Skipping empty segments makes "" yield the whole document and "a..b" the same value as
        // "a.b", though each spelling has its own cache entry.
        if (segment.empty()) continue;
        // Only objects can be stepped into; a path such as "apps.0" does not index a list and
        // gives the default.
        if (!at->is_object()) return defaultValue;
        const auto next = at->find(segment);
        // Misses return before the cache is written, so a path absent now can still be found after
        // a later setConfig().
        if (next == at->end()) return defaultValue;
        at = &*next;
    }
    cache[path] = *at;
    return *at;
}

std::string getText(const std::string& path, const std::string& defaultValue) {
    // A missing value comes back as null, so it and a value of another type both fail the text
    // test below. An empty text that is found is returned as it is, not replaced by the default.
    const nlohmann::json value = getValue(path);
    return value.is_string() ? value.get<std::string>() : defaultValue;
}

std::optional<std::vector<nlohmann::json>> getList(const std::string& path) {
    const nlohmann::json value = getValue(path);
    if (!value.is_array()) return std::nullopt;
    return value.get<std::vector<nlohmann::json>>();
}

bool isFlagOn(const std::string& path) { return promo_text::isOne(getValue(path)); }

std::optional<AppInfo> getAppInfo(const nlohmann::json& id) {
    const nlohmann::json& document = G().promo.promoDocument;
    const auto apps = document.find("apps");
    if (apps == document.end() || !apps->is_array() || apps->empty()) {
        services::LOGGER().error("Promo", "'apps' section not found or is empty in promo config file");
        return std::nullopt;
    }
    // The order of the tests matters: operator[] on a const object requires the key to exist,
    // which contains() establishes. With duplicate ids the first record in the list wins.
    for (const auto& record : *apps)
        if (record.is_object() && record.contains("id") && sameId(record["id"], id)) return toAppInfo(record);
    services::LOGGER().error("Promo",
                             "App ID " + promo_text::idText(id) + " not found or is empty in promo config file");
    return std::nullopt;
}

std::optional<nlohmann::json> getGlobalConfig(const std::string& config) {
    const nlohmann::json& document = G().promo.promoDocument;
    const auto section = document.find("globalconfig");
    if (section == document.end() || !section->is_object()) {
        services::LOGGER().error("Promo", "'globalconfig' section has no entry for value: " + config);
        return std::nullopt;
    }
    const auto entry = section->find(config);
    // A missing entry is not logged, unlike a missing section. An entry that holds JSON null is
    // returned as a present value.
    if (entry == section->end()) return std::nullopt;
    return *entry;
}

std::optional<bool> getAppConfig(const std::string& config) {
    const nlohmann::json& document = G().promo.promoDocument;
    const auto section = document.find("appconfig");
    if (section == document.end() || !section->is_object()) {
        services::LOGGER().warning("Promo", "'appconfig' section has no entry for value: " + config);
        return std::nullopt;
    }
    const auto entry = section->find(config);
    // An absent entry gives false, not nullopt. Callers must look at the contained value, since
    // testing the optional itself only tells whether the section exists.
    return entry != section->end() && promo_text::isOne(*entry);
}

}  // namespace PromoInfo
