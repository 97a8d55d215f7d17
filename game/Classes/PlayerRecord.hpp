#pragma once
// The player record: everything the game remembers about one install, as it is held while the
// game runs (G().record). The file "data.json" is read and written by UserData; how each field
// is stored, read back, reset and dumped comes from one table of fields (PlayerRecord.cpp).
//
// Adding a field: its member here, with the default a reset gives it, and its row in the table.

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Classes/Records.hpp"

struct PlayerRecord {
    std::vector<LevelRecord> levels;
    int gameMode = 6;
    int difficulty = 1;
    int numberOfLaunches = 0;
    int sessions = 1;
    bool rateApp = false;
    double noRatingSecondsPlayed = 0;
    double cumulativeSecondsPlayed = 0;
    std::string UUID;  // stored as "uuid"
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
};

// What the build configuration gives the record.
struct RecordDefaults {
    std::vector<LevelRecord> levels;    // the game's own level list
    int gameMode = 6;                   // piece count when the file holds none
    bool disableChildFeatures = false;  // true: the reward setting starts off
};

// Seconds played since the play-time counters were last stamped; a write adds them, so the
// file holds running totals.
struct PlayTimeSince {
    double rating = 0;
    double session = 0;
};

namespace PlayerRecordFields {
// The record of a first launch: every field at its reset value, with the build's level list,
// the reward setting the build allows, a played flag per level and the given UUID.
PlayerRecord fresh(const RecordDefaults& defaults, std::string uuid);
// Reads every stored key of `file` (a JSON object) over `record`; a key that is absent, or
// holds a value of the wrong type, takes its absent value (some keep what `record` holds).
void read(const nlohmann::json& file, PlayerRecord& record, const RecordDefaults& defaults);
// The file's contents; unset optional fields are left out.
nlohmann::json write(const PlayerRecord& record, const PlayTimeSince& played);
// Every field under its member name (unset ones as null), for `dump globals`.
nlohmann::json dump(const PlayerRecord& record);
}  // namespace PlayerRecordFields
