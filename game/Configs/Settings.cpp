/*
 * Forwards each lookup to the build settings held by the current engine's system services, fetched
 * anew on every call, so no value is cached here and an engine has to be current first.
 */
#include "Configs/Settings.hpp"

#include "engine/Engine.hpp"
#include "engine/system/SystemServices.hpp"

namespace Settings {

namespace {
const engine::system::BuildSettings& settings() { return engine::current().system().settings(); }
}  // namespace

std::optional<std::string> get(const std::string& name) { return settings().get(name); }
std::string text(const std::string& name, const std::string& fallback) { return settings().text(name, fallback); }
bool flag(const std::string& name, bool fallback) { return settings().flag(name, fallback); }
std::vector<std::string> list(const std::string& name) { return settings().list(name); }

}  // namespace Settings
