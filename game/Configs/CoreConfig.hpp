#pragma once
// Settings shared by every game of the code base. Loading sets its globals (Globals.hpp,
// "Configuration: CoreConfig") and seeds the random generator with the current time.

#include <cstdint>

namespace CoreConfig {
// Runs the module once per process; a second call changes nothing.
void load();

// The seed of the game's random generator: the run's own seed where the device profile has one
// (a driver script's `set seed`, so that a seeded run replays exactly), else `secondsSinceEpoch`
// in whole seconds.
std::uint32_t randomSeed(double secondsSinceEpoch);
}  // namespace CoreConfig

// True when this device's identifier stands in the build's debug-device list; asked afresh on
// every call.
bool isDebugDevice();
