#pragma once
// The base of the display tree. Every visible thing is a DisplayObject owned by a Group.
//
// Geometry: an object's own drawing spans [0, width] x [0, height] in its local space; the
// anchor (anchorX, anchorY in [0, 1], default 0.5 each) is the point of that span placed at
// (x, y) in the parent. Scale and rotation turn about the anchor. Groups have no extent of
// their own: their origin sits at (x, y) and the anchor does not apply to them.
//
// Removal: removeSelf() takes the object out of the tree at once (it is no longer drawn or
// hit, its Lifetime ends so handles, timers and transitions that belong to it stop), and the
// memory is freed after the current event, so removing an object from inside its own handler
// is safe.

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Events.hpp"
#include "engine/core/Lifetime.hpp"
#include "engine/core/Types.hpp"

namespace engine {

class Group;
class Canvas;

class DisplayObject {
public:
    DisplayObject() = default;
    DisplayObject(const DisplayObject&) = delete;
    DisplayObject& operator=(const DisplayObject&) = delete;
    virtual ~DisplayObject();

    // --- Properties (all tweenable ones are plain fields) ---
    float x = 0;  // content units in the parent's space, default 0
    float y = 0;
    float xScale = 1;  // default 1
    float yScale = 1;
    float rotation = 0;    // degrees, clockwise, default 0
    float alpha = 1;       // in [0, 1], default 1
    float anchorX = 0.5f;  // in [0, 1], default 0.5 (centre); ignored by groups
    float anchorY = 0.5f;
    bool isVisible = true;       // invisible objects are neither drawn nor hit
    bool isHitTestable = false;  // true: takes touches even when invisible or at alpha 0
    std::string name;            // free label, shown in tree dumps

    // Intrinsic size in local units (images: their content size; groups: their bounds).
    virtual float width() const { return m_width; }
    virtual float height() const { return m_height; }
    // Sets the drawn size without touching the scale (groups ignore this).
    virtual void setSize(float w, float h) {
        m_width = w;
        m_height = h;
    }

    // --- Tree ---
    Group* parent() const { return m_parent; }
    // Takes the object out of its parent; see the removal note above. No-op without a parent.
    void removeSelf();
    bool isRemoved() const { return m_removed; }
    void toFront();
    void toBack();

    // --- Coordinates ---
    // Transform from the local drawing space to the parent's space.
    virtual Affine localTransform() const;
    // Transform from the local drawing space to content coordinates (through every ancestor).
    Affine contentTransform() const;
    Vec2 localToContent(Vec2 p) const { return contentTransform().apply(p); }
    Vec2 contentToLocal(Vec2 p) const { return contentTransform().inverse().apply(p); }
    // Axis-aligned bounds in content coordinates.
    virtual Rect contentBounds() const;
    // True when alpha and visibility of this object and every ancestor let it be seen.
    bool isShown() const;

    // --- Drawing and hit testing ---
    // Draws the object with `toScreen` mapping its local space to the canvas, at `alpha`
    // (already multiplied through the ancestors). Called only for visible objects.
    virtual void draw(Canvas& canvas, const Affine& toScreen, float alpha) const;
    // Whether a point in local coordinates lies on the object.
    virtual bool hitTestLocal(Vec2 local) const;

    // --- Touch ---
    // The handler answers true to claim the touch; then no object below sees it.
    using TouchHandler = std::function<bool(const TouchEvent&)>;
    void setTouchHandler(TouchHandler handler) { m_touchHandler = std::move(handler); }
    const TouchHandler& touchHandler() const { return m_touchHandler; }
    // A tap: a touch that began and ended on the object without moving far.
    using TapHandler = std::function<bool(const TouchEvent&)>;
    void setTapHandler(TapHandler handler) { m_tapHandler = std::move(handler); }
    const TapHandler& tapHandler() const { return m_tapHandler; }

    Lifetime& lifetime() { return m_lifetime; }
    const Lifetime& lifetime() const { return m_lifetime; }

    // Short type name for dumps ("group", "image", "rect", "text", ...).
    virtual const char* typeName() const { return "object"; }

protected:
    float m_width = 0;
    float m_height = 0;

private:
    friend class Group;
    static void endSubtree(DisplayObject& object);
    Group* m_parent = nullptr;
    bool m_removed = false;
    TouchHandler m_touchHandler;
    TapHandler m_tapHandler;
    Lifetime m_lifetime;
};

}  // namespace engine
