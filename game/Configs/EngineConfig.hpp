#pragma once
// Settings of the game variant (the jigsaw puzzle): loading sets its globals (Globals.hpp,
// "Configuration: EngineConfig") and gives the level-screen options.

#include <optional>
#include <string>
#include <vector>

struct LevelScreenOptions {
    bool runScrollPreview = true;
    bool scrollToLastLevel = true;
    bool showProgressIndicator = true;
    std::string ratingPopup = "levelScene";   // the screen that may show the rate-the-app prompt
    // Absent in this build: each reader uses its own default. The build settings of the same
    // names switch on the level-list switches, the hidden tiles and the card-flip delays.
    std::optional<bool> forceLevelsUpdate;
    std::optional<bool> updateLevelCount;
    std::optional<int> iconsPerPage;
    std::optional<bool> hiddenLevels;
    std::optional<bool> alwaysShowMoreGamesButton;
    std::optional<std::vector<double>> cardFlipTimes;   // four delays in ms
};

namespace EngineConfig {
// Runs the module once per process and answers its options; later calls answer the same.
const LevelScreenOptions& load();

// The setting "cardFlipTimes": exactly four delays of 0 to 60000 ms; anything else is none.
std::optional<std::vector<double>> parseCardFlipTimes(const std::vector<std::string>& items);
}  // namespace EngineConfig
