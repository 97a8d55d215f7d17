#pragma once
// An image sheet: one picture and a list of frames cut from it. Images made from a sheet share
// its texture and its frame list.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Directories.hpp"
#include "engine/core/Types.hpp"

namespace engine {

class Graphics;
class Texture;

struct ImageSheet {
    std::shared_ptr<Texture> texture;  // null when the picture could not be loaded
    // Frame rectangles in pixels of the plain (1x) picture, which are also the frames' content
    // sizes; when an "@2x" or "@4x" variant was loaded they are scaled up to cut it.
    std::shared_ptr<const std::vector<Rect>> frames;
    // The file the picture came from, so that an image cut from it can let the pixels go while
    // nobody sees it and load them again (see Image::sleep); no graphics for a sheet made in memory.
    Graphics* graphics = nullptr;
    std::string path;
    BaseDir base = BaseDir::resource;

    int frameCount() const { return frames ? static_cast<int>(frames->size()) : 0; }
    // Frame `number` counted from 1, as sheet descriptors number them; null when out of range.
    const Rect* frame(int number) const;
};

}  // namespace engine
