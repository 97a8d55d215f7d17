#pragma once
// The game binary under the scripted driver, played line by line as another program would:
// the device lines of `setup` go in first, then `start`; after that commands go in as they are
// decided and dumps come back parsed. The data directory is dir/data.
//
//   test::DriverSession game(dir.path(), {"set seed 5"});
//   game.send("settle");
//   nlohmann::json menu = game.dump("menuScene");
//   auto result = game.finish();

#include <sys/types.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/ChildProcess.hpp"

namespace test {

class DriverSession {
public:
    // Runs with every line of standard output that is not the awaited dump.
    using LineObserver = std::function<void(const std::string&)>;

    explicit DriverSession(const std::filesystem::path& dir, const std::vector<std::string>& setup = {},
                           LineObserver observer = {});

    void send(const std::string& line);
    // Sends `dump NAME` and waits for its line, at most `timeoutMs` real milliseconds; the lines
    // before it go to the observer. Null when the output ended first (see ended()).
    nlohmann::json dump(const std::string& name, int timeoutMs = kHangMs);
    // Whether the game's output ended (it left, or crashed) while a dump was awaited.
    bool ended() const { return m_ended; }
    // The game's resident memory in MB, from /proc: `key` "VmRSS:" now, "VmHWM:" its peak so
    // far; 0 when it cannot be read.
    double residentMb(const std::string& key = "VmRSS:") const;
    pid_t pid() const { return m_process.pid(); }
    std::string takeErrorOutput() { return m_process.takeErrorOutput(); }
    // Closes the script and waits for the end.
    ProcessResult finish(int timeoutMs = kHangMs) { return m_process.finish(timeoutMs); }

private:
    ChildProcess m_process;
    LineObserver m_observer;
    bool m_ended = false;
};

}  // namespace test
