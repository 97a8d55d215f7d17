// `dump globals`: every part of the shared state under its members' own names, in one object.
#include "Classes/Manager.hpp"
#include "GameServices.hpp"
#include "Globals.hpp"
#include "Libs/GoogleAnalytics/ga.hpp"
#include "Promo/GoogleAnalytics/ga.hpp"
#include "Widgets/ParentLock.hpp"

namespace {

// An unset value becomes JSON null, so its key stays in the dump and unset can be told from false,
// zero or empty text.
template <class T>
nlohmann::json optionalJson(const std::optional<T>& v) {
    return v ? nlohmann::json(*v) : nlohmann::json();
}

// Builds one flat object keyed by field name, with nested objects for struct fields such as
// iconImage. The fields are listed by hand, so a new one in Configuration appears only once it is
// added here.
nlohmann::json configGlobals(const Configuration& c) {
    // Starts as an empty object, so that an empty table prints as {} and not as null.
    nlohmann::json pieces = nlohmann::json::object();
    for (const auto& [count, row] : c.pieces) {
        pieces[count] = {{"cols", row.cols}, {"rows", row.rows}};
        // Left out when unset, unlike the std::optional fields below, which print as null.
        if (row.scale) pieces[count]["scale"] = *row.scale;
    }
    // The JSON library reads a braced list as an object when each element is a pair starting with
    // a string, and otherwise as an array. With the defaults, iconImage becomes {"height": 108,
    // "width": 162}, while gameSceneBgColor becomes an array of about [0.984, 0.937, 0.808].
    return {
        {"MarketSet", c.MarketSet},
        {"urlAppAmazon", c.urlAppAmazon},
        {"googleAnalyticsTestID", optionalJson(c.googleAnalyticsTestID)},
        {"googleAnalyticsPortfolioID", optionalJson(c.googleAnalyticsPortfolioID)},
        {"iconImage", {{"width", c.iconImage.width}, {"height", c.iconImage.height}}},
        {"backgroundImage", c.backgroundImage},
        {"backgroundImageLevel", c.backgroundImageLevel},
        {"overlayImage", c.overlayImage},
        {"showSettingsButton", c.showSettingsButton},
        {"showCVISettingsButton", c.showCVISettingsButton},
        {"showDisableRewardsButton", c.showDisableRewardsButton},
        {"hideFacebookButton", c.hideFacebookButton},
        {"fonts", c.fonts},
        {"timeToUnlockLevelScreen", c.timeToUnlockLevelScreen},
        {"offlineMode", c.offlineMode},
        {"colorImage", {{"name", c.colorImage.name}, {"width", c.colorImage.width}, {"height", c.colorImage.height}}},
        {"immersive", c.immersive},
        {"engine", optionalJson(c.engine)},
        {"pieces", pieces},
        {"kidozAdConfig",
         {{"ids", {{"publisherID", c.kidozAdConfig.publisherID}, {"securityToken", "<secret>"}}},
          {"showPanel",
           {{"adPosition", c.kidozAdConfig.adPosition}, {"handlePosition", c.kidozAdConfig.handlePosition}}}}},
        {"gameSceneBgColor", {c.gameSceneBgColor.r, c.gameSceneBgColor.g, c.gameSceneBgColor.b}},
        {"appleID", optionalJson(c.appleID)},
        {"packageName", c.packageName},
        {"socialPageUrl", c.socialPageUrl},
        {"showLanguageSelection", optionalJson(c.showLanguageSelection)},
        {"disableMenuMusic", c.disableMenuMusic},
        {"sceneToGoToOnPlayButton", optionalJson(c.sceneToGoToOnPlayButton)},
        {"showLoadingText", c.showLoadingText},
        {"levelIcon", optionalJson(c.levelIcon)},
        {"staticScrollView", c.staticScrollView},
        {"useCustomMenuItem", optionalJson(c.useCustomMenuItem)},
        {"showSlidersOnSettingsMenu", c.showSlidersOnSettingsMenu},
    };
}

// The promotion's settings and state (the document itself is left out: it is large, and the
// driver reads it through its own file).
nlohmann::json promoGlobals(const Promotion& p) {
    nlohmann::json imagePaths = nlohmann::json::object();
    // Two words cover the base directory: caches prints as such, and any other value prints as
    // "resource".
    for (const auto& [file, dir] : p.promoImagePaths)
        imagePaths[file] = dir == engine::BaseDir::caches ? "caches" : "resource";
    // The value cache, the placeholders and the start time are left out too. promoLastLaunch is
    // JSON already, so it keeps its type, number or text.
    return {
        {"livePromoConfig", p.livePromoConfig},
        {"promoversion", p.promoversion},
        {"fadeTime", p.fadeTime},
        {"promoFont", p.promoFont},
        {"promoSize", p.promoSize},
        {"iconsPerRow", p.iconsPerRow},
        {"iconSize", p.iconSize},
        {"iconFontSize", p.iconFontSize},
        {"titleFontSize", p.titleFontSize},
        {"imageDir", p.imageDir},
        {"showThankYouScene", p.showThankYouScene},
        {"urlBase", p.urlBase},
        {"dlcUrlBase", p.dlcUrlBase},
        {"configName", p.configName},
        {"iconsFolder", p.iconsFolder},
        {"experimentIconsFolder", p.experimentIconsFolder},
        {"backgroundsFolder", p.backgroundsFolder},
        {"promoLocalMode", p.promoLocalMode},
        {"localUrlBase", p.localUrlBase},
        {"promoLastGame", p.promoLastGame},
        {"promoLastLaunch", p.promoLastLaunch},
        {"promoFrequency", p.promoFrequency},
        {"showMoreGamesScene", p.showMoreGamesScene},
        {"promoImagePaths", imagePaths},
        {"promoRunning", p.promoRunning},
    };
}

// Flattens the session state, without the random generator. adPrompt is written as a bool, true
// while the handle still finds the prompt, because a display object has no JSON form here.
nlohmann::json sessionGlobals(const Session& s) {
    nlohmann::json items = nlohmann::json::array();
    // Each tile is reduced to its bare id, in build order: ids 0, 1 and 2 give [0, 1, 2]. With no
    // tiles the result stays [].
    for (const auto& t : s.items) items.push_back(t.id);
    return {
        {"Market", s.Market},
        {"sessionTimeStamp", s.sessionTimeStamp},
        {"ratingTimeStamp", s.ratingTimeStamp},
        {"LOG_LEVEL", s.LOG_LEVEL},
        {"currentLocaleShort", s.currentLocaleShort},
        {"reduceSize", optionalJson(s.reduceSize)},
        {"adPrompt", s.adPrompt.get() != nullptr},
        {"lastMutedState", optionalJson(s.lastMutedState)},
        {"DlcPacksLoaded", s.DlcPacksLoaded},
        {"lastDownloadTime", optionalJson(s.lastDownloadTime)},
        {"panelTimeStamp", s.panelTimeStamp},
        {"shouldPromptForIosReview", s.shouldPromptForIosReview},
        {"launchImage", optionalJson(s.launchImage)},
        {"levelId", optionalJson(s.levelId)},
        {"userInteraction", s.userInteraction},
        {"items", items},
        {"winParticles", s.winParticles ? nlohmann::json(*s.winParticles) : nlohmann::json(nullptr)},
    };
}

// With the default state this gives consentLevel -1, a null consentDate and three empty texts.
nlohmann::json consentGlobals(const ConsentState& c) {
    return {{"consentLevel", c.consentLevel},
            {"consentDate", optionalJson(c.consentDate)},
            {"consentText", c.consentText},
            {"consentBtn0", c.consentBtn0},
            {"consentBtn1", c.consentBtn1}};
}

// The services: whether each is there, and the analytics clients' tracking id and waiting hits
// (null when off). With no services alive every one reads as absent.
nlohmann::json serviceGlobals(const GameServices* run) {
    nlohmann::json out;
    out["GUI"] = run && run->GUI ? nlohmann::json("theme 7") : nlohmann::json();
    // The && reduces the owning pointer to a bool, so only the presence of the service is written.
    out["gdpr"] = run && run->gdpr;
    // The board's callbacks to the play screen, which the screen gives while it shows. No
    // module of this game gives the board a hook to run after a puzzle without a reward
    // effect, so "callback" is always false.
    const BoardCallbacks none;
    // With no owner or no board the empty set stands in, so the reads below need no null test. The
    // slot is read directly because Manager::get would make a board just for the dump.
    const BoardCallbacks& board = run && run->manager ? run->manager->screenCallbacks() : none;
    out["particlesStartCallback"] = static_cast<bool>(board.particlesStartCallback);
    out["particlesEndCallback"] = static_cast<bool>(board.particlesEndCallback);
    out["callback"] = false;
    // The parental gate's action, which each caller gives when it opens the gate.
    out["parentLockCallback"] = run && run->parentLock && run->parentLock->hasAction();
    out["ga"] = run && run->ga ? run->ga->describe() : nlohmann::json();
    out["PromoAnalytics"] = run && run->PromoAnalytics ? run->PromoAnalytics->describe() : nlohmann::json();
    return out;
}

}  // namespace

// Merges the parts into one flat object. update() overwrites a key that is already there, so a
// name used by two parts would show only the later part's value; names must stay distinct across
// the parts.
nlohmann::json dumpGlobals() {
    const Globals& g = G();
    nlohmann::json out = configGlobals(g.config);
    out.update(PlayerRecordFields::dump(g.record));
    out.update(sessionGlobals(g.session));
    out.update(consentGlobals(g.consent));
    out.update(promoGlobals(g.promo));
    // installed() gives null when no owner lives, which serviceGlobals accepts; current() would
    // throw and lose the whole dump.
    out.update(serviceGlobals(GameServices::installed()));
    return out;
}
