#pragma once
// A rectangle with rounded corners: fill, and a stroke centred on its edge.

#include "engine/display/Rectangle.hpp"

namespace engine {

class RoundedRect : public Rectangle {
public:
    // Size and corner radius in content units; the radius is clamped to half the shorter side
    // when drawn.
    RoundedRect(float width, float height, float cornerRadius) : Rectangle(width, height), m_radius(cornerRadius) {}

    void setCornerRadius(float radius) { m_radius = radius; }
    float cornerRadius() const { return m_radius; }

    void draw(Canvas& canvas, const Affine& toScreen, float alpha) const override;
    const char* typeName() const override { return "roundedRect"; }

private:
    float m_radius;
};

}  // namespace engine
