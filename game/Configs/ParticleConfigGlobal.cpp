// The reward-effect configuration: palette, shared presets, and the effect sets.
//
// Sections: palette; presets; building the maps; getParticleConfig.

#include "Configs/ParticleConfigGlobal.hpp"

#include <stdexcept>

#include "Configs/ParticleConfigSets.hpp"

using nlohmann::json;

// --- palette ------------------------------------------------------------------------------

namespace {

// Maps channels of 0 to 255 onto 0 to 1, so 213 becomes about 0.835. Alpha is fixed at 1, fully
// opaque.
engine::Color rgb255(int r, int g, int b) {
    return {static_cast<float>(r / 255.0), static_cast<float>(g / 255.0), static_cast<float>(b / 255.0), 1};
}

}  // namespace

void Config::makePalette() {
    m_colors = {
        {"yellow", rgb255(255, 213, 0)},        {"red", rgb255(255, 0, 0)},       {"blue", rgb255(0, 0, 255)},
        {"lightblue", rgb255(141, 235, 255)},   {"green", rgb255(0, 255, 0)},     {"turquoise", rgb255(117, 225, 211)},
        {"browngray", rgb255(171, 165, 135)},   {"brown", rgb255(201, 118, 6)},   {"lightgray", rgb255(198, 204, 205)},
        {"purplegray", rgb255(136, 172, 210)},  {"maroon", rgb255(175, 46, 45)},  {"purple", rgb255(197, 25, 242)},
        {"lightpurple", rgb255(206, 208, 249)}, {"orange", rgb255(248, 153, 27)}, {"white", rgb255(255, 255, 255)},
    };
    // Runs after the built-in colours and assigns by name, so a set colour with the same name
    // replaces the built-in one.
    for (const auto& [name, c] : particle_sets::setPalette()) m_colors[name] = rgb255(c[0], c[1], c[2]);
}

engine::Color Config::color(const std::string& name) const { return m_colors.at(name); }

// --- presets ------------------------------------------------------------------------------

json Config::sheetInfo() {
    // The numbers depend on each other: two frames of 64 side by side make the sheet width of 128,
    // and animationInfo() plays the same two frames.
    return {{"width", 64}, {"height", 64}, {"numFrames", 2}, {"sheetContentWidth", 128}, {"sheetContentHeight", 64}};
}

json Config::animationInfo() {
    return {{"name", "MyAnimation"}, {"start", 1},      {"count", 2},
            {"time", 500},           {"loopCount", 10}, {"loopDirection", "forward"}};
}

