/*
 * Holds the one Globals object, made on first use; a reset replaces it, so references taken
 * earlier dangle.
 */
#include "Globals.hpp"

namespace {
std::unique_ptr<Globals>& instance() {
    static std::unique_ptr<Globals> globals = std::make_unique<Globals>();
    return globals;
}
}  // namespace

Globals& G() { return *instance(); }

void resetGlobals() { instance() = std::make_unique<Globals>(); }
