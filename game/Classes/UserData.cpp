#include "Classes/UserData.hpp"

#include <cmath>
#include <cstdio>

#include "Classes/StoredNumbers.hpp"
#include "Globals.hpp"
#include "engine/Engine.hpp"
#include "engine/core/Directories.hpp"
#include "engine/storage/Files.hpp"

namespace UserData {

namespace {

double engineTime() { return engine::current().loop().systemTime(); }

UserData::Clock& clock() {
    static Clock c = engineTime;
    return c;
}

std::mt19937_64& uuidGenerator() {
    static std::mt19937_64 generator;
    return generator;
}

std::filesystem::path recordFile() { return engine::directories().resolve("data.json", engine::BaseDir::documents); }

// True for a run whose data.json exists but could not be read (no read permission, a folder in
// its place): the file may hold a child's progress that becomes readable again, so this run
// plays on the defaults and never writes over it.
bool& recordKept() {
    static bool kept = false;
    return kept;
}

// Readers of one stored key: each answers whether the key held a value of its type.
template <class T>
bool read(const nlohmann::json& file, const char* key, T& out) {
    auto it = file.find(key);
    if (it == file.end()) return false;
    if constexpr (std::is_same_v<T, bool>) {
        if (!it->is_boolean()) return false;
    } else if constexpr (std::is_same_v<T, int>) {
        // A number no int holds counts as absent too.
        const auto stored = storedInt(*it);
        if (stored) out = *stored;
        return stored.has_value();
    } else if constexpr (std::is_arithmetic_v<T>) {
        if (!it->is_number()) return false;
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!it->is_string()) return false;
    }
    out = it->get<T>();
    return true;
}

// A map field: an object, or an empty list (an empty map may have been written as either).
bool readMap(const nlohmann::json& file, const char* key, nlohmann::json& out) {
    auto it = file.find(key);
    if (it == file.end()) return false;
    if (it->is_object()) { out = *it; return true; }
    if (it->is_array() && it->empty()) { out = nlohmann::json::object(); return true; }
    return false;
}

template <class Record>
bool readList(const nlohmann::json& file, const char* key, std::vector<Record>& out) {
    auto it = file.find(key);
    if (it == file.end() || !(it->is_array() || (it->is_object() && it->empty()))) return false;
    out.clear();
    for (const auto& item : *it) {
        if (!item.is_object()) continue;
        Record r;
        from_json(item, r);
        out.push_back(r);
    }
    return true;
}

template <class T>
void readOr(const nlohmann::json& file, const char* key, T& out, const T& absent) {
    if (!read(file, key, out)) out = absent;
}

void readMapOr(const nlohmann::json& file, const char* key, nlohmann::json& out) {
    if (!readMap(file, key, out)) out = nlohmann::json::object();
}

void applyStored(const nlohmann::json& f, const BuildDefaults& defaults) {
    Globals& g = G();
    if (!readList(f, "levels", g.levels)) g.levels = defaults.levels;
    readOr(f, "gameMode", g.gameMode, defaults.gameMode);
    readOr(f, "difficulty", g.difficulty, 1);
    readOr(f, "numberOfLaunches", g.numberOfLaunches, 1);
    readOr(f, "sessions", g.sessions, 1);
    readOr(f, "rateApp", g.rateApp, false);
    readOr(f, "noRatingSecondsPlayed", g.noRatingSecondsPlayed, 0.0);
    readOr(f, "cumulativeSecondsPlayed", g.cumulativeSecondsPlayed, 0.0);
    read(f, "uuid", g.UUID);  // absent: the UUID drawn by init stands
    readOr(f, "didEnterGameScene", g.didEnterGameScene, false);
    readMapOr(f, "completionPercentages", g.completionPercentages);
    readMapOr(f, "highestPieces", g.highestPieces);
    if (!readList(f, "downloadedAppIDs", g.downloadedAppIDs)) g.downloadedAppIDs.clear();
    readMapOr(f, "abExperiments", g.abExperiments);
    bool flag = false;
    g.didShowVideoPrompt = read(f, "didShowVideoPrompt", flag) ? std::optional<bool>(flag) : std::nullopt;
    readOr(f, "userConsent", g.userConsent, false);
    g.playedLevels.assign(defaults.levels.size(), 0);
    g.showNag = read(f, "showNag", flag) && flag ? std::optional<bool>(true) : std::nullopt;
    readOr(f, "musicSetting", g.musicSetting, true);
    readOr(f, "soundSetting", g.soundSetting, true);
    readOr(f, "rewardSetting", g.rewardSetting, true);
    readOr(f, "cviSetting", g.cviSetting, false);
    readOr(f, "sizeSetting", g.sizeSetting, 0.4);
    readOr(f, "speedSetting", g.speedSetting, 0.0);
    readOr(f, "cardFlipDelaySetting", g.cardFlipDelaySetting, 2.0);
    std::string locale;
    g.audioLocale = read(f, "audioLocale", locale) ? std::optional<std::string>(locale) : std::nullopt;
    readOr(f, "levelToggle", g.levelToggle, 1);
    for (auto [key, field] : {std::pair{"fillData", &g.fillData}, {"drawData", &g.drawData},
                              {"dinosCollected", &g.dinosCollected}, {"cardsCollected", &g.cardsCollected},
                              {"dinoTrophies", &g.dinoTrophies}, {"dropTrophies", &g.dropTrophies}})
        readMapOr(f, key, *field);
    for (auto [key, field] : {std::pair{"lastDino", &g.lastDino}, {"lastDrop1", &g.lastDrop1},
                              {"lastDrop2", &g.lastDrop2}, {"puzzlesCompleted", &g.puzzlesCompleted}})
        readOr(f, key, *field, 0.0);
}

double elapsedSince(double stamp) { return std::floor(clock()()) - stamp; }

nlohmann::json record() {
    const Globals& g = G();
    nlohmann::json f = {
        {"levels", g.levels}, {"gameMode", g.gameMode}, {"difficulty", g.difficulty},
        {"numberOfLaunches", g.numberOfLaunches}, {"sessions", g.sessions}, {"rateApp", g.rateApp},
        {"noRatingSecondsPlayed", g.noRatingSecondsPlayed + elapsedSince(g.ratingTimeStamp)},
        {"cumulativeSecondsPlayed", g.cumulativeSecondsPlayed + elapsedSince(g.sessionTimeStamp)},
        {"uuid", g.UUID}, {"didEnterGameScene", g.didEnterGameScene},
        {"completionPercentages", g.completionPercentages}, {"highestPieces", g.highestPieces},
        {"downloadedAppIDs", g.downloadedAppIDs}, {"abExperiments", g.abExperiments},
        {"userConsent", g.userConsent}, {"playedLevels", g.playedLevels},
        {"musicSetting", g.musicSetting}, {"soundSetting", g.soundSetting}, {"rewardSetting", g.rewardSetting},
        {"cviSetting", g.cviSetting}, {"sizeSetting", g.sizeSetting}, {"speedSetting", g.speedSetting},
        {"cardFlipDelaySetting", g.cardFlipDelaySetting}, {"levelToggle", g.levelToggle},
        {"fillData", g.fillData}, {"drawData", g.drawData}, {"dinosCollected", g.dinosCollected},
        {"cardsCollected", g.cardsCollected}, {"dinoTrophies", g.dinoTrophies}, {"dropTrophies", g.dropTrophies},
        {"lastDino", g.lastDino}, {"lastDrop1", g.lastDrop1}, {"lastDrop2", g.lastDrop2},
        {"puzzlesCompleted", g.puzzlesCompleted}};
    // Unset globals are left out of the file.
    if (g.didShowVideoPrompt) f["didShowVideoPrompt"] = *g.didShowVideoPrompt;
    if (g.showNag) f["showNag"] = *g.showNag;
    if (g.audioLocale) f["audioLocale"] = *g.audioLocale;
    return f;
}

}  // namespace

