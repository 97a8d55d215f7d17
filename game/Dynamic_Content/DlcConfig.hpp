#pragma once
// The pack configuration rows (module `DlcConfig`): for each picture pack, and for the game's own
// pictures, the fill behind the picture on the play screen and the reward effect of each picture.
// A build-time table keyed by pack identifier (the package identifier of the game whose pictures
// form the pack), plus the row "default". The two identifiers that differ per build, the game's
// own package and the licensor's pack, come from the build settings "packageName" and
// "licensorPackID"; the licensor row's effect keys are those of the reward-effect configuration
// (Configs/ParticleConfigGlobal.hpp) for that pack.
//
// The rows never change while the game runs.

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "Classes/Records.hpp"
#include "Configs/ConfigTypes.hpp"

namespace DlcConfig {

struct PackRow {
    Color3 gameSceneBgColor;                               // fractions of 1
    std::optional<std::vector<LevelRecord>> winParticles;  // record i has id i; absent in "default"
};

inline constexpr const char* kDefaultRow = "default";

// The table, with the build's identifiers in place (read from the build settings of the
// running engine on each call; the table for a pair of identifiers is built once).
const std::map<std::string, PackRow>& config();

// {id = i, winParticle = "random"} for i = 1 to count.
std::vector<LevelRecord> randomLevels(int count);

// Publishes one row: clears the globals gameSceneBgColor (to the default row's colour) and
// winParticles, then sets them from the row of `packageName`, or, when there is none, only the
// colour from the "default" row (winParticles stays unset).
void setCustomGlobals(const std::string& packageName);

}  // namespace DlcConfig
