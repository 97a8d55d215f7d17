#include "engine/runtime/TreeDump.hpp"

#include <cmath>
#include <cstdint>

#include "engine/display/Group.hpp"
#include "engine/display/Image.hpp"
#include "engine/display/Text.hpp"

namespace engine {

namespace {

// Numbers rounded to 1/1000 so that 0.1f shows as 0.1, not 0.10000000149, and whole ones
// as integers.
nlohmann::json tidy(float v) {
    const double rounded = std::round(static_cast<double>(v) * 1000.0) / 1000.0;
    if (rounded == std::floor(rounded) && std::abs(rounded) < 1e15) return static_cast<std::int64_t>(rounded);
    return rounded;
}

void addKindFields(const DisplayObject& object, nlohmann::json& out) {
    if (const auto* text = dynamic_cast<const Text*>(&object)) {
        out["text"] = text->text();
    } else if (const auto* image = dynamic_cast<const Image*>(&object)) {
        if (image->frame() > 0) out["frame"] = image->frame();
    }
}

}  // namespace

nlohmann::json dumpTree(const DisplayObject& object) {
    nlohmann::json out = {
        {"type", object.typeName()},   {"name", object.name},           {"x", tidy(object.x)},
        {"y", tidy(object.y)},         {"width", tidy(object.width())}, {"height", tidy(object.height())},
        {"alpha", tidy(object.alpha)}, {"isVisible", object.isVisible},
    };
    addKindFields(object, out);
    // Where it lies on the screen and whether it answers touches, for checks of a screen's
    // layout (nothing that takes touches covered by another, nothing off the content area).
    const Rect bounds = object.contentBounds();
    out["bounds"] = {tidy(bounds.x), tidy(bounds.y), tidy(bounds.xMax()), tidy(bounds.yMax())};
    if (object.touchHandler() || object.tapHandler()) out["touch"] = true;
    if (object.isHitTestable) out["hitTestable"] = true;
    if (const auto* group = dynamic_cast<const Group*>(&object)) {
        nlohmann::json children = nlohmann::json::array();
        for (const auto& child : group->children()) children.push_back(dumpTree(*child));
        out["children"] = std::move(children);
    }
    return out;
}

}  // namespace engine
