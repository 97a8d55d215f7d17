/*
 * Sets the globals of the puzzle variant and builds the level-screen options, which live in the
 * globals too. load() does the work on its first call and afterwards returns a reference to the
 * stored options. Optional switches pass through switchedOn(), and the card flip delays are
 * checked by parseCardFlipTimes() before they are stored.
 */
#include "Configs/EngineConfig.hpp"

#include <cstdlib>

#include "Configs/PieceGrids.hpp"
#include "Configs/Settings.hpp"
#include "Globals.hpp"
#include "Services/Log.hpp"

namespace EngineConfig {

namespace {

constexpr std::size_t kCardFlipChoices = 4;
constexpr double kLongestCardFlip = 60000;  // ms

// Gives true or nothing, never a stored false: a switch that is off looks the same as one that is
// not set.
std::optional<bool> switchedOn(const char* name) {
    if (!Settings::flag(name)) return std::nullopt;
    return true;
}

std::optional<std::vector<double>> cardFlipTimes() {
    const auto items = Settings::list("cardFlipTimes");
    // An empty list is the normal case and stays quiet; only a list that has items but fails the
    // check is logged.
    if (items.empty()) return std::nullopt;
    auto times = parseCardFlipTimes(items);
    if (!times)
        services::LOGGER().warning("Core", "cardFlipTimes needs four delays in ms: " + Settings::text("cardFlipTimes"));
    return times;
}

}  // namespace

std::optional<std::vector<double>> parseCardFlipTimes(const std::vector<std::string>& items) {
    if (items.size() != kCardFlipChoices) return std::nullopt;
    std::vector<double> times;
    for (const std::string& item : items) {
        char* end = nullptr;
        const double ms = std::strtod(item.c_str(), &end);
        // Refuses text with no number at its start, text left over after the number ("300ms"), and
        // values out of range. The range test is negated so that NaN, which fails every
        // comparison, is refused too. One bad item discards the whole list.
        if (end == item.c_str() || *end != '\0' || !(ms >= 0 && ms <= kLongestCardFlip)) return std::nullopt;
        times.push_back(ms);
    }
    return times;
}

const LevelScreenOptions& load() {
    Globals& g = G();
    if (g.config.engineConfig) return *g.config.engineConfig;
    g.config.colorImage = {"color.jpg", 384, 256};
    g.config.immersive = true;
    g.config.engine = "puzzle";
    g.record.gameMode = 6;
    g.record.difficulty = 1;
    g.config.showDisableRewardsButton = true;
    // One row per cut; the trays show the two finest cuts' smaller pieces a little larger.
    g.config.pieces.clear();
    // Rows are keyed by the piece count as text: a grid of 56 pieces goes under "56" with scale
    // 0.6, a smaller count gets 0.5.
    for (const PieceGrid& grid : kPieceGrids)
        g.config.pieces[std::to_string(grid.count)] = {grid.cols, grid.rows, grid.count >= 56 ? 0.6 : 0.5};
    g.config.kidozAdConfig.publisherID = Settings::text("kidozPublisherID");
    g.config.kidozAdConfig.securityToken = Settings::text("kidozSecurityToken");
    g.config.kidozAdConfig.adPosition = "bottom";
    g.config.kidozAdConfig.handlePosition = "right";
    g.config.engineConfig = LevelScreenOptions{};
    g.config.engineConfig->ratingPopup = Settings::text("ratingPopup", "levelScene");
    g.config.engineConfig->forceLevelsUpdate = switchedOn("forceLevelsUpdate");
    g.config.engineConfig->updateLevelCount = switchedOn("updateLevelCount");
    g.config.engineConfig->hiddenLevels = switchedOn("hiddenLevels");
    g.config.engineConfig->cardFlipTimes = cardFlipTimes();
    return *g.config.engineConfig;
}

}  // namespace EngineConfig
