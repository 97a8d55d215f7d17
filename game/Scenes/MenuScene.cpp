/*
 * Builds and runs the start screen in one of three forms: offline, online, or with a grid of
 * picture packs. create loads the sounds and lays the display from back to front, and later steps
 * use members set by earlier ones, so their order matters. show brings in the buttons, prompts and
 * listeners for a visit, hide stops them, and destroy releases the two effect sounds. The controls
 * lead to the level grid or, behind the parental gate, to the settings and the social page. The
 * button-size class and the log level are kept in the session globals, which other screens can
 * read.
 */
#include "Scenes/MenuScene.hpp"

#include <memory>
#include <string>
#include <utility>

#include "Classes/AdManagerNew.hpp"
#include "Classes/GDPRManager.hpp"
#include "Classes/Sounds.hpp"
#include "Classes/Translation.hpp"
#include "Configs/GameConfig.hpp"
#include "Dynamic_Content/Classes/DlcView.hpp"
#include "Globals.hpp"
#include "Promo/Classes/PromoData.hpp"
#include "Services/Ads.hpp"
#include "Services/Consent.hpp"
#include "Services/Log.hpp"
#include "Widgets/AdPopup.hpp"
#include "Widgets/LanguageSelector.hpp"
#include "Widgets/ParentLock.hpp"
#include "Widgets/PromoCorner.hpp"
#include "Widgets/RatingPopup.hpp"
#include "Widgets/toastMessagingService.hpp"
#include "engine/Engine.hpp"
#include "engine/anim/Transition.hpp"
#include "engine/display/Image.hpp"
#include "engine/display/Rectangle.hpp"
#include "engine/display/Text.hpp"
#include "engine/scene/SceneManager.hpp"
#include "engine/system/SystemEvents.hpp"
#include "engine/system/SystemServices.hpp"
#include "engine/widgets/Gui.hpp"
#include "engine/widgets/ImageButton.hpp"

namespace {

constexpr int kLogLevelCount = 5;          // ERROR .. DUMP
constexpr double kLargeDisplayInches = 4;  // Android displays above this are the small-size class
constexpr float kCogInset = 3;
constexpr float kCogScale = 0.3f;

// Offline mode outranks enableDLC: a game with both set gets the offline form.
bool packForm() { return !G().config.offlineMode && GameConfig::load().enableDLC; }

bool adsConfigured() {
    const AdManagerNew* ads = services::adManager();
    if (!ads) return false;
    const nlohmann::json& config = ads->getAdConfig();
    // The contains test is needed because operator[] on a const JSON object must not be given a
    // missing key. Only a JSON true counts as enabled.
    return config.is_object() && config.contains("enabled") && config["enabled"] == true;
}

}  // namespace

// --- Creation ---

MenuScene::MenuScene() = default;
MenuScene::~MenuScene() = default;

void MenuScene::create(const engine::scene::SceneEvent&) {
    services::LOGGER().dump("Core", "Create Scene");
    // This comes first because addButtons reads m_ratePromptDue to decide on the social button,
    // and show reads it to hold back the promotion corner.
    decideRatePrompt();
    startMusic();
    addBackgrounds();
    addButtons();
    // The size must be settled before addSettingsCog, which scales the cog from m_buttonSize.
    chooseButtonSize();
    addSettingsCog();
    m_pulse = engine::current().loop().onFrame([this](double) { pulse(); }, visit().watch());
    addLogLevelCorner();
    addLanguageRow();
    addTitle();
    // This has to follow addBackgrounds and addButtons: it replaces the background and hides the
    // play and social buttons they made.
    if (packForm()) usePackForm();
    addPrompts();
    // The offline form ends here, so m_promoCorner and m_packGrid stay unset; show and hide
    // therefore test the corner before using it.
    if (G().config.offlineMode) {
        m_social->isVisible = false;
        return;
    }
    addPromoCorner();
    if (packForm()) addPackGrid();
}

