// The analytics client. Sections: loading and init, hit builders, sending and replies,
// draining, the user agent, sessions, dumps.

#include "Libs/GoogleAnalytics/ga.hpp"

#include <cmath>
#include <cstdio>
#include <ctime>
#include <utility>

#include "Classes/InputLimits.hpp"
#include "Services/Log.hpp"
#include "engine/Engine.hpp"
#include "engine/net/HttpClient.hpp"
#include "engine/system/SystemEvents.hpp"
#include "engine/system/SystemServices.hpp"

namespace {

constexpr const char* kTag = "Analytics";

// The collection endpoint as the build gives it, with "http://" put in front when it names
// no scheme and without a trailing slash, so that "/collect" can follow.
std::string endpointFrom(std::string text) {
    while (!text.empty() && text.back() == '/') text.pop_back();
    // The empty check keeps a missing setting empty instead of turning it into a bare scheme.
    if (!text.empty() && text.find("://") == std::string::npos) text = "http://" + text;
    return text;
}

// The local hour of `secondsSinceEpoch` as two digits, "00" to "23".
std::string localHour(double secondsSinceEpoch) {
    // The floor rounds down before the cast, which by itself would round towards zero.
    const auto seconds = static_cast<std::time_t>(std::floor(secondsSinceEpoch));
    std::tm local{};
    localtime_r(&seconds, &local);
    char text[8];
    std::snprintf(text, sizeof text, "%02d", local.tm_hour);
    return text;
}

// The integer part of a number (towards zero); 0 for anything that is no finite number.
std::int64_t integerPart(const nlohmann::json& value) {
    if (!value.is_number()) return 0;
    const double number = value.get<double>();
    // Casting a NaN or an infinity to an integer is undefined, hence the finite check. 1234.9
    // gives 1234 and -1.5 gives -1.
    return std::isfinite(number) ? static_cast<std::int64_t>(std::trunc(number)) : 0;
}

// 1 and 1.0 are fatal; 2 and the text "true" are not.
bool isFatal(const nlohmann::json& fatal) { return fatal == true || (fatal.is_number() && fatal.get<double>() == 1); }

}  // namespace

// ---- loading and init ---------------------------------------------------------------------

GoogleAnalytics::GoogleAnalytics(Variant variant)
    : m_variant(std::move(variant)),
      m_engine(engine::current()),
      m_endpoint(endpointFrom(m_engine.system().settings().text(kEndpointSetting))),
      m_apple(m_engine.system().model().rfind("iP", 0) == 0) {
    // Listening begins before init, so a start event that arrives earlier still records the
    // session's start time, although send() drops its hit.
    if (m_variant.automaticSessions)
        m_systemEvents =
            m_engine.systemEvents().addListener([this](const engine::SystemEvent& e) { sessionControlEvent(e); });
}

GoogleAnalytics::~GoogleAnalytics() = default;

void GoogleAnalytics::init(const GoogleAnalyticsInit& params) {
    // All parameter checks come before the first assignment, so an init they reject leaves the
    // client as it was.
    if (m_variant.assertsSecondInit && isInitialised())
        throw engine::ScriptError("Google Analytics should only be initialized once");
    if (!params.testTrackingID)
        throw engine::ScriptError("Google Analytics fatal error. Test tracking ID is required.");
    if (!params.isLive)
        throw engine::ScriptError("Google Analytics fatal error. isLive parameter is required. Set to true or false");
    if (*params.isLive && !params.productionTrackingID)
        throw engine::ScriptError("Google Analytics fatal error. Production tracking ID is required when Live.");
    m_debug = params.debug;
    const bool simulator = m_engine.system().isSimulator();
    if (*params.isLive && simulator) services::LOGGER().debug(kTag, "GA is live but simulator uses test tracking ID");
    // The checks above guarantee that whichever id is read here is present. A live build in the
    // simulator takes the test id.
    m_trackingID = *params.isLive && !simulator ? *params.productionTrackingID : *params.testTrackingID;
    // This text begins every request body, and its presence is what isInitialised() and send()
    // test. Later changes to the defaults need another init.
    m_defaultText = analytics::paramsToString(buildDefaultParams(params, *m_trackingID));
    m_sessionParams = params.sessionParams;
    debugLog("init " + m_variant.module + ", default parameters: " + *m_defaultText);
    // Runs last because it can throw for a missing page; the default parameters are already set by
    // then.
    if (m_apple) setUserAgentFromWebView();
}

