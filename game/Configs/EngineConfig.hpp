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
    // Absent in this build: each reader uses its own default.
    std::optional<bool> forceLevelsUpdate;
    std::optional<bool> updateLevelCount;
    std::optional<int> iconsPerPage;
    std::optional<std::vector<int>> hiddenLevels;
    std::optional<bool> alwaysShowMoreGamesButton;
    std::optional<std::vector<double>> cardFlipTimes;
};

namespace EngineConfig {
// Runs the module once per process and answers its options; later calls answer the same.
const LevelScreenOptions& load();
}  // namespace EngineConfig