void MenuScene::startMusic() {
    auto& audio = engine::current().audio();
    // With the music setting off, the channel's volume is left as it stands; the stream is started
    // either way unless the menu music is disabled.
    if (G().record.musicSetting) audio.setVolume(1, kMusicVolume);
    if (!G().config.disableMenuMusic) {
        m_music = audio.loadStream(kMusic);
        audio.play(m_music, {.channel = 1, .loops = -1});
    }
    m_gateSound = audio.loadSound(kGateSound);
    m_navigationSound = audio.loadSound(kNavigationSound);
}

void MenuScene::addBackgrounds() {
    auto& e = engine::current();
    const engine::ContentArea& area = e.contentArea();
    auto fill = [&](const std::string& path) {
        auto* image = view().add<engine::Image>(e.graphics(), path, engine::Vec2{area.width, area.height});
        image->anchorX = image->anchorY = 0;
        image->x = image->y = 0;
        return image;
    };
    // The pack form lays its own floor there (usePackForm), so the splash is not loaded for it.
    if (GameConfig::load().dynamicMenuBG) {
        addRandomBackground();
    } else if (!packForm()) {
        m_background = fill(kSplash);
    }
    // Added after the background, the overlay lies above it. The pack floor is later inserted at
    // the very bottom, so it keeps that order.
    m_overlay = fill(G().config.overlayImage);
}

void MenuScene::addButtons() {
    auto& e = engine::current();
    const engine::ContentArea& area = e.contentArea();
    m_buttons = view().add<engine::Group>();
    // The group starts transparent, and show fades it in. The buttons share this alpha, so the cog
    // added later fades in with them.
    m_buttons->alpha = 0;
    m_play = m_buttons->insert(std::make_unique<engine::widgets::ImageButton>(
        e.input(), e.graphics(),
        engine::widgets::ImageButtonOptions{.defaultFile = "Resource/Images/Buttons/playbutton.png",
                                            .overFile = "Resource/Images/Buttons/playbuttonon.png",
                                            .width = kButtonSize,
                                            .height = kButtonSize,
                                            .onRelease = [this] { onPlay(); }}));
    m_play->name = "playButton";
    m_play->x = area.width / 2;
    m_play->y = area.height / 2;
    const char* facebook = "Resource/Images/Buttons/facebook.png";
    m_social = m_buttons->insert(std::make_unique<engine::widgets::ImageButton>(
        e.input(), e.graphics(),
        engine::widgets::ImageButtonOptions{.defaultFile = facebook,
                                            .overFile = facebook,
                                            .width = kSocialButtonSize,
                                            .height = kSocialButtonSize,
                                            .onRelease = [this] { onSocial(); }}));
    m_social->name = "socialButton";
    // Left and bottom anchors put the button's corner exactly in the screen's bottom left corner.
    m_social->anchorX = 0;
    m_social->anchorY = 1;
    m_social->x = 0;
    m_social->y = area.height;
    // A due rate prompt also hides this button, whatever the configuration says.
    m_social->isVisible = !G().config.hideFacebookButton && !m_ratePromptDue;
}

// The small-size class: once true it stays true for the run.
void MenuScene::chooseButtonSize() {
    const auto& system = engine::current().system();
    Globals& g = G();
    // This turns an undecided flag into a definite false, so that it can be dereferenced below,
    // and keeps a true from earlier in the run.
    g.session.reduceSize = g.session.reduceSize.value_or(false);
    // A display height is present only on Android; other systems go by the model. Exactly 4 inches
    // does not count as large, while 4.1 does.
    if (const std::optional<double> inches = system.androidDisplayHeight()) {
        if (*inches > kLargeDisplayInches) g.session.reduceSize = true;
    } else if (system.model() == "iPad") {
        g.session.reduceSize = true;
    }
    // An iPad sets the flag but keeps its full button size. The level grid makes the same
    // exception for its own buttons.
    if (*g.session.reduceSize && system.model() != "iPad") m_buttonSize = kButtonSize / 2;
}

