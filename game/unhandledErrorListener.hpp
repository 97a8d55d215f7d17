#pragma once
// What the game does with a script error that escaped every handler: a report to the maker's
// error endpoint (one HTTP GET to the build setting errorReportHost, an https address; the reply
// is only logged) and a native alert telling the player. The stack goes as function and
// source-file names without folders (engine::currentStackTrace). The listener answers false: the error stays marked as not handled.

#include <string>

namespace engine {
struct UnhandledError;
}

namespace errorReport {

// What one report carries besides the error itself.
struct Device {
    std::string market;
    std::string packageName;
    std::string engine;           // the game variant; "unknown" when empty
    std::string appVersion;       // "1.2.3"
    std::string model;            // "N/A" when empty
    std::string platformName;     // "N/A" when empty
    std::string platformVersion;  // "0" when empty
    std::string runtimeBuild;     // "0" when empty
    std::string architecture;     // "N/A" when empty
};

// The message without the directory part of a source path it starts with.
std::string withoutDirectory(const std::string& message);
// The encoding of the report's free texts: line feeds as CR LF, backslashes as "-", every
// byte but letters, digits, blanks and "." as %XX, blanks as "+".
std::string encode(const std::string& value);
// The whole address: host + "/xp/errorhandler.php?m=...&pn=...".
std::string reportUrl(const std::string& host, const Device& device, const std::string& message,
                      const std::string& stackTrace);

}  // namespace errorReport

// Reports the error, shows the alert and answers false.
bool unhandledErrorListener(const engine::UnhandledError& event);
