// Draws small known display trees offscreen and looks at the pixels.

#include <gtest/gtest.h>

#include "RenderFixture.hpp"
#include "engine/display/Image.hpp"
#include "engine/display/Rectangle.hpp"
#include "engine/display/RoundedRect.hpp"

using engine::Color;
using engine::Group;
using engine::Image;
using engine::Rectangle;
using engine::RoundedRect;
using test::colourNear;
using test::kBlack;
using test::kBlue;
using test::kGreen;
using test::kRed;
using test::kWhite;

using Render = test::RenderTest;

TEST_F(Render, rectangleFillsItsAreaScaledToThePixels) {
    auto* r = stage().add<Rectangle>(20, 10);
    r->anchorX = r->anchorY = 0;
    r->x = 10;
    r->y = 30;
    r->setFillColor({1, 0, 0, 1});
    const auto f = frame();
    ASSERT_EQ(f.width, 200);
    ASSERT_EQ(f.height, 160);
    EXPECT_TRUE(colourNear(f.pixel(20, 60), kRed));  // top-left pixel of the rectangle
    EXPECT_TRUE(colourNear(f.pixel(59, 79), kRed));  // bottom-right pixel
    EXPECT_TRUE(colourNear(f.pixel(19, 60), kBlack));
    EXPECT_TRUE(colourNear(f.pixel(60, 60), kBlack));
    EXPECT_TRUE(colourNear(f.pixel(20, 80), kBlack));
}

TEST_F(Render, contentIsStretchedOnEachAxisToFillTheTarget) {
    engine.setContentArea({100, 80, 200, 320});  // 2 pixels per unit across, 4 down; no letterbox
    auto* r = stage().add<Rectangle>(100, 80);
    r->anchorX = r->anchorY = 0;
    auto g = engine::sdl::SdlGraphics::offscreen(200, 320);
    auto* tall = g.get();
    engine.setGraphics(std::move(g));
    auto* bar = stage().add<Rectangle>(10, 10);
    bar->anchorX = bar->anchorY = 0;
    bar->setFillColor({0, 0, 1, 1});
    engine::sdl::renderStage(engine);
    const auto f = tall->readFrame();
    ASSERT_TRUE(f);
    EXPECT_TRUE(colourNear(f->pixel(199, 319), kWhite));
    EXPECT_TRUE(colourNear(f->pixel(19, 39), kBlue));
    EXPECT_TRUE(colourNear(f->pixel(20, 39), kWhite));
    EXPECT_TRUE(colourNear(f->pixel(19, 40), kWhite));
}

// A letterboxed content area is drawn at its offset, and what reaches past its edges (a
// background taller than the screen) leaves the bars as they were cleared.
TEST_F(Render, aLetterboxedContentIsDrawnBetweenItsBarsAndNothingSpillsIntoThem) {
    engine.setContentArea({100, 40, 200, 80, 0, 40});  // 200 x 80 pixels, 40 pixels of bar above and below
    auto* tall = stage().add<Rectangle>(100, 60);      // reaches 20 units past the bottom
    tall->anchorX = tall->anchorY = 0;
    tall->setFillColor({1, 0, 0, 1});
    const auto f = frame();
    EXPECT_TRUE(colourNear(f.pixel(100, 39), kBlack));   // the bar above
    EXPECT_TRUE(colourNear(f.pixel(100, 40), kRed));     // the content's first row
    EXPECT_TRUE(colourNear(f.pixel(199, 119), kRed));    // its last pixel
    EXPECT_TRUE(colourNear(f.pixel(100, 120), kBlack));  // the bar below, where the rectangle went on
}

TEST_F(Render, alphaMultipliesThroughGroups) {
    auto* g = stage().add<Group>();
    g->alpha = 0.5f;
    auto* r = g->add<Rectangle>(100, 80);
    r->anchorX = r->anchorY = 0;
    r->alpha = 0.5f;
    auto* hidden = stage().add<Rectangle>(10, 10);
    hidden->isVisible = false;
    const auto f = frame();
    EXPECT_TRUE(colourNear(f.pixel(100, 100), {64, 64, 64, 255}, 2));
    EXPECT_TRUE(colourNear(f.pixel(0, 0), {64, 64, 64, 255}, 2));
}

