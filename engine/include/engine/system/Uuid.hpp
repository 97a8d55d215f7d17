#pragma once
// UUIDs in their standard textual form: 8-4-4-4-12 lower-case hexadecimal digits
// ("1b4e28ba-2fa1-41d2-883f-0016d3cca427"). The backends draw them with libuuid; this random
// (version 4) form is the engine's own stand-in where no backend is installed.

#include <random>
#include <string>
#include <string_view>

namespace engine::system {

// A version 4 (random) UUID drawn from `random`.
std::string randomUuid(std::mt19937_64& random);

// True for the standard textual form (hexadecimal digits of either case).
bool isUuid(std::string_view text);

}  // namespace engine::system
