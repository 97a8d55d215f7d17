#pragma once
// Records of the build configuration.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Classes/Records.hpp"

struct ImageSize {
    float width = 0;
    float height = 0;
};

struct NamedImage {
    std::string name;
    float width = 0;
    float height = 0;
};

// Colour as three fractions of 1.
struct Color3 {
    double r = 1, g = 1, b = 1;
};

// One row of the piece-count table: the grid of pieces and the pieces' scale in the trays.
struct PieceCount {
    int cols = 0;
    int rows = 0;
    std::optional<double> scale;  // the board takes 0.3 when a row has none
};

struct KidozAdConfig {
    std::string publisherID;
    std::string securityToken;
    std::string adPosition = "bottom";
    std::string handlePosition = "right";
};

// A frame round each level tile: the picture "Resource/Levels/frame<k>.png" drawn at this size,
// centred on the tile, with a white rectangle behind the picture when `whiteBacking` is set.
struct LevelFrameConfig {
    float width = 0;  // content units
    float height = 0;
    bool whiteBacking = false;
};

// The level-screen options EngineConfig answers.
struct LevelScreenOptions {
    bool runScrollPreview = true;
    bool scrollToLastLevel = true;
    bool showProgressIndicator = true;
    std::string ratingPopup = "levelScene";  // the screen that may show the rate-the-app prompt
    // Absent in this build: each reader uses its own default. The build settings of the same
    // names switch on the level-list switches, the hidden tiles and the card-flip delays.
    std::optional<bool> forceLevelsUpdate;
    std::optional<bool> updateLevelCount;
    std::optional<int> iconsPerPage;
    std::optional<bool> hiddenLevels;
    std::optional<bool> alwaysShowMoreGamesButton;
    std::optional<std::vector<double>> cardFlipTimes;  // four delays in ms
};

// The product settings GameConfig answers.
struct ProductSettings {
    bool enableDLC = true;
    std::optional<std::string> admobAppID;
    std::optional<std::string> admobInsterstitialID;
    std::optional<std::string> admobRewardedVideoID;  // only on Android
    std::optional<std::string> googleAnalyticsID;     // analytics runs only when set
    bool disableChildFeatures = false;
    nlohmann::json adConfig;
    std::vector<LevelRecord> levels;  // the game's own 48 pictures
    int levelCount = 48;
    int gameMode = 6;
    // Absent in this build.
    std::optional<bool> showSettingsButton;
    std::function<void()> customFunctionsInMain;  // the build hook the setting names
    std::optional<bool> randomiseLevels;
    std::optional<nlohmann::json> animatedTilesTable;
    std::optional<bool> checkMutedSound;
    std::optional<nlohmann::json> menuText, setTextParams, menuSplash, dynamicMenuBG;
    std::optional<LevelFrameConfig> levelFrameConfig;
};
