#include "Globals.hpp"

#include "Classes/Translation.hpp"

Globals::Globals() = default;
Globals::~Globals() = default;

namespace {
std::unique_ptr<Globals>& instance() {
    static std::unique_ptr<Globals> globals = std::make_unique<Globals>();
    return globals;
}

template <class T>
nlohmann::json optionalJson(const std::optional<T>& v) {
    return v ? nlohmann::json(*v) : nlohmann::json();
}
}  // namespace

Globals& G() { return *instance(); }

void resetGlobals() { instance() = std::make_unique<Globals>(); }

nlohmann::json dumpGlobals() {
    const Globals& g = G();
    return {
        {"Market", g.Market}, {"sessionTimeStamp", g.sessionTimeStamp}, {"ratingTimeStamp", g.ratingTimeStamp},
        {"LOG_LEVEL", g.LOG_LEVEL}, {"currentLocaleShort", g.currentLocaleShort},
        {"reduceSize", optionalJson(g.reduceSize)},
        {"levels", g.levels}, {"gameMode", g.gameMode}, {"difficulty", g.difficulty},
        {"numberOfLaunches", g.numberOfLaunches}, {"sessions", g.sessions}, {"rateApp", g.rateApp},
        {"noRatingSecondsPlayed", g.noRatingSecondsPlayed}, {"cumulativeSecondsPlayed", g.cumulativeSecondsPlayed},
        {"UUID", g.UUID}, {"didEnterGameScene", g.didEnterGameScene},
        {"completionPercentages", g.completionPercentages}, {"highestPieces", g.highestPieces},
        {"downloadedAppIDs", g.downloadedAppIDs}, {"abExperiments", g.abExperiments},
        {"didShowVideoPrompt", optionalJson(g.didShowVideoPrompt)}, {"userConsent", g.userConsent},
        {"playedLevels", g.playedLevels}, {"showNag", optionalJson(g.showNag)},
        {"musicSetting", g.musicSetting}, {"soundSetting", g.soundSetting}, {"rewardSetting", g.rewardSetting},
        {"cviSetting", g.cviSetting}, {"sizeSetting", g.sizeSetting}, {"speedSetting", g.speedSetting},
        {"cardFlipDelaySetting", g.cardFlipDelaySetting}, {"audioLocale", optionalJson(g.audioLocale)},
        {"levelToggle", g.levelToggle}, {"fillData", g.fillData}, {"drawData", g.drawData},
        {"dinosCollected", g.dinosCollected}, {"cardsCollected", g.cardsCollected},
        {"dinoTrophies", g.dinoTrophies}, {"dropTrophies", g.dropTrophies}, {"lastDino", g.lastDino},
        {"lastDrop1", g.lastDrop1}, {"lastDrop2", g.lastDrop2}, {"puzzlesCompleted", g.puzzlesCompleted},
        {"scrollPositionX", g.scrollPositionX}, {"scrollPositionY", g.scrollPositionY},
    };
}
