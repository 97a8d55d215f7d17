// libFuzzer target: see fuzz::promotionDocument in tests/support/game/FuzzEntries.hpp.
#include "support/game/FuzzEntries.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return fuzz::runOrAbort(fuzz::promotionDocument, data, size);
}
