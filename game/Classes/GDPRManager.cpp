#include "Classes/GDPRManager.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <clocale>
#include <ctime>
#include <filesystem>
#include <string_view>

#include <nlohmann/json.hpp>

#include "Classes/StoredNumbers.hpp"
#include "Classes/Translation.hpp"
#include "Globals.hpp"
#include "Services/Log.hpp"
#include "engine/Engine.hpp"
#include "engine/core/Directories.hpp"
#include "engine/storage/Files.hpp"

namespace {

constexpr const char* kTag = "GDPR";
constexpr const char* kFileName = "gdpr.json";
// String ids of the consent prompt's body and its two buttons: the snapshot a decision keeps.
constexpr int kBodyText = 51;
constexpr int kAgreeText = 52;
constexpr int kLearnText = 53;

// The countries whose players are asked before ads start, as region codes of locale identifiers.
// "EL" and "UK" are the European Union's own abbreviations; devices report Greece as "GR" and the
// United Kingdom as "GB", so those two regions are listed under their locale codes as well.
constexpr std::array<std::string_view, 32> kEuropeanRegions{
    "BE", "BG", "CZ", "DK", "DE", "EE", "IE", "EL", "ES", "FR", "HR", "IT", "CY", "LV", "LT", "LU",
    "HU", "MT", "NL", "AT", "PL", "PT", "RO", "SI", "SK", "FI", "SE", "UK", "LI", "NO", "GR", "GB"};

std::filesystem::path recordFile() { return engine::directories().resolve(kFileName, engine::BaseDir::documents); }

void setDefaults() {
    Globals& g = G();
    g.consent.consentLevel = GDPRManager::kUndecided;
    g.consent.consentDate.reset();
    g.consent.consentText.clear();
    g.consent.consentBtn0.clear();
    g.consent.consentBtn1.clear();
}

// A stored string or number replaces the global; anything else (absent, wrong type) leaves it.
void takeString(const nlohmann::json& doc, const char* key, std::string& into) {
    auto it = doc.find(key);
    if (it != doc.end() && it->is_string()) into = it->get<std::string>();
}

void takeRecord(const nlohmann::json& doc) {
    Globals& g = G();
    auto level = doc.find("consentLevel");
    if (level != doc.end())
        if (const auto stored = storedInt(*level)) g.consent.consentLevel = *stored;
    auto date = doc.find("consentDate");
    if (date != doc.end() && date->is_string()) g.consent.consentDate = date->get<std::string>();
    takeString(doc, "consentText", g.consent.consentText);
    takeString(doc, "consentBtn0", g.consent.consentBtn0);
    takeString(doc, "consentBtn1", g.consent.consentBtn1);
}

// The player's local date and time now: the engine's clock when one runs (virtual under tests),
// else the machine's.
std::time_t localNow() {
    if (engine::hasCurrent()) return static_cast<std::time_t>(engine::current().loop().systemTime());
    return std::time(nullptr);
}

// The date in the C library's "%c" form under the process's current time locale.
std::string formatDate(std::time_t when) {
    std::tm parts{};
    localtime_r(&when, &parts);
    std::array<char, 256> text{};
    const std::size_t length = std::strftime(text.data(), text.size(), "%c", &parts);
    return std::string(text.data(), length);
}

// Switches the time-formatting locale to Swedish for the rest of the run. Linux names the locale
// "sv" only where it was generated under that name, so the usual full names are tried after it;
// without any of them the locale stays as it was.
void useSwedishTimeLocale() {
    for (const char* name : {"sv", "sv_SE.UTF-8", "sv_SE.utf8", "sv_SE"})
        if (std::setlocale(LC_TIME, name) != nullptr) return;
}

std::string localeIdentifier() {
    return engine::hasCurrent() ? engine::current().system().localeIdentifier() : std::string();
}

}  // namespace

void GDPRManager::init() {
    setDefaults();
    load();
}

void GDPRManager::load() {
    const engine::storage::JsonLimits limits;
    const std::optional<std::string> contents = engine::storage::readFile(recordFile(), limits.maxBytes);
    if (!contents) {
        save();
        return;
    }
    const auto doc = engine::storage::parseJson(*contents, limits);
    if (doc && doc->is_object()) takeRecord(*doc);
}

void GDPRManager::save() {
    const Globals& g = G();
    nlohmann::json doc{{"consentLevel", g.consent.consentLevel},
                       {"consentText", g.consent.consentText},
                       {"consentBtn0", g.consent.consentBtn0},
                       {"consentBtn1", g.consent.consentBtn1}};
    if (g.consent.consentDate) doc["consentDate"] = *g.consent.consentDate;
    // A record that cannot be written is not worth a message: the globals hold for this run.
    (void)engine::storage::writeJson(recordFile(), doc);
}

std::string GDPRManager::regionOf(const std::string& localeIdentifier) {
    std::string upper = localeIdentifier;
    std::transform(upper.begin(), upper.end(), upper.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return upper.size() > 3 ? upper.substr(3) : std::string();
}

bool GDPRManager::isEuropeanRegion(const std::string& region) {
    return std::find(kEuropeanRegions.begin(), kEuropeanRegions.end(), region) != kEuropeanRegions.end();
}

bool GDPRManager::is_eu() const {
    const std::string region = regionOf(localeIdentifier());
    const bool european = isEuropeanRegion(region);
    services::LOGGER().debug(kTag, "is_eu: " + region + " " + (european ? "true" : "false"));
    return european;
}

bool GDPRManager::have_consent() const {
    Globals& g = G();
    if (g.config.offlineMode) return true;
    const bool answer = g.consent.consentLevel > 0;
    services::LOGGER().debug(kTag, std::string("have_consent: ") + (answer ? "true" : "false"));
    return answer;
}

void GDPRManager::set_consent(int level) {
    Globals& g = G();
    useSwedishTimeLocale();
    g.consent.consentLevel = level;
    g.consent.consentDate = formatDate(localNow());
    g.consent.consentText = textOf(kBodyText);
    g.consent.consentBtn0 = textOf(kAgreeText);
    g.consent.consentBtn1 = textOf(kLearnText);
    services::LOGGER().debug(
        kTag, "get_consent_txt: " + g.consent.consentText + " " + g.consent.consentBtn0 + " " + g.consent.consentBtn1);
    save();
    services::LOGGER().debug(kTag, "set_consent: " + *g.consent.consentDate + " " + std::to_string(level));
}
