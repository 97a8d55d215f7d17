// Checks the generated particle pictures as the reward effects load them: every picture that the
// default effects name is there with its "@2x" variant, main pictures are not cut off at their
// edges, burst pictures are light enough for the burst colour to tint them, and every animated
// strip is two 64 x 64 frames that differ and do not run into each other.
//
// Sections: loading; the default effects' pictures; burst pictures; strips; the whole folder.

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const fs::path kFolder = fs::path(JIGSAW_RESOURCE_DIR) / "Resource/Images/Particles";

// Straight RGBA pixels of a decoded picture.
struct Pixels {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;

    const std::uint8_t* at(int x, int y) const { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }
    int alpha(int x, int y) const { return at(x, y)[3]; }
};

Pixels load(const fs::path& path) {
    Pixels out;
    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> loaded(IMG_Load(path.c_str()), SDL_FreeSurface);
    if (!loaded) {
        ADD_FAILURE() << "cannot load " << path << ": " << IMG_GetError();
        return out;
    }
    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> rgba(
        SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0), SDL_FreeSurface);
    out.width = rgba->w;
    out.height = rgba->h;
    out.rgba.resize(static_cast<size_t>(out.width) * out.height * 4);
    for (int y = 0; y < out.height; ++y) {
        const auto* row = static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch;
        std::copy(row, row + out.width * 4, out.rgba.begin() + static_cast<std::ptrdiff_t>(y) * out.width * 4);
    }
    return out;
}

fs::path twiceVariant(const fs::path& path) {
    return path.parent_path() / (path.stem().string() + "@2x" + path.extension().string());
}

// What one region of a picture holds.
struct Coverage {
    double opaqueShare = 0;  // share of pixels at least half opaque
    int softPixels = 0;      // partly transparent pixels: anti-aliased, soft edges
    int borderAlphaMax = 0;  // the most opaque pixel on the region's outermost ring
};

Coverage coverage(const Pixels& p, int x0, int width) {
    Coverage c;
    int opaque = 0;
    for (int y = 0; y < p.height; ++y) {
        for (int x = x0; x < x0 + width; ++x) {
            int a = p.alpha(x, y);
            opaque += a >= 128;
            c.softPixels += a > 0 && a < 255;
            if (y == 0 || y == p.height - 1 || x == x0 || x == x0 + width - 1)
                c.borderAlphaMax = std::max(c.borderAlphaMax, a);
        }
    }
    c.opaqueShare = double(opaque) / (double(width) * p.height);
    return c;
}

// A main picture or a frame: something clearly visible that fits inside its square, so neither
// the particle nor a frame neighbour shows a straight cut edge.
void expectWhole(const Pixels& p, int x0, int width, const std::string& what) {
    Coverage c = coverage(p, x0, width);
    EXPECT_GT(c.opaqueShare, 0.12) << what << " is nearly empty";
    EXPECT_GT(c.softPixels, width / 2) << what << " has hard edges";
    EXPECT_LE(c.borderAlphaMax, 24) << what << " touches the edge of its square";
}

// --- the default effects' pictures ---------------------------------------------------------

struct Still {
    const char* name;
    int size;  // content size: the rising balloon effect shows its pictures at 96
};

const Still kDefaultPictures[] = {
    {"heart.png", 96},     {"blue.png", 96},       {"red.png", 96},    {"yellow.png", 96}, {"firework.png", 96},
    {"bubble.png", 64},    {"strawberry.png", 64}, {"banana.png", 64}, {"apple.png", 64},  {"bigstar.png", 64},
    {"snowflake.png", 64}, {"leaf.png", 64},       {"flower.png", 64}, {"gift1.png", 64},
};

TEST(ParticlePictures, everyDefaultEffectPictureIsThereWholeAtBothScales) {
    for (const Still& still : kDefaultPictures) {
        SCOPED_TRACE(still.name);
        Pixels base = load(kFolder / still.name);
        Pixels twice = load(twiceVariant(kFolder / still.name));
        ASSERT_EQ(base.width, still.size);
        ASSERT_EQ(base.height, still.size);
        ASSERT_EQ(twice.width, 2 * still.size);
        ASSERT_EQ(twice.height, 2 * still.size);
        expectWhole(base, 0, base.width, "the base picture");
        expectWhole(twice, 0, twice.width, "the @2x picture");
    }
}

// --- burst pictures ------------------------------------------------------------------------

