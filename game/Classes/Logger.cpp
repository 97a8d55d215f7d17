/*
 * Turns a logging call into one text and passes it to the sink if its level is let through. The
 * templates from error() to dump() make LogValue parts of their arguments and call write(), which
 * settles the tag, makes the caller suffix, compares levels through levelFor() and has compose()
 * lay out the line. Levels sit in one table under "_global" and "user_<tag>" keys, changed through
 * applyLogLevel(). JSON objects and arrays go through dumpTable(), which calls itself for nested
 * ones.
 */
#include "Classes/Logger.hpp"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <span>
#include <string_view>

#include "engine/core/Loop.hpp"

namespace {

const char* prefixOf(int level) {
    switch (level) {
        case Logger::ERROR: return "/ERR:   ";
        case Logger::WARNING: return "/WARN:  ";
        case Logger::LOG: return "/LOG:   ";
        case Logger::DEBUG: return "/DEBUG: ";
        default: return "/DUMP: ";
    }
}

const char* levelName(int level) {
    static const char* names[] = {"error", "warning", "log", "debug", "dump"};
    return level >= 0 && level <= 4 ? names[level] : "?";
}

// Fourteen significant digits hide binary rounding: 0.1 + 0.2 prints as 0.3 and 3.0 as 3. A whole
// number of more than 14 digits turns into exponent form and may lose its last digits.
std::string numberText(double v) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.14g", v);
    return buffer;
}

// The address is that of the JSON value inside the log part, which toLogValue() copied, so it does
// not match the address of the caller's own object.
std::string identity(const nlohmann::json& table) {
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "table: %p", static_cast<const void*>(&table));
    return buffer;
}

// A text in double quotes, escaped so that it reads back as the same text.
std::string quoted(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\\n"; break;
            case '\r': out += "\\r"; break;
            case '\0': out += "\\000"; break;
            default: out += c;
        }
    }
    return out + "\"";
}

bool isTable(const nlohmann::json& v) { return v.is_object() || v.is_array(); }

// A JSON scalar as a plain part: a text without quotes, a number, a boolean; null is absent.
LogValue fromJsonScalar(const nlohmann::json& v) {
    if (v.is_string()) return v.get<std::string>();
    if (v.is_boolean()) return v.get<bool>();
    if (v.is_number()) return v.get<double>();
    if (v.is_null()) return LogAbsent{};
    return v;
}

void appendPart(std::string& out, const LogValue& part) {
    if (const auto* s = std::get_if<std::string>(&part))
        out.append(*s).append(" ");
    else if (const auto* d = std::get_if<double>(&part))
        out.append(numberText(*d)).append(" ");
    else if (const auto* b = std::get_if<bool>(&part))
        out += *b ? "true " : "false ";
    else if (const auto* t = std::get_if<nlohmann::json>(&part)) {
        // A scalar wrapped in JSON prints like the plain value, so a JSON text has no quotes here;
        // dumpTable() is what quotes the texts inside a table.
        if (!isTable(*t)) return appendPart(out, fromJsonScalar(*t));
        out += " " + identity(*t) + " {\n" + Logger::dumpTable(*t, "    ") + "}\n";
    }
}

// JSON null counts as absent too: as a part it ends the message, as a tag it stands for "_global".
bool isAbsent(const LogValue& v) {
    if (std::holds_alternative<LogAbsent>(v)) return true;
    const auto* t = std::get_if<nlohmann::json>(&v);
    return t && t->is_null();
}

}  // namespace

LogValue toLogValue(const std::string& v) { return v; }
// A null pointer must be caught before a std::string is made from it; it becomes an absent part
// and so ends the message.
LogValue toLogValue(const char* v) { return v ? LogValue{std::string(v)} : LogValue{LogAbsent{}}; }
LogValue toLogValue(std::string_view v) { return std::string(v); }
LogValue toLogValue(bool v) { return v; }
LogValue toLogValue(const nlohmann::json& v) { return v; }
LogValue toLogValue(std::nullptr_t) { return LogAbsent{}; }
LogValue toLogValue(std::nullopt_t) { return LogAbsent{}; }

const std::map<std::string, int>& Logger::LEVELS() {
    static const std::map<std::string, int> levels{
        {"ERROR", ERROR}, {"WARNING", WARNING}, {"LOG", LOG}, {"DEBUG", DEBUG}, {"DUMP", DUMP}};
    return levels;
}

