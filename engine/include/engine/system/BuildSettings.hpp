#pragma once
// The build settings: every value that differs from one build of the game to the next (hosts,
// tracking ids, ad ids and keys, the package identifier, the debug devices, build switches),
// read from one JSON file at start and read-only for the rest of the run.
//
// The file is one JSON object; `//` and `/* */` comments are allowed. Each member is a setting:
//   "packageName": "org.example.jigsaw",                 text
//   "offlineMode": false,                                switch (true or false)
//   "appleID": 123456789,                                number
//   "debugDevices": ["0123456789abcdef", "..."],         list of texts
//   "kidozSecurityToken": {"value": "...", "secret": true}
//   "promoUrlBase": {"value": "https://promo.example.com/xp/", "https": true}
// A value may be given bare or as {"value": ..., "secret": bool, "https": bool}; null is an
// absent value.
// Every value is kept as text: a switch as "true" or "false", a number as written, a list
// joined with commas ("a,b,c"), so a driver script's `setting NAME VALUE` writes the same form.
//
// A setting marked "https" is a web address of the maker's (or a store's) that must be reached
// over HTTPS, whose certificate the network layer checks: its value must begin "https://" and
// name a host. Plain "http://" is taken only for this machine (localhost, 127.x.x.x, [::1]):
// the local content server of ./play and the tests' loopback servers. An empty value is
// absent. Any other value makes parse() and override() throw, so a build or a run can never
// send the maker's traffic in the clear.
//
// Secrets (the keys and tokens of outside services) never appear in what the engine logs or
// dumps: describe() and redact() show "<secret>" in their place, and every log line the engine
// writes passes through redact(). The game's own log output should pass through redact() too.

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine::system {

class BuildSettings {
public:
    // What a setting's value is; taken from the file's JSON type, checked on override.
    enum class Kind { text, flag, number, list };

    // No settings at all (a run without a settings file).
    BuildSettings() = default;

    // Parses the text of a settings file. `origin` names it in error messages.
    // Throws std::runtime_error on malformed JSON, a top level that is not an object, or a value
    // of another type than those above.
    static BuildSettings parse(const std::string& jsonText, const std::string& origin = "build settings");
    // Reads and parses `file`; throws std::runtime_error when it cannot be read or parsed.
    static BuildSettings load(const std::filesystem::path& file);

    // Replaces the value of `name` for this run (the driver's `setting NAME VALUE`). The text
    // `""` stands for the empty value (absent for has()/get()). When the settings came from a
    // file, `name` must be one of its settings and the value must suit its kind (a switch takes
    // true or false, a number a number); without a file any name is taken as text.
    // Throws std::runtime_error otherwise, leaving the settings unchanged.
    void override(const std::string& name, const std::string& value);
    // Applies every override of `values` in order of name; all or nothing.
    void override(const std::map<std::string, std::string>& values);

    // True when `name` has a non-empty value.
    bool has(const std::string& name) const;
    // The value; nullopt when absent or empty.
    std::optional<std::string> get(const std::string& name) const;
    // The value, or `fallback` when absent or empty.
    std::string text(const std::string& name, const std::string& fallback = "") const;
    // A switch: true for "true" or "1", false for "false" or "0", `fallback` otherwise.
    bool flag(const std::string& name, bool fallback = false) const;
    // A list: the comma-separated items, blanks around each trimmed, empty items left out.
    std::vector<std::string> list(const std::string& name) const;

    bool contains(const std::string& name) const { return m_values.count(name) != 0; }
    bool isSecret(const std::string& name) const;
    bool mustBeHttps(const std::string& name) const;
    // Whether `address` suits a setting marked "https" (see above).
    static bool isHttpsAddress(const std::string& address);
    std::optional<Kind> kind(const std::string& name) const;
    std::vector<std::string> names() const;
    bool fromFile() const { return m_fromFile; }

    // `line` with every non-empty secret value replaced by "<secret>".
    std::string redact(std::string line) const;
    // Every setting by name, secrets as "<secret>" (also where they stand inside another value).
    nlohmann::json describe() const;

    static constexpr const char* kSecretMark = "<secret>";

private:
    struct Value {
        std::string text;
        Kind kind = Kind::text;
        bool secret = false;
        bool https = false;
    };
    static Value fromJson(const std::string& name, const nlohmann::json& json, const std::string& origin);
    void overrideOne(const std::string& name, const std::string& value);

    std::map<std::string, Value> m_values;
    bool m_fromFile = false;
};

}  // namespace engine::system
