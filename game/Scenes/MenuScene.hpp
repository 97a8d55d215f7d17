#pragma once
// "Scenes.MenuScene": the game's hub, the first screen after the intro and the screen the level
// grid's back arrow returns to. Rebuilt on every visit (all per-visit state starts fresh).
//
// Forms, chosen by the build switches:
//   online with packs (offlineMode off, enableDLC on; this build): background
//     "floor_levelscene.jpg", the overlay picture, the settings cog; no play or social button;
//   online without packs (enableDLC off): background "splash.jpg", overlay, play button, the
//     social-page button (unless hideFacebookButton), the cog;
//   offline (offlineMode on): like the second form without the social-page button, and no
//     consent prompt.
// The cog appears only when showSettingsButton is set; it and the social-page button run their
// action behind the parental gate (ParentLock.hpp).
//
// Display order, back to front: background, pack grid (pack form), overlay picture, buttons group (play, social, cog),
// hidden log-level corner, rate prompt, consent prompt (G().session.adPrompt), promotion corner (online
// only, PromoCorner.hpp; at 0.65 of its size in the pack form).
//
// Entering: the promotion corner slides in after 500 ms; the consent prompt comes up over its backdrop when the ad configuration is enabled,
// consent is missing and the game is online; the buttons group fades in over 1500 ms after
// 750 ms; every other screen is removed; the back key is listened to.
//
// Leaving: the corner is parked and the promotion's rotation state saved.
//
// Back key ("back"/"deleteBack", phase down): with the gate open it only closes the gate. The first
// press shows a toast (string 23, or 27 when the content is at most 320 units wide) and starts a
// 3000 ms timer that forgets the press; a second press before that leaves the game
// (SystemEvents::requestExit) and is reported as not handled.
//
// Hidden log-level corner: a 20 x 20 invisible square at the top-left; each touch ending on it
// steps LOG_LEVEL through 1..5 (wrapping), logs "SET LOG LEVEL: <n>" and sets the logger's
// level to LOG_LEVEL - 1.
//
// Dormant branches, each off in this build and turned on by a build setting (MenuSceneOptions.cpp):
//   ratingPopup "menuScene": on the fourth launch (rateApp false, market not "apple") the rate
//     prompt shows over its backdrop on entering; the social-page button starts hidden and fades
//     in over 1000 ms when the prompt closes, and the corner then slides in at once;
//   menuText: an animated title (display font) that slides in on entering and out on leaving,
//     removed when the play button is used; with showLoadingText the play button then shows
//     "Loading..." and goes on 100 ms later;
//   dynamicMenuBG: a random level picture with a black border of 4 instead of the splash;
//   showLanguageSelection "menuScene": the flag row (LanguageSelector.hpp) centred at the top;
//   checkMutedSound (iOS): 250 ms after entering, a native alert (strings 130, 131, button 3)
//     when the mute switch is on and differs from the state last seen this run;
//   disableMenuMusic: no menu music; sceneToGoToOnPlayButton: the play button's screen.
//
// Play-button pulse: per frame the play button's scale grows by 0.002 up to 1.1, then shrinks
// back to 1, and so on, until any of the menu's controls is used.

#include <memory>

#include <nlohmann/json.hpp>

#include "engine/audio/Audio.hpp"
#include "engine/core/Events.hpp"
#include "engine/core/Loop.hpp"
#include "engine/core/Subscription.hpp"
#include "engine/scene/Scene.hpp"

class AdPopup;
class LanguageSelector;
class PromoCorner;
class RatingPopup;
namespace engine {
class Group;
class Image;
class Rectangle;
class Text;
namespace widgets {
class ImageButton;
}
}  // namespace engine

class MenuScene : public engine::scene::Scene {
public:
    static constexpr const char* kName = "Scenes.MenuScene";
    static constexpr const char* kMusic = "Resource/Sounds/music1.mp3";
    static constexpr const char* kGateSound = "Resource/Sounds/navigationBlocked.mp3";
    static constexpr const char* kNavigationSound = "Resource/Sounds/navigation.mp3";
    static constexpr const char* kSplash = "Resource/Images/Backgrounds/splash.jpg";
    static constexpr const char* kPackBackground = "Resource/Images/Backgrounds/floor_levelscene.jpg";
    static constexpr double kMusicVolume = 0.3;
    static constexpr float kButtonSize = 90;  // content units, halved in the small-size class
    static constexpr float kSocialButtonSize = 60;
    static constexpr float kCornerSize = 20;  // the hidden log-level corner
    static constexpr double kBackResetMs = 3000;
    static constexpr double kFadeTime = 100;  // ms, fades to the next screen
    static constexpr double kButtonsFadeDelay = 750;
    static constexpr double kButtonsFadeTime = 1500;
    static constexpr float kPulseStep = 0.002f;  // scale per frame
    static constexpr float kPulseMax = 1.1f;
    static constexpr int kBackToastId = 23;        // toast.back
    static constexpr int kNarrowBackToastId = 27;  // toast.backportrait
    static constexpr float kPackFormCornerScale = 0.65f;
    static constexpr double kCornerSlideDelay = 500;
    static constexpr double kMuteCheckDelay = 250;
    static constexpr double kSocialFadeInTime = 1000;
    static constexpr double kLoadingTextDelay = 100;
    static constexpr float kFlagRowTop = 17.5f;    // the flag row's centre below the top edge
    static constexpr float kFlagRowMargin = 20;    // the row is scaled down to the width less this
    static constexpr float kBackgroundBorder = 4;  // the random background's black border
    static constexpr int kMutedHeaderId = 130, kMutedBodyId = 131, kOkId = 3;