namespace {

// Adds the strip layout and the frame sequence to its own copy of the table. The presets passed in
// carry no imageWidth or imageHeight; their frame size stands in SheetInfo.
json animated(json preset) {
    preset["SheetInfo"] = Config::sheetInfo();
    preset["AnimationInfo"] = Config::animationInfo();
    return preset;
}

// Works on a copy, so the base preset keeps its values. Keys in `changes` replace or extend the
// copy, and the others stay; a key can't be removed this way.
json with(json preset, const json& changes) {
    preset.update(changes);
    return preset;
}

// Bursts: the sparks where a main particle ended.
void addBurstPresets(std::map<std::string, json>& p) {
    p["p_pop"] = {{"imageWidth", 16},         {"imageHeight", 16},
                  {"alphaStart", 1},          {"alphaVariation", 0.3},
                  {"fadeOutDelay", 500},      {"fadeOutSpeed", -1},
                  {"scaleStart", 0.5},        {"scaleInSpeed", 3},
                  {"scaleMax", 1.5},          {"rotationChange", 70},
                  {"rotationVariation", 360}, {"killOutsideScreen", true},
                  {"lifeTime", 3000},         {"weight", 0.4},
                  {"velocityStart", 500},     {"velocityVariation", 500},
                  {"velocityChange", -4},     {"directionVariation", 360}};
    // Its weight is negative where p_pop's is positive, so the two bursts drift in opposite
    // vertical directions.
    p["p_bubblepop"] = {{"imageWidth", 16},         {"imageHeight", 16},    {"alphaStart", 1},
                        {"fadeOutDelay", 500},      {"fadeOutSpeed", -1},   {"scaleStart", 0.5},
                        {"scaleInSpeed", 1},        {"scaleMax", 1.5},      {"killOutsideScreen", true},
                        {"lifeTime", 3000},         {"weight", -0.2},       {"velocityStart", 300},
                        {"velocityVariation", 200}, {"velocityChange", -4}, {"directionVariation", 360}};
    // p_bubblepop must already be in the map. Looked up too early, it would be created as an empty
    // value, and this preset would silently hold just the three changes.
    p["p_notepop"] = with(p["p_bubblepop"], {{"imageWidth", 32}, {"imageHeight", 32}, {"rotationVariation", 30}});
}

// Rising from, or falling from, the emitter's whole edge.
void addEdgePresets(std::map<std::string, json>& p, float halfWidth, float halfHeight) {
    // The emission radius is half the content width, so a width of 480 gives 240 to either side of
    // the emitter. resetSetNinePresets() repeats the 96 x 96 size as literals; a new size here has
    // to be made there as well.
    p["p_balloon"] = {{"imageWidth", 96},          {"imageHeight", 96},        {"velocityStart", 0},
                      {"velocityChange", -1.7},    {"alphaStart", 0},          {"fadeInSpeed", 2},
                      {"fadeOutDelay", 500},       {"fadeOutSpeed", 0.01},     {"weight", -0.1},
                      {"killOutsideScreen", true}, {"emissionShape", 1},       {"emissionRadius", halfWidth},
                      {"lifeTime", 10000},         {"directionVariation", 0.5}};
    // Derived by copy while the tables are being built, so the later set 9 change to p_balloon
    // does not reach p_bubble.
    p["p_bubble"] =
        with(p["p_balloon"], {{"imageWidth", 64}, {"imageHeight", 64}, {"scaleStart", 0.6}, {"scaleVariation", 0.4}});
    // Weight is positive here and negative in p_balloon: these pictures fall where balloons rise.
    p["p_drop"] = {
        {"imageWidth", 64}, {"imageHeight", 64},         {"velocityStart", 0},   {"velocityChange", -1.7},
        {"alphaStart", 0},  {"fadeInSpeed", 2},          {"fadeOutDelay", 500},  {"fadeOutSpeed", 0.01},
        {"weight", 0.1},    {"killOutsideScreen", true}, {"emissionShape", 1},   {"emissionRadius", halfWidth},
        {"lifeTime", 7000}, {"rotationStart", 120},      {"rotationChange", 35}, {"rotationVariation", 80}};
    // Unlike p_drop, this one bounces vertically and is not removed when it leaves the screen, so
    // its end comes from the lifetime of 7000 ms.
    p["p_dropAndBounce"] = {{"imageWidth", 64},
                            {"imageHeight", 64},
                            {"velocityStart", 0},
                            {"velocityChange", 0},
                            {"alphaStart", 0},
                            {"fadeInSpeed", 2},
                            {"fadeOutDelay", 500},
                            {"fadeOutSpeed", 0.01},
                            {"weight", 0.2},
                            {"killOutsideScreen", false},
                            {"bounceY", true},
                            {"emissionShape", 1},
                            {"emissionRadius", halfWidth},
                            {"lifeTime", 7000},
                            {"rotationStart", 120},
                            {"rotationChange", 35},
                            {"rotationVariation", 80},
                            {"directionVariation", 180}};
    p["p_dropAnim"] = animated({{"velocityStart", 0},
                                {"velocityChange", -1.7},
                                {"alphaStart", 0},
                                {"fadeInSpeed", 2},
                                {"weight", 0.1},
                                {"killOutsideScreen", true},
                                {"emissionShape", 1},
                                {"emissionRadius", halfHeight},
                                {"lifeTime", 7000},
                                {"rotationStart", 180}});
}

// Shot from a corner, or launched upwards from the edge.
void addShotPresets(std::map<std::string, json>& p, float halfWidth) {
    p["p_shootRight"] = {
        {"imageWidth", 64},    {"imageHeight", 64},         {"velocityStart", 150},      {"velocityVariation", 200},
        {"velocityChange", 0}, {"scaleStart", 0},           {"scaleInSpeed", 5},         {"scaleMax", 1},
        {"weight", 0.1},       {"killOutsideScreen", true}, {"bounceY", true},           {"emissionShape", 0},
        {"emissionRadius", 1}, {"lifeTime", 6000},          {"directionVariation", 0.7}, {"autoOrientation", true}};
    // Differs from p_shootRight in start speed alone. The table holds no direction, so the side a
    // picture flies to has to come from whoever uses the preset.
    p["p_shootLeft"] = with(p["p_shootRight"], {{"velocityStart", 100}});
    // Written out in full because with() can't drop keys: this table lacks the image size,
    // bounceY, directionVariation and autoOrientation of p_shootRight.
    const json shootAnim = {{"velocityStart", 150}, {"velocityVariation", 200},  {"velocityChange", 0},
                            {"scaleStart", 0},      {"scaleInSpeed", 5},         {"scaleMax", 1},
                            {"weight", 0.1},        {"killOutsideScreen", true}, {"emissionShape", 0},
                            {"emissionRadius", 1},  {"lifeTime", 6000},          {"rotationStart", 0}};
    p["p_shootRightAnim"] = animated(shootAnim);
    p["p_shootLeftAnim"] =
        animated(with(shootAnim, {{"velocityStart", 100}, {"rotationStart", 30}, {"rotationVariation", 60}}));
    // Common base of the two upward presets: the still one adds an image size, the animated one
    // adds the strip tables.
    const json shootUp = {
        {"velocityStart", 500}, {"velocityChange", -1.7},    {"alphaStart", 0.5},    {"fadeInSpeed", 2},
        {"weight", 0.1},        {"killOutsideScreen", true}, {"emissionShape", 1},   {"emissionRadius", halfWidth},
        {"lifeTime", 10000},    {"directionVariation", 30},  {"rotationChange", 70}, {"rotationVariation", 50}};
    p["p_shootUp"] = with(shootUp, {{"imageWidth", 64}, {"imageHeight", 64}});
    p["p_shootUpAnim"] = animated(shootUp);
}

// Sliding across the screen from a side edge.
void addSlidePresets(std::map<std::string, json>& p, float halfHeight) {
    // resetSetNinePresets() relies on two facts of this table: weight is -0.01, and rotationChange
    // and rotationVariation are absent. Changing either here means changing the reset too.
    p["p_slideLeft"] = {{"imageWidth", 64},          {"imageHeight", 64},        {"velocityStart", 100},
                        {"velocityChange", 0.1},     {"alphaStart", 0.5},        {"fadeInSpeed", 2},
                        {"fadeOutDelay", 500},       {"fadeOutSpeed", 0.01},     {"weight", -0.01},
                        {"killOutsideScreen", true}, {"emissionShape", 1},       {"emissionRadius", halfHeight},
                        {"lifeTime", 10000},         {"directionVariation", 15}, {"rotationStart", 90}};
    // Half a turn from p_slideLeft: the picture starts at 270 degrees instead of 90. Being a copy,
    // it is not touched by the set 9 change to p_slideLeft.
    p["p_slideRight"] = with(p["p_slideLeft"], {{"rotationStart", 270}});
    const json slideAnim = {
        {"velocityStart", 100}, {"velocityChange", 0},          {"alphaStart", 0.5}, {"fadeInSpeed", 2},
        {"fadeOutDelay", 500},  {"fadeOutSpeed", 0.01},         {"weight", 0},       {"killOutsideScreen", true},
        {"emissionShape", 1},   {"emissionRadius", halfHeight}, {"lifeTime", 10000}, {"rotationStart", 90}};
    p["p_slideLeftAnim"] = animated(slideAnim);
    p["p_slideRightAnim"] = animated(with(slideAnim, {{"rotationStart", 270}}));
}

}  // namespace

