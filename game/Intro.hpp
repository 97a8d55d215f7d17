#pragma once
// The intro at the application start: the studio logo on a white screen with one of two splash
// sounds, ending in the main menu with a 300 ms cross-fade. A build may name a launch image
// that replaces it on every third launch (online): touching the picture opens the menu.
//
// Timeline: logo fades in and grows to 1.3x over 300 ms (out-back); the splash sound starts;
// 1500 ms later the logo fades out in 10 ms; then the sound stops and the menu is entered.

namespace Intro {

// Starts the intro (or the launch image) above every screen.
void start();

}  // namespace Intro
