/*
 * Supplies the background colour and win effects for each pack and copies the chosen row into the
 * globals. config() builds the table on first use for the current pair of package ids and keeps
 * it; setCustomGlobals() starts from the default row and then overlays the pack's own row if there
 * is one. Level lists come from randomLevels() or namedLevels(), both numbering their entries from
 * 1.
 */
#include "Dynamic_Content/DlcConfig.hpp"

#include <utility>

#include "Configs/Settings.hpp"
#include "Globals.hpp"

namespace DlcConfig {

namespace {

// Dividing by 255.0 forces floating-point division; with an integer 255, each channel below 255
// would become 0. For example, 251 gives about 0.984.
Color3 rgb(int r, int g, int b) { return {r / 255.0, g / 255.0, b / 255.0}; }

// The licensor edition names one effect per picture, in picture order (the keys of its effect
// set in the reward-effect configuration).
const std::vector<std::string>& licensorEffects() {
    // The position decides the level: the first key goes to picture 1 and the eighteenth to
    // picture 18, so inserting or reordering keys shifts the effects of the pictures after them.
    static const std::vector<std::string> keys{
        "heartBalloons1", "starDrop2",     "jewelShower3",   "castleBalloons4", "flowerDrop5",  "magicBubbles6",
        "starBounce7",    "giftUp8",       "songNotes9",     "cloudDrift10",    "snowDrop11",   "wandRight12",
        "wandLeft13",     "heartJewels14", "flowerBounce15", "royalBalloons16", "cloudSlide17", "treasure18"};
    return keys;
}

// Ids are the index plus one, so keys[0] becomes level 1.
std::vector<LevelRecord> namedLevels(const std::vector<std::string>& keys) {
    std::vector<LevelRecord> list;
    for (std::size_t i = 0; i < keys.size(); ++i) list.push_back({static_cast<int>(i) + 1, keys[i], {}});
    return list;
}

std::map<std::string, PackRow> buildTable(const std::string& ownPackage, const std::string& licensorPack) {
    // Related packs (a game and its paid and plus editions) share a colour.
    const Color3 pets = rgb(232, 246, 221), sea = rgb(218, 238, 250), space = rgb(230, 226, 248);
    const Color3 wild = rgb(246, 236, 214), dinosaurs = rgb(226, 242, 226);
    // The default row has a colour but no effect list, so choosing it leaves winParticles empty.
    std::map<std::string, PackRow> table{
        {kDefaultRow, {rgb(220, 245, 247), std::nullopt}},
        {"org.example.puzzles.pets", {pets, randomLevels(24)}},
        {"org.example.puzzles.pets.paid", {pets, randomLevels(24)}},
        {"org.example.puzzles.pets.plus", {pets, randomLevels(24)}},
        {"org.example.puzzles.sea", {sea, randomLevels(24)}},
        {"org.example.puzzles.sea.paid", {sea, randomLevels(24)}},
        {"org.example.puzzles.sea.plus", {sea, randomLevels(24)}},
        {"org.example.puzzles.space", {space, randomLevels(24)}},
        {"org.example.puzzles.space.paid", {space, randomLevels(24)}},
        {"org.example.puzzles.space.plus", {space, randomLevels(24)}},
        {"org.example.puzzles.wild", {wild, randomLevels(24)}},
        {"org.example.puzzles.wild.paid", {wild, randomLevels(24)}},
        {"org.example.puzzles.winter", {rgb(240, 246, 252), randomLevels(24)}},
        {"org.example.puzzles.vehicles", {rgb(250, 232, 222), randomLevels(30)}},
        {"org.example.puzzles.dinosaurs", {dinosaurs, randomLevels(30)}},
        {"org.example.puzzles.dinosaurs.paid", {dinosaurs, randomLevels(30)}},
        {"org.example.puzzles.farm", {rgb(252, 244, 220), randomLevels(36)}},
    };
    // The game's own pictures: the same fill as the build configuration's.
    if (!ownPackage.empty()) table[ownPackage] = {rgb(251, 239, 206), randomLevels(24)};
    // Assignment by key replaces an existing row instead of adding a second. This one is written
    // last, so it wins if both ids are the same. An empty id adds no row.
    if (!licensorPack.empty()) table[licensorPack] = {rgb(252, 232, 244), namedLevels(licensorEffects())};
    return table;
}

}  // namespace

// A count of 0 or less gives an empty list.
std::vector<LevelRecord> randomLevels(int count) {
    std::vector<LevelRecord> list;
    for (int i = 1; i <= count; ++i) list.push_back({i, "random", {}});
    return list;
}

const std::map<std::string, PackRow>& config() {
    // Keyed by both ids, so a changed setting gets a table of its own. Adding to a std::map does
    // not move its elements, so references returned earlier stay valid.
    static std::map<std::pair<std::string, std::string>, std::map<std::string, PackRow>> tables;
    std::pair<std::string, std::string> ids{Settings::text("packageName"), Settings::text("licensorPackID")};
    auto it = tables.find(ids);
    if (it == tables.end()) it = tables.emplace(ids, buildTable(ids.first, ids.second)).first;
    return it->second;
}

void setCustomGlobals(const std::string& packageName) {
    Globals& g = G();
    const auto& table = config();
    g.config.gameSceneBgColor = table.at(kDefaultRow).gameSceneBgColor;
    // Reset before the lookup; otherwise a package without a row would keep the effects of the
    // pack chosen before it.
    g.session.winParticles.reset();
    if (auto row = table.find(packageName); row != table.end()) {
        g.config.gameSceneBgColor = row->second.gameSceneBgColor;
        g.session.winParticles = row->second.winParticles;
    }
}

}  // namespace DlcConfig
