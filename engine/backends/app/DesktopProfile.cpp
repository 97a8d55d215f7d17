/*
 * Fills the device profile from the environment, uname and the machine id files, with fixed
 * fallbacks for the locale and the id; if uname fails, the version and architecture keep their
 * DeviceProfile defaults.
 */
#include "app/DesktopProfile.hpp"

#include <sys/utsname.h>

#include <cstdlib>
#include <fstream>

namespace engine::app {

namespace {

std::string firstSetVariable(std::initializer_list<const char*> names) {
    // A variable set to an empty string counts as unset, so an empty LC_ALL falls through to
    // LC_MESSAGES.
    for (const char* n : names)
        if (const char* v = std::getenv(n); v && *v) return v;
    return {};
}

std::string machineId() {
    for (const char* file : {"/etc/machine-id", "/var/lib/dbus/machine-id"}) {
        std::ifstream in(file);
        std::string id;
        // A missing or empty file fails the read, and the next one is tried.
        if (in >> id && !id.empty()) return id;
    }
    return "desktop-device";
}

}  // namespace

std::string localeFromPosix(const std::string& posixName) {
    const std::string name = posixName.substr(0, posixName.find_first_of(".@"));
    if (name.empty() || name == "C" || name == "POSIX") return "en_US";
    return name;
}

DeviceProfile desktopProfile() {
    DeviceProfile p;
    p.locale = localeFromPosix(firstSetVariable({"LC_ALL", "LC_MESSAGES", "LANG"}));
    p.platform = "linux";
    utsname u{};
    if (uname(&u) == 0) {
        p.platformVersion = u.release;
        p.architecture = u.machine;
    }
    p.deviceId = machineId();
    p.environment = "device";
    return p;
}

}  // namespace engine::app
