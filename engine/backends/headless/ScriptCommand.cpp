/*
 * Turns one line of a driver script into a typed command or an error message. parseScriptLine cuts
 * the comment, splits the verb from the rest, looks the verb up in a table of parsers and hands
 * the rest over as Args. A parser first checks the word count with expect, then reads words by
 * index, so the accessors can count on those words being there. Any of these steps may throw
 * LineError, which parseScriptLine catches and returns as text, so a malformed line never leaves
 * as a LineError. Nothing is executed here and no state passes from one line to the next.
 */
#include "headless/ScriptCommand.hpp"

#include <charconv>
#include <cmath>
#include <functional>
#include <map>
#include <sstream>
#include <vector>

namespace engine::headless {

namespace {

// One day in milliseconds, the largest time duration() accepts; exactly 86400000 still passes.
constexpr double kMaxDurationMs = 24.0 * 60 * 60 * 1000;

// A malformed line: thrown inside the parser, turned into ParsedLine::error.
struct LineError {
    std::string message;
};

std::string trim(const std::string& s) {
    const auto b = s.find_first_not_of(" \t\r\n");
    // Text made of blanks alone gives an empty string. Past this check a non-blank character
    // exists, so the search from the end must succeed too.
    if (b == std::string::npos) return {};
    const auto e = s.find_last_not_of(" \t\r\n");
    return s.substr(b, e - b + 1);
}

// The words after the verb, and the text after the first n of them for values with blanks.
class Args {
public:
    Args(std::string verb, std::string rest) : m_verb(std::move(verb)), m_rest(std::move(rest)) {
        // The words are cut from m_rest, which is kept as well, because splitting loses the exact
        // blanks that restAfter has to preserve inside a value.
        std::istringstream in(m_rest);
        for (std::string w; in >> w;) m_words.push_back(w);
    }
    std::size_t count() const { return m_words.size(); }
    // Uses at(), so an index past the end throws std::out_of_range, which parseScriptLine does not
    // catch. Call expect() with a large enough minimum before reading a word.
    const std::string& word(std::size_t i) const { return m_words.at(i); }
    // The text after the first `n` words, trimmed.
    std::string restAfter(std::size_t n) const {
        // Each round skips the blanks before a word and then the word itself. With "volume  0.5 x"
        // and n = 1, pos goes to 0, then to 6, and the trimmed remainder is "0.5 x". When the
        // words run out, pos becomes npos, stays there through further rounds, and the result is
        // empty.
        std::size_t pos = 0;
        for (std::size_t i = 0; i < n; ++i) {
            pos = m_rest.find_first_not_of(" \t", pos);
            pos = m_rest.find_first_of(" \t", pos);
        }
        return pos == std::string::npos ? std::string() : trim(m_rest.substr(pos));
    }
    // Both bounds are inclusive, and SIZE_MAX as the maximum means no upper limit. The form text
    // goes after the verb in the error message, so it should list the arguments alone.
    void expect(std::size_t min, std::size_t max, const char* form) const {
        if (count() < min || count() > max) throw LineError{"expected: " + m_verb + " " + form};
    }
    double number(std::size_t i, const char* what) const {
        const std::string& w = word(i);
        double v = 0;
        const auto [p, ec] = std::from_chars(w.data(), w.data() + w.size(), v);
        // The whole word must be consumed, so "12px" is refused although it starts with a number.
        // from_chars also reads "inf" and "nan" without an error, hence the extra isfinite test.
        // It takes no leading plus sign and does not depend on the locale.
        if (ec != std::errc{} || p != w.data() + w.size() || !std::isfinite(v))
            throw LineError{std::string(what) + " must be a number, got '" + w + "'"};
        return v;
    }
    // Virtual milliseconds; more than a day is refused, since a slip of the finger there
    // would run millions of frames.
    double duration(std::size_t i) const {
        const double v = number(i, "the time");
        if (v < 0) throw LineError{"the time must not be negative, got '" + word(i) + "'"};
        if (v > kMaxDurationMs) throw LineError{"the time must be at most a day (86400000 ms), got '" + word(i) + "'"};
        return v;
    }
    std::int64_t integer(std::size_t i, const char* what) const {
        const std::string& w = word(i);
        std::int64_t v = 0;
        const auto [p, ec] = std::from_chars(w.data(), w.data() + w.size(), v);
        // A fraction such as "1.5" stops at the dot and is refused, and a value beyond 64 bits
        // sets ec, so it is reported rather than wrapped.
        if (ec != std::errc{} || p != w.data() + w.size())
            throw LineError{std::string(what) + " must be a whole number, got '" + w + "'"};
        return v;
    }
    // Reads two words, i and i + 1, so the caller's expect() has to cover both.
    Vec2 point(std::size_t i) const {
        return {static_cast<float>(number(i, "x")), static_cast<float>(number(i + 1, "y"))};
    }

private:
    std::string m_verb;
    std::string m_rest;
    std::vector<std::string> m_words;
};

// Looks a word up in a table of allowed names, matching case exactly. On a miss the message lists
// the table's names in the map's sorted order, so the phases of a touch read "began, cancelled,
// ended, moved".
template <class Enum>
Enum pick(const std::string& word, const std::map<std::string, Enum>& names, const char* what) {
    const auto it = names.find(word);
    if (it != names.end()) return it->second;
    std::string list;
    for (const auto& [name, value] : names) list += (list.empty() ? "" : ", ") + name;
    throw LineError{std::string(what) + " must be one of " + list + ", got '" + word + "'"};
}

ScriptCommand parseSet(const Args& a) {
    a.expect(2, SIZE_MAX, "KEY VALUE");
    // "set setting NAME VALUE" is another spelling of "setting NAME VALUE" and gives the same
    // SettingCommand. The count is checked again because this form needs one word more. As a
    // result, "setting" can't be used as a key of its own.
    if (a.word(0) == "setting") {
        a.expect(3, SIZE_MAX, "setting NAME VALUE");
        return SettingCommand{a.word(1), a.restAfter(2)};
    }
    // The value is the remaining text, not one word, so it may contain blanks.
    return SetCommand{a.word(0), a.restAfter(1)};
}

ScriptCommand parseSetting(const Args& a) {
    a.expect(2, SIZE_MAX, "NAME VALUE");
    return SettingCommand{a.word(0), a.restAfter(1)};
}

ScriptCommand parseTouch(const Args& a) {
    a.expect(4, 4, "began|moved|ended|cancelled ID X Y");
    static const std::map<std::string, TouchPhase> phases = {{"began", TouchPhase::began},
                                                             {"moved", TouchPhase::moved},
                                                             {"ended", TouchPhase::ended},
                                                             {"cancelled", TouchPhase::cancelled}};
    return TouchCommand{pick(a.word(0), phases, "the phase"), a.integer(1, "the touch id"), a.point(2)};
}

ScriptCommand parseDrag(const Args& a) {
    a.expect(4, 5, "X1 Y1 X2 Y2 [MS]");
    DragCommand d{a.point(0), a.point(2)};
    // Without a fifth word the default duration in DragCommand stays in force.
    if (a.count() == 5) d.ms = a.duration(4);
    return d;
}

ScriptCommand parseKey(const Args& a) {
    a.expect(2, 2, "NAME down|up");
    static const std::map<std::string, KeyPhase> phases = {{"down", KeyPhase::down}, {"up", KeyPhase::up}};
    return KeyCommand{a.word(0), pick(a.word(1), phases, "the key phase")};
}

ScriptCommand parseSystem(const Args& a) {
    a.expect(1, 1, "suspend|resume|exit");
    static const std::map<std::string, SystemEventType> events = {{"suspend", SystemEventType::applicationSuspend},
                                                                  {"resume", SystemEventType::applicationResume},
                                                                  {"exit", SystemEventType::applicationExit}};
    return SystemCommand{pick(a.word(0), events, "the system event")};
}

ScriptCommand parseAlert(const Args& a) {
    a.expect(1, 1, "INDEX");
    const auto index = a.integer(0, "the button index");
    // The range is checked while the value is still 64 bits wide, so the cast to int below can't
    // lose anything.
    if (index < 1 || index > 100) throw LineError{"the button index counts from 1, got '" + a.word(0) + "'"};
    return AlertCommand{static_cast<int>(index)};
}

ScriptCommand parseGoto(const Args& a) {
    a.expect(1, SIZE_MAX, "SCENE [JSON-PARAMS]");
    // A goto without parameters carries an empty object rather than null, so the command's params
    // are an object in both cases.
    GotoCommand g{a.word(0), nlohmann::json::object()};
    const std::string params = a.restAfter(1);
    if (params.empty()) return g;
    // The false argument turns exceptions off: bad JSON comes back as a discarded value and is
    // reported as a LineError. Valid JSON that is not an object, such as [1] or 3, is refused by
    // the same test.
    g.params = nlohmann::json::parse(params, nullptr, false);
    if (g.params.is_discarded() || !g.params.is_object())
        throw LineError{"the scene parameters must be one JSON object, got '" + params + "'"};
    return g;
}

// ad NETWORK ACTION ...: what the stand-in ad network of NETWORK does next.
ScriptCommand parseAd(const Args& a) {
    a.expect(2, 4, "NETWORK start ok|error | fill|fail KIND | show KIND [open] | close KIND [reward] | handle");
    // The meaning of flag depends on the action: ok for start, the word "open" for show, the word
    // "reward" for close. For fill, fail and handle it stays false, and kind stays empty for start
    // and handle.
    AdCommand c{a.word(0), a.word(1), "", false};
    const auto extra = [&a](std::size_t i) { return a.count() > i ? a.word(i) : std::string(); };
    if (c.action == "start") {
        a.expect(3, 3, "NETWORK start ok|error");
        c.flag = pick(a.word(2), std::map<std::string, bool>{{"ok", true}, {"error", false}}, "the start answer");
    } else if (c.action == "fill" || c.action == "fail") {
        a.expect(3, 3, "NETWORK fill|fail KIND");
        c.kind = a.word(2);
    } else if (c.action == "show" || c.action == "close") {
        a.expect(3, 4, "NETWORK show|close KIND [open|reward]");
        c.kind = a.word(2);
        const std::string word = c.action == "show" ? "open" : "reward";
        // The optional fourth word must be the one that belongs to the action, so "show KIND
        // reward" is an error instead of being taken as a plain show.
        if (!extra(3).empty() && extra(3) != word)
            throw LineError{"expected '" + word + "' or nothing, got '" + extra(3) + "'"};
        c.flag = extra(3) == word;
    } else if (c.action == "handle") {
        a.expect(2, 2, "NETWORK handle");
    } else {
        throw LineError{"the ad action must be one of start, fill, fail, show, close, handle, got '" + c.action + "'"};
    }
    return c;
}

using Parser = std::function<ScriptCommand(const Args&)>;

// The table is built on the first call and shared afterwards. A new command needs an entry here, a
// struct in the ScriptCommand variant and a handle overload in ScriptDriver.
const std::map<std::string, Parser>& parsers() {
    static const std::map<std::string, Parser> table = {
        {"set", parseSet},
        {"setting", parseSetting},
        {"start",
         [](const Args& a) {
             a.expect(0, 0, "");
             return ScriptCommand{StartCommand{}};
         }},
        {"advance",
         [](const Args& a) {
             a.expect(1, 1, "MS");
             return ScriptCommand{AdvanceCommand{a.duration(0)}};
         }},
        {"settle",
         [](const Args& a) {
             a.expect(0, 1, "[MS]");
             // The fallback repeats the default of SettleCommand::maxMs, so the two should be
             // changed together.
             return ScriptCommand{SettleCommand{a.count() ? a.duration(0) : 10000.0}};
         }},
        {"touch", parseTouch},
        {"tap",
         [](const Args& a) {
             a.expect(2, 2, "X Y");
             return ScriptCommand{TapCommand{a.point(0)}};
         }},
        {"drag", parseDrag},
        {"key", parseKey},
        {"system", parseSystem},
        {"alert", parseAlert},
        {"goto", parseGoto},
        {"screenshot",
         [](const Args& a) {
             a.expect(1, SIZE_MAX, "FILE.png");
             // Zero words are skipped, so the whole trimmed text is the file name and may contain
             // blanks.
             return ScriptCommand{ScreenshotCommand{a.restAfter(0)}};
         }},
        {"ad", parseAd},
        {"dump",
         [](const Args& a) {
             a.expect(1, 1, "NAME");
             return ScriptCommand{DumpCommand{a.word(0)}};
         }},
    };
    return table;
}

}  // namespace

std::string stripComment(const std::string& line) {
    bool inString = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        // Inside a string a backslash hides the next character, so an escaped quote does not end
        // the string. In {"a":"x\"#y"} # note the cut falls at the second #. A quote that is never
        // closed keeps a later # in the text.
        if (inString && c == '\\') {
            ++i;
            continue;
        }
        if (c == '"') inString = !inString;
        if (c == '#' && !inString) return line.substr(0, i);
    }
    return line;
}

ParsedLine parseScriptLine(const std::string& line) {
    const std::string text = trim(stripComment(line));
    // A blank or comment line gives neither a command nor an error, and callers have to accept
    // that third outcome.
    if (text.empty()) return {};
    const auto blank = text.find_first_of(" \t");
    const std::string verb = text.substr(0, blank);
    // The text was trimmed, so it starts with the verb and something follows the first blank. For
    // "advance 16.5" the verb is "advance" and the rest is "16.5".
    const std::string rest = blank == std::string::npos ? std::string() : text.substr(blank + 1);
    const auto parser = parsers().find(verb);
    if (parser == parsers().end()) return {std::nullopt, "unknown command '" + verb + "'"};
    try {
        return {parser->second(Args(verb, rest)), {}};
    } catch (const LineError& e) {
        return {std::nullopt, e.message};
    }
}

}  // namespace engine::headless
