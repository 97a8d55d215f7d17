#pragma once
// How a Text is set: font, size, colour, alignment, wrapping and the embossed look.

#include <string>

#include "engine/core/Directories.hpp"
#include "engine/core/Types.hpp"

namespace engine {

enum class TextAlign { left, center, right };

struct TextStyle {
    // A font file (path under `fontBase`, or absolute), registered with the system's font list
    // on first use; when no such file exists the text names a font family ("DejaVu Sans").
    // Empty: the system font. Characters the font lacks come from fallback fonts, so every
    // script shows.
    std::string font;
    BaseDir fontBase = BaseDir::resource;
    float size = 14;          // content units (the em height at scale 1), default 14
    Color color{1, 1, 1, 1};  // default white
    // Alignment of the lines within the text's width. Always physical: "left" is the left edge
    // for right-to-left scripts too.
    TextAlign align = TextAlign::left;
    // Content units; 0 (default): no wrapping, lines break only at newlines.
    float wrapWidth = 0;
    // Embossed: a highlight copy 1 unit down and right and a shadow copy 1 unit up and left,
    // under the text.
    bool embossed = false;
    Color highlight{1, 1, 1, 1};
    Color shadow{0, 0, 0, 1};
    friend bool operator==(const TextStyle&, const TextStyle&) = default;
};

}  // namespace engine
