#pragma once
// The scene manager: goes from screen to screen with an effect, shows one overlay above the
// current screen, removes screens, and remembers the current and the previous screen's name.
//
// Queueing. Every change below (gotoScene, showOverlay, hideOverlay, the removals) is queued
// and applied at the next loop step after the call (Loop::post): between frames, never inside
// the handler or callback that asked for it. Changes run one at a time in the order of the
// calls; while one's effect runs the next waits for it to end. The queries report the changes
// applied so far.
//
// Order of events for gotoScene(B) while A is current, with an effect over `time` ms:
//   1. an overlay that is shown is hidden and destroyed at once (hide will, hide did, destroy);
//   2. B is made when it does not exist yet: its factory, its view placed invisible on top of
//      the scene layer; an existing B is moved on top of the scene layer;
//   3. currentName() becomes B and previousName() A;
//   4. A.hide(will);
//   5. a still picture of A's view is drawn (Graphics::renderStill) and stands just below B's
//      view: the effect moves it in A's place;
//   6. A is let go: its view is made invisible and put back at rest, its pictures sleep;
//      A.hide(did); A.visit() ends; what A removed is freed at once, and the allocator's
//      free space goes back to the system (giveBackFreeMemory);
//   7. B.create, when B was made in step 2;
//   8. B's view is made visible at the effect's start pose; B.show(will);
//   9. the effect runs for `time` ms (not at all for Effect::none);
//  10. the still is removed; B's view stands at rest; B.show(did).
// So A's pictures and display objects are gone before B builds its own. Without an effect
// there is no still (step 5) and steps 9 and 10 follow at once. Where the device cannot draw a
// still, A's own view takes part in the effect instead and step 6 comes at its end, just before
// step 10. A scene view is drawn as one picture while it is translucent (drawsAsOnePicture),
// so no layer of a screen fading in shows through another.
// Before step 2, the content area is set for B (setLandscapeOnly below); when that changes it,
// the change runs without its effect, since A was laid out for the other area.
// A stays made (hidden) until it is removed, when it gets destroy. Going to the scene that is
// already current only closes an overlay (step 1). While an effect runs, a touch blocker on
// top of the overlay layer keeps taps from every screen. The first gotoScene has no A: steps
// 4 to 6 are skipped and the incoming half of the effect takes the whole time.
//
// Overlays: showOverlay(O) makes O afresh (factory, view placed on top of the overlay layer,
// O.create), then O.show(will), the incoming half of the effect over the whole time,
// O.show(did). Every event of O carries `parent` = the scene current when it was shown.
// hideOverlay: O.hide(will), the outgoing half of the effect (for a from* effect, the way back),
// O.hide(did), O.destroy, and the view is removed. Showing an overlay while one is shown first
// hides and destroys the old one at once. A modal overlay blocks every touch to what lies below.
//
// Removal: removeScene(name) destroys that scene (the overlay too, when it has that name);
// removeHidden() every scene but the current one and the overlay; removeAll() every scene and
// the overlay. Removing the current scene hides it first (no effect; it then is the previous
// scene and there is no current one until the next gotoScene). What a removal let go of is
// freed when it has run, and the free space goes back to the system, as in step 6.
//
// Errors: a name with no registered factory is refused at the call: it is reported through the
// loop's unhandled-error hook and the call returns false, with nothing queued. A factory or an
// event handler that throws is reported the same way; a failing factory cancels its change
// (nothing moves: it runs before A is told anything), a throwing handler does not stop the
// others.
//
// Effects run on transitions of the manager's own, so transition::cancelAll() in a hide
// handler cannot stall a scene change. The views' poses are set exactly at the change's end.

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/anim/Transitions.hpp"
#include "engine/core/Loop.hpp"
#include "engine/core/Types.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/scene/SceneEffect.hpp"
#include "engine/scene/SceneRegistry.hpp"

namespace engine {
class Graphics;
}

namespace engine::scene {

class EffectRun;

struct SceneOptions {
    Effect effect = Effect::none;  // default none
    double time = 500;             // ms for the whole effect, default 500
    nlohmann::json params;         // handed to the events of the change; default null
    SceneCallbacks callbacks;      // likewise
    bool isModal = false;          // showOverlay: block touches to the scenes below
};

class SceneManager {
public:
    // `contentSize` gives the content area's size in content units when an effect starts (the
    // slides move by whole widths and heights). The layers must outlive the manager.
    // `graphics` gives the drawing service when one is installed (null otherwise): it makes the
    // still pictures of the screens being left.
    SceneManager(Loop& loop, Group& sceneLayer, Group& overlayLayer, std::function<Vec2()> contentSize,
                 std::function<Graphics*()> graphics = {});
    ~SceneManager();  // deletes the scenes without events; their views stay with the layers
    SceneManager(const SceneManager&) = delete;
    SceneManager& operator=(const SceneManager&) = delete;

