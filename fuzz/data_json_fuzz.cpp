// libFuzzer target: see fuzz::playerRecord in tests/support/game/FuzzEntries.hpp.
#include "support/game/FuzzEntries.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return fuzz::runOrAbort(fuzz::playerRecord, data, size);
}
