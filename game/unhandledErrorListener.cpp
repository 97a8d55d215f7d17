#include "unhandledErrorListener.hpp"

#include <cstdio>
#include <regex>

namespace errorReport {

namespace {

// A source file name with its extension somewhere in `text`.
bool holdsFileName(const std::string& text) {
    static const std::regex fileName("[A-Za-z0-9_-]+\\.[A-Za-z0-9]+");
    return std::regex_search(text, fileName);
}

// Cuts up to and including the last `separator` that a file name follows; false when none.
bool cutAtLast(const std::string& message, char separator, std::string& out) {
    for (auto pos = message.rfind(separator); pos != std::string::npos; pos = message.rfind(separator, pos - 1)) {
        if (holdsFileName(message.substr(pos + 1))) {
            out = message.substr(pos + 1);
            return true;
        }
        if (pos == 0) break;
    }
    return false;
}

std::string orDefault(const std::string& value, const char* fallback) { return value.empty() ? fallback : value; }

}  // namespace

std::string withoutDirectory(const std::string& message) {
    std::string out;
    if (cutAtLast(message, '\\', out) || cutAtLast(message, '/', out)) return out;
    return message;
}

std::string encode(const std::string& value) {
    std::string crlf;
    for (char c : value) {
        if (c == '\n') crlf += "\r\n";
        else crlf += c == '\\' ? '-' : c;
    }
    std::string out;
    for (unsigned char c : crlf) {
        if (std::isalnum(c) && c < 0x80) out += static_cast<char>(c);
        else if (c == '.') out += '.';
        else if (c == ' ') out += '+';
        else {
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", c);
            out += hex;
        }
    }
    return out;
}

std::string reportUrl(const std::string& host, const Device& d, const std::string& message,
                      const std::string& stackTrace) {
    std::string version;
    for (char c : d.appVersion)
        if (c != '.') version += c;
    return host + "/xp/errorhandler.php?m=" + d.market + "&pn=" + d.packageName + "&en=" +
           orDefault(d.engine, "unknown") + "&v=" + version + "&e=" + encode(withoutDirectory(message)) +
           "&s=" + encode(stackTrace) + "&md=" + encode(orDefault(d.model, "N/A")) +
           "&pln=" + encode(orDefault(d.platformName, "N/A")) + "&plv=" + encode(orDefault(d.platformVersion, "0")) +
           "&cv=" + encode(orDefault(d.runtimeBuild, "0")) + "&a=" + encode(orDefault(d.architecture, "N/A"));
}

}  // namespace errorReport
