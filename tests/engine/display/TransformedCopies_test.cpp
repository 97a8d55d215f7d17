// The software renderer's pre-transformed copies: the same frames as SDL's exact rotation and
// stretching (within what quantisation moves), reused across frames, bounded in memory.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "RenderFixture.hpp"
#include "engine/display/Image.hpp"
#include "sdl/LruCache.hpp"
#include "sdl/PixelBlend.hpp"
#include "sdl/SdlCanvas.hpp"

using engine::Image;
using engine::sdl::SdlCanvas;
using engine::sdl::TransformedCopies;
using test::colourNear;

namespace {

// A smooth picture with a soft round outline: colour gradients inside, alpha fading to 0.
engine::PixelImage softBall(int size) {
    engine::PixelImage p(size, size);
    const float r = static_cast<float>(size) / 2;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float d = std::hypot(x + 0.5f - r, y + 0.5f - r) / r;
            const auto a = static_cast<std::uint8_t>(std::clamp((1 - d) * 3, 0.0f, 1.0f) * 255);
            p.setPixel(x, y,
                       {static_cast<std::uint8_t>(x * 255 / size), static_cast<std::uint8_t>(y * 255 / size), 160, a});
        }
    return p;
}

struct FrameDifference {
    double mean = 0;     // mean absolute difference over every channel of every pixel
    int largeCount = 0;  // pixels off by more than 48 in some channel
};

FrameDifference compare(const engine::PixelImage& a, const engine::PixelImage& b) {
    FrameDifference d;
    long total = 0;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x) {
            const auto p = a.pixel(x, y), q = b.pixel(x, y);
            const int diffs[] = {std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b)};
            int worst = 0;
            for (int v : diffs) {
                total += v;
                worst = std::max(worst, v);
            }
            if (worst > 48) ++d.largeCount;
        }
    d.mean = static_cast<double>(total) / (3.0 * a.width * a.height);
    return d;
}

}  // namespace

class TransformedCopiesTest : public test::RenderTest {
protected:
    SdlCanvas& canvas() { return static_cast<SdlCanvas&>(graphics->canvas()); }
};

TEST_F(TransformedCopiesTest, framesMatchTheRenderersExactPathForEveryKindOfTransform) {
    struct Case {
        const char* name;
        float xScale, yScale, rotation;
    };
    const Case cases[] = {
        {"turned", 1, 1, 30},
        {"turned and grown", 1.37f, 1.37f, 47},
        {"mirrored and turned", -1.2f, 1.2f, 121},
        {"stretched", 1.5f, 0.8f, 0},
        {"flipped and shrunk", 0.7f, -0.7f, 0},
        {"quarter turn scaled", 1.25f, 1.25f, 270},
    };
    auto* img = stage().add<Image>(*graphics, softBall(48));
    img->x = 50;
    img->y = 40;
    ASSERT_TRUE(canvas().usesTransformedCopies());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        img->xScale = c.xScale;
        img->yScale = c.yScale;
        img->rotation = c.rotation;
        canvas().setTransformedCopies(false);
        const auto exact = frame();
        canvas().setTransformedCopies(true);
        const auto fast = frame();
        EXPECT_GT(canvas().transformedCopyStats().builds, 0u);
        const FrameDifference d = compare(exact, fast);
        // Quantisation and whole-pixel placement shift the picture by under a pixel (a
        // small difference everywhere on a gradient), and nothing stands out.
        EXPECT_LT(d.mean, 2.5);
        EXPECT_LT(d.largeCount, 60);
        EXPECT_TRUE(colourNear(at(fast, 50, 40), at(exact, 50, 40), 6));
    }
}

TEST_F(TransformedCopiesTest, tintAndAlphaApplyToTheCopy) {
    auto* img = stage().add<Image>(*graphics, engine::PixelImage(30, 30, test::kWhite));
    img->x = 50;
    img->y = 40;
    img->rotation = 33;
    img->setFillColor({1, 0.5f, 0, 1});
    img->alpha = 0.5f;
    const auto f = frame();
    EXPECT_EQ(canvas().transformedCopyStats().builds, 1u);
    EXPECT_TRUE(colourNear(at(f, 50, 40), {128, 64, 0, 255}, 3));
    EXPECT_TRUE(colourNear(at(f, 50, 60), test::kBlack));
}

