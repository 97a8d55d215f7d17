/*
 * Turns a JSON theme document into a Theme and builds text styles from its fonts and colours.
 * Reading is tolerant field by field: a key that is absent or unusable leaves the value the Theme
 * was constructed with, so a partial document is enough. loadTheme() is stricter at the top level
 * and returns nothing unless the file holds a JSON object.
 */
#include "engine/widgets/Theme.hpp"

#include <cctype>
#include <cstdlib>
#include <functional>
#include <utility>
#include <vector>

#include "engine/storage/Files.hpp"

namespace engine::widgets {

using nlohmann::json;

// --- Colours ---

namespace {

// Both characters are checked before strtol, which would otherwise accept a sign or a blank and
// stop quietly at a bad digit. The text "80" gives 128 / 255, about 0.502.
std::optional<float> hexByte(const std::string& text, std::size_t at) {
    if (at + 2 > text.size()) return std::nullopt;
    if (!std::isxdigit(static_cast<unsigned char>(text[at])) ||
        !std::isxdigit(static_cast<unsigned char>(text[at + 1])))
        return std::nullopt;
    return static_cast<float>(std::strtol(text.substr(at, 2).c_str(), nullptr, 16)) / 255.0f;
}

std::optional<Color> colorFromHex(const std::string& text) {
    if (text.size() != 7 && text.size() != 9) return std::nullopt;
    if (text[0] != '#') return std::nullopt;
    Color c;
    float* channels[4] = {&c.r, &c.g, &c.b, &c.a};
    // Pair i starts at character 1 + 2i. Seven characters give three rounds and leave c.a as Color
    // sets it; nine give a fourth round that fills alpha.
    for (std::size_t i = 0; i * 2 + 1 < text.size(); ++i) {
        const auto v = hexByte(text, 1 + i * 2);
        if (!v) return std::nullopt;
        *channels[i] = *v;
    }
    return c;
}

std::optional<Color> colorFromArray(const json& value) {
    if (value.size() != 3 && value.size() != 4) return std::nullopt;
    // Alpha starts at 1, so [1, 0.5, 0] becomes an opaque 1, 0.5, 0, 1. A single component outside
    // 0 to 1 rejects the whole array.
    float channels[4] = {1, 1, 1, 1};
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (!value[i].is_number()) return std::nullopt;
        const float v = value[i].get<float>();
        if (v < 0 || v > 1) return std::nullopt;
        channels[i] = v;
    }
    return Color{channels[0], channels[1], channels[2], channels[3]};
}

}  // namespace

std::optional<Color> colorFromJson(const json& value) {
    if (value.is_string()) return colorFromHex(value.get<std::string>());
    if (value.is_array()) return colorFromArray(value);
    return std::nullopt;
}

// --- Reading a theme document ---

