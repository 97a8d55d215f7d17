#pragma once
// A filled rectangle of a given size, with an optional stroke centred on its edge.

#include "engine/display/Canvas.hpp"
#include "engine/display/DisplayObject.hpp"

namespace engine {

class Rectangle : public DisplayObject {
public:
    // Size in content units; white fill, no stroke.
    Rectangle(float width, float height) { setSize(width, height); }

    void setFillColor(Color fill) { m_style.fill = fill; }
    Color fillColor() const { return m_style.fill; }
    void setStrokeColor(Color stroke) { m_style.stroke = stroke; }
    Color strokeColor() const { return m_style.stroke; }
    // Content units, default 0 (no stroke).
    void setStrokeWidth(float width) { m_style.strokeWidth = width; }
    float strokeWidth() const { return m_style.strokeWidth; }

    void draw(Canvas& canvas, const Affine& toScreen, float alpha) const override;
    const char* typeName() const override { return "rect"; }

protected:
    ShapeStyle m_style;
};

}  // namespace engine
