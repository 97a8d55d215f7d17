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
// The back key ("back" / "deleteBack", down) closes the piece-count overlay when it shows, else
// acts as home; it is consumed either way.
//
// Piece count (PieceCountOverlay): on the very first visit (`didEnterGameScene` false) no board
// exists and the overlay shows without its close control; a choice or the back key sets the
// flag, saves the player record and builds the board. Later the pieces button opens it with
// its close control. A choice restarts the picture with that count, also the current one.
//
// Online, while shown, the promotion check runs every 1000 ms: it stops once ads are enabled,
// or once the cached promotion document could be read (turning the house interstitial on when
// the document's appconfig asks for "gridinterstitial").
//
// Scene events: create builds the screen (and sends the analytics screen view of `levelId`);
// show "did" is the enter step; hide "did" the exit step (cancels every transition, tears the
// board down, clears the board callbacks, stops the promotion check).
//
//   goto Scenes.GameScene {}          (after setting levelId, as the level grid does)

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Classes/Records.hpp"
#include "Scenes/PieceCountOverlay.hpp"
#include "engine/audio/Audio.hpp"
#include "engine/core/Loop.hpp"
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
    static constexpr double kFadeTime = 250;           // ms, every control fade
    static constexpr float kRewardScale = 1.3f;        // home and reset after the reward
    static constexpr double kHomeFadeTime = 100;       // ms, the fade to the level grid
    static constexpr double kPromoCheckPeriod = 1000;  // ms

    void create(const engine::scene::SceneEvent& event) override;
    void show(const engine::scene::SceneEvent& event) override;
    void hide(const engine::scene::SceneEvent& event) override;
    // Logs only: the exit has already torn everything down.
    void destroy(const engine::scene::SceneEvent& event) override;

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
    // The edges indicator shows while the board hides every piece but the edges.
    void showEdgesState(bool hidden);
    // The pieces button: opens the piece-count overlay (with its close control once the first
    // count has been chosen).
    void openPiecesOverlay();
    // The plain close (close control, back key): fades the overlay out; on the first visit it
    // also builds the board at the current count (global `gameMode`).
    void closePiecesOverlay();
    // One tick of the promotion check (the timer calls it).
    void checkPromoConfig();

    // --- Controls, for tests (null before create) ---
    enum Control { previous, next, home, reset, edges, difficulty, pieces, edgesIndicator, savePicture, controlCount };
    engine::DisplayObject* control(Control which) const { return m_controls[which].get(); }
    const nlohmann::json& params() const { return m_params; }
    engine::Group* boardGroup() const { return m_group.get(); }
    PieceCountOverlay* piecesOverlay() const { return m_overlay.get(); }
    bool promoCheckRunning() const { return m_promoCheck.pending(); }

private:
    void musicCheck();
    void playNavigation();
    void playBlocked();
    void makeBackground();
    void makeControls();
    void fade(Control which, float alpha);
    engine::Vec2 cornerPlace(Control which, float scale) const;
    void resize(Control which, float scale, double time);
    void raiseControls();
    void walk(bool forwards);
    std::optional<LevelRecord> levelRecord(int levelId) const;
    int levelCount() const;
    void buildBoard();
    void makePiecesOverlay();
    void onPieceCountChosen(int count);
    void endFirstVisit();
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
    engine::audio::Sound m_blockedSound;  // loaded at its first use
    engine::Subscription m_keys;
    std::unique_ptr<PieceCountOverlay> m_overlay;
    engine::TimerHandle m_promoCheck;
    std::vector<std::shared_ptr<toastMessagingService::Banner>> m_toasts;  // the banners this visit made, oldest first
};

// Registers the scene with the running engine's scene registry.
void registerGameScene();
