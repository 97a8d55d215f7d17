#include "main.hpp"

// Start-up, in this order (each step needs the ones before it):
//   market and status bar; logger; time stamps and random seed; configuration and the player
//   record module; immersive mode; translation and consent; log level; the player record;
//   settings button; widget kit and its theme; level-list switches; analytics and promotion
//   (online only); ads; volumes; launches; the build hook; the listeners.
// Then the system events: the application start runs the intro (Intro.hpp).

#include <cmath>
#include <cstdlib>

#include "Classes/AdManagerNew.hpp"
#include "Classes/GDPRManager.hpp"
#include "Classes/Translation.hpp"
#include "Classes/UserData.hpp"
#include "Configs/CoreConfig.hpp"
#include "Configs/EngineConfig.hpp"
#include "Configs/GameConfig.hpp"
#include "Configs/Settings.hpp"
#include "GameServices.hpp"
#include "Globals.hpp"
#include "Immersive.hpp"
#include "Intro.hpp"
#include "Libs/GoogleAnalytics/ga.hpp"
#include "Promo/Classes/PromoLoader.hpp"
#include "Scenes/ErrorScene.hpp"
#include "Scenes/GameScene.hpp"
#include "Scenes/LevelScene.hpp"
#include "Scenes/MenuScene.hpp"
#include "Scenes/MoreGamesScene.hpp"
#include "Scenes/PackTestScene.hpp"
#include "Scenes/PromoTestScene.hpp"
#include "Scenes/PuzzleTestScene.hpp"
#include "Scenes/settingScene.hpp"
#include "Services/Log.hpp"
#include "engine/Engine.hpp"
#include "engine/audio/Audio.hpp"
#include "engine/scene/SceneManager.hpp"
#include "engine/system/SystemEvents.hpp"
#include "engine/system/SystemServices.hpp"
#include "engine/widgets/Gui.hpp"
#include "unhandledErrorListener.hpp"

