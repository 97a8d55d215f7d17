#pragma once
// A subscription to an event source; unsubscribes when destroyed or reset.

#include <functional>
#include <utility>

namespace engine {

class Subscription {
public:
    Subscription() = default;
    explicit Subscription(std::function<void()> cancel) : m_cancel(std::move(cancel)) {}
    Subscription(Subscription&& o) noexcept : m_cancel(std::exchange(o.m_cancel, nullptr)) {}
    Subscription& operator=(Subscription&& o) noexcept {
        if (this != &o) {
            reset();
            m_cancel = std::exchange(o.m_cancel, nullptr);
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { reset(); }

    void reset() {
        if (auto c = std::exchange(m_cancel, nullptr)) c();
    }
    // Keeps the subscription for the rest of the run.
    void release() { m_cancel = nullptr; }

private:
    std::function<void()> m_cancel;
};

}  // namespace engine
