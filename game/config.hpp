#pragma once
// The content area: the logical coordinate space in which every screen is laid out. For the
// upright orientation it is 320 units wide and 480 high, widened or lengthened (rounded up) to
// the screen's aspect; in landscape the same area is used turned.

namespace config {

struct Size {
    int width;
    int height;
};

// Content size for a screen of pixelWidth x pixelHeight pixels, in the screen's orientation.
Size contentSize(int pixelWidth, int pixelHeight);

}  // namespace config
