#include "Configs/EngineConfig.hpp"

#include <cstdlib>

#include "Configs/Settings.hpp"
#include "Globals.hpp"

namespace EngineConfig {

namespace {

constexpr std::size_t kCardFlipChoices = 4;
constexpr double kLongestCardFlip = 60000;   // ms

std::optional<bool> switchedOn(const char* name) {
    if (!Settings::flag(name)) return std::nullopt;
    return true;
}

std::optional<std::vector<double>> cardFlipTimes() {
    const auto items = Settings::list("cardFlipTimes");
    if (items.empty()) return std::nullopt;
    auto times = parseCardFlipTimes(items);
    if (!times) G().LOGGER->warning("Core", "cardFlipTimes needs four delays in ms: " + Settings::text("cardFlipTimes"));
    return times;
}

}  // namespace

std::optional<std::vector<double>> parseCardFlipTimes(const std::vector<std::string>& items) {
    if (items.size() != kCardFlipChoices) return std::nullopt;
    std::vector<double> times;
    for (const std::string& item : items) {
        char* end = nullptr;
        const double ms = std::strtod(item.c_str(), &end);
        if (end == item.c_str() || *end != '\0' || !(ms >= 0 && ms <= kLongestCardFlip)) return std::nullopt;
        times.push_back(ms);
    }
    return times;
}

const LevelScreenOptions& load() {
    Globals& g = G();
    if (g.engineConfig) return *g.engineConfig;
    g.colorImage = {"color.jpg", 384, 256};
    g.immersive = true;
    g.engine = "puzzle";
    g.gameMode = 6;
    g.difficulty = 1;
    g.showDisableRewardsButton = true;
    g.pieces = {{"6", {3, 2, 0.5}},  {"9", {3, 3, 0.5}},  {"12", {4, 3, 0.5}}, {"16", {4, 4, 0.5}},
                {"30", {6, 5, 0.5}}, {"56", {8, 7, 0.6}}, {"72", {9, 8, 0.6}}};
    g.kidozAdConfig.publisherID = Settings::text("kidozPublisherID");
    g.kidozAdConfig.securityToken = Settings::text("kidozSecurityToken");
    g.kidozAdConfig.adPosition = "bottom";
    g.kidozAdConfig.handlePosition = "right";
    g.engineConfig = LevelScreenOptions{};
    g.engineConfig->ratingPopup = Settings::text("ratingPopup", "levelScene");
    g.engineConfig->forceLevelsUpdate = switchedOn("forceLevelsUpdate");
    g.engineConfig->updateLevelCount = switchedOn("updateLevelCount");
    g.engineConfig->hiddenLevels = switchedOn("hiddenLevels");
    g.engineConfig->cardFlipTimes = cardFlipTimes();
    return *g.engineConfig;
}

}  // namespace EngineConfig