void MenuScene::addSettingsCog() {
    if (!G().config.showSettingsButton) return;
    auto& e = engine::current();
    const char* cog = "Resource/Images/Buttons/cogwheel.png";
    const float side = kCogScale * m_buttonSize;
    m_cog = m_buttons->insert(std::make_unique<engine::widgets::ImageButton>(
        e.input(), e.graphics(),
        engine::widgets::ImageButtonOptions{
            .defaultFile = cog, .overFile = cog, .width = side, .height = side, .onRelease = [this] {
                onSettings();
            }}));
    m_cog->name = "settingsButton";
    m_cog->anchorX = 1;
    m_cog->anchorY = 0;
    m_cog->x = e.contentArea().width;
    m_cog->y = kCogInset;
}

// Invisible, yet it takes touches, and none reach what lies beneath it.
void MenuScene::addLogLevelCorner() {
    m_corner = view().add<engine::Rectangle>(kCornerSize, kCornerSize);
    m_corner->name = "logLevelCorner";
    m_corner->anchorX = m_corner->anchorY = 0;
    m_corner->x = m_corner->y = 0;
    m_corner->isVisible = false;
    m_corner->isHitTestable = true;
    m_corner->setTouchHandler([this](const engine::TouchEvent& touch) {
        // Only the end of a touch steps the level, so one tap makes one step, while the other
        // phases are merely swallowed.
        if (touch.phase == engine::TouchPhase::ended) stepLogLevel();
        return true;
    });
}

// The pack form lays the floor picture in place of the splash and has no play or social button;
// the pack grid comes above the floor once the promotion corner is built (addPackGrid).
void MenuScene::usePackForm() {
    auto& e = engine::current();
    const engine::ContentArea& area = e.contentArea();
    // Both pointers can be null here: the splash is not loaded for this form, and a background
    // exists only if dynamicMenuBG had one laid. Whatever is there leaves the view before
    // m_background is pointed at the floor.
    if (m_background) m_background->removeSelf();
    if (m_backgroundBorder) m_backgroundBorder->removeSelf();
    m_backgroundBorder = nullptr;
    auto floor = std::make_unique<engine::Image>(e.graphics(), kPackBackground, engine::Vec2{area.width, area.height});
    floor->x = area.width / 2;
    floor->y = area.height / 2;
    // Index 0 is the bottom of the view, which puts the floor beneath the overlay and the buttons
    // already added.
    m_background = view().insert(0, std::move(floor));
    m_play->isVisible = false;
    m_social->isVisible = false;
}

// Right above the floor, with its tiles clear of the promotion corner, so that a tap on a tile
// never opens the promotion and the corner hides no download arrow. The grid stops and frees the menu music before it opens a pack.
void MenuScene::addPackGrid() {
    // The corner has to exist by now, because its shown bounds tell the grid which area to avoid.
    // Without a corner an empty rectangle is passed.
    const engine::Rect corner = m_promoCorner ? m_promoCorner->shownBounds() : engine::Rect{};
    // The grid is created in the view and then detached and inserted again at index 1, just above
    // the floor at 0 and below everything else. If create returns null, the view stays as it was.
    if (engine::Group* grid = DlcView::create(view(), {.bgMusic = m_music, .keepClear = corner}))
        m_packGrid = view().insert(1, view().detach(grid));
}

void MenuScene::addPrompts() {
    m_ratePrompt = view().insert(RatingPopup::create());
    m_adPrompt = view().insert(AdPopup::create());
    // Shared through the session so that other code can reach the prompt; destroy withdraws it
    // again.
    G().session.adPrompt = m_adPrompt;
}

// On top of everything so far, so that a prompt's backdrop shown later covers it.
void MenuScene::addPromoCorner() {
    // Using the corner stops the play button's pulse, just as using the menu's own controls does.
    PromoCorner::Hooks hooks{.onUsed = [this] { m_pulseOn = false; },
                             .playNavigation = [this] { playOnFreeChannel(m_navigationSound); },
                             .playGate = [this] { playOnFreeChannel(m_gateSound); }};
    m_promoCorner = PromoCorner::build(view(), std::move(hooks), packForm() ? kPackFormCornerScale : 1.0f);
}

// --- Entering and leaving ---

