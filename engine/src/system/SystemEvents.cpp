#include "engine/system/SystemEvents.hpp"

#include <cstdio>
#include <vector>

namespace engine {

const char* toString(SystemEventType type) {
    switch (type) {
        case SystemEventType::applicationStart: return "applicationStart";
        case SystemEventType::applicationSuspend: return "applicationSuspend";
        case SystemEventType::applicationResume: return "applicationResume";
        case SystemEventType::applicationExit: return "applicationExit";
    }
    return "?";
}

SystemEvents::SystemEvents(Loop& loop) : m_loop(loop) {
    m_echo = [](const UnhandledError& e) {
        std::fprintf(stderr, "unhandled error: %s\n%s", e.message.c_str(), e.stackTrace.c_str());
    };
    m_loop.setUnhandledErrorHandler([this](const UnhandledError& e) { reportError(e); });
}

SystemEvents::~SystemEvents() { m_loop.setUnhandledErrorHandler(nullptr); }

Subscription SystemEvents::addListener(Listener listener) {
    const auto id = m_nextId++;
    m_listeners[id] = std::move(listener);
    std::weak_ptr<char> alive = m_alive;
    return Subscription([this, id, alive] {
        if (!alive.expired()) m_listeners.erase(id);
    });
}

Subscription SystemEvents::addErrorListener(ErrorListener listener) {
    const auto id = m_nextId++;
    m_errorListeners[id] = std::move(listener);
    std::weak_ptr<char> alive = m_alive;
    return Subscription([this, id, alive] {
        if (!alive.expired()) m_errorListeners.erase(id);
    });
}

void SystemEvents::dispatch(SystemEventType type) {
    // Ids taken first: listeners added now wait for the next event, removed ones are skipped.
    std::vector<std::uint64_t> ids;
    for (const auto& [id, fn] : m_listeners) ids.push_back(id);
    const SystemEvent event{type};
    for (const auto id : ids) {
        const auto it = m_listeners.find(id);
        if (it == m_listeners.end()) continue;
        auto fn = it->second;
        m_loop.guard([&] { fn(event); });
    }
}

void SystemEvents::reportError(const UnhandledError& error) {
    if (m_echo) m_echo(error);
    std::vector<ErrorListener> listeners;
    for (const auto& [id, fn] : m_errorListeners) listeners.push_back(fn);
    // A hook that throws is not fed back into itself: that could loop for ever.
    for (const auto& fn : listeners) {
        try {
            fn(error);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "the unhandled-error hook failed: %s\n", e.what());
        } catch (...) {
            std::fprintf(stderr, "the unhandled-error hook failed\n");
        }
    }
}

}  // namespace engine
