#pragma once
// The game's console logger: five levels, a global level and per-tag levels, one formatted text
// per call with the caller's source position appended, banners around errors and warnings, and
// structured dumps of table values (JSON objects and arrays).
//
//   LOGGER->debug("App", "Market:", Market);        // "/DEBUG: [App] Market: google  (file:fn:12)"
//   LOGGER->log("SET LOG LEVEL: 3");                  // one argument: the message, tag "_global"
//
// A call with two or more arguments takes the first as the tag. An absent part (std::nullopt or
// nullptr) ends the message: parts after it are dropped; an absent tag stands for "_global".
// Misuse throws engine::ScriptError with the messages "Invalid arguments provided",
// "Invalid tag specified", "Invalid log level" and "Invalid type for tag / global"; the checks
// run before the level test, so a filtered call fails them too.

#include <functional>
#include <map>
#include <optional>
#include <source_location>
#include <string>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

// One message part: text, number, boolean, table, or absent.
struct LogAbsent {};
using LogValue = std::variant<LogAbsent, std::string, double, bool, nlohmann::json>;

LogValue toLogValue(const std::string& v);
LogValue toLogValue(const char* v);
LogValue toLogValue(std::string_view v);
LogValue toLogValue(bool v);
LogValue toLogValue(const nlohmann::json& v);
LogValue toLogValue(std::nullptr_t);
LogValue toLogValue(std::nullopt_t);
template <class T>
requires(std::is_arithmetic_v<T> && !std::is_same_v<T, bool>) LogValue toLogValue(T v) {
    return static_cast<double>(v);
}
template <class T>
LogValue toLogValue(const std::optional<T>& v) {
    return v ? toLogValue(*v) : LogValue{LogAbsent{}};
}

// The caller's source position. Compilers whose standard library cannot offer
// std::source_location (clang 14 over libstdc++ 12) get the same from the compiler's builtins.
#if defined(__cpp_lib_source_location)
using LogSourceLocation = std::source_location;
#else
struct LogSourceLocation {
    static constexpr LogSourceLocation current(const char* file = __builtin_FILE(),
                                               const char* function = __builtin_FUNCTION(),
                                               unsigned line = __builtin_LINE()) {
        return {file, function, line};
    }
    constexpr const char* file_name() const { return m_file; }
    constexpr const char* function_name() const { return m_function; }
    constexpr unsigned line() const { return m_line; }
    const char* m_file = "";
    const char* m_function = "";
    unsigned m_line = 0;
};
#endif

// The first argument of a call, carrying the caller's source position.
struct LogFirst {
    template <class T>
    LogFirst(const T& v, LogSourceLocation at = LogSourceLocation::current()) : value(toLogValue(v)), where(at) {}
    LogValue value;
    LogSourceLocation where;
};

// The logger module. One instance for the run, published as the global LOGGER.
class Logger {
public:
    // Level numbers: a higher number is more verbose.
    enum Level : int { ERROR = 0, WARNING = 1, LOG = 2, DEBUG = 3, DUMP = 4 };
    // `LEVELS`: name to number, as start-up and the hidden log-level corner read it.
    static const std::map<std::string, int>& LEVELS();

    // Where a call's text goes; the default prints to standard output and flushes.
    using Sink = std::function<void(const std::string& text)>;

    Logger();

    template <class... Rest>
    void error(LogFirst first, const Rest&... rest) {
        write(ERROR, first, {toLogValue(rest)...});
    }
    template <class... Rest>
    void warning(LogFirst first, const Rest&... rest) {
        write(WARNING, first, {toLogValue(rest)...});
    }
    template <class... Rest>
    void log(LogFirst first, const Rest&... rest) {
        write(LOG, first, {toLogValue(rest)...});
    }
    template <class... Rest>
    void debug(LogFirst first, const Rest&... rest) {
        write(DEBUG, first, {toLogValue(rest)...});
    }
    template <class... Rest>
    void dump(LogFirst first, const Rest&... rest) {
        write(DUMP, first, {toLogValue(rest)...});
    }
    // Called with no argument at all: a programming error.
    [[noreturn]] void error();
    [[noreturn]] void warning();
    [[noreturn]] void log();
    [[noreturn]] void debug();
    [[noreturn]] void dump();

    // No variant: the global level. A tag: that tag's level. true: drops every per-tag level and
    // sets the global one. false: as no variant.
    void setLogLevel(int level);
    void setLogLevel(int level, const std::string& tag);
    void setLogLevel(int level, const char* tag) { setLogLevel(level, std::string(tag)); }
    void setLogLevel(int level, bool dropTags);
    // The same from untyped values, with the checks on the level and the variant.
    void applyLogLevel(const nlohmann::json& level, const nlohmann::json& variant);
    // "Current LOG LEVELS:" and one line per entry of the level table.
    void printLogLevels();
    // The level a call with this tag is filtered by (the tag's own level, else the global one).
    int levelFor(const std::string& tag) const;
    int globalLevel() const { return levelFor("_global"); }

    // Shortens caller paths (debug devices and the simulator), see sourcePath().
    void setShortPaths(bool on, std::string installationFolder = {}, std::string buildFolder = {}) {
        m_shortPaths = on;
        m_installationFolder = std::move(installationFolder);
        m_buildFolder = std::move(buildFolder);
    }
    void setSink(Sink sink) { m_sink = std::move(sink); }
    // The default sink: the text and a line end on standard output, flushed.
    static void printToStandardOutput(const std::string& text);

    // The text one call prints: banners, head, parts, caller suffix.
    std::string format(int level, const LogFirst& first, const std::vector<LogValue>& rest) const;

    // Text of a table dump at an indent, as a call prints it.
    static std::string dumpTable(const nlohmann::json& table, const std::string& indent);
    // The bare name of a function from a compiler's signature text; "???" when there is none.
    static std::string functionName(const char* signature);
    // The caller path as written. Shortened when asked: the part after a folder named "builds"
    // and the one folder below it; failing that, the part below `installationFolder` (the
    // folder the game was built from), a relative path taken from `buildFolder` (where the
    // compiler ran); failing both, the path as given. Either separator counts.
    static std::string sourcePath(const std::string& path, bool shorten, const std::string& installationFolder = {},
                                  const std::string& buildFolder = {});

private:
    static std::string tagOf(const LogFirst& first, bool hasRest);
    // format() with the tag and the caller suffix already made.
    static std::string compose(int level, const std::string& tag, const LogFirst& first,
                               const std::vector<LogValue>& rest, const std::string& suffix);
    void write(int level, const LogFirst& first, std::vector<LogValue> rest);
    std::string callerSuffix(const LogSourceLocation& where) const;

    std::map<std::string, int> m_levels;  // "_global" and "user_<tag>"
    bool m_shortPaths = false;
    std::string m_installationFolder;
    std::string m_buildFolder;
    Sink m_sink;
};
