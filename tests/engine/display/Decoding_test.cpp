// Reading picture files: PNG and JPEG decoded straight into picture bytes give SDL_image's own
// pixels; whether a file makes a picture is told from its header; a prefetch hands each file's
// pixels out once.

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>

#include "RenderFixture.hpp"
#include "engine/display/Image.hpp"
#include "engine/display/Texture.hpp"

using engine::PixelImage;

namespace {

class Decoding : public test::RenderTest {
protected:
    Decoding() : saved(engine::directories()) { engine::directories().resource = dir.path(); }
    ~Decoding() override { engine::directories() = saved; }

    enum class Kind { png, jpeg, bmp };
    // A surface of SDL's `format` with a pattern that differs in every channel, saved as `name`.
    std::filesystem::path save(const std::string& name, Uint32 format, Kind kind = Kind::png) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 13, 7, SDL_BITSPERPIXEL(format), format);
        EXPECT_TRUE(s);
        if (SDL_ISPIXELFORMAT_INDEXED(format)) {
            SDL_Color colours[4] = {{255, 0, 0, 255}, {0, 200, 0, 128}, {10, 20, 250, 0}, {90, 90, 90, 255}};
            SDL_SetPaletteColors(s->format->palette, colours, 0, 4);
        }
        auto* bytes = static_cast<Uint8*>(s->pixels);
        for (int y = 0; y < s->h; ++y)
            for (int x = 0; x < s->pitch; ++x)
                bytes[y * s->pitch + x] = static_cast<Uint8>((x * 37 + y * 91) % 4 * 60 + x);
        const auto file = dir.path() / name;
        const int saved = kind == Kind::jpeg  ? IMG_SaveJPG(s, file.c_str(), 90)
                          : kind == Kind::bmp ? SDL_SaveBMP(s, file.c_str())
                                              : IMG_SavePNG(s, file.c_str());
        EXPECT_EQ(saved, 0);
        SDL_FreeSurface(s);
        return file;
    }
    // The file as SDL_image reads it, in RGBA bytes.
    static std::optional<PixelImage> viaSdlImage(const std::filesystem::path& file) {
        SDL_Surface* loaded = IMG_Load(file.c_str());
        if (!loaded) return std::nullopt;
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(loaded);
        PixelImage out(rgba->w, rgba->h);
        for (int y = 0; y < rgba->h; ++y)
            std::memcpy(&out.rgba[static_cast<std::size_t>(y) * rgba->w * 4],
                        static_cast<Uint8*>(rgba->pixels) + y * rgba->pitch, static_cast<std::size_t>(rgba->w) * 4);
        SDL_FreeSurface(rgba);
        return out;
    }

    test::TempDir dir;
    engine::Directories saved;
};

}  // namespace

TEST_F(Decoding, everyKindOfFileGivesTheSamePixelsAsSdlImage) {
    const std::filesystem::path files[] = {
        save("rgba.png", SDL_PIXELFORMAT_RGBA32), save("rgb.png", SDL_PIXELFORMAT_RGB24),
        save("palette.png", SDL_PIXELFORMAT_INDEX8), save("photo.jpg", SDL_PIXELFORMAT_RGB24, Kind::jpeg)};
    for (const auto& file : files) {
        SCOPED_TRACE(file.filename().string());
        const auto ours = graphics->readImageFile(file);
        const auto theirs = viaSdlImage(file);
        ASSERT_TRUE(ours);
        ASSERT_TRUE(theirs);
        EXPECT_EQ(ours->width, theirs->width);
        EXPECT_EQ(ours->height, theirs->height);
        EXPECT_TRUE(ours->rgba == theirs->rgba);
    }
}

TEST_F(Decoding, whetherAFileMakesAPictureIsToldFromItsHeader) {
    save("good.png", SDL_PIXELFORMAT_RGBA32);
    save("good.jpg", SDL_PIXELFORMAT_RGB24, Kind::jpeg);
    std::ofstream(dir.path() / "text.png") << "not a picture at all";
    std::ofstream(dir.path() / "empty.png");
    std::ofstream(dir.path() / "cut.jpg") << "\xFF\xD8\xFF\xE0 a JPEG marker, then nothing of one";
    EXPECT_TRUE(graphics->canLoadImage("good.png"));
    EXPECT_TRUE(graphics->canLoadImage("good.jpg"));
    save("other.bmp", SDL_PIXELFORMAT_RGB24, Kind::bmp);  // a picture, but of a kind the game refuses
    for (const char* bad : {"text.png", "empty.png", "cut.jpg", "missing.png", "other.bmp"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(graphics->canLoadImage(bad));
    }
    EXPECT_EQ(graphics->cachedImageCount(), 0u);  // probing loads nothing
}

TEST_F(Decoding, prefetchedFilesAreHandedOutOnceWithTheirOwnPixels) {
    std::vector<std::filesystem::path> files;
    for (int i = 0; i < 9; ++i) {
        const auto file = dir.path() / ("p" + std::to_string(i) + ".png");
        ASSERT_TRUE(graphics->savePng(PixelImage(3 + i, 2, {static_cast<std::uint8_t>(20 * i), 0, 0, 255}), file));
        files.push_back(file);
    }
    files.push_back(dir.path() / "missing.png");
    graphics->prefetchImageFiles(files);
    for (int i = 0; i < 9; ++i) {
        const auto read = graphics->readImageFile(files[static_cast<std::size_t>(i)]);
        ASSERT_TRUE(read);
        EXPECT_EQ(read->width, 3 + i);
        EXPECT_EQ(read->pixel(0, 0).r, 20 * i);
    }
    EXPECT_FALSE(graphics->readImageFile(files.back()));
    // Handed out once: a file changed since is read anew.
    ASSERT_TRUE(graphics->savePng(PixelImage(1, 1, test::kBlue), files[0]));
    EXPECT_EQ(graphics->readImageFile(files[0])->width, 1);
    // A prefetched file also serves a picture loaded by path, and comes out the same.
    graphics->prefetchImageFiles({files[4]});
    auto* image = stage().add<engine::Image>(*graphics, "p4.png");
    EXPECT_EQ(image->texture()->pixelWidth(), 7);
}
