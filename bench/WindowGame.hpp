#pragma once
// The game binary in a real window on the X display of $DISPLAY (Xvfb will do), played with
// clicks through xdotool, for the figures only a window has: the processor time of an idle
// screen and the resident memory. Coordinates are the window's pixels at its default size
// (1136 x 640).

#include <sys/types.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace bench {

// Starts `args` (the program first, looked up on PATH) with its output sent to /dev/null; 0 when
// it cannot.
pid_t spawnQuiet(std::vector<std::string> args);

class WindowGame {
public:
    // Whether a window can be opened here: $DISPLAY is set and xdotool is installed.
    static bool available();
    // Launches the game with a fresh data folder under `scratch` and waits for its window.
    // Throws std::runtime_error when the window does not appear within 10 seconds.
    explicit WindowGame(const std::filesystem::path& scratch);
    // Asks the game to quit (SIGTERM, which SDL turns into a quit) and waits for it.
    ~WindowGame();
    WindowGame(const WindowGame&) = delete;
    WindowGame& operator=(const WindowGame&) = delete;

    void click(int x, int y);
    // Lets `seconds` of real time pass.
    static void wait(double seconds);
    // The share of one core the game used over the next `seconds`, in percent.
    double cpuPercentOver(double seconds) const;
    // The game's resident memory now, and its peak so far, in MiB.
    double residentMb() const;
    double peakMb() const;

private:
    pid_t m_pid = 0;
    std::string m_window;
};

}  // namespace bench
