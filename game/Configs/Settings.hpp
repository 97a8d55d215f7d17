#pragma once
// The build settings as the game's configuration modules read them: the values that differ per
// build (hosts, tracking ids, ad ids, the package identifier, debug devices, switches).

#include <optional>
#include <string>
#include <vector>

namespace Settings {

// The value of a setting; nullopt when the build leaves it absent or empty.
std::optional<std::string> get(const std::string& name);
std::string text(const std::string& name, const std::string& fallback = "");
bool flag(const std::string& name, bool fallback = false);
std::vector<std::string> list(const std::string& name);

}  // namespace Settings