    SceneRegistry& registry() { return m_registry; }

    // Scenes laid out for landscape only. Going to one of them calls `useLandscape(true)`, going
    // to any other scene `useLandscape(false)`; the function sets the content area (see
    // Engine::useLandscapeContent) and answers whether it changed it. The Engine supplies it.
    void setContentOrientation(std::function<bool(bool landscape)> useLandscape) {
        m_useLandscape = std::move(useLandscape);
    }
    void setLandscapeOnly(const std::string& name) { m_landscapeOnly.insert(name); }
    bool isLandscapeOnly(const std::string& name) const { return m_landscapeOnly.count(name) != 0; }

    bool gotoScene(const std::string& name, SceneOptions options = {});
    bool showOverlay(const std::string& name, SceneOptions options = {});
    // Uses effect, time, params and callbacks of `options`.
    void hideOverlay(SceneOptions options = {});
    void removeScene(const std::string& name);
    void removeHidden();
    void removeAll();

    std::optional<std::string> currentName() const { return m_current; }
    std::optional<std::string> previousName() const { return m_previous; }
    std::optional<std::string> overlayName() const;
    // A made scene by name (not the overlay); null when none.
    Scene* find(const std::string& name) const;
    Scene* current() const { return m_current ? find(*m_current) : nullptr; }
    Scene* overlay() const { return m_overlay.get(); }
    // true while a change is queued or its effect runs.
    bool isChanging() const { return !m_queue.empty() || m_effect != nullptr; }
    // For dumps: {"current", "previous", "overlay", "scenes": [names], "changing"}.
    nlohmann::json describe() const;

private:
    enum class CommandKind { goTo, showOverlay, hideOverlay, remove, removeHidden, removeAll };
    struct Command {
        CommandKind kind;
        std::string name;
        SceneOptions options;
    };

    bool checkRegistered(const char* what, const std::string& name);
    void enqueue(Command command);
    void schedulePump();
    void pump();
    void run(Command& command);

    // SceneChanges.cpp: carrying the commands out.
    void runGoto(const std::string& name, SceneOptions& options);
    void finishGoto(Scene* outgoing, Scene* incoming, const SceneOptions& options);
    Handle<Group> placeStill(Scene& leaving, Scene& incoming);
    void decodeAhead(Group& view);
    void leave(Scene& scene, const SceneOptions& options);
    void letGoOfFreedPictures();
    void runShowOverlay(const std::string& name, SceneOptions& options);
    void runHideOverlay(const SceneOptions& options, bool withEffect);
    void runRemove(std::string name);
    void runRemoveHidden();
    void runRemoveAll();
    Scene* makeScene(const std::string& name);
    std::unique_ptr<Scene> makeOverlay(const std::string& name);
    void hideAtOnce(Scene& scene);
    void destroyScene(Scene& scene);
    void startEffect(Group* outgoing, Group* incoming, const EffectMotion& motion, double time,
                     std::function<void()> done);
    SceneEvent eventFor(const Scene& scene, Phase phase, const SceneOptions* options) const;
    void dispatch(Scene& scene, void (Scene::*handler)(const SceneEvent&), const SceneEvent& event);

    Loop& m_loop;
    Group& m_sceneLayer;
    Group& m_overlayLayer;
    std::function<Vec2()> m_contentSize;
    std::function<bool(bool)> m_useLandscape;
    std::set<std::string> m_landscapeOnly;
    std::function<Graphics*()> m_graphics;
    SceneRegistry m_registry;
    anim::Transitions m_effects;
    std::map<std::string, std::unique_ptr<Scene>> m_scenes;
    std::unique_ptr<Scene> m_overlay;
    Handle<Scene> m_overlayParent;    // the scene current when the overlay was shown
    Handle<DisplayObject> m_blocker;  // the modal overlay's touch blocker
    std::optional<std::string> m_current;
    std::optional<std::string> m_previous;
    std::deque<Command> m_queue;
    std::unique_ptr<EffectRun> m_effect;
    bool m_pumpPosted = false;
    Lifetime m_lifetime;
    Subscription m_activity;
    Subscription m_wakeAhead;  // the incoming screen's pictures woken once decoded ahead
};

}  // namespace engine::scene
