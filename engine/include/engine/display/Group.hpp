#pragma once
// A group owns its children and draws them in order: the last child is on top.

#include <memory>
#include <vector>

#include "engine/display/DisplayObject.hpp"
#include "engine/display/Mask.hpp"

namespace engine {

class Group : public DisplayObject {
public:
    Group() {
        anchorX = 0;
        anchorY = 0;
    }
    ~Group() override;

    // Adds a child on top (or at `index`, 0 = bottom, clamped) and returns it. A child that
    // already has a parent is not accepted here: move it with insert(detach(...)).
    template <class T>
    T* insert(std::unique_ptr<T> child) {
        return static_cast<T*>(insertObject(std::move(child), -1));
    }
    template <class T>
    T* insert(int index, std::unique_ptr<T> child) {
        return static_cast<T*>(insertObject(std::move(child), index));
    }
    // Builds a T in place on top: group.add<Rectangle>(w, h).
    template <class T, class... Args>
    T* add(Args&&... args) {
        return insert(std::make_unique<T>(std::forward<Args>(args)...));
    }

    // Takes a child out and hands it back, without ending its lifetime (to move it elsewhere).
    std::unique_ptr<DisplayObject> detach(DisplayObject* child);
    // Removes every child (as removeSelf each).
    void removeAll();

    int numChildren() const { return static_cast<int>(m_children.size()); }
    DisplayObject* child(int index) const;          // null out of range
    int indexOf(const DisplayObject* child) const;  // -1 when not a child
    void moveChild(DisplayObject* child, int index);

    // Children hold their place while a handler runs; iterate by index and tolerate removal.
    const std::vector<std::unique_ptr<DisplayObject>>& children() const { return m_children; }

    float width() const override { return contentBounds().width; }
    float height() const override { return contentBounds().height; }
    void setSize(float, float) override {}
    // true: while the group is drawn translucent (its alpha times its ancestors' below 1), its
    // children are drawn as one picture that is faded as a whole (Canvas::drawAsOnePicture), so
    // what their upper layers cover never shows through; a screen fading in. Default false:
    // each child is faded on its own, which costs no offscreen pass.
    bool drawsAsOnePicture = false;

    Affine localTransform() const override;
    Rect contentBounds() const override;
    void draw(Canvas& canvas, const Affine& toScreen, float alpha) const override;
    bool hitTestLocal(Vec2) const override { return false; }
    const char* typeName() const override { return "group"; }

    // A mask over the whole group, centred on the group's origin (see Mask.hpp); nullopt
    // removes it. The masked group draws from a cached picture rebuilt only when its drawing
    // changes.
    void setMask(std::optional<Mask> mask) { m_masked.setMask(std::move(mask)); }
    Mask* mask() { return m_masked.mask(); }
    const MaskedLayer& maskedLayer() const { return m_masked; }

    // Draws one child with its transform and alpha, when it is visible.
    static void drawChild(const DisplayObject& child, Canvas& canvas, const Affine& parentToScreen, float parentAlpha);

private:
    DisplayObject* insertObject(std::unique_ptr<DisplayObject> child, int index);
    void drawChildren(Canvas& canvas, const Affine& toScreen, float alpha) const;
    std::vector<std::unique_ptr<DisplayObject>> m_children;
    MaskedLayer m_masked;
};

// Objects removed during an event are kept here and freed once the event is over.
namespace graveyard {
void bury(std::unique_ptr<DisplayObject> object);
// Frees everything buried so far. The engine calls this between events.
void sweep();
std::size_t size();
}  // namespace graveyard

}  // namespace engine
