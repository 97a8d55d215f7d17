/*
 * Works out the upright area first, then swaps its sides for landscape.
 */
#include "config.hpp"

#include <algorithm>
#include <cmath>

namespace config {

Size contentSize(int pixelWidth, int pixelHeight) {
    const bool landscape = pixelWidth > pixelHeight;
    const double portraitW = std::min(pixelWidth, pixelHeight);
    const double portraitH = std::max(pixelWidth, pixelHeight);
    const double r = portraitH / portraitW;
    // Exact arithmetic at the 1.5 boundary: 480 / 1.5 is 320 and 320 * 1.5 is 480.
    const int w = r > 1.5 ? 320 : static_cast<int>(std::ceil(480.0 / r - 1e-9));
    // At 1080 x 1920 the ratio is 1.78: w stays 320 and h, 568.9, rounds up to 569.
    const int h = r < 1.5 ? 480 : static_cast<int>(std::ceil(320.0 * r - 1e-9));
    return landscape ? Size{h, w} : Size{w, h};
}

}  // namespace config