namespace main_module {

namespace {

std::vector<engine::Subscription>& listeners() {
    static std::vector<engine::Subscription> subscriptions;
    return subscriptions;
}

void registerScenes(engine::Engine& e) {
    e.scenes().registry().add<ErrorScene>("Scenes.ErrorScene");
    e.scenes().registry().add<MoreGamesScene>(MoreGamesScene::kName);
    e.scenes().registry().add<LevelScene>(LevelScene::kName);
    e.scenes().registry().add<MenuScene>(MenuScene::kName);
    e.scenes().registry().add<PromoTestScene>(PromoTestScene::kName);
    e.scenes().registry().add<PackTestScene>(PackTestScene::kName);
    e.scenes().registry().add<settingScene>(settingScene::kName);
    registerPuzzleTestScene();
    registerGameScene();
}

// Consent: loading it loads translation first, which detects the device language now.
void loadConsent(engine::Engine& e) {
    Globals& g = G();
    std::optional<std::vector<std::string>> audioLocales;
    if (auto codes = Settings::list("supportedAudioLocales"); !codes.empty()) audioLocales = std::move(codes);
    GameServices& run = GameServices::current();
    run.translation = std::make_unique<Translation>(Translation::loadConfig(), e.system().localeIdentifier(),
                                                    *run.LOGGER, std::move(audioLocales));
    g.session.currentLocaleShort = run.translation->currentLocaleShort();
    run.gdpr = std::make_unique<GDPRManager>();
    run.gdpr->init();
}

void chooseLogLevel(engine::Engine& e) {
    Globals& g = G();
    const bool debugDevice = isDebugDevice();
    g.session.LOG_LEVEL = e.system().isSimulator() ? Logger::DEBUG : debugDevice ? Logger::DUMP : Logger::LOG;
    services::LOGGER().setShortPaths(debugDevice || e.system().isSimulator(), JIGSAW_INSTALLATION_DIR,
                                     JIGSAW_BUILD_DIR);
    services::LOGGER().setLogLevel(g.session.LOG_LEVEL);
    services::LOGGER().printLogLevels();
    services::LOGGER().debug("App", "Market: " + g.session.Market);
    services::LOGGER().debug("App", "Package: " + g.config.packageName);
    services::LOGGER().log("System", "Device id: " + e.system().deviceId());
}

// Level-list switches of the configuration; all off in this build.
void applyLevelSwitches(const LevelScreenOptions& options, const ProductSettings& product) {
    Globals& g = G();
    if (options.forceLevelsUpdate.value_or(false)) g.record.levels = product.levels;
    if (options.updateLevelCount.value_or(false))
        for (std::size_t i = g.record.levels.size(); i < product.levels.size(); ++i)
            g.record.levels.push_back(product.levels[i]);
    if (product.randomiseLevels.value_or(false) && !isDebugDevice()) {
        std::vector<LevelRecord> remaining = product.levels;
        g.record.levels.clear();
        while (!remaining.empty()) {
            std::uniform_int_distribution<std::size_t> pick(0, remaining.size() - 1);
            const std::size_t i = pick(g.session.random);
            g.record.levels.push_back(remaining[i]);
            remaining.erase(remaining.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
}

void startAnalytics(const ProductSettings& product) {
    Globals& g = G();
    if (g.config.offlineMode || !product.googleAnalyticsID) return;
    services::LOGGER().debug("Analytics", "Google Analytics for APP enabled: " + *product.googleAnalyticsID);
    GameGoogleAnalytics& ga = *(GameServices::current().ga = std::make_unique<GameGoogleAnalytics>());
    GoogleAnalyticsInit params;
    params.isLive = true;
    params.clientID = g.record.UUID;
    params.testTrackingID = g.config.googleAnalyticsTestID;
    params.productionTrackingID = product.googleAnalyticsID;
    params.debug = false;
    params.appID = g.config.packageName;
    ga.init(params);
}

// The promotion: its document, its refresh and its tracker; nothing of it runs offline.
void startPromotion() {
    if (G().config.offlineMode) return;
    PromoLoader::init();
}

// The ad manager, with the consent check (an EU device without a decision waits for the prompt).
void startAds() {
    GameServices::current().adManager = std::make_unique<AdManagerNew>();
    GameServices::current().adManager->init(true);
}

void applyVolumes(engine::Engine& e) {
    const Globals& g = G();
    auto& audio = e.audio();
    audio.setVolume(1, g.record.musicSetting ? 1 : 0);
    for (int channel = 2; channel <= audio.channelCount(); ++channel)
        audio.setVolume(channel, g.record.soundSetting ? 1 : 0);
}

void countLaunch() {
    Globals& g = G();
    ++g.record.numberOfLaunches;
    services::LOGGER().debug("Stats", "Launches: " + std::to_string(g.record.numberOfLaunches));
    if (g.record.numberOfLaunches == 1)
        g.record.showNag = true;
    else if (!g.record.showNag)
        g.record.showNag = false;
}

void onApplicationStart(engine::Engine& e) {
    Globals& g = G();
    setAndroidImmersive();
    ++g.record.sessions;
    g.session.DlcPacksLoaded = 0;
    Intro::start();
    g.session.panelTimeStamp = g.session.sessionTimeStamp;
    g.session.shouldPromptForIosReview =
        iosReviewDue(e.system().platform(), e.system().platformVersion(), g.record.sessions, !g.config.offlineMode);
}

void onSystemEvent(engine::Engine& e, const engine::SystemEvent& event) {
    Globals& g = G();
    services::LOGGER().dump("System", std::string("System event: ") + engine::toString(event.type));
    switch (event.type) {
        case engine::SystemEventType::applicationStart: onApplicationStart(e); break;
        case engine::SystemEventType::applicationSuspend: UserData::save(); break;
        case engine::SystemEventType::applicationResume:
            setAndroidImmersive();
            ++g.record.sessions;
            g.session.DlcPacksLoaded = 1;
            break;
        case engine::SystemEventType::applicationExit: break;
    }
}

}  // namespace

bool iosReviewDue(const std::string& platform, const std::string& platformVersion, int sessions, bool online) {
    if (platform != "ios" || !online) return false;
    const std::string head = platformVersion.substr(0, 4);
    double version = 0;
    if (!head.empty()) {
        char* end = nullptr;
        version = std::strtod(head.c_str(), &end);
        if (end != head.c_str() + head.size()) return false;  // "9.3." is no number
    }
    if (version < 10.3) return false;
    return (sessions >= 6 && sessions <= 14) || (sessions >= 16 && sessions <= 24) || sessions >= 26;
}

void start(engine::Engine& e) {
    Globals& g = G();
    // 1. Market; the status bar stays hidden (the game has none on the desktop).
    g.session.Market = e.system().targetStore() == "none" ? "google" : e.system().targetStore();
    // 2. The logger exists with the run's services (GameServices.hpp; its lines never show a
    // secret setting); the scene manager with the engine.
    // The logger outlives the engine (entry.cpp), so its sink asks for the engine of the moment:
    // a line written after the engine's end goes to standard output.
    services::LOGGER().setSink([](const std::string& text) {
        if (engine::hasCurrent())
            engine::current().system().log(text);
        else
            Logger::printToStandardOutput(text);
    });
    registerScenes(e);
    // 3. One time stamp for the seed, the session and the rating prompt.
    g.session.sessionTimeStamp = g.session.ratingTimeStamp = std::floor(e.loop().systemTime());
    g.session.random.seed(CoreConfig::randomSeed(g.session.sessionTimeStamp));
    // 4. Configuration, then the player-record module.
    CoreConfig::load();
    const LevelScreenOptions& options = EngineConfig::load();
    const ProductSettings& product = GameConfig::load();
    UserData::loadModule();
    // 5.-7.
    setAndroidImmersive();
    loadConsent(e);
    chooseLogLevel(e);
    // 8. The player record.
    UserData::init({product.levels, product.gameMode, product.disableChildFeatures});
    // 9.
    if (product.showSettingsButton == false) g.config.showSettingsButton = false;
    // 10.-11. Translation serves the error alert already, and the promotion queries (PromoInfo)
    // need no loading; the widget kit gets its theme.
    GameServices::current().GUI = &e.gui();
    e.gui().loadTheme(7);
    // 12.
    applyLevelSwitches(options, product);
    // 13.-15.
    startAnalytics(product);
    startPromotion();
    startAds();
    // 16.-18.
    applyVolumes(e);
    countLaunch();
    if (product.customFunctionsInMain) product.customFunctionsInMain();
    // 19. Listeners: system events first, then unhandled errors.
    listeners().clear();
    listeners().push_back(
        e.systemEvents().addListener([&e](const engine::SystemEvent& event) { onSystemEvent(e, event); }));
    listeners().push_back(e.systemEvents().addErrorListener(
        [](const engine::UnhandledError& error) { (void)unhandledErrorListener(error); }));
    listeners().push_back(e.dumps().add("globals", [] { return dumpGlobals(); }));
}

}  // namespace main_module