    void create(const engine::scene::SceneEvent& event) override;
    void show(const engine::scene::SceneEvent& event) override;
    void hide(const engine::scene::SceneEvent& event) override;
    void destroy(const engine::scene::SceneEvent& event) override;

    // --- Controls and state, for tests and the driver ---
    engine::widgets::ImageButton* playButton() const { return m_play; }
    engine::widgets::ImageButton* socialButton() const { return m_social; }
    engine::widgets::ImageButton* settingsButton() const { return m_cog; }
    engine::Group* buttons() const { return m_buttons; }
    engine::DisplayObject* packGrid() const { return m_packGrid; }  // pack form only
    engine::Image* background() const { return m_background; }
    engine::Rectangle* logLevelCorner() const { return m_corner; }
    AdPopup* consentPrompt() const { return m_adPrompt; }
    RatingPopup* ratePrompt() const { return m_ratePrompt; }
    PromoCorner* promoCorner() const { return m_promoCorner; }  // null offline or without an app
    // Dormant branches.
    bool ratePromptDue() const { return m_ratePromptDue; }
    engine::Group* languageRow() const { return m_languageRow; }
    LanguageSelector* languageSelector() const { return m_languageSelector.get(); }
    engine::Text* title() const { return m_title; }
    engine::Text* loadingText() const { return m_loadingText; }
    bool isPulsing() const { return m_pulseOn; }
    int backKeyCount() const { return m_backCount; }
    float buttonSize() const { return m_buttonSize; }
    const engine::audio::Sound& music() const { return m_music; }
    nlohmann::json describe() const;

    // "Resource/Levels/<k>.jpg", or for a pack "Resource/<appID>/Levels/<k>.jpg", with k drawn
    // from 1 to `count` by the game's random generator: the random background of the menu and
    // of the settings screen.
    static std::string randomLevelPicture(const std::optional<std::string>& appID, int count);

    // The control actions (also what a tap on each control runs).
    void onPlay();
    void onSettings();
    void onSocial();
    // One touch ending on the hidden corner.
    void stepLogLevel();

    MenuScene();
    ~MenuScene() override;

private:
    void decideRatePrompt();
    void showRatePromptWhenDue();
    void addRandomBackground();
    void addLanguageRow();
    void addTitle();
    void showTitle();
    void hideTitle();
    bool dropTitleForPlay();
    void scheduleMuteCheck();
    void checkMute();
    void goToLevelGrid();
    void startMusic();
    void addBackgrounds();
    void addButtons();
    void chooseButtonSize();
    void addSettingsCog();
    void addLogLevelCorner();
    void usePackForm();
    void addPackGrid();
    void addPrompts();
    void addPromoCorner();
    void showConsentPromptWhenDue();
    void pulse();
    bool onKey(const engine::KeyEvent& event);

    engine::Image* m_background = nullptr;
    engine::Image* m_overlay = nullptr;
    engine::Group* m_buttons = nullptr;
    engine::DisplayObject* m_packGrid = nullptr;
    engine::widgets::ImageButton* m_play = nullptr;
    engine::widgets::ImageButton* m_social = nullptr;
    engine::widgets::ImageButton* m_cog = nullptr;
    engine::Rectangle* m_corner = nullptr;
    AdPopup* m_adPrompt = nullptr;
    RatingPopup* m_ratePrompt = nullptr;
    PromoCorner* m_promoCorner = nullptr;
    engine::Rectangle* m_backgroundBorder = nullptr;
    engine::Group* m_languageRow = nullptr;
    std::unique_ptr<LanguageSelector> m_languageSelector;
    engine::Text* m_title = nullptr;
    engine::Text* m_loadingText = nullptr;
    bool m_ratePromptDue = false;
    engine::TimerHandle m_muteCheck;
    engine::TimerHandle m_loadingDelay;
    engine::Subscription m_titleAnimation;

    engine::audio::Sound m_music;
    engine::audio::Sound m_gateSound;
    engine::audio::Sound m_navigationSound;
    float m_buttonSize = kButtonSize;
    bool m_pulseOn = true;
    bool m_pulseGrowing = true;
    int m_backCount = 0;
    engine::TimerHandle m_backReset;
    engine::Subscription m_pulse;
    engine::Subscription m_keys;
    engine::Subscription m_dump;
};
