#pragma once
// The player record: everything the game remembers about one install. At run time every field
// is a global (Globals.hpp); this module owns the file "data.json" in the documents directory,
// gives every field its default, reads the file over the defaults at start-up and writes all
// fields back whenever a caller asks.
//
// Reading is forgiving: a file that is not a JSON object is ignored whole (the defaults stand
// and the file is left alone until the next save), and a key whose stored value has the wrong
// type counts as absent. Writing is atomic, so a crash mid-save never loses the record.

#include <functional>
#include <random>
#include <string>
#include <vector>

#include "Classes/Records.hpp"

namespace UserData {

// What the build configuration gives the record.
struct BuildDefaults {
    std::vector<LevelRecord> levels;   // the game's own level list
    int gameMode = 6;                  // piece count when the file holds none
    bool disableChildFeatures = false; // true: the reward setting starts off
};

// Seconds since the epoch, with fraction; the engine's clock unless a test sets another
// (an empty clock puts the engine's back).
using Clock = std::function<double()>;
void setClock(Clock clock);

// Seeds the UUID generator from the clock (the module's load, once per process).
void loadModule();
// Every global to its default, then load().
void init(const BuildDefaults& defaults);
// Reads data.json over the defaults; a missing file is written at once.
void load(const BuildDefaults& defaults);
// Writes every field, the play-time counters as running totals.
void save();
// Deletes data.json ("User data reset" when a file was removed).
void reset();

// A random UUID in its standard textual form (8-4-4-4-12 lower-case hexadecimal digits).
std::string newUUID();

}  // namespace UserData