TEST_F(Render, rotationTurnsAboutTheAnchor) {
    // A 40 x 10 bar centred on (50, 40), turned a quarter: it spans 10 across and 40 down.
    auto* bar = stage().add<Rectangle>(40, 10);
    bar->x = 50;
    bar->y = 40;
    bar->rotation = 90;
    const auto f = frame();
    EXPECT_TRUE(colourNear(at(f, 50, 22), kWhite));
    EXPECT_TRUE(colourNear(at(f, 50, 58), kWhite));
    EXPECT_TRUE(colourNear(at(f, 53, 40), kWhite));
    EXPECT_TRUE(colourNear(at(f, 60, 40), kBlack));
    EXPECT_TRUE(colourNear(at(f, 40, 40), kBlack));
    EXPECT_TRUE(colourNear(at(f, 50, 62), kBlack));
}

TEST_F(Render, imageFromPixelsShowsAtItsContentSizeWithAnyTransform) {
    struct Case {
        const char* name;
        float xScale, yScale, rotation;
        engine::Rgba8 topLeft, topRight, bottomLeft, bottomRight;
    };
    const Case cases[] = {
        {"plain", 1, 1, 0, kRed, kGreen, kBlue, kWhite},         {"mirrored", -1, 1, 0, kGreen, kRed, kWhite, kBlue},
        {"upside down", 1, -1, 0, kBlue, kWhite, kRed, kGreen},  {"half turn", 1, 1, 180, kWhite, kBlue, kGreen, kRed},
        {"quarter turn", 1, 1, 90, kBlue, kRed, kWhite, kGreen},
    };
    auto picture = quadrants(40, 40);  // 40 pixels at 2 per unit: 20 x 20 units
    picture.pixelsPerUnit = 2;
    auto* img = stage().add<Image>(*graphics, picture);
    ASSERT_TRUE(img->isLoaded());
    EXPECT_FLOAT_EQ(img->width(), 20);
    EXPECT_FLOAT_EQ(img->height(), 20);
    img->x = 50;
    img->y = 40;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        img->xScale = c.xScale;
        img->yScale = c.yScale;
        img->rotation = c.rotation;
        const auto f = frame();
        EXPECT_TRUE(colourNear(at(f, 45, 35), c.topLeft));
        EXPECT_TRUE(colourNear(at(f, 55, 35), c.topRight));
        EXPECT_TRUE(colourNear(at(f, 45, 45), c.bottomLeft));
        EXPECT_TRUE(colourNear(at(f, 55, 45), c.bottomRight));
        EXPECT_TRUE(colourNear(at(f, 38, 40), kBlack));
        EXPECT_TRUE(colourNear(at(f, 62, 40), kBlack));
    }
}

TEST_F(Render, shearedTransformStillCoversTheRightPixels) {
    // A turned child in a group stretched on one axis: the child's axes are no longer square.
    auto* g = stage().add<Group>();
    g->x = 50;
    g->y = 40;
    g->xScale = 3;
    auto* r = g->add<Rectangle>(10, 10);
    r->rotation = 45;
    r->setFillColor({0, 1, 0, 1});
    const auto f = frame();
    EXPECT_TRUE(colourNear(at(f, 50, 40), kGreen));
    EXPECT_TRUE(colourNear(at(f, 60, 40), kGreen));  // the stretched diamond reaches 21 units across
    EXPECT_TRUE(colourNear(at(f, 50, 46), kGreen, 60));
    EXPECT_TRUE(colourNear(at(f, 50, 49), kBlack));  // ... but only 7 units down
    EXPECT_TRUE(colourNear(at(f, 60, 46), kBlack));
}

TEST_F(Render, tintMultipliesTheImageColours) {
    auto* img = stage().add<Image>(*graphics, engine::PixelImage(20, 20, kWhite));
    img->anchorX = img->anchorY = 0;
    img->setFillColor({1, 0.5f, 0, 1});
    auto* faded = stage().add<Image>(*graphics, engine::PixelImage(20, 20, kWhite));
    faded->anchorX = faded->anchorY = 0;
    faded->x = 40;
    faded->setFillColor({0, 0, 1, 0.5f});
    const auto f = frame();
    EXPECT_TRUE(colourNear(at(f, 5, 5), {255, 128, 0, 255}, 2));
    EXPECT_TRUE(colourNear(at(f, 45, 5), {0, 0, 128, 255}, 2));
}

