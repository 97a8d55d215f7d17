/*
 * Checks the content size computed for several screen shapes, both upright and landscape.
 */
#include "config.hpp"

#include <gtest/gtest.h>

namespace {

struct Case {
    int pixelWidth, pixelHeight, width, height;
};

class ContentArea : public testing::TestWithParam<Case> {};

TEST_P(ContentArea, followsTheScreenAspect) {
    const Case c = GetParam();
    const config::Size s = config::contentSize(c.pixelWidth, c.pixelHeight);
    EXPECT_EQ(s.width, c.width);
    EXPECT_EQ(s.height, c.height);
}

// 320 * 16/9 is 568.9 and becomes 569. At 4/3 the short side is 360 instead of 320, and turning
// the screen swaps the two numbers without changing them.
INSTANTIATE_TEST_SUITE_P(Ratios, ContentArea,
                         testing::Values(Case{1080, 1920, 320, 569},  // 16/9 upright
                                         Case{1920, 1080, 569, 320},  // 16/9 landscape: the same area turned
                                         Case{768, 1024, 360, 480},   // 4/3
                                         Case{1024, 768, 480, 360}, Case{640, 960, 320, 480},  // exactly 1.5
                                         Case{960, 640, 480, 320}, Case{720, 1440, 320, 640},  // 2
                                         Case{1136, 640, 568, 320}));  // 320 * 1.775 is 568 exactly: no rounding up

}  // namespace
