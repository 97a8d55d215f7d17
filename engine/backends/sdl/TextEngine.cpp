// Sections: font map and registration, layout, measuring, rastering.

#include "sdl/TextEngine.hpp"

#include <fontconfig/fontconfig.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>

namespace engine::sdl {

namespace {

constexpr const char* kSystemFamily = "sans-serif";
constexpr float kEmbossOffset = 1;  // content units

void applyFontOptions(PangoContext* context) {
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    pango_cairo_context_set_font_options(context, options);
    cairo_font_options_destroy(options);
    pango_context_set_round_glyph_positions(context, FALSE);
}

Rect toUnits(const PangoRectangle& r) {
    const float s = PANGO_SCALE;
    return {r.x / s, r.y / s, r.width / s, r.height / s};
}

Rect unite(const Rect& a, const Rect& b) {
    if (a.empty()) return b;
    if (b.empty()) return a;
    const float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    return {x0, y0, std::max(a.xMax(), b.xMax()) - x0, std::max(a.yMax(), b.yMax()) - y0};
}

}  // namespace

// --- Font map and registration ---

TextEngine::TextEngine() { resetFontMap(); }

TextEngine::~TextEngine() {
    if (m_rasterContext) g_object_unref(m_rasterContext);
    if (m_context) g_object_unref(m_context);
    if (m_fontMap) g_object_unref(m_fontMap);
}

void TextEngine::resetFontMap() {
    if (m_rasterContext) g_object_unref(m_rasterContext);
    if (m_context) g_object_unref(m_context);
    if (m_fontMap) g_object_unref(m_fontMap);
    // A new map reads the font list again, so fonts registered since show up.
    m_fontMap = pango_cairo_font_map_new();
    m_context = pango_font_map_create_context(m_fontMap);
    applyFontOptions(m_context);
    m_rasterContext = pango_font_map_create_context(m_fontMap);
    applyFontOptions(m_rasterContext);
}

std::string TextEngine::registerFont(const std::filesystem::path& file) {
    if (auto it = m_registered.find(file); it != m_registered.end()) return it->second;
    std::string family;
    const auto* name = reinterpret_cast<const FcChar8*>(file.c_str());
    // A font folder may carry its own fallback rules (which fonts stand in for the characters
    // the font lacks, per script); fontconfig needs the absolute path of that file.
    const std::filesystem::path rules = std::filesystem::absolute(file.parent_path() / "fonts.conf");
    if (std::filesystem::exists(rules) && m_loadedRules.insert(rules).second)
        FcConfigParseAndLoad(FcConfigGetCurrent(), reinterpret_cast<const FcChar8*>(rules.c_str()), FcTrue);
    if (FcConfigAppFontAddFile(FcConfigGetCurrent(), name)) {
        FcPattern* pattern = FcPatternBuild(nullptr, FC_FILE, FcTypeString, name, nullptr);
        FcObjectSet* objects = FcObjectSetBuild(FC_FAMILY, nullptr);
        FcFontSet* fonts = FcFontList(FcConfigGetCurrent(), pattern, objects);
        FcChar8* found = nullptr;
        if (fonts && fonts->nfont > 0 && FcPatternGetString(fonts->fonts[0], FC_FAMILY, 0, &found) == FcResultMatch)
            family = reinterpret_cast<const char*>(found);
        if (fonts) FcFontSetDestroy(fonts);
        FcObjectSetDestroy(objects);
        FcPatternDestroy(pattern);
        resetFontMap();
    }
    // An unreadable file falls back to the system font rather than to nothing.
    if (family.empty()) family = kSystemFamily;
    m_registered.emplace(file, family);
    return family;
}

std::string TextEngine::familyFor(const TextStyle& style, const std::optional<std::filesystem::path>& fontFile) {
    if (fontFile) return registerFont(*fontFile);
    if (!style.font.empty()) return style.font;
    return kSystemFamily;
}

// --- Layout ---

PangoLayout* TextEngine::makeLayout(PangoContext* context, const std::string& text, const TextStyle& style,
                                    const std::string& family) {
    PangoLayout* layout = pango_layout_new(context);
    PangoFontDescription* font = pango_font_description_new();
    pango_font_description_set_family(font, family.c_str());
    pango_font_description_set_absolute_size(font, std::max(style.size, 0.1f) * PANGO_SCALE);
    pango_layout_set_font_description(layout, font);
    pango_font_description_free(font);
    pango_layout_set_text(layout, text.c_str(), static_cast<int>(text.size()));
    if (style.wrapWidth > 0) {
        pango_layout_set_width(layout, static_cast<int>(style.wrapWidth * PANGO_SCALE));
        pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
    }
    // Pango mirrors left and right for a right-to-left paragraph; the style means the physical
    // edge, so mirror the request back.
    PangoAlignment align = style.align == TextAlign::center  ? PANGO_ALIGN_CENTER
                           : style.align == TextAlign::right ? PANGO_ALIGN_RIGHT
                                                             : PANGO_ALIGN_LEFT;
    PangoLayoutLine* first = pango_layout_get_line_readonly(layout, 0);
    if (first && first->resolved_dir == PANGO_DIRECTION_RTL && align != PANGO_ALIGN_CENTER)
        align = align == PANGO_ALIGN_LEFT ? PANGO_ALIGN_RIGHT : PANGO_ALIGN_LEFT;
    pango_layout_set_alignment(layout, align);
    return layout;
}

// --- Measuring ---

namespace {

struct Extents {
    Rect box;     // the laid-out box in local units, at (0, 0)
    Vec2 origin;  // where the layout's origin lies in local units
    Rect ink;     // inked area in local units
};

Extents extentsOf(PangoLayout* layout, const TextStyle& style) {
    PangoRectangle ink, logical;
    pango_layout_get_extents(layout, &ink, &logical);
    const Rect l = toUnits(logical);
    Extents e;
    // A wrapped layout is laid out over [0, wrapWidth]; an unwrapped one starts at its widest line.
    e.origin = {style.wrapWidth > 0 ? 0 : -l.x, -l.y};
    e.box = {0, 0, style.wrapWidth > 0 ? style.wrapWidth : l.width, l.height};
    const Rect i = toUnits(ink);
    e.ink = {i.x + e.origin.x, i.y + e.origin.y, i.width, i.height};
    return e;
}

}  // namespace

Vec2 TextEngine::measure(const std::string& text, const TextStyle& style,
                         const std::optional<std::filesystem::path>& fontFile) {
    // First: registering a font renews the font map and with it m_context.
    const std::string family = familyFor(style, fontFile);
    PangoLayout* layout = makeLayout(m_context, text, style, family);
    const Extents e = extentsOf(layout, style);
    g_object_unref(layout);
    return {e.box.width, e.box.height};
}

// --- Rastering ---

TextEngine::Raster TextEngine::raster(const std::string& text, const TextStyle& style,
                                      const std::optional<std::filesystem::path>& fontFile, float scale) {
    Raster out;
    const std::string family = familyFor(style, fontFile);
    PangoLayout* measured = makeLayout(m_context, text, style, family);
    const Extents e = extentsOf(measured, style);
    g_object_unref(measured);
    Rect area = unite(e.box, e.ink);
    if (style.embossed)
        area = {area.x - kEmbossOffset, area.y - kEmbossOffset, area.width + 2 * kEmbossOffset,
                area.height + 2 * kEmbossOffset};
    // Snap the area to whole pixels so the picture is drawn without a half-pixel shift.
    const float x0 = std::floor(area.x * scale), y0 = std::floor(area.y * scale);
    const int w = std::max(1, static_cast<int>(std::ceil(area.xMax() * scale) - x0));
    const int h = std::max(1, static_cast<int>(std::ceil(area.yMax() * scale) - y0));
    out.area = {x0 / scale, y0 / scale, w / scale, h / scale};

    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_t* cr = cairo_create(surface);
    cairo_scale(cr, scale, scale);
    cairo_translate(cr, -out.area.x, -out.area.y);
    pango_cairo_update_context(cr, m_rasterContext);
    PangoLayout* layout = makeLayout(m_rasterContext, text, style, family);
    auto pass = [&](Vec2 offset, const Color& c) {
        cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a);
        cairo_move_to(cr, e.origin.x + offset.x, e.origin.y + offset.y);
        pango_cairo_show_layout(cr, layout);
    };
    if (style.embossed) {
        pass({kEmbossOffset, kEmbossOffset}, style.highlight);
        pass({-kEmbossOffset, -kEmbossOffset}, style.shadow);
    }
    pass({0, 0}, style.color);
    cairo_destroy(cr);
    cairo_surface_flush(surface);

    out.pixels = copyRows(cairo_image_surface_get_data(surface), cairo_image_surface_get_stride(surface), w, h);
    cairo_surface_destroy(surface);
    g_object_unref(layout);
    unpremultiply(out.pixels.words.data(), out.pixels.words.size());
    return out;
}

}  // namespace engine::sdl
