#pragma once
// A theme: the colours, fonts and sizes every widget of the kit is drawn with. Themes are data:
// theme number n is the JSON file "Resource/Themes/theme<n>.json" under the resources.
//
// File format (every key is optional; a missing key, or one of the wrong type, keeps the
// built-in value below, so a theme file names only what it changes):
//   {
//     "name": "Meadow",
//     "fonts":  {"family": "Comic Neue", "title": 24, "label": 19, "button": 19, "titleEmbossed": true},
//     "colors": {"windowFill": "#FFF6E0", "buttonFill": [0.2, 0.6, 1.0, 1], ...},
//     "sizes":  {"cornerRadius": 18, "margin": 20, ...}
//   }
// A colour is "#RRGGBB", "#RRGGBBAA" or an array [r, g, b] / [r, g, b, a] with channels in
// [0, 1]. The keys of "colors" and "sizes" are the field names below.

#include <filesystem>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Directories.hpp"
#include "engine/core/Types.hpp"
#include "engine/display/TextStyle.hpp"

namespace engine::widgets {

struct ThemeColors {
    Color windowFill{0.97f, 0.97f, 0.97f, 1};
    Color windowStroke{0.35f, 0.35f, 0.35f, 1};
    Color titleBarFill{0.85f, 0.85f, 0.85f, 1};
    Color titleText{0.1f, 0.1f, 0.1f, 1};
    Color labelText{0.1f, 0.1f, 0.1f, 1};
    Color buttonFill{0.8f, 0.8f, 0.8f, 1};
    Color buttonPressedFill{0.65f, 0.65f, 0.65f, 1};
    Color buttonStroke{0.35f, 0.35f, 0.35f, 1};
    Color buttonText{0.1f, 0.1f, 0.1f, 1};
    // The "yes, go on" button (OK), drawn in green.
    Color positiveFill{0.3f, 0.7f, 0.3f, 1};
    Color positivePressedFill{0.22f, 0.55f, 0.22f, 1};
    Color switchOnFill{0.3f, 0.7f, 0.3f, 1};
    Color switchOffFill{0.7f, 0.7f, 0.7f, 1};
    Color switchKnob{1, 1, 1, 1};
    Color sliderTrack{0.75f, 0.75f, 0.75f, 1};
    Color sliderFill{0.3f, 0.5f, 0.9f, 1};
    Color sliderKnob{1, 1, 1, 1};
    Color knobStroke{0.35f, 0.35f, 0.35f, 1};
    Color shadow{0, 0, 0, 0.3f};
    // Behind a modal window that dims the screen (WindowOptions::dimBackground).
    Color backdrop{0, 0, 0, 0.4f};
    Color closeFill{0.85f, 0.3f, 0.3f, 1};
    Color closeText{1, 1, 1, 1};
    friend bool operator==(const ThemeColors&, const ThemeColors&) = default;
};

struct ThemeSizes {          // content units
    float cornerRadius = 8;  // windows and buttons
    float strokeWidth = 2;   // outlines of windows, buttons and knobs
    float titleBarHeight = 36;
    float margin = 12;       // a window's inner margin, default when its options give none
    float rowSpacing = 10;   // between the rows of a window
    float itemSpacing = 10;  // between the widgets of a row
    float buttonHeight = 36;
    float buttonMinWidth = 70;
    float buttonPadding = 14;  // left and right of a button's caption
    float switchWidth = 60;
    float switchHeight = 32;
    float sliderWidth = 160;
    float sliderHeight = 30;
    float closeButtonSize = 28;
    float shadowOffset = 4;  // the window's shadow lies this far right and down
    friend bool operator==(const ThemeSizes&, const ThemeSizes&) = default;
};

struct ThemeFonts {
    // A font file under the resources or a family name (see TextStyle::font); empty: the
    // system font.
    std::string family;
    float title = 20;   // window captions
    float label = 17;   // labels
    float button = 17;  // button captions
    bool titleEmbossed = false;
    friend bool operator==(const ThemeFonts&, const ThemeFonts&) = default;
};

struct Theme {
    std::string name = "plain";
    ThemeColors colors;
    ThemeSizes sizes;
    ThemeFonts fonts;

    // Text styles for the three kinds of text, in the theme's font and colours.
    TextStyle titleStyle() const;
    TextStyle labelStyle() const;
    TextStyle buttonStyle() const;

    friend bool operator==(const Theme&, const Theme&) = default;
};

// The theme a document describes, over the built-in values (see the format above). Never
// throws: anything unreadable keeps its default.
Theme themeFromJson(const nlohmann::json& document);

// "Resource/Themes/theme<number>.json", relative to the resources.
std::string themeFile(int number);

// Reads theme `number` from the resources of `directories`; nullopt when the file is missing
// or is not a JSON object.
std::optional<Theme> loadTheme(int number, const Directories& directories);

// Parses a colour as the format above allows; nullopt for anything else.
std::optional<Color> colorFromJson(const nlohmann::json& value);

}  // namespace engine::widgets
