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

// Decoding ahead: the pictures a group will show are decoded (and fitted) on other threads
// before its first frame. The files are rewritten once the decode ahead has ended, so a
// picture shows the old pixels only if its frame took them from the decode ahead.
class DecodingAhead : public Decoding {
protected:
    DecodingAhead() {
        write(0);
        graphics->setLogSink([this](const std::string& line) { logged.push_back(line); });
    }

    // A picture fitted to a size (reduced from its file), one shown whole, one lying off the
    // target and a file that is no picture, all loading when first drawn.
    void write(int version) {
        const engine::Rgba8 tint{static_cast<std::uint8_t>(80 * version), 40, 200, 255};
        PixelImage large = quadrants(64, 48);
        large.fill(0, 0, 8, 8, tint);
        ASSERT_TRUE(graphics->savePng(large, dir.path() / "large.png"));
        ASSERT_TRUE(graphics->savePng(PixelImage(8, 6, tint), dir.path() / "whole.png"));
        ASSERT_TRUE(graphics->savePng(PixelImage(4, 4, tint), dir.path() / "aside.png"));
        std::ofstream(dir.path() / "junk.png") << "version " << version;
    }

    engine::Group& build() {
        auto* group = stage().add<engine::Group>();
        auto add = [&](const char* file, std::optional<engine::Vec2> size, float x) {
            auto* image =
                group->add<engine::Image>(*graphics, file, engine::BaseDir::resource, engine::Image::WhenShown{}, size);
            if (!size) image->setSize(8, 6);
            image->anchorX = image->anchorY = 0;
            image->x = x;
            return image;
        };
        fitted = add("large.png", engine::Vec2{16, 12}, 0);
        whole = add("whole.png", std::nullopt, 20);
        aside = add("aside.png", std::nullopt, 500);
        add("junk.png", std::nullopt, 40);
        return *group;
    }

    // The pixels of each picture as shown, after a frame.
    std::vector<PixelImage> shown() {
        frame();
        std::vector<PixelImage> out;
        for (engine::Image* image : {fitted, whole}) {
            auto pixels = graphics->capture(*image);
            EXPECT_TRUE(pixels);
            out.push_back(pixels ? *pixels : PixelImage{});
        }
        return out;
    }

    // After the files were rewritten, the pictures still show the pixels `expected` holds.
    void expectShownAs(const std::vector<PixelImage>& expected) {
        const std::vector<PixelImage> now = shown();
        ASSERT_EQ(now.size(), expected.size());
        for (std::size_t i = 0; i < now.size(); ++i) {
            EXPECT_EQ(now[i].width, expected[i].width);
            EXPECT_TRUE(now[i].rgba == expected[i].rgba) << i;
        }
    }

    void removeAll() {
        stage().removeAll();
        engine.afterEvent();
    }

    engine::Image* fitted = nullptr;
    engine::Image* whole = nullptr;
    engine::Image* aside = nullptr;
    std::vector<std::string> logged;
};

TEST_F(DecodingAhead, picturesDecodedAheadShowAsThoseLoadedAtTheirFrame) {
    build();
    const std::vector<PixelImage> atTheFrame = shown();
    const std::vector<std::string> refusals = logged;
    ASSERT_FALSE(refusals.empty());  // the junk file, at its frame
    removeAll();
    logged.clear();

    graphics->decodeAheadFor(build());
    graphics->finishDecodingAhead();
    EXPECT_TRUE(logged.empty());  // a refused file is told when it is loaded, as without
    write(1);
    expectShownAs(atTheFrame);
    EXPECT_EQ(logged, refusals);
    // What did not reach the target was not decoded ahead: it loads the file as it is now.
    aside->x = 60;
    frame();
    EXPECT_EQ(graphics->capture(*aside)->pixel(0, 0).r, 80);
}

// Woken before their frame (by a frame of the effect before the screen shows), the pictures
// take the decode ahead's pixels and make their textures then; their frame only draws them.
TEST_F(DecodingAhead, picturesWokenOnceDecodedAheadShowAsThoseLoadedAtTheirFrame) {
    build();
    const std::vector<PixelImage> atTheFrame = shown();
    const std::vector<std::string> refusals = logged;
    removeAll();
    logged.clear();

    engine::Group& group = build();
    graphics->decodeAheadFor(group);
    // Asked while the decode may still run: it wakes nothing then, and never waits for it.
    const bool wokenAtOnce = graphics->wakeDecodedAhead(group);
    EXPECT_EQ(fitted->isAsleep(), !wokenAtOnce);
    EXPECT_EQ(whole->isAsleep(), !wokenAtOnce);
    graphics->finishDecodingAhead();
    EXPECT_TRUE(graphics->wakeDecodedAhead(group));
    EXPECT_FALSE(fitted->isAsleep());
    EXPECT_FALSE(whole->isAsleep());
    EXPECT_TRUE(aside->isAsleep());  // off the target: it loads when it comes into view
    EXPECT_EQ(logged, refusals);     // the refused file is told as it is woken
    write(1);
    expectShownAs(atTheFrame);
    EXPECT_EQ(logged, refusals);
}

TEST_F(DecodingAhead, whatNoFrameTookIsLetGo) {
    graphics->decodeAheadFor(build());
    graphics->finishDecodingAhead();
    graphics->dropDecodedAhead();
    write(2);
    for (const PixelImage& picture : shown()) EXPECT_EQ(picture.pixel(0, 0).r, 160);
}
