// Masks: luminance becomes alpha, outside the mask nothing shows, and the cached layer is
// rebuilt exactly when the drawing changes.

#include <gtest/gtest.h>

#include "RenderFixture.hpp"
#include "engine/display/Image.hpp"
#include "engine/display/Rectangle.hpp"

using engine::Group;
using engine::Image;
using engine::Mask;
using engine::PixelImage;
using engine::Rectangle;
using test::colourNear;
using test::kBlack;
using test::kRed;
using test::kWhite;

namespace {

// A 20 x 20 pixel mask: left half white, right half black, one grey row at the bottom.
PixelImage halfMask() {
    PixelImage m(20, 20, kBlack);
    m.fill(0, 0, 10, 20, kWhite);
    m.fill(0, 19, 20, 1, {128, 128, 128, 255});
    return m;
}

class Masks : public test::RenderTest {
protected:
    // A masked group at (50, 40) holding a red 30 x 30 square centred on its origin.
    Group* maskedSquare() {
        auto* g = stage().add<Group>();
        g->x = 50;
        g->y = 40;
        square = g->add<Rectangle>(30, 30);
        square->setFillColor({1, 0, 0, 1});
        g->setMask(Mask{graphics->createTexture(halfMask())});
        return g;
    }
    Rectangle* square = nullptr;
};

}  // namespace

TEST_F(Masks, groupMaskShowsWhiteHidesBlackAndEverythingOutside) {
    maskedSquare();
    const auto f = frame();
    EXPECT_TRUE(colourNear(at(f, 45, 35), kRed));                    // under the white half
    EXPECT_TRUE(colourNear(at(f, 55, 35), kBlack));                  // under the black half
    EXPECT_TRUE(colourNear(at(f, 45, 27), kBlack));                  // square, but above the mask
    EXPECT_TRUE(colourNear(at(f, 38, 40), kBlack));                  // square, left of the mask
    EXPECT_TRUE(colourNear(at(f, 45, 49.7f), {128, 0, 0, 255}, 3));  // grey row: half through
}

TEST_F(Masks, maskHasItsOwnPositionAndScale) {
    auto* g = maskedSquare();
    g->mask()->x = 5;          // the mask spans 45..65 across, its white half 45..55 ...
    g->mask()->yScale = 0.5f;  // ... and 35..45 down
    const auto f = frame();
    EXPECT_TRUE(colourNear(at(f, 46, 37), kRed));
    EXPECT_TRUE(colourNear(at(f, 54, 37), kRed));
    EXPECT_TRUE(colourNear(at(f, 44, 37), kBlack));
    EXPECT_TRUE(colourNear(at(f, 56, 37), kBlack));
    EXPECT_TRUE(colourNear(at(f, 50, 46), kBlack));
}

TEST_F(Masks, maskTurnsAndScalesWithItsGroup) {
    auto* g = maskedSquare();
    g->rotation = 90;  // the white half now lies above the origin
    g->xScale = g->yScale = 2;
    const auto f = frame();
    EXPECT_TRUE(colourNear(at(f, 50, 25), kRed));
    EXPECT_TRUE(colourNear(at(f, 50, 55), kBlack));
    EXPECT_TRUE(colourNear(at(f, 40, 30), kRed));
}

TEST_F(Masks, cacheIsReusedWhileOnlyTheGroupMovesOrFades) {
    auto* g = maskedSquare();
    frame();
    ASSERT_EQ(g->maskedLayer().rebuildCount(), 1);
    g->x = 30;
    g->rotation = 30;
    g->alpha = 0.5f;
    frame();
    EXPECT_EQ(g->maskedLayer().rebuildCount(), 1);
    const auto f = frame();
    EXPECT_EQ(g->maskedLayer().rebuildCount(), 1);
    EXPECT_TRUE(colourNear(at(f, 27, 40), {128, 0, 0, 255}, 3));  // moved with the group, faded
}

