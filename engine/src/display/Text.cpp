/*
 * Measures text as soon as its words or style change, but rasterizes it only when drawn. The
 * raster is kept until layout discards it or the drawing scale changes, so a still text costs one
 * texture draw a frame.
 */
#include "engine/display/Text.hpp"

#include "engine/display/Canvas.hpp"
#include "engine/display/Texture.hpp"

namespace engine {

Text::Text(Graphics& graphics, std::string text, TextStyle style)
    : m_graphics(&graphics), m_text(std::move(text)), m_style(std::move(style)) {
    layout();
}

void Text::setText(std::string text) {
    if (text == m_text) return;
    m_text = std::move(text);
    layout();
}

void Text::setStyle(TextStyle style) {
    if (style == m_style) return;
    m_style = std::move(style);
    layout();
}

// Goes through setStyle, so an unchanged colour keeps the raster and a new one replaces it.
void Text::setFillColor(Color color) {
    TextStyle s = m_style;
    s.color = color;
    setStyle(std::move(s));
}

void Text::layout() {
    const Vec2 size = m_graphics->measureText(m_text, m_style);
    m_width = size.x;
    m_height = size.y;
    m_raster = {};
    // Zero marks the raster as outdated: draw returns early for scales of zero or less, so no
    // scale it compares can match.
    m_rasterScale = 0;
}

void Text::draw(Canvas& canvas, const Affine& toScreen, float opacity) const {
    if (m_text.empty()) return;
    const float scale = rasterScaleFor(toScreen);
    if (scale <= 0) return;
    if (scale != m_rasterScale) {
        m_raster = m_graphics->rasterizeText(m_text, m_style, scale);
        // Stored even when no texture came back, so a failed raster is not tried again every
        // frame.
        m_rasterScale = scale;
        ++m_rasterCount;
    }
    const Texture* t = m_raster.texture.get();
    if (!t) return;
    canvas.drawTexture(*t, {0, 0, static_cast<float>(t->pixelWidth()), static_cast<float>(t->pixelHeight())},
                       toScreen * Affine::translation(m_raster.area.x, m_raster.area.y),
                       {m_raster.area.width, m_raster.area.height}, {1, 1, 1, 1}, opacity);
}

}  // namespace engine
