#include "engine/app/App.hpp"

#include <malloc.h>

#include <csignal>

#include <cstdio>
#include <fstream>
#include <iostream>
#include <stdexcept>

#include "app/CommandLine.hpp"
#include "app/DesktopProfile.hpp"
#include "app/RunDirectories.hpp"
#include "engine/system/BuildSettings.hpp"
#include "headless/ScriptDriver.hpp"
#include "sdl/SdlWindowApp.hpp"

namespace engine {

namespace {

// Pictures are large blocks, freed whole when a hidden screen lets its pixels go. Given their
// own mappings from the first they go back to the system when freed; left to the allocator's
// moving threshold, later ones land in the heap and stay there as free space.
//
// Pictures decoded on the drawing service's helper threads are freed on the main thread; in
// per-thread arenas their smaller blocks would stay behind as free space after each board, so
// every thread allocates from the one arena.
void keepLargeBlocksReturnable() {
#ifdef __GLIBC__
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
    mallopt(M_ARENA_MAX, 1);
#endif
}

// Under a file-size limit (ulimit -f) the system would kill the process with SIGXFSZ at the
// first write past it. Ignored, such a write fails with EFBIG instead, like one on a full disk,
// which every save already handles by keeping the old file.
void failWritesPastTheFileSizeLimit() { std::signal(SIGXFSZ, SIG_IGN); }

int runHeadless(const GameHooks& hooks, const app::LaunchOptions& options) {
    // Game logs and dumps share standard output; a line reaches a reading pipe when written.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    std::ifstream file;
    if (options.script != "-") {
        file.open(options.script);
        if (!file) {
            std::cerr << "cannot read the script " << options.script << "\n";
            return 1;
        }
    }
    std::istream& script = options.script == "-" ? std::cin : file;
    headless::ScriptDriver driver(hooks, DeviceProfile{}, std::cout, std::cerr);
    return driver.run(script);
}

// The build-settings file of this launch: --settings, else the game's own, else
// settings/build.json beside the default resource tree.
std::filesystem::path settingsFileFor(const GameHooks& hooks, const app::LaunchOptions& options) {
    if (options.settings) return *options.settings;
    if (!hooks.settingsFile.empty()) return hooks.settingsFile;
    std::filesystem::path resources = hooks.resourceDir;
    if (!resources.has_filename()) resources = resources.parent_path();
    return resources.parent_path() / "settings" / "build.json";
}

}  // namespace

int runApp(int argc, char** argv, const GameHooks& hooks) {
    const std::string program = argc > 0 ? argv[0] : hooks.name;
    const app::ParsedCommandLine parsed =
        app::parseCommandLine(std::vector<std::string>(argv + std::min(argc, 1), argv + argc));
    if (!parsed.error.empty()) {
        std::cerr << program << ": " << parsed.error << "\n" << app::usage(program);
        return 1;
    }
    const app::LaunchOptions& options = parsed.options;
    keepLargeBlocksReturnable();
    failWritesPastTheFileSizeLimit();
    if (options.help) {
        std::cout << app::usage(program);
        return 0;
    }
    try {
        const app::RunDirectories dirs(options.dataDir, options.headless, hooks.name,
                                       options.resources.value_or(hooks.resourceDir));
        directories() = dirs.directories();
        GameHooks launched = hooks;
        launched.settingsFile = settingsFileFor(hooks, options);
        system::BuildSettings::load(launched.settingsFile);  // a bad file stops the launch here, not later
        return options.headless ? runHeadless(launched, options) : sdl::runWindow(launched, app::desktopProfile());
    } catch (const std::runtime_error& e) {
        std::cerr << program << ": " << e.what() << "\n";
        return 1;
    }
}

}  // namespace engine
