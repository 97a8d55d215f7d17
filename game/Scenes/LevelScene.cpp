// The level grid: building the screen (parameters, level list, pack rows and music, scroller,
// strip position, buttons, tap lock, credit caption, rate prompt), entering and leaving. The
// flow after building (Ready, rating, panel, taps, keys) is in LevelSceneFlow.cpp.

#include "Scenes/LevelScene.hpp"

#include "Classes/AdManagerNew.hpp"
#include "Classes/Translation.hpp"
#include "Configs/DisplayFont.hpp"
#include "Configs/EngineConfig.hpp"
#include "Configs/GameConfig.hpp"
#include "Configs/Settings.hpp"
#include "Dynamic_Content/DlcConfig.hpp"
#include "Globals.hpp"
#include "Immersive.hpp"
#include "Promo/PromoConfig.hpp"
#include "Scenes/ScreenParams.hpp"
#include "Services/Ads.hpp"
#include "Services/Log.hpp"
#include "Services/Texts.hpp"
#include "Widgets/LanguageSelector.hpp"
#include "Widgets/RatingPopup.hpp"
#include "engine/Engine.hpp"
#include "engine/display/Text.hpp"
#include "engine/widgets/ImageButton.hpp"

LevelScene::LevelScene() = default;
LevelScene::~LevelScene() = default;

// --- Scene events ---

void LevelScene::create(const engine::scene::SceneEvent& event) { build(event.params); }

void LevelScene::show(const engine::scene::SceneEvent& event) {
    // On the first showing create has already built the screen. Only after onExit has freed the
    // display and cleared m_built does this phase build it again, before anything becomes visible.
    if (event.phase == engine::scene::Phase::will) {
        if (!m_built) build(event.params);
        return;
    }
    onEnter();
}

void LevelScene::hide(const engine::scene::SceneEvent& event) {
    if (event.phase == engine::scene::Phase::will) {
        // Dropping the key subscription before the transition runs keeps a back key pressed during
        // it from starting a second change of scene.
        m_keys = {};
        return;
    }
    onExit();
}

void LevelScene::destroy(const engine::scene::SceneEvent&) {
    services::LOGGER().dump("Core", "Destroy Scene");
    auto& audio = engine::current().audio();
    // The two effects belong to the scene, not to one visit: onExit leaves them loaded, build
    // loads them only while the handle is empty, and they are released here.
    audio.dispose(m_gateSound);
    audio.dispose(m_navigationSound);
    m_gateSound = m_navigationSound = {};
}

// --- Building ---

void LevelScene::build(const nlohmann::json& params) {
    services::LOGGER().dump("Core", "Create Scene");
    auto& audio = engine::current().audio();
    // Anything but an object, such as the null of a caller that passes nothing, becomes {}, so the
    // lookups by key below work on an object in either case.
    m_params = params.is_object() ? params : nlohmann::json::object();
    m_appID = textParam(m_params, "appID");
    if (!m_gateSound) m_gateSound = audio.loadSound(kGateSound);
    if (!m_navigationSound) m_navigationSound = audio.loadSound(kNavigationSound);
    // The order counts from here on: takeLevelList settles m_levels and m_directory, which
    // buildScroller hands to the scroller, and placeStrip can only move a strip that has been
    // created.
    takeLevelList();
    buildScroller();
    placeStrip();
    addButtons();
    lockTaps();
    addCreditCaption();
    m_popup = view().insert(RatingPopup::create("levelScene"));
    // Clearing this on each build lets ready() run once more for the new visit. m_scrollPreview is
    // deliberately not touched here, as it outlives the visit.
    m_readyThisVisit = false;
    m_built = true;
}

// Steps 2 and 3: the level list, the pack directory, the pack rows and the pack's music.
void LevelScene::takeLevelList() {
    // These two values stand when downloads are off, when no pack is open and when the open pack
    // is bundled; only a downloaded pack replaces them.
    m_levels = G().record.levels;
    m_directory = engine::BaseDir::resource;
    if (!GameConfig::load().enableDLC) return;
    // The rows under the game's own package name are applied first and those of the open pack
    // last, so swapping the two calls would change which rows come on top.
    DlcConfig::setCustomGlobals(G().config.packageName);
    if (!m_appID) return;
    if (!flagParam(m_params, "isBundled")) {
        m_levels.clear();
        // If "levels" is absent or is not an array, the list stays empty after the clear above and
        // does not fall back to the game's own levels.
        if (auto it = m_params.find("levels"); it != m_params.end() && it->is_array())
            for (const auto& record : *it) m_levels.push_back(record.get<LevelRecord>());
        m_directory = engine::BaseDir::documents;
    }
    startPackMusic(*m_appID);
    DlcConfig::setCustomGlobals(*m_appID);
}

