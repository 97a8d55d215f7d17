#pragma once
// Reading a screen's parameters (the JSON a scene change carries). Parameters come from other
// screens and from driver scripts, so a missing key, a value of another type, or parameters
// that are no object at all read as absent.

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

// The text under `key`, or nullopt.
inline std::optional<std::string> textParam(const nlohmann::json& params, const char* key) {
    if (!params.is_object()) return std::nullopt;
    const auto it = params.find(key);
    if (it == params.end() || !it->is_string()) return std::nullopt;
    return it->get<std::string>();
}

// True only for a stored boolean true.
inline bool flagParam(const nlohmann::json& params, const char* key) {
    if (!params.is_object()) return false;
    const auto it = params.find(key);
    return it != params.end() && it->is_boolean() && it->get<bool>();
}

// The whole number under `key`, or `fallback`.
inline int intParam(const nlohmann::json& params, const char* key, int fallback) {
    if (!params.is_object()) return fallback;
    const auto it = params.find(key);
    return it != params.end() && it->is_number_integer() ? it->get<int>() : fallback;
}
