#pragma once
// Native alerts: a title, a message and buttons, modal and above every screen. Each alert is
// drawn in the engine's alert layer as a dark backdrop over the whole content area, which takes
// every touch so that nothing behind it reacts, and a rounded panel with the title, the message
// and a row of buttons (a column when there are more than two).
//
// Alerts stack: a new alert shows above those already up; the topmost is the one a press or
// the back key reaches. While any alert shows, every key is taken by the alerts (nothing
// behind sees it); a "back" or "deleteBack" going down closes the topmost alert as a phone's
// back key dismisses a dialog, without calling its listener. A key that went down while an
// alert showed is also taken on its way up, after the alert has closed.
//
// Buttons are numbered from 1 (the first button). A button acts when a touch that began on it
// ends on it; the alert then closes and its listener runs with the button's index, after the
// alert has left the display, so the listener may show another alert.

#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Events.hpp"
#include "engine/core/Subscription.hpp"
#include "engine/core/Types.hpp"
#include "engine/system/AlertHost.hpp"

namespace engine {
class Graphics;
class Group;
class Input;
class Loop;
}  // namespace engine

namespace engine::system {

// Identifies an alert while it shows; 0 is no alert.
using AlertId = std::uint64_t;

struct AlertInfo {
    AlertId id = 0;
    std::string title;
    std::string message;
    std::vector<std::string> buttons;
};

class Alerts {
public:
    // Runs with the 1-based index of the pressed button.
    using Listener = std::function<void(int buttonIndex)>;

    struct Context {
        Loop& loop;
        Input& input;
        Group& layer;                         // where alerts are drawn (Engine::alertLayer)
        std::function<Vec2()> contentSize;    // the content area, in content units
        std::function<Graphics*()> graphics;  // null while none is installed: no texts drawn
    };

    explicit Alerts(Context context);
    ~Alerts();
    Alerts(const Alerts&) = delete;
    Alerts& operator=(const Alerts&) = delete;

    // Shows an alert on top of the others. No buttons gives one button "OK".
    AlertId show(std::string title, std::string message, std::vector<std::string> buttons, Listener onPress = {});
    // Closes the alert without calling its listener. False when it no longer shows.
    bool close(AlertId id);
    // Presses button `index` (1 = first) of the topmost alert, as a touch on it does.
    AlertHost::PressResult pressTopmost(int index);

    bool isShowing(AlertId id) const;
    std::size_t count() const { return m_stack.size(); }
    // The alerts that show, topmost first.
    std::vector<AlertInfo> showing() const;
    // The "alerts" dump: showing() as [{"id", "title", "message", "buttons"}], topmost first.
    nlohmann::json describe() const;

    // An AlertHost over these alerts (for the Engine's alertHost()); it answers "no alert is
    // showing" once the service is gone.
    std::unique_ptr<AlertHost> makeHost();

private:
    struct Entry;

    void press(AlertId id, int index);
    Entry* find(AlertId id);
    const Entry* find(AlertId id) const;
    void remove(AlertId id);
    bool onKey(const KeyEvent& event);
    void listenToKeys();

    Context m_context;
    std::vector<std::unique_ptr<Entry>> m_stack;  // bottom first
    AlertId m_nextId = 1;
    Subscription m_keys;
    std::set<std::string> m_heldKeys;  // went down while an alert showed; their "up" is taken too
    std::shared_ptr<char> m_alive = std::make_shared<char>(0);
};

}  // namespace engine::system
