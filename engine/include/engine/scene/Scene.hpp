#pragma once
// A scene: one named screen of the game. The game derives from Scene, builds its display
// objects into view() and overrides the events it cares about. The SceneManager creates a
// scene from its registered factory, calls the events and destroys it (SceneManager.hpp gives
// their order around an effect).
//
// Ownership: the scene owns its view group; while the scene lives the view stands in the
// engine's scene layer (the overlay layer for an overlay) and is removed with the scene. Only
// the manager deletes a scene. Do not touch the view or the engine from a destructor (at
// shutdown scenes are deleted without events after the display tree is gone): use destroy().
//
// Lifetimes the game can tie timers, transitions and listeners to (Loop::after's owner,
// TweenOptions::owner, Handle):
//   lifetime()  ends when the scene is destroyed;
//   visit()     ends each time the scene has hidden (right after its did-hide event), so
//               everything tied to one showing stops when the screen is left.

#include <functional>
#include <map>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Lifetime.hpp"
#include "engine/display/Group.hpp"

namespace engine::scene {

enum class Phase {
    will,  // before the change's effect runs
    did,   // after it has ended
};

const char* toString(Phase phase);

// Named functions passed along with the parameters (a close callback, say), since functions
// have no place in JSON.
using SceneCallbacks = std::map<std::string, std::function<void()>>;

class Scene;

struct SceneEvent {
    std::string name;          // the scene's registered name
    Phase phase = Phase::did;  // show and hide: will, then did; create and destroy: did
    nlohmann::json params;     // of the change that caused the event; null when none was given
    SceneCallbacks callbacks;  // likewise
    Scene* parent = nullptr;   // overlays: the scene the overlay is shown over (may be null)
};

class Scene {
public:
    Scene();
    virtual ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    // Once, before the scene is first shown: build the view here.
    virtual void create(const SceneEvent&) {}
    // Each showing: will before the effect (the view is already in place and visible), did after.
    virtual void show(const SceneEvent&) {}
    // Each hiding: will before the effect, did after it (the view is then invisible).
    virtual void hide(const SceneEvent&) {}
    // Once, before the scene and its view are removed.
    virtual void destroy(const SceneEvent&) {}

    Group& view() { return *m_view; }
    const Group& view() const { return *m_view; }
    // The registered name ("Scenes.MenuScene"); empty until the manager has made the scene.
    const std::string& name() const { return m_name; }
    // true for a scene shown by showOverlay.
    bool isOverlay() const { return m_overlay; }

    Lifetime& lifetime() { return m_lifetime; }
    Lifetime& visit() { return m_visit; }

private:
    friend class SceneManager;
    std::unique_ptr<Group> m_unplacedView;  // the view until the manager places it
    Group* m_view;
    Handle<Group> m_placedView;  // the view once placed (null when already freed)
    std::string m_name;
    bool m_overlay = false;
    Lifetime m_lifetime;
    Lifetime m_visit;
};

}  // namespace engine::scene
