/*
 * Keeps the alerts that are showing in a stack, the newest at the back, and takes each one down
 * again. A button touch and a press through the host both end in press, which removes the alert
 * and then calls its listener. close and the back keys go straight to remove, so the listener is
 * not called. Callbacks and hosts that can outlast the service hold a weak pointer to m_alive and
 * check it before they use the service.
 */
#include "engine/system/Alerts.hpp"

#include <algorithm>

#include "engine/core/Loop.hpp"
#include "engine/display/Group.hpp"
#include "engine/input/Input.hpp"
#include "system/AlertView.hpp"

namespace engine::system {

struct Alerts::Entry {
    // The id in `info` is what the other methods search by.
    AlertInfo info;
    Listener listener;
    // Checked before each use, since the view belongs to the layer and may be gone before the
    // entry.
    Handle<DisplayObject> view;
};

namespace {

class ServiceHost final : public AlertHost {
public:
    ServiceHost(Alerts& alerts, std::weak_ptr<char> alive) : m_alerts(alerts), m_alive(std::move(alive)) {}
    PressResult pressTopmost(int index) override {
        // Must come before any use of m_alerts, which is a dangling reference once the service has
        // been destroyed.
        if (m_alive.expired()) return {false, "no alert is showing"};
        return m_alerts.pressTopmost(index);
    }

private:
    Alerts& m_alerts;
    std::weak_ptr<char> m_alive;
};

}  // namespace

Alerts::Alerts(Context context) : m_context(std::move(context)) {}

Alerts::~Alerts() {
    // The views sit in the layer and not in the service, so they would stay on screen if they were
    // not removed here.
    for (auto& entry : m_stack)
        if (auto* view = entry->view.get()) view->removeSelf();
}

AlertId Alerts::show(std::string title, std::string message, std::vector<std::string> buttons, Listener onPress) {
    // Guarantees that every alert has a button 1, which leaves the user a way to close it.
    if (buttons.empty()) buttons.push_back("OK");
    auto entry = std::make_unique<Entry>();
    entry->info = AlertInfo{m_nextId++, std::move(title), std::move(message), std::move(buttons)};
    entry->listener = std::move(onPress);
    const AlertId id = entry->info.id;
    std::weak_ptr<char> alive = m_alive;
    // Both the getter and its result may be null; the alert is then built without texts.
    Graphics* graphics = m_context.graphics ? m_context.graphics() : nullptr;
    // The callback captures the id and not the entry, so a press that arrives after the alert has
    // closed finds nothing and does nothing.
    entry->view = buildAlertView(m_context.layer, m_context.input, graphics, m_context.contentSize(), entry->info,
                                 [this, alive, id](int index) {
                                     if (!alive.expired()) press(id, index);
                                 });
    m_stack.push_back(std::move(entry));
    listenToKeys();
    return id;
}

bool Alerts::close(AlertId id) {
    if (!find(id)) return false;
    remove(id);
    return true;
}

AlertHost::PressResult Alerts::pressTopmost(int index) {
    if (m_stack.empty()) return {false, "no alert is showing"};
    const AlertInfo& top = m_stack.back()->info;
    const int buttons = static_cast<int>(top.buttons.size());
    // Indexes are 1-based: for an alert with three buttons, 0 and 4 are refused with a message
    // that names the range.
    if (index < 1 || index > buttons)
        return {false, "the alert \"" + top.title + "\" has buttons 1 to " + std::to_string(buttons) + ", not " +
                           std::to_string(index)};
    // press erases the entry that `top` refers to, so `top` must not be used after this call.
    m_context.loop.guard([&] { press(top.id, index); });
    return {true, {}};
}

void Alerts::press(AlertId id, int index) {
    Entry* entry = find(id);
    if (!entry) return;
    // The order matters: remove destroys the entry, so the listener is moved out first. It runs
    // last, when the alert has already left the stack, so it can show another alert, and a
    // repeated press of the same id finds no entry.
    Listener listener = std::move(entry->listener);
    remove(id);
    if (listener) listener(index);
}

bool Alerts::isShowing(AlertId id) const { return find(id) != nullptr; }

std::vector<AlertInfo> Alerts::showing() const {
    std::vector<AlertInfo> out;
    // Walks from the back, so the topmost alert comes first; describe keeps this order.
    for (auto it = m_stack.rbegin(); it != m_stack.rend(); ++it) out.push_back((*it)->info);
    return out;
}

nlohmann::json Alerts::describe() const {
    nlohmann::json out = nlohmann::json::array();
    for (const AlertInfo& a : showing())
        out.push_back({{"id", a.id}, {"title", a.title}, {"message", a.message}, {"buttons", a.buttons}});
    return out;
}

std::unique_ptr<AlertHost> Alerts::makeHost() { return std::make_unique<ServiceHost>(*this, m_alive); }

Alerts::Entry* Alerts::find(AlertId id) {
    for (auto& e : m_stack)
        if (e->info.id == id) return e.get();
    return nullptr;
}

const Alerts::Entry* Alerts::find(AlertId id) const {
    for (const auto& e : m_stack)
        if (e->info.id == id) return e.get();
    return nullptr;
}

void Alerts::remove(AlertId id) {
    const auto it = std::find_if(m_stack.begin(), m_stack.end(), [id](const auto& e) { return e->info.id == id; });
    // An id that is no longer on the stack is ignored.
    if (it == m_stack.end()) return;
    if (auto* view = (*it)->view.get()) view->removeSelf();
    m_stack.erase(it);
}

// Subscribed afresh on every show so that the alerts hear keys before any screen that started
// listening meanwhile (the newest listener is asked first).
void Alerts::listenToKeys() {
    m_keys = m_context.input.addKeyListener([this](const KeyEvent& e) { return onKey(e); });
}

bool Alerts::onKey(const KeyEvent& event) {
    // A key that went down on an alert also goes up there, even once the alert has closed:
    // the back key that dismissed it must not reach the screen behind on its way up.
    if (event.phase == KeyPhase::up && m_heldKeys.erase(event.name) != 0) return true;
    // Without an alert, keys pass on to the other listeners.
    if (m_stack.empty()) return false;
    if (event.phase == KeyPhase::down) {
        m_heldKeys.insert(event.name);
        // Closes only the topmost alert, and does so without calling its listener.
        if (event.name == "back" || event.name == "deleteBack") remove(m_stack.back()->info.id);
    }
    // While an alert shows, the remaining keys are swallowed too, so the screen behind does not
    // react to them.
    return true;
}

}  // namespace engine::system
