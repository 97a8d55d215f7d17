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
// hidden log-level corner, rate prompt, consent prompt (G().adPrompt).
//
// Entering: the consent prompt comes up over its backdrop when the ad configuration is enabled,
// consent is missing and the game is online; the buttons group fades in over 1500 ms after
// 750 ms; every other screen is removed; the back key is listened to.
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
// Play-button pulse: per frame the play button's scale grows by 0.002 up to 1.1, then shrinks
// back to 1, and so on, until any of the menu's controls is used.

#include <nlohmann/json.hpp>

#include "engine/audio/Audio.hpp"
#include "engine/core/Events.hpp"
#include "engine/core/Loop.hpp"
#include "engine/core/Subscription.hpp"
#include "engine/scene/Scene.hpp"

class AdPopup;
class RatingPopup;
namespace engine {
class Group;
class Image;
class Rectangle;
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
    static constexpr float kButtonSize = 90;       // content units, halved in the small-size class
    static constexpr float kSocialButtonSize = 60;
    static constexpr float kCornerSize = 20;       // the hidden log-level corner
    static constexpr double kBackResetMs = 3000;
    static constexpr double kFadeTime = 100;       // ms, fades to the next screen
    static constexpr double kButtonsFadeDelay = 750;
    static constexpr double kButtonsFadeTime = 1500;
    static constexpr float kPulseStep = 0.002f;    // scale per frame
    static constexpr float kPulseMax = 1.1f;
    static constexpr int kBackToastId = 23;        // toast.back
    static constexpr int kNarrowBackToastId = 27;  // toast.backportrait

    void create(const engine::scene::SceneEvent& event) override;
    void show(const engine::scene::SceneEvent& event) override;
    void hide(const engine::scene::SceneEvent& event) override;
    void destroy(const engine::scene::SceneEvent& event) override;

    // --- Controls and state, for tests and the driver ---
    engine::widgets::ImageButton* playButton() const { return m_play; }
    engine::widgets::ImageButton* socialButton() const { return m_social; }
    engine::widgets::ImageButton* settingsButton() const { return m_cog; }
    engine::Group* buttons() const { return m_buttons; }
    engine::DisplayObject* packGrid() const { return m_packGrid; }   // pack form only
    engine::Image* background() const { return m_background; }
    engine::Rectangle* logLevelCorner() const { return m_corner; }
    AdPopup* consentPrompt() const { return m_adPrompt; }
    RatingPopup* ratePrompt() const { return m_ratePrompt; }
    bool isPulsing() const { return m_pulseOn; }
    int backKeyCount() const { return m_backCount; }
    float buttonSize() const { return m_buttonSize; }
    const engine::audio::Sound& music() const { return m_music; }
    nlohmann::json describe() const;

    // The control actions (also what a tap on each control runs).
    void onPlay();
    void onSettings();
    void onSocial();
    // One touch ending on the hidden corner.
    void stepLogLevel();

private:
    void startMusic();
    void addBackgrounds();
    void addButtons();
    void chooseButtonSize();
    void addSettingsCog();
    void addLogLevelCorner();
    void usePackForm();
    void addPrompts();
    void showConsentPromptWhenDue();
    void pulse();
    bool onKey(const engine::KeyEvent& event);
    void playOnFreeChannel(const engine::audio::Sound& sound);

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
