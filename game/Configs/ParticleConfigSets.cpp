// The effect sets as data: the default set, the nine package sets and the palette entries
// that only the package sets use. Pictures and sounds are in "Resource/Images/Particles/".
//
// Sections: palette groups; default set; sets 1-3 (sibling games); sets 4-5 (the licensed
// brand's games); sets 6-7 (sibling games); set 8 (the licensor pack); set 9 (winter pack).
//
// Every main picture of a set has a colour entry; the larger maps also list pictures the set
// does not show, which is harmless.

#include "Configs/ParticleConfigSets.hpp"

namespace particle_sets {

namespace {

// Builds a row for still pictures: the flag that ends the row is false. Four plain strings follow
// the picture list (preset, start position, sound, burst picture), so two of them swapped would
// still compile. In these sets each preset keeps one start: balloons, bubbles and upward shots
// rise from "bottom", drops fall from "top", and sideways moves start on the side they leave, so
// p_slideRight goes with "left" and p_shootLeft with "bottomright".
EffectRow still(std::string key, std::vector<std::string> pictures, std::string preset, std::string position,
                std::string sound, std::string burst, std::string burstPreset = "p_pop") {
    // The braces fill the row by position, so this order must follow the members of EffectRow. The
    // parameters are taken by value and moved on, which spares a second copy of each string and of
    // the picture list; none of them may be read after this statement.
    return {std::move(key),   std::move(pictures), std::move(preset),      std::move(position),
            std::move(sound), std::move(burst),    std::move(burstPreset), false};
}

// Differs from still() only in the flag, which is true. Each row built this way names pictures
// ending in "_anim" together with a preset ending in "Anim", and no still() row uses either. Keep
// the three together when editing: turning a still row into an animated one means changing the
// helper, the picture and the preset. The default burst preset "p_pop" serves the heartp, ballp,
// starp and sparkp bursts, while bubblep is passed with "p_bubblepop" and notep with "p_notepop".
EffectRow strip(std::string key, std::vector<std::string> pictures, std::string preset, std::string position,
                std::string sound, std::string burst, std::string burstPreset = "p_pop") {
    // The same positional order as in still(). The last value alone tells the two kinds of row
    // apart, so a new member in EffectRow has to be added to both helpers at the same place.
    return {std::move(key),   std::move(pictures), std::move(preset),      std::move(position),
            std::move(sound), std::move(burst),    std::move(burstPreset), true};
}

}  // namespace

// --- palette groups -----------------------------------------------------------------------

// The licensed brand's colours: thirteen by hue, and eleven of those values again under names
// carrying the two levels each serves in the brand's first game.
const std::vector<std::pair<std::string, std::array<int, 3>>>& setPalette() {
    // Each entry is a colour name with red, green and blue from 0 to 255; the int type does not
    // enforce that range. The level names pair level n with n + 12, so "rose1_13" stands for
    // levels 1 and 13, and there is no name for 12 and 24. Coral and sand have no level name. The
    // repeated values are written out twice: changing "teal" without "teal6_18" would give the
    // brand's two games different shades. Nothing rejects a duplicate name, so keep names unique.
    static const std::vector<std::pair<std::string, std::array<int, 3>>> palette{
        {"rose", {255, 102, 153}},
        {"coral", {255, 127, 102}},
        {"tangerine", {255, 153, 51}},
        {"sunflower", {255, 204, 0}},
        {"lime", {166, 217, 60}},
        {"mint", {120, 230, 180}},
        {"teal", {0, 170, 170}},
        {"sky", {110, 190, 255}},
        {"navy", {40, 60, 160}},
        {"violet", {150, 90, 230}},
        {"plum", {160, 60, 140}},
        {"peach", {255, 200, 160}},
        {"sand", {230, 205, 150}},
        {"rose1_13", {255, 102, 153}},
        {"tangerine2_14", {255, 153, 51}},
        {"sunflower3_15", {255, 204, 0}},
        {"lime4_16", {166, 217, 60}},
        {"mint5_17", {120, 230, 180}},
        {"teal6_18", {0, 170, 170}},
        {"sky7_19", {110, 190, 255}},
        {"navy8_20", {40, 60, 160}},
        {"violet9_21", {150, 90, 230}},
        {"plum10_22", {160, 60, 140}},
        {"peach11_23", {255, 200, 160}},
        // The licensor pack's colours.
        {"nibbetstar", {255, 221, 87}},
        {"nibbetheart", {255, 84, 130}},
        {"nibbetrose", {255, 150, 190}},
        {"nibbetgold", {240, 180, 40}},
        {"nibbetsky", {130, 200, 255}},
        {"nibbetmint", {140, 235, 195}},
        {"nibbetlilac", {190, 150, 255}},
        {"nibbetpearl", {245, 240, 255}},
        {"nibbetberry", {215, 40, 110}},
        {"nibbetleaf", {110, 200, 90}},
    };
    // Returns a reference to the one table, built on the first call and kept until the program
    // ends, so callers need not copy it. Only the two brand sets and the licensor set take colour
    // names from it. The other sets use names such as "red" or "lightblue" that have no entry in
    // this table, and so does the special value "Random".
    return palette;
}

// --- default set --------------------------------------------------------------------------

const EffectSet& defaultSet() {
    // The three parts are the package ids, the effects and the colour entries. The id list is
    // empty because this set belongs to no package; it is reached through this function and is not
    // part of packageSets(). Effects name picture files with their extension, colour entries name
    // them without it: mixedFruit shows strawberry.png, banana.png and apple.png, whose entries
    // "strawberry", "banana" and "apple" give red, yellow and green. A picture should stand in one
    // entry only, or its colour becomes ambiguous.
    static const EffectSet set{
        {},
        {
            still("heartBalloon", {"heart.png"}, "p_balloon", "bottom", "pop.mp3", "heartp.png"),
            still("mixedBalloons", {"blue.png", "red.png", "yellow.png"}, "p_balloon", "bottom", "pop.mp3",
                  "ballp.png"),
            still("bubbles", {"bubble.png"}, "p_bubble", "bottom", "bubble_pop.mp3", "bubblep.png", "p_bubblepop"),
            still("mixedFruit", {"strawberry.png", "banana.png", "apple.png"}, "p_shootUp", "bottom", "fruit_pop.mp3",
                  "ballp.png"),
            still("starDrop", {"bigstar.png"}, "p_drop", "top", "star_pop.mp3", "starp.png"),
            still("snowDrop", {"snowflake.png"}, "p_drop", "top", "pling_pop.mp3", "ballp.png"),
            still("leafDrop", {"leaf.png"}, "p_drop", "top", "pop2.mp3", "ballp.png"),
            still("firework", {"firework.png"}, "p_balloon", "bottom", "pop.mp3", "ballp.png"),
            still("flowerDrop", {"flower.png"}, "p_drop", "top", "pling_pop.mp3", "ballp.png"),
            still("giftup", {"gift1.png"}, "p_shootUp", "bottom", "pop2.mp3", "ballp.png"),
        },
        {
            {{"star", "bigstar", "yellow", "banana", "leaf"}, "yellow"},
            {{"red", "heart", "strawberry", "ladybug"}, "red"},
            {{"blue"}, "blue"},
            {{"fish"}, "turquoise"},
            {{"bubble"}, "lightblue"},
            {{"green", "apple"}, "green"},
            {{"snowflake", "flower"}, "white"},
            {{"firework", "gift1"}, "Random"},
        },
    };
    // The set is built once and shared by reference. woodlandSet() copies its rows, so an edit to
    // a default effect also changes the woodland game. The other package sets write their rows out
    // in full, even where key and content are the same, and do not follow such an edit.
    return set;
}

// --- sets 1-3: sibling games (free, paid and subscription editions) ------------------------

namespace {

// Woodland: nine default effects and nine of its own.
EffectSet woodlandSet() {
    // This call makes sure the default set is complete before its rows are read, even when
    // packageSets() is the first function anyone calls. The dependency must stay one way: if
    // defaultSet() ever asked for packageSets(), the two local statics would wait on each other's
    // initialisation, which C++ leaves undefined.
    const EffectSet& base = defaultSet();
    // A list of its own is needed because the default set is const and shared with its other
    // callers; leaving a row out must not touch it.
    std::vector<EffectRow> effects;
    // Copies the default rows in their order, leaving out "giftup". Its single gift1.png is
    // covered by mixedGifts below, which has the same preset, start, sound and burst but three
    // gift pictures. The comparison is exact and case-sensitive: if the default key were renamed,
    // say to "giftUp", nothing would be filtered out and the set would silently grow from 18
    // effects to 19.
    for (const auto& row : base.effects)
        if (row.key != "giftup") effects.push_back(row);
    // None of these keys may repeat one of the nine copied above, since both groups end up in one
    // list and nothing checks for duplicates. A key need only be unique within its set:
    // "cloudDrift" also occurs in the sea, space and winter sets, and in the space set it moves
    // the other way.
    const std::vector<EffectRow> own{
        still("pawPrints", {"paw.png"}, "p_shootUp", "bottom", "pop2.mp3", "ballp.png"),
        still("ladybugDrop", {"ladybug.png"}, "p_drop", "top", "pop.mp3", "ballp.png"),
        strip("butterflies", {"butterfly_anim.png"}, "p_shootUpAnim", "bottom", "pling_pop.mp3", "sparkp.png"),
        strip("bees", {"bee_anim.png"}, "p_slideRightAnim", "left", "pop.mp3", "sparkp.png"),
        still("cloudDrift", {"cloud.png"}, "p_slideLeft", "right", "bubble_pop.mp3", "bubblep.png", "p_bubblepop"),
        still("mixedGifts", {"gift1.png", "gift2.png", "gift3.png"}, "p_shootUp", "bottom", "pop2.mp3", "ballp.png"),
        still("colorBalloons", {"green.png", "purple.png", "red.png"}, "p_balloon", "bottom", "pop.mp3", "ballp.png"),
        still("starShower", {"star.png"}, "p_dropAndBounce", "top", "star_pop.mp3", "starp.png"),
        still("leafShot", {"leaf.png"}, "p_shootRight", "bottomleft", "pop2.mp3", "ballp.png"),
    };
    // Appends after the copied rows, so the final order is the nine default effects, heartBalloon
    // to flowerDrop, and then pawPrints to leafShot.
    effects.insert(effects.end(), own.begin(), own.end());
    // One set serves three editions, each id written out in full, so finding a set by package
    // needs no knowledge of the ".paid" and ".plus" endings. The colour entries have to cover the
    // copied default effects as well as the set's own: "snowflake" and "strawberry", for instance,
    // are needed only for snowDrop and mixedFruit. A picture added to a default effect therefore
    // needs an entry in this map too.
    return {
        {"org.example.puzzles.pets", "org.example.puzzles.pets.paid", "org.example.puzzles.pets.plus"},
        effects,
        {
            {{"bigstar", "yellow", "banana", "leaf", "star"}, "yellow"},
            {{"red", "heart", "strawberry", "ladybug"}, "red"},
            {{"blue"}, "blue"},
            {{"bubble", "cloud"}, "lightblue"},
            {{"green", "apple"}, "green"},
            {{"snowflake", "flower"}, "white"},
            {{"firework", "gift1", "gift2", "gift3"}, "Random"},
            {{"paw", "bee_anim"}, "brown"},
            {{"butterfly_anim"}, "orange"},
            {{"purple"}, "purple"},
            {{"fish", "shell"}, "turquoise"},
            {{"gem", "note"}, "lightpurple"},
            {{"car"}, "maroon"},
        },
    };
}

// Sea: most effects animated or with a sound of their own.
EffectSet seaSet() {
    // Holds 24 effects, ten animated ones first and then fourteen still ones. Several rows show
    // the same picture and differ in movement: the four jellyfish rows rise, slide left, slide
    // right or shoot from the bottom right corner. They share one colour entry, because colours
    // belong to pictures and not to effects. An effect with several pictures can thus have several
    // colours: mixedCreatures gets light purple for the jellyfish, orange for the butterfly and
    // brown for the bee.
    return {
        {"org.example.puzzles.sea", "org.example.puzzles.sea.paid", "org.example.puzzles.sea.plus"},
        {
            strip("jellyfishRise", {"jellyfish_anim.png"}, "p_shootUpAnim", "bottom", "bubble_pop.mp3", "bubblep.png",
                  "p_bubblepop"),
            strip("jellyfishLeft", {"jellyfish_anim.png"}, "p_slideLeftAnim", "right", "bubble_pop.mp3", "bubblep.png",
                  "p_bubblepop"),
            strip("jellyfishRight", {"jellyfish_anim.png"}, "p_slideRightAnim", "left", "pop2.mp3", "bubblep.png",
                  "p_bubblepop"),
            strip("jellyfishCorner", {"jellyfish_anim.png"}, "p_shootLeftAnim", "bottomright", "pop.mp3", "bubblep.png",
                  "p_bubblepop"),
            strip("butterflyRise", {"butterfly_anim.png"}, "p_shootUpAnim", "bottom", "pling_pop.mp3", "sparkp.png"),
            strip("butterflyCorner", {"butterfly_anim.png"}, "p_shootLeftAnim", "bottomright", "pling_pop.mp3",
                  "sparkp.png"),
            strip("twinkleRise", {"twinkle_anim.png"}, "p_shootUpAnim", "bottom", "star_pop.mp3", "sparkp.png"),
            strip("twinkleSlide", {"twinkle_anim.png"}, "p_slideRightAnim", "left", "star_pop.mp3", "starp.png"),
            strip("mixedCreatures", {"jellyfish_anim.png", "butterfly_anim.png", "bee_anim.png"}, "p_shootUpAnim",
                  "bottom", "pop.mp3", "sparkp.png"),
            strip("twinkleJelly", {"twinkle_anim.png", "jellyfish_anim.png"}, "p_slideLeftAnim", "right",
                  "pling_pop.mp3", "sparkp.png"),
            still("fishRight", {"fish.png"}, "p_slideRight", "left", "bubble_pop.mp3", "bubblep.png", "p_bubblepop"),
            still("fishLeft", {"fishleft.png"}, "p_slideLeft", "right", "bubble_pop.mp3", "bubblep.png", "p_bubblepop"),
            still("fishSchool", {"fishleft.png", "shell.png"}, "p_slideLeft", "right", "pop2.mp3", "bubblep.png",
                  "p_bubblepop"),
            still("shellDrop", {"shell.png"}, "p_drop", "top", "pop2.mp3", "ballp.png"),
            still("shellBounce", {"shell.png"}, "p_dropAndBounce", "top", "fruit_pop.mp3", "ballp.png"),
            still("seaBubbles", {"bubble.png"}, "p_bubble", "bottom", "bubble_pop.mp3", "bubblep.png", "p_bubblepop"),
            still("bubbleShot", {"bubble.png"}, "p_shootRight", "bottomleft", "bubble_pop.mp3", "bubblep.png",
                  "p_bubblepop"),
            still("starfishDrop", {"bigstar.png"}, "p_drop", "top", "star_pop.mp3", "starp.png"),
            still("starBounce", {"star.png"}, "p_dropAndBounce", "top", "star_pop.mp3", "starp.png"),
            still("gemShower", {"gem.png"}, "p_shootUp", "bottom", "pling_pop.mp3", "sparkp.png"),
            still("pearlBalloons", {"blue.png", "purple.png", "green.png"}, "p_balloon", "bottom", "pop.mp3",
                  "ballp.png"),
            still("shellShot", {"shell.png", "gem.png", "star.png"}, "p_shootLeft", "bottomright", "fruit_pop.mp3",
                  "ballp.png"),
            still("noteRise", {"note.png"}, "p_bubble", "bottom", "pling_pop.mp3", "notep.png", "p_notepop"),
            still("cloudDrift", {"cloud.png"}, "p_slideLeft", "right", "bubble_pop.mp3", "bubblep.png", "p_bubblepop"),
        },
        {
            {{"jellyfish_anim", "purple"}, "lightpurple"},
            {{"butterfly_anim"}, "orange"},
            {{"twinkle_anim", "bigstar", "star", "yellow", "banana"}, "yellow"},
            {{"bee_anim"}, "brown"},
            {{"fish", "fishleft"}, "turquoise"},
            {{"shell"}, "browngray"},
            {{"bubble", "cloud"}, "lightblue"},
            {{"gem", "note"}, "purplegray"},
            {{"blue"}, "blue"},
            {{"green", "apple", "leaf"}, "green"},
            {{"heart", "red", "strawberry", "ladybug"}, "red"},
            {{"snowflake", "flower"}, "white"},
            {{"firework", "gift1", "gift2", "gift3"}, "Random"},
        },
    };
}

// Space: stars, comets and planets.
EffectSet spaceSet() {
    // Holds 17 effects. Some keys are also used by the sea set, but the rows are separate:
    // twinkleSlide slides left from the right with a pling here, and right from the left with the
    // star sound there. Look a key up within its own set, never across sets. The colour map lists
    // four burst pictures as well, "sparkp" and "starp" as white, "ballp" and "notep" as light
    // grey. Burst entries are optional; "bubblep" is used by cloudDrift and moonBubbles and has
    // none.
    return {
        {"org.example.puzzles.space", "org.example.puzzles.space.paid", "org.example.puzzles.space.plus"},
        {
            still("starDrop", {"bigstar.png"}, "p_drop", "top", "star_pop.mp3", "starp.png"),
            still("starBounce", {"star.png"}, "p_dropAndBounce", "top", "star_pop.mp3", "starp.png"),
            strip("twinkleRise", {"twinkle_anim.png"}, "p_shootUpAnim", "bottom", "pling_pop.mp3", "sparkp.png"),
            strip("twinkleSlide", {"twinkle_anim.png"}, "p_slideLeftAnim", "right", "pling_pop.mp3", "sparkp.png"),
            still("cometRight", {"star.png"}, "p_shootRight", "bottomleft", "star_pop.mp3", "sparkp.png"),
            still("cometLeft", {"bigstar.png"}, "p_shootLeft", "bottomright", "star_pop.mp3", "sparkp.png"),
            still("gemShower", {"gem.png"}, "p_shootUp", "bottom", "pling_pop.mp3", "sparkp.png"),
            still("planetBalloons", {"blue.png", "purple.png", "green.png"}, "p_balloon", "bottom", "pop.mp3",
                  "ballp.png"),
            still("rocketFireworks", {"firework.png"}, "p_shootUp", "bottom", "pop.mp3", "ballp.png"),
            still("cloudDrift", {"cloud.png"}, "p_slideRight", "left", "bubble_pop.mp3", "bubblep.png", "p_bubblepop"),
            still("moonBubbles", {"bubble.png"}, "p_bubble", "bottom", "bubble_pop.mp3", "bubblep.png", "p_bubblepop"),
            still("mixedStars", {"star.png", "bigstar.png", "gem.png"}, "p_drop", "top", "star_pop.mp3", "starp.png"),
            still("snowDrop", {"snowflake.png"}, "p_drop", "top", "pling_pop.mp3", "ballp.png"),
            still("spaceGifts", {"gift1.png", "gift2.png", "gift3.png"}, "p_shootUp", "bottom", "pop2.mp3",
                  "ballp.png"),
            still("noteRise", {"note.png"}, "p_bubble", "bottom", "pling_pop.mp3", "notep.png", "p_notepop"),
            still("carSlide", {"car.png"}, "p_slideRight", "left", "pop2.mp3", "ballp.png"),
            still("fireworkCorner", {"firework.png"}, "p_shootRight", "bottomleft", "pop.mp3", "ballp.png"),
        },
        {
            {{"bigstar", "star", "twinkle_anim", "yellow", "banana"}, "yellow"},
            {{"gem", "purple", "jellyfish_anim"}, "purple"},
            {{"blue"}, "blue"},
            {{"green", "apple", "leaf"}, "green"},
            {{"firework", "gift1", "gift2", "gift3"}, "Random"},
            {{"cloud", "bubble"}, "lightblue"},
            {{"snowflake", "flower", "sparkp", "starp"}, "white"},
            {{"note"}, "lightpurple"},
            {{"car", "heart", "red", "strawberry", "ladybug"}, "red"},
            {{"fish", "fishleft"}, "turquoise"},
            {{"shell", "ballp", "notep"}, "lightgray"},
            {{"paw", "bee_anim"}, "brown"},
            {{"butterfly_anim"}, "orange"},
        },
    };
}

// --- sets 4-5: the licensed brand's games, one effect per level ----------------------------

// Levels 12 and 24 share the effect of level 12.
EffectSet brandShapesSet() {
    // Holds 23 effects for 24 levels, each key ending in its level number, so there is no key
    // ending in 24. The first ten repeat the content of the default effects under numbered keys
    // and in a slightly different order; they are copies in text, so a change to a default row has
    // to be made here by hand. The eleven colour entries use each level name of setPalette() once.
    // The three pictures of mixedGifts21 are split over three entries: gift1 is tangerine, gift2
    // sky and gift3 lime.
    return {
        {"org.example.licensed.shapes", "org.example.licensed.shapes.paid", "org.example.licensed.shapes.plus"},
        {
            still("heartBalloon1", {"heart.png"}, "p_balloon", "bottom", "pop.mp3", "heartp.png"),
            still("starDrop2", {"bigstar.png"}, "p_drop", "top", "star_pop.mp3", "starp.png"),
            still("mixedBalloons3", {"blue.png", "red.png", "yellow.png"}, "p_balloon", "bottom", "pop.mp3",
                  "ballp.png"),
            still("bubbles4", {"bubble.png"}, "p_bubble", "bottom", "bubble_pop.mp3", "bubblep.png", "p_bubblepop"),
            still("mixedFruit5", {"strawberry.png", "banana.png", "apple.png"}, "p_shootUp", "bottom", "fruit_pop.mp3",
                  "ballp.png"),
            still("snowDrop6", {"snowflake.png"}, "p_drop", "top", "pling_pop.mp3", "ballp.png"),
            still("leafDrop7", {"leaf.png"}, "p_drop", "top", "pop2.mp3", "ballp.png"),
            still("firework8", {"firework.png"}, "p_balloon", "bottom", "pop.mp3", "ballp.png"),
            still("flowerDrop9", {"flower.png"}, "p_drop", "top", "pling_pop.mp3", "ballp.png"),
            still("giftUp10", {"gift1.png"}, "p_shootUp", "bottom", "pop2.mp3", "ballp.png"),
            still("ladybugBounce11", {"ladybug.png"}, "p_dropAndBounce", "top", "pop.mp3", "ballp.png"),
            still("starShower12", {"star.png"}, "p_dropAndBounce", "top", "star_pop.mp3", "starp.png"),
            still("fishSlide13", {"fish.png"}, "p_slideRight", "left", "bubble_pop.mp3", "bubblep.png", "p_bubblepop"),
            still("fishLeft14", {"fishleft.png"}, "p_slideLeft", "right", "bubble_pop.mp3", "bubblep.png",
                  "p_bubblepop"),
            still("shellDrop15", {"shell.png"}, "p_drop", "top", "pop2.mp3", "ballp.png"),
            still("carSlide16", {"car.png"}, "p_slideRight", "left", "pop2.mp3", "ballp.png"),
            still("pawPrints17", {"paw.png"}, "p_shootUp", "bottom", "pop2.mp3", "ballp.png"),
            still("cloudDrift18", {"cloud.png"}, "p_slideLeft", "right", "bubble_pop.mp3", "bubblep.png",
                  "p_bubblepop"),
            still("gemShower19", {"gem.png"}, "p_shootUp", "bottom", "pling_pop.mp3", "sparkp.png"),
            still("noteRise20", {"note.png"}, "p_bubble", "bottom", "pling_pop.mp3", "notep.png", "p_notepop"),
            still("mixedGifts21", {"gift1.png", "gift2.png", "gift3.png"}, "p_shootUp", "bottom", "pop2.mp3",
                  "ballp.png"),
            still("balloonShot22", {"red.png", "yellow.png", "blue.png"}, "p_shootLeft", "bottomright", "pop.mp3",
                  "ballp.png"),
            still("cornerStars23", {"star.png"}, "p_shootRight", "bottomleft", "star_pop.mp3", "starp.png"),
        },
        {
            {{"heart", "red", "strawberry", "ladybug"}, "rose1_13"},
            {{"gift1", "paw"}, "tangerine2_14"},
            {{"bigstar", "yellow", "banana", "star"}, "sunflower3_15"},
            {{"apple", "leaf", "gift3"}, "lime4_16"},
            {{"snowflake"}, "mint5_17"},
            {{"fish", "fishleft"}, "teal6_18"},
            {{"blue", "bubble", "cloud", "gift2"}, "sky7_19"},
            {{"car", "note"}, "navy8_20"},
            {{"firework", "gem"}, "violet9_21"},
            {{"flower"}, "plum10_22"},
            {{"shell"}, "peach11_23"},
        },
    };
}

// The brand's second game has a row for each of its 24 levels, so no level borrows another's
// effect.
EffectSet brandMemorySet() {
    // As in the shapes set, the number that ends a key is its level, and the rows stand in level
    // order; a row moved or inserted without renumbering would break that match. The colours use
    // the thirteen plain hue names of setPalette(), one entry for each, because the level pairs in
    // the other names do not apply to this game. All six burst pictures are listed beside the main
    // ones. In mixedStars23 the two star pictures get sunflower and the gem violet.
    return {
        {"org.example.licensed.memory", "org.example.licensed.memory.paid", "org.example.licensed.memory.plus"},
        {
            still("balloons1", {"red.png", "yellow.png", "blue.png"}, "p_balloon", "bottom", "pop.mp3", "ballp.png"),
            still("stars2", {"bigstar.png"}, "p_drop", "top", "star_pop.mp3", "starp.png"),
            still("bubbles3", {"bubble.png"}, "p_bubble", "bottom", "bubble_pop.mp3", "bubblep.png", "p_bubblepop"),
            still("fruit4", {"apple.png", "banana.png"}, "p_shootUp", "bottom", "fruit_pop.mp3", "ballp.png"),
            still("hearts5", {"heart.png"}, "p_balloon", "bottom", "pop.mp3", "heartp.png"),
            still("snow6", {"snowflake.png"}, "p_drop", "top", "pling_pop.mp3", "ballp.png"),
            still("leaves7", {"leaf.png"}, "p_shootLeft", "bottomright", "pop2.mp3", "ballp.png"),
            still("fireworks8", {"firework.png"}, "p_shootUp", "bottom", "pop.mp3", "ballp.png"),
            still("flowers9", {"flower.png"}, "p_dropAndBounce", "top", "pling_pop.mp3", "ballp.png"),
            still("gifts10", {"gift1.png", "gift2.png", "gift3.png"}, "p_shootUp", "bottom", "pop2.mp3", "ballp.png"),
            still("ladybugs11", {"ladybug.png"}, "p_drop", "top", "pop.mp3", "ballp.png"),
            still("twinkles12", {"star.png"}, "p_shootRight", "bottomleft", "star_pop.mp3", "starp.png"),
            still("fish13", {"fish.png"}, "p_slideRight", "left", "bubble_pop.mp3", "bubblep.png", "p_bubblepop"),
            still("fishBack14", {"fishleft.png"}, "p_slideLeft", "right", "bubble_pop.mp3", "bubblep.png",
                  "p_bubblepop"),
            still("shells15", {"shell.png"}, "p_dropAndBounce", "top", "pop2.mp3", "ballp.png"),
            still("cars16", {"car.png"}, "p_slideRight", "left", "pop2.mp3", "ballp.png"),
            still("paws17", {"paw.png"}, "p_shootUp", "bottom", "pop2.mp3", "ballp.png"),
            still("clouds18", {"cloud.png"}, "p_slideLeft", "right", "bubble_pop.mp3", "bubblep.png", "p_bubblepop"),
            still("gems19", {"gem.png"}, "p_shootUp", "bottom", "pling_pop.mp3", "sparkp.png"),
            still("notes20", {"note.png"}, "p_bubble", "bottom", "pling_pop.mp3", "notep.png", "p_notepop"),
            still("greenBalloons21", {"green.png", "purple.png"}, "p_balloon", "bottom", "pop.mp3", "ballp.png"),
            still("berries22", {"strawberry.png"}, "p_shootUp", "bottom", "fruit_pop.mp3", "ballp.png"),
            still("mixedStars23", {"star.png", "bigstar.png", "gem.png"}, "p_drop", "top", "star_pop.mp3", "starp.png"),
            still("bigBalloons24", {"purple.png", "green.png", "yellow.png"}, "p_balloon", "bottom", "pop.mp3",
                  "ballp.png"),
        },
        {
            {{"red", "heart", "strawberry", "ladybug"}, "rose"},
            {{"car", "heartp"}, "coral"},
            {{"gift1", "paw", "butterfly_anim"}, "tangerine"},
            {{"yellow", "bigstar", "star", "banana", "twinkle_anim", "starp"}, "sunflower"},
            {{"green", "apple", "leaf"}, "lime"},
            {{"snowflake", "gift3", "bubblep"}, "mint"},
            {{"fish", "fishleft", "jellyfish_anim"}, "teal"},
            {{"blue", "bubble", "cloud"}, "sky"},
            {{"note", "notep"}, "navy"},
            {{"purple", "gem", "sparkp"}, "violet"},
            {{"firework", "flower"}, "plum"},
            {{"gift2", "ballp"}, "peach"},
            {{"shell", "bee_anim"}, "sand"},
        },
    };
}

// --- sets 6-7: sibling games (free and paid editions) -------------------------------------

// Wild animals: six of the woodland keys, three of them default keys, with pictures of its own.
EffectSet wildSet() {
    // A key here does not tell which picture is shown: heartBalloon floats green, yellow and red
    // balloons, bubbles shows a cloud, pawPrints a flower and ladybugDrop a leaf. Go by the
    // picture list when changing a colour: the drop under the ladybug key takes its green from the
    // "leaf" entry, and an entry for "ladybug" would have no effect on it. Rows under a shared key
    // are not interchangeable with the woodland ones either. Only two ids are listed, as these
    // games have no ".plus" edition.
    return {
        {"org.example.puzzles.wild", "org.example.puzzles.wild.paid"},
        {
            still("heartBalloon", {"green.png", "yellow.png", "red.png"}, "p_balloon", "bottom", "pop.mp3",
                  "heartp.png"),
            still("bubbles", {"cloud.png"}, "p_bubble", "bottom", "bubble_pop.mp3", "bubblep.png", "p_bubblepop"),
            still("starDrop", {"star.png"}, "p_drop", "top", "star_pop.mp3", "starp.png"),
            still("pawPrints", {"flower.png"}, "p_shootUp", "bottom", "pop2.mp3", "ballp.png"),
            still("ladybugDrop", {"leaf.png"}, "p_drop", "top", "pop2.mp3", "ballp.png"),
            still("mixedGifts", {"gift3.png"}, "p_shootUp", "bottom", "pop2.mp3", "ballp.png"),
        },
        {
            {{"green", "leaf"}, "green"},
            {{"yellow", "star"}, "yellow"},
            {{"red", "heart"}, "red"},
            {{"cloud"}, "lightblue"},
            {{"flower"}, "white"},
            {{"gift3"}, "Random"},
            {{"paw"}, "brown"},
        },
    };
}

// Dinosaurs: one effect per level, every burst white.
EffectSet dinosaurSet() {
    // Has 24 effects with the level number at the end of each key and one animated row,
    // butterflyRise4. A single colour entry holds 32 main pictures and the six burst pictures, so
    // gifts and fireworks are white too, where other sets give them "Random". The white is not a
    // fallback but comes from this list: a new picture in an effect must be added to it by name.
    // Three of the listed pictures, the twinkle, jellyfish and bee strips, are not used by the
    // effects above.
    return {
        {"org.example.puzzles.dinosaurs", "org.example.puzzles.dinosaurs.paid"},
        {
            still("leafDrop1", {"leaf.png"}, "p_drop", "top", "pop2.mp3", "ballp.png"),
            still("pawPrints2", {"paw.png"}, "p_shootUp", "bottom", "pop2.mp3", "ballp.png"),
            still("eggBalloons3", {"yellow.png", "green.png", "blue.png"}, "p_balloon", "bottom", "pop.mp3",
                  "ballp.png"),
            strip("butterflyRise4", {"butterfly_anim.png"}, "p_shootUpAnim", "bottom", "pling_pop.mp3", "sparkp.png"),
            still("flowerDrop5", {"flower.png"}, "p_drop", "top", "pling_pop.mp3", "ballp.png"),
            still("ladybugBounce6", {"ladybug.png"}, "p_dropAndBounce", "top", "pop.mp3", "ballp.png"),
            still("cloudDrift7", {"cloud.png"}, "p_slideLeft", "right", "bubble_pop.mp3", "bubblep.png", "p_bubblepop"),
            still("gemShower8", {"gem.png"}, "p_shootUp", "bottom", "pling_pop.mp3", "sparkp.png"),
            still("fruitMix9", {"apple.png", "banana.png", "strawberry.png"}, "p_shootUp", "bottom", "fruit_pop.mp3",
                  "ballp.png"),
            still("starDrop10", {"bigstar.png"}, "p_drop", "top", "star_pop.mp3", "starp.png"),
            still("bubbles11", {"bubble.png"}, "p_bubble", "bottom", "bubble_pop.mp3", "bubblep.png", "p_bubblepop"),
            still("shellShot12", {"shell.png"}, "p_shootRight", "bottomleft", "pop2.mp3", "ballp.png"),
            still("leafShot13", {"leaf.png"}, "p_shootLeft", "bottomright", "pop2.mp3", "ballp.png"),
            still("heartBalloon14", {"heart.png"}, "p_balloon", "bottom", "pop.mp3", "heartp.png"),
            still("snowDrop15", {"snowflake.png"}, "p_drop", "top", "pling_pop.mp3", "ballp.png"),
            still("fishSlide16", {"fish.png"}, "p_slideRight", "left", "bubble_pop.mp3", "bubblep.png", "p_bubblepop"),
            still("giftUp17", {"gift1.png", "gift2.png", "gift3.png"}, "p_shootUp", "bottom", "pop2.mp3", "ballp.png"),
            still("firework18", {"firework.png"}, "p_balloon", "bottom", "pop.mp3", "ballp.png"),
            still("noteRise19", {"note.png"}, "p_bubble", "bottom", "pling_pop.mp3", "notep.png", "p_notepop"),
            still("leafFlower20", {"leaf.png", "flower.png"}, "p_drop", "top", "pling_pop.mp3", "ballp.png"),
            still("starBounce21", {"star.png"}, "p_dropAndBounce", "top", "star_pop.mp3", "starp.png"),
            still("carSlide22", {"car.png"}, "p_slideRight", "left", "pop2.mp3", "ballp.png"),
            still("balloons23", {"red.png", "purple.png"}, "p_balloon", "bottom", "pop.mp3", "ballp.png"),
            still("fishLeft24", {"fishleft.png"}, "p_slideLeft", "right", "bubble_pop.mp3", "bubblep.png",
                  "p_bubblepop"),
        },
        {
            {{"leaf",  "paw",       "yellow", "green",   "blue",       "butterfly_anim", "flower",         "ladybug",
              "cloud", "gem",       "apple",  "banana",  "strawberry", "bigstar",        "bubble",         "shell",
              "heart", "snowflake", "fish",   "gift1",   "gift2",      "gift3",          "firework",       "note",
              "star",  "car",       "red",    "purple",  "fishleft",   "twinkle_anim",   "jellyfish_anim", "bee_anim",
              "ballp", "starp",     "sparkp", "bubblep", "heartp",     "notep"},
             "white"},
        },
    };
}

// --- set 8: the licensor pack, one effect per picture, in picture order --------------------
// Its pack configuration row names these keys, the effect of picture n ending in n.

EffectSet licensorSet() {
    // Holds 18 effects numbered 1 to 18. Because the pack's configuration row refers to these
    // keys, renaming one or inserting a row in the middle means changing that row as well; adding
    // at the end leaves the existing numbers alone. The ten colour entries use each "nibbet"
    // colour of setPalette() once. This map has no spare pictures, so an effect with, say,
    // blue.png needs a new entry. The two stars differ: star has "nibbetstar" and bigstar
    // "nibbetgold". In castleBalloons4 red, purple and yellow become berry, lilac and gold.
    return {
        {"$licensorPackID"},  // the build setting of that name
        {
            still("heartBalloons1", {"heart.png"}, "p_balloon", "bottom", "pop.mp3", "heartp.png"),
            still("starDrop2", {"bigstar.png"}, "p_drop", "top", "star_pop.mp3", "starp.png"),
            still("jewelShower3", {"gem.png"}, "p_shootUp", "bottom", "pling_pop.mp3", "sparkp.png"),
            still("castleBalloons4", {"red.png", "purple.png", "yellow.png"}, "p_balloon", "bottom", "pop.mp3",
                  "ballp.png"),
            still("flowerDrop5", {"flower.png"}, "p_drop", "top", "pling_pop.mp3", "ballp.png"),
            still("magicBubbles6", {"bubble.png"}, "p_bubble", "bottom", "bubble_pop.mp3", "bubblep.png",
                  "p_bubblepop"),
            still("starBounce7", {"star.png"}, "p_dropAndBounce", "top", "star_pop.mp3", "starp.png"),
            still("giftUp8", {"gift1.png", "gift2.png"}, "p_shootUp", "bottom", "pop2.mp3", "ballp.png"),
            still("songNotes9", {"note.png"}, "p_bubble", "bottom", "pling_pop.mp3", "notep.png", "p_notepop"),
            still("cloudDrift10", {"cloud.png"}, "p_slideLeft", "right", "bubble_pop.mp3", "bubblep.png",
                  "p_bubblepop"),
            still("snowDrop11", {"snowflake.png"}, "p_drop", "top", "pling_pop.mp3", "ballp.png"),
            still("wandRight12", {"star.png"}, "p_shootRight", "bottomleft", "star_pop.mp3", "sparkp.png"),
            still("wandLeft13", {"bigstar.png"}, "p_shootLeft", "bottomright", "star_pop.mp3", "sparkp.png"),
            still("heartJewels14", {"heart.png", "gem.png", "star.png"}, "p_shootUp", "bottom", "pling_pop.mp3",
                  "heartp.png"),
            still("flowerBounce15", {"flower.png"}, "p_dropAndBounce", "top", "pling_pop.mp3", "ballp.png"),
            still("royalBalloons16", {"purple.png", "yellow.png"}, "p_balloon", "bottom", "pop.mp3", "ballp.png"),
            still("cloudSlide17", {"cloud.png"}, "p_slideRight", "left", "bubble_pop.mp3", "bubblep.png",
                  "p_bubblepop"),
            still("treasure18", {"gem.png", "gift1.png", "bigstar.png"}, "p_drop", "top", "pling_pop.mp3",
                  "sparkp.png"),
        },
        {
            {{"heart"}, "nibbetheart"},
            {{"bigstar", "yellow"}, "nibbetgold"},
            {{"star"}, "nibbetstar"},
            {{"flower"}, "nibbetrose"},
            {{"gem", "purple"}, "nibbetlilac"},
            {{"gift1", "red"}, "nibbetberry"},
            {{"gift2", "cloud"}, "nibbetsky"},
            {{"bubble"}, "nibbetmint"},
            {{"note"}, "nibbetleaf"},
            {{"snowflake"}, "nibbetpearl"},
        },
    };
}

// --- set 9: the winter pack (smaller balloons, spinning slides) ----------------------------

EffectSet winterSet() {
    // One id, since this pack has a single edition. The rows name the same presets as the other
    // sets, "p_balloon" and "p_slideLeft" among them, so the smaller balloons and the spin do not
    // come from this data; editing the rows will not alter either. Some colours differ from the
    // other sets on purpose of the map alone: the cloud is white here and light blue in the
    // woodland, sea and space sets. Keys are case-sensitive, and this set has "giftUp" where the
    // default set has "giftup".
    return {
        {"org.example.puzzles.winter"},
        {
            still("snowDrop", {"snowflake.png"}, "p_drop", "top", "pling_pop.mp3", "ballp.png"),
            still("snowBounce", {"snowflake.png"}, "p_dropAndBounce", "top", "pling_pop.mp3", "ballp.png"),
            still("winterBalloons", {"red.png", "blue.png", "green.png"}, "p_balloon", "bottom", "pop.mp3",
                  "ballp.png"),
            still("cloudDrift", {"cloud.png"}, "p_slideLeft", "right", "bubble_pop.mp3", "bubblep.png", "p_bubblepop"),
            strip("twinkleRise", {"twinkle_anim.png"}, "p_shootUpAnim", "bottom", "pling_pop.mp3", "sparkp.png"),
            still("starDrop", {"bigstar.png"}, "p_drop", "top", "star_pop.mp3", "starp.png"),
            still("giftUp", {"gift1.png", "gift2.png", "gift3.png"}, "p_shootUp", "bottom", "pop2.mp3", "ballp.png"),
            still("heartBalloon", {"heart.png"}, "p_balloon", "bottom", "pop.mp3", "heartp.png"),
            still("snowSlide", {"snowflake.png"}, "p_slideLeft", "right", "pling_pop.mp3", "ballp.png"),
            still("fireworks", {"firework.png"}, "p_shootUp", "bottom", "pop.mp3", "ballp.png"),
        },
        {
            {{"snowflake", "cloud", "flower", "sparkp", "ballp"}, "white"},
            {{"red", "heart", "strawberry", "ladybug"}, "red"},
            {{"blue"}, "blue"},
            {{"green", "apple", "leaf"}, "green"},
            {{"twinkle_anim", "bigstar", "star", "yellow", "banana"}, "yellow"},
            {{"gift1", "gift2", "gift3", "firework"}, "Random"},
            {{"bubble", "starp", "bubblep"}, "lightblue"},
            {{"fish", "fishleft", "jellyfish_anim"}, "turquoise"},
            {{"gem", "purple", "note"}, "lightpurple"},
            {{"shell", "paw", "bee_anim"}, "browngray"},
            {{"car"}, "maroon"},
            {{"butterfly_anim"}, "orange"},
        },
    };
}

}  // namespace

// The only way to reach the nine sets, as the functions that build them are local to this source
// file. A new set therefore takes effect only once its function is added to the list below.
const std::vector<EffectSet>& packageSets() {
    // Built once, on the first call, in the order of the sections above, sets 1 to 9. C++ makes
    // this initialisation run once even if several threads arrive together. An initializer list
    // hands out const elements, so each set is copied into the vector; that cost is paid a single
    // time. Each package id stands in one set only. Keep it so when adding an edition, otherwise
    // the set a package gets would depend on the search order.
    static const std::vector<EffectSet> sets{woodlandSet(),    seaSet(),         spaceSet(),
                                             brandShapesSet(), brandMemorySet(), wildSet(),
                                             dinosaurSet(),    licensorSet(),    winterSet()};
    // Callers share this one list by reference, and pointers to a set or a row in it stay valid
    // until the program shuts down, because the vector is const and never grows.
    return sets;
}

}  // namespace particle_sets