// The default effects' bursts, then the further ones for our packs.
const char* const kBurstPictures[] = {"heartp.png", "ballp.png", "bubblep.png", "starp.png", "notep.png", "sparkp.png"};

// The burst colour multiplies the picture, so a burst must be close to white and grey: a dark or
// coloured burst would turn every tint muddy.
TEST(ParticlePictures, burstPicturesAreLightAndColourlessSoTheTintShows) {
    for (const char* name : kBurstPictures) {
        SCOPED_TRACE(name);
        Pixels p = load(kFolder / name);
        Pixels twice = load(twiceVariant(kFolder / name));
        ASSERT_EQ(p.width, 32);
        ASSERT_EQ(p.height, 32);
        ASSERT_EQ(twice.width, 64);
        ASSERT_EQ(twice.height, 64);
        double weight = 0, lightness = 0;
        int maxChroma = 0;
        for (int y = 0; y < p.height; ++y) {
            for (int x = 0; x < p.width; ++x) {
                const std::uint8_t* px = p.at(x, y);
                if (px[3] < 64) continue;
                auto [lo, hi] = std::minmax({px[0], px[1], px[2]});
                maxChroma = std::max(maxChroma, hi - lo);
                weight += px[3];
                lightness += px[3] * (px[0] + px[1] + px[2]) / (3.0 * 255.0);
            }
        }
        ASSERT_GT(weight, 0) << "the burst picture is empty";
        EXPECT_GT(lightness / weight, 0.8);
        EXPECT_LE(maxChroma, 12);
        EXPECT_LE(coverage(p, 0, p.width).borderAlphaMax, 24);
    }
}

// --- strips --------------------------------------------------------------------------------

std::vector<fs::path> strips() {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(kFolder)) {
        std::string name = entry.path().filename().string();
        if (name.size() > 9 && name.ends_with("_anim.png")) found.push_back(entry.path());
    }
    std::sort(found.begin(), found.end());
    return found;
}

double frameDifference(const Pixels& p, int frame) {
    double sum = 0;
    for (int y = 0; y < frame; ++y)
        for (int x = 0; x < frame; ++x)
            for (int c = 0; c < 4; ++c) sum += std::abs(int(p.at(x, y)[c]) - int(p.at(x + frame, y)[c]));
    return sum / (double(frame) * frame * 4 * 255);
}

TEST(ParticlePictures, stripsAreTwoDistinctSquareFramesSideBySide) {
    std::vector<fs::path> found = strips();
    ASSERT_GE(found.size(), 3u) << "our packs' animated effects need their strips";
    for (const fs::path& path : found) {
        SCOPED_TRACE(path.filename().string());
        for (int scale : {1, 2}) {
            Pixels p = load(scale == 1 ? path : twiceVariant(path));
            ASSERT_EQ(p.width, 128 * scale);
            ASSERT_EQ(p.height, 64 * scale);
            int frame = 64 * scale;
            expectWhole(p, 0, frame, "frame 1");
            expectWhole(p, frame, frame, "frame 2");
            EXPECT_GT(frameDifference(p, frame), 0.01) << "the two frames look the same";
        }
    }
}

// --- the whole folder ----------------------------------------------------------------------

// Every picture in the folder, ours for the packs included, comes with an "@2x" twice its size
// (the picture loader takes the variant on sharp screens and cuts strips from it by scaling the
// frame sizes, which only works when it is exactly twice the base), and none is cut off.
TEST(ParticlePictures, everyPictureHasAnExactDoubleSizeVariant) {
    int pictures = 0;
    for (const auto& entry : fs::directory_iterator(kFolder)) {
        std::string name = entry.path().filename().string();
        if (entry.path().extension() != ".png" || name.find('@') != std::string::npos) continue;
        SCOPED_TRACE(name);
        ++pictures;
        ASSERT_TRUE(fs::exists(twiceVariant(entry.path())));
        Pixels base = load(entry.path());
        Pixels twice = load(twiceVariant(entry.path()));
        EXPECT_EQ(twice.width, 2 * base.width);
        EXPECT_EQ(twice.height, 2 * base.height);
        EXPECT_LE(coverage(base, 0, base.width).borderAlphaMax, 24) << "cut off at its edge";
    }
    EXPECT_GT(pictures, int(std::size(kDefaultPictures) + std::size(kBurstPictures)));
}

}  // namespace