void MenuScene::show(const engine::scene::SceneEvent& event) {
    if (event.phase == engine::scene::Phase::will) return;
    services::LOGGER().dump("Core", "Enter Scene");
    auto& e = engine::current();
    // With the menu's rate prompt up, the corner comes when the prompt closes.
    if (m_promoCorner && !m_ratePromptDue) m_promoCorner->slideIn(kCornerSlideDelay);
    // The consent prompt is dealt with before the rate prompt, and both before the buttons begin
    // to fade in.
    showConsentPromptWhenDue();
    showRatePromptWhenDue();
    engine::transition::to(m_buttons, {.alpha = 1.0f}, {.time = kButtonsFadeTime, .delay = kButtonsFadeDelay});
    e.scenes().removeHidden();
    // The keys are taken only now that the screen is fully shown, and hide gives them up at the
    // start of leaving.
    m_keys = e.input().addKeyListener([this](const engine::KeyEvent& key) { return onKey(key); }, visit().watch());
    m_dump = e.dumps().add("menuScene", [this] { return describe(); });
    showTitle();
    scheduleMuteCheck();
}

void MenuScene::showConsentPromptWhenDue() {
    // The tests run from left to right, so have_consent is asked only when the consent service
    // exists. Without configured ads there is nothing to ask consent for.
    if (G().config.offlineMode || !adsConfigured() || !services::gdpr() || services::gdpr()->have_consent()) return;
    AdPopup* prompt = m_adPrompt;
    // The callback holds a copy of the prompt's pointer and does not go through the scene's
    // member.
    prompt->setOnCloseCallback([prompt] { prompt->hideDarkBox(); });
    prompt->showDarkBox(view());
    prompt->show(true);
}

void MenuScene::hide(const engine::scene::SceneEvent& event) {
    if (event.phase == engine::scene::Phase::will) {
        // Giving up the keys before the transition keeps a back press during it from counting
        // towards closing the game.
        m_keys = {};
        hideTitle();
        return;
    }
    services::LOGGER().dump("Core", "Exit Scene");
    m_keys = {};
    m_dump = {};
    m_pulseOn = false;
    m_pulse = {};
    // Both timers call back into the scene, so they are cancelled once the visit is over.
    m_backReset.cancel();
    m_muteCheck.cancel();
    if (m_promoCorner) m_promoCorner->park();
    // Promotion data is written when the menu is left, but not in offline mode, which builds no
    // promotion corner.
    if (!G().config.offlineMode) PromoData::save();
    if (m_social) engine::transition::cancel(m_social);
    if (m_ratePrompt) m_ratePrompt->cancel();
}

void MenuScene::destroy(const engine::scene::SceneEvent&) {
    services::LOGGER().dump("Core", "Destroy Scene");
    // Another menu may have put its own prompt there in the meantime, so the entry is cleared only
    // if it is still this one.
    if (G().session.adPrompt.get() == m_adPrompt) G().session.adPrompt = {};
    auto& audio = engine::current().audio();
    audio.dispose(m_gateSound);
    audio.dispose(m_navigationSound);
    m_gateSound = m_navigationSound = {};
}

// --- Controls ---

// The menu music plays on into the level grid.
void MenuScene::onPlay() {
    playOnFreeChannel(m_navigationSound);
    m_pulseOn = false;
    // When dropTitleForPlay returns true, the change of scene is not made here.
    if (!dropTitleForPlay()) goToLevelGrid();
}

void MenuScene::goToLevelGrid() {
    engine::current().scenes().gotoScene(
        G().config.sceneToGoToOnPlayButton.value_or("Scenes.LevelScene"),
        {.effect = engine::scene::Effect::fade, .time = kFadeTime, .params = {{"fromMenu", true}}});
}

void MenuScene::onSettings() {
    playOnFreeChannel(m_gateSound);
    m_pulseOn = false;
    // The callback captures nothing from the scene, so unlike the one in onSocial it needs no
    // lifetime watch.
    ParentLock::get().create([] {
        engine::current().scenes().gotoScene("Scenes.settingScene",
                                             {.effect = engine::scene::Effect::fade, .time = kFadeTime});
    });
}

