#pragma once
// The base of the kit's widgets: a group with a size of its own. Unlike a plain group it
// honours its anchor (default 0.5, 0.5: x, y is the centre), reports its own size as width()
// and height(), and is hit anywhere on [0, width] x [0, height], so a touch on a gap between
// its parts still reaches its handler. Its parts are children laid out over that span.

#include "engine/display/Group.hpp"

namespace engine::widgets {

class Widget : public Group {
public:
    // Size in content units.
    Widget(float width, float height);

    float width() const override { return m_width; }
    float height() const override { return m_height; }
    // Resizes the widget and lays its parts out again.
    void setSize(float width, float height) override;

    Affine localTransform() const override { return DisplayObject::localTransform(); }
    Rect contentBounds() const override { return DisplayObject::contentBounds(); }
    bool hitTestLocal(Vec2 local) const override { return DisplayObject::hitTestLocal(local); }

    // Whether a point in content coordinates lies on the widget's span.
    bool containsContentPoint(Vec2 point) const;

protected:
    // Called after the size changed.
    virtual void sizeChanged() {}
};

}  // namespace engine::widgets
