#pragma once
// The ad manager, published as the global adManager. Only the puzzle counter exists so far:
// the board raises it once per completed puzzle and the interstitial pacing reads it.

class AdManagerNew {
public:
    // Completed puzzles since the last interstitial, counting from 1 after every init.
    int puzzleCount = 1;
};