// Builds the tables as plain values first, because some presets are derived from others, and only
// then wraps each one for sharing. Effect records take the resulting pointers, so this has to run
// before a set is filled; running it again would leave existing records on the old tables.
void Config::makePresets(engine::Vec2 contentSize) {
    std::map<std::string, json> tables;
    addBurstPresets(tables);
    addEdgePresets(tables, contentSize.x / 2, contentSize.y / 2);
    addShotPresets(tables, contentSize.x / 2);
    addSlidePresets(tables, contentSize.y / 2);
    // Each table is moved into a shared object of its own; from here on a change to one preset
    // reaches no other preset.
    for (auto& [name, table] : tables) m_presets[name] = std::make_shared<ParticlePreset>(std::move(table));
}

// The caller gets shared ownership of the table itself. It can outlive this Config, and a write
// through it is seen by each effect that uses the preset.
PresetRef Config::preset(const std::string& name) const {
    const auto it = m_presets.find(name);
    return it == m_presets.end() ? nullptr : it->second;
}

// Set 9 shows smaller balloons and lets its sliding pictures sink slightly while they spin.
void Config::applySetNinePresets() {
    // at() throws if the preset is missing instead of creating an empty one. The reference leads
    // to the shared table, so records that already point to it see the new size as well.
    ParticlePreset& balloon = *m_presets.at("p_balloon");
    balloon["imageWidth"] = 64;
    balloon["imageHeight"] = 64;
    ParticlePreset& slide = *m_presets.at("p_slideLeft");
    slide["weight"] = 0.02;
    slide["rotationChange"] = 35;
    slide["rotationVariation"] = 80;
}