GoogleAnalytics::Params GoogleAnalytics::buildDefaultParams(const GoogleAnalyticsInit& params,
                                                            const std::string& trackingID) const {
    const auto& system = m_engine.system();
    const std::string fallbackVersion = m_variant.unknownAppVersion ? "Unknown" : system.appVersion();
    Params defaults = {
        {"tid", trackingID},
        {"v", params.protocolVersion.value_or(1)},
        {"aip", 1},
        {"cid", params.clientID.value_or(kDefaultClientID)},
        {"an", params.appName.value_or(system.device().appName)},
        {"aid", params.appID ? Value(*params.appID) : Value()},
        {"aiid", params.market.value_or(system.targetStore())},
        {"av", params.appVersion.value_or(fallbackVersion)},
        {"ul", system.language()},
    };
    // Merged last so that the caller wins: {"aip": false} takes `aip` out of the encoded text,
    // just as a null `aid` is left out when no app id is given.
    analytics::mergeInto(defaults, params.additionalDefaultParams);
    return defaults;
}

// ---- hit builders -------------------------------------------------------------------------

void GoogleAnalytics::event(const Value& category, const Value& action, const Value& label, const Value& value,
                            const Params& additionalParams) {
    // A null label or value stays in the object and disappears only when the hit is encoded.
    sendHit({{"t", "event"}, {"ec", category}, {"ea", action}, {"el", label}, {"ev", value}}, additionalParams);
}

void GoogleAnalytics::enterScene(const Value& sceneName, const Params& additionalParams) {
    // Set before sending because send() fills `cd` from it. The name changes even when the hit is
    // dropped, and a null name clears it.
    m_sceneName = sceneName;
    sendHit({{"t", "screenview"}}, additionalParams);
}

void GoogleAnalytics::error(const Value& description, const Value& fatal, const Params& additionalParams) {
    // `exf` is a number and not a boolean because false would be left out, while 0 is sent as
    // "exf=0".
    sendHit({{"t", "exception"}, {"exd", description}, {"exf", isFatal(fatal) ? 1 : 0}}, additionalParams);
}

void GoogleAnalytics::time(const Value& milliseconds, const Value& category, const Value& variable, const Value& label,
                           const Params& additionalParams) {
    sendHit({{"t", "timing"}, {"utt", integerPart(milliseconds)}, {"utc", category}, {"utv", variable}, {"utl", label}},
            additionalParams);
}

void GoogleAnalytics::social(const Value& socialNetwork, const Value& target, const Value& action,
                             const Params& additionalParams) {
    sendHit({{"t", "social"}, {"sn", socialNetwork}, {"st", target}, {"sa", action}}, additionalParams);
}

void GoogleAnalytics::sendHit(Params hitParams, const Params& additionalParams) {
    // The additional parameters go on top, so they can replace any of the hit's own, even `t`.
    analytics::mergeInto(hitParams, additionalParams);
    send(std::move(hitParams));
}

// ---- sending and replies ------------------------------------------------------------------

