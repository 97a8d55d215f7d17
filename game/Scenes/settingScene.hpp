#pragma once
// "Scenes.settingScene": one window of settings, reached behind the parental gate from the main
// menu and from the level grid, and leading back to whichever of them opened it.
//
// Rows, top to bottom (a label on the left, its control on the right):
//   music     switch "musicSwitch": musicSetting; channel 1 at volume 1 when on, 0 when off;
//   sound     switch "soundSwitch": soundSetting; channels 2 to the last at 1 when on, 0 when off;
//   contrast  switch "contrastButton", either high contrast (cviSetting, hides the background;
//             when showCVISettingsButton) or the completion reward (rewardSetting; when
//             showDisableRewardsButton); neither row when both switches are off;
//   rate      button "rateButton", online only: rateApp = true, then the store's review page;
//   last      button "consentButton" (online only, opens the data-policy address, string 54)
//             and the green OK button "okButton", which leaves.
// The window "Window" is 420 units wide (300 when the content area is taller than wide), 300 high.
//
// Dormant parts (settingSceneOptions.cpp; each off in this build), after the third row:
//   sliders    with the global showSlidersOnSettingsMenu, one row: "speedSlider" from -100 to 50
//              in steps of 50 (speedSetting; "Speed: Very Slow" below -50, "Slow" below 0,
//              "Normal" below 50, else "Fast") and "sizeSlider" from 0.2 to 1 in steps of 0.2
//              (sizeSetting; "Size: Tiny" below 0.4, "Normal" below 0.6, "Large" below 0.8,
//              "Very Large" below 1, else "BIG!"), each after its label;
//   card flip  with the engine option cardFlipTimes (four delays in ms): "cardFlipSlider" from 1
//              to 4 (cardFlipDelaySetting), labelled string 77 and, in brackets, string 78 for
//              choice 1 or the choice's delay in seconds, a blank and string 79;
//   background with dynamicMenuBG, a random level picture in place of the splash: of the pack
//              the kept parameters name, else of the game's own pictures.
// With either row the window grows by kDormantRowHeight a row, within the content height less
// kWindowInset above and below, and its rows stand at least kCompactRowSpacing apart.
//
// Leaving (OK, or the key "back"/"deleteBack" on release): the navigation sound on the first
// free channel from 2, then the previous screen with a 100 ms fade and the parameters this
// screen was entered with, `fromMenu` set to false. On exit the player record is saved and
// every window of the kit is removed; the screen is removed when another screen is entered.

#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/audio/Audio.hpp"
#include "engine/core/Directories.hpp"
#include "engine/core/Events.hpp"
#include "engine/core/Subscription.hpp"
#include "engine/scene/Scene.hpp"

namespace engine {
class Image;
namespace widgets {
class Window;
}
}  // namespace engine

class settingScene : public engine::scene::Scene {
public:
    static constexpr const char* kName = "Scenes.settingScene";
    static constexpr const char* kWindowName = "Window";
    static constexpr const char* kNavigationSound = "Resource/Sounds/navigation.mp3";
    static constexpr const char* kBackground = "Resource/Images/Backgrounds/splash.jpg";
    static constexpr double kFadeTime = 100;    // ms, the way back
    static constexpr float kWindowWidth = 420;  // content units
    static constexpr float kNarrowWindowWidth = 300;
    static constexpr float kWindowHeight = 300;
    static constexpr float kDormantRowHeight = 34;
    static constexpr float kWindowInset = 4;
    static constexpr float kCompactRowSpacing = 6;

    void create(const engine::scene::SceneEvent& event) override;
    void show(const engine::scene::SceneEvent& event) override;
    void hide(const engine::scene::SceneEvent& event) override;
    void destroy(const engine::scene::SceneEvent& event) override;

    // The parameters handed back on leaving (an empty object when none were given).
    const nlohmann::json& keptParams() const { return m_params; }
    engine::Image* background() const { return m_background; }
    const std::string& backgroundFile() const { return m_backgroundFile; }
    // Plays the navigation sound and goes back to the previous screen (once).
    void leave();
    nlohmann::json describe() const;

    // What the dormant sliders' labels read.
    static std::string speedLabel(double speed);
    static std::string sizeLabel(double size);
    static std::string cardFlipLabel(int choice, const std::vector<double>& delays);

private:
    struct Picture {
        std::string path;
        engine::BaseDir directory;
    };
    static int dormantRowCount();
    void addDormantRows(engine::widgets::Window& window);
    void addSliderRow(engine::widgets::Window& window);
    void addCardFlipRow(engine::widgets::Window& window, std::vector<double> delays);
    Picture backgroundPicture() const;

    void buildWindow();
    void addSwitchRow(engine::widgets::Window& window, int labelId, const char* labelName, const char* switchName,
                      bool on, std::function<void(bool)> onChange);
    void addButtonRows(engine::widgets::Window& window);
    bool onKey(const engine::KeyEvent& event);
    void onExit();

    nlohmann::json m_params = nlohmann::json::object();
    engine::Image* m_background = nullptr;
    std::string m_backgroundFile;
    engine::audio::Sound m_navigationSound;
    bool m_leaving = false;
    engine::Subscription m_keys;
    engine::Subscription m_dump;  // "settingScene" for the driver while shown
};
