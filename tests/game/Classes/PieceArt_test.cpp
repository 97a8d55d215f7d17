#include "Classes/PieceArt.hpp"

#include <gtest/gtest.h>

namespace {

engine::PixelImage grey(int w, int h, std::uint8_t level) {
    return engine::PixelImage(w, h, {level, level, level, 255});
}

TEST(PieceArt, theCutTakesTheRectangleWithTheCentredMasksLuminanceAsAlpha) {
    engine::PixelImage picture(8, 6);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 8; ++x)
            picture.setPixel(x, y, {static_cast<std::uint8_t>(x * 10), static_cast<std::uint8_t>(y * 10), 7, 255});
    // A 4 x 2 rectangle at (3, 1) under a 6 x 4 mask: one pixel of black margin all round.
    engine::PixelImage mask = grey(6, 4, 0);
    mask.fill(1, 1, 4, 2, {255, 255, 255, 255});
    mask.setPixel(2, 1, {128, 128, 128, 255});
    mask.setPixel(4, 2, {0, 0, 0, 255});
    const auto piece = PieceArt::cut(picture, {3, 1, 4, 2}, &mask);
    ASSERT_EQ(piece.width, 4);
    ASSERT_EQ(piece.height, 2);
    EXPECT_EQ(piece.pixel(0, 0), (engine::Rgba8{30, 10, 7, 255}));
    EXPECT_EQ(piece.pixel(1, 0).a, 128);              // grey shows through partly
    EXPECT_EQ(piece.pixel(3, 1), (engine::Rgba8{}));  // black hides
    EXPECT_EQ(piece.pixel(3, 0), (engine::Rgba8{60, 10, 7, 255}));
    // Without a mask the whole rectangle shows; outside the picture nothing does.
    const auto plain = PieceArt::cut(picture, {6, 4, 4, 4}, nullptr);
    EXPECT_EQ(plain.pixel(1, 1).a, 255);
    EXPECT_EQ(plain.pixel(2, 2).a, 0);
}

TEST(PieceArt, shrinkingAveragesAreasWithoutDarkeningEdges) {
    engine::PixelImage image(4, 2);
    image.fill(0, 0, 2, 2, {200, 100, 0, 255});  // left half red-ish, right half transparent black
    const auto half = PieceArt::shrink(image, 2, 1, 0.5f);
    ASSERT_EQ(half.width, 2);
    EXPECT_FLOAT_EQ(half.pixelsPerUnit, 0.5f);
    EXPECT_EQ(half.pixel(0, 0), (engine::Rgba8{200, 100, 0, 255}));
    EXPECT_EQ(half.pixel(1, 0).a, 0);
    // 0.6: the middle output pixel straddles the edge; its colour stays that of the shown part.
    engine::PixelImage wide(5, 5);
    wide.fill(0, 0, 2, 5, {90, 180, 30, 255});
    const auto small = PieceArt::shrink(wide, 3, 3, 0.6f);
    EXPECT_EQ(small.pixel(0, 1), (engine::Rgba8{90, 180, 30, 255}));
    const auto edge = small.pixel(1, 1);
    EXPECT_EQ(edge.r, 90);
    EXPECT_EQ(edge.g, 180);
    EXPECT_NEAR(edge.a, 255 * (2 - 5.0 / 3) / (5.0 / 3), 1);  // a fifth of its area shows
    EXPECT_EQ(small.pixel(2, 1).a, 0);
    EXPECT_EQ(PieceArt::shrink(wide, 5, 5, 1).width, 5);  // nothing to shrink
}

TEST(PieceArt, theOutlineLiesOverTheFaceAndUnderTheMask) {
    engine::PixelImage face = grey(2, 1, 100);
    engine::PixelImage outline(2, 1);
    outline.setPixel(0, 0, {0, 0, 0, 255});
    outline.setPixel(1, 0, {0, 0, 0, 51});
    engine::PixelImage mask = grey(2, 1, 255);
    mask.setPixel(0, 0, {0, 0, 0, 255});
    PieceArt::applyMask(outline, &mask);
    EXPECT_EQ(outline.pixel(0, 0).a, 0);
    PieceArt::over(face, outline);
    EXPECT_EQ(face.pixel(0, 0), (engine::Rgba8{100, 100, 100, 255}));
    EXPECT_EQ(face.pixel(1, 0).r, 80);  // 20 % black over grey 100
    const auto shape = PieceArt::shape(&mask, 2, 1);
    EXPECT_EQ(shape, (std::vector<std::uint8_t>{0, 255}));
}

}  // namespace
