/*
 * Drives timers, frame listeners and posted work on one clock that moves only in advanceTo. Each
 * step there runs whichever is earlier, the next timer or the next frame, and then drains the
 * posted work. These callbacks go through guard, which turns an exception into a report so that
 * the loop carries on. Handles and subscriptions watch m_alive and do nothing once the loop is
 * gone.
 */
#include "engine/core/Loop.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <exception>

namespace engine {

void TimerHandle::cancel() {
    if (m_loop && !m_loopAlive.expired()) m_loop->cancelTimer(m_id);
}

bool TimerHandle::pending() const { return m_loop && !m_loopAlive.expired() && m_loop->timerPending(m_id); }

Loop::Loop() = default;

TimerHandle Loop::schedule(double delay, Timer timer) {
    const std::uint64_t id = timer.id;
    // The fresh number in the key breaks ties, so timers due at the same time fire in the order
    // they were scheduled. The timer's own id stays the same across repeats, which keeps its
    // handle valid.
    const TimerKey key{m_now + std::max(0.0, delay), m_nextId++};
    m_timerKeys[id] = key;
    m_timers.emplace(key, std::move(timer));
    return TimerHandle(this, id, m_alive);
}

TimerHandle Loop::after(double delayMs, std::function<void()> fn, Lifetime::Watch owner) {
    Timer t{m_nextId++, delayMs, 1, 0, [f = std::move(fn)](int) { f(); }, owner};
    return schedule(delayMs, std::move(t));
}

TimerHandle Loop::every(double periodMs, std::function<void(int)> fn, int iterations, Lifetime::Watch owner) {
    // Zero iterations means endless, and a negative number becomes zero. The period is at least 1
    // ms because a repeat due again at the same instant would keep advanceTo from ever finishing.
    Timer t{m_nextId++, std::max(1.0, periodMs), std::max(0, iterations), 0, std::move(fn), owner};
    return schedule(t.period, std::move(t));
}

void Loop::cancelTimer(std::uint64_t id) {
    auto k = m_timerKeys.find(id);
    if (k == m_timerKeys.end()) return;
    m_timers.erase(k->second);
    m_timerKeys.erase(k);
}

bool Loop::timerPending(std::uint64_t id) const { return m_timerKeys.count(id) != 0; }

Subscription Loop::onFrame(std::function<void(double)> fn, Lifetime::Watch owner) {
    auto listener = std::make_shared<FrameListener>(FrameListener{m_nextId++, std::move(fn), owner});
    m_frameListeners.push_back(listener);
    std::weak_ptr<FrameListener> weak = listener;
    std::weak_ptr<char> alive = m_alive;
    return Subscription([weak, alive] {
        if (alive.expired()) return;
        // Only marks the listener: runFrame may be walking the list by index right now, and it
        // erases marked entries after its pass.
        if (auto l = weak.lock()) l->removed = true;
    });
}

void Loop::post(std::function<void()> fn) { m_posted.push_back(std::move(fn)); }

void Loop::drainPosted() {
    // Work posted while draining runs in the same drain, in order.
    for (std::size_t i = 0; i < m_posted.size(); ++i) {
        // Moved out first, since the call may post more work and so relocate the elements of
        // m_posted.
        auto fn = std::move(m_posted[i]);
        guard(fn);
    }
    m_posted.clear();
}

Subscription Loop::addActivity(std::function<bool()> busy) {
    const auto id = m_nextId++;
    m_activities[id] = std::move(busy);
    std::weak_ptr<char> alive = m_alive;
    return Subscription([this, id, alive] {
        if (!alive.expired()) m_activities.erase(id);
    });
}

// Repeating timers do not count, even one limited to five runs, so an endless timer cannot keep
// the loop busy forever.
bool Loop::hasPendingOneShot() const {
    for (const auto& [key, t] : m_timers)
        if (t.iterations == 1 && t.owner.alive()) return true;
    return false;
}

bool Loop::busy() const {
    if (!m_posted.empty() || hasPendingOneShot()) return true;
    for (const auto& [id, f] : m_activities)
        if (f()) return true;
    return false;
}

void Loop::fireTimer(std::map<TimerKey, Timer>::iterator it) {
    Timer timer = std::move(it->second);
    m_timerKeys.erase(timer.id);
    m_timers.erase(it);
    if (!timer.owner.alive()) return;
    ++timer.count;
    const bool more = timer.iterations == 0 || timer.count < timer.iterations;
    const int count = timer.count;
    auto fn = timer.fn;
    // Rescheduled before the callback runs, so that the callback can cancel its own next run. With
    // 3 iterations, counts 1 and 2 reschedule and count 3 does not.
    if (more) schedule(timer.period, std::move(timer));
    guard([&] { fn(count); });
}

void Loop::runFrame() {
    ++m_frames;
    // Listeners added while this frame runs wait for the next one.
    const std::size_t n = m_frameListeners.size();
    for (std::size_t i = 0; i < n && i < m_frameListeners.size(); ++i) {
        auto l = m_frameListeners[i];
        if (l->removed || !l->owner.alive()) continue;
        guard([&] { l->fn(m_now); });
    }
    std::erase_if(m_frameListeners, [](const auto& l) { return l->removed || !l->owner.alive(); });
}

std::optional<double> Loop::msUntilNextTimer() const {
    if (!m_posted.empty()) return 0.0;
    if (m_timers.empty()) return std::nullopt;
    return std::max(0.0, m_timers.begin()->first.first - m_now);
}

void Loop::advanceTo(double target) {
    drainPosted();
    while (true) {
        // Computed from the frame count rather than added up, so rounding errors do not build up
        // over a long run.
        const double nextFrame = static_cast<double>(m_frames + 1) * kFramePeriod;
        auto timer = m_timers.begin();
        const bool timerDue = timer != m_timers.end() && timer->first.first <= target;
        const bool frameDue = nextFrame <= target + 1e-9;
        if (!timerDue && !frameDue) break;
        // On a tie the timer goes first, so the frame sees what the timer changed.
        if (timerDue && (!frameDue || timer->first.first <= nextFrame)) {
            m_now = std::max(m_now, timer->first.first);
            fireTimer(timer);
        } else {
            m_now = std::max(m_now, nextFrame);
            runFrame();
        }
        drainPosted();
    }
    m_now = std::max(m_now, target);
}

void Loop::reportError(const std::string& message, const std::string& stackTrace) {
    if (m_errorHook) {
        auto hook = m_errorHook;
        try {
            hook(UnhandledError{message, stackTrace});
        } catch (...) {
            std::fprintf(stderr, "error while reporting an unhandled error: %s\n", message.c_str());
        }
    } else {
        std::fprintf(stderr, "unhandled error: %s\n%s\n", message.c_str(), stackTrace.c_str());
    }
}

void Loop::guard(const std::function<void()>& fn) {
    try {
        fn();
    } catch (const ScriptError& e) {
        reportError(e.what(), e.stackTrace());
    } catch (const std::exception& e) {
        // The throwing frames are already unwound here, so this trace shows only the way to guard;
        // a ScriptError brings the trace taken when it was constructed.
        reportError(e.what(), currentStackTrace(2));
    } catch (...) {
        reportError("unknown exception", currentStackTrace(2));
    }
}

ScriptError::ScriptError(std::string message) : m_message(std::move(message)), m_stack(currentStackTrace(2)) {}

}  // namespace engine
