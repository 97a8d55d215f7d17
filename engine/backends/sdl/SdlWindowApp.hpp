#pragma once
// The desktop backend: a resizable window, 60 frames a second in real time.
//
// Each pass of the main loop: deliver the SDL events that arrived (see SdlEventMapper), move
// the engine's clock to the real milliseconds since start, draw the stage and show it, and
// sleep to the next frame. A frame is drawn only when it would differ from the one the window
// shows (SdlGraphics::frameFingerprint) or the window asks for it (uncovered, resized, shown
// again), so a screen where nothing moves takes almost no processor time; once it has stood
// still for half a second the loop also wakes less often (at the next timer, at most every
// 50 ms, and at once for any event). While the window is minimised the game is suspended: the clock stops (a
// phone runs no timers for a suspended app), nothing is drawn, and the system time is put
// back on the wall clock at resume. A stall of the machine longer than 250 ms is not caught up
// frame by frame: the clock skips it.
//
// The run ends when the window is closed or the game asks to leave: applicationExit is
// dispatched, then the Engine is torn down before SDL quits.

#include "engine/app/App.hpp"
#include "engine/system/DeviceProfile.hpp"

namespace engine::sdl {

// Runs the game in a window; the run's directories must be set. Returns the exit status
// (1 when SDL cannot open the window).
int runWindow(const GameHooks& hooks, DeviceProfile profile);

}  // namespace engine::sdl