void Logger::printToStandardOutput(const std::string& text) {
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

// With the global level at LOG, debug and dump calls are dropped until setLogLevel() raises it.
// The "_global" entry has to exist from the start because levelFor() reads it with at(), which
// throws on a missing key.
Logger::Logger() : m_levels{{"_global", LOG}}, m_sink(printToStandardOutput) {}

void Logger::error() { throw engine::ScriptError("Invalid arguments provided"); }
void Logger::warning() { throw engine::ScriptError("Invalid arguments provided"); }
void Logger::log() { throw engine::ScriptError("Invalid arguments provided"); }
void Logger::debug() { throw engine::ScriptError("Invalid arguments provided"); }
void Logger::dump() { throw engine::ScriptError("Invalid arguments provided"); }

int Logger::levelFor(const std::string& tag) const {
    if (auto it = m_levels.find("user_" + tag); it != m_levels.end()) return it->second;
    return m_levels.at("_global");
}

void Logger::setLogLevel(int level) { applyLogLevel(nlohmann::json(level), nlohmann::json()); }
void Logger::setLogLevel(int level, const std::string& tag) {
    applyLogLevel(nlohmann::json(level), nlohmann::json(tag));
}
void Logger::setLogLevel(int level, bool dropTags) { applyLogLevel(nlohmann::json(level), nlohmann::json(dropTags)); }

void Logger::applyLogLevel(const nlohmann::json& level, const nlohmann::json& variant) {
    // The number check comes first because get<int>() on a text would throw the JSON library's own
    // error. Comparing with the truncated value refuses fractions: 2.5 becomes 2 and fails, 3.0
    // passes.
    if (!level.is_number() || level.get<double>() != static_cast<double>(level.get<int>()) ||
        level.get<int>() < ERROR || level.get<int>() > DUMP)
        throw engine::ScriptError("Invalid log level");
    const int value = level.get<int>();
    if (variant.is_string()) {
        m_levels["user_" + variant.get<std::string>()] = value;
    } else if (variant.is_null() || variant.is_boolean()) {
        // Only true clears the tag levels; false and null leave them, so a tag with its own level
        // keeps ignoring the new global one.
        if (variant.is_boolean() && variant.get<bool>())
            std::erase_if(m_levels, [](const auto& entry) { return entry.first != "_global"; });
        m_levels["_global"] = value;
    } else {
        throw engine::ScriptError("Invalid type for tag / global");
    }
}

void Logger::printLogLevels() {
    std::string text = "Current LOG LEVELS:";
    for (const auto& [key, level] : m_levels)
        text += std::string("\n\tcategory: ") + key + " level: " + levelName(level);
    m_sink(text);
}

std::string Logger::functionName(const char* signature) {
    if (!signature || !*signature) return "???";
    std::string_view s = signature;
    // Cut at the parameter list of the outermost function (a lambda reports its enclosing one).
    int depth = 0;
    std::size_t end = s.size();
    // Parentheses inside angle brackets belong to template arguments and are stepped over.
    // "std::function<void(int)> Foo::make(int)" is cut before the last "(int)", and the part after
    // the last "::" is then "make".
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '<')
            ++depth;
        else if (s[i] == '>')
            --depth;
        else if (s[i] == '(' && depth == 0) {
            end = i;
            break;
        }
    }
    s = s.substr(0, end);
    if (auto colons = s.rfind("::"); colons != std::string_view::npos) s = s.substr(colons + 2);
    if (auto space = s.rfind(' '); space != std::string_view::npos) s = s.substr(space + 1);
    return s.empty() ? "???" : std::string(s);
}

namespace {

bool isSeparator(char c) { return c == '/' || c == '\\'; }

// The part after a folder named "builds" and the one folder below it; nullopt without one.
std::optional<std::string> belowBuildsFolder(const std::string& path) {
    constexpr std::string_view kBuilds = "builds";
    for (auto at = path.find(kBuilds); at != std::string::npos; at = path.find(kBuilds, at + 1)) {
        const auto after = at + kBuilds.size();
        // The name has to be a whole folder: "mybuilds/" and "builds2/" are passed over and the
        // search goes on.
        if ((at > 0 && !isSeparator(path[at - 1])) || after >= path.size() || !isSeparator(path[after])) continue;
        // Skips the one folder below: "/ci/builds/42/game/main.cpp" gives "game/main.cpp".
        for (auto i = after + 1; i < path.size(); ++i)
            if (isSeparator(path[i])) return path.substr(i + 1);
        return std::nullopt;
    }
    return std::nullopt;
}

}  // namespace

