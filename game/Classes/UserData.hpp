#pragma once
// The player record's file: this module owns "data.json" in the documents directory. At run time
// the record is G().record (Classes/PlayerRecord.hpp, whose table of fields says how each is
// stored); start-up resets it, reads the file over it, and callers ask for it to be written.
//
// Reading is forgiving: a file that is not a JSON object is ignored whole (the defaults stand
// and the file is left alone until the next save), and a key whose stored value has the wrong
// type counts as absent. Writing is atomic, so a crash mid-save never loses the record.

#include <functional>
#include <random>
#include <string>
#include <vector>

#include "Classes/PlayerRecord.hpp"

namespace UserData {

using BuildDefaults = RecordDefaults;

// Seconds since the epoch, with fraction; the engine's clock unless a test sets another
// (an empty clock puts the engine's back).
using Clock = std::function<double()>;
void setClock(Clock clock);

// Seeds the UUID generator from the clock (the module's load, once per process).
void loadModule();
// The record to its first-launch state, then load().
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
