#include "Promo/Classes/PromoData.hpp"

#include <cmath>
#include <optional>

#include "Globals.hpp"
#include "engine/core/Directories.hpp"
#include "engine/storage/Files.hpp"

namespace PromoData {

namespace {

std::filesystem::path file() { return engine::directories().resolve(kFileName, engine::BaseDir::documents); }

// A whole number written as digits (a stored day such as "09"); nothing for any other text.
bool spellsWholeNumber(const std::string& text) {
    if (text.empty() || text.size() > 9) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    return true;
}

std::optional<double> storedNumber(const nlohmann::json& object, const char* key) {
    const auto it = object.find(key);
    if (it == object.end() || !it->is_number()) return std::nullopt;
    return it->get<double>();
}

// Whole numbers are written without a fraction, as the file has always held them.
nlohmann::json numberJson(double value) {
    if (std::floor(value) == value && std::fabs(value) < 1e15) return static_cast<long long>(value);
    return value;
}

}  // namespace

void init() {
    Globals& g = G();
    g.promo.promoLastGame = 0;
    g.promo.promoLastLaunch = 1;
    g.promo.promoFrequency = 1;
    load();
}

void load() {
    const std::filesystem::path path = file();
    const engine::storage::JsonLimits limits;
    const std::optional<std::string> text = engine::storage::readFile(path, limits.maxBytes);
    if (!text) {
        save();
        return;
    }
    const auto document = engine::storage::parseJson(*text, limits);
    if (!document || !document->is_object()) return;  // undecodable: the globals stand, the file stays
    const nlohmann::json& stored = *document;

    Globals& g = G();
    // A position beyond any list (or no whole number) counts as absent.
    const double lastGame = storedNumber(stored, "promoLastGame").value_or(0);
    g.promo.promoLastGame = lastGame >= 0 && lastGame <= 1e6 ? static_cast<int>(lastGame) : 0;
    g.promo.promoFrequency = storedNumber(stored, "promoFrequency").value_or(1);
    const auto launch = stored.find("promoLastLaunch");
    if (launch != stored.end() &&
        (launch->is_number() || (launch->is_string() && spellsWholeNumber(launch->get<std::string>()))))
        g.promo.promoLastLaunch = *launch;
    else
        g.promo.promoLastLaunch = 1;
}

void save() {
    const Globals& g = G();
    const nlohmann::json record{
        {"promoLastGame", g.promo.promoLastGame},
        {"promoLastLaunch", g.promo.promoLastLaunch},
        {"promoFrequency", numberJson(g.promo.promoFrequency)},
    };
    (void)engine::storage::writeJson(file(), record);
}

void reset() { (void)engine::storage::removeFile(file()); }

}  // namespace PromoData
