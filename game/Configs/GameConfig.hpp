#pragma once
// Settings of this product: its pictures, ad ids, analytics id and identity. Loading sets a few
// globals (Globals.hpp, "Configuration: GameConfig") and gives the product settings.

#include <functional>
#include <optional>
#include <string>

#include "Configs/ConfigTypes.hpp"
#include "Configs/NamedFunctions.hpp"

namespace GameConfig {
// Runs the module once per process and answers its settings; later calls answer the same.
const ProductSettings& load();

// The build hooks that the setting "customFunctionsInMain" can name; the game has none of its
// own. A name without a hook is logged as a warning and no hook runs.
NamedFunctions<std::function<void()>>& mainHooks();

// The setting "levelFrameConfig": "WIDTHxHEIGHT", then " white" for the white backing, sizes in
// content units from 1 to 1000. Anything else is no frame (nullopt).
std::optional<LevelFrameConfig> parseLevelFrameConfig(const std::string& text);
}  // namespace GameConfig
