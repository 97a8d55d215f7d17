#pragma once
// Immersive full-screen mode, asked for at start-up, at each resume and when the level grid
// opens (Android hides its bars again after a system dialog).

// Asks Android for the sticky immersive full-screen mode when the build wants it. A platform
// without the mode, or a failed request, changes nothing and stops nothing.
void setAndroidImmersive();