void LevelScene::startPackMusic(const std::string& appID) {
    auto& audio = engine::current().audio();
    const std::string file = "Resource/" + appID + "/Sounds/music1.mp3";
    engine::audio::Sound stream = audio.loadStream(file, m_directory);
    // The former stream is disposed of only once the new one plays, and m_ownsMusic then allows
    // stopPackMusic to silence the channel.
    if (stream && audio.play(stream, {.channel = 1, .loops = -1})) {
        audio.dispose(m_music);
        m_music = stream;
        m_ownsMusic = true;
        return;
    }
    // Channel 1 busy: still this screen's music when it is the pack's (a return from a screen
    // that left it playing); the new stream is not needed.
    audio.dispose(stream);
    // A contained match is enough, since the name reported for the channel may carry a longer path
    // in front. For a pack "abc" the text sought is "Resource/abc/Sounds/music1.mp3". If the menu
    // music holds the channel, the result is false and stopPackMusic will leave it alone.
    const auto playing = audio.fileOn(1);
    m_ownsMusic = playing && playing->find(file) != std::string::npos;
}

// Steps 4 and 5.
void LevelScene::buildScroller() {
    const LevelScreenOptions& options = EngineConfig::load();
    nlohmann::json record;
    if (services::adManager()) record = services::adManager()->getConfigForAdType("levelScene");
    // Without an ad manager record is still null and takes the else branch, which passes on an
    // empty object and leaves no callback. The scroller is a member that is reused between visits,
    // so the callback is set or cleared on each build.
    if (record.is_object()) {
        m_scroller.scrollStopped = [this] { checkLevelSceneAdPosition(); };
    } else {
        record = nlohmann::json::object();
        m_scroller.scrollStopped = {};
    }
    PageView::CreateOptions o;
    o.callback = [this](MenuItem& tile) { levelSelectedEvent(tile); };
    o.iconsPerPage = options.iconsPerPage.value_or(6);
    o.appID = m_appID;
    o.directory = m_directory;
    o.levels = m_levels;
    o.progressIndicator = options.showProgressIndicator;
    o.hiddenLevels = options.hiddenLevels.value_or(false);
    o.levelSceneAdConfig = record;
    o.levelFrameConfig = GameConfig::load().levelFrameConfig;
    m_scroller.create(view(), std::move(o));
}

// Steps 6 and 7.
void LevelScene::placeStrip() {
    const LevelScreenOptions& options = EngineConfig::load();
    // levelSelectedEvent stored this position at the last tile tap. It is restored first, and
    // either branch below may then move the strip away from it; the preview takes precedence over
    // scrollToLastLevel.
    m_scroller.setContentPosition(static_cast<float>(G().record.scrollPositionX),
                                  static_cast<float>(G().record.scrollPositionY));
    if (fromMenuPreview()) {
        m_scroller.prepareForPreview();
    } else if (options.scrollToLastLevel) {
        m_scroller.scrollToLevel();
    }
}

// Steps 8 and 9: both start disabled; Ready enables them.
void LevelScene::addButtons() {
    auto& e = engine::current();
    float size = kButtonSize;
    // The menu sets reduceSize on an iPad too, hence the extra model test: elsewhere the side goes
    // from 27 to 13.5, while an iPad keeps 27. An undecided flag counts as false.
    if (G().session.reduceSize.value_or(false) && e.system().model() != "iPad") size /= 2;
    auto make = [&](const char* image, std::function<void()> action, float x, float anchorX) {
        auto* button = view().insert(std::make_unique<engine::widgets::ImageButton>(
            e.input(), e.graphics(),
            engine::widgets::ImageButtonOptions{.defaultFile = image,
                                                .overFile = image,
                                                .width = size,
                                                .height = size,
                                                .onRelease = std::move(action)}));
        // With anchor 0 the given x is the button's left edge, with 1 its right edge, so the back
        // arrow and the cog stand equally far from their sides of the screen.
        button->anchorX = anchorX;
        button->anchorY = 0;
        button->x = x;
        button->y = kButtonInset;
        button->setEnabled(false);
        return button;
    };
    m_back = make(
        kBackImage, [this] { onBackButton(); }, kButtonInset, 0);
    m_back->name = "backButton";
    addLanguageRow(size);
    // This return comes after the language row, so hiding the cog does not cost the row. m_cog
    // then has no button, which is why ready() tests the handle before using it.
    if (!G().config.showSettingsButton) return;
    m_cog = make(
        kCogImage, [this] { gotoSettings(); }, e.contentArea().width - kButtonInset, 1);
    m_cog->name = "settingsButton";
}