// Undoes applySetNinePresets() key by key, leaving other values in the two tables as they are.
// Erasing an absent key does nothing, so the call has no effect when set 9 was not in use. A key
// newly changed for set 9 must be restored here too.
void Config::resetSetNinePresets() {
    ParticlePreset& balloon = *m_presets.at("p_balloon");
    balloon["imageWidth"] = 96;
    balloon["imageHeight"] = 96;
    ParticlePreset& slide = *m_presets.at("p_slideLeft");
    slide["weight"] = -0.01;
    slide.erase("rotationChange");
    slide.erase("rotationVariation");
}

// --- building the maps --------------------------------------------------------------------

namespace {

// Index 8 is the ninth set. fillPackageSet() compares the address of this list, not its contents,
// so the position in the table decides which set gets the preset changes; reordering the sets
// would move them to another one.
const std::vector<std::string>& setNineIds() { return particle_sets::packageSets().at(8).ids; }

}  // namespace

// The order matters: filling the default set looks up colours and presets by name, so both tables
// must exist by then.
Config::Config(engine::Vec2 contentSize, std::string licensorPackID) : m_licensorPackID(std::move(licensorPackID)) {
    makePalette();
    makePresets(contentSize);
    fillDefaultSet();
}

namespace {

// Turns a table row into a record that points to the shared presets. A misspelt preset name raises
// no error here: preset() answers null, and the record carries that null pointer, for the main
// effect and the burst alike.
EffectRecord recordFrom(const particle_sets::EffectRow& row, const Config& config) {
    EffectRecord record;
    record.name = row.pictures;
    record.params = config.preset(row.preset);
    record.position = row.position;
    record.sound = row.sound;
    record.subParticle = SubParticle{row.burst, config.preset(row.burstPreset)};
    record.isImageSheetType = row.animated;
    return record;
}

void fillMaps(const particle_sets::EffectSet& set, Config& config) {
    // Both maps are emptied first, so no effect or colour of the previous set survives into the
    // new one.
    config.particles.clear();
    config.ParticleColors.clear();
    // With emplace the first row of a repeated key wins; in the colour loop below, assignment lets
    // the last one win.
    for (const auto& row : set.effects) config.particles.emplace(row.key, recordFrom(row, config));
    for (const auto& row : set.colors) {
        // "Random" is kept as a marker, so no colour is chosen here. Another name goes through
        // color(), which throws if the palette lacks it; the maps would then be left partly
        // filled.
        const ParticleColor colour =
            row.color == "Random" ? ParticleColor{RandomColor{}} : ParticleColor{config.color(row.color)};
        // One colour row can serve several pictures; each picture name gets its own entry with the
        // same colour.
        for (const auto& picture : row.pictures) config.ParticleColors[picture] = colour;
    }
}

}  // namespace

void Config::fillDefaultSet() { fillMaps(particle_sets::defaultSet(), *this); }

// Identifiers that are build settings stand in the tables as "$<setting name>".
std::string Config::resolveId(const std::string& id) const { return id == "$licensorPackID" ? m_licensorPackID : id; }

// Searches the sets in order and stops at the first identifier that matches. The result tells
// whether the maps were replaced; on false they are exactly as before the call.
bool Config::fillPackageSet(const std::string& package) {
    // Has to come before the search: without a licensor pack, "$licensorPackID" resolves to an
    // empty string, and an empty package would otherwise match set 8.
    if (package.empty()) return false;
    for (const auto& set : particle_sets::packageSets()) {
        for (const auto& id : set.ids) {
            // Resolved at comparison time, so the table keeps its placeholder while the match uses
            // the identifier given to the constructor.
            if (resolveId(id) != package) continue;
            if (&set.ids == &setNineIds()) applySetNinePresets();
            fillMaps(set, *this);
            return true;
        }
    }
    return false;
}

// Gives the identifiers as fillPackageSet() compares them, with the licensor placeholder already
// replaced; without a licensor pack that entry is an empty string.
std::vector<std::vector<std::string>> Config::packageSets() const {
    std::vector<std::vector<std::string>> out;
    for (const auto& set : particle_sets::packageSets()) {
        out.emplace_back();
        for (const auto& id : set.ids) out.back().push_back(resolveId(id));
    }
    return out;
}

// --- getParticleConfig --------------------------------------------------------------------

void Config::getParticleConfig(const std::string& package) {
    // The presets outlive each call, so after a set 9 package the balloon would stay at 64 x 64
    // for the next package without this step. It must precede fillPackageSet(), or it would undo
    // the changes set 9 has just made.
    resetSetNinePresets();
    fillDefaultSet();
    // The result can be ignored: when no set matches, the default set from the step before simply
    // remains.
    fillPackageSet(package);
}
