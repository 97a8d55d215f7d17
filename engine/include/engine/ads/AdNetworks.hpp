#pragma once
// The ad-network plug-ins of the platform: one plug-in per network ("admob", "applovin",
// "kidoz"), each speaking the same small event contract that the game's ad adapters rely on.
//
// Contract of one plug-in (AdPlugin):
//   - init(listener, options) starts the network and registers the one event listener (a later
//     init replaces it). The start is answered by an event {phase "init"} or, on failure, by an
//     event with isError set.
//   - load(kind, options) asks for an ad of a kind ("interstitial", "rewardedVideo",
//     "panelView"); it is answered by {phase "loaded", type kind} or {phase "failed", type kind,
//     isError true}. A load before the start was answered is recorded and otherwise ignored.
//   - isLoaded(kind): an ad of that kind is ready. A full-screen ad stops being ready when it is
//     shown; the panel stays ready once it has loaded.
//   - show(kind, options) shows the ready ad; show of a kind that is not ready does nothing.
//     The panel takes {"open": true} to show itself opened.
//   - A full-screen ad ends with the network's close phase ("closed"; "hidden" for AppLovin),
//     after the network's reward phase ("reward" for AdMob, "playbackEnded" for AppLovin) when
//     the reward was earned.
//   - hide(kind) hides the panel (no event).
// Every event reaches the listener later than the call that caused it, on the loop.
//
// On the desktop and headless a full-screen ad is a placeholder drawn in-engine over the whole
// content area (in the alert layer, above every screen) with a close button in its top-right
// corner; a rewarded placeholder earns its reward once it has been shown for kRewardAfterMs.
// The Kidoz panel is a small panel at the bottom of the screen with its handle on the right:
// tapping the handle opens or closes it; closing an opened panel sends "closed" of "panelView".
//
// How the networks answer by themselves comes from build settings:
//   adsStartAnswer  "init" (default) | "error" | "none"    the answer to a start
//   adsLoadAnswer   "loaded" (default) | "failed" | "none"  the answer to a load
//   adsAnswerDelay  ms before an automatic answer (default 300)
// With "none" nothing answers until a test or the driver calls answerStart / answerLoad.
// Tests and the driver may also show and close ads (show, close). The "ads" dump holds
// {"plugins": {network: describe()}}; the game adds its own part to the same dump.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Loop.hpp"
#include "engine/core/Types.hpp"

namespace engine {
class Graphics;
class Group;
namespace system {
class BuildSettings;
}
}  // namespace engine

namespace engine::ads {

// What a plug-in tells its listener. `name` is the plug-in's own label, for log lines.
struct AdEvent {
    std::string phase;
    std::string type;  // the ad kind the event is about; empty for the start answer
    bool isError = false;
    std::string name;
    nlohmann::json toJson() const;
};

using AdListener = std::function<void(const AdEvent&)>;

// What tells one network apart from the others.
struct NetworkTraits {
    std::string name;         // "admob", "applovin", "kidoz"
    std::string label;        // shown on the placeholder and in event names
    std::string closePhase;   // "closed" or "hidden"
    std::string rewardPhase;  // empty: the network sends none
    std::vector<std::string> kinds;
};

class PlaceholderAd;
class KidozPanel;

class AdPlugin {
public:
    // Where a plug-in draws and how it reads its settings; all must outlive the plug-in.
    struct Context {
        Loop& loop;
        Group& layer;  // the full-screen ad and the panel
        std::function<Vec2()> contentSize;
        std::function<Graphics*()> graphics;  // null: no texts are drawn
        std::function<const system::BuildSettings&()> settings;
    };
    static constexpr double kRewardAfterMs = 5000;

    AdPlugin(NetworkTraits traits, Context context);
    ~AdPlugin();
    AdPlugin(const AdPlugin&) = delete;
    AdPlugin& operator=(const AdPlugin&) = delete;

    const NetworkTraits& traits() const { return m_traits; }

    // --- The contract (see the top of this file) ---
    void init(AdListener listener, const nlohmann::json& options);
    void load(const std::string& kind, const nlohmann::json& options = nullptr);
    bool isLoaded(const std::string& kind) const;
    void show(const std::string& kind, const nlohmann::json& options = nullptr);
    // An empty kind hides whatever is shown that can be hidden (the panel).
    void hide(const std::string& kind = "");

    // --- Driving from outside (tests, the driver); each answers false when there was nothing
    // to answer: no start pending, no load of that kind pending, no ad of that kind showing. ---
    bool answerStart(bool success);
    bool answerLoad(const std::string& kind, bool filled);
    // The shown full-screen ad closes; `rewarded` sends the reward phase first (when the network
    // has one). For the panel: an opened panel closes (collapses).
    bool close(const std::string& kind, bool rewarded);
    // Taps the panel's handle: an open panel closes, a closed one opens. False without a panel.
    bool togglePanel();

    bool started() const { return m_started; }
    bool isShowing(const std::string& kind) const;
    bool isPanelOpen() const;
    // State and every call received, oldest first: {"started", "startPending", "loaded",
    // "pendingLoads", "showing", "panelOpen", "calls": [{"call", "kind", "options", "time"}]}.
    nlohmann::json describe() const;

private:
    void record(const std::string& call, const std::string& kind, const nlohmann::json& options);
    void send(AdEvent event);
    void scheduleAutoAnswer(std::function<void()> answer);
    std::string setting(const std::string& name, const std::string& fallback) const;
    void showFullScreen(const std::string& kind);
    void showPanel(bool open);
    void endFullScreen(bool rewarded);
    void onPanelToggled(bool nowOpen);

    NetworkTraits m_traits;
    Context m_context;
    AdListener m_listener;
    bool m_startPending = false;
    bool m_started = false;
    std::map<std::string, bool> m_loaded;
    std::map<std::string, int> m_pendingLoads;
    std::unique_ptr<PlaceholderAd> m_fullScreen;
    std::unique_ptr<KidozPanel> m_panel;
    nlohmann::json m_calls = nlohmann::json::array();
    std::shared_ptr<char> m_alive = std::make_shared<char>(0);
};

// The three plug-ins of the platform, by network name.
class AdNetworks {
public:
    explicit AdNetworks(AdPlugin::Context context);
    ~AdNetworks();
    AdNetworks(const AdNetworks&) = delete;
    AdNetworks& operator=(const AdNetworks&) = delete;

    AdPlugin& admob() { return *m_admob; }
    AdPlugin& appLovin() { return *m_appLovin; }
    AdPlugin& kidoz() { return *m_kidoz; }
    // The plug-in of `network`; null for a name the platform has no plug-in for.
    AdPlugin* plugin(const std::string& network);
    // {"plugins": {"admob": ..., "applovin": ..., "kidoz": ...}}
    nlohmann::json describe() const;
    // Every plug-in as the platform made it: not started, nothing loaded or shown, no calls
    // recorded. For a test harness that runs many sessions on one engine; pointers to the old
    // plug-ins are no longer valid.
    void reset();

private:
    AdPlugin::Context m_context;
    std::unique_ptr<AdPlugin> m_admob;
    std::unique_ptr<AdPlugin> m_appLovin;
    std::unique_ptr<AdPlugin> m_kidoz;
};

}  // namespace engine::ads
