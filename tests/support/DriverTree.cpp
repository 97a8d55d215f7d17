/*
 * One recursive search serves both lookups, adding up x and y on the way down; treeOrigin() keeps
 * the sum and treeNode() the pointer, which points into the caller's tree and lasts no longer than
 * it.
 */
#include "support/DriverTree.hpp"

namespace test {

namespace {

// Depth first; `at` comes in as the parent's origin and leaves as the found object's.
const nlohmann::json* find(const nlohmann::json& node, const std::string& name, TreePoint& at) {
    if (!node.is_object()) return nullptr;
    const TreePoint here{at.x + node.value("x", 0.0f), at.y + node.value("y", 0.0f)};
    if (node.value("name", "") == name) {
        at = here;
        return &node;
    }
    const auto children = node.find("children");
    if (children == node.end() || !children->is_array()) return nullptr;
    for (const auto& child : *children) {
        // The child adds its own x and y to this node's origin: here = (10, 20) and a child at (5,
        // 5) give (15, 25). `at` changes on a match alone.
        TreePoint inner = here;
        if (const nlohmann::json* found = find(child, name, inner)) {
            at = inner;
            return found;
        }
    }
    return nullptr;
}

}  // namespace

std::optional<TreePoint> treeOrigin(const nlohmann::json& tree, const std::string& name) {
    TreePoint at;
    if (!find(tree, name, at)) return std::nullopt;
    return at;
}

const nlohmann::json* treeNode(const nlohmann::json& tree, const std::string& name) {
    TreePoint at;
    return find(tree, name, at);
}

}  // namespace test
