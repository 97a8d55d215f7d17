/*
 * Looks up frames numbered from 1, giving null for a number out of range.
 */
#include "engine/display/ImageSheet.hpp"

namespace engine {

const Rect* ImageSheet::frame(int number) const {
    if (!frames || number < 1 || number > frameCount()) return nullptr;
    return &(*frames)[static_cast<std::size_t>(number - 1)];
}

}  // namespace engine
