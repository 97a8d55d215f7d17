#pragma once
// The effect sets of the reward-effect configuration as plain tables, read by Config
// (ParticleConfigGlobal.cpp), which turns them into effect records over its shared presets.
// Private to the module.

#include <array>
#include <string>
#include <utility>
#include <vector>

namespace particle_sets {

// One effect of a set. Presets and colours are named; Config looks them up.
struct EffectRow {
    std::string key;
    std::vector<std::string> pictures;  // main pictures, in emission order
    std::string preset;
    std::string position;
    std::string sound;
    std::string burst;  // burst picture
    std::string burstPreset;
    bool animated = false;  // the pictures are two-frame strips
};

// Burst colours of some main pictures (base names, without ".png"): a palette name, or "Random".
struct ColorRow {
    std::vector<std::string> pictures;
    std::string color;
};

struct EffectSet {
    // Package identifiers that select the set (none: default); "$licensorPackID" stands for
    // that build setting.
    std::vector<std::string> ids;
    std::vector<EffectRow> effects;
    std::vector<ColorRow> colors;
};

// The set every identifier outside the package sets gets, the game's own pictures included.
const EffectSet& defaultSet();
// The nine package sets, in the order getParticleConfig tries them.
const std::vector<EffectSet>& packageSets();
// The palette entries that only the package sets use (the licensed-brand group and the
// licensor pack's `nibbet` group): name -> 0..255 channels.
const std::vector<std::pair<std::string, std::array<int, 3>>>& setPalette();

}  // namespace particle_sets
