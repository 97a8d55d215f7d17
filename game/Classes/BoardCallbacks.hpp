#pragma once
// What the puzzle board tells the screen that shows it. The screen hands them to the board
// (Manager::setScreenCallbacks) with its own lifetime, so they never run once the screen is
// gone; each may be empty and is then skipped.

#include <functional>

#include "engine/core/Lifetime.hpp"

struct BoardCallbacks {
    std::function<void()> particlesStartCallback;   // completion begins
    std::function<void()> particlesEndCallback;     // reward over; may run many times per puzzle
    std::function<void(bool hidden)> edgesChanged;  // edges-only mode switched, or read back from a save
    engine::Lifetime::Watch owner;                  // the screen's lifetime

    void completionStarts() const {
        if (particlesStartCallback && owner.alive()) particlesStartCallback();
    }
    void rewardOver() const {
        if (particlesEndCallback && owner.alive()) particlesEndCallback();
    }
    void edgesShown(bool hidden) const {
        if (edgesChanged && owner.alive()) edgesChanged(hidden);
    }
};
