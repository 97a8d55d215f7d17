/*
 * Keeps one factory for each scene name and makes scenes with it; a missing factory or a null
 * result throws, so a returned scene is not null.
 */
#include "engine/scene/SceneRegistry.hpp"

#include <stdexcept>

namespace engine::scene {

// Adding a name again replaces its factory.
void SceneRegistry::add(const std::string& name, Factory factory) { m_factories[name] = std::move(factory); }

bool SceneRegistry::has(const std::string& name) const {
    auto it = m_factories.find(name);
    // An empty factory counts as not registered.
    return it != m_factories.end() && it->second;
}

std::unique_ptr<Scene> SceneRegistry::make(const std::string& name) const {
    if (!has(name)) throw std::invalid_argument("no scene is registered under the name \"" + name + "\"");
    auto scene = m_factories.at(name)();
    if (!scene) throw std::invalid_argument("the factory of the scene \"" + name + "\" made no scene");
    return scene;
}

std::vector<std::string> SceneRegistry::names() const {
    std::vector<std::string> out;
    for (const auto& [name, factory] : m_factories) out.push_back(name);
    return out;
}

}  // namespace engine::scene