// The flag row between the back arrow and the cog; a change of language changes nothing here.
void LevelScene::addLanguageRow(float buttonSize) {
    // The conditional yields a temporary optional, and the const reference keeps it alive until
    // the function ends. No translation service is treated like a build without audio languages.
    const auto& locales = services::translation() ? services::translation()->supportedAudioLocales() : std::nullopt;
    if (G().config.showLanguageSelection != std::optional<std::string>("levelScene") || !locales) return;
    const float width = engine::current().contentArea().width;
    m_languageSelector = std::make_unique<LanguageSelector>();
    m_languageSelector->setUpdateFunction([] {});
    // The width leaves one inset on both sides of both buttons. On a screen 320 wide with buttons
    // of 27 it is 320 - 20 - 54 = 246, so the row spans 37 to 283, between an arrow ending at 32
    // and a cog starting at 288.
    m_languageRow = m_languageSelector->buildCentred(view(), {width / 2, kButtonInset + buttonSize / 2},
                                                     width - 4 * kButtonInset - 2 * buttonSize);
}

// Step 10: after the play screen's home button, taps wait out the lock.
void LevelScene::lockTaps() {
    // While the flag is set, levelSelectedEvent drops tile taps. The flag is shared session state,
    // so the timer hangs on the scene's lifetime rather than on the visit.
    if (!G().session.userInteraction) return;
    engine::current().loop().after(
        G().config.timeToUnlockLevelScreen, [] { G().session.userInteraction = false; }, lifetime().watch());
}

// Step 11: the licensor's credit under its own pack.
void LevelScene::addCreditCaption() {
    const std::string licensor = Settings::text("licensorPackID");
    // With no pack open m_appID holds no value and compares unequal to any string, so the game's
    // own list never gets the caption.
    if (!GameConfig::load().enableDLC || licensor.empty() || m_appID != licensor) return;
    auto& e = engine::current();
    engine::TextStyle style;
    style.font = kDisplayFont;
    style.size = kCaptionSize;
    style.align = engine::TextAlign::center;
    auto* caption = view().add<engine::Text>(e.graphics(), Settings::text("licensorCredit"), style);
    caption->x = e.contentArea().width / 2;
    caption->y = e.contentArea().height - kCaptionRaise;
    caption->name = "licensorCredit";
    m_caption = caption;
}

// --- Entering and leaving ---

void LevelScene::onEnter() {
    services::LOGGER().dump("Core", "Enter Scene");
    auto& e = engine::current();
    setAndroidImmersive();
    e.scenes().removeHidden();
    m_keys = e.input().addKeyListener([this](const engine::KeyEvent& key) { return onKey(key); }, visit().watch());
    m_dump = e.dumps().add("levelScene", [this] { return describe(); });
    // The preview ends directly in ready(), so the rating check runs only on entries without a
    // preview.
    if (fromMenuPreview()) {
        m_scroller.runPreview([this] { ready(); });
    } else {
        showRate();
    }
    if (G().session.shouldPromptForIosReview) {
        // The flag is cleared before the request, so a request that throws is not repeated at the
        // next entry.
        G().session.shouldPromptForIosReview = false;
        try {
            e.system().requestStoreReview();
        } catch (...) {
            // The platform's review prompt is a courtesy: its failure changes nothing here.
        }
    }
}

void LevelScene::onExit() {
    services::LOGGER().dump("Core", "Exit Scene");
    m_keys = {};
    m_dump = {};
    // The scroller, caption, timer and popup are wound down one by one while their objects still
    // exist; freeDisplay comes last because it empties the view.
    m_scroller.remove();
    m_scroller.scrollStopped = {};
    if (auto* caption = m_caption.get()) caption->removeSelf();
    // A retry still waiting must go before the panel is hidden below, or it could ask for the
    // panel again.
    m_panelTimer.cancel();
    if (AdManagerNew* ads = services::adManager()) {
        const nlohmann::json panel = ads->getConfigForAdType("panelView");
        if (ads->areAdsEnabled() && panel.is_object() && panel.value("enabled", nlohmann::json(false)) == true)
            ads->showLevelScenePanel(false);
    }
    if (auto* popup = m_popup.get()) popup->cancel();
    freeDisplay();
}

// The screen is built anew when it is shown again; its state (the ready flag) stays.
void LevelScene::freeDisplay() {
    view().removeAll();
    m_built = false;
}

// Both are needed: the menu's parameter and the engine option. placeStrip and onEnter must agree
// on this answer, since the first prepares the preview that the second runs.
bool LevelScene::fromMenuPreview() const {
    return flagParam(m_params, "fromMenu") && EngineConfig::load().runScrollPreview;
}
