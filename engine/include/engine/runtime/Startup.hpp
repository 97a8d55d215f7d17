#pragma once
// The start and the end of a run, the same on every backend: the Engine's content area from
// the game's formula, the clocks and the device profile, the engine's own dumps, then the
// game's start hook followed by the application-start event; at the end, the suspend and exit
// events.

#include "engine/Engine.hpp"
#include "engine/app/App.hpp"
#include "engine/system/DeviceProfile.hpp"

namespace engine {

// The content area for a screen of pixelWidth x pixelHeight, by the game's contentSize hook
// (320 x 480 when the game gives none or a size that is not positive).
ContentArea contentAreaFor(const GameHooks& hooks, int pixelWidth, int pixelHeight);
// The content area after the window became `windowPixelWidth` x `windowPixelHeight`: a phone's
// screen never changes shape under a running game, so the content keeps the size in units the
// game started with. A window of the same shape (within a pixel) is filled by stretching; any
// other shape shows the content as large as fits, centred, with bars beside or above it.
ContentArea letterboxedContentArea(const ContentArea& started, int windowPixelWidth, int windowPixelHeight);

// Puts `profile` into the engine and starts the system clock at the profile's start time (the
// real time now when it has none). Registers the dumps the engine answers itself: "tree",
// "content" (the content area now), and
// "name" (the current scene, null before the first) in "scene".
void prepareEngine(Engine& engine, const DeviceProfile& profile, double realNowSeconds);

// Reads the build settings (hooks.settingsFile, none when empty) with the device profile's
// overrides over them, throwing std::runtime_error when they cannot be read or an override is
// refused; then runs the game's start hook (what it throws is reported as an unhandled error;
// the run goes on), then dispatches applicationStart, then frees what was removed meanwhile.
void startGame(Engine& engine, const GameHooks& hooks);

// The game ends (the window closed, the game left by itself, the driver's `system exit` or the
// end of its script). A phone always suspends an app before it ends it, and the game saves
// what it must on suspend, so: applicationSuspend unless `suspended` (the run is suspended
// already), then applicationExit, then every queued file write lands.
void endGame(Engine& engine, bool suspended);

}  // namespace engine
