/*
 * Holds what the plug-in adapters share: the plug-in handle, the start callback, one listener slot
 * for loads and the one-shot close callback. Each plug-in event enters at onEvent, which settles a
 * failed start, lets the derived class act through handlePhase, then tidies the slot and logs.
 */
#include "Classes/AdNetworks/NetworkAdAdapter.hpp"

#include "Libs/GoogleAnalytics/ga.hpp"
#include "Services/Analytics.hpp"
#include "Services/Log.hpp"
#include "engine/Engine.hpp"

namespace {

std::string orNil(const std::string& text) { return text.empty() ? "nil" : text; }

}  // namespace

NetworkAdAdapter::NetworkAdAdapter(std::string network, std::string logPrefix)
    : m_network(std::move(network)),
      m_logPrefix(std::move(logPrefix)),
      m_plugin(engine::current().ads().plugin(m_network)) {
    if (!m_plugin) throw std::logic_error("the platform has no ad plug-in for " + m_network);
}

NetworkAdAdapter::~NetworkAdAdapter() = default;

void NetworkAdAdapter::startPlugin(AdStartCallback startCallback, const nlohmann::json& options) {
    m_startCallback = std::move(startCallback);
    std::weak_ptr<char> alive = m_alive;
    m_plugin->init(
        [this, alive](const engine::ads::AdEvent& event) {
            // The plug-in may hold this function longer than the adapter lives; the expired token
            // then keeps the event from using a dangling this.
            if (!alive.expired()) onEvent(event);
        },
        options);
}

void NetworkAdAdapter::onEvent(const engine::ads::AdEvent& event) {
    // An error of any phase that arrives while the start is pending counts as a failed start.
    if (event.isError && m_startCallback) {
        AdStartCallback start = std::move(m_startCallback);
        m_startCallback = nullptr;
        start(false);
    }
    handlePhase(event);
    settleSlot();
    const std::string line = m_logPrefix + "Response " + orNil(event.type) + " " + orNil(event.name) + ": phase " +
                             orNil(event.phase) + ", isError " + (event.isError ? "true" : "false");
    if (event.isError)
        services::LOGGER().error("Ads", line);
    else
        services::LOGGER().dump("Ads", line);
}

void NetworkAdAdapter::onStarted() {
    // Set before the callback runs, because the manager loads its first ads from inside it and
    // load refuses them while the flag is false.
    m_didInit = true;
    if (!m_startCallback) return;
    AdStartCallback start = std::move(m_startCallback);
    m_startCallback = nullptr;
    start(true);
}

void NetworkAdAdapter::fillSlot(AdLoadListener listener) {
    if (m_counted && listener) ++m_listenerCount;
    m_loadedListener = std::move(listener);
}

void NetworkAdAdapter::reportToSlot(const std::string& kind, bool success) {
    if (!m_loadedListener) return;
    AdLoadListener listener = m_loadedListener;  // the listener may load again and refill the slot
    if (m_counted && m_listenerCount > 0) --m_listenerCount;
    listener(m_network, kind, success);
}

void NetworkAdAdapter::settleSlot() {
    // Runs after the reports: two loads with listeners make the count 2, the first answer lowers
    // it to 1 and the slot stays, the second empties it. A listener that loads again raises the
    // count and so keeps its new entry.
    if (m_counted && m_listenerCount == 0) m_loadedListener = nullptr;
}

void NetworkAdAdapter::runCloseCallback(std::optional<bool> argument) {
    if (!m_callback) return;
    AdCloseCallback callback = std::move(m_callback);
    // Emptied before the call, so a callback set from inside it survives for the next ad.
    m_callback = nullptr;
    callback(argument);
}

void NetworkAdAdapter::pauseAnalytics(bool ignore) {
    if (services::ga()) services::ga()->setIgnore(ignore);
}

nlohmann::json NetworkAdAdapter::describe() const {
    return {{"didInit", m_didInit},
            {"startPending", static_cast<bool>(m_startCallback)},
            {"didSkipReward", m_didSkipReward},
            {"hasCallback", static_cast<bool>(m_callback)},
            {"hasListener", static_cast<bool>(m_loadedListener)},
            {"listenerCount", m_listenerCount}};
}
