/*
 * Plays the part of one ad network's plug-in: it records the calls it gets, tracks the start, the
 * pending loads and the loaded kinds, and reports results as events to the listener given to init.
 * The working order is init, load, show; a load before a successful start, or a show of a kind not
 * loaded, is recorded and otherwise ignored. Answers come from a timer steered by settings, or
 * from outside through answerStart and answerLoad, and both ways use up the same pending state.
 * Events leave through send.
 */
#include "engine/ads/AdNetworks.hpp"

#include <algorithm>

#include "ads/Placeholder.hpp"
#include "engine/system/BuildSettings.hpp"

namespace engine::ads {

namespace {
constexpr double kDefaultAnswerDelayMs = 300;
const std::string kPanel = "panelView";
}  // namespace

nlohmann::json AdEvent::toJson() const {
    return {{"phase", phase}, {"type", type}, {"isError", isError}, {"name", name}};
}

AdPlugin::AdPlugin(NetworkTraits traits, Context context)
    : m_traits(std::move(traits)), m_context(std::move(context)) {}

AdPlugin::~AdPlugin() = default;

// Secret settings handed over in the options (keys, tokens) are kept as "<secret>".
void AdPlugin::record(const std::string& call, const std::string& kind, const nlohmann::json& options) {
    nlohmann::json shown = options;
    if (shown.is_object() && m_context.settings)
        for (auto& value : shown)
            if (value.is_string()) value = m_context.settings().redact(value.get<std::string>());
    m_calls.push_back({{"call", call}, {"kind", kind}, {"options", shown}, {"time", m_context.loop.now()}});
}

std::string AdPlugin::setting(const std::string& name, const std::string& fallback) const {
    if (!m_context.settings) return fallback;
    return m_context.settings().text(name, fallback);
}

// Events go out on the loop, after the call that caused them; a plug-in destroyed meanwhile
// sends nothing.
void AdPlugin::send(AdEvent event) {
    // Callers leave the name empty, as the network's label is filled in here for each event.
    event.name = m_traits.label;
    std::weak_ptr<char> alive = m_alive;
    m_context.loop.post([this, alive, event = std::move(event)] {
        // The token is tested first, because the lambda holds a raw this and m_listener can be
        // read only while the plug-in exists.
        if (alive.expired() || !m_listener) return;
        AdListener listener = m_listener;  // the listener may replace itself
        listener(event);
    });
}

void AdPlugin::scheduleAutoAnswer(std::function<void()> answer) {
    double delay = kDefaultAnswerDelayMs;
    try {
        // stod reads a leading number and ignores the rest, so "500ms" gives 500, while "fast"
        // throws and leaves 300.
        delay = std::stod(setting("adsAnswerDelay", "300"));
    } catch (const std::exception&) {
        // A malformed delay keeps the default.
    }
    std::weak_ptr<char> alive = m_alive;
    // Nothing cancels this timer when the plug-in goes; the weak token turns a late answer into a
    // no-op, which matters because the answers capture this.
    m_context.loop.after(delay, [alive, answer = std::move(answer)] {
        if (!alive.expired()) answer();
    });
}

void AdPlugin::init(AdListener listener, const nlohmann::json& options) {
    record("init", "", options);
    m_listener = std::move(listener);
    // A repeated init swaps the listener but does not start again, so no second init event
    // follows. After a failed start both flags are false, and a new init tries once more.
    if (m_started || m_startPending) return;
    m_startPending = true;
    const std::string answer = setting("adsStartAnswer", "init");
    // With "none" the start stays pending until answerStart is called from outside.
    if (answer == "none") return;
    scheduleAutoAnswer([this, ok = answer != "error"] { answerStart(ok); });
}

bool AdPlugin::answerStart(bool success) {
    // Only the first answer counts: if one comes from outside before the timer fires, the timer's
    // own call ends here and sends no second event.
    if (!m_startPending) return false;
    m_startPending = false;
    m_started = success;
    if (success)
        send({"init", "", false, ""});
    else
        send({"error", "", true, ""});
    return true;
}

void AdPlugin::load(const std::string& kind, const nlohmann::json& options) {
    record("load", kind, options);
    if (!m_started) return;
    if (std::find(m_traits.kinds.begin(), m_traits.kinds.end(), kind) == m_traits.kinds.end()) {
        send({"failed", kind, true, ""});  // the network has no ads of that kind
        return;
    }
    // Loads are counted, not flagged, so each needs its own answer: after two loads of one kind
    // the count is 2, two answers bring it to 0, and a third returns false.
    ++m_pendingLoads[kind];
    const std::string answer = setting("adsLoadAnswer", "loaded");
    if (answer == "none") return;
    scheduleAutoAnswer([this, kind, filled = answer != "failed"] { answerLoad(kind, filled); });
}

bool AdPlugin::answerLoad(const std::string& kind, bool filled) {
    auto pending = m_pendingLoads.find(kind);
    if (pending == m_pendingLoads.end() || pending->second == 0) return false;
    --pending->second;
    // Only a fill touches the flag, so a failed second load leaves an ad that was loaded earlier
    // ready to show.
    if (filled) m_loaded[kind] = true;
    send({filled ? "loaded" : "failed", kind, !filled, ""});
    return true;
}

bool AdPlugin::isLoaded(const std::string& kind) const {
    const auto it = m_loaded.find(kind);
    return it != m_loaded.end() && it->second;
}

void AdPlugin::show(const std::string& kind, const nlohmann::json& options) {
    record("show", kind, options);
    if (!isLoaded(kind)) return;
    // The panel's loaded flag is not used up by showing it. A full-screen ad asked for while
    // another is up is ignored and keeps its flag, since only showFullScreen clears it.
    if (kind == kPanel)
        showPanel(options.is_object() && options.value("open", false));
    else if (!m_fullScreen)
        showFullScreen(kind);
}

void AdPlugin::hide(const std::string& kind) {
    record("hide", kind, nullptr);
    if (kind.empty() || kind == kPanel) m_panel.reset();
}

void AdPlugin::showFullScreen(const std::string& kind) {
    m_loaded[kind] = false;  // a shown ad is used up
    m_fullScreen = std::make_unique<PlaceholderAd>(
        m_context.layer, m_context.contentSize(), m_context.graphics ? m_context.graphics() : nullptr,
        m_traits.label + " placeholder ad", kind,
        [this, shownAt = m_context.loop.now()] { endFullScreen(m_context.loop.now() - shownAt >= kRewardAfterMs); });
}

void AdPlugin::endFullScreen(bool rewarded) {
    if (!m_fullScreen) return;
    // Copied before the reset, because the string lives inside the ad being destroyed.
    const std::string kind = m_fullScreen->kind();
    m_fullScreen.reset();
    // The reward event goes out ahead of the close event, so a listener can credit the player
    // before it carries on.
    if (rewarded && kind == "rewardedVideo" && !m_traits.rewardPhase.empty())
        send({m_traits.rewardPhase, kind, false, ""});
    send({m_traits.closePhase, kind, false, ""});
}

void AdPlugin::showPanel(bool open) {
    if (!m_panel) {
        m_panel = std::make_unique<KidozPanel>(m_context.layer, m_context.contentSize(),
                                               m_context.graphics ? m_context.graphics() : nullptr,
                                               [this](bool nowOpen) { onPanelToggled(nowOpen); });
    }
    // Only opening is passed on: showing an open panel again with open false does not shut it.
    if (open) m_panel->setOpen(true);
}

void AdPlugin::onPanelToggled(bool nowOpen) { send({nowOpen ? "opened" : m_traits.closePhase, kPanel, false, ""}); }

bool AdPlugin::close(const std::string& kind, bool rewarded) {
    if (kind == kPanel) {
        if (!m_panel || !m_panel->isOpen()) return false;
        m_panel->setOpen(false);
        // setOpen reports nothing by itself, so the change is announced by hand here and in
        // togglePanel; a tap on the handle reports through the panel's callback instead.
        onPanelToggled(false);
        return true;
    }
    if (!isShowing(kind)) return false;
    endFullScreen(rewarded);
    return true;
}

bool AdPlugin::togglePanel() {
    if (!m_panel) return false;
    m_panel->setOpen(!m_panel->isOpen());
    onPanelToggled(m_panel->isOpen());
    return true;
}

bool AdPlugin::isShowing(const std::string& kind) const {
    // The panel counts as showing as long as it exists, even with its body closed.
    if (kind == kPanel) return m_panel != nullptr;
    return m_fullScreen && m_fullScreen->kind() == kind;
}

bool AdPlugin::isPanelOpen() const { return m_panel && m_panel->isOpen(); }

nlohmann::json AdPlugin::describe() const {
    nlohmann::json loaded = nlohmann::json::object();
    for (const auto& [kind, ready] : m_loaded) loaded[kind] = ready;
    nlohmann::json pending = nlohmann::json::object();
    // Counts that have dropped to 0 stay in the map, so they are filtered out here.
    for (const auto& [kind, count] : m_pendingLoads)
        if (count > 0) pending[kind] = count;
    return {{"started", m_started},
            {"startPending", m_startPending},
            {"loaded", loaded},
            {"pendingLoads", pending},
            {"showing", m_fullScreen ? nlohmann::json(m_fullScreen->kind()) : nlohmann::json(nullptr)},
            {"panel", m_panel ? nlohmann::json(m_panel->isOpen() ? "open" : "closed") : nlohmann::json(nullptr)},
            {"calls", m_calls}};
}

}  // namespace engine::ads
