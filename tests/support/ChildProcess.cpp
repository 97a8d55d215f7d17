/*
 * Runs a program with its three standard streams on pipes, so that a test can talk to it line by
 * line or collect its whole output. Reads gather text in two buffers: `readLine` takes lines from
 * the output buffer, and `finish` hands over what is left in both. Closing the input tells the
 * child that no more is coming, so it is done before waiting for the exit. A descriptor of -1
 * means closed throughout, and `m_status` is set once the child has been reaped.
 */
#include "support/ChildProcess.hpp"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <stdexcept>
#include <thread>
#include <utility>

namespace test {

namespace {

using Clock = std::chrono::steady_clock;

// Never negative, because `poll` takes a negative timeout as a wait without end.
int msLeft(Clock::time_point deadline) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return left > 0 ? static_cast<int>(left) : 0;
}

void closeFd(int& fd) {
    if (fd >= 0) ::close(fd);
    fd = -1;
}

// An exit with 3 gives 3; a death by SIGKILL, signal 9, gives 137.
int statusOf(int raw) {
    if (WIFEXITED(raw)) return WEXITSTATUS(raw);
    if (WIFSIGNALED(raw)) return 128 + WTERMSIG(raw);
    return -1;
}

}  // namespace

ChildProcess::ChildProcess(const std::string& program, const std::vector<std::string>& args,
                           const std::filesystem::path& workDir) {
    int in[2], out[2], err[2];
    // Close-on-exec keeps these descriptors out of the started program, and out of other children,
    // where a stray copy of a write end would hold back the end of input. The copies `dup2` makes
    // on 0, 1 and 2 do not carry the flag and stay open.
    if (::pipe2(in, O_CLOEXEC) || ::pipe2(out, O_CLOEXEC) || ::pipe2(err, O_CLOEXEC))
        throw std::runtime_error("pipe2 failed");
    // The argument list is built before the fork because allocating memory is not allowed in the
    // child there. `argv` points into these strings.
    std::vector<std::string> argvText{program};
    argvText.insert(argvText.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& a : argvText) argv.push_back(a.data());
    argv.push_back(nullptr);
    m_pid = ::fork();
    if (m_pid < 0) throw std::runtime_error("fork failed");
    if (m_pid == 0) {
        // The child: pipes onto 0, 1, 2, then the program. Only async-signal-safe calls here.
        ::dup2(in[0], 0);
        ::dup2(out[1], 1);
        ::dup2(err[1], 2);
        // A missing working directory shows up as exit status 126 and a program that cannot be
        // started as 127, through the same path as the program's own status.
        if (::chdir(workDir.c_str()) != 0) ::_exit(126);
        ::execv(program.c_str(), argv.data());
        ::_exit(127);
    }
    ::close(in[0]);
    ::close(out[1]);
    ::close(err[1]);
    // The parent keeps its own ends alone. Had it kept the child's write ends open, reading would
    // never reach the end of output.
    m_in = in[1];
    m_out = out[0];
    m_err = err[0];
    ::signal(SIGPIPE, SIG_IGN);  // a child that exits early must not kill the test on write
}

ChildProcess::~ChildProcess() {
    closeInput();
    // A child already reaped is not waited for again; one that ignores the end of its input is
    // killed after ten seconds.
    if (!m_status) waitForExit(10000);
    closeFd(m_out);
    closeFd(m_err);
}

void ChildProcess::writeLine(const std::string& line) {
    const std::string text = line + "\n";
    std::size_t done = 0;
    // A write may take part of the text, so it goes on from `done`. If the child has gone, the
    // write fails and the rest of the line is dropped without an error.
    while (m_in >= 0 && done < text.size()) {
        const ssize_t n = ::write(m_in, text.data() + done, text.size() - done);
        if (n <= 0) break;
        done += static_cast<std::size_t>(n);
    }
}

void ChildProcess::closeInput() { closeFd(m_in); }

