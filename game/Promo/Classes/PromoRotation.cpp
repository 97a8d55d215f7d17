// PromoInfo: the featured-app rotation and the icon experiments.

#include <random>

#include "Globals.hpp"
#include "Promo/Classes/PromoData.hpp"
#include "Promo/Classes/PromoInfo.hpp"
#include "Services/Log.hpp"

namespace PromoInfo {

namespace {

// The featured list, or nothing (with the ERROR) when it is missing, not a list, or empty.
std::optional<std::vector<nlohmann::json>> featuredList(bool useInterstitialConfig) {
    // Picks one of two lists by the flag. A missing list and an empty one both come back as
    // nothing, so callers that get a list may count on at least one entry.
    auto list = getList(useInterstitialConfig ? "gridinterstitial.apps" : "mainmenu.apps");
    if (!list || list->empty()) {
        services::LOGGER().error("Promo", "'mainmenu' section not found or is empty in promo config file");
        return std::nullopt;
    }
    return list;
}

}  // namespace

// Moves the 1-based position one step and stores it through PromoData::save(). With three apps,
// position 3 becomes 4 and wraps to 1; with showMoreGamesScene off it is 1 every time. The step
// comes before the list is read, so a false return leaves the moved position in memory without
// saving it here.
bool selectNextPromoGame(bool useInterstitialConfig) {
    Globals& g = G();
    g.promo.promoLastGame = g.promo.showMoreGamesScene ? g.promo.promoLastGame + 1 : 1;
    const auto list = featuredList(useInterstitialConfig);
    if (!list) return false;
    // The size is cast to int because an unsigned comparison would read a negative position as a
    // huge one.
    if (g.promo.promoLastGame > static_cast<int>(list->size()) || g.promo.promoLastGame < 1) g.promo.promoLastGame = 1;
    PromoData::save();
    return true;
}

std::optional<nlohmann::json> getCurrentPromoGameId(bool useInterstitialConfig) {
    const auto list = featuredList(useInterstitialConfig);
    if (!list) return std::nullopt;
    const int position = G().promo.promoLastGame;
    // Checked again because the list read now may be shorter than the one the position was wrapped
    // against, for example the other list or a newly loaded document.
    if (position < 1 || position > static_cast<int>(list->size())) return std::nullopt;
    return (*list)[static_cast<std::size_t>(position - 1)];
}

// An entry counts only when both fields are texts. Anything else reads as no choice, so
// getExperimentData() draws anew and overwrites it.
std::optional<ExperimentChoice> getExperimentChoice(const std::string& package) {
    const nlohmann::json& stored = G().record.abExperiments;
    if (!stored.is_object()) return std::nullopt;
    const auto entry = stored.find(package);
    if (entry == stored.end() || !entry->is_object()) return std::nullopt;
    const auto name = entry->find("experimentName");
    const auto file = entry->find("filename");
    if (name == entry->end() || !name->is_string() || file == entry->end() || !file->is_string()) return std::nullopt;
    return ExperimentChoice{name->get<std::string>(), file->get<std::string>()};
}

std::optional<nlohmann::json> getExperimentData(const nlohmann::json& id) {
    Globals& g = G();
    const auto app = getAppInfo(id);
    if (!app) {
        services::LOGGER().error("Promo", "'apps' section not found or is empty in promo config file");
        return std::nullopt;
    }
    if (!app->experiment) return std::nullopt;
    services::LOGGER().debug("Promo", "A/B test: Config contains experiment for " + app->package);
    const std::string name = app->experimentName();
    const auto stored = getExperimentChoice(app->package);
    // The choice sticks as long as the experiment keeps its name; a renamed experiment draws again
    // and replaces the entry of that package.
    if (stored && stored->experimentName == name) {
        services::LOGGER().debug("Promo", "A/B test: Continuing experiment: '" + name + "'");
        return app->experiment;
    }
    services::LOGGER().debug("Promo", "A/B test: New experiment: " + name);
    std::vector<std::string> candidates;
    // The regular icon takes part in the draw: with an icon and two variants there are three
    // candidates, each with a chance of one in three.
    if (app->icon) candidates.push_back(*app->icon);
    for (const auto& variant : app->experimentVariants()) candidates.push_back(variant);
    if (candidates.empty()) return app->experiment;  // nothing to draw from: no choice is stored
    // Both bounds are inclusive, hence size() - 1; the empty case has to leave earlier, since 0 -
    // 1 would wrap to a huge index.
    std::uniform_int_distribution<std::size_t> pick(0, candidates.size() - 1);
    // Indexing a JSON text, number or list by package name would throw, so a value that is no
    // object is replaced first.
    if (!g.record.abExperiments.is_object()) g.record.abExperiments = nlohmann::json::object();
    g.record.abExperiments[app->package] = {{"experimentName", name}, {"filename", candidates[pick(g.session.random)]}};
    return app->experiment;
}

}  // namespace PromoInfo
