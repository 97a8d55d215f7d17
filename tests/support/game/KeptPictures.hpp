#pragma once
// Decoded pictures kept for a fuzz target's whole process (FuzzSupport.hpp: keepGameBetweenInputs).
//
// A screen that an input opens decodes its pictures (icons, buttons, a background shrunk to the
// screen) and drops them when it goes. Held here, the picture cache (engine::Graphics) hands the
// next input the same decoded pictures, as it would to a screen opened again while the first
// still showed, instead of decoding the same files again: those files are the game's own and
// no input changes them.

#include <algorithm>
#include <cstddef>
#include <memory>
#include <vector>

#include "engine/display/DisplayObject.hpp"
#include "engine/display/Group.hpp"
#include "engine/display/Image.hpp"
#include "support/game/FuzzSupport.hpp"

namespace fuzz {

// Holds the picture of every Image under `root` (the root included) until the process ends,
// in a fuzz target only (elsewhere it does nothing). At most kMaxKeptPictures are held: the
// files that resolve to pictures are the game's own few dozen, each at a few sizes (a picture
// is never made larger than its file), but an input may ask for more sizes than that.
inline void keepPicturesOf(const engine::DisplayObject& root) {
    constexpr std::size_t kMaxKeptPictures = 256;
    static std::vector<std::shared_ptr<engine::Texture>> kept;
    if (!gameKeptBetweenInputs()) return;
    const auto walk = [](const auto& self, const engine::DisplayObject& object) -> void {
        if (const auto* image = dynamic_cast<const engine::Image*>(&object); image && image->texture()) {
            if (kept.size() < kMaxKeptPictures && std::find(kept.begin(), kept.end(), image->texture()) == kept.end())
                kept.push_back(image->texture());
        }
        if (const auto* group = dynamic_cast<const engine::Group*>(&object))
            for (const auto& child : group->children()) self(self, *child);
    };
    walk(walk, root);
}

}  // namespace fuzz
