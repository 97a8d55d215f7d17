// The scene manager's public face: the queue of changes, the queries and the dump.
// Carrying out the changes is in SceneChanges.cpp.
#include "engine/scene/SceneManager.hpp"

#include "EffectRun.hpp"

namespace engine::scene {

// The content size and the graphics come as functions that are called anew at each use, so a
// change of either is picked up by the next scene change.
SceneManager::SceneManager(Loop& loop, Group& sceneLayer, Group& overlayLayer, std::function<Vec2()> contentSize,
                           std::function<Graphics*()> graphics)
    : m_loop(loop),
      m_sceneLayer(sceneLayer),
      m_overlayLayer(overlayLayer),
      m_contentSize(std::move(contentSize)),
      m_graphics(std::move(graphics)),
      m_effects(loop) {
    m_activity = m_loop.addActivity([this] { return isChanging(); });
}

SceneManager::~SceneManager() {
    // Destroying the run cancels its tweens and its timer, so the end callback, which uses this
    // manager, does not come later.
    m_effect.reset();
    m_queue.clear();
}

// Checked when the change is asked for, not when it runs, so the stack trace still shows the
// caller.
bool SceneManager::checkRegistered(const char* what, const std::string& name) {
    if (m_registry.has(name)) return true;
    m_loop.reportError(std::string(what) + ": no scene is registered under the name \"" + name + "\"",
                       currentStackTrace(2));
    return false;
}

// True means only that the change was queued: the factory may still fail when it runs, and then
// the current scene stays.
bool SceneManager::gotoScene(const std::string& name, SceneOptions options) {
    if (!checkRegistered("gotoScene", name)) return false;
    enqueue({CommandKind::goTo, name, std::move(options)});
    return true;
}

bool SceneManager::showOverlay(const std::string& name, SceneOptions options) {
    if (!checkRegistered("showOverlay", name)) return false;
    enqueue({CommandKind::showOverlay, name, std::move(options)});
    return true;
}

// Nothing is checked for these: hiding without an overlay, or removing a scene that was not made,
// returns early when the command runs.
void SceneManager::hideOverlay(SceneOptions options) { enqueue({CommandKind::hideOverlay, {}, std::move(options)}); }
void SceneManager::removeScene(const std::string& name) { enqueue({CommandKind::remove, name, {}}); }
void SceneManager::removeHidden() { enqueue({CommandKind::removeHidden, {}, {}}); }
void SceneManager::removeAll() { enqueue({CommandKind::removeAll, {}, {}}); }

void SceneManager::enqueue(Command command) {
    m_queue.push_back(std::move(command));
    schedulePump();
}

void SceneManager::schedulePump() {
    // Several changes queued in a row share one posted pump.
    if (m_pumpPosted || m_effect) return;
    m_pumpPosted = true;
    m_loop.post([this, alive = m_lifetime.watch()] {
        // The manager may be gone when the loop gets here, so the watch is asked before any member
        // is touched.
        if (alive.alive()) pump();
    });
}

void SceneManager::pump() {
    m_pumpPosted = false;
    // Commands queued by the handlers of this one run here too, after it; a command that
    // starts an effect stops the pump, and the effect's end schedules it again.
    while (!m_effect && !m_queue.empty()) {
        // Taken off the queue before it runs, because its handlers may queue more, and so that a
        // command that throws is not run again.
        Command command = std::move(m_queue.front());
        m_queue.pop_front();
        m_loop.guard([&] { run(command); });
    }
}

void SceneManager::run(Command& command) {
    switch (command.kind) {
        case CommandKind::goTo: runGoto(command.name, command.options); break;
        case CommandKind::showOverlay: runShowOverlay(command.name, command.options); break;
        case CommandKind::hideOverlay: runHideOverlay(command.options, true); break;
        case CommandKind::remove: runRemove(command.name); break;
        case CommandKind::removeHidden: runRemoveHidden(); break;
        case CommandKind::removeAll: runRemoveAll(); break;
    }
    const bool removal = command.kind == CommandKind::remove || command.kind == CommandKind::removeHidden ||
                         command.kind == CommandKind::removeAll;
    // Done once after the whole command, so removing five scenes frees their pictures in one go.
    if (removal) letGoOfFreedPictures();
}

std::optional<std::string> SceneManager::overlayName() const {
    if (!m_overlay) return std::nullopt;
    return m_overlay->name();
}

// Covers only the scenes in m_scenes; the overlay is held apart in m_overlay and is not found
// here.
Scene* SceneManager::find(const std::string& name) const {
    auto it = m_scenes.find(name);
    return it == m_scenes.end() ? nullptr : it->second.get();
}

nlohmann::json SceneManager::describe() const {
    // An unset name becomes a JSON null, so the keys of the dump stay the same.
    auto orNull = [](const std::optional<std::string>& s) { return s ? nlohmann::json(*s) : nlohmann::json(); };
    nlohmann::json names = nlohmann::json::array();
    for (const auto& [name, scene] : m_scenes) names.push_back(name);
    return {{"current", orNull(m_current)},
            {"previous", orNull(m_previous)},
            {"overlay", orNull(overlayName())},
            {"scenes", names},
            {"changing", isChanging()}};
}

}  // namespace engine::scene
