#pragma once
// The one event loop: a millisecond clock, one-shot and repeating timers, per-frame listeners,
// work posted from outside sources (network, audio, alerts), and the unhandled-error hook.
//
// Time is an input: the loop never reads a clock of its own. A backend drives it with
// advanceTo(t): the SDL backend with the real time since start, the headless backend with a
// virtual time that moves only when told. Within advanceTo, every timer fires at its exact due
// time (now() reads the due time inside its callback) and every frame runs at a multiple of
// kFramePeriod, in time order; a timer and a frame due at the same instant run timer first.
// So "650 ms after the tap" is exact on the virtual clock and a test is instant.
//
// Everything a listener or callback throws is caught here and reported through the unhandled-
// error hook (message and stack trace); the loop goes on with the next event.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Lifetime.hpp"
#include "engine/core/Subscription.hpp"

namespace engine {

struct UnhandledError {
    std::string message;
    std::string stackTrace;
};

class Loop;

// A scheduled timer. Copyable; cancel() from any copy. Does nothing once the timer is done.
class TimerHandle {
public:
    TimerHandle() = default;
    void cancel();
    bool pending() const;

private:
    friend class Loop;
    TimerHandle(Loop* loop, std::uint64_t id, std::weak_ptr<char> loopAlive)
        : m_loop(loop), m_id(id), m_loopAlive(std::move(loopAlive)) {}
    Loop* m_loop = nullptr;
    std::uint64_t m_id = 0;
    std::weak_ptr<char> m_loopAlive;
};

class Loop {
public:
    static constexpr double kFramePeriod = 1000.0 / 60.0;  // ms, 60 frames per second

    Loop();
    Loop(const Loop&) = delete;
    Loop& operator=(const Loop&) = delete;

    // Milliseconds since start (0 at construction).
    double now() const { return m_now; }
    // Wall-clock time in seconds since the epoch, with fraction. The backend sets the origin
    // (real time on the desktop, the device profile's `time` headless); it moves with now().
    double systemTime() const { return m_systemOrigin + m_now / 1000.0; }
    void setSystemTimeOrigin(double secondsSinceEpoch) { m_systemOrigin = secondsSinceEpoch - m_now / 1000.0; }
    // Number of frames run so far.
    std::uint64_t frameCount() const { return m_frames; }

    // One-shot timer: fn runs once, `delayMs` from now (a delay of 0 runs at the next step, not
    // inside this call). When `owner` dies first the timer is dropped without running.
    TimerHandle after(double delayMs, std::function<void()> fn, Lifetime::Watch owner = {});
    // Repeating timer: fn runs every `periodMs`, `iterations` times (0 = until cancelled).
    // fn receives the 1-based count of the run. Periods below 1 ms count as 1 ms.
    TimerHandle every(double periodMs, std::function<void(int count)> fn, int iterations = 0,
                      Lifetime::Watch owner = {});

    // Per-frame listener, called once per frame with now(). Listeners added during a frame run
    // from the next frame on; removing one during a frame takes effect at once.
    Subscription onFrame(std::function<void(double now)> fn, Lifetime::Watch owner = {});

    // Runs fn on the loop at the next step (network, audio and alert completions come here).
    void post(std::function<void()> fn);

    // Moves the clock to `target` ms, firing due timers, posted work and frames in time order.
    void advanceTo(double target);
    // Shorthand: advanceTo(now() + ms).
    void advance(double ms) { advanceTo(m_now + ms); }
    // Runs posted work now without moving the clock.
    void drainPosted();

    // Something that keeps the loop busy: settle-style drivers wait until none reports busy.
    // Pending one-shot timers and posted work count on their own.
    Subscription addActivity(std::function<bool()> busy);
    bool hasPendingOneShot() const;
    // Milliseconds from now() until the next timer is due (0 while work is posted); nullopt
    // when no timer is pending. A backend that sleeps longer than a frame wakes by then.
    std::optional<double> msUntilNextTimer() const;
    bool busy() const;

    // Unhandled errors from any callback. Without a hook the error is written to stderr.
    void setUnhandledErrorHandler(std::function<void(const UnhandledError&)> hook) { m_errorHook = std::move(hook); }
    // Runs fn, reporting whatever it throws. Every callback the engine calls goes through here.
    void guard(const std::function<void()>& fn);
    void reportError(const std::string& message, const std::string& stackTrace);

private:
    friend class TimerHandle;
    struct Timer {
        std::uint64_t id;
        double period;
        int iterations;  // 0 = endless
        int count = 0;
        std::function<void(int)> fn;
        Lifetime::Watch owner;
    };
    struct FrameListener {
        std::uint64_t id;
        std::function<void(double)> fn;
        Lifetime::Watch owner;
        bool removed = false;
    };
    using TimerKey = std::pair<double, std::uint64_t>;  // due time, order of scheduling

    TimerHandle schedule(double delay, Timer timer);
    void cancelTimer(std::uint64_t id);
    bool timerPending(std::uint64_t id) const;
    void fireTimer(std::map<TimerKey, Timer>::iterator it);
    void runFrame();

    double m_now = 0;
    double m_systemOrigin = 0;
    std::uint64_t m_frames = 0;
    std::uint64_t m_nextId = 1;
    std::map<TimerKey, Timer> m_timers;
    std::map<std::uint64_t, TimerKey> m_timerKeys;
    std::vector<std::shared_ptr<FrameListener>> m_frameListeners;
    std::vector<std::function<void()>> m_posted;
    std::map<std::uint64_t, std::function<bool()>> m_activities;
    std::function<void(const UnhandledError&)> m_errorHook;
    std::shared_ptr<char> m_alive = std::make_shared<char>(0);
};

// An exception that records the stack where it was thrown, so the unhandled-error report
// carries the place of the fault rather than the loop's dispatch.
class ScriptError : public std::exception {
public:
    explicit ScriptError(std::string message);
    const char* what() const noexcept override { return m_message.c_str(); }
    const std::string& stackTrace() const { return m_stack; }

private:
    std::string m_message;
    std::string m_stack;
};

// Text of the current call stack, one frame a line, innermost first, each frame as
// "<function> (<source file>:<line>)": the demangled function name and the source file's name
// without any folder, read from the program's debug information (inlined calls are frames of
// their own). Frames without debug information (the system's libraries) are left out, so the
// text holds no address, no library or program path and nothing that names the user or the
// machine. `skip` frames are left out first; 1 leaves out this function's own.
std::string currentStackTrace(int skip = 1);

}  // namespace engine
