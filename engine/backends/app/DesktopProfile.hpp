#pragma once
// The device profile of the machine the game runs on as a desktop program: the locale from
// the environment (LC_ALL, LC_MESSAGES, LANG: "pt_BR.UTF-8" gives "pt_BR"; "C" and "POSIX"
// give en_US), the platform "linux" with the kernel release as its version, the processor
// architecture of the machine, the machine id as the device id, environment "device".

#include "engine/system/DeviceProfile.hpp"

namespace engine::app {

DeviceProfile desktopProfile();

// The locale part of a POSIX locale name ("pt_BR.UTF-8@euro" -> "pt_BR"); en_US for C/POSIX/empty.
std::string localeFromPosix(const std::string& posixName);

}  // namespace engine::app
