#pragma once
// "Scenes.PuzzleTestScene": a bare screen that builds the puzzle board for the driver and the
// tests until the play screen hosts it. Parameters: {levelId, gameMode, appID?, isBundled?}:
// the picture of the level (its record from `levels` when there is one), built with gameMode
// pieces when given. Multitouch is on while it shows; leaving it tears the board down.
//
//   goto Scenes.PuzzleTestScene {"levelId":1,"gameMode":12}

#include "engine/scene/Scene.hpp"

class PuzzleTestScene : public engine::scene::Scene {
public:
    void create(const engine::scene::SceneEvent& event) override;
    void show(const engine::scene::SceneEvent& event) override;
    void hide(const engine::scene::SceneEvent& event) override;
};

// Registers the scene with the running engine's scene registry.
void registerPuzzleTestScene();