TEST_F(Render, sheetFramesCutTheirRectangleAndTakeItsSize) {
    auto texture = graphics->createTexture(quadrants(40, 20));
    engine::ImageSheet sheet{texture, std::make_shared<const std::vector<engine::Rect>>(
                                          std::vector<engine::Rect>{{0, 0, 20, 10}, {20, 0, 20, 10}, {0, 10, 40, 10}})};
    auto* img = stage().add<Image>(sheet, 2);
    img->anchorX = img->anchorY = 0;
    EXPECT_EQ(img->frame(), 2);
    EXPECT_FLOAT_EQ(img->width(), 20);
    EXPECT_FLOAT_EQ(img->height(), 10);
    auto f = frame();
    EXPECT_TRUE(colourNear(at(f, 1, 1), kGreen));
    EXPECT_TRUE(colourNear(at(f, 19, 9), kGreen));
    EXPECT_TRUE(colourNear(at(f, 21, 5), kBlack));

    img->setFrame(3);
    EXPECT_FLOAT_EQ(img->width(), 40);
    f = frame();
    EXPECT_TRUE(colourNear(at(f, 5, 5), kBlue));
    EXPECT_TRUE(colourNear(at(f, 35, 5), kWhite));

    img->setFrame(4);  // out of range: unchanged
    EXPECT_EQ(img->frame(), 3);
    EXPECT_FALSE(Image(sheet, 0).isLoaded());
}

TEST_F(Render, strokeIsCentredOnTheEdge) {
    auto* r = stage().add<Rectangle>(20, 20);
    r->anchorX = r->anchorY = 0;
    r->x = r->y = 10;
    r->setFillColor({0, 0, 1, 1});
    r->setStrokeColor({1, 0, 0, 1});
    r->setStrokeWidth(4);
    const auto f = frame();
    EXPECT_TRUE(colourNear(at(f, 8.5f, 20), kRed));   // outer half of the stroke
    EXPECT_TRUE(colourNear(at(f, 11.5f, 20), kRed));  // inner half
    EXPECT_TRUE(colourNear(at(f, 20, 8.5f), kRed));
    EXPECT_TRUE(colourNear(at(f, 20, 20), kBlue));
    EXPECT_TRUE(colourNear(at(f, 7.5f, 20), kBlack));
}

TEST_F(Render, roundedRectCutsItsCornersAndKeepsItsEdges) {
    auto* r = stage().add<RoundedRect>(40, 30, 10);
    r->anchorX = r->anchorY = 0;
    r->x = r->y = 10;
    r->setFillColor({0, 1, 0, 1});
    r->setStrokeColor({1, 1, 1, 1});
    r->setStrokeWidth(2);
    const auto f = frame();
    EXPECT_TRUE(colourNear(at(f, 30, 25), kGreen));
    EXPECT_TRUE(colourNear(at(f, 11, 11), kBlack));  // cut corner
    EXPECT_TRUE(colourNear(at(f, 30, 10), kWhite));  // stroke on the top edge
    EXPECT_TRUE(colourNear(at(f, 10, 25), kWhite));  // stroke on the left edge
    EXPECT_TRUE(colourNear(at(f, 30, 12), kGreen));
    EXPECT_EQ(graphics->cachedShapeCount(), 1u);
}

TEST_F(Render, unusedShapesLeaveTheCache) {
    auto* r = stage().add<RoundedRect>(40, 30, 10);
    frame();
    frame();
    EXPECT_EQ(graphics->cachedShapeCount(), 1u);
    r->removeSelf();
    for (int i = 0; i < 601; ++i) graphics->renderFrame(engine.stage());
    EXPECT_EQ(graphics->cachedShapeCount(), 0u);
}

namespace {

// A window's first frame, shown before the game starts, is the intro's white, never black;
// the frames after it clear to black again.
TEST(StartFrame, isWhiteAndLeavesTheClearColourBlack) {
    auto graphics = engine::sdl::SdlGraphics::offscreen(40, 30);
    ASSERT_TRUE(graphics);
    engine::sdl::presentStartFrame(*graphics);
    const auto first = graphics->readFrame();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->pixel(0, 0).r, 255);
    EXPECT_EQ(first->pixel(39, 29).g, 255);
    const engine::Group nothing;
    graphics->renderFrame(nothing);
    const auto next = graphics->readFrame();
    ASSERT_TRUE(next);
    EXPECT_EQ(next->pixel(20, 15).r, 0);
}

}  // namespace
