// Frames and captures: what the driver saves and what the play screen keeps of a picture.

#include <gtest/gtest.h>

#include "RenderFixture.hpp"
#include "engine/display/Image.hpp"
#include "engine/display/Rectangle.hpp"

using engine::Group;
using engine::Image;
using engine::PixelImage;
using engine::Rectangle;
using test::colourNear;
using test::kBlack;
using test::kBlue;
using test::kGreen;
using test::kRed;
using test::kWhite;

using Capture = test::RenderTest;

// The capture is sized by the object and not by the screen: 30 x 20 units at 2 pixels per unit
// give 60 x 40 pixels. The object's own alpha of 0.5 is kept in the pixels as 128 of 255, while
// the group's 0.2 and the full-size rectangle above it leave no trace.
TEST_F(Capture, objectIsCapturedOverItsContentBoundsAtTheContentScale) {
    auto* g = stage().add<Group>();
    g->x = 20;
    g->y = 10;
    auto* img = g->add<Image>(*graphics, quadrants(30, 20));  // 30 x 20 units
    img->anchorX = img->anchorY = 0;
    img->alpha = 0.5f;
    g->alpha = 0.2f;                                              // ancestors' alpha does not apply to a capture
    stage().add<Rectangle>(100, 80)->setFillColor({0, 0, 1, 1});  // other objects do not show

    const auto shot = graphics->capture(*img);
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->width, 60);
    EXPECT_EQ(shot->height, 40);
    EXPECT_FLOAT_EQ(shot->pixelsPerUnit, 2);
    EXPECT_TRUE(colourNear(shot->pixel(0, 0), {255, 0, 0, 128}));
    EXPECT_TRUE(colourNear(shot->pixel(59, 39), {255, 255, 255, 128}));
    EXPECT_TRUE(colourNear(shot->pixel(59, 0), {0, 255, 0, 128}));
}

// A quarter turn swaps the sides of the bounds, so the 25 x 15 rectangle gives a capture 15 wide
// and 25 high.
TEST_F(Capture, capturedPixelsShowAgainAtTheSameSize) {
    auto* r = stage().add<Rectangle>(25, 15);
    r->setFillColor({0, 1, 0, 1});
    r->rotation = 90;
    const auto shot = graphics->capture(*r);
    ASSERT_TRUE(shot);
    auto* copy = stage().add<Image>(*graphics, *shot);
    EXPECT_NEAR(copy->width(), 15, 0.5f);
    EXPECT_NEAR(copy->height(), 25, 0.5f);
    copy->anchorX = copy->anchorY = 0;
    // With the original gone, green in the frame can only come from the copy, which now covers
    // 0..15 by 0..25 units. The last sample at x = 16 lies just outside it.
    r->removeSelf();
    const auto f = frame();
    EXPECT_TRUE(colourNear(at(f, 1, 1), kGreen));
    EXPECT_TRUE(colourNear(at(f, 14, 24), kGreen));
    EXPECT_TRUE(colourNear(at(f, 16, 5), kBlack));
}

TEST_F(Capture, anEmptyObjectCapturesNothing) {
    auto* g = stage().add<Group>();
    // A group without children has no content bounds, so there is no picture to return, and saving
    // one reports failure.
    EXPECT_FALSE(graphics->capture(*g));
    EXPECT_FALSE(graphics->saveCapture(*g, "/nonexistent/never.png"));
}

TEST_F(Capture, framesAndCapturesRoundTripThroughPng) {
    test::TempDir dir;
    auto* img = stage().add<Image>(*graphics, quadrants(40, 40));
    img->x = 50;
    img->y = 40;
    frame();
    ASSERT_TRUE(graphics->saveFrame(dir.path() / "frame.png"));
    ASSERT_TRUE(graphics->saveCapture(*img, dir.path() / "piece.png"));
    // The partial name must be gone once the save has succeeded, leaving just the finished file
    // under its own name.
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "frame.png.partial"));

    const auto f = graphics->readImageFile(dir.path() / "frame.png");
    ASSERT_TRUE(f);
    EXPECT_EQ(f->width, 200);
    EXPECT_TRUE(colourNear(at(*f, 35, 25), kRed));
    EXPECT_TRUE(colourNear(at(*f, 65, 55), kWhite));
    EXPECT_TRUE(colourNear(at(*f, 10, 10), kBlack));

    const auto piece = graphics->readImageFile(dir.path() / "piece.png");
    ASSERT_TRUE(piece);
    // The piece is 40 units at 2 pixels per unit, and its last row at the left lies in the blue
    // quadrant.
    EXPECT_EQ(piece->width, 80);
    EXPECT_TRUE(colourNear(piece->pixel(0, 79), kBlue));
}

TEST_F(Capture, aFailedWriteReportsFailureAndLeavesNothing) {
    test::TempDir dir;
    frame();
    EXPECT_FALSE(graphics->saveFrame(dir.path() / "missing-folder" / "frame.png"));
    EXPECT_FALSE(graphics->savePng(PixelImage{}, dir.path() / "empty.png"));
    // An empty folder also shows that neither failed save left a partial file behind.
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}
