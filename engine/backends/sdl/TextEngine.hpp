#pragma once
// Text layout and rastering with pango over cairo. Fonts come from fontconfig: a font file is
// added to the application's font list the first time a style names it; characters a font
// lacks fall back to other installed fonts, and pango shapes every script (Arabic joined and
// right to left, CJK, Cyrillic, ...).
//
// Layout is done without hinting and without rounding glyph positions, so a text measures the
// same at every raster scale and its picture lines up with its measured box.

#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>

#include "engine/core/Types.hpp"
#include "engine/display/TextStyle.hpp"
#include "sdl/Pixels.hpp"

typedef struct _PangoFontMap PangoFontMap;
typedef struct _PangoContext PangoContext;
typedef struct _PangoLayout PangoLayout;

namespace engine::sdl {

class TextEngine {
public:
    TextEngine();
    ~TextEngine();
    TextEngine(const TextEngine&) = delete;
    TextEngine& operator=(const TextEngine&) = delete;

    // See Graphics::measureText. `fontFile` is the resolved file the style names, if any.
    Vec2 measure(const std::string& text, const TextStyle& style, const std::optional<std::filesystem::path>& fontFile);

    struct Raster {
        ArgbPixels pixels;  // straight alpha
        Rect area;          // local units covered by the pixels
    };
    Raster raster(const std::string& text, const TextStyle& style, const std::optional<std::filesystem::path>& fontFile,
                  float pixelsPerUnit);

private:
    std::string familyFor(const TextStyle& style, const std::optional<std::filesystem::path>& fontFile);
    std::string registerFont(const std::filesystem::path& file);
    void resetFontMap();
    PangoLayout* makeLayout(PangoContext* context, const std::string& text, const TextStyle& style,
                            const std::string& family);

    PangoFontMap* m_fontMap = nullptr;
    PangoContext* m_context = nullptr;                          // measuring: identity matrix
    PangoContext* m_rasterContext = nullptr;                    // rastering: follows the cairo context's scale
    std::set<std::filesystem::path> m_loadedRules;              // fontconfig rule files read so far
    std::map<std::filesystem::path, std::string> m_registered;  // font file -> family name
};

}  // namespace engine::sdl
