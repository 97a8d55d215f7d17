#pragma once
// "Scenes.PackTestScene": a bare screen for the driver that shows the pack grid (DlcView) over
// the pack-menu floor, so the grid can be looked at on its own.
//
//   goto Scenes.PackTestScene

#include "engine/scene/Scene.hpp"

class PackTestScene : public engine::scene::Scene {
public:
    static constexpr const char* kName = "Scenes.PackTestScene";

    void create(const engine::scene::SceneEvent& event) override;
};
