#pragma once
// The game's shared run-time state, in one visible place: the player record's fields, the
// start-up globals, the configuration globals and the service modules, under the names the
// rest of the game uses. A test sets what it needs and resets everything with resetGlobals().
//
// A value that can be unset is a std::optional or a null pointer.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Classes/Logger.hpp"
#include "Classes/Records.hpp"

class Translation;

struct Globals {
    // --- Service modules ---
    std::unique_ptr<Logger> LOGGER = std::make_unique<Logger>();
    std::unique_ptr<Translation> translation;   // the Translation module, loaded in start-up

    // --- Start-up ---
    std::string Market = "google";
    double sessionTimeStamp = 0;            // process start, whole seconds since the epoch
    double ratingTimeStamp = 0;
    int LOG_LEVEL = Logger::LOG;
    std::string currentLocaleShort = "en";
    // The small-size class: set by the main menu each time it is made; unset before that.
    std::optional<bool> reduceSize;

    // --- Player record (data.json) ---
    std::vector<LevelRecord> levels;
    int gameMode = 6;
    int difficulty = 1;
    int numberOfLaunches = 0;
    int sessions = 1;
    bool rateApp = false;
    double noRatingSecondsPlayed = 0;
    double cumulativeSecondsPlayed = 0;
    std::string UUID;
    bool didEnterGameScene = false;
    nlohmann::json completionPercentages = nlohmann::json::object();
    nlohmann::json highestPieces = nlohmann::json::object();
    std::vector<DownloadedPack> downloadedAppIDs;
    nlohmann::json abExperiments = nlohmann::json::object();
    std::optional<bool> didShowVideoPrompt;
    bool userConsent = false;
    std::vector<int> playedLevels;
    std::optional<bool> showNag;
    bool musicSetting = true;
    bool soundSetting = true;
    bool rewardSetting = true;
    bool cviSetting = false;
    double sizeSetting = 0.4;
    double speedSetting = 0;
    double cardFlipDelaySetting = 2;
    std::optional<std::string> audioLocale;
    // Kept for sibling variants of the code base; saved and loaded, read by nothing here.
    int levelToggle = 1;
    nlohmann::json fillData = nlohmann::json::object();
    nlohmann::json drawData = nlohmann::json::object();
    nlohmann::json dinosCollected = nlohmann::json::object();
    nlohmann::json cardsCollected = nlohmann::json::object();
    nlohmann::json dinoTrophies = nlohmann::json::object();
    nlohmann::json dropTrophies = nlohmann::json::object();
    double lastDino = 0;
    double lastDrop1 = 0;
    double lastDrop2 = 0;
    double puzzlesCompleted = 0;
    // Not in the file: the level grid's remembered scroll position.
    double scrollPositionX = 0;
    double scrollPositionY = 0;

    Globals();
    ~Globals();
};

// The globals of this run.
Globals& G();
// Puts every global back to its state before start-up.
void resetGlobals();
// Every global under its own name, for the driver's `dump globals`.
nlohmann::json dumpGlobals();