void GoogleAnalytics::send(Params params, const std::optional<std::string>& payloadId) {
    // Returning before the counter moves means a dropped hit uses up no id. A resend stopped here
    // leaves its offline entry unchanged.
    if (disabled || !m_defaultText) return;
    const std::string id = payloadId ? *payloadId : "pid" + std::to_string(++m_payloadCounter);
    if (m_apple && !m_userAgent) {
        debugLog(id + " waits for the user agent");
        // Parked without `ua`, which is not known yet; sendOffline() later passes the hit through
        // send() again under the same id.
        m_hits.park(id, now(), std::move(params));
        return;
    }
    if (m_apple) params["ua"] = *m_userAgent;
    // The name is stored with the hit's parameters, so a resend keeps the `cd` of its first send
    // even if the screen has changed since.
    if (!m_sceneName.is_null() && !analytics::hasValue(params, "cd")) params["cd"] = m_sceneName;
    // Built before the parameters are moved into the queue below.
    const std::string body = *m_defaultText + analytics::paramsToString(params);
    // The queue is updated before the request starts, so that the reply finds its hit. A resend
    // stays in the offline map with its queue time and retry count; only its parameters and last
    // send time change.
    if (m_hits.isOffline(id))
        m_hits.markResent(id, now(), std::move(params));
    else
        m_hits.addPending(id, now(), std::move(params));
    debugLog("send " + id + ": " + body);
    post(id, body);
}

void GoogleAnalytics::post(const std::string& payloadId, const std::string& body) {
    engine::net::RequestOptions options;
    options.method = engine::net::Method::post;
    options.headers = {{"Content-Type", "application/x-www-form-urlencoded"}};
    options.body = body;
    // This limit is longer than kPendingTimeoutMs (30 s against 10 s), so a hit can be moved
    // offline, and even sent again, while its first request is still open. The late reply then
    // acts on the offline entry.
    options.timeoutMs = kRequestTimeoutMs;
    options.maxBodyBytes = input_limits::kAnalyticsReplyBytes;
    const std::string url = m_endpoint + kCollectPath + "#payloadID" + payloadId;
    // The callback captures `this`; the watch ties it to the client's lifetime.
    m_engine.http().request(
        url, std::move(options), [this](const engine::net::HttpEvent& e) { networkListener(e); }, m_lifetime.watch());
}

void GoogleAnalytics::networkListener(const engine::net::HttpEvent& event) {
    // Only the end of a request settles a hit; without this check an earlier phase that carries no
    // error would count as a delivery.
    if (event.phase != engine::net::Phase::ended) return;
    // The id is whatever follows the last "payloadID": "...#payloadIDpid7" gives "pid7". This
    // needs the event's URL to carry the fragment that post() added.
    const auto at = event.url.rfind("payloadID");
    if (event.url.empty() || at == std::string::npos) return;
    const std::string id = event.url.substr(at + std::string_view("payloadID").size());
    if (event.isError()) {
        const auto outcome = m_hits.recordFailure(id);
        debugLog(id + " failed (" + event.errorMessage + "): " + analytics::toString(outcome));
        // A failure does not drain the queue, so a lost connection does not set off one resend
        // after another.
        return;
    }
    // Must come before sendOffline(), which could otherwise pick the hit just delivered and send
    // it again.
    m_hits.recordDelivery(id);
    debugLog(id + " delivered, status " + std::to_string(event.status));
    // Each delivered resend comes back here and releases the next, so three waiting hits go out
    // one after another for as long as the replies succeed.
    sendOffline();
}

// ---- draining -----------------------------------------------------------------------------

void GoogleAnalytics::sendOffline() {
    const double t = now();
    // Done before the choice below, so a hit that has just timed out can be resent in this same
    // call.
    for (const auto& id : m_hits.expirePending(t, kPendingTimeoutMs))
        debugLog(id + " timed out: moved to the offline hits");
    const std::string* next = m_hits.nextOffline();
    if (!next) return;
    // `next` points at a key inside the offline map; the copies of the id and the parameters do
    // not depend on that entry while send() updates it.
    const std::string id = *next;
    const analytics::OfflineHit& hit = *m_hits.offline(id);
    Params params = hit.params;
    // Counted from the unchanged queue time and replaced on each resend: a hit first sent at 1000,
    // timed out and resent at 12500 gets `qt` 11500.
    params["qt"] = static_cast<std::int64_t>(std::floor(t - hit.queueTime));
    debugLog("resend " + id);
    send(std::move(params), id);
}

// ---- the user agent -----------------------------------------------------------------------