void setClock(Clock c) { clock() = c ? std::move(c) : Clock(engineTime); }

void loadModule() {
    // A seeded run (the driver's `set seed`) draws the same UUIDs every time.
    const std::optional<std::uint64_t> seed = engine::hasCurrent() ? engine::current().deviceProfile().seed : std::nullopt;
    uuidGenerator().seed(seed ? *seed : static_cast<std::uint64_t>(clock()() * 10000));
}

std::string newUUID() {
    std::uniform_int_distribution<int> nibble(0, 15);
    static const char* hex = "0123456789abcdef";
    std::string out;
    for (int i = 0; i < 36; ++i) {
        if (i == 8 || i == 13 || i == 18 || i == 23) { out += '-'; continue; }
        int v = nibble(uuidGenerator());
        if (i == 14) v = 4;                 // version 4: random
        if (i == 19) v = 8 | (v & 3);       // the RFC 4122 variant
        out += hex[v];
    }
    return out;
}

void init(const BuildDefaults& defaults) {
    Globals& g = G();
    g.levels = defaults.levels;
    g.gameMode = 6;
    g.numberOfLaunches = 0;
    g.sessions = 1;
    g.rateApp = false;
    g.noRatingSecondsPlayed = 0;
    g.cumulativeSecondsPlayed = 0;
    g.UUID = newUUID();
    g.didEnterGameScene = false;
    g.completionPercentages = nlohmann::json::object();
    g.highestPieces = nlohmann::json::object();
    g.downloadedAppIDs.clear();
    g.abExperiments = nlohmann::json::object();
    g.didShowVideoPrompt = false;
    g.userConsent = false;
    g.playedLevels.assign(defaults.levels.size(), 0);
    g.showNag.reset();
    g.musicSetting = true;
    g.soundSetting = true;
    g.rewardSetting = !defaults.disableChildFeatures;
    g.cviSetting = false;
    g.sizeSetting = 0.4;
    g.speedSetting = 0;
    g.cardFlipDelaySetting = 2;
    g.audioLocale.reset();
    g.levelToggle = 1;
    for (auto* map : {&g.fillData, &g.drawData, &g.dinosCollected, &g.cardsCollected, &g.dinoTrophies, &g.dropTrophies})
        *map = nlohmann::json::object();
    g.lastDino = g.lastDrop1 = g.lastDrop2 = g.puzzlesCompleted = 0;
    g.scrollPositionX = g.scrollPositionY = 0;
    recordKept() = false;
    load(defaults);
}

void load(const BuildDefaults& defaults) {
    const auto document = engine::storage::readJson(recordFile());
    if (!document) {
        if (!engine::storage::pathExists(recordFile())) {
            save();
        } else if (!engine::storage::readFile(recordFile(), 0)) {
            recordKept() = true;
            G().LOGGER->error("Misc", "data.json cannot be read: it is kept as it is and this run plays on the defaults");
        }
        return;
    }
    if (!document->is_object()) return;
    applyStored(*document, defaults);
}

void save() {
    if (recordKept()) return;
    (void)engine::storage::writeJson(recordFile(), record());
}

void reset() {
    if (engine::storage::removeFile(recordFile())) G().LOGGER->warning("Misc", "User data reset");
}

}  // namespace UserData
