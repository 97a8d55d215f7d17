#pragma once
// The reward effects: the particle shows that play when a picture is completed and that the
// child pops by touching them. The module `Config` holds the colour palette, the shared
// particle presets (property tables of the particle library, engine/particles) and the effect
// sets; getParticleConfig(package) fills the two public maps for one package identifier:
//   particles       effect key -> effect record
//   ParticleColors  particle picture name (file name without ".png") -> burst colour
//
// Presets are shared: every effect record refers to its preset (a shared_ptr to one table the
// module owns), never to a copy, so a value written into a preset reaches every effect that
// uses it. The board writes the current puzzle's picture path into a preset just before it
// asks the library to make a particle type (the library copies the table then). Only
// getParticleConfig's first step puts preset values back (see there).
//
// Sizes are content units, times milliseconds, directions degrees (0 up, 90 right).

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Types.hpp"

// A preset: the particle library's property table (engine/particles/ParticleProperties.hpp).
using ParticlePreset = nlohmann::json;
using PresetRef = std::shared_ptr<ParticlePreset>;

// The burst of small particles that springs up where a main particle dies.
struct SubParticle {
    std::string name;  // file name of the burst picture, in "Resource/Images/Particles/"
    PresetRef params;  // its preset
};

// One reward effect.
struct EffectRecord {
    std::vector<std::string> name;           // 1 to 3 particle picture file names, in order
    PresetRef params;                        // the main preset (shared)
    std::string position;                    // "bottom", "top", "left", "right", "bottomleft",
                                             // "bottomright"; anything else counts as "bottom"
    std::string sound;                       // tap sound file name, same folder
    std::optional<SubParticle> subParticle;  // every shipped record has one
    bool isImageSheetType = false;           // true: each picture is a two-frame strip played
                                             // with the preset's SheetInfo / AnimationInfo
};

// A burst colour: fixed channels in [0, 1], or a fresh random bright colour at every burst.
struct RandomColor {
    friend bool operator==(RandomColor, RandomColor) = default;
};
using ParticleColor = std::variant<engine::Color, RandomColor>;

class Config {
public:
    // Builds the palette and the presets; `contentSize` gives the half width and half height
    // that the edge-emitting presets use as their emission radius (taken once, here).
    // `licensorPackID` is the licensor pack's identifier (the build setting of that name),
    // which selects set 8; empty: set 8 is selected by nothing.
    // Afterwards the maps hold the default set, as after getParticleConfig of an unknown id.
    Config(engine::Vec2 contentSize, std::string licensorPackID);

    // Fills `particles` and `ParticleColors` for `package`:
    //  1. puts back the preset values that set 9 changes (p_balloon 96 x 96; p_slideLeft's
    //     weight -0.01 without rotationChange and rotationVariation);
    //  2. makes both maps the default set;
    //  3. when `package` belongs to one of the nine package sets, replaces both maps whole by
    //     that set's (set 9 first changes p_balloon and p_slideLeft).
    // Validates nothing: an unknown identifier silently keeps the default set.
    void getParticleConfig(const std::string& package);

    std::map<std::string, EffectRecord> particles;
    std::map<std::string, ParticleColor> ParticleColors;

    // A shared preset by name ("p_balloon", "p_pop", ...); null for an unknown name.
    PresetRef preset(const std::string& name) const;
    // A palette colour by name ("yellow", "nibbetstar", ...); throws std::out_of_range for an
    // unknown name (the sets only name entries that exist).
    engine::Color color(const std::string& name) const;

    // The animated strip layout: two 64 x 64 frames in a 128 x 64 strip ("SheetInfo"), and the
    // frame sequence "MyAnimation" (frame 1, 2 frames, 500 ms a pass, 10 passes, forward).
    static nlohmann::json sheetInfo();
    static nlohmann::json animationInfo();

    // The standard particle picture size (`pwidth`).
    static constexpr float pwidth = 64;

    // The package identifiers of each package set, set 1 first (for tests and the driver).
    std::vector<std::vector<std::string>> packageSets() const;

private:
    void makePalette();
    void makePresets(engine::Vec2 contentSize);
    void resetSetNinePresets();
    void applySetNinePresets();
    void fillDefaultSet();
    bool fillPackageSet(const std::string& package);

    std::string resolveId(const std::string& id) const;

    std::string m_licensorPackID;
    std::map<std::string, engine::Color> m_colors;
    std::map<std::string, PresetRef> m_presets;
};
