#include "support/game/HeadlessGame.hpp"

#include <unistd.h>

#include "Classes/UserData.hpp"
#include "GameServices.hpp"
#include "Globals.hpp"
#include "config.hpp"
#include "engine/ads/AdNetworks.hpp"
#include "engine/core/Directories.hpp"
#include "engine/system/SystemServices.hpp"

namespace test {

void HeadlessGame::useDirectoriesAndLog() {
    resetGlobals();
    m_services.reset();  // before the new ones, so that the run's services are this game's
    m_services = std::make_unique<GameServices>();
    UserData::setClock({});  // the engine's clock, whatever an earlier test set
    auto log = m_log;
    m_services->LOGGER->setSink([log](const std::string& text) { log->push_back(text); });

    engine::Directories& dirs = engine::directories();
    dirs.resource = JIGSAW_RESOURCE_DIR;
    dirs.documents = m_data / "documents";
    dirs.caches = m_data / "caches";
    dirs.temporary = m_data / "tmp";
    // The data folder exists (and is empty after reset), so one mkdir makes each.
    for (const auto& d : {dirs.documents, dirs.caches, dirs.temporary}) std::filesystem::create_directory(d);
}

void HeadlessGame::reset() {
    m_backend->engine().http().cancelAll();
    m_backend->engine().ads().reset();
    m_log->clear();
    // Most runs leave some of the folders empty: rmdir takes those without listing them (a
    // listing costs more than the rest of a small run's file work).
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(m_data.path(), ec))
        if (::rmdir(entry.path().c_str()) != 0) std::filesystem::remove_all(entry.path(), ec);
    useDirectoriesAndLog();
}

HeadlessGame::HeadlessGame(const std::function<void(engine::DeviceProfile&)>& configure,
                           std::function<void(engine::Engine&)> start) {
    useDirectoriesAndLog();

    engine::DeviceProfile profile;
    // Every draw of a test is seeded (particles, UUIDs, the game's generator where start-up
    // runs) and the clock starts at one fixed local time (the date picks characters, days and
    // hours go into records and hits), so that a test gives one result on every run and at any
    // hour; `configure` may choose another seed or time.
    profile.seed = 1;
    profile.startTime = engine::parseLocalTime("2024-05-01T09:30:00");
    if (configure) configure(profile);
    engine::GameHooks hooks;
    hooks.name = "jigsaw-test";
    hooks.resourceDir = JIGSAW_RESOURCE_DIR;
    hooks.settingsFile = std::filesystem::path(JIGSAW_BINARY_DIR) / "settings" / "build.json";
    hooks.contentSize = [](int w, int h) {
        const config::Size s = config::contentSize(w, h);
        return engine::ContentSize{static_cast<float>(s.width), static_cast<float>(s.height)};
    };
    hooks.start = start ? std::move(start) : [](engine::Engine&) {};
    m_backend = std::make_unique<engine::headless::HeadlessBackend>(hooks, profile);
    // Lines the game logs through the engine (as start-up arranges) are captured too.
    m_backend->engine().system().setLogSink([log = m_log](const std::string& text) { log->push_back(text); });
    // The build settings as a launch reads them, so configuration modules work without start().
    m_backend->engine().system().loadSettings(hooks.settingsFile, profile.settings);
}

HeadlessGame::~HeadlessGame() {
    m_backend.reset();
    m_services.reset();
    resetGlobals();
}

bool HeadlessGame::logged(const std::string& text) const {
    for (const auto& line : *m_log)
        if (line.find(text) != std::string::npos) return true;
    return false;
}

}  // namespace test
