#pragma once
// The analytics client: usage hits to the Measurement Protocol (version 1) collection endpoint,
// each one HTTP POST of form-encoded parameters to "<analyticsEndpoint>/collect" (the build
// setting, an https address with its certificate checked). Hits whose delivery failed wait in memory and go out again, one per later delivered
// hit; session start and end are sent as events; on Apple devices (model "iP...") every hit
// waits until a hidden web view has told the browser's user agent, which then goes with
// every hit as `ua`. Nothing is stored: hits still waiting when the run ends are lost.
//
// One implementation, three instances that differ only as follows:
//   - GameGoogleAnalytics ("Libs/GoogleAnalytics/ga", the global `ga`): a second init is an
//     assertion; automatic session events on system events; setIgnore.
//   - PromoGoogleAnalytics ("Promo/GoogleAnalytics/ga", the global `PromoAnalytics`;
//     Promo/GoogleAnalytics/ga.hpp): init may run again; `av` falls back to "Unknown";
//     sessions only by customSessionControlEvent; resetSceneName.
//   - PortfolioGoogleAnalytics ("Libs/GoogleAnalyticsPortfolio/ga"): as the game's, without
//     setIgnore; nothing in the game makes one.
//
// Everything runs on the loop: results of delivery never reach the caller. Times are the
// loop clock's milliseconds (engine::current().loop().now()).
//
// Sending (every hit builder ends here):
//   1. dropped while `disabled` is set or before init;
//   2. a new hit takes the payload id "pid<n>" (n counts from 1 per instance); a resend keeps its id;
//   3. Apple without a user agent yet: the hit waits in the offline map (queue time now);
//   4.-5. `ua` = the user agent (Apple); `cd` = the current screen name when one is set and
//      the hit has no `cd` of its own;
//   6.-8. body = default parameter text + the hit's encoded parameters; a new hit enters the
//      pending map; POST with "Content-Type: application/x-www-form-urlencoded" to
//      ".../collect#payloadID<id>" (the fragment is not sent; it matches the reply to its hit).
// A reply with a network error moves a pending hit to the offline map, or counts a failed
// resend (dropped when its count is above 2: at most 5 sends in all). Any other reply, whatever
// its HTTP status, delivers the hit and then drains: pending hits older than 10 seconds move
// to the offline map, and one offline hit goes out again with `qt` = ms since its queue time.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "Libs/GoogleAnalytics/HitQueue.hpp"
#include "Libs/GoogleAnalytics/Params.hpp"
#include "Libs/GoogleAnalytics/UserAgentProbe.hpp"
#include "engine/core/Lifetime.hpp"
#include "engine/core/Subscription.hpp"

namespace engine {
class Engine;
struct SystemEvent;
namespace net {
struct HttpEvent;
}
}  // namespace engine

// What init takes. Absent fields fall back as each line says.
struct GoogleAnalyticsInit {
    std::optional<std::string> testTrackingID;        // required
    std::optional<std::string> productionTrackingID;  // required when isLive is true
    std::optional<bool> isLive;                       // required: live builds send to the production id
    bool debug = false;                               // log every step at DEBUG ("GA DEBUG: ...")
    std::optional<int> protocolVersion;               // `v`, else 1
    std::optional<std::string> clientID;              // `cid`, else all zeros
    std::optional<std::string> appName;               // `an`, else the platform's application name
    std::optional<std::string> appID;                 // `aid`, left out when absent
    std::optional<std::string> market;                // `aiid`, else the platform's target store
    std::optional<std::string> appVersion;            // `av`, else the platform's (or "Unknown")
    analytics::Params additionalDefaultParams;        // added to the defaults, replacing same names
    analytics::Params sessionParams;                  // extra parameters of session-start events
};

class GoogleAnalytics {
public:
    using Value = nlohmann::json;
    using Params = analytics::Params;

    static constexpr double kPendingTimeoutMs = 10000;
    static constexpr const char* kDefaultClientID = "00000000-0000-0000-0000-000000000000";
    static constexpr const char* kCollectPath = "/collect";
    // The build setting with the collection endpoint's scheme, host and port.
    static constexpr const char* kEndpointSetting = "analyticsEndpoint";
    // A real-time limit per request, so that a server that never answers cannot keep a
    // request (and the headless clock's pacing) alive for ever; it then counts as an error.
    static constexpr double kRequestTimeoutMs = 30000;

    virtual ~GoogleAnalytics();
    GoogleAnalytics(const GoogleAnalytics&) = delete;
    GoogleAnalytics& operator=(const GoogleAnalytics&) = delete;

    // Chooses the tracking id (the test id unless live outside the simulator), encodes the
    // default parameters once and, on Apple devices, starts the user-agent step. Throws
    // engine::ScriptError on misconfiguration: "Google Analytics should only be initialized
    // once" (game and portfolio instances), "Google Analytics fatal error. Test tracking ID is
    // required.", "Google Analytics fatal error. isLive parameter is required. Set to true or
    // false", "Google Analytics fatal error. Production tracking ID is required when Live.",
    // and the user-agent step's missing-page assertion.
    void init(const GoogleAnalyticsInit& params);

