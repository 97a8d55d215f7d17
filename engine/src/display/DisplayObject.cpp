/*
 * Places display objects in a tree of groups and derives transforms, bounds and visibility by
 * walking up the parents. Removal goes the other way: it detaches the object, ends its whole
 * subtree, then hands the memory to the graveyard.
 */
#include "engine/display/DisplayObject.hpp"

#include <algorithm>
#include <limits>

#include "engine/display/Group.hpp"

namespace engine {

DisplayObject::~DisplayObject() = default;

void DisplayObject::removeSelf() {
    if (!m_parent) return;
    // Holding the ownership here keeps the object alive while its subtree is ended.
    auto owned = m_parent->detach(this);
    endSubtree(*this);
    graveyard::bury(std::move(owned));
}

// A removed object takes its whole subtree with it: every descendant's timers, transitions and
// handles stop at once, not when the memory is freed after the event.
void DisplayObject::endSubtree(DisplayObject& object) {
    object.m_removed = true;
    object.m_lifetime.end();
    if (auto* group = dynamic_cast<Group*>(&object))
        for (const auto& child : group->children()) endSubtree(*child);
}

void DisplayObject::toFront() {
    if (m_parent) m_parent->moveChild(this, m_parent->numChildren() - 1);
}

void DisplayObject::toBack() {
    if (m_parent) m_parent->moveChild(this, 0);
}

Affine DisplayObject::localTransform() const {
    // Applies right to left: anchor shift, scale, rotation, position. Unrotated, with width 100,
    // anchorX 0.5, xScale 2 and x 300, the left edge goes from 0 to -50, -100 and then 200.
    return Affine::translation(x, y) * Affine::rotation(rotation) * Affine::scaling(xScale, yScale) *
           Affine::translation(-anchorX * width(), -anchorY * height());
}

Affine DisplayObject::contentTransform() const {
    Affine t = localTransform();
    for (const Group* p = m_parent; p; p = p->parent()) t = p->localTransform() * t;
    return t;
}

Rect DisplayObject::contentBounds() const {
    const Affine t = contentTransform();
    // All four corners are needed, because under rotation any of them can be the outermost.
    const Vec2 corners[4] = {t.apply({0, 0}), t.apply({width(), 0}), t.apply({0, height()}),
                             t.apply({width(), height()})};
    float x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
    for (const Vec2& c : corners) {
        x0 = std::min(x0, c.x);
        x1 = std::max(x1, c.x);
        y0 = std::min(y0, c.y);
        y1 = std::max(y1, c.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

bool DisplayObject::isShown() const {
    // One hidden or fully transparent ancestor is enough to hide the object.
    for (const DisplayObject* o = this; o; o = o->parent())
        if (!o->isVisible || o->alpha <= 0) return false;
    return !m_removed;
}

void DisplayObject::draw(Canvas&, const Affine&, float) const {}

bool DisplayObject::hitTestLocal(Vec2 p) const { return p.x >= 0 && p.y >= 0 && p.x <= width() && p.y <= height(); }

}  // namespace engine
