/*
 * Converts orientations to and from their names through one table, which also supplies the full
 * set, so a new orientation needs a row here and a larger array size.
 */
#include "engine/widgets/Orientation.hpp"

#include <array>
#include <utility>

namespace engine::widgets {

namespace {
constexpr std::array<std::pair<Orientation, const char*>, 4> kNames{{
    {Orientation::portrait, "portrait"},
    {Orientation::portraitUpsideDown, "portraitUpsideDown"},
    {Orientation::landscapeLeft, "landscapeLeft"},
    {Orientation::landscapeRight, "landscapeRight"},
}};
}  // namespace

const char* toString(Orientation orientation) {
    for (const auto& [o, name] : kNames)
        if (o == orientation) return name;
    return "portrait";
}

std::optional<Orientation> orientationByName(std::string_view name) {
    for (const auto& [o, text] : kNames)
        if (name == text) return o;
    // The match is exact, including case: "Portrait" gives nullopt.
    return std::nullopt;
}

Orientations allOrientations() {
    Orientations all;
    for (const auto& entry : kNames) all.insert(entry.first);
    return all;
}

}  // namespace engine::widgets