TEST_F(TransformedCopiesTest, aSlowTurnReusesItsCopyUntilTheNextStep) {
    auto* img = stage().add<Image>(*graphics, softBall(40));
    img->x = 50;
    img->y = 40;
    img->rotation = 20;
    for (int i = 0; i < 5; ++i) {
        img->rotation += 0.05f;
        frame();
    }
    EXPECT_EQ(canvas().transformedCopyStats().builds, 1u);
    img->rotation += 5;  // past any step
    frame();
    EXPECT_EQ(canvas().transformedCopyStats().builds, 2u);
    // The software renderer's textures are read in place: no source pixels are kept.
    EXPECT_EQ(canvas().transformedCopyStats().sources, 0u);
    EXPECT_EQ(canvas().transformedCopyStats().sourceBytes, 0u);
}

TEST_F(TransformedCopiesTest, copiesStayWithinTheirMemoryLimit) {
    // 240 distinct turns of a 200 px picture are far more than the limit holds.
    auto* img = stage().add<Image>(*graphics, softBall(200));
    img->x = 50;
    img->y = 40;
    for (int i = 0; i < 240; ++i) {
        img->rotation = static_cast<float>(i) * 1.5f;
        frame();
        ASSERT_LE(canvas().transformedCopyStats().copyBytes, TransformedCopies::kDefaultCopyBytes);
    }
    EXPECT_GT(canvas().transformedCopyStats().builds, canvas().transformedCopyStats().copies);
}

TEST_F(TransformedCopiesTest, aLargeCopyLeavesAfterAFrameWithoutItWhileSmallOnesStay) {
    auto* large = stage().add<Image>(*graphics, engine::PixelImage(220, 220, test::kWhite));
    auto* small = stage().add<Image>(*graphics, engine::PixelImage(20, 20, test::kWhite));
    large->x = 50;
    large->y = 40;
    large->rotation = 30;
    small->x = 20;
    small->y = 20;
    small->rotation = 30;
    frame();
    ASSERT_EQ(canvas().transformedCopyStats().copies, 2u);
    EXPECT_GE(canvas().transformedCopyStats().copyBytes, engine::sdl::kLargeEntryBytes);
    // A shrinking animation: every frame the large picture shows at a new size.
    for (int i = 1; i <= 10; ++i) {
        large->xScale = large->yScale = 1 - 0.03f * static_cast<float>(i);
        frame();
        EXPECT_LE(canvas().transformedCopyStats().copies, 3u);  // this frame's, the last one's, the small one
    }
    large->isVisible = false;
    frame();
    frame();
    EXPECT_EQ(canvas().transformedCopyStats().copies, 1u);  // the small one, still drawn
    EXPECT_LT(canvas().transformedCopyStats().copyBytes, engine::sdl::kLargeEntryBytes);
    small->isVisible = false;
    frame();
    frame();
    EXPECT_EQ(canvas().transformedCopyStats().copies, 1u);  // small copies stay a while unused
}

TEST_F(TransformedCopiesTest, copiesOffLeavesEveryDrawToTheRenderer) {
    canvas().setTransformedCopies(false);
    auto* img = stage().add<Image>(*graphics, softBall(40));
    img->x = 50;
    img->y = 40;
    img->rotation = 45;
    const auto f = frame();
    EXPECT_FALSE(canvas().usesTransformedCopies());
    EXPECT_EQ(canvas().transformedCopyStats().builds, 0u);
    EXPECT_GT(f.pixel(100, 80).a, 0);
}

TEST(TransformedCopyPlan, placesQuarterTurnsExactlyAndQuantisesTheRest) {
    const SDL_Rect source{0, 0, 40, 40};
    // A quarter turn of 40 x 40 pixels about (100, 80): an exact 40 x 40 copy at (80, 60).
    const auto quarter = TransformedCopies::plan(
        1, source,
        engine::Affine::translation(100, 80) * engine::Affine::rotation(90) * engine::Affine::translation(-20, -20),
        {40, 40});
    ASSERT_TRUE(quarter);
    EXPECT_EQ(quarter->copyWidth, 40);
    EXPECT_EQ(quarter->copyHeight, 40);
    EXPECT_EQ(quarter->screenX, 80);
    EXPECT_EQ(quarter->screenY, 60);
    EXPECT_EQ(quarter->key.angleStep, quarter->key.stepsPerQuarter);

    // Two turns a tenth of a degree apart share a copy; the step is 1.5 to 3 degrees.
    auto turned = [&](float degrees) {
        return *TransformedCopies::plan(1, source, engine::Affine::rotation(degrees), {40, 40});
    };
    EXPECT_EQ(turned(31.0f).key, turned(31.1f).key);
    const int n = turned(31).key.stepsPerQuarter;
    EXPECT_GE(n, 30);
    EXPECT_LE(n, 60);
    EXPECT_FALSE(turned(31).key == turned(35).key);

    // Axis-aligned: the exact whole-pixel size, flips kept.
    const auto stretched = TransformedCopies::plan(1, source, {-1.5f, 0, 0, 0.5f, 100.3f, 10}, {40, 40});
    ASSERT_TRUE(stretched);
    EXPECT_EQ(stretched->copyWidth, 60);
    EXPECT_EQ(stretched->copyHeight, 20);
    EXPECT_EQ(stretched->screenX, 40);
    EXPECT_TRUE(stretched->key.flipX);
    EXPECT_FALSE(stretched->key.flipY);

    EXPECT_FALSE(TransformedCopies::plan(1, source, engine::Affine::scaling(0.001f, 0.001f), {40, 40}));
}

