// The reward-effect configuration: the default set, the form of the nine package sets, the
// shared presets and set 9's changes and their reset, the palette, and the sets' fit with the
// picture packs and the particle pictures and sounds that the build ships.

#include "Configs/ParticleConfigGlobal.hpp"

#include <filesystem>
#include <fstream>
#include <set>

#include <gtest/gtest.h>

namespace {

using nlohmann::json;

// The halves of these sides, 284 and 160, come back below as the emission radii of the edge
// presets.
const engine::Vec2 kContent{568, 320};
// The build has to define JIGSAW_RESOURCE_DIR here and JIGSAW_SOURCE_DIR below; without them this
// does not compile.
const std::filesystem::path kParticles = std::filesystem::path(JIGSAW_RESOURCE_DIR) / "Resource/Images/Particles";

json readJson(const std::filesystem::path& file) {
    std::ifstream in(file);
    // The third argument keeps exceptions on, so a missing file throws too, since an empty stream
    // is no valid JSON.
    return json::parse(in, nullptr, true, /*ignore_comments=*/true);
}

// Cuts four characters, so the name must end in a dot and three letters: heart.png gives heart,
// the form that ParticleColors uses for its keys.
std::string baseName(const std::string& file) { return file.substr(0, file.size() - 4); }

json buildSettings() { return readJson(std::filesystem::path(JIGSAW_SOURCE_DIR) / "settings/build.json"); }

// The licensor pack's identifier, a build setting.
const std::string& licensor() {
    // Read from disk on the first call only; the reference handed out stays valid for the rest of
    // the run.
    static const std::string id = buildSettings()["licensorPackID"].get<std::string>();
    return id;
}

// The configuration of this build.
struct BuildConfig : Config {
    // The base takes the content area, from which the edge presets get their radius, and the
    // identifier that selects set 8.
    BuildConfig() : Config(kContent, licensor()) {}
};

// A colour holds either a fixed engine::Color or the RandomColor marker. Calling
// std::get<engine::Color> on the marker throws, so code that reads a fixed colour has to know
// which one is there.
bool isRandom(const ParticleColor& c) { return std::holds_alternative<RandomColor>(c); }

// --- default set --------------------------------------------------------------------------

struct DefaultRow {
    const char* key;
    std::vector<std::string> pictures;
    const char* preset;
    const char* position;
    const char* sound;
    const char* burst;
    const char* burstPreset;
};

TEST(ParticleConfigGlobal, ownPackageAndUnknownIdsGetTheTenDefaultEffects) {
    const DefaultRow rows[] = {
        {"heartBalloon", {"heart.png"}, "p_balloon", "bottom", "pop.mp3", "heartp.png", "p_pop"},
        {"mixedBalloons",
         {"blue.png", "red.png", "yellow.png"},
         "p_balloon",
         "bottom",
         "pop.mp3",
         "ballp.png",
         "p_pop"},
        {"bubbles", {"bubble.png"}, "p_bubble", "bottom", "bubble_pop.mp3", "bubblep.png", "p_bubblepop"},
        {"mixedFruit",
         {"strawberry.png", "banana.png", "apple.png"},
         "p_shootUp",
         "bottom",
         "fruit_pop.mp3",
         "ballp.png",
         "p_pop"},
        {"starDrop", {"bigstar.png"}, "p_drop", "top", "star_pop.mp3", "starp.png", "p_pop"},
        {"snowDrop", {"snowflake.png"}, "p_drop", "top", "pling_pop.mp3", "ballp.png", "p_pop"},
        {"leafDrop", {"leaf.png"}, "p_drop", "top", "pop2.mp3", "ballp.png", "p_pop"},
        {"firework", {"firework.png"}, "p_balloon", "bottom", "pop.mp3", "ballp.png", "p_pop"},
        {"flowerDrop", {"flower.png"}, "p_drop", "top", "pling_pop.mp3", "ballp.png", "p_pop"},
        {"giftup", {"gift1.png"}, "p_shootUp", "bottom", "pop2.mp3", "ballp.png", "p_pop"},
    };
    BuildConfig config;
    for (const std::string package : {"org.example.jigsaw", "org.example.nothing", "", "org.example.puzzles.farm"}) {
        // Without a different set in between, the second and later packages could pass on the
        // particles left by the one before.
        config.getParticleConfig(licensor());  // something else first
        config.getParticleConfig(package);
        ASSERT_EQ(config.particles.size(), 10u) << package;
        // The eighteen are the sixteen pictures with a fixed colour plus firework and gift1, as
        // the next test spells them out.
        EXPECT_EQ(config.ParticleColors.size(), 18u) << package;
        for (const DefaultRow& row : rows) {
            const EffectRecord& r = config.particles.at(row.key);
            EXPECT_EQ(r.name, row.pictures) << row.key;
            // Compares pointers, not contents. The four drop effects of this set hold one and the
            // same p_drop object, so a change to that preset reaches all four, and a copy with
            // equal values would fail here.
            EXPECT_EQ(r.params, config.preset(row.preset)) << row.key << ": refers to the shared preset";
            EXPECT_EQ(r.position, row.position) << row.key;
            EXPECT_EQ(r.sound, row.sound) << row.key;
            ASSERT_TRUE(r.subParticle) << row.key;
            EXPECT_EQ(r.subParticle->name, row.burst) << row.key;
            EXPECT_EQ(r.subParticle->params, config.preset(row.burstPreset)) << row.key;
            EXPECT_FALSE(r.isImageSheetType) << row.key;
        }
    }
}

TEST(ParticleConfigGlobal, defaultColourMap) {
    // No package is selected first: a new configuration already holds the default set.
    BuildConfig config;
    const auto expect = [&](std::initializer_list<const char*> pictures, const char* colour) {
        for (const char* p : pictures) {
            // A failed ASSERT leaves just this lambda, so the colours listed in the later calls
            // are still checked.
            ASSERT_TRUE(config.ParticleColors.contains(p)) << p;
            EXPECT_EQ(std::get<engine::Color>(config.ParticleColors.at(p)), config.color(colour)) << p;
        }
    };
    expect({"star", "bigstar", "yellow", "banana", "leaf"}, "yellow");
    expect({"red", "heart", "strawberry", "ladybug"}, "red");
    expect({"blue"}, "blue");
    expect({"fish"}, "turquoise");
    expect({"bubble"}, "lightblue");
    expect({"green", "apple"}, "green");
    expect({"snowflake", "flower"}, "white");
    EXPECT_TRUE(isRandom(config.ParticleColors.at("firework")));
    EXPECT_TRUE(isRandom(config.ParticleColors.at("gift1")));
}

TEST(ParticleConfigGlobal, paletteValuesAreEighthsOf255) {
    BuildConfig config;
    struct Row {
        const char* name;
        int r, g, b;
    };
    const Row rows[] = {
        {"yellow", 255, 213, 0},        {"red", 255, 0, 0},       {"blue", 0, 0, 255},
        {"lightblue", 141, 235, 255},   {"green", 0, 255, 0},     {"turquoise", 117, 225, 211},
        {"browngray", 171, 165, 135},   {"brown", 201, 118, 6},   {"lightgray", 198, 204, 205},
        {"purplegray", 136, 172, 210},  {"maroon", 175, 46, 45},  {"purple", 197, 25, 242},
        {"lightpurple", 206, 208, 249}, {"orange", 248, 153, 27}, {"white", 255, 255, 255},
    };
    for (const Row& row : rows) {
        const engine::Color c = config.color(row.name);
        // Channels are stored as fractions of 255. The green of yellow is 213 / 255, about 0.835,
        // and is multiplied back here; the tolerance takes up the rounding of the floats.
        EXPECT_NEAR(c.r * 255, row.r, 1e-3) << row.name;
        EXPECT_NEAR(c.g * 255, row.g, 1e-3) << row.name;
        EXPECT_NEAR(c.b * 255, row.b, 1e-3) << row.name;
    }
    EXPECT_THROW(config.color("nosuchcolour"), std::out_of_range);
}

// --- presets ------------------------------------------------------------------------------

TEST(ParticleConfigGlobal, edgePresetsSpanHalfTheContentArea) {
    BuildConfig config;
    // Half the content width: 568 / 2 = 284.
    for (const char* name : {"p_balloon", "p_bubble", "p_drop", "p_dropAndBounce", "p_shootUp", "p_shootUpAnim"})
        EXPECT_EQ((*config.preset(name))["emissionRadius"], 284) << name;
    // Half the content height: 320 / 2 = 160. Note that p_dropAnim belongs to this group although
    // p_drop is in the one above, so the two cannot be swapped without changing the width of the
    // effect.
    for (const char* name : {"p_slideLeft", "p_slideRight", "p_slideLeftAnim", "p_slideRightAnim", "p_dropAnim"})
        EXPECT_EQ((*config.preset(name))["emissionRadius"], 160) << name;
    // This preset does not span an edge, so its radius is 1 instead of half a side.
    EXPECT_EQ((*config.preset("p_shootRight"))["emissionRadius"], 1);
}

TEST(ParticleConfigGlobal, presetsDerivedFromOthersDifferOnlyWhereTheyShould) {
    BuildConfig config;
    const auto diff = [&](const char* a, const char* b) {
        // The patch is an array of add, remove and replace steps that turn the first preset into
        // the second. A key that just one of them has therefore shows up as well as one whose
        // value differs.
        const json patch = json::diff(*config.preset(a), *config.preset(b));
        std::set<std::string> keys;
        // A step names its place as a path such as /imageWidth; dropping the slash leaves the key.
        // The set folds together several steps for one key.
        for (const auto& op : patch) keys.insert(op["path"].get<std::string>().substr(1));
        return keys;
    };
    using Keys = std::set<std::string>;
    EXPECT_EQ(diff("p_balloon", "p_bubble"), (Keys{"imageWidth", "imageHeight", "scaleStart", "scaleVariation"}));
    EXPECT_EQ(diff("p_bubblepop", "p_notepop"), (Keys{"imageWidth", "imageHeight", "rotationVariation"}));
    EXPECT_EQ(diff("p_shootRight", "p_shootLeft"), (Keys{"velocityStart"}));
    // The animated pair also differs in its rotation, while the plain pair above differs in the
    // velocity alone.
    EXPECT_EQ(diff("p_shootRightAnim", "p_shootLeftAnim"),
              (Keys{"velocityStart", "rotationStart", "rotationVariation"}));
    // The picture size is removed and the two animation blocks are added, and all four keys count
    // as differences.
    EXPECT_EQ(diff("p_shootUp", "p_shootUpAnim"), (Keys{"imageWidth", "imageHeight", "SheetInfo", "AnimationInfo"}));
    EXPECT_EQ(diff("p_slideLeft", "p_slideRight"), (Keys{"rotationStart"}));
    EXPECT_EQ(diff("p_slideLeftAnim", "p_slideRightAnim"), (Keys{"rotationStart"}));
}

TEST(ParticleConfigGlobal, animatedPresetsCarryTheStripLayoutAndNoPictureSize) {
    BuildConfig config;
    for (const char* name : {"p_dropAnim", "p_shootRightAnim", "p_shootLeftAnim", "p_shootUpAnim", "p_slideLeftAnim",
                             "p_slideRightAnim"}) {
        const json& p = *config.preset(name);
        // Each animated preset must carry the same layout that the static functions return, so a
        // new strip size has to reach them all.
        EXPECT_EQ(p["SheetInfo"], Config::sheetInfo()) << name;
        EXPECT_EQ(p["AnimationInfo"], Config::animationInfo()) << name;
        EXPECT_FALSE(p.contains("imageWidth")) << name;
    }
    EXPECT_EQ(Config::sheetInfo()["sheetContentWidth"], 128);
    EXPECT_EQ(Config::animationInfo()["name"], "MyAnimation");
    // An unknown preset gives a null pointer, whereas an unknown colour throws; test the result
    // before dereferencing a name that may not exist.
    EXPECT_EQ(config.preset("p_nothing"), nullptr);
}

TEST(ParticleConfigGlobal, setNineChangesTwoPresetsUntilTheNextCall) {
    BuildConfig config;
    config.getParticleConfig("org.example.puzzles.winter");
    // These references are taken once and read again after later calls, so the reset has to write
    // into the same preset objects. Replacing them with new ones would break this test and the
    // records that share them.
    const json& balloon = *config.preset("p_balloon");
    const json& slide = *config.preset("p_slideLeft");
    EXPECT_EQ(balloon["imageWidth"], 64);
    EXPECT_EQ(balloon["imageHeight"], 64);
    // The sign changes as well: 0.02 here against the usual -0.01.
    EXPECT_EQ(slide["weight"], 0.02);
    EXPECT_EQ(slide["rotationChange"], 35);
    EXPECT_EQ(slide["rotationVariation"], 80);
    // The set's own records see the change through the shared preset.
    EXPECT_EQ((*config.particles.at("winterBalloons").params)["imageWidth"], 64);

    // The reset must work on both ways out of the set: to the default effects and to another
    // package set.
    for (const std::string next : {"org.example.jigsaw", "org.example.puzzles.pets"}) {
        // Selected anew on each turn, because the call at the end of the turn before has already
        // undone the changes.
        config.getParticleConfig("org.example.puzzles.winter");
        config.getParticleConfig(next);
        EXPECT_EQ(balloon["imageWidth"], 96) << next;
        EXPECT_EQ(balloon["imageHeight"], 96) << next;
        EXPECT_EQ(slide["weight"], -0.01) << next;
        // The two rotation keys do not belong to the usual preset, so the reset has to erase them;
        // setting them to 0 would not do.
        EXPECT_FALSE(slide.contains("rotationChange")) << next;
        EXPECT_FALSE(slide.contains("rotationVariation")) << next;
    }
}

TEST(ParticleConfigGlobal, onlyTheResetPutsPresetValuesBack) {
    BuildConfig config;
    (*config.preset("p_pop"))["imagePath"] = "Resource/Images/Particles/ballp.png";
    (*config.preset("p_balloon"))["imageWidth"] = 10;
    config.getParticleConfig("org.example.jigsaw");
    // getParticleConfig() resets certain values, not whole presets. The picture path written into
    // p_pop survives the call, while the width 10 in p_balloon goes back to 96. A value written
    // into a shared preset may therefore still be there when the next effect uses it.
    EXPECT_EQ((*config.preset("p_pop"))["imagePath"], "Resource/Images/Particles/ballp.png");
    EXPECT_EQ((*config.preset("p_balloon"))["imageWidth"], 96);
}

// --- package sets -------------------------------------------------------------------------

struct SetForm {
    // The number of package identifiers that select the set; each of them must yield the same
    // number of effects and colours.
    std::size_t ids;
    std::size_t effects;
    std::size_t minPictures, maxPictures;
    bool oneOrThree;  // "1 or 3" rather than "1 to 3"
    // Counts the records flagged isImageSheetType, not the pictures in them.
    std::size_t animated;
    std::size_t colours;
};

TEST(ParticleConfigGlobal, theNinePackageSetsHaveTheirForm) {
    // Colour entries: sets 5 and 7 list every picture and burst picture the game ships
    // (38), which is as many as there are to list.
    const SetForm forms[] = {
        {3, 18, 1, 3, true, 2, 29},  {3, 24, 1, 3, false, 10, 30}, {3, 17, 1, 3, true, 2, 36},
        {3, 23, 1, 3, true, 0, 26},  {3, 24, 1, 3, false, 0, 38},  {2, 6, 1, 3, true, 0, 10},
        {2, 24, 1, 3, false, 1, 38}, {1, 18, 1, 3, false, 0, 14},  {1, 10, 1, 3, true, 1, 36},
    };
    BuildConfig config;
    const auto sets = config.packageSets();
    // Stops on another number of sets, as forms has nine rows and is indexed in step with this
    // list.
    ASSERT_EQ(sets.size(), 9u);
    std::set<std::string> allIds;
    for (std::size_t i = 0; i < sets.size(); ++i) {
        const SetForm& form = forms[i];
        SCOPED_TRACE("set " + std::to_string(i + 1));
        EXPECT_EQ(sets[i].size(), form.ids);
        // insert() reports false for an identifier seen before. One that stood in two sets would
        // leave it to the search order which of them gets selected.
        for (const auto& id : sets[i]) EXPECT_TRUE(allIds.insert(id).second) << id << " in two sets";
        for (const auto& id : sets[i]) {
            config.getParticleConfig(id);
            EXPECT_EQ(config.particles.size(), form.effects) << id;
            EXPECT_EQ(config.ParticleColors.size(), form.colours) << id;
        }
        // From here on the particles are those of the last identifier loaded above, which stands
        // for its whole set.
        std::size_t animated = 0;
        for (const auto& [key, r] : config.particles) {
            EXPECT_GE(r.name.size(), form.minPictures) << key;
            EXPECT_LE(r.name.size(), form.maxPictures) << key;
            if (form.oneOrThree) {
                EXPECT_NE(r.name.size(), 2u) << key;
            }
            std::set<std::string> distinct(r.name.begin(), r.name.end());
            EXPECT_EQ(distinct.size(), r.name.size()) << key << ": a picture twice would replace its own type";
            ASSERT_TRUE(r.params) << key;
            ASSERT_TRUE(r.subParticle && r.subParticle->params) << key;
            // Flag and preset have to agree in both directions: a flagged record needs a preset
            // with the strip layout, and a record with plain pictures must not refer to one.
            if (r.isImageSheetType) {
                ++animated;
                EXPECT_TRUE(r.params->contains("SheetInfo")) << key << ": only animated presets";
            } else {
                EXPECT_FALSE(r.params->contains("SheetInfo")) << key;
            }
            for (const auto& picture : r.name)
                EXPECT_TRUE(config.ParticleColors.contains(baseName(picture))) << key << " " << picture;
        }
        EXPECT_EQ(animated, form.animated);
    }
    // The game's own package is in none of the sets, which is why it gets the default effects.
    EXPECT_FALSE(allIds.contains("org.example.jigsaw"));
}

TEST(ParticleConfigGlobal, setsReplaceTheDefaultsWhole) {
    BuildConfig config;
    config.getParticleConfig(licensor());
    // The new configuration started with the default set, so a key left here would mean that sets
    // are merged instead of replaced. The colour of leaf has to go in the same way.
    EXPECT_FALSE(config.particles.contains("heartBalloon"));
    EXPECT_FALSE(config.ParticleColors.contains("leaf"));

    // Set 1 keeps nine default effects, all but giftup; set 6's six keys are keys of set 1,
    // three of them default keys.
    config.getParticleConfig("org.example.jigsaw");
    std::set<std::string> defaults;
    for (const auto& [key, r] : config.particles) defaults.insert(key);
    config.getParticleConfig("org.example.puzzles.pets.plus");
    std::map<std::string, std::vector<std::string>> setOne;
    std::size_t sharedWithDefault = 0;
    for (const auto& [key, r] : config.particles) {
        // The names are copied, because the next getParticleConfig() call replaces the records
        // they are read from.
        setOne[key] = r.name;
        // The bool adds 1 for each key that the default set also has: ten defaults without giftup
        // make 9.
        sharedWithDefault += defaults.contains(key);
    }
    EXPECT_EQ(sharedWithDefault, 9u);
    EXPECT_FALSE(setOne.contains("giftup"));
    config.getParticleConfig("org.example.puzzles.wild");
    std::size_t sixInDefault = 0;
    for (const auto& [key, r] : config.particles) {
        ASSERT_TRUE(setOne.contains(key)) << key;
        // The same key means other pictures in another set, so a key identifies an effect just
        // together with the package that was selected.
        EXPECT_NE(r.name, setOne[key]) << key << ": pictures of its own";
        sixInDefault += defaults.contains(key);
    }
    EXPECT_EQ(sixInDefault, 3u);
}

TEST(ParticleConfigGlobal, perLevelSetsNameTheirLevelsInTheirKeys) {
    BuildConfig config;
    const auto levelsOf = [&](const std::string& package) {
        config.getParticleConfig(package);
        std::set<int> levels;
        for (const auto& [key, r] : config.particles) {
            // The level is the first run of digits in the key: stoi() starts there and stops at
            // the first character that is no digit.
            const auto digits = key.find_first_of("0123456789");
            EXPECT_NE(digits, std::string::npos) << key;
            // The check above lets the lambda go on, since ASSERT cannot be used in a function
            // that returns a value; without this test substr() would throw for a key without
            // digits.
            if (digits != std::string::npos) levels.insert(std::stoi(key.substr(digits)));
        }
        return levels;
    };
    const auto range = [](int n) {
        std::set<int> s;
        for (int i = 1; i <= n; ++i) s.insert(i);
        return s;
    };
    // Comparing whole sets catches a level without an effect as well as a key with a number beyond
    // the last level.
    EXPECT_EQ(levelsOf(licensor()), range(18));
    EXPECT_EQ(levelsOf("org.example.licensed.memory"), range(24));
    EXPECT_EQ(levelsOf("org.example.puzzles.dinosaurs"), range(24));
    std::set<int> shapes = range(23);  // the key of level 12 also serves level 24
    EXPECT_EQ(levelsOf("org.example.licensed.shapes"), shapes);
}

TEST(ParticleConfigGlobal, brandAndLicensorSetsUseTheirPaletteGroups) {
    BuildConfig config;
    const auto coloursOf = [&](const std::string& package) {
        config.getParticleConfig(package);
        std::vector<engine::Color> out;
        // Throws for a RandomColor, so the sets inspected this way may hold fixed colours only.
        for (const auto& [picture, c] : config.ParticleColors) out.push_back(std::get<engine::Color>(c));
        return out;
    };
    const auto inGroup = [&](const engine::Color& c, std::initializer_list<const char*> names) {
        // Matches by value, not by name: a set may use any palette name whose colour equals one of
        // the group.
        for (const char* n : names)
            if (config.color(n) == c) return true;
        return false;
    };
    for (const auto& c : coloursOf(licensor()))
        EXPECT_TRUE(inGroup(c, {"nibbetstar", "nibbetheart", "nibbetrose", "nibbetgold", "nibbetsky", "nibbetmint",
                                "nibbetlilac", "nibbetpearl", "nibbetberry", "nibbetleaf"}));
    for (const auto& c : coloursOf("org.example.licensed.shapes"))
        EXPECT_TRUE(inGroup(c, {"rose1_13", "tangerine2_14", "sunflower3_15", "lime4_16", "mint5_17", "teal6_18",
                                "sky7_19", "navy8_20", "violet9_21", "plum10_22", "peach11_23"}));
    // The level-numbered names repeat hue values.
    EXPECT_EQ(config.color("rose1_13"), config.color("rose"));
    EXPECT_EQ(config.color("peach11_23"), config.color("peach"));
    config.getParticleConfig("org.example.puzzles.dinosaurs");
    for (const auto& [picture, c] : config.ParticleColors)
        EXPECT_EQ(std::get<engine::Color>(c), config.color("white")) << picture;
}

// --- fit with the packs and the shipped files ---------------------------------------------

TEST(ParticleConfigGlobal, packIdentifiersSelectTheirSets) {
    const json packs = readJson(std::filesystem::path(JIGSAW_SOURCE_DIR) / "tools/content/packs.json")["packs"];
    const json settings = buildSettings();
    BuildConfig config;
    config.getParticleConfig(settings["packageName"].get<std::string>());
    // giftup serves as the mark of the default set here; set 1, for instance, keeps the other nine
    // effects and drops this one.
    EXPECT_TRUE(config.particles.contains("giftup")) << "the game's own pictures play the default set";

    // Gives the set's number counted from 1, as in the comments and traces here, and 0 for an
    // identifier that no set lists.
    const auto setOf = [&](const std::string& id) {
        const auto sets = config.packageSets();
        for (std::size_t i = 0; i < sets.size(); ++i)
            if (std::find(sets[i].begin(), sets[i].end(), id) != sets[i].end()) return static_cast<int>(i + 1);
        return 0;
    };
    // Pack ids may stand for build settings ("$licensorPackID").
    const auto idOf = [&](const json& pack) {
        const auto id = pack["id"].get<std::string>();
        // The text after the dollar sign is the key of a setting, so $licensorPackID is replaced
        // by the value of licensorPackID; other identifiers are used as they stand.
        return id.starts_with("$") ? settings[id.substr(1)].get<std::string>() : id;
    };
    std::set<std::string> packIds;
    for (const auto& pack : packs) {
        packIds.insert(idOf(pack));
        // Each pack marked as the licensor's must land in set 8, so a further one in the pack list
        // also needs its identifier there.
        if (pack["licensor"].get<bool>()) {
            EXPECT_EQ(setOf(idOf(pack)), 8) << idOf(pack);
        }
    }
    // Sets 6, 8 and 9 serve packs.
    for (int set : {6, 8, 9}) EXPECT_TRUE(packIds.contains(config.packageSets()[set - 1].front())) << "set " << set;
    // An empty licensor setting selects nothing.
    Config unlicensed(kContent, "");
    unlicensed.getParticleConfig("");
    EXPECT_EQ(unlicensed.particles.size(), 10u);
}

TEST(ParticleConfigGlobal, everyPictureAndSoundOfEverySetShips) {
    BuildConfig config;
    std::vector<std::string> packages{"org.example.jigsaw"};
    // One identifier for each set is enough, as the identifiers of a set select the same effects;
    // the default package stands in front for the set that has no list.
    for (const auto& ids : config.packageSets()) packages.push_back(ids.front());
    for (const auto& package : packages) {
        config.getParticleConfig(package);
        for (const auto& [key, r] : config.particles) {
            for (const auto& picture : r.name)
                EXPECT_TRUE(std::filesystem::exists(kParticles / picture)) << key << " " << picture;
            // Sounds lie in the same folder as the pictures, so both are looked up under
            // kParticles. A new effect needs its pictures, its sound and its burst picture there.
            EXPECT_TRUE(std::filesystem::exists(kParticles / r.sound)) << key << " " << r.sound;
            EXPECT_TRUE(std::filesystem::exists(kParticles / r.subParticle->name)) << key;
        }
    }
}

}  // namespace
