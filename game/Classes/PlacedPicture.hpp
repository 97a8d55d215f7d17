#pragma once
// The placed part of the puzzle as one picture: the level picture, shown exactly where placed
// pieces cover it. The board draws it above the grid outline and below every loose piece, and
// a placed piece that has settled on its place is drawn by it instead of by itself.
//
// Neighbouring pieces have soft, complementary mask edges. Drawn one over the other they cover
// each pixel of their seam only partly (a + b(1 - a) < 1), so whatever lies under them shows
// through as a thin line, and their outlines make a double one. Here a pixel that two placed
// pieces share is fully covered, and no outline is drawn, so placed neighbours meet as the
// picture itself.

#include <cstdint>
#include <vector>

#include "engine/core/Types.hpp"
#include "engine/display/Group.hpp"
#include "engine/display/PixelImage.hpp"

namespace engine {
class Image;
}

class PlacedPicture : public engine::Group {
public:
    // Covers `size` content units centred on `centre` (the picture on the board), from the level
    // picture's pixels, which it keeps (their alpha becomes the cover); nothing shows until a
    // piece is added.
    PlacedPicture(engine::PixelImage picture, engine::Vec2 centre, engine::Vec2 size);

    // Adds the cover of a piece whose rectangle `frame` (picture pixels) has the shape `shape`
    // (one byte a pixel, row by row, frame.width x frame.height).
    void cover(const engine::Rect& frame, const std::vector<std::uint8_t>& shape);
    // Shows nothing again.
    void clear();
    // Draws what was added since the last call (once per batch of pieces, not per piece).
    void refresh();

private:
    // The pixels a cover may have reached since the last clear, within the picture: x0, y0
    // inclusive, x1, y1 exclusive (empty when x0 >= x1).
    struct Area {
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    };
    void clearCover(const Area& area);  // alpha to 0 there
    engine::PixelImage m_pixels;        // the picture's colours; alpha is the placed pieces' cover
    engine::Vec2 m_centre, m_size;
    engine::Image* m_image = nullptr;
    bool m_changed = false;
    bool m_covered = false;  // some piece's cover was added since the last clear
    Area m_coveredArea;      // where, so a clear need not visit the whole picture
};
