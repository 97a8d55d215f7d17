// Fuzz entry for the downloaded promotion document: loaded from the caches directory as start-up
// loads it, then asked everything the screens ask of it (the menu's promotion corner, the
// More-games screen and its interstitial form, the inline tiles of the level and pack grids,
// the ad configuration and the server's URLs).

#include <optional>
#include <set>

#include <nlohmann/json.hpp>

#include "Classes/AdManagerNew.hpp"
#include "Classes/GDPRManager.hpp"
#include "Configs/GameConfig.hpp"
#include "GameServices.hpp"
#include "Globals.hpp"
#include "Promo/Classes/PromoData.hpp"
#include "Promo/Classes/PromoInfo.hpp"
#include "Promo/Classes/PromoLoader.hpp"
#include "Scenes/MoreGamesScene.hpp"
#include "Widgets/InlineAd.hpp"
#include "engine/Engine.hpp"
#include "engine/net/HttpClient.hpp"
#include "engine/storage/BoundedJson.hpp"
#include "engine/widgets/ScrollView.hpp"
#include "support/game/FuzzEntries.hpp"
#include "support/game/FuzzSupport.hpp"
#include "support/game/KeptPictures.hpp"
#include "support/game/PromoScreenGame.hpp"

namespace fuzz {

namespace {

using PromoInfo::Surface;

class Home : public engine::scene::Scene {};

// A store link that no surface may open (a scheme other than a web page's or a store's); set
// by askAboutApp, reported by promotionDocument.
std::string g_unopenableLink;

// One app as the corner, the More-games screen and the tiles look at it, on every market.
void askAboutApp(const nlohmann::json& id) {
    const auto app = PromoInfo::getAppInfo(id);
    if (!app) return;
    (void)app->experimentName();
    (void)app->experimentVariants();
    (void)PromoInfo::getExperimentData(app->id);
    (void)PromoInfo::getExperimentChoice(app->package);
    for (const char* market : {"google", "amazon", "apple"}) {
        G().session.Market = market;
        (void)PromoInfo::appAvailability(*app);
        for (Surface s : {Surface::promoCorner, Surface::moreGames, Surface::moreGamesInterstitial,
                          Surface::inlineLevel, Surface::inlinePack})
            if (const auto link = PromoInfo::storeLink(*app, s); link && !PromoInfo::isOpenableLink(*link))
                g_unopenableLink = *link;
    }
    G().session.Market = "google";
}

void askEveryList() {
    // Each app once: what the screens learn of an app does not depend on the list naming it.
    std::set<nlohmann::json> asked;
    const auto ask = [&asked](const nlohmann::json& id) {
        if (asked.insert(id).second) askAboutApp(id);
    };
    for (bool interstitial : {false, true}) {
        (void)PromoInfo::selectNextPromoGame(interstitial);
        if (const auto id = PromoInfo::getCurrentPromoGameId(interstitial)) ask(*id);
    }
    for (const char* path : {"mainmenu.apps", "moregames.apps", "gridinterstitial.apps"})
        if (const auto ids = PromoInfo::getList(path))
            for (const auto& id : *ids) ask(id);
    for (const char* path : {"moregames.background", "mainmenu.heading", "moregames.groups"})
        (void)PromoInfo::getText(path, "");
    for (const char* flag : {"moregames.parentgate", "moregames.appleparentgate"}) (void)PromoInfo::isFlagOn(flag);
}

// The core settings and the URLs made from them, as start-up reads them.
void askServerSettings() {
    Globals& g = G();
    const std::pair<const char*, std::string*> texts[] = {{"urlBase", &g.promo.urlBase},
                                                          {"dlcUrlBase", &g.promo.dlcUrlBase},
                                                          {"configname", &g.promo.configName},
                                                          {"icons", &g.promo.iconsFolder},
                                                          {"backgrounds", &g.promo.backgroundsFolder}};
    for (const auto& [key, target] : texts)
        if (const auto value = PromoInfo::getGlobalConfig(key); value && value->is_string()) *target = *value;
    (void)PromoInfo::getGlobalConfig("frequency");
    (void)PromoInfo::getAppConfig("thankyou");
    (void)PromoInfo::getAppConfig("moregamesscene");
    (void)PromoInfo::getConfigURL();
    (void)PromoInfo::getIconsURL(true);
    (void)PromoInfo::getIconsURL(false);
    (void)PromoInfo::getBackgroundsURL();
}

// Long enough for a frame or two to run after a change of screen (none has an effect).
constexpr double kFewFrames = 50;
// A shown More-games screen until its first icon has popped in: the screen in motion.
constexpr double kScreenShown = 300;

void buildTiles(test::PromoScreenGame& promo, const AdManagerNew& ads) {
    auto& e = promo.engine();
    auto* strip = e.sceneLayer().insert(std::make_unique<engine::widgets::ScrollView>(
        e.loop(), e.input(), engine::widgets::ScrollViewOptions{.width = 600, .height = 300}));
    for (const nlohmann::json& config : {ads.levelSceneConfig, ads.menuSceneConfig}) {
        if (auto tile = InlineAd::create({.config = config, .scrollView = strip})) strip->insert(std::move(tile));
        InlineAd::Params pack{
            .config = config, .scrollView = strip, .uiConfig = InlineAd::UiConfig{.width = 180, .headingHeight = 30}};
        if (auto tile = InlineAd::create(pack)) strip->insert(std::move(tile));
    }
    promo.game().advance(kFewFrames);
    keepPicturesOf(*strip);
    strip->removeSelf();
}

// The screen opens whatever the document holds (at worst with fewer apps).
std::string openMoreGames(test::PromoScreenGame& promo) {
    auto& scenes = promo.engine().scenes();
    scenes.gotoScene("fuzz.home");
    promo.game().advance(kFewFrames);
    scenes.gotoScene(MoreGamesScene::kName);
    promo.game().advance(kScreenShown);
    auto* screen = dynamic_cast<MoreGamesScene*>(scenes.find(MoreGamesScene::kName));
    if (!screen) return "the More-games screen did not open";
    keepPicturesOf(screen->view());
    scenes.gotoScene("fuzz.home");
    promo.game().advance(kFewFrames);
    scenes.showOverlay(MoreGamesScene::kName, {.params = {{"actAsInterstitial", true}}});
    promo.game().advance(kScreenShown);
    if (const auto* overlay = scenes.overlay()) keepPicturesOf(overlay->view());
    scenes.hideOverlay();
    promo.game().advance(kFewFrames);
    return {};
}

// The promotion's game one input runs on: kept for the process in a fuzz target (made fresh
// per input, its screens gone), else a new one held by `own`. The screens are registered once.
test::PromoScreenGame& promoGameForInput(std::unique_ptr<test::PromoScreenGame>& own) {
    const auto make = [] {
        auto* promo = new test::PromoScreenGame;
        // No real network: a fuzzed document names any host, and a request in flight would
        // pace the clock in real time. Every request fails at once, as offline.
        promo->engine().setHttp(engine::net::makeOfflineHttpClient(promo->engine().loop()));
        auto& registry = promo->engine().scenes().registry();
        registry.add<Home>("fuzz.home");
        registry.add<MoreGamesScene>(MoreGamesScene::kName);
        return promo;
    };
    if (!gameKeptBetweenInputs()) {
        own.reset(make());
        return *own;
    }
    static test::PromoScreenGame* const kept = [&] {  // lives as long as the process
        auto* promo = make();
        whenInputEnds([promo] { promo->reset(); });
        return promo;
    }();
    return *kept;
}

}  // namespace

std::string promotionDocument(std::string_view bytes) {
    std::unique_ptr<test::PromoScreenGame> own;
    test::PromoScreenGame& promo = promoGameForInput(own);
    const UnhandledErrors errors(promo.engine().loop());
    writeBytes(PromoInfo::getCacheDirectory() / PromoLoader::kCachedFile, bytes);
    const bool loaded = PromoLoader::checkCachedfile();
    // What the bytes decode to within the bounds every loader keeps (BoundedJson.hpp).
    const std::optional<nlohmann::json> document = engine::storage::parseJson(bytes);
    const bool object = document && document->is_object() && PromoLoader::listsFit(*document);
    if (loaded != object) return loaded ? "a document that is no JSON object was loaded" : "a JSON object was refused";
    if (loaded && PromoInfo::getInfo() != *document) return "the document in memory differs from the file";
    PromoData::init();
    g_unopenableLink.clear();
    askEveryList();
    if (!g_unopenableLink.empty()) return "a surface would open the link " + g_unopenableLink;
    askServerSettings();

    Globals& g = G();
    GameConfig::load();
    g.consent.consentLevel = GDPRManager::kNotRequired;
    GameServices::current().adManager = std::make_unique<AdManagerNew>();
    GameServices::current().adManager->init(false);
    buildTiles(promo, *GameServices::current().adManager);
    const std::string problem = openMoreGames(promo);
    // The next input starts without screens, as this one did.
    promo.engine().scenes().removeAll();
    promo.game().advance(kFewFrames);
    GameServices::current().adManager.reset();
    return problem.empty() ? errors.problem() : problem;
}

}  // namespace fuzz
