#include "engine/input/HitTest.hpp"

#include "engine/display/DisplayObject.hpp"
#include "engine/display/Group.hpp"

namespace engine {

namespace {

// Appends the hit objects of `object`'s subtree in visiting order; returns whether any was hit.
// `parentToContent` maps the parent's space to content coordinates, so each level costs one
// multiplication rather than a walk up to the root.
bool collectHits(DisplayObject& object, Vec2 point, const Affine& parentToContent, std::vector<DisplayObject*>& hits) {
    if (!takesTouches(object)) return false;
    const Affine toContent = parentToContent * object.localTransform();
    bool childHit = false;
    if (auto* group = dynamic_cast<Group*>(&object)) {
        for (int i = group->numChildren() - 1; i >= 0; --i)
            childHit = collectHits(*group->child(i), point, toContent, hits) || childHit;
    }
    if (childHit || object.hitTestLocal(toContent.inverse().apply(point))) {
        hits.push_back(&object);
        return true;
    }
    return false;
}

// The transform from `object`'s parent space to content coordinates.
Affine parentTransform(const DisplayObject& object) {
    const DisplayObject* parent = object.parent();
    return parent ? parent->contentTransform() : Affine{};
}

}  // namespace

bool takesTouches(const DisplayObject& object) {
    const bool shown = object.isVisible && object.alpha > 0;
    return shown || object.isHitTestable;
}

std::vector<DisplayObject*> hitObjects(DisplayObject& root, Vec2 point) {
    std::vector<DisplayObject*> hits;
    collectHits(root, point, parentTransform(root), hits);
    return hits;
}

}  // namespace engine
