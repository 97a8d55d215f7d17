#pragma once
// Settings of the game variant (the jigsaw puzzle): loading sets its globals (Globals.hpp,
// "Configuration: EngineConfig") and gives the level-screen options.

#include <optional>
#include <string>
#include <vector>

#include "Configs/ConfigTypes.hpp"

namespace EngineConfig {
// Runs the module once per process and answers its options; later calls answer the same.
const LevelScreenOptions& load();

// The setting "cardFlipTimes": exactly four delays of 0 to 60000 ms; anything else is none.
std::optional<std::vector<double>> parseCardFlipTimes(const std::vector<std::string>& items);
}  // namespace EngineConfig
