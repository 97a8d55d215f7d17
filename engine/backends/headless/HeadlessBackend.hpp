#pragma once
// The headless backend: an Engine with no window, on a virtual clock that moves only when told,
// drawing with SDL's software renderer into a surface so a frame can be saved as PNG. Network
// and files are real. The scripted driver and the scenario tests run the game on it.
//
// Time moves in whole frames (Loop::kFramePeriod). While a network request is in flight the
// virtual clock runs no faster than real time, so that a reply from a server arrives before
// any time-out the game measures on its clock; otherwise a second of game time takes no time.
// In lockstep (setNetworkLockstep) a request to a server on this machine is run to its end
// before the next frame instead, and its reply reaches the game on that frame: the same point
// of the virtual clock on every run, however fast or loaded the machine is.
//
// Input is given in content units and goes to the Engine's Input service; every call frees the
// display objects removed meanwhile before it returns.

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/Engine.hpp"
#include "engine/app/App.hpp"
#include "engine/system/DeviceProfile.hpp"

namespace engine::headless {

class HeadlessBackend {
public:
    // Builds the Engine for `profile` (its screen gives the surface size; the hooks' contentSize
    // the content area) and installs the real network, archives and the offscreen renderer.
    // The run's directories must be set before. Throws std::runtime_error when SDL fails.
    HeadlessBackend(const GameHooks& hooks, const DeviceProfile& profile);
    ~HeadlessBackend();
    HeadlessBackend(const HeadlessBackend&) = delete;
    HeadlessBackend& operator=(const HeadlessBackend&) = delete;

    Engine& engine() { return *m_engine; }

    // The game's start hook, then the application-start event.
    void start();

    // Moves the clock by `ms`, rounded up to whole frames.
    void advance(double ms);
    // Runs frames until nothing keeps the loop busy (transitions, one-shot timers, requests,
    // posted work), for at most `maxMs`. Returns true when the loop came to rest.
    bool settle(double maxMs);

    void touch(TouchPhase phase, std::int64_t id, Vec2 at);
    // Touch 1 begins at `at`, one frame passes, and it ends there.
    void tap(Vec2 at);
    // Touch 1 begins at `from`, moves once a frame along the straight line for `ms` (at least
    // one frame) and ends at `to`.
    void drag(Vec2 from, Vec2 to, double ms);
    // Returns true when a listener consumed the key. A "back" press that nothing took, neither
    // its down nor its up, asks the game to leave when it goes up, as on a phone.
    bool key(const std::string& name, KeyPhase phase);
    // Goes to the registered scene `name` with `params` and no effect, applied at once (the
    // change's first step runs before this returns). False when no scene has that name.
    bool gotoScene(const std::string& name, const nlohmann::json& params);
    // Suspend cancels the touches that are down first, as a phone does. Exit ends the game as
    // end() does.
    void system(SystemEventType type);
    // The game ends: the suspend event unless the game is suspended, then the exit event, and
    // every queued write lands (engine::endGame). Once only; later calls do nothing.
    void end();
    bool ended() const { return m_ended; }

    // Renders the stage and writes it as PNG (folders made as needed). Returns an error
    // message, empty on success.
    std::string screenshot(const std::filesystem::path& file);

    // Lockstep for requests to loopback hosts (see the top); off by default. Requests to other
    // hosts keep the real-time pacing.
    void setNetworkLockstep(bool on) { m_lockstep = on; }

    // True once the game asked to leave (see SystemEvents::requestExit).
    bool exitRequested() const { return m_engine->systemEvents().exitRequested(); }

private:
    void stepFrame();
    void paceForNetwork();

    GameHooks m_hooks;
    std::unique_ptr<Engine> m_engine;
    std::chrono::steady_clock::time_point m_lastPacedFrame;
    bool m_pacing = false;
    bool m_lockstep = false;
    bool m_backDownConsumed = false;
    bool m_suspended = false;
    bool m_ended = false;
};

}  // namespace engine::headless
