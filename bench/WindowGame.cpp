#include "WindowGame.hpp"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>
#include <vector>

extern char** environ;

namespace bench {

pid_t spawnQuiet(std::vector<std::string> args) {
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int failed = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    return failed ? 0 : pid;
}

namespace {

// The first line xdotool prints for `args`.
std::string xdotool(const std::string& args) {
    std::string out;
    if (FILE* p = popen(("xdotool " + args + " 2>/dev/null").c_str(), "r")) {
        char line[256];
        if (std::fgets(line, sizeof line, p)) out = line;
        pclose(p);
    }
    while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
    return out;
}

// utime + stime of the process, in clock ticks.
long long cpuTicks(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string all((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    // Fields after the command name, which stands in parentheses and may hold blanks.
    std::istringstream rest(all.substr(all.rfind(')') + 2));
    std::string field;
    long long utime = 0, stime = 0;
    for (int i = 3; rest >> field; ++i) {
        if (i == 14) utime = std::stoll(field);
        if (i == 15) {
            stime = std::stoll(field);
            break;
        }
    }
    return utime + stime;
}

double statusMb(pid_t pid, const char* key) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind(key, 0) == 0) return std::stod(line.substr(std::string(key).size())) / 1024;
    return 0;
}

}  // namespace

bool WindowGame::available() {
    return std::getenv("DISPLAY") != nullptr && std::system("command -v xdotool >/dev/null 2>&1") == 0;
}

WindowGame::WindowGame(const std::filesystem::path& scratch) {
    std::filesystem::remove_all(scratch / "window-data");
    m_pid = spawnQuiet({JIGSAW_GAME_BINARY, "--data-dir", (scratch / "window-data").string()});
    if (!m_pid) throw std::runtime_error("cannot start the game binary");
    for (int i = 0; i < 100 && m_window.empty(); ++i) {
        wait(0.1);
        m_window = xdotool("search --pid " + std::to_string(m_pid));
    }
    if (m_window.empty()) throw std::runtime_error("the game's window did not appear");
}

WindowGame::~WindowGame() {
    if (!m_pid) return;
    kill(m_pid, SIGTERM);
    int status = 0;
    for (int i = 0; i < 100 && waitpid(m_pid, &status, WNOHANG) == 0; ++i) wait(0.1);
    if (waitpid(m_pid, &status, WNOHANG) == 0) {
        kill(m_pid, SIGKILL);
        waitpid(m_pid, &status, 0);
    }
}

void WindowGame::click(int x, int y) {
    xdotool("mousemove --window " + m_window + " " + std::to_string(x) + " " + std::to_string(y) + " click 1");
}

void WindowGame::wait(double seconds) { std::this_thread::sleep_for(std::chrono::duration<double>(seconds)); }

double WindowGame::cpuPercentOver(double seconds) const {
    const auto t0 = std::chrono::steady_clock::now();
    const long long before = cpuTicks(m_pid);
    wait(seconds);
    const long long after = cpuTicks(m_pid);
    const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    return 100.0 * static_cast<double>(after - before) / static_cast<double>(sysconf(_SC_CLK_TCK)) / elapsed;
}

double WindowGame::residentMb() const { return statusMb(m_pid, "VmRSS:"); }
double WindowGame::peakMb() const { return statusMb(m_pid, "VmHWM:"); }

}  // namespace bench
