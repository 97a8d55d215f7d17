#pragma once
// System events as the game hears them: the application start (once, right after start-up),
// suspend and resume (the window minimised and restored, the phone's home button), exit; and
// unhandled errors, which the loop reports from any callback that throws.
//
// The backend dispatches; listeners run on the loop, in the order they were added, each through
// Loop::guard. A listener added while an event is being dispatched hears the next event.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/core/Loop.hpp"
#include "engine/core/Subscription.hpp"

namespace engine {

enum class SystemEventType { applicationStart, applicationSuspend, applicationResume, applicationExit };

// "applicationStart", "applicationSuspend", "applicationResume", "applicationExit".
const char* toString(SystemEventType type);

struct SystemEvent {
    SystemEventType type = SystemEventType::applicationStart;
};

class SystemEvents {
public:
    // Becomes `loop`'s unhandled-error handler (and stays it for its lifetime).
    explicit SystemEvents(Loop& loop);
    ~SystemEvents();
    SystemEvents(const SystemEvents&) = delete;
    SystemEvents& operator=(const SystemEvents&) = delete;

    using Listener = std::function<void(const SystemEvent&)>;
    using ErrorListener = std::function<void(const UnhandledError&)>;

    Subscription addListener(Listener listener);
    // The game's unhandled-error hook. Several may be added; each hears every error.
    Subscription addErrorListener(ErrorListener listener);
    // Where the backend echoes every unhandled error before the listeners hear it (the headless
    // driver: standard output; the desktop: standard error). Default: standard error.
    void setErrorEcho(ErrorListener echo) { m_echo = std::move(echo); }

    // Delivers `type` to every listener now.
    void dispatch(SystemEventType type);
    // Delivers an unhandled error (what the loop does for a throwing callback).
    void reportError(const UnhandledError& error);

    // The game asks to leave (a phone's "back" on the first screen). The backend ends the run
    // after the current event: it dispatches applicationExit, then tears the Engine down.
    void requestExit() { m_exitRequested = true; }
    bool exitRequested() const { return m_exitRequested; }

private:
    Loop& m_loop;
    std::uint64_t m_nextId = 1;
    std::map<std::uint64_t, Listener> m_listeners;
    std::map<std::uint64_t, ErrorListener> m_errorListeners;
    ErrorListener m_echo;
    bool m_exitRequested = false;
    std::shared_ptr<char> m_alive = std::make_shared<char>(0);
};

}  // namespace engine
