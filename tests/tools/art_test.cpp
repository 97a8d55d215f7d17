// Checks the generated screen art from the files the game reads: every picture exists at its
// content size with its "@2x" (and, where made, "@4x") variant at exactly twice (four times)
// that size; the pictures drawn over other things leave the right parts clear; each character
// sheet holds two distinct frames that stay inside their own cells.
//
// Sections: loading pictures; the table of pictures; sizes; transparency; character sheets.

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

// A picture as straight RGBA bytes.
struct Picture {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;
    bool loaded() const { return width > 0; }
    int alpha(int x, int y) const { return rgba[(static_cast<size_t>(y) * width + x) * 4 + 3]; }
    std::uint32_t pixel(int x, int y) const {
        const std::uint8_t* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
        return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24;
    }
};

std::string resource(const std::string& path) { return std::string(JIGSAW_RESOURCE_DIR) + "/" + path; }

// "a/b.png" -> "a/b@2x.png"
std::string variant(const std::string& path, int scale) {
    if (scale == 1) return path;
    const auto dot = path.rfind('.');
    return path.substr(0, dot) + "@" + std::to_string(scale) + "x" + path.substr(dot);
}

Picture load(const std::string& path) {
    Picture out;
    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> loaded(IMG_Load(resource(path).c_str()), SDL_FreeSurface);
    if (!loaded) return out;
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

// --- the table of pictures -------------------------------------------------------------------

struct Art {
    std::string path;
    int width, height;  // content size: the base file's pixel size
    bool hasQuadruple;  // also an "@4x" variant
};

const std::string kButtons = "Resource/Images/Buttons/";
const std::string kBackgrounds = "Resource/Images/Backgrounds/";

std::vector<Art> allArt() {
    std::vector<Art> art = {
        {kButtons + "game_left.png", 40, 35, false},
        {kButtons + "game_right.png", 40, 35, false},
        {kButtons + "game_home.png", 32, 32, false},
        {kButtons + "game_reset.png", 32, 32, false},
        {kButtons + "edge.png", 32, 32, false},
        {kButtons + "edge_enabled.png", 32, 32, false},
        {kButtons + "game_difficulty.png", 32, 32, false},
        {kButtons + "game_pieces.png", 32, 32, false},
        {kButtons + "saveimagebutton.png", 32, 32, false},
        {kButtons + "close.png", 40, 40, false},
        {kButtons + "cogwheel.png", 27, 27, false},
        {kButtons + "facebook.png", 60, 60, false},
        {kButtons + "playbutton.png", 90, 90, true},
        {kButtons + "playbuttonon.png", 90, 90, true},
        {kButtons + "downloadbutton.png", 64, 64, false},
        {kButtons + "bubble.png", 371, 119, true},
        {kButtons + "puzzlebadge.png", 64, 53, false},
        {kButtons + "badge_apple.png", 142, 42, false},
        {kButtons + "badge_google.png", 141, 42, false},
        {kButtons + "badge_amazon.png", 132, 39, false},
        {kButtons + "fairytale_unicorn_256.png", 512, 242, false},
        {kButtons + "halloween_cat_256.png", 416, 256, false},
        {kButtons + "winter_santa_256.png", 346, 256, false},
        {kBackgrounds + "floor.jpg", 570, 360, true},
        {kBackgrounds + "floor_levelscene.jpg", 570, 320, true},
        {kBackgrounds + "splash.jpg", 570, 320, true},
        {kBackgrounds + "overlay_dlc.png", 570, 320, true},
        {kBackgrounds + "Logo_color_medium.png", 205, 133, true},
        {"Resource/Levels/hidden.png", 162, 108, false},
    };
    for (const char* count : {"6", "9", "12", "16", "30", "56", "72"})
        art.push_back({kButtons + count + ".png", 65, 65, false});
    for (int k = 1; k <= 6; ++k) art.push_back({"Resource/Levels/frame" + std::to_string(k) + ".png", 162, 108, false});
    for (const char* code : {"en", "ja", "es", "ko", "de", "ru", "zh_tw", "fr", "pt", "br",
                             "ar", "it", "nl", "tr", "da", "cs", "zh_cn", "pl", "sv", "id"})
        art.push_back({std::string("Resource/Images/Flags/") + code + ".png", 26, 26, false});
    return art;
}

// --- sizes -----------------------------------------------------------------------------------

TEST(Art, everyPictureHasItsContentSizeAndItsVariantsAreExactMultiples) {
    for (const Art& art : allArt()) {
        std::vector<int> scales = {1, 2};
        if (art.hasQuadruple) scales.push_back(4);
        for (int scale : scales) {
            const std::string path = variant(art.path, scale);
            const Picture picture = load(path);
            ASSERT_TRUE(picture.loaded()) << "cannot load " << path << ": " << IMG_GetError();
            EXPECT_EQ(picture.width, art.width * scale) << path;
            EXPECT_EQ(picture.height, art.height * scale) << path;
        }
    }
}

// --- transparency ----------------------------------------------------------------------------

// Fraction of the pixels in a box whose alpha is at most `limit`.
double clearFraction(const Picture& p, int x0, int y0, int x1, int y1, int limit = 0) {
    int clear = 0, total = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x, ++total) clear += p.alpha(x, y) <= limit;
    return total ? double(clear) / total : 0.0;
}