TEST(LruCache, evictsTheLeastRecentlyUsedOverTheLimitAndExpiresUnusedEntries) {
    engine::sdl::LruCache<int, std::string, std::hash<int>> cache(100);
    cache.insert(1, "one", 40, 0);
    cache.insert(2, "two", 40, 0);
    ASSERT_NE(cache.find(1, 1), nullptr);  // 2 is now the least recently used
    cache.insert(3, "three", 40, 1);
    EXPECT_EQ(cache.find(2, 1), nullptr);
    EXPECT_NE(cache.find(1, 1), nullptr);
    EXPECT_EQ(cache.bytes(), 80u);
    cache.insert(1, "uno", 10, 2);  // replacing counts the new size only
    EXPECT_EQ(cache.bytes(), 50u);
    EXPECT_EQ(*cache.find(1, 5), "uno");
    cache.expire(10, 6);  // 3 was last used in frame 1
    EXPECT_EQ(cache.size(), 1u);
    EXPECT_NE(cache.find(1, 10), nullptr);
    cache.insert(4, "big", 500, 10);  // larger than the limit: kept alone
    EXPECT_EQ(cache.size(), 1u);
    EXPECT_NE(cache.find(4, 10), nullptr);
}

TEST(PixelBlend, blendsLikeTheRenderersSourceOverWithModulationAndClips) {
    // Every alpha class (0, partial, 255) in runs long enough for the four-pixel path and its tail.
    engine::sdl::ArgbPixels source{7, 2, {}};
    for (int i = 0; i < 14; ++i) {
        const std::uint32_t a = i % 3 == 0 ? 0 : (i % 3 == 1 ? 255 : 37 * i % 256);
        source.words.push_back((a << 24) | (std::uint32_t(20 * i) << 16) | (std::uint32_t(200 - 9 * i) << 8) | 77u);
    }
    struct Case {
        const char* name;
        std::uint8_t modulate[4];
        int x, y;
    };
    const Case cases[] = {{"plain", {255, 255, 255, 255}, 1, 1},
                          {"tinted and faded", {200, 100, 0, 128}, 1, 1},
                          {"clipped at the top left", {255, 255, 255, 200}, -2, -1},
                          {"clipped at the bottom right", {255, 255, 255, 255}, 5, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::uint32_t> target(10 * 4);
        for (std::size_t i = 0; i < target.size(); ++i) target[i] = 0x80000000u | std::uint32_t(i * 0x030507);
        const std::vector<std::uint32_t> before = target;
        engine::sdl::blendOver({target.data(), 9, 4, 10}, c.x, c.y, source, c.modulate);
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 10; ++x) {
                const std::uint32_t d = before[y * 10 + x], got = target[y * 10 + x];
                const int sx = x - c.x, sy = y - c.y;
                if (x >= 9 || sx < 0 || sy < 0 || sx >= source.width || sy >= source.height) {
                    EXPECT_EQ(got, d) << x << "," << y;  // outside the picture or the target's width
                    continue;
                }
                const std::uint32_t s = source.words[sy * source.width + sx];
                const double a = (s >> 24) / 255.0 * c.modulate[3] / 255.0;
                for (int ch = 0; ch < 3; ++ch) {
                    const int shift = 16 - 8 * ch;
                    const double sc = ((s >> shift) & 0xFF) * c.modulate[ch] / 255.0;
                    const double want = sc * a + ((d >> shift) & 0xFF) * (1 - a);
                    EXPECT_NEAR(double((got >> shift) & 0xFF), want, 1.01) << x << "," << y << " channel " << ch;
                }
                EXPECT_NEAR(double(got >> 24), 255 * a + (d >> 24) * (1 - a), 1.01) << x << "," << y;
            }
    }
}
