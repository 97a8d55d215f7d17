#include "Globals.hpp"

#include "Classes/AdManagerNew.hpp"
#include "Classes/GDPRManager.hpp"
#include "Classes/Manager.hpp"
#include "Classes/Translation.hpp"
#include "Libs/GoogleAnalytics/ga.hpp"
#include "Promo/GoogleAnalytics/ga.hpp"
#include "Widgets/ParentLock.hpp"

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

namespace {
nlohmann::json configGlobals(const Globals& g) {
    nlohmann::json pieces = nlohmann::json::object();
    for (const auto& [count, row] : g.pieces) {
        pieces[count] = {{"cols", row.cols}, {"rows", row.rows}};
        if (row.scale) pieces[count]["scale"] = *row.scale;
    }
    return {
        {"MarketSet", g.MarketSet}, {"urlAppAmazon", g.urlAppAmazon},
        {"googleAnalyticsTestID", optionalJson(g.googleAnalyticsTestID)},
        {"googleAnalyticsPortfolioID", optionalJson(g.googleAnalyticsPortfolioID)},
        {"iconImage", {{"width", g.iconImage.width}, {"height", g.iconImage.height}}},
        {"backgroundImage", g.backgroundImage}, {"backgroundImageLevel", g.backgroundImageLevel},
        {"overlayImage", g.overlayImage}, {"showSettingsButton", g.showSettingsButton},
        {"showCVISettingsButton", g.showCVISettingsButton}, {"showDisableRewardsButton", g.showDisableRewardsButton},
        {"hideFacebookButton", g.hideFacebookButton}, {"fonts", g.fonts},
        {"timeToUnlockLevelScreen", g.timeToUnlockLevelScreen}, {"offlineMode", g.offlineMode},
        {"colorImage", {{"name", g.colorImage.name}, {"width", g.colorImage.width}, {"height", g.colorImage.height}}},
        {"immersive", g.immersive}, {"engine", optionalJson(g.engine)}, {"pieces", pieces},
        {"kidozAdConfig", {{"ids", {{"publisherID", g.kidozAdConfig.publisherID}, {"securityToken", "<secret>"}}},
                           {"showPanel", {{"adPosition", g.kidozAdConfig.adPosition},
                                          {"handlePosition", g.kidozAdConfig.handlePosition}}}}},
        {"gameSceneBgColor", {g.gameSceneBgColor.r, g.gameSceneBgColor.g, g.gameSceneBgColor.b}},
        {"appleID", optionalJson(g.appleID)}, {"packageName", g.packageName},
    };
}
}  // namespace

namespace {
// The promotion's settings and state (the document itself is left out: it is large, and the
// driver reads it through its own file).
nlohmann::json promoGlobals(const Globals& g) {
    nlohmann::json imagePaths = nlohmann::json::object();
    for (const auto& [file, dir] : g.promoImagePaths) imagePaths[file] = dir == engine::BaseDir::caches ? "caches" : "resource";
    return {
        {"livePromoConfig", g.livePromoConfig}, {"promoversion", g.promoversion}, {"fadeTime", g.fadeTime},
        {"promoFont", g.promoFont}, {"promoSize", g.promoSize}, {"iconsPerRow", g.iconsPerRow},
        {"iconSize", g.iconSize}, {"iconFontSize", g.iconFontSize}, {"titleFontSize", g.titleFontSize},
        {"imageDir", g.imageDir}, {"showThankYouScene", g.showThankYouScene}, {"urlBase", g.urlBase},
        {"dlcUrlBase", g.dlcUrlBase}, {"configName", g.configName}, {"iconsFolder", g.iconsFolder},
        {"experimentIconsFolder", g.experimentIconsFolder}, {"backgroundsFolder", g.backgroundsFolder},
        {"promoLocalMode", g.promoLocalMode}, {"localUrlBase", g.localUrlBase},
        {"promoLastGame", g.promoLastGame}, {"promoLastLaunch", g.promoLastLaunch},
        {"promoFrequency", g.promoFrequency}, {"showMoreGamesScene", g.showMoreGamesScene},
        {"promoImagePaths", imagePaths}, {"promoRunning", g.promoRunning},
    };
}
}  // namespace

nlohmann::json dumpGlobals() {
    const Globals& g = G();
    nlohmann::json out = configGlobals(g);
    out.update(nlohmann::json{
        {"Market", g.Market}, {"sessionTimeStamp", g.sessionTimeStamp}, {"ratingTimeStamp", g.ratingTimeStamp},
        {"LOG_LEVEL", g.LOG_LEVEL}, {"currentLocaleShort", g.currentLocaleShort},
        {"reduceSize", optionalJson(g.reduceSize)}, {"adPrompt", g.adPrompt != nullptr}, {"socialPageUrl", g.socialPageUrl}, {"showLanguageSelection", optionalJson(g.showLanguageSelection)}, {"disableMenuMusic", g.disableMenuMusic}, {"sceneToGoToOnPlayButton", optionalJson(g.sceneToGoToOnPlayButton)}, {"showLoadingText", g.showLoadingText}, {"lastMutedState", optionalJson(g.lastMutedState)}, {"GUI", g.GUI ? nlohmann::json("theme 7") : nlohmann::json()}, {"DlcPacksLoaded", g.DlcPacksLoaded}, {"lastDownloadTime", optionalJson(g.lastDownloadTime)},
        {"panelTimeStamp", g.panelTimeStamp}, {"shouldPromptForIosReview", g.shouldPromptForIosReview},
        {"launchImage", optionalJson(g.launchImage)},
        {"levelIcon", optionalJson(g.levelIcon)}, {"staticScrollView", g.staticScrollView},
        {"useCustomMenuItem", optionalJson(g.useCustomMenuItem)}, {"showSlidersOnSettingsMenu", g.showSlidersOnSettingsMenu},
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
        {"levelId", optionalJson(g.levelId)}, {"userInteraction", g.userInteraction},
        {"items", [&g] { nlohmann::json ids = nlohmann::json::array(); for (const auto& t : g.items) ids.push_back(t.id); return ids; }()},
        {"winParticles", g.winParticles ? nlohmann::json(*g.winParticles) : nlohmann::json(nullptr)},
        {"particlesStartCallback", static_cast<bool>(g.particlesStartCallback)},
        {"particlesEndCallback", static_cast<bool>(g.particlesEndCallback)},
        {"callback", static_cast<bool>(g.callback)},
        {"parentLockCallback", static_cast<bool>(g.parentLockCallback)},
        {"consentLevel", g.consentLevel}, {"consentDate", optionalJson(g.consentDate)},
        {"consentText", g.consentText}, {"consentBtn0", g.consentBtn0}, {"consentBtn1", g.consentBtn1},
        {"gdpr", g.gdpr != nullptr},
    });
    out.update(promoGlobals(g));
    // The analytics clients: their tracking id and waiting hits, or null when off.
    out["ga"] = g.ga ? g.ga->describe() : nlohmann::json();
    out["PromoAnalytics"] = g.PromoAnalytics ? g.PromoAnalytics->describe() : nlohmann::json();
    return out;
}
