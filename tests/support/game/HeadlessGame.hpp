#pragma once
// A headless engine for game-module tests: a fresh Engine on the virtual clock over the build's
// resource tree, with scratch documents, caches and temporary directories, fresh globals and
// fresh game services (GameServices.hpp) that it owns and outlive its engine.
// The game's start-up is not run unless a test asks for it. The device profile's seed is 1
// and its start time 2024-05-01T09:30:00 local time.
//
//   test::HeadlessGame game;                       // 1136x640 landscape phone
//   auto banner = toastMessagingService::createMessage("Hi");
//   game.advance(500);

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "GameServices.hpp"
#include "engine/Engine.hpp"
#include "engine/system/DeviceProfile.hpp"
#include "headless/HeadlessBackend.hpp"
#include "support/ScratchDir.hpp"

namespace test {

class HeadlessGame {
public:
    // `configure` may change the device profile before the engine is built.
    explicit HeadlessGame(const std::function<void(engine::DeviceProfile&)>& configure = {},
                          std::function<void(engine::Engine&)> start = {});
    ~HeadlessGame();

    // Makes the game fresh again for another run on the same engine (building an engine costs
    // far more than most runs): fresh globals and services, the logger hooked to this game's log, an empty log, the
    // data folder emptied (documents, caches and temporary folders made again and set as the
    // run's directories), its requests cancelled, the ad plug-ins as new, and the player record's
    // clock on the engine's.
    // Left as they were: the engine's display tree, scenes, timers and caches, so a run that
    // uses them must clean up after itself. The engine must be the current one (the only one).
    void reset();

    // Ends the engine as a launch ends it (the display tree first, then the scenes without their
    // events), leaving the globals and the services, which in the game binary outlive the
    // engine until main() returns. Afterwards only the globals and services() may be used.
    void endEngine() { m_backend.reset(); }

    engine::Engine& engine() { return m_backend->engine(); }
    engine::headless::HeadlessBackend& backend() { return *m_backend; }
    // The services of this game (the run's, while it is the newest game alive).
    GameServices& services() { return *m_services; }
    const std::filesystem::path& dataDir() const { return m_data.path(); }
    std::filesystem::path documents() const { return m_data / "documents"; }

    void advance(double ms) { m_backend->advance(ms); }
    bool settle(double maxMs = 10000) { return m_backend->settle(maxMs); }
    void tap(float x, float y) { m_backend->tap({x, y}); }
    void drag(engine::Vec2 from, engine::Vec2 to, double ms = 300) { m_backend->drag(from, to, ms); }

    // Every line the game's logger printed so far.
    const std::vector<std::string>& logLines() const { return *m_log; }
    bool logged(const std::string& text) const;

private:
    void useDirectoriesAndLog();

    ScratchDir m_data{"game"};
    std::unique_ptr<GameServices> m_services;
    std::shared_ptr<std::vector<std::string>> m_log = std::make_shared<std::vector<std::string>>();
    std::unique_ptr<engine::headless::HeadlessBackend> m_backend;
};

}  // namespace test
