#pragma once
// The scripted driver: plays the game headless from a script of commands (docs/driver.md).
//
// Lines run as they are read, so a script on standard input drives the game interactively:
// every dump is written and flushed at once. `set` and `setting` lines build the device profile
// up to `start`, which builds the headless Engine and starts the game; every other command
// needs a started game.
//
// Exit status of run(): 0 at the end of the script (or when the game left), 1 when the run
// cannot go on (the renderer cannot start, a screenshot cannot be written, the engine fails
// outside game code), 2 for an unknown command or a malformed line (with its line number on
// the error stream). The Engine is torn down before run() returns.

#include <iosfwd>
#include <memory>
#include <string>

#include "engine/app/App.hpp"
#include "engine/system/DeviceProfile.hpp"
#include "headless/HeadlessBackend.hpp"
#include "headless/ScriptCommand.hpp"

namespace engine::headless {

class ScriptDriver {
public:
    // Dumps go to `out` as "@@NAME {json}" lines; messages about the script go to `err`.
    ScriptDriver(GameHooks hooks, DeviceProfile profile, std::ostream& out, std::ostream& err);
    ~ScriptDriver();
    ScriptDriver(const ScriptDriver&) = delete;
    ScriptDriver& operator=(const ScriptDriver&) = delete;

    int run(std::istream& script);

    // The dump names every run knows; a dump without providers prints [].
    static bool isStandardDump(const std::string& name);

private:
    struct Stop {
        int status;
        std::string message;
    };

    void execute(const ScriptCommand& command);
    HeadlessBackend& started(const char* verb);

    void handle(const SetCommand& c);
    void handle(const SettingCommand& c);
    void handle(const StartCommand& c);
    void handle(const AdvanceCommand& c);
    void handle(const SettleCommand& c);
    void handle(const TouchCommand& c);
    void handle(const TapCommand& c);
    void handle(const DragCommand& c);
    void handle(const KeyCommand& c);
    void handle(const SystemCommand& c);
    void handle(const AlertCommand& c);
    void handle(const GotoCommand& c);
    void handle(const ScreenshotCommand& c);
    void handle(const DumpCommand& c);
    void handle(const AdCommand& c);

    void note(const std::string& message);
    void printDump(const std::string& name, const nlohmann::json& value);

    GameHooks m_hooks;
    DeviceProfile m_profile;
    bool m_networkLockstep = false;  // `set network lockstep`
    std::ostream& m_out;
    std::ostream& m_err;
    std::unique_ptr<HeadlessBackend> m_backend;
    int m_line = 0;
    bool m_ended = false;  // the game left: the rest of the script is skipped
};

}  // namespace engine::headless