TEST_F(Masks, cacheIsRebuiltWhenTheContentOrTheMaskChanges) {
    auto* g = maskedSquare();
    frame();
    int builds = g->maskedLayer().rebuildCount();
    auto expectRebuilt = [&](const char* what) {
        const auto f = frame();
        EXPECT_EQ(g->maskedLayer().rebuildCount(), builds + 1) << what;
        builds = g->maskedLayer().rebuildCount();
        return f;
    };
    square->setFillColor({0, 0, 1, 1});
    auto f = expectRebuilt("child colour");
    EXPECT_TRUE(colourNear(at(f, 45, 35), {0, 0, 255, 255}));
    square->x = 20;
    f = expectRebuilt("child position");
    EXPECT_TRUE(colourNear(at(f, 45, 35), kBlack));  // the square moved out of the white half
    g->mask()->x = 10;
    expectRebuilt("mask position");
    g->xScale = g->yScale = 3;
    expectRebuilt("raster scale");
    auto* extra = g->add<Rectangle>(4, 4);
    expectRebuilt("new child");
    extra->isVisible = false;
    expectRebuilt("hidden child");
    frame();
    EXPECT_EQ(g->maskedLayer().rebuildCount(), builds);
}

TEST_F(Masks, nestedMaskedGroupsBothApply) {
    auto* outer = stage().add<Group>();
    outer->x = 50;
    outer->y = 40;
    // Outer mask: top half white.
    PixelImage top(20, 20, kBlack);
    top.fill(0, 0, 20, 10, kWhite);
    outer->setMask(Mask{graphics->createTexture(top)});
    auto* inner = outer->add<Group>();
    auto* r = inner->add<Rectangle>(30, 30);
    r->setFillColor({1, 0, 0, 1});
    inner->setMask(Mask{graphics->createTexture(halfMask())});
    auto f = frame();
    EXPECT_TRUE(colourNear(at(f, 45, 35), kRed));    // white in both
    EXPECT_TRUE(colourNear(at(f, 55, 35), kBlack));  // inner hides
    EXPECT_TRUE(colourNear(at(f, 45, 45), kBlack));  // outer hides
    r->setFillColor({1, 1, 1, 1});                   // a change deep inside reaches the outer cache
    f = frame();
    EXPECT_TRUE(colourNear(at(f, 45, 35), kWhite));
}

TEST_F(Masks, imageMaskIsCentredOnTheImage) {
    auto* img = stage().add<Image>(*graphics, PixelImage(40, 40, kRed));  // 40 x 40 units
    img->anchorX = img->anchorY = 0;
    img->x = 10;
    img->y = 10;
    img->setMask(Mask{graphics->createTexture(halfMask())});  // 20 x 20 units centred on (30, 30)
    const auto f = frame();
    EXPECT_TRUE(colourNear(at(f, 25, 30), kRed));
    EXPECT_TRUE(colourNear(at(f, 35, 30), kBlack));
    EXPECT_TRUE(colourNear(at(f, 15, 15), kBlack));
    EXPECT_EQ(img->maskedLayer().rebuildCount(), 1);
}

TEST_F(Masks, aMaskWithoutPictureHidesAndRemovingItShowsAgain) {
    auto* g = maskedSquare();
    g->setMask(Mask{});
    auto f = frame();
    EXPECT_TRUE(colourNear(at(f, 45, 35), kBlack));
    g->setMask(std::nullopt);
    f = frame();
    EXPECT_TRUE(colourNear(at(f, 55, 35), kRed));
    EXPECT_TRUE(colourNear(at(f, 38, 40), kRed));
}

TEST_F(Masks, translucentContentKeepsItsColourThroughTheLayer) {
    // Drawing into the layer must not darken translucent pixels (no double alpha).
    maskedSquare();
    square->setFillColor({1, 1, 1, 0.5f});
    const auto f = frame();
    EXPECT_TRUE(colourNear(at(f, 45, 35), {128, 128, 128, 255}, 3));
}