std::string Logger::sourcePath(const std::string& path, bool shorten, const std::string& installationFolder,
                               const std::string& buildFolder) {
    if (!shorten) return path;
    if (auto below = belowBuildsFolder(path)) return *below;
    // The compiler names a source relative to the folder it builds in ("../game/main.cpp").
    std::string full = path;
    // With build folder "/work/main/out", "../game/main.cpp" becomes "/work/main/game/main.cpp",
    // which below "/work/main" is "game/main.cpp". The join works on the text alone and needs no
    // file on disk.
    if (!buildFolder.empty() && !path.empty() && !isSeparator(path[0]))
        full = (std::filesystem::path(buildFolder) / path).lexically_normal().string();
    auto n = installationFolder.size();
    while (n > 0 && isSeparator(installationFolder[n - 1])) --n;  // "/work/main/" is "/work/main"
    if (n > 0 && full.size() > n + 1 && full.compare(0, n, installationFolder, 0, n) == 0 && isSeparator(full[n]))
        return full.substr(n + 1);
    return path;
}

// Made for every call (see write()), so it is built in place, in one allocation.
std::string Logger::callerSuffix(const LogSourceLocation& where) const {
    const std::string shortPath =
        m_shortPaths ? sourcePath(where.file_name(), true, m_installationFolder, m_buildFolder) : std::string();
    // The view points into shortPath or at the compiler's file name, so shortPath has to stay
    // alive until the text is built.
    const std::string_view path = m_shortPaths ? std::string_view(shortPath) : std::string_view(where.file_name());
    const std::string function = functionName(where.function_name());
    const std::string line = std::to_string(where.line());
    std::string out;
    out.reserve(path.size() + function.size() + line.size() + 5);
    return out.append(" (").append(path).append(":").append(function).append(":").append(line).append(")");
}

std::string Logger::dumpTable(const nlohmann::json& table, const std::string& indent) {
    std::string out;
    auto entry = [&](const std::string& key, const nlohmann::json& value) {
        out += indent + "[" + key + "] => ";
        if (isTable(value)) {
            // Nested entries are indented by the key's length plus 4: key "size" at indent 4 puts
            // its children at 12, and the closing brace returns to the indent of the key.
            out +=
                identity(value) + " {\n" + dumpTable(value, indent + std::string(key.size() + 4, ' ')) + indent + "}\n";
        } else if (value.is_string()) {
            out += "(string) " + quoted(value.get<std::string>()) + "\n";
        } else if (value.is_boolean()) {
            out += std::string("(boolean) ") + (value.get<bool>() ? "true" : "false") + "\n";
        } else if (value.is_number()) {
            out += "(number) " + numberText(value.get<double>()) + "\n";
        } else {
            out += "(nil) nil\n";
        }
    };
    if (table.is_array()) {
        // Array entries are numbered from 1 in the dump, so the element at index 0 shows as [1].
        for (std::size_t i = 0; i < table.size(); ++i) entry(std::to_string(i + 1), table[i]);
    } else {
        for (const auto& [key, value] : table.items()) entry(key, value);
    }
    return out;
}

// A lone argument is the message itself, so it need not be a text; with more arguments the first
// must be a text or absent, and log(1, "x") throws.
std::string Logger::tagOf(const LogFirst& first, bool hasRest) {
    if (!hasRest) return "_global";
    if (const auto* s = std::get_if<std::string>(&first.value)) return *s;
    if (!isAbsent(first.value)) throw engine::ScriptError("Invalid tag specified");
    return "_global";
}

std::string Logger::format(int level, const LogFirst& first, const std::vector<LogValue>& rest) const {
    return compose(level, tagOf(first, !rest.empty()), first, rest, callerSuffix(first.where));
}

std::string Logger::compose(int level, const std::string& tag, const LogFirst& first, const std::vector<LogValue>& rest,
                            const std::string& suffix) {
    // The first value is the only part when nothing follows it (it is then no tag).
    const std::span<const LogValue> parts = rest.empty() ? std::span(&first.value, 1) : std::span(rest);
    const bool banner = level == ERROR || level == WARNING;
    const std::string bannerLine = banner ? prefixOf(level) + std::string(47, level == ERROR ? '*' : '-') : "";
    std::string out;
    if (banner) out.append(bannerLine).append("\n");
    out.append(prefixOf(level)).append("[").append(tag).append("] ");
    for (const LogValue& part : parts) {
        if (isAbsent(part)) break;
        appendPart(out, part);
    }
    out += suffix;
    if (banner) out.append("\n").append(bannerLine);
    return out;
}

void Logger::write(int level, const LogFirst& first, std::vector<LogValue> rest) {
    // The tag check and the caller suffix come before the level test, so a misuse fails even
    // in a call that the level filters out; a line that is written uses the same suffix.
    const std::string tag = tagOf(first, !rest.empty());
    const std::string suffix = callerSuffix(first.where);
    // A higher number is more verbose: with the tag at LOG (2) a DEBUG call (3) stops here and an
    // ERROR call (0) goes on. The arguments have become parts by then, so a filtered call still
    // pays for copying a table.
    if (level > levelFor(tag)) return;
    m_sink(compose(level, tag, first, rest, suffix));
}
