/*
 * Turns an error that no handler caught into one HTTP report and one native alert. The listener
 * reads the host from the settings, thisDevice() gathers the device facts, reportUrl() joins them
 * with the message and the stack, and sendReport() hands the address to the HTTP client. The
 * request's outcome comes later in a callback that only logs it, so the alert does not wait for
 * the network.
 */
#include "unhandledErrorListener.hpp"

#include <cctype>

#include "Classes/InputLimits.hpp"
#include "Classes/Translation.hpp"
#include "Configs/Settings.hpp"
#include "Globals.hpp"
#include "Services/Log.hpp"
#include "engine/Engine.hpp"
#include "engine/net/HttpClient.hpp"
#include "engine/net/UrlEscape.hpp"
#include "engine/system/SystemServices.hpp"

namespace errorReport {

namespace {

// A source file name with its extension somewhere in `text`.
bool holdsFileName(const std::string& text) {
    // The cast matters: isalnum is undefined for negative values, which a plain char holds for
    // non-ASCII bytes on many platforms.
    auto alnum = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; };
    // A name character, a dot, then a letter or digit: "Manager.cpp" in "at Manager.cpp:12".
    for (std::size_t i = 1; i + 1 < text.size(); ++i) {
        // The loop bounds guarantee a neighbour on both sides of i. Writing the bound as i + 1
        // also avoids the wrap that size() - 1 would have on an empty text.
        const char before = text[i - 1];
        if (text[i] == '.' && (alnum(before) || before == '_' || before == '-') && alnum(text[i + 1])) return true;
    }
    return false;
}

// Cuts up to and including the last `separator` that a file name follows; false when none.
bool cutAtLast(const std::string& message, char separator, std::string& out) {
    // Goes from the last separator to the first. In "a/Main.cpp: 1/2" the last slash is followed
    // by just "2", so the search moves on and the result is "Main.cpp: 1/2".
    for (auto pos = message.rfind(separator); pos != std::string::npos; pos = message.rfind(separator, pos - 1)) {
        if (holdsFileName(message.substr(pos + 1))) {
            out = message.substr(pos + 1);
            return true;
        }
        // From position 0, pos - 1 would wrap to npos and rfind would start again at the end of
        // the message, without end.
        if (pos == 0) break;
    }
    return false;
}

std::string orDefault(const std::string& value, const char* fallback) { return value.empty() ? fallback : value; }

}  // namespace

std::string withoutDirectory(const std::string& message) {
    std::string out;
    // Slashes are tried only when no backslash leads to a file name; a failed cut leaves `out`
    // untouched.
    if (cutAtLast(message, '\\', out) || cutAtLast(message, '/', out)) return out;
    return message;
}

std::string encode(const std::string& value) {
    std::string crlf;
    for (char c : value) {
        if (c == '\n')
            crlf += "\r\n";
        else
            crlf += c == '\\' ? '-' : c;
    }
    // Escaping comes last, because the loop above has to see line feeds and backslashes as plain
    // characters.
    return engine::net::percentEncode(crlf, {.keep = ".", .spaceAsPlus = true});
}

std::string reportUrl(const std::string& host, const Device& d, const std::string& message,
                      const std::string& stackTrace) {
    // The version travels without its dots: "1.2.3" becomes "123".
    std::string version;
    for (char c : d.appVersion)
        if (c != '.') version += c;
    return host + "/xp/errorhandler.php?m=" + d.market + "&pn=" + d.packageName +
           "&en=" + orDefault(d.engine, "unknown") + "&v=" + version + "&e=" + encode(withoutDirectory(message)) +
           "&s=" + encode(stackTrace) + "&md=" + encode(orDefault(d.model, "N/A")) +
           "&pln=" + encode(orDefault(d.platformName, "N/A")) + "&plv=" + encode(orDefault(d.platformVersion, "0")) +
           "&cv=" + encode(orDefault(d.runtimeBuild, "0")) + "&a=" + encode(orDefault(d.architecture, "N/A"));
}

}  // namespace errorReport

namespace {

errorReport::Device thisDevice() {
    const Globals& g = G();
    auto& system = engine::current().system();
    errorReport::Device d;
    d.market = g.session.Market;
    d.packageName = g.config.packageName;
    // A missing variant becomes an empty string here, which reportUrl() then turns into "unknown".
    d.engine = g.config.engine.value_or("");
    d.appVersion = system.appVersion();
    d.model = system.model();
    d.platformName = system.platformName();
    d.platformVersion = system.platformVersion();
    d.runtimeBuild = std::to_string(engine::system::SystemServices::kRuntimeBuild);
    d.architecture = system.device().architecture;
    return d;
}

void sendReport(const std::string& url) {
    Logger& logger = services::LOGGER();
    logger.debug("System", "Reporting error to URL: " + url);
    engine::net::RequestOptions options;
    options.maxBodyBytes = input_limits::kAnalyticsReplyBytes;
    // The callback captures nothing and fetches the logger again, so it does not depend on this
    // call's locals.
    engine::current().http().request(url, std::move(options), [](const engine::net::HttpEvent& event) {
        if (event.phase != engine::net::Phase::ended) return;
        Logger& log = services::LOGGER();
        if (event.isError())
            log.warning(
                "System", "Error reporting failed",
                nlohmann::json{
                    {"url", event.url}, {"status", event.status}, {"isError", true}, {"response", event.errorMessage}});
        else
            log.debug("System", "Error reporting done");
    });
}

}  // namespace

bool unhandledErrorListener(const engine::UnhandledError& event) {
    const std::string host = Settings::text("errorReportHost");
    const std::string message = errorReport::withoutDirectory(event.message);
    // Takes the raw message, since reportUrl() trims the directory itself; the trimmed copy above
    // is for the log line.
    sendReport(errorReport::reportUrl(host, thisDevice(), event.message, event.stackTrace));
    services::LOGGER().error("Analytics", "Logged error: " + message);
    engine::current().system().alerts().show(textOf(80), textOf(81), {textOf(82)});
    return false;
}
