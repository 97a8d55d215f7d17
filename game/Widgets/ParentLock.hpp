#pragma once
// The parental gate: before a grown-up action runs (settings, a store link, the maker's social
// page), a modal window asks a small sum and offers the digits 1 to 9; only a tap on the right
// digit runs the action. Every grown-up action of the game goes through this one module.
//
// Calling order for every caller:
//   play "Resource/Sounds/navigationBlocked.mp3" on the first free channel from 2 (the caller's sound)
//   ParentLock::get().create([] { openTheStore(); });                  // the guarded action
//   ParentLock::get().create([this] { ... }, lifetime().watch());      // one that needs its owner
//
// The window is kept by the widget kit under "WIN_PARENT_LOCK" (other screens look it up by that
// name to close it on the back key); its answer buttons are "BUT_1" ... "BUT_9". One try only:
// a wrong digit, the close button or the time-out closes the gate and drops the action. The gate
// keeps the last caller's action (`dump globals` shows whether there is one as
// "parentLockCallback"); a new create() replaces it.

#include <functional>
#include <optional>

#include "engine/core/Lifetime.hpp"
#include "engine/core/Loop.hpp"

class ParentLock {
public:
    static constexpr const char* kWindowName = "WIN_PARENT_LOCK";
    static constexpr int kTitleStringId = 30;  // gate.title

    // The module of this run (kept in the globals). Made on first use; making it allows all four
    // screen orientations in the widget kit.
    static ParentLock& get();

    ParentLock();
    ParentLock(const ParentLock&) = delete;
    ParentLock& operator=(const ParentLock&) = delete;

    // Opens the gate for `action`: cancels a pending self-closing, draws two operands from 1 to 4
    // (both `debugOperand` on a debug device), opens the window over every screen and, when
    // `timeout` is above 0, closes it again `timeout` seconds later unless it was answered.
    // A right answer closes the window, then runs `action` if `owner` is still alive (the
    // default Watch belongs to nothing: for an action that captures only values).
    void create(std::function<void()> action, engine::Lifetime::Watch owner = {});

    // Whether the gate holds an action (the last one given; a wrong answer does not clear it).
    bool hasAction() const { return static_cast<bool>(m_action); }

    // Seconds an unanswered gate stays open, default 7; 0 or less: it stays until answered.
    double timeout = 7;
    // Both operands on a debug device, so the question never changes there; default 2 (2 + 2).
    int debugOperand = 2;

    // Whether a self-closing is pending.
    bool closePending() const { return m_closeTimer.pending(); }

private:
    void answer(int digit, int expected);
    void scheduleClose();

    std::function<void()> m_action;
    engine::Lifetime::Watch m_actionOwner;
    engine::TimerHandle m_closeTimer;
    engine::Lifetime m_lifetime;  // the close timer is dropped with the module
};