    // Hit builders. `additionalParams` (an object, or null) is merged over the hit's own
    // parameters. Values follow Params.hpp: null, false and "" are not sent.
    // t=event, ec, ea, el, ev.
    void event(const Value& category, const Value& action, const Value& label = nullptr, const Value& value = nullptr,
               const Params& additionalParams = nullptr);
    // Makes `sceneName` the current screen name, then t=screenview (which carries it as `cd`).
    void enterScene(const Value& sceneName, const Params& additionalParams = nullptr);
    // t=exception, exd; exf=1 when `fatal` is true or the number 1, else 0.
    void error(const Value& description, const Value& fatal = nullptr, const Params& additionalParams = nullptr);
    // t=timing; utt = the integer part of `milliseconds` (0 for a value that is no number), utc, utv, utl.
    void time(const Value& milliseconds, const Value& category, const Value& variable, const Value& label = nullptr,
              const Params& additionalParams = nullptr);
    // t=social, sn, st, sa.
    void social(const Value& socialNetwork, const Value& target, const Value& action,
                const Params& additionalParams = nullptr);

    // While true every hit is dropped. Nothing in the game sets it.
    bool disabled = false;

    // --- State, for dumps and tests ---
    const std::string& moduleName() const { return m_variant.module; }
    bool isInitialised() const { return m_defaultText.has_value(); }
    const std::optional<std::string>& trackingID() const { return m_trackingID; }
    // The encoded default parameters, absent before init.
    const std::optional<std::string>& defaultParamText() const { return m_defaultText; }
    bool isApple() const { return m_apple; }
    const std::optional<std::string>& userAgent() const { return m_userAgent; }
    // The current screen name; null when none is set.
    const Value& currentSceneName() const { return m_sceneName; }
    const std::optional<double>& sessionStartTime() const { return m_sessionStart; }
    const analytics::HitQueue& hits() const { return m_hits; }
    std::uint64_t payloadCounter() const { return m_payloadCounter; }
    // {"module", "trackingID", "initialised", "pending", "offline", ...} for `dump globals`.
    virtual nlohmann::json describe() const;

protected:
    struct Variant {
        std::string module;
        bool assertsSecondInit = true;
        bool unknownAppVersion = false;  // `av` falls back to "Unknown", not the platform's
        bool automaticSessions = true;   // session events follow the system events
    };

    // Loads the module: decides the Apple flag from the device model and, for automatic
    // sessions, starts listening to system events. Needs the engine (engine::current()).
    explicit GoogleAnalytics(Variant variant);

    // Session start: start time = now; event Sessions / Session control / start / the local
    // hour "00".."23", with sc=start and the session parameters.
    void sessionStart();
    // Session end, only once a start was recorded: event ... / end / whole seconds since the
    // start, with sc=end. The start time stays.
    void sessionEnd();
    void clearSceneName() { m_sceneName = nullptr; }
    // Game instance only: while set, system events are skipped entirely.
    bool m_ignore = false;

private:
    Params buildDefaultParams(const GoogleAnalyticsInit& params, const std::string& trackingID) const;
    void sendHit(Params hitParams, const Params& additionalParams);
    void send(Params params, const std::optional<std::string>& payloadId = std::nullopt);
    void post(const std::string& payloadId, const std::string& body);
    void networkListener(const engine::net::HttpEvent& event);
    void sendOffline();
    void setUserAgentFromWebView();
    void onUserAgent(const std::string& userAgent);
    void sessionControlEvent(const engine::SystemEvent& event);
    void debugLog(const std::string& text) const;
    double now() const;

    Variant m_variant;
    engine::Engine& m_engine;
    std::string m_endpoint;
    bool m_apple = false;
    bool m_debug = false;
    std::optional<std::string> m_trackingID;
    std::optional<std::string> m_defaultText;
    Params m_sessionParams;
    Value m_sceneName;
    std::optional<std::string> m_userAgent;
    std::optional<double> m_sessionStart;
    std::uint64_t m_payloadCounter = 0;
    analytics::HitQueue m_hits;
    std::unique_ptr<analytics::UserAgentProbe> m_userAgentProbe;
    engine::Subscription m_systemEvents;
    engine::Lifetime m_lifetime;
};

// The game's instance, published as the global `ga` by start-up when the game is online and
// the build names a production tracking id.
class GameGoogleAnalytics final : public GoogleAnalytics {
public:
    GameGoogleAnalytics();
    // True before a full-screen ad, false when it closes: the suspend and resume the ad causes
    // then neither end nor start a session.
    void setIgnore(bool shouldIgnore) { m_ignore = shouldIgnore; }
    bool isIgnoring() const { return m_ignore; }
    nlohmann::json describe() const override;
};
