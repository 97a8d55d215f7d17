#pragma once
// "Scenes.LevelScene" (module `LevelScene`): the level grid. It shows the pictures of the open
// level list (the game's own, or one picture pack) as tiles in the level scroller (PageView) and
// opens the play screen for a tapped picture. Around that it applies the pack configuration rows
// (DlcConfig), plays a pack's music on channel 1, brings the strip back to where the player left
// it or to the current picture, runs a scroll preview on arrival from the menu, may show the
// rate-the-app prompt, asks for the Kidoz panel ad while the inline promotion tile is off screen,
// leads back to the menu (back arrow, back key) and opens the settings behind the parental gate.
//
// Screen parameters (an object; absent: {}): `appID` (the open pack), `isBundled` (its files lie
// in the application), `levels` (a downloaded pack's level list), `fromMenu`. They are passed on
// unchanged to the play screen and to the settings screen.
//
// Scene events: create builds the screen; show "did" is the enter step; hide "will" stops the
// keys and hide "did" is the exit step, which also frees every display object of the screen.
// Showing the screen again after it was left builds it anew (so the play screen needs to free
// nothing and must not remove this scene: the ready flag `scrollPreview` lives in the scene and
// survives a visit to the play screen; the menu and the settings screen remove the scene, which
// clears it).
//
// Ready (once per visit, after the preview, after the rating prompt closed, or at once): the
// back arrow and the cog are enabled, the panel check runs and `scrollPreview` is set.
// Back key ("back" / "deleteBack", down): an open gate is closed; else, once ready, to the menu;
// before that the key is left to the platform.
//
// With showLanguageSelection "levelScene" and audio languages in the build (off in this build),
// the language-flag row stands at the top centre, on the buttons' middle line, between them.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Classes/Records.hpp"
#include "Widgets/PageView.hpp"
#include "engine/audio/Audio.hpp"
#include "engine/core/Loop.hpp"
#include "engine/core/Subscription.hpp"
#include "engine/scene/Scene.hpp"

class LanguageSelector;
class RatingPopup;
namespace engine {
class Text;
namespace widgets {
class ImageButton;
}
}  // namespace engine

class LevelScene : public engine::scene::Scene {
public:
    static constexpr const char* kName = "Scenes.LevelScene";
    static constexpr const char* kNavigationSound = "Resource/Sounds/navigation.mp3";
    static constexpr const char* kGateSound = "Resource/Sounds/navigationBlocked.mp3";
    static constexpr const char* kBackImage = "Resource/Images/Buttons/game_left.png";
    static constexpr const char* kCogImage = "Resource/Images/Buttons/cogwheel.png";
    static constexpr float kButtonSize = 27;    // 0.3 of a base size of 90
    static constexpr float kButtonInset = 5;    // from the screen's edges
    static constexpr float kCaptionRaise = 15;  // licensor credit above the bottom edge
    static constexpr float kCaptionSize = 10;
    static constexpr double kPanelFirstDelay = 1000;  // ms
    static constexpr double kPanelRetryDelay = 6000;
    static constexpr int kPanelAttempts = 4;
    static constexpr double kRatingSecondsNeeded = 300;
    static constexpr double kRatingSessionMinimum = 120;
    static constexpr double kMenuFadeTime = 100;  // ms

    LevelScene();
    ~LevelScene() override;

    void create(const engine::scene::SceneEvent& event) override;
    void show(const engine::scene::SceneEvent& event) override;
    void hide(const engine::scene::SceneEvent& event) override;
    void destroy(const engine::scene::SceneEvent& event) override;

    // The tile tap handed to the scroller.
    void levelSelectedEvent(MenuItem& tile);
    // The rating check; shows the prompt when due, else goes on to Ready.
    void showRate();
    // Asks for the panel (while no inline tile is on screen) or hides it.
    void checkLevelSceneAdPosition();
    void onBackButton();
    void gotoSettings();

    // --- State, for tests and the driver ---
    PageView& scroller() { return m_scroller; }
    const nlohmann::json& params() const { return m_params; }
    const std::vector<LevelRecord>& levelList() const { return m_levels; }
    bool scrollPreview() const { return m_scrollPreview; }
    bool isReady() const { return m_readyThisVisit; }
    bool panelAttemptPending() const { return m_panelTimer.pending(); }
    int panelAttempts() const { return m_panelAttempts; }
    bool playsPackMusic() const { return m_ownsMusic; }
    engine::widgets::ImageButton* backButton() const { return m_back.get(); }
    engine::widgets::ImageButton* cogButton() const { return m_cog.get(); }
    engine::Text* creditCaption() const { return m_caption.get(); }
    engine::Group* languageRow() const { return m_languageRow.get(); }
    LanguageSelector* languageSelector() const { return m_languageSelector.get(); }
    RatingPopup* ratingPopup() const { return m_popup.get(); }
    nlohmann::json describe() const;

private:
    // Building (LevelScene.cpp).
    void build(const nlohmann::json& params);
    void takeLevelList();
    void startPackMusic(const std::string& appID);
    void buildScroller();
    void placeStrip();
    void addButtons();
    void addCreditCaption();
    void addLanguageRow(float buttonSize);
    void lockTaps();
    void onEnter();
    void onExit();
    void freeDisplay();

    // The flow after building (LevelSceneFlow.cpp).
    void ready();
    void schedulePanelAttempt(double delay);
    void panelAttempt();
    bool onKey(const engine::KeyEvent& event);
    void stopPackMusic();
    bool fromMenuPreview() const;

    nlohmann::json m_params = nlohmann::json::object();
    std::optional<std::string> m_appID;
    std::vector<LevelRecord> m_levels;
    engine::BaseDir m_directory = engine::BaseDir::resource;
    engine::audio::Sound m_gateSound;
    engine::audio::Sound m_navigationSound;
    engine::audio::Sound m_music;
    bool m_ownsMusic = false;
    PageView m_scroller;
    engine::Handle<engine::widgets::ImageButton> m_back;
    engine::Handle<engine::widgets::ImageButton> m_cog;
    engine::Handle<engine::Text> m_caption;
    std::unique_ptr<LanguageSelector> m_languageSelector;
    engine::Handle<engine::Group> m_languageRow;
    engine::Handle<RatingPopup> m_popup;
    engine::TimerHandle m_panelTimer;
    int m_panelAttempts = 0;
    bool m_built = false;
    bool m_scrollPreview = false;
    bool m_readyThisVisit = false;
    engine::Subscription m_keys;
    engine::Subscription m_dump;
};
