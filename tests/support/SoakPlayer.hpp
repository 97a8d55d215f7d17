#pragma once
// A long, seeded, random play of the whole game through the scripted driver: a restless child
// who taps and drags everywhere on every screen, a player who finishes puzzles of every piece
// count, and a device that suspends, resumes, shows and closes ads and gets quit and started
// again on the same documents. It watches as it plays and reports what went wrong:
//   - the game crashed, hung or ended with a bad status (sanitizer reports included);
//   - an error line or an unhandled error in the log that `allowedErrors` does not list;
//   - a piece lost: after every drop on a board, each piece is placed or safe: seen (unless
//     edges-only mode hides it legitimately), at least half on the screen, not lying exactly on
//     another loose piece it is not joined to, its group in the picture's shape
//     (board::unsafePieces);
//   - a board that comes back differently when it is left and opened again (its saved puzzle
//     restored): every piece's position, scale, alpha, placed state and group;
//   - a player record (data.json) that no longer reads as a JSON object after a restart.
// It samples the game's resident memory as it goes.

#include <filesystem>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace test {

struct SoakOptions {
    std::filesystem::path dir;  // work folder; the game's documents live in dir/data
    unsigned seed = 1;
    double virtualMinutes = 10;                        // how long to play, virtual time
    double sessionMinutes = 60;                        // virtual minutes before the game is quit and started again
    std::vector<std::string> setup;                    // extra `set` / `setting` lines for every start
    std::vector<std::string> allowedErrors;            // error lines that contain one of these are expected
    std::function<void(const std::string&)> progress;  // one line now and then; may be empty
    std::function<void(const std::string&)> trace;     // every command sent; may be empty
};

struct MemorySample {
    int session = 0;
    double sessionMinutes = 0;  // virtual minutes into that session
    double residentMb = 0;
    double peakMb = 0;  // the session's peak resident memory so far
};

struct SoakReport {
    double virtualMinutes = 0;
    double realSeconds = 0;
    int sessions = 0;
    std::map<std::string, int> counts;   // what was done: "drops", "completions", "adShows", ...
    std::map<std::string, int> screens;  // screens seen after an action, by scene name
    std::map<int, int> completionsByCount;
    std::vector<std::string> problems;  // empty when the soak found nothing
    std::vector<MemorySample> memory;
    // Memory of the longest session after `warmUpMinutes`, in MiB: the median resident memory
    // of its first and its last fifth, and its peak at the end of the warm-up and at its end.
    struct MemoryTrend {
        double firstMedian = 0, lastMedian = 0, peakAfterWarmUp = 0, peakAtEnd = 0, minutes = 0;
    };
    MemoryTrend memoryAfterWarmUp(double warmUpMinutes) const;
    std::string summary() const;
};

// Every session runs with a seed drawn from `options.seed`, a start time that follows from the
// virtual time played, and the network in lockstep with the virtual clock (the server is local):
// one seed plays the same game on every run, whatever the machine's speed or load.
SoakReport runSoak(const SoakOptions& options);

// The one shell command that plays the soak of `options` again (the soak test with its seed
// and length), for a failing soak to print.
std::string replayCommand(const SoakOptions& options);

}  // namespace test
