#pragma once
// Finding objects in what a driver run's `dump tree` prints, for tests that tap them as a finger
// would.

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace test {

struct TreePoint {
    float x = 0, y = 0;
};

// The position, in content units, of the origin of the first object named `name` (depth first,
// bottom first): the sum of its own and its ancestors' x and y, so it holds while no ancestor
// is scaled or turned. Nothing when no object has that name.
std::optional<TreePoint> treeOrigin(const nlohmann::json& tree, const std::string& name);
// The node of the first object named `name`, or null.
const nlohmann::json* treeNode(const nlohmann::json& tree, const std::string& name);

}  // namespace test
