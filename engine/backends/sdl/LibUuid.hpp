#pragma once
// UUIDs from libuuid: random (version 4) ones, in lower-case standard textual form.

#include <string>

namespace engine::sdl {

std::string newRandomUuid();

}  // namespace engine::sdl
