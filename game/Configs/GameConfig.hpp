#pragma once
// Settings of this product: its pictures, ad ids, analytics id and identity. Loading sets a few
// globals (Globals.hpp, "Configuration: GameConfig") and gives the product settings.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Classes/Records.hpp"
#include "Configs/ConfigTypes.hpp"
#include "Configs/NamedFunctions.hpp"

struct ProductSettings {
    bool enableDLC = true;
    std::optional<std::string> admobAppID;
    std::optional<std::string> admobInsterstitialID;
    std::optional<std::string> admobRewardedVideoID;   // only on Android
    std::optional<std::string> googleAnalyticsID;      // analytics runs only when set
    bool disableChildFeatures = false;
    nlohmann::json adConfig;
    std::vector<LevelRecord> levels;                   // the game's own 48 pictures
    int levelCount = 48;
    int gameMode = 6;
    // Absent in this build.
    std::optional<bool> showSettingsButton;
    std::function<void()> customFunctionsInMain;       // the build hook the setting names
    std::optional<bool> randomiseLevels;
    std::optional<nlohmann::json> animatedTilesTable;
    std::optional<bool> checkMutedSound;
    std::optional<nlohmann::json> menuText, setTextParams, menuSplash, dynamicMenuBG;
    std::optional<LevelFrameConfig> levelFrameConfig;
};

namespace GameConfig {
// Runs the module once per process and answers its settings; later calls answer the same.
const ProductSettings& load();

// The build hooks that the setting "customFunctionsInMain" can name; the game has none of its
// own. A name without a hook is logged as a warning and no hook runs.
NamedFunctions<std::function<void()>>& mainHooks();

// The setting "levelFrameConfig": "WIDTHxHEIGHT", then " white" for the white backing, sizes in
// content units from 1 to 1000. Anything else is no frame (nullopt).
std::optional<LevelFrameConfig> parseLevelFrameConfig(const std::string& text);
}  // namespace GameConfig