void MenuScene::onSocial() {
    m_pulseOn = false;
    playOnFreeChannel(m_gateSound);
    // The menu may be gone by the time the gate is answered; then nothing opens.
    ParentLock::get().create(
        [this] {
            m_pulseOn = false;
            engine::current().system().openUrl(G().config.socialPageUrl);
        },
        lifetime().watch());
}

void MenuScene::pulse() {
    if (!m_pulseOn || !m_play) return;
    // The scale moves by one fixed step a frame, whatever the frame's length, starting from the
    // button's present scale.
    float scale = m_play->xScale + (m_pulseGrowing ? kPulseStep : -kPulseStep);
    // Clamping at either end before turning round keeps the scale between 1 and kPulseMax, so
    // overshoot cannot build up over many cycles.
    if (m_pulseGrowing && scale >= kPulseMax) {
        scale = kPulseMax;
        m_pulseGrowing = false;
    } else if (!m_pulseGrowing && scale <= 1.0f) {
        scale = 1.0f;
        m_pulseGrowing = true;
    }
    m_play->xScale = m_play->yScale = scale;
}

// Positions 1..5 stand for the levels ERROR..DUMP, so the logger gets LOG_LEVEL - 1.
void MenuScene::stepLogLevel() {
    Globals& g = G();
    g.session.LOG_LEVEL += 1;
    // From 5 the count goes to 6 and wraps to 1, which reaches the logger as 0. The message is
    // written before setLogLevel, so it still goes out under the former level.
    if (g.session.LOG_LEVEL > kLogLevelCount) g.session.LOG_LEVEL = 1;
    services::LOGGER().log("SET LOG LEVEL: " + std::to_string(g.session.LOG_LEVEL));
    services::LOGGER().setLogLevel(g.session.LOG_LEVEL - 1);
}

bool MenuScene::onKey(const engine::KeyEvent& event) {
    if (event.name != "back" && event.name != "deleteBack") return false;
    if (event.phase != engine::KeyPhase::down) return false;
    auto& e = engine::current();
    // A press that closes the gate returns before the count, so it is not taken as the first of
    // the two presses that leave the game.
    if (e.gui().window(ParentLock::kWindowName)) {
        e.gui().destroyWindow(ParentLock::kWindowName);
        return true;
    }
    // The first press shows a message and starts the reset timer. A second one before the timer
    // fires finds the count at 2 and falls through to the exit; after the reset, a press counts as
    // the first again.
    ++m_backCount;
    if (m_backCount == 1) {
        // A content width of exactly 320 still takes the narrow text.
        const int id = e.contentArea().width <= 320 ? kNarrowBackToastId : kBackToastId;
        toastMessagingService::createMessage(textOf(id))->showDialogue();
        m_backReset = e.loop().after(
            kBackResetMs, [this] { m_backCount = 0; }, visit().watch());
        return true;
    }
    // Not handled: the system's default for a second back press closes the game.
    e.systemEvents().requestExit();
    return false;
}

nlohmann::json MenuScene::describe() const {
    // Accepts null, as some controls are not built in every configuration; the cog, for one, is
    // missing when showSettingsButton is off. A missing object is reported like a hidden one.
    auto shown = [](const engine::DisplayObject* o) { return o != nullptr && o->isVisible; };
    return {{"form", G().config.offlineMode ? "offline"
                     : packForm()           ? "packs"
                                            : "online"},
            {"playButton", shown(m_play)},
            {"socialButton", shown(m_social)},
            {"settingsButton", shown(m_cog)},
            {"buttonsAlpha", m_buttons ? m_buttons->alpha : 0.0f},
            {"consentPromptUp", m_adPrompt && m_adPrompt->darkBox() != nullptr},
            {"promoCorner", m_promoCorner ? nlohmann::json{{"app", m_promoCorner->app().id},
                                                           {"link", m_promoCorner->link().value_or("")},
                                                           {"icon", m_promoCorner->iconFile()},
                                                           {"y", m_promoCorner->y}}
                                          : nlohmann::json()},
            {"backKeyCount", m_backCount},
            {"languageRow", m_languageRow != nullptr},
            {"title", m_title != nullptr},
            {"pulsing", m_pulseOn}};
}
