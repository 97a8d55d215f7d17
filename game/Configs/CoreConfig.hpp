#pragma once
// Settings shared by every game of the code base. Loading sets its globals (Globals.hpp,
// "Configuration: CoreConfig") and seeds the random generator with the current time.

namespace CoreConfig {
// Runs the module once per process; a second call changes nothing.
void load();
}  // namespace CoreConfig

// True when this device's identifier stands in the build's debug-device list; asked afresh on
// every call.
bool isDebugDevice();
