// Shrinking pictures: box averages with premultiplied alpha, sizes and pixels per unit.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RenderFixture.hpp"
#include "engine/display/Downscale.hpp"

using engine::PixelImage;
using engine::Rgba8;

namespace {

// Lays the colours out as a picture one pixel high, so a case can be written as a plain list and
// averaged along x alone.
PixelImage row(const std::vector<Rgba8>& pixels) {
    PixelImage image(static_cast<int>(pixels.size()), 1);
    for (std::size_t i = 0; i < pixels.size(); ++i) image.setPixel(static_cast<int>(i), 0, pixels[i]);
    return image;
}

}  // namespace

TEST(Downscale, averagesTheAreaEachPixelCovers) {
    constexpr Rgba8 clearRed{255, 0, 0, 0}, halfBlue{0, 0, 255, 128}, grey{128, 128, 128, 255};
    struct Case {
        const char* name;
        std::vector<Rgba8> from;
        std::vector<Rgba8> to;
    };
    // In the shared case each output pixel covers 1.5 input pixels: the first takes all of the
    // white one and half of a black one, 255 / 1.5 = 170. In the bleeding case the clear red
    // counts for the alpha, (0 + 255) / 2, but its red is weighted by zero.
    const Case cases[] = {
        {"halves", {test::kBlack, test::kWhite, test::kRed, test::kRed}, {grey, test::kRed}},
        // 3 -> 2: the middle pixel is shared half and half.
        {"shared pixel", {test::kWhite, test::kBlack, test::kBlack}, {{170, 170, 170, 255}, test::kBlack}},
        // A transparent pixel adds no colour, only transparency.
        {"no bleeding", {clearRed, test::kBlue}, {halfBlue}},
        {"all transparent", {clearRed, clearRed}, {{0, 0, 0, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PixelImage out = engine::downscaled(row(c.from), static_cast<int>(c.to.size()), 1);
        ASSERT_EQ(out.width, static_cast<int>(c.to.size()));
        for (std::size_t i = 0; i < c.to.size(); ++i)
            EXPECT_TRUE(test::colourNear(out.pixel(static_cast<int>(i), 0), c.to[i], 1)) << "pixel " << i;
    }
}

TEST(Downscale, keepsTheContentSizeAndNeverEnlarges) {
    PixelImage image(40, 20, test::kGreen);
    image.pixelsPerUnit = 2;
    // Reducing 40 pixels to 10 divides the pixels per unit by four as well, from 2 to 0.5, so 10 /
    // 0.5 is still 20 units.
    const PixelImage quarter = engine::downscaled(image, 10, 5);
    EXPECT_EQ(quarter.width, 10);
    EXPECT_EQ(quarter.height, 5);
    EXPECT_FLOAT_EQ(quarter.width / quarter.pixelsPerUnit, 20);  // still 20 units wide
    EXPECT_TRUE(test::colourNear(quarter.pixel(9, 4), test::kGreen, 0));
    // A target larger than the source gives the source's size and density back.
    const PixelImage same = engine::downscaled(image, 80, 40);
    EXPECT_EQ(same.width, 40);
    EXPECT_FLOAT_EQ(same.pixelsPerUnit, 2);
    // A zero side or an empty source gives an empty picture.
    EXPECT_TRUE(engine::downscaled(image, 0, 5).empty());
    EXPECT_TRUE(engine::downscaled(PixelImage(), 4, 4).empty());
}
