#pragma once
// Maps scene names ("Scenes.MenuScene") to the factories that make them. The game registers
// every screen once at start-up; the SceneManager asks here whenever it must make a scene.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Scene.hpp"

namespace engine::scene {

class SceneRegistry {
public:
    using Factory = std::function<std::unique_ptr<Scene>()>;

    // Registers (or replaces) the factory for `name`.
    void add(const std::string& name, Factory factory);
    // Shorthand for a scene class with a default constructor.
    template <class T>
    void add(const std::string& name) {
        add(name, [] { return std::make_unique<T>(); });
    }
    bool has(const std::string& name) const;
    // A new scene from the factory of `name`. Throws std::invalid_argument when no factory is
    // registered under that name or the factory makes no scene.
    std::unique_ptr<Scene> make(const std::string& name) const;
    std::vector<std::string> names() const;

private:
    std::map<std::string, Factory> m_factories;
};

}  // namespace engine::scene
