#pragma once
// A program run as a child process with pipes to its standard input, output and error: for
// tests that drive the game binary through the scripted driver, either all at once (run()) or
// line by line through the pipes, as another program would play it interactively.

#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "support/HangGuard.hpp"

namespace test {

struct ProcessResult {
    int exitStatus = -1;  // the exit code; 128 + signal when killed by a signal
    std::string out;      // everything written to standard output
    std::string err;      // everything written to standard error
};

class ChildProcess {
public:
    // Starts `program` with `args` in `workDir`. Throws std::runtime_error when it cannot.
    ChildProcess(const std::string& program, const std::vector<std::string>& args,
                 const std::filesystem::path& workDir);
    // Closes the pipes and waits; a child still running after 10 seconds is killed.
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // Writes `line` and a newline to the child's standard input.
    void writeLine(const std::string& line);
    void closeInput();
    // The next line of standard output (without its newline); nullopt when the output ended or
    // nothing came within `timeoutMs` real milliseconds. Standard error is read meanwhile and
    // kept, so a child that writes much there never blocks on a full pipe.
    std::optional<std::string> readLine(int timeoutMs);
    // What the child wrote to standard error so far and nobody took yet; finish() returns the rest.
    std::string takeErrorOutput();
    pid_t pid() const { return m_pid; }
    // Closes the input, reads the rest of both outputs and waits for the end, at most
    // `timeoutMs` (then the child is killed and the status is 128 + SIGKILL).
    ProcessResult finish(int timeoutMs);

    // Runs `program` to its end with `input` on its standard input.
    static ProcessResult run(const std::string& program, const std::vector<std::string>& args,
                             const std::filesystem::path& workDir, const std::string& input = "",
                             int timeoutMs = kHangMs);

private:
    bool readSome(int fd, std::string& into, int timeoutMs);
    bool readOutput(int timeoutMs);
    int waitForExit(int timeoutMs);

    pid_t m_pid = -1;
    int m_in = -1;
    int m_out = -1;
    int m_err = -1;
    std::string m_outBuffer;
    std::string m_errBuffer;
    std::optional<int> m_status;
};

}  // namespace test