// Reads what is there (waiting at most timeoutMs for something); false at end of output.
bool ChildProcess::readSome(int fd, std::string& into, int timeoutMs) {
    if (fd < 0) return false;
    pollfd p{fd, POLLIN, 0};
    // Nothing within the time also returns true: true means that the stream is still open, not
    // that text has arrived.
    if (::poll(&p, 1, timeoutMs) <= 0) return true;
    char buffer[4096];
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n <= 0) return false;
    into.append(buffer, static_cast<std::size_t>(n));
    return true;
}

// Lines already buffered are returned even with a timeout of 0. Both a timeout and the end of
// output give nullopt, and an unfinished last line stays in the buffer for `finish`.
std::optional<std::string> ChildProcess::readLine(int timeoutMs) {
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    while (true) {
        const auto nl = m_outBuffer.find('\n');
        if (nl != std::string::npos) {
            std::string line = m_outBuffer.substr(0, nl);
            m_outBuffer.erase(0, nl + 1);
            return line;
        }
        if (msLeft(deadline) == 0) return std::nullopt;
        if (!readOutput(msLeft(deadline))) {
            closeFd(m_out);
            return std::nullopt;
        }
    }
}

// Waits for either pipe; false at the end of standard output.
bool ChildProcess::readOutput(int timeoutMs) {
    if (m_out < 0) return false;
    pollfd p[2] = {{m_out, POLLIN, 0}, {m_err, POLLIN, 0}};  // a closed (negative) fd is skipped
    if (::poll(p, 2, timeoutMs) <= 0) return true;
    // A hang-up sets `revents` as well, so the read that follows finds the end of the stream.
    // Draining the errors here keeps a child that writes many of them from blocking while a test
    // waits for a line.
    if (p[1].revents && !readSome(m_err, m_errBuffer, 0)) closeFd(m_err);
    return !p[0].revents || readSome(m_out, m_outBuffer, 0);
}

// Empties the buffer, so text taken here does not appear again in the result of `finish`.
std::string ChildProcess::takeErrorOutput() { return std::exchange(m_errBuffer, {}); }

int ChildProcess::waitForExit(int timeoutMs) {
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    int raw = 0;
    // Polls every 5 ms, since `waitpid` has no timeout. At the deadline the child is killed and
    // then reaped with a blocking wait, which leaves no zombie and gives 137.
    while (::waitpid(m_pid, &raw, WNOHANG) == 0) {
        if (msLeft(deadline) == 0) {
            ::kill(m_pid, SIGKILL);
            ::waitpid(m_pid, &raw, 0);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    m_status = statusOf(raw);
    return *m_status;
}

ProcessResult ChildProcess::finish(int timeoutMs) {
    closeInput();
    // One deadline covers both the reading and the exit: a child that spends it all on output is
    // killed if it is still running afterwards.
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    // Both outputs are read together so that a child filling one pipe never blocks.
    while ((m_out >= 0 || m_err >= 0) && msLeft(deadline) > 0) {
        pollfd p[2] = {{m_out, POLLIN, 0}, {m_err, POLLIN, 0}};
        if (::poll(p, 2, msLeft(deadline)) <= 0) break;
        if (p[0].revents && !readSome(m_out, m_outBuffer, 0)) closeFd(m_out);
        if (p[1].revents && !readSome(m_err, m_errBuffer, 0)) closeFd(m_err);
    }
    ProcessResult result;
    result.exitStatus = m_status ? *m_status : waitForExit(msLeft(deadline));
    result.out = std::move(m_outBuffer);
    result.err = std::move(m_errBuffer);
    return result;
}

ProcessResult ChildProcess::run(const std::string& program, const std::vector<std::string>& args,
                                const std::filesystem::path& workDir, const std::string& input, int timeoutMs) {
    ChildProcess child(program, args, workDir);
    // Scripts are small: they fit in the pipe at once.
    std::size_t done = 0;
    // The input goes out exactly as given, without the newline `writeLine` adds. `finish` then
    // closes the pipe, which ends the script for the child.
    while (done < input.size()) {
        const ssize_t n = ::write(child.m_in, input.data() + done, input.size() - done);
        if (n <= 0) break;
        done += static_cast<std::size_t>(n);
    }
    return child.finish(timeoutMs);
}

}  // namespace test