namespace {

void readColor(const json& section, const char* key, Color& into) {
    const auto it = section.find(key);
    if (it == section.end()) return;
    // Assigned only after a full parse, so a half-valid colour never overwrites part of the old
    // one.
    if (const auto c = colorFromJson(*it)) into = *c;
}

void readSize(const json& section, const char* key, float& into) {
    const auto it = section.find(key);
    // Zero is a valid size and is stored; a negative number is ignored.
    if (it != section.end() && it->is_number() && it->get<float>() >= 0) into = it->get<float>();
}

// Returns a reference, so the fallback must be static to outlive the call. Readers look up their
// keys in the empty object, find none and change nothing. A section that was found points into
// `document`, which must stay alive while it is used.
const json& section(const json& document, const char* key) {
    static const json empty = json::object();
    const auto it = document.find(key);
    return it != document.end() && it->is_object() ? *it : empty;
}

void readColors(const json& colors, ThemeColors& c) {
    // Pairs each JSON key with a pointer into `c`. A colour without a row here keeps its default
    // whatever the document says.
    const std::vector<std::pair<const char*, Color*>> fields{
        {"windowFill", &c.windowFill},
        {"windowStroke", &c.windowStroke},
        {"titleBarFill", &c.titleBarFill},
        {"titleText", &c.titleText},
        {"labelText", &c.labelText},
        {"buttonFill", &c.buttonFill},
        {"buttonPressedFill", &c.buttonPressedFill},
        {"buttonStroke", &c.buttonStroke},
        {"buttonText", &c.buttonText},
        {"positiveFill", &c.positiveFill},
        {"positivePressedFill", &c.positivePressedFill},
        {"switchOnFill", &c.switchOnFill},
        {"switchOffFill", &c.switchOffFill},
        {"switchKnob", &c.switchKnob},
        {"sliderTrack", &c.sliderTrack},
        {"sliderFill", &c.sliderFill},
        {"sliderKnob", &c.sliderKnob},
        {"knobStroke", &c.knobStroke},
        {"shadow", &c.shadow},
        {"backdrop", &c.backdrop},
        {"closeFill", &c.closeFill},
        {"closeText", &c.closeText},
    };
    for (const auto& [key, field] : fields) readColor(colors, key, *field);
}

void readSizes(const json& sizes, ThemeSizes& s) {
    const std::vector<std::pair<const char*, float*>> fields{
        {"cornerRadius", &s.cornerRadius},     {"strokeWidth", &s.strokeWidth},
        {"titleBarHeight", &s.titleBarHeight}, {"margin", &s.margin},
        {"rowSpacing", &s.rowSpacing},         {"itemSpacing", &s.itemSpacing},
        {"buttonHeight", &s.buttonHeight},     {"buttonMinWidth", &s.buttonMinWidth},
        {"buttonPadding", &s.buttonPadding},   {"switchWidth", &s.switchWidth},
        {"switchHeight", &s.switchHeight},     {"sliderWidth", &s.sliderWidth},
        {"sliderHeight", &s.sliderHeight},     {"closeButtonSize", &s.closeButtonSize},
        {"shadowOffset", &s.shadowOffset},
    };
    for (const auto& [key, field] : fields) readSize(sizes, key, *field);
}

void readFonts(const json& fonts, ThemeFonts& f) {
    if (const auto it = fonts.find("family"); it != fonts.end() && it->is_string()) f.family = it->get<std::string>();
    readSize(fonts, "title", f.title);
    readSize(fonts, "label", f.label);
    readSize(fonts, "button", f.button);
    if (const auto it = fonts.find("titleEmbossed"); it != fonts.end() && it->is_boolean())
        f.titleEmbossed = it->get<bool>();
}

}  // namespace

// Never fails: a document that is not an object gives the default theme.
Theme themeFromJson(const json& document) {
    Theme theme;
    if (!document.is_object()) return theme;
    if (const auto it = document.find("name"); it != document.end() && it->is_string())
        theme.name = it->get<std::string>();
    readColors(section(document, "colors"), theme.colors);
    readSizes(section(document, "sizes"), theme.sizes);
    readFonts(section(document, "fonts"), theme.fonts);
    return theme;
}

std::string themeFile(int number) { return "Resource/Themes/theme" + std::to_string(number) + ".json"; }

std::optional<Theme> loadTheme(int number, const Directories& directories) {
    const auto document = storage::readJson(directories.resolve(themeFile(number), BaseDir::resource));
    // Tested here because themeFromJson() would turn a non-object into a default theme, which the
    // caller could not tell from a loaded one.
    if (!document || !document->is_object()) return std::nullopt;
    return themeFromJson(*document);
}

// --- Text styles ---

namespace {
// The part shared by the three styles; alignment and embossing stay at the TextStyle defaults
// unless the caller sets them.
TextStyle style(const ThemeFonts& fonts, float size, Color color) {
    TextStyle s;
    s.font = fonts.family;
    s.size = size;
    s.color = color;
    return s;
}
}  // namespace

// Leaves the alignment alone, since Window::buildTitle() sets it from the options of each window.
TextStyle Theme::titleStyle() const {
    TextStyle s = style(fonts, fonts.title, colors.titleText);
    s.embossed = fonts.titleEmbossed;
    return s;
}

TextStyle Theme::labelStyle() const { return style(fonts, fonts.label, colors.labelText); }

TextStyle Theme::buttonStyle() const {
    TextStyle s = style(fonts, fonts.button, colors.buttonText);
    s.align = TextAlign::center;
    return s;
}

}  // namespace engine::widgets
