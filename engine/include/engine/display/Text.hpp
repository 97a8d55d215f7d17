#pragma once
// A text on the display, laid out by the Graphics service. Its width and height are the
// laid-out size (see Graphics::measureText) and follow every change of text or style; setSize
// does nothing. The picture is rastered at the scale it is drawn at and rastered again only when
// the text, the style or the raster scale step changes.

#include <memory>
#include <string>

#include "engine/display/DisplayObject.hpp"
#include "engine/display/Graphics.hpp"
#include "engine/display/TextStyle.hpp"

namespace engine {

class Text : public DisplayObject {
public:
    // `graphics` must outlive the Text (the Engine's does).
    Text(Graphics& graphics, std::string text, TextStyle style = {});

    const std::string& text() const { return m_text; }
    void setText(std::string text);
    const TextStyle& style() const { return m_style; }
    void setStyle(TextStyle style);
    // Shorthand for the style's colour.
    void setFillColor(Color color);

    void setSize(float, float) override {}
    void draw(Canvas& canvas, const Affine& toScreen, float alpha) const override;
    const char* typeName() const override { return "text"; }

    // How many times the picture was rastered (diagnostics and tests).
    int rasterCount() const { return m_rasterCount; }

private:
    void layout();

    Graphics* m_graphics;
    std::string m_text;
    TextStyle m_style;
    mutable TextRaster m_raster;
    mutable float m_rasterScale = 0;
    mutable int m_rasterCount = 0;
};

}  // namespace engine
