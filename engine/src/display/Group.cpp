/*
 * Keeps an ordered list of children that the group owns, and places, measures and draws them as
 * one object. insertObject and detach move ownership in and out and keep the parent pointer in
 * step with the list. List order is drawing order, so later children cover earlier ones. Drawing
 * walks down the tree, multiplying transforms and opacities on the way. The graveyard holds buried
 * objects until sweep frees them.
 */
#include "engine/display/Group.hpp"

#include <algorithm>
#include <limits>

#include "engine/display/Canvas.hpp"

namespace engine {

namespace {
std::vector<std::unique_ptr<DisplayObject>>& buried() {
    static std::vector<std::unique_ptr<DisplayObject>> objects;
    return objects;
}
}  // namespace

namespace graveyard {
void bury(std::unique_ptr<DisplayObject> object) {
    if (object) buried().push_back(std::move(object));
}
void sweep() {
    // Freeing an object may bury more (a group's destructor does not, but handlers might).
    while (!buried().empty()) {
        // The batch is moved out first, so an object buried by a destructor lands in the emptied
        // list and waits for the next turn of the loop.
        auto batch = std::move(buried());
        buried().clear();
        batch.clear();
    }
}
std::size_t size() { return buried().size(); }
}  // namespace graveyard

Group::~Group() {
    for (auto& c : m_children) c->m_parent = nullptr;
}

// Positions count from 0 and one out of range appends: with three children, 1 goes between the
// first and second, while -1 or 7 goes last.
DisplayObject* Group::insertObject(std::unique_ptr<DisplayObject> child, int index) {
    if (!child) return nullptr;
    // Already in a group, which owns it: this pointer must not delete it a second time.
    if (child->m_parent) return child.release();
    DisplayObject* raw = child.get();
    raw->m_parent = this;
    raw->m_removed = false;
    const int n = numChildren();
    const int at = (index < 0 || index > n) ? n : index;
    m_children.insert(m_children.begin() + at, std::move(child));
    return raw;
}

std::unique_ptr<DisplayObject> Group::detach(DisplayObject* child) {
    const int i = indexOf(child);
    if (i < 0) return nullptr;
    auto owned = std::move(m_children[static_cast<std::size_t>(i)]);
    // The slot is already empty here, so erasing it deletes nothing; the caller becomes the owner.
    m_children.erase(m_children.begin() + i);
    owned->m_parent = nullptr;
    return owned;
}

void Group::removeAll() {
    while (!m_children.empty()) m_children.back()->removeSelf();
}

DisplayObject* Group::child(int index) const {
    if (index < 0 || index >= numChildren()) return nullptr;
    return m_children[static_cast<std::size_t>(index)].get();
}

int Group::indexOf(const DisplayObject* c) const {
    for (int i = 0; i < numChildren(); ++i)
        if (m_children[static_cast<std::size_t>(i)].get() == c) return i;
    return -1;
}

// The index counts after the child is taken out: in A B C D, moving A to 2 gives B C A D. A
// negative index means the front here, whereas insertObject appends.
void Group::moveChild(DisplayObject* c, int index) {
    const int from = indexOf(c);
    if (from < 0) return;
    auto owned = std::move(m_children[static_cast<std::size_t>(from)]);
    m_children.erase(m_children.begin() + from);
    const int n = numChildren();
    const int to = std::clamp(index, 0, n);
    m_children.insert(m_children.begin() + to, std::move(owned));
}

Affine Group::localTransform() const {
    // Scaling applies first, then rotation, then the move, so x and y are neither scaled nor
    // turned.
    return Affine::translation(x, y) * Affine::rotation(rotation) * Affine::scaling(xScale, yScale);
}

Rect Group::contentBounds() const {
    bool any = false;
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    for (const auto& c : m_children) {
        if (!c->isVisible) continue;
        const Rect r = c->contentBounds();
        // A child with no size would still stretch the union to its position, so it is left out; a
        // nested group counts even then.
        if (r.width <= 0 && r.height <= 0 && !dynamic_cast<const Group*>(c.get())) continue;
        if (!any) {
            x0 = r.x;
            y0 = r.y;
            x1 = r.xMax();
            y1 = r.yMax();
            any = true;
            continue;
        }
        x0 = std::min(x0, r.x);
        y0 = std::min(y0, r.y);
        x1 = std::max(x1, r.xMax());
        y1 = std::max(y1, r.yMax());
    }
    if (!any) {
        // With nothing to measure, the result is an empty rectangle at the group's own origin.
        const Vec2 o = contentTransform().apply({0, 0});
        return {o.x, o.y, 0, 0};
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

void Group::drawChild(const DisplayObject& c, Canvas& canvas, const Affine& parentToScreen, float parentAlpha) {
    if (!c.isVisible || c.alpha <= 0) return;
    // Opacity multiplies down the tree: 0.8 under a parent at 0.5 gives 0.4, and an alpha of 3
    // counts as 1.
    const float a = parentAlpha * std::min(1.0f, c.alpha);
    c.draw(canvas, parentToScreen * c.localTransform(), a);
}

void Group::drawChildren(Canvas& canvas, const Affine& toScreen, float opacity) const {
    // Index loop: a child's draw never changes the tree, but be safe against size changes.
    for (std::size_t i = 0; i < m_children.size(); ++i) drawChild(*m_children[i], canvas, toScreen, opacity);
}

void Group::draw(Canvas& canvas, const Affine& toScreen, float groupAlpha) const {
    if (!m_masked.hasMask()) {
        // Faded one by one, overlapping children would show through each other; at full opacity no
        // layer is needed.
        if (drawsAsOnePicture && groupAlpha < 1) {
            canvas.drawAsOnePicture(
                groupAlpha, [&](Canvas& target, float layerAlpha) { drawChildren(target, toScreen, layerAlpha); });
            return;
        }
        drawChildren(canvas, toScreen, groupAlpha);
        return;
    }
    // The children are drawn opaque into the cached layer; the group's alpha fades the layer.
    m_masked.draw(canvas, toScreen, groupAlpha, {0, 0},
                  [this](Canvas& target, const Affine& toTarget) { drawChildren(target, toTarget, 1); });
}

}  // namespace engine