void GoogleAnalytics::setUserAgentFromWebView() {
    if (m_userAgentProbe) return;  // once per run
    // Stored before start(), which can report failure at once. A failure is only logged: hits go
    // on waiting in the offline map, and a later event may still bring the user agent.
    m_userAgentProbe = std::make_unique<analytics::UserAgentProbe>(
        m_engine, [this](const std::string& userAgent) { onUserAgent(userAgent); },
        [] { services::LOGGER().error(kTag, "GA ERROR. Failed to get user agent!"); });
    m_userAgentProbe->start();
}

void GoogleAnalytics::onUserAgent(const std::string& userAgent) {
    // Must be set before sendOffline(), or send() would park the hit again. That call releases one
    // waiting hit, and its delivery releases the next.
    m_userAgent = userAgent;
    debugLog("user agent: " + userAgent);
    sendOffline();
}

// ---- sessions -----------------------------------------------------------------------------

void GoogleAnalytics::sessionControlEvent(const engine::SystemEvent& event) {
    if (m_ignore) return;
    switch (event.type) {
        case engine::SystemEventType::applicationStart:
        case engine::SystemEventType::applicationResume: sessionStart(); break;
        case engine::SystemEventType::applicationSuspend: sessionEnd(); break;
        // Exit sends nothing; only a suspend ends a session.
        case engine::SystemEventType::applicationExit: break;
    }
}

void GoogleAnalytics::sessionStart() {
    // The duration is measured on the loop clock, while the hour below comes from the system time
    // in seconds.
    m_sessionStart = now();
    Params extra = {{"sc", "start"}};
    // Merged over `sc`, so session parameters of the same name replace it.
    analytics::mergeInto(extra, m_sessionParams);
    event("Sessions", "Session control", "start", localHour(m_engine.loop().systemTime()), extra);
}

void GoogleAnalytics::sessionEnd() {
    // Without a recorded start there is no duration, so no hit is sent.
    if (!m_sessionStart) return;
    // From 2000 to 65900 is 63.9 s, sent as 63. The start is kept, so a second end without a new
    // start counts from the same moment.
    const auto seconds = static_cast<std::int64_t>(std::floor((now() - *m_sessionStart) / 1000));
    event("Sessions", "Session control", "end", seconds, {{"sc", "end"}});
}

// ---- helpers and dumps --------------------------------------------------------------------

void GoogleAnalytics::debugLog(const std::string& text) const {
    if (m_debug) services::LOGGER().debug(kTag, "GA DEBUG: " + text);
}

double GoogleAnalytics::now() const { return m_engine.loop().now(); }

nlohmann::json GoogleAnalytics::describe() const {
    // An absent optional appears in the dump as null.
    const auto optional = [](const auto& v) { return v ? nlohmann::json(*v) : nlohmann::json(); };
    nlohmann::json out = {
        {"module", m_variant.module},
        {"initialised", isInitialised()},
        {"trackingID", optional(m_trackingID)},
        {"endpoint", m_endpoint},
        {"disabled", disabled},
        {"apple", m_apple},
        {"userAgent", optional(m_userAgent)},
        {"screenName", m_sceneName},
        {"sessionStart", optional(m_sessionStart)},
        {"payloads", m_payloadCounter},
        {"pendingCount", m_hits.pendingCount()},
        {"offlineCount", m_hits.offlineCount()},
    };
    // Adds the "pending" and "offline" lists next to the counts, which have names of their own and
    // so are not overwritten.
    out.update(m_hits.describe());
    return out;
}

GameGoogleAnalytics::GameGoogleAnalytics()
    : GoogleAnalytics(Variant{"Libs/GoogleAnalytics/ga", /*assertsSecondInit*/ true, /*unknownAppVersion*/ false,
                              /*automaticSessions*/ true}) {}

nlohmann::json GameGoogleAnalytics::describe() const {
    nlohmann::json out = GoogleAnalytics::describe();
    out["ignore"] = m_ignore;
    return out;
}
