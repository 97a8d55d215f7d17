// Themes as data: colours, partial documents, files by number, and the game's theme 7.

#include "engine/widgets/Theme.hpp"

#include <gtest/gtest.h>

#include "engine/storage/Files.hpp"
#include "support/ScratchDir.hpp"

namespace engine::widgets {
namespace {

using nlohmann::json;

// Checks the path from JSON to a usable theme, one layer at a time. colorFromJson answers a bad
// colour with nullopt, and themeFromJson turns bad input into defaults, so it yields a Theme even
// from an array. loadTheme adds the file layer and does report failure, as an empty result. The
// shipped theme is then read from the source tree and probed key by key, and last the text styles
// are derived from a Theme built by hand.
struct ColorCase {
    json value;
    std::optional<Color> expected;
};

TEST(Theme, coloursReadFromHexTextOrChannelArraysAndAnythingElseIsRefused) {
    // Hex pairs are divided by 255, so 80 gives 128 / 255 and an alpha of 40 gives 64 / 255;
    // without an alpha the colour is opaque. The refused cases each break one rule: five digits,
    // no #, a non-hex digit, a colour name, a channel above 1, two channels, a text channel, a
    // bare number.
    const std::vector<ColorCase> cases{
        {"#FF8000", Color{1, 128 / 255.0f, 0, 1}},
        {"#00000040", Color{0, 0, 0, 64 / 255.0f}},
        {json::array({0.5, 0.25, 1}), Color{0.5f, 0.25f, 1, 1}},
        {json::array({0, 0, 0, 0.5}), Color{0, 0, 0, 0.5f}},
        {"#FF800", std::nullopt},
        {"FF8000", std::nullopt},
        {"#GG0000", std::nullopt},
        {"red", std::nullopt},
        {json::array({2, 0, 0}), std::nullopt},
        {json::array({0, 0}), std::nullopt},
        {json::array({"1", 0, 0}), std::nullopt},
        {5, std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(colorFromJson(c.value), c.expected) << c.value.dump();
}

TEST(Theme, aDocumentChangesOnlyWhatItNamesAndBadValuesKeepTheDefaults) {
    // Good and bad values share each section, which shows that a refused value such as
    // cornerRadius -3 does not take its neighbour margin 25 down with it.
    const Theme theme = themeFromJson(json::parse(R"({
        "name": "Night",
        "fonts": {"family": "DejaVu Sans", "title": 30, "label": "big", "titleEmbossed": true},
        "colors": {"windowFill": "#000000", "buttonFill": "blue", "closeFill": [1, 0, 0]},
        "sizes": {"margin": 25, "cornerRadius": -3, "rowSpacing": "wide"},
        "unknown": {"x": 1}
    })"));
    // Comparing with a default Theme, not with literals, keeps these checks valid when a default
    // changes.
    const Theme plain;
    EXPECT_EQ(theme.name, "Night");
    EXPECT_EQ(theme.fonts.family, "DejaVu Sans");
    EXPECT_FLOAT_EQ(theme.fonts.title, 30);
    EXPECT_FLOAT_EQ(theme.fonts.label, plain.fonts.label);
    EXPECT_TRUE(theme.fonts.titleEmbossed);
    EXPECT_EQ(theme.colors.windowFill, (Color{0, 0, 0, 1}));
    EXPECT_EQ(theme.colors.buttonFill, plain.colors.buttonFill);
    EXPECT_EQ(theme.colors.closeFill, (Color{1, 0, 0, 1}));
    EXPECT_FLOAT_EQ(theme.sizes.margin, 25);
    EXPECT_FLOAT_EQ(theme.sizes.cornerRadius, plain.sizes.cornerRadius);
    EXPECT_FLOAT_EQ(theme.sizes.rowSpacing, plain.sizes.rowSpacing);
    EXPECT_EQ(themeFromJson(json::array({1, 2})), plain);
    EXPECT_EQ(themeFromJson(json::parse(R"({"colors": 3, "sizes": [1]})")), plain);
}

TEST(Theme, themesLoadByNumberFromTheResourcesAndAMissingOrBrokenFileGivesNone) {
    ::test::ScratchDir dir("themes");
    Directories dirs;
    dirs.resource = dir.path();
    ASSERT_TRUE(storage::makeFolder(dir.path() / "Resource/Themes"));
    ASSERT_TRUE(storage::writeFile(dir.path() / "Resource/Themes/theme3.json", R"({"name": "Three"})"));
    ASSERT_TRUE(storage::writeFile(dir.path() / "Resource/Themes/theme4.json", "{not json"));
    ASSERT_TRUE(storage::writeFile(dir.path() / "Resource/Themes/theme5.json", "[1]"));
    EXPECT_EQ(themeFile(3), "Resource/Themes/theme3.json");
    // This must be an ASSERT, since the next line dereferences the result.
    ASSERT_TRUE(loadTheme(3, dirs));
    EXPECT_EQ(loadTheme(3, dirs)->name, "Three");
    EXPECT_FALSE(loadTheme(4, dirs));
    // The text [1] parses, and themeFromJson alone would make the default theme of it, but
    // loadTheme gives none when the document is not an object.
    EXPECT_FALSE(loadTheme(5, dirs));
    EXPECT_FALSE(loadTheme(6, dirs));
}

TEST(Theme, theGamesThemeSevenUsesTheDisplayFontAndNamesOnlyKnownValues) {
    const auto document = storage::readJson(JIGSAW_SOURCE_DIR "/tools/widgets/themes/theme7.json");
    ASSERT_TRUE(document);
    const Theme theme = themeFromJson(*document);
    EXPECT_EQ(theme.name, "Sunny day");
    EXPECT_EQ(theme.fonts.family, "Resource/Fonts/ComicNeue-Bold.otf");  // the font shipped with the game
    // A misspelt key, or a value of the wrong kind, would be ignored without a word.
    auto sentinel = [](const std::string& section, const std::string& key, const json& value) -> json {
        if (section == "colors") return "#123456";
        if (key == "family") return "Other";
        if (value.is_boolean()) return !value.get<bool>();
        return 123;
    };
    for (const std::string section : {"colors", "sizes", "fonts"}) {
        // The document is const, so [] cannot insert a missing section: the file must hold all
        // three.
        for (const auto& [key, value] : (*document)[section].items()) {
            // Each key is tried alone with a substitute value; if the key is unknown, the result
            // equals the default Theme and the check fails.
            EXPECT_NE(themeFromJson({{section, {{key, sentinel(section, key, value)}}}}), Theme{})
                << section << "." << key << " is not a theme value";
            if (section == "colors") {
                // The probe above replaced the file's own value, so that value is checked here.
                EXPECT_TRUE(colorFromJson(value)) << key;
            } else if (section == "sizes") {
                // The kind is tested first because get<float> throws on text.
                EXPECT_TRUE(value.is_number() && value.get<float>() >= 0) << key;
            }
        }
    }
}

TEST(Theme, textStylesTakeTheThemesFontSizesAndColours) {
    Theme theme;
    theme.fonts.family = "Comic Neue";
    theme.fonts.button = 21;
    theme.colors.buttonText = {0, 0, 1, 1};
    theme.fonts.titleEmbossed = true;
    const TextStyle button = theme.buttonStyle();
    EXPECT_EQ(button.font, "Comic Neue");
    EXPECT_FLOAT_EQ(button.size, 21);
    EXPECT_EQ(button.color, (Color{0, 0, 1, 1}));
    EXPECT_EQ(button.align, TextAlign::center);
    EXPECT_TRUE(theme.titleStyle().embossed);
    // The emboss flag set above reaches the title style and not the label style.
    EXPECT_FALSE(theme.labelStyle().embossed);
}

}  // namespace
}  // namespace engine::widgets
