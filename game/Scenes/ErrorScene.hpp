#pragma once
// "Scenes.ErrorScene": entered with the parameter `scene`, it removes every scene and goes to
// the named one. No screen leads here in this build.

#include "engine/scene/Scene.hpp"

class ErrorScene : public engine::scene::Scene {
public:
    void show(const engine::scene::SceneEvent& event) override;
};