TEST(Art, overlayLeavesTheTileStripVisibleAndDecoratesTheEdges) {
    // Tiles stand between 42 and 278 units from the top of a 320-unit screen.
    for (int scale : {1, 2, 4}) {
        const Picture overlay = load(variant(kBackgrounds + "overlay_dlc.png", scale));
        ASSERT_TRUE(overlay.loaded());
        EXPECT_EQ(clearFraction(overlay, 0, 42 * scale, overlay.width, 278 * scale), 1.0) << scale;
        EXPECT_LT(clearFraction(overlay, 0, 0, overlay.width, 30 * scale), 0.8) << scale;
        EXPECT_LT(clearFraction(overlay, 0, overlay.height - 10 * scale, overlay.width, overlay.height), 0.1) << scale;
    }
}

TEST(Art, tileFramesAreOpaqueRingsAroundAClearWindow) {
    for (int k = 1; k <= 6; ++k) {
        const std::string path = "Resource/Levels/frame" + std::to_string(k) + ".png";
        const Picture frame = load(variant(path, 2));
        ASSERT_TRUE(frame.loaded()) << path;
        // The ring is 9 units wide and its soft shadow reaches up to 7 units further in.
        const int w = frame.width, h = frame.height, inset = 2 * 16;
        EXPECT_EQ(clearFraction(frame, inset, inset, w - inset, h - inset), 1.0) << path;
        // Halfway between the outer edge and the window, all round, the ring is solid.
        for (int x = inset; x < w - inset; ++x) {
            EXPECT_EQ(frame.alpha(x, 9), 255) << path << " top " << x;
            EXPECT_EQ(frame.alpha(x, h - 10), 255) << path << " bottom " << x;
        }
    }
}

TEST(Art, buttonsAreShapesOnAClearBackground) {
    for (const Art& art : allArt()) {
        if (art.path.rfind(kButtons, 0) != 0 || art.path.find("_256") != std::string::npos) continue;
        const Picture picture = load(art.path);
        ASSERT_TRUE(picture.loaded()) << art.path;
        EXPECT_LE(picture.alpha(0, 0), 8) << art.path << " has a filled corner";
        EXPECT_GT(clearFraction(picture, 0, 0, picture.width, picture.height, 254), 0.0) << art.path;
        EXPECT_EQ(picture.alpha(picture.width / 2, picture.height / 2), 255) << art.path << " is hollow";
    }
}

// --- character sheets ------------------------------------------------------------------------

struct Sheet {
    std::string name;
    int frameWidth, frameHeight;
};

TEST(Art, characterSheetsHoldTwoDifferentFramesEachInsideItsCell) {
    const Sheet sheets[] = {{"fairytale_unicorn_256.png", 256, 242},
                            {"halloween_cat_256.png", 208, 256},
                            {"winter_santa_256.png", 173, 256}};
    for (const Sheet& sheet : sheets) {
        for (int scale : {1, 2}) {
            const Picture p = load(variant(kButtons + sheet.name, scale));
            ASSERT_TRUE(p.loaded()) << sheet.name;
            const int fw = sheet.frameWidth * scale, fh = sheet.frameHeight * scale;
            int differing = 0;
            for (int frame = 0; frame < 2; ++frame) {
                const int x0 = frame * fw;
                // Nothing is cut by the cell's sides: the first and last columns are clear.
                EXPECT_EQ(clearFraction(p, x0, 0, x0 + 1, fh, 8), 1.0) << sheet.name << " frame " << frame;
                EXPECT_EQ(clearFraction(p, x0 + fw - 1, 0, x0 + fw, fh, 8), 1.0) << sheet.name << " frame " << frame;
                // The character stands on the bottom of its cell and fills a good part of it.
                EXPECT_LT(clearFraction(p, x0, 0, x0 + fw, fh), 0.75) << sheet.name;
                EXPECT_LT(clearFraction(p, x0, fh - 14 * scale, x0 + fw, fh, 8), 1.0) << sheet.name;
            }
            for (int y = 0; y < fh; ++y)
                for (int x = 0; x < fw; ++x) differing += p.pixel(x, y) != p.pixel(x + fw, y);
            EXPECT_GT(differing, fw * fh / 100) << sheet.name << ": the two frames look the same";
        }
    }
}

}  // namespace
