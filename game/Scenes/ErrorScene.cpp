/*
 * Redirects to the scene named in the parameters once its own entry is complete; without a string
 * under `scene` it removes nothing and stays.
 */
#include "Scenes/ErrorScene.hpp"

#include "engine/Engine.hpp"
#include "engine/scene/SceneManager.hpp"

void ErrorScene::show(const engine::scene::SceneEvent& event) {
    if (event.phase != engine::scene::Phase::did) return;
    const auto it = event.params.is_object() ? event.params.find("scene") : event.params.end();
    if (!event.params.is_object() || it == event.params.end() || !it->is_string()) return;
    auto& scenes = engine::current().scenes();
    scenes.removeAll();
    scenes.gotoScene(it->get<std::string>());
}
