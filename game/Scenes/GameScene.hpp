#pragma once
// "Scenes.GameScene" (module `GameScene`): the play screen. It hosts the puzzle board (Manager)
// for the picture at the global `levelId` of the open level list, with the controls around it:
// previous / next picture (hidden while playing), home, reset, edges-only, difficulty, the
// piece-count button, the edges indicator (its visibility is the board's) and save picture.
//
// Screen parameters (an object; absent: {}): `appID`, `isBundled`, `levels` as the level grid
// passes them; the same table goes to every board call and back to the level grid.
//
// States: Playing (home, reset, edges, difficulty, pieces shown) -> Completing (board calls
// particlesStartCallback: every control fades out) -> Reward over (particlesEndCallback, may run
// several times: previous / next by the level-id rule, home and reset at 1.3x). Reset, previous
// and next lead back to Playing. Fades take 250 ms; a control at alpha 0 takes no touches.
//
// Previous / next walk the global `items` (the level grid's tile order), not the level ids.
// The back key ("back" / "deleteBack", down) acts as home and is consumed.
//
// Scene events: create builds the screen; show "did" is the enter step; hide "did" the exit step
// (cancels every transition, tears the board down, clears the board callbacks).
//
//   goto Scenes.GameScene {}          (after setting levelId, as the level grid does)

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Classes/Records.hpp"
#include "engine/audio/Audio.hpp"
#include "engine/core/Subscription.hpp"
#include "engine/display/Group.hpp"
#include "engine/scene/Scene.hpp"

namespace engine {
struct KeyEvent;
class Image;
}  // namespace engine

namespace toastMessagingService {
class Banner;
}

class GameScene : public engine::scene::Scene {
public:
    static constexpr const char* kName = "Scenes.GameScene";
    static constexpr const char* kNavigationSound = "Resource/Sounds/navigation.mp3";
    static constexpr const char* kBlockedSound = "Resource/Sounds/navigationBlocked.mp3";
    static constexpr double kFadeTime = 250;       // ms, every control fade
    static constexpr float kRewardScale = 1.3f;    // home and reset after the reward
    static constexpr double kHomeFadeTime = 100;   // ms, the fade to the level grid

    void create(const engine::scene::SceneEvent& event) override;
    void show(const engine::scene::SceneEvent& event) override;
    void hide(const engine::scene::SceneEvent& event) override;

    // --- Actions (the buttons call these; public for the tests and the driver) ---
    void onPrevPuzzleEvent();
    void onNextPuzzleEvent();
    void onHomeEvent();
    void restartCallback();
    void onEdges();
    void onDifficulty();
    // Save picture: in the simulator, or without Android's runtime permissions (API below 23),
    // or with "Storage" granted, captures at once; otherwise asks first (yes captures).
    void onDownloadButton();
    // The board callbacks: completion begins / the reward is over.
    void hideNavigationCallback();
    void showNavigationCallback();

    // --- Controls, for tests (null before create) ---
    enum Control { previous, next, home, reset, edges, difficulty, pieces, edgesIndicator, savePicture, controlCount };
    engine::DisplayObject* control(Control which) const { return m_controls[which].get(); }
    const nlohmann::json& params() const { return m_params; }
    engine::Group* boardGroup() const { return m_group.get(); }

private:
    void musicCheck();
    void playNavigation(const char* file = nullptr);
    void makeBackground();
    void makeControls();
    void fade(Control which, float alpha);
    void raiseControls();
    void walk(bool forwards);
    std::optional<LevelRecord> levelRecord(int levelId) const;
    int levelCount() const;
    void buildBoard();
    bool onKey(const engine::KeyEvent& event);
    void onExit();
    void doCap();

    nlohmann::json m_params = nlohmann::json::object();
    std::optional<std::string> m_appID;
    bool m_isBundled = false;
    std::vector<LevelRecord> m_levels;
    engine::Handle<engine::Group> m_group;
    engine::Handle<engine::Image> m_background;
    engine::Handle<engine::DisplayObject> m_controls[controlCount];
    engine::audio::Sound m_navigationSound;
    engine::Subscription m_keys;
    std::vector<std::shared_ptr<toastMessagingService::Banner>> m_toasts;   // the banners this visit made, oldest first
};

// Registers the scene with the running engine's scene registry.
void registerGameScene();
