/*
 * Holds named build settings, read from a JSON object and changeable one by one or as a batch.
 * Each value is stored as text together with its kind and its secret and https marks; the typed
 * getters interpret that text when asked. fromJson checks values from a file and overrideOne
 * checks later changes, and both report a bad value by throwing. An empty text means "not set"
 * throughout. redact and describe replace the texts of secret settings before anything is shown.
 */
#include "engine/system/BuildSettings.hpp"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace engine::system {

namespace {

using nlohmann::json;

std::string trim(const std::string& text) {
    const auto first = text.find_first_not_of(" \t");
    // A text of blanks alone has no first character to keep and becomes empty.
    if (first == std::string::npos) return {};
    const auto last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

bool isNumber(const std::string& text) {
    // Needed because strtod consumes nothing of an empty text, and the comparison below would then
    // accept it.
    if (text.empty()) return false;
    char* end = nullptr;
    std::strtod(text.c_str(), &end);
    // The whole text must be consumed: "12" passes, "12px" does not.
    return end == text.c_str() + text.size();
}

// "1e+06" for 1e6 would surprise a reader; whole numbers are written whole.
std::string numberText(const json& value) {
    if (value.is_number_integer() || value.is_number_unsigned()) return value.dump();
    const double d = value.get<double>();
    std::ostringstream out;
    // Fifteen digits print 0.1 as "0.1" and 1e6 as "1000000" without showing binary rounding.
    out.precision(15);
    out << d;
    return out.str();
}

// Joins the items with commas, the form that list() splits again: ["a", "b"] is stored as "a,b".
// An item holding a comma is refused because it would come back as two.
std::string joinList(const std::string& name, const json& array, const std::string& origin) {
    std::string joined;
    for (const auto& item : array) {
        if (!item.is_string()) throw std::runtime_error(origin + ": the list '" + name + "' must hold texts only");
        const std::string text = item.get<std::string>();
        if (text.find(',') != std::string::npos)
            throw std::runtime_error(origin + ": an item of the list '" + name + "' holds a comma");
        joined += (joined.empty() ? "" : ",") + text;
    }
    return joined;
}

// Each phrase completes the "must be ..." message of overrideOne.
const char* kindName(BuildSettings::Kind kind) {
    switch (kind) {
        case BuildSettings::Kind::flag: return "a switch (true or false)";
        case BuildSettings::Kind::number: return "a number";
        case BuildSettings::Kind::list: return "a list";
        case BuildSettings::Kind::text: break;
    }
    return "a text";
}

std::string lowerCase(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// The host of "scheme://[user@]host[:port][/...]"; empty when there is none.
std::string hostOf(const std::string& address, std::size_t schemeEnd) {
    // The authority ends at the first '/', '?' or '#', or at the end of the text if there is none.
    std::string authority = address.substr(schemeEnd, address.find_first_of("/?#", schemeEnd) - schemeEnd);
    // The last '@' counts, so whatever stands before it is never taken for the host.
    if (const auto at = authority.rfind('@'); at != std::string::npos) authority = authority.substr(at + 1);
    // A bracketed IPv6 host holds colons itself, so it is cut after ']' and not at the first ':';
    // "[::1]:80" gives "[::1]". If ']' is missing, npos + 1 is 0 and the host comes out empty.
    if (!authority.empty() && authority.front() == '[') return lowerCase(authority.substr(0, authority.find(']') + 1));
    return lowerCase(authority.substr(0, authority.find(':')));
}

// Expects the host as hostOf returns it, in lower case and with its brackets.
bool isThisMachine(const std::string& host) {
    if (host == "localhost" || host == "[::1]") return true;
    if (host.rfind("127.", 0) != 0) return false;
    // The prefix alone is not enough: "127.example" is a name that could lead to another machine,
    // so only digits and dots may follow.
    return host.find_first_not_of("0123456789.") == std::string::npos;
}

void checkAddress(const std::string& name, const std::string& value, const std::string& origin) {
    // An empty value passes, as it leaves the setting unset.
    if (value.empty() || BuildSettings::isHttpsAddress(value)) return;
    throw std::runtime_error(origin + "the build setting '" + name +
                             "' must be an https:// address (plain http:// only to this machine)");
}

}  // namespace

bool BuildSettings::isHttpsAddress(const std::string& address) {
    // Spaces and control characters are refused anywhere in the address, before it is taken apart.
    for (const unsigned char c : address)
        if (c <= 0x20 || c == 0x7f) return false;
    // Lower case is needed only to compare the scheme; 8 and 7 below are the lengths of the two
    // prefixes, where the host begins.
    const std::string lower = lowerCase(address);
    if (lower.rfind("https://", 0) == 0) return !hostOf(address, 8).empty();
    if (lower.rfind("http://", 0) == 0) return isThisMachine(hostOf(address, 7));
    return false;
}

// Accepts a bare value or an object that wraps it with marks: {"value": 5, "secret": true} gives
// the text "5", of kind number, kept secret. Both marks default to false. A null leaves an empty
// text setting, which declares the name without giving it a value.
BuildSettings::Value BuildSettings::fromJson(const std::string& name, const json& given, const std::string& origin) {
    Value v;
    const json* value = &given;
    if (given.is_object()) {
        if (!given.contains("value"))
            throw std::runtime_error(origin + ": the setting '" + name + "' has no \"value\"");
        const auto secret = given.find("secret");
        if (secret != given.end() && !secret->is_boolean())
            throw std::runtime_error(origin + ": \"secret\" of '" + name + "' must be true or false");
        v.secret = secret != given.end() && secret->get<bool>();
        const auto https = given.find("https");
        if (https != given.end() && !https->is_boolean())
            throw std::runtime_error(origin + ": \"https\" of '" + name + "' must be true or false");
        v.https = https != given.end() && https->get<bool>();
        value = &given.at("value");
    }
    if (value->is_string()) {
        v.text = value->get<std::string>();
    } else if (value->is_boolean()) {
        v.kind = Kind::flag;
        v.text = value->get<bool>() ? "true" : "false";
    } else if (value->is_number()) {
        v.kind = Kind::number;
        v.text = numberText(*value);
    } else if (value->is_array()) {
        v.kind = Kind::list;
        v.text = joinList(name, *value, origin);
    } else if (!value->is_null()) {
        throw std::runtime_error(origin + ": the setting '" + name + "' must be a text, a switch, a number or a list");
    }
    if (v.https) {
        // A null passes here, since its kind is still text and its value is empty.
        if (v.kind != Kind::text)
            throw std::runtime_error(origin + ": the setting '" + name + "' marked https must be a text");
        checkAddress(name, v.text, origin + ": ");
    }
    return v;
}

// `origin` names the source in error messages. Comments in the JSON are allowed, and one bad
// setting rejects the whole text.
BuildSettings BuildSettings::parse(const std::string& jsonText, const std::string& origin) {
    json doc;
    try {
        doc = json::parse(jsonText, nullptr, true, /*ignore_comments=*/true);
    } catch (const json::parse_error& e) {
        throw std::runtime_error(origin + ": not valid JSON: " + e.what());
    }
    if (!doc.is_object()) throw std::runtime_error(origin + ": the settings must be one JSON object");
    BuildSettings settings;
    // From here on the set of names is closed: overrideOne refuses a name that the file did not
    // declare.
    settings.m_fromFile = true;
    for (const auto& [name, value] : doc.items()) settings.m_values[name] = fromJson(name, value, origin);
    return settings;
}

BuildSettings BuildSettings::load(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read the build settings " + file.string());
    std::ostringstream text;
    text << in.rdbuf();
    return parse(text.str(), file.string());
}

void BuildSettings::overrideOne(const std::string& name, const std::string& given) {
    // A given value of just two quote characters stands for the empty text, so a setting can be
    // cleared that way.
    const std::string value = given == "\"\"" ? std::string() : given;
    const auto it = m_values.find(name);
    if (it == m_values.end()) {
        if (m_fromFile) throw std::runtime_error("unknown build setting '" + name + "'");
        // Without a file there is nothing to check the name against, so any name is taken as a
        // plain text.
        m_values[name] = Value{value, Kind::text, false};
        return;
    }
    const Kind kind = it->second.kind;
    // An empty value suits every kind because it unsets the setting. A list is given in its joined
    // form, such as "a,b".
    const bool suits = value.empty() || kind == Kind::text || kind == Kind::list ||
                       (kind == Kind::flag && (value == "true" || value == "false")) ||
                       (kind == Kind::number && isNumber(value));
    if (!suits) throw std::runtime_error("the build setting '" + name + "' must be " + kindName(kind));
    if (it->second.https) checkAddress(name, value, "");
    // Reached only when all checks have passed, so a refused override leaves the old value. The
    // kind and the marks stay as the file declared them.
    it->second.text = value;
}

void BuildSettings::override(const std::string& name, const std::string& value) { overrideOne(name, value); }

void BuildSettings::override(const std::map<std::string, std::string>& values) {
    // The changes are made on a copy, so if one of them throws, none takes effect.
    BuildSettings changed = *this;
    for (const auto& [name, value] : values) changed.overrideOne(name, value);
    *this = std::move(changed);
}

bool BuildSettings::has(const std::string& name) const { return get(name).has_value(); }

std::optional<std::string> BuildSettings::get(const std::string& name) const {
    const auto it = m_values.find(name);
    // An unknown name and an empty value look the same to the caller; kind() tells them apart.
    if (it == m_values.end() || it->second.text.empty()) return std::nullopt;
    return it->second.text;
}

std::string BuildSettings::text(const std::string& name, const std::string& fallback) const {
    return get(name).value_or(fallback);
}

bool BuildSettings::flag(const std::string& name, bool fallback) const {
    const auto value = get(name);
    // "1" and "0" are accepted besides the stored "true" and "false", since a text setting can be
    // read as a switch too. Anything else, an unset value included, gives the fallback.
    if (value == "true" || value == "1") return true;
    if (value == "false" || value == "0") return false;
    return fallback;
}

std::vector<std::string> BuildSettings::list(const std::string& name) const {
    std::vector<std::string> items;
    std::stringstream in(text(name));
    // Blank items are dropped and the others trimmed: "a, ,b " gives "a" and "b".
    for (std::string item; std::getline(in, item, ',');)
        if (const std::string t = trim(item); !t.empty()) items.push_back(t);
    return items;
}

bool BuildSettings::isSecret(const std::string& name) const {
    const auto it = m_values.find(name);
    return it != m_values.end() && it->second.secret;
}

bool BuildSettings::mustBeHttps(const std::string& name) const {
    const auto it = m_values.find(name);
    return it != m_values.end() && it->second.https;
}

// A declared setting has a kind even while its value is empty, when has() is false.
std::optional<BuildSettings::Kind> BuildSettings::kind(const std::string& name) const {
    const auto it = m_values.find(name);
    if (it == m_values.end()) return std::nullopt;
    return it->second.kind;
}

// Includes the settings that are declared but empty.
std::vector<std::string> BuildSettings::names() const {
    std::vector<std::string> out;
    for (const auto& [name, value] : m_values) out.push_back(name);
    return out;
}

std::string BuildSettings::redact(std::string line) const {
    // Longest first, so a secret that holds a shorter one is hidden whole; one pass from the
    // left, so the mark itself is never searched again.
    std::vector<const std::string*> secrets;
    // Empty secrets must stay out: an empty text matches at every position and moves `at` by 0, so
    // the loop below would never end.
    for (const auto& [name, value] : m_values)
        if (value.secret && !value.text.empty()) secrets.push_back(&value.text);
    if (secrets.empty()) return line;
    // find_if takes the first match, so this order decides: with the secrets "abc" and "abcd", the
    // line "xabcdx" becomes x, one mark, x, and no "d" is left over.
    std::sort(secrets.begin(), secrets.end(), [](auto* a, auto* b) { return a->size() > b->size(); });
    std::string out;
    for (std::size_t at = 0; at < line.size();) {
        const auto hit = std::find_if(secrets.begin(), secrets.end(), [&](const std::string* secret) {
            // Near the end of the line compare sees fewer characters than the secret has, so a
            // cut-off secret does not match.
            return line.compare(at, secret->size(), *secret) == 0;
        });
        if (hit == secrets.end()) {
            out += line[at++];
            continue;
        }
        out += kSecretMark;
        at += (*hit)->size();
    }
    return out;
}

json BuildSettings::describe() const {
    json out = json::object();
    for (const auto& [name, value] : m_values)
        out[name] = value.secret && !value.text.empty() ? std::string(kSecretMark) : redact(value.text);
    return out;
}

}  // namespace engine::system
