// Picture loading: the @2x/@4x variant choice, content sizes, pictures fitted to a size or a
// width, the cache, sleeping pictures, missing files.

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <fstream>
#include <memory>

#include "RenderFixture.hpp"
#include "engine/display/Image.hpp"
#include "engine/display/Texture.hpp"
#include "engine/scene/Scene.hpp"
#include "sdl/SdlCanvas.hpp"
#include "support/HostilePictures.hpp"

using engine::Image;
using engine::PixelImage;

namespace {

// Points the resource directory at a fresh temporary folder for each test, so that pictures are
// looked up by short names among the files the test itself wrote.
class Pictures : public test::RenderTest {
protected:
    // The members are initialised before this body runs, so saved holds the directories as they
    // were before the change. The whole struct is kept, which also lets a test alter the other
    // directories.
    Pictures() : saved(engine::directories()) { engine::directories().resource = dir.path(); }
    // The body runs before the members are destroyed, so the global directories stop naming the
    // temporary folder before dir goes.
    ~Pictures() override { engine::directories() = saved; }

    // Writes a w x h picture of one colour under the resource directory.
    void write(const std::string& name, int w, int h, engine::Rgba8 colour) {
        // Names such as img/piece.png need their subfolder first; a folder that already exists is
        // no error.
        std::filesystem::create_directories((dir.path() / name).parent_path());
        // A failed assertion here returns from this helper only; the test that called it is marked
        // as failed but runs on.
        ASSERT_TRUE(graphics->savePng(PixelImage(w, h, colour), dir.path() / name));
    }
    // Sets the pixels of the content area so that the content scale is `scale`.
    void setScale(float scale) {
        // The pixel sizes are cut to whole numbers, so the real scale can fall a little short:
        // 2.1333333 gives 213 pixels for 100 units, a scale of 2.13.
        engine.setContentArea({100, 80, static_cast<int>(100 * scale), static_cast<int>(80 * scale)});
    }

    test::TempDir dir;
    engine::Directories saved;
};

}  // namespace

// Each file has its own colour and pixel size, while all variants of one picture describe the same
// 10 x 6 units.
TEST_F(Pictures, variantFollowsTheContentScaleAndKeepsTheContentSize) {
    write("img/piece.png", 10, 6, test::kRed);
    write("img/piece@2x.png", 20, 12, test::kGreen);
    write("img/piece@4x.png", 40, 24, test::kBlue);
    write("only2/piece.png", 10, 6, test::kRed);
    write("only2/piece@2x.png", 20, 12, test::kGreen);
    struct Case {
        const char* path;
        float scale;
        const char* expectedFile;
        float factor;
    };
    // The @2x file takes over at scale 1.5 and the @4x file at 3; at 1.49 and 2.99 the smaller one
    // still serves. The only2 folder has no @4x file, so scale 4 falls back to @2x with factor 2.
    const Case cases[] = {
        {"img/piece.png", 1, "img/piece.png", 1},       {"img/piece.png", 1.49f, "img/piece.png", 1},
        {"img/piece.png", 1.5f, "img/piece@2x.png", 2}, {"img/piece.png", 2.99f, "img/piece@2x.png", 2},
        {"img/piece.png", 3, "img/piece@4x.png", 4},    {"only2/piece.png", 4, "only2/piece@2x.png", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.path) + " at " + std::to_string(c.scale));
        setScale(c.scale);
        const auto chosen = graphics->chooseVariant(c.path, engine::BaseDir::resource);
        ASSERT_TRUE(chosen);
        EXPECT_EQ(chosen->first, dir.path() / c.expectedFile);
        EXPECT_EQ(chosen->second, c.factor);
        Image img(*graphics, c.path);
        ASSERT_TRUE(img.isLoaded());
        EXPECT_FLOAT_EQ(img.width(), 10);
        EXPECT_FLOAT_EQ(img.height(), 6);
        // The texture has the variant's pixels, 40 for @4x, although the image still measures 10
        // units.
        EXPECT_EQ(img.texture()->pixelWidth(), static_cast<int>(10 * c.factor));
    }
}

// Frames are given in the units of the 1x picture and must be scaled by the variant's factor. The
// second frame, x = 10..20, is x = 20..40 in the @2x pixels, which is green; cut without the
// factor it would come out red.
TEST_F(Pictures, sheetFramesOfAVariantAreCutFromItsPixels) {
    write("sheet.png", 20, 10, test::kRed);
    PixelImage twice(40, 20, test::kRed);
    twice.fill(20, 0, 20, 20, test::kGreen);  // the second frame's half of the @2x picture
    ASSERT_TRUE(graphics->savePng(twice, dir.path() / "sheet@2x.png"));
    setScale(2);
    auto sheet = graphics->loadImageSheet("sheet.png", {{0, 0, 10, 10}, {10, 0, 10, 10}});
    // Frames count from 1, so 2 picks the second rectangle of the list.
    auto* img = stage().add<Image>(sheet, 2);
    EXPECT_FLOAT_EQ(img->width(), 10);
    img->anchorX = img->anchorY = 0;
    // Content 100 x 80 on 200 x 160 pixels: the frame covers 20 x 20 pixels.
    const auto f = frame();
    // These are frame pixels and not units: both points lie near opposite corners of the 20 x 20
    // pixel square.
    EXPECT_TRUE(test::colourNear(f.pixel(2, 2), test::kGreen));
    EXPECT_TRUE(test::colourNear(f.pixel(18, 18), test::kGreen));
}

// The cache shares a texture among its users but does not keep it alive: once both pointers are
// reset the count is 0, and the next request reads the file again.
TEST_F(Pictures, theSameFileIsLoadedOnceWhileHeld) {
    write("a.png", 4, 4, test::kRed);
    auto first = graphics->loadImage("a.png");
    auto second = graphics->loadImage("a.png");
    ASSERT_TRUE(first);
    EXPECT_EQ(first, second);
    EXPECT_EQ(graphics->cachedImageCount(), 1u);
    first.reset();
    second.reset();
    EXPECT_EQ(graphics->cachedImageCount(), 0u);
    EXPECT_TRUE(graphics->loadImage("a.png"));
}

TEST_F(Pictures, picturesLoadFromTheOtherDirectories) {
    test::TempDir docs;
    // The fixture's destructor puts this directory back too, as it restores the whole struct.
    engine::directories().documents = docs.path();
    ASSERT_TRUE(graphics->savePng(PixelImage(3, 5, test::kRed), docs.path() / "saved.png"));
    Image img(*graphics, "saved.png", engine::BaseDir::documents);
    EXPECT_TRUE(img.isLoaded());
    EXPECT_FLOAT_EQ(img.height(), 5);
    // The same name under the default base directory finds nothing, so the directories are not
    // searched in turn.
    EXPECT_FALSE(Image(*graphics, "saved.png").isLoaded());
}

// An absent file and one that cannot be decoded end alike: an image that is not loaded, has width
// 0, and can still be given a frame number and drawn.
TEST_F(Pictures, missingOrBrokenFilesGiveAnEmptyImage) {
    std::ofstream(dir.path() / "broken.png") << "not a picture";
    for (const char* name : {"absent.png", "broken.png"}) {
        SCOPED_TRACE(name);
        auto* img = stage().add<Image>(*graphics, name);
        EXPECT_FALSE(img->isLoaded());
        EXPECT_EQ(img->width(), 0);
        img->setFrame(1);
    }
    // At scale 2 a variant would be looked for first; with neither file there the choice has no
    // value.
    setScale(2);
    EXPECT_FALSE(graphics->chooseVariant("absent.png", engine::BaseDir::resource));
    const auto f = frame();  // drawing them is harmless
    EXPECT_TRUE(test::colourNear(f.pixel(100, 80), test::kBlack));
    EXPECT_FALSE(graphics->readImageFile(dir.path() / "broken.png"));
}

// Uses an engine of its own, because the fixture's already has graphics installed.
TEST(EngineGraphics, isAbsentUntilABackendInstallsIt) {
    engine::Engine e({320, 480, 320, 480});
    EXPECT_THROW(e.graphics(), std::logic_error);
    e.setGraphics(engine::sdl::SdlGraphics::offscreen(32, 48));
    // The scale follows from the engine's content area, 320 units on 320 pixels, and not from the
    // 32 x 48 target. Doubling the pixels of the area alone turns it into 2.
    EXPECT_EQ(e.graphics().contentScale(), (engine::Vec2{1, 1}));
    e.setContentArea({320, 480, 640, 960});
    EXPECT_EQ(e.graphics().contentScale(), (engine::Vec2{2, 2}));
}

// Two sizes are kept apart here: the pixels held in memory, which follow the shown width, and the
// content size, which stays that of the file so that layout does not depend on the reduction.
TEST_F(Pictures, aPictureShownSmallIsLoadedWithThePixelsItShowsAndItsOwnSize) {
    write("icon.png", 40, 30, test::kRed);
    write("icon@2x.png", 80, 60, test::kGreen);
    setScale(2);
    // 10 units at 2 pixels per unit need 20 of the 80 pixels.
    const auto small = graphics->loadImageForWidth("icon.png", 10);
    ASSERT_TRUE(small);
    // The @2x file is reduced from 80 to 20 pixels, and its height by the same quarter from 60 to
    // 15.
    EXPECT_EQ(small->pixelWidth(), 20);
    EXPECT_EQ(small->pixelHeight(), 15);
    EXPECT_FLOAT_EQ(small->contentWidth(), 40);
    EXPECT_FLOAT_EQ(small->contentHeight(), 30);
    EXPECT_EQ(graphics->loadImageForWidth("icon.png", 10), small);  // cached while held
    // Shown nearly as large as the file: the file's own pixels.
    const auto large = graphics->loadImageForWidth("icon.png", 30);
    ASSERT_TRUE(large);
    // 30 units need 60 pixels, too close to the file's 80 for a reduction.
    EXPECT_EQ(large->pixelWidth(), 80);
    EXPECT_FALSE(graphics->loadImageForWidth("missing.png", 10));
    // The shrunk picture draws as the file would at that size.
    auto* shown = stage().add<Image>(small);
    // The content size is still 40 units, so a scale of 0.25 makes it the 10 units it was loaded
    // for: 20 pixels on screen for 20 in the texture.
    shown->xScale = shown->yScale = 0.25f;
    shown->x = 20;
    shown->y = 20;
    graphics->renderFrame(stage());
    const auto frame = graphics->readFrame();
    ASSERT_TRUE(frame);
    EXPECT_TRUE(test::colourNear(frame->pixel(40, 40), test::kGreen));
}

// The pack grid's icons: JPEGs with a 1x and an @2x file, decoded by a power of two and then
// reduced for the width they are shown at. On every screen scale, the decoded picture has at
// least the pixels it covers (else the tile is softer than the screen), and not much more.
TEST_F(Pictures, aScaledJpegNeverHasFewerPixelsThanItCovers) {
    // The two files have the same 576 x 384 unit content size, the second at double the pixels.
    ASSERT_TRUE(test::writeCmykJpeg(dir.path() / "icon.jpg", 576, 384, 0, 0, 0, 0, false));
    ASSERT_TRUE(test::writeCmykJpeg(dir.path() / "icon@2x.jpg", 1152, 768, 0, 0, 0, 0, false));
    for (const float scale : {1.0f, 1.5f, 2.0f, 2.1333333f, 3.0f, 4.2666667f}) {
        setScale(scale);
        for (const float shown : {30.0f, 93.5f, 100.0f, 114.0f, 115.0f, 130.0f, 140.0f, 160.0f, 300.0f}) {
            SCOPED_TRACE(testing::Message() << shown << " units at scale " << scale);
            const auto texture = graphics->loadImageForWidth("icon.jpg", shown);
            ASSERT_TRUE(texture);
            // The scale is read back from the graphics, because setScale rounds the area down to
            // whole pixels and the nominal value may be slightly too high.
            const float covered = shown * graphics->contentScale().x;
            // Mirrors the variant rule: from scale 1.5 on the @2x file is the source.
            const int fileWidth = scale >= 1.5f ? 1152 : 576;
            // The file itself caps what can be asked for: 300 units at scale 4.26 cover 1278
            // pixels, but the larger file has 1152. The half pixel allows for rounding.
            EXPECT_GE(static_cast<float>(texture->pixelWidth()),
                      std::min(covered, static_cast<float>(fileWidth)) - 0.5f);
            // The upper bound keeps memory in proportion. A tile of 100 units at scale 2 covers
            // 200 pixels and may hold up to 301.
            EXPECT_LE(static_cast<float>(texture->pixelWidth()), std::max(1.5f * covered + 1, covered + 1));
            EXPECT_FLOAT_EQ(texture->contentWidth(), 576);
        }
    }
}

namespace {

// A screen showing one picture of its own and one it shares with the stage.
class PictureScene : public engine::scene::Scene {
public:
    // Takes the graphics from the current engine, since a scene is made by the registry's factory
    // and is not handed the fixture's. The view owns both images; the pointers only let the test
    // look at them.
    void create(const engine::scene::SceneEvent&) override {
        own = view().add<Image>(engine::current().graphics(), "own.png");
        shared = view().add<Image>(engine::current().graphics(), "shared.png");
    }
    Image* own = nullptr;
    Image* shared = nullptr;
};

}  // namespace

// A hidden screen's images give up their textures, and the cache count shows which pixels are
// really released: a file still used on the stage has to stay.
TEST_F(Pictures, aHiddenScreensPicturesFreeTheirPixelsUntilItShowsAgain) {
    write("own.png", 8, 6, test::kRed);
    write("shared.png", 4, 4, test::kBlue);
    Image* seen = stage().add<Image>(*graphics, "shared.png");  // seen on the stage all along
    seen->x = 90;
    seen->y = 10;
    PictureScene* screen = nullptr;
    // The factory runs only when the screen is first needed, so it stores the raw pointer on the
    // way; the scene manager owns the scene.
    engine.scenes().registry().add("Pictures", [&] {
        auto made = std::make_unique<PictureScene>();
        screen = made.get();
        return made;
    });
    engine.scenes().registry().add("Other", [] { return std::make_unique<engine::scene::Scene>(); });
    engine.scenes().gotoScene("Pictures");
    // The loop is advanced once after each gotoScene, so the change has been carried out before
    // anything is checked.
    engine.loop().advance(0);
    ASSERT_TRUE(screen && screen->own->isLoaded());
    screen->own->x = 20;
    screen->own->y = 20;
    // Three images but two files: shared.png is held once for both of its users.
    EXPECT_EQ(graphics->cachedImageCount(), 2u);

    engine.scenes().gotoScene("Other");
    engine.loop().advance(0);
    EXPECT_TRUE(screen->own->isAsleep());
    EXPECT_TRUE(screen->own->isLoaded());         // it still counts as loaded ...
    EXPECT_FLOAT_EQ(screen->own->width(), 8);     // ... and keeps its size
    EXPECT_EQ(graphics->cachedImageCount(), 1u);  // its own picture went, the shared one stays
    // The 4 x 4 picture around (90, 10) covers 88..92 by 8..12, so this point is inside it and
    // away from the screen's own pictures.
    EXPECT_TRUE(test::colourNear(at(frame(), 91, 10.5f), test::kBlue));

    engine.scenes().gotoScene("Pictures");
    engine.loop().advance(0);
    EXPECT_FALSE(screen->own->isAsleep());
    // Showing the screen again loads own.png anew, and the position set before it slept still
    // holds.
    EXPECT_EQ(graphics->cachedImageCount(), 2u);
    EXPECT_TRUE(test::colourNear(at(frame(), 20.5f, 20.5f), test::kRed));
}

// Unlike a load for a width, this one reduces each side on its own, so 150 x 96 becomes exactly
// 120 x 80 although the proportions differ slightly.
TEST_F(Pictures, aPictureStretchedOverASizeIsLoadedWithExactlyThePixelsThatSizeNeeds) {
    // At 2 pixels per unit a 60 x 40 unit screen needs 120 x 80 pixels.
    struct Case {
        const char* name;
        int fileW, fileH;
        int expectedW, expectedH;  // the texture's pixels
        float contentW, contentH;  // the texture's content size
    };
    // With a density of 2 the content size is half the texture: 120 x 80 gives 60 x 40. In the
    // last case 100 pixels are fewer than the 120 needed, so the file stays whole and measures 50
    // x 48 units.
    const Case cases[] = {
        {"larger both ways", 150, 96, 120, 80, 60, 40},
        {"wider, as tall", 126, 80, 120, 80, 60, 40},
        {"exact", 120, 80, 120, 80, 60, 40},
        {"narrower", 100, 96, 100, 96, 50, 48},  // not reduced: shown as the file is
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string file = std::string("fit/") + std::to_string(c.fileW) + "x" + std::to_string(c.fileH) + ".png";
        write(file.substr(0, file.size() - 4) + "@2x.png", c.fileW, c.fileH, test::kGreen);
        write(file, c.fileW / 2, c.fileH / 2, test::kRed);
        const auto texture = graphics->loadImageForSize(file, {60, 40});
        ASSERT_TRUE(texture);
        EXPECT_EQ(texture->pixelWidth(), c.expectedW);
        EXPECT_EQ(texture->pixelHeight(), c.expectedH);
        EXPECT_FLOAT_EQ(texture->contentWidth(), c.contentW);
        EXPECT_FLOAT_EQ(texture->contentHeight(), c.contentH);
        EXPECT_EQ(graphics->loadImageForSize(file, {60, 40}), texture);  // held: shared
        // The size is part of what identifies a cached picture.
        EXPECT_NE(graphics->loadImageForSize(file, {30, 20}), texture);  // another size, another picture
        Image shown(*graphics, file, engine::Vec2{60, 40});
        // The image takes the size it was asked for, even in the narrow case where its texture
        // measures 50 x 48.
        EXPECT_FLOAT_EQ(shown.width(), 60);
        EXPECT_FLOAT_EQ(shown.height(), 40);
    }
    EXPECT_FALSE(graphics->loadImageForSize("fit/missing.png", {60, 40}));
    EXPECT_FALSE(Image(*graphics, "fit/missing.png", engine::Vec2{60, 40}).isLoaded());
}

TEST_F(Pictures, aBackgroundLoadedForItsSizeDrawsOneToOneWithoutAScaledCopy) {
    PixelImage picture = quadrants(230, 170);  // a little more than the 200 x 160 pixels shown
    ASSERT_TRUE(graphics->savePng(picture, dir.path() / "bg@2x.png"));
    // The 1x file is black, so choosing the wrong variant would show in all four colour checks.
    write("bg.png", 115, 85, test::kBlack);
    auto* bg = stage().add<Image>(*graphics, "bg.png", engine::Vec2{100, 80});
    bg->anchorX = bg->anchorY = 0;
    const auto f = frame();
    // static_cast does not check the type: this holds as long as the fixture draws on an
    // SdlCanvas.
    auto& canvas = static_cast<engine::sdl::SdlCanvas&>(graphics->canvas());
    // The texture already has the 200 x 160 pixels it covers, so the canvas had no reason to build
    // a scaled copy.
    EXPECT_EQ(canvas.transformedCopyStats().builds, 0u);
    EXPECT_TRUE(test::colourNear(at(f, 20, 20), test::kRed));
    EXPECT_TRUE(test::colourNear(at(f, 80, 20), test::kGreen));
    EXPECT_TRUE(test::colourNear(at(f, 20, 60), test::kBlue));
    EXPECT_TRUE(test::colourNear(at(f, 80, 60), test::kWhite));
}

// Covers the three ways of loading from a file, for a size, for a width and as a sheet frame,
// because each must remember how to repeat its own load after sleeping.
TEST_F(Pictures, sleepingPicturesOfEveryKindFromFilesComeBackAsTheyWere) {
    write("bg@2x.png", 150, 96, test::kGreen);
    write("bg.png", 75, 48, test::kGreen);
    write("icon.png", 200, 100, test::kBlue);
    PixelImage sheetPicture(20, 10, test::kRed);
    sheetPicture.fill(10, 0, 10, 10, test::kWhite);
    ASSERT_TRUE(graphics->savePng(sheetPicture, dir.path() / "sheet.png"));
    setScale(1);
    auto* fitted = stage().add<Image>(*graphics, "bg.png", engine::Vec2{60, 40});
    auto* narrow = stage().add<Image>(*graphics, "icon.png", 20.0f);
    engine::ImageSheet sheet = graphics->loadImageSheet("sheet.png", {{0, 0, 10, 10}, {10, 0, 10, 10}});
    auto* frameTwo = stage().add<Image>(sheet, 2);
    // Without this the sheet variable would keep the texture alive, and the cache could not reach
    // 0 below.
    sheet.texture.reset();  // only the image holds the sheet's picture now
    fitted->anchorX = fitted->anchorY = 0;
    narrow->x = 70;
    narrow->y = 60;
    frameTwo->x = 90;
    frameTwo->y = 10;
    EXPECT_EQ(narrow->texture()->pixelWidth(), 20);  // shrunk for its width
    EXPECT_FLOAT_EQ(narrow->width(), 200);           // at the file's own size

    engine::sleepPictures(stage());
    for (Image* image : {fitted, narrow, frameTwo}) EXPECT_TRUE(image->isAsleep());
    EXPECT_EQ(graphics->cachedImageCount(), 0u);

    // The screen grew meanwhile: the fitted picture comes back with the pixels it needs now.
    setScale(2);
    engine::wakePictures(stage());
    EXPECT_EQ(fitted->texture()->pixelWidth(), 120);
    EXPECT_FLOAT_EQ(fitted->width(), 60);
    // The width of 20 units is remembered, and at the new scale it needs 40 pixels.
    EXPECT_EQ(narrow->texture()->pixelWidth(), 40);
    EXPECT_FLOAT_EQ(narrow->width(), 200);
    EXPECT_EQ(frameTwo->frame(), 2);
    EXPECT_FLOAT_EQ(frameTwo->width(), 10);
    // One tenth of 200 x 100 units makes the picture 20 x 10 around (70, 60), clear of the other
    // two.
    narrow->xScale = narrow->yScale = 0.1f;
    const auto f = frame();
    EXPECT_TRUE(test::colourNear(at(f, 30, 20), test::kGreen));
    EXPECT_TRUE(test::colourNear(at(f, 70, 60), test::kBlue));
    EXPECT_TRUE(test::colourNear(at(f, 90, 10), test::kWhite));
}

// Such a file stores indices and not colours, so reading it has to go through the palette.
TEST_F(Pictures, palettePicturesAreReadAsTheirColours) {
    SDL_Surface* indexed = SDL_CreateRGBSurfaceWithFormat(0, 4, 2, 8, SDL_PIXELFORMAT_INDEX8);
    ASSERT_TRUE(indexed);
    const SDL_Color colours[2] = {{255, 0, 0, 255}, {0, 0, 255, 255}};
    SDL_SetPaletteColors(indexed->format->palette, colours, 0, 2);
    auto* pixels = static_cast<Uint8*>(indexed->pixels);
    // Rows are stepped by the pitch, which may be larger than the width. The left two columns get
    // index 0, red, and the right two index 1, blue.
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x) pixels[y * indexed->pitch + x] = x < 2 ? 0 : 1;
    const auto file = dir.path() / "palette.png";
    ASSERT_EQ(IMG_SavePNG(indexed, file.c_str()), 0);
    SDL_FreeSurface(indexed);
    const auto read = graphics->readImageFile(file);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->width, 4);
    // One sample from the lower left and one from the upper right: mixed-up rows or columns would
    // change at least one.
    EXPECT_TRUE(test::colourNear(read->pixel(0, 1), test::kRed));
    EXPECT_TRUE(test::colourNear(read->pixel(3, 0), test::kBlue));
}

namespace {

// A screen that notes, while it is being made, whether the screen it replaces still holds its
// picture.
class WatchingScene : public engine::scene::Scene {
public:
    // Keeps a reference to the test's pointer, so create sees the value current at that time and
    // not the one at registration. It is read in create only.
    explicit WatchingScene(PictureScene*& left) : m_left(left) {}
    void create(const engine::scene::SceneEvent&) override {
        // Must come before the new picture is loaded: the point is that the old pixels are gone by
        // then, so that two screens' pictures are not held at once. A null pointer, when no such
        // screen was made yet, counts as not asleep.
        leftAsleepDuringCreate = m_left && m_left->own->isAsleep();
        view().add<Image>(engine::current().graphics(), "new.png");
    }
    bool leftAsleepDuringCreate = false;

private:
    PictureScene*& m_left;
};

}  // namespace

// Goes through three changes away from the same screen: to a name nobody registered, to a plain
// one and to one with an effect. The old pictures may be released only when the next screen can
// really be made.
TEST_F(Pictures, aChangeWithOrWithoutAnEffectFreesTheOldScreensPicturesBeforeTheNextScreenLoads) {
    write("own.png", 8, 6, test::kRed);
    write("shared.png", 4, 4, test::kBlue);
    write("new.png", 4, 4, test::kGreen);
    PictureScene* first = nullptr;
    WatchingScene* plain = nullptr;
    WatchingScene* faded = nullptr;
    auto& scenes = engine.scenes();
    scenes.registry().add("First", [&] {
        auto made = std::make_unique<PictureScene>();
        first = made.get();
        return made;
    });
    scenes.registry().add("Plain", [&] {
        auto made = std::make_unique<WatchingScene>(first);
        plain = made.get();
        return made;
    });
    scenes.registry().add("Faded", [&] {
        auto made = std::make_unique<WatchingScene>(first);
        faded = made.get();
        return made;
    });
    scenes.gotoScene("First");
    engine.loop().advance(0);
    ASSERT_TRUE(first);

    // A screen that cannot be made leaves the old one showing, its pictures loaded.
    scenes.gotoScene("Nowhere");
    engine.loop().advance(0);
    EXPECT_FALSE(first->own->isAsleep());
    // The screen's pictures are both centred on the origin. Only own.png, 4 units to the right and
    // 3 down, reaches this point; shared.png above it ends at 2.
    EXPECT_TRUE(test::colourNear(at(frame(), 3, 2.5f), test::kRed));

    scenes.gotoScene("Plain");
    engine.loop().advance(0);
    ASSERT_TRUE(plain);
    EXPECT_TRUE(plain->leftAsleepDuringCreate);

    // With an effect a still picture of the old screen stands in for it, so it sleeps too.
    scenes.gotoScene("First");
    // The first screen has to show again here, which wakes its pictures; otherwise the next check
    // would pass on the sleep left over from the plain change.
    engine.loop().advance(0);
    scenes.gotoScene("Faded", {.effect = engine::scene::Effect::fade, .time = 200});
    // An advance of 0 starts the effect and makes the new screen, so the flag is already set while
    // the fade still runs.
    engine.loop().advance(0);
    ASSERT_TRUE(faded);
    EXPECT_TRUE(faded->leftAsleepDuringCreate);
    // 250 goes past the effect's time of 200, and the old screen's pictures must still be asleep
    // once it has ended.
    engine.loop().advance(250);
    EXPECT_TRUE(first->own->isAsleep());
}

// Waking a screen passes over what an invisible group holds, so pictures nobody sees cost no
// memory; the first frame that draws them loads them.
TEST_F(Pictures, aHiddenPictureStaysAsleepWhenItsScreenShowsAndLoadsWhenItIsDrawn) {
    write("shown.png", 10, 10, test::kRed);
    write("hidden.png", 10, 10, test::kBlue);
    auto* screen = stage().add<engine::Group>();
    auto* shown = screen->add<Image>(*graphics, "shown.png");
    auto* hiddenGroup = screen->add<engine::Group>();
    auto* hidden = hiddenGroup->add<Image>(*graphics, "hidden.png");
    shown->x = 20;
    shown->y = 20;
    hidden->x = 60;
    hidden->y = 20;
    hiddenGroup->isVisible = false;
    engine::sleepPictures(*screen);
    engine::wakePictures(*screen);
    EXPECT_FALSE(shown->isAsleep());
    EXPECT_TRUE(hidden->isAsleep());
    // Only shown.png is held at this point.
    EXPECT_EQ(graphics->cachedImageCount(), 1u);
    hiddenGroup->isVisible = true;
    const auto f = frame();
    EXPECT_FALSE(hidden->isAsleep());
    EXPECT_TRUE(test::colourNear(at(f, 60, 20), test::kBlue));
    EXPECT_TRUE(test::colourNear(at(f, 20, 20), test::kRed));
}

// JPEG data can be decoded directly at a half, a quarter or an eighth of its size, which saves
// work and memory when little is shown.
TEST_F(Pictures, aJpegShownSmallIsDecodedAtAFractionOfItsSize) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 400, 200, 24, SDL_PIXELFORMAT_RGB24);
    ASSERT_TRUE(surface);
    SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 255));
    // Red on the left half and blue on the right, so a reduced picture can still be checked for
    // its layout.
    const SDL_Rect left{0, 0, 200, 200};
    SDL_FillRect(surface, &left, SDL_MapRGB(surface->format, 255, 0, 0));
    ASSERT_EQ(IMG_SaveJPG(surface, (dir.path() / "icon.jpg").c_str(), 95), 0);
    SDL_FreeSurface(surface);
    write("plain.png", 400, 200, test::kGreen);
    std::ofstream(dir.path() / "broken.jpg") << "not a picture";
    // Starts like a JPEG, so it gets past a look at the first bytes and fails in the decoder,
    // unlike broken.jpg.
    std::ofstream(dir.path() / "corrupt.jpg") << "\xFF\xD8\xFF\xE0 a JPEG marker, then nothing of one";
    setScale(1);
    struct Case {
        const char* file;
        int atLeast;
        int expectedWidth;
        float share;
    };
    // The smallest fraction that still reaches the wanted width is taken: an eighth of 400 is
    // exactly 50, but 51 already needs the quarter with 100 pixels.
    const Case cases[] = {
        {"icon.jpg", 50, 50, 0.125f}, {"icon.jpg", 51, 100, 0.25f}, {"icon.jpg", 150, 200, 0.5f},
        {"icon.jpg", 400, 400, 1},    {"plain.png", 50, 400, 1},  // not a JPEG: decoded whole
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " for " + std::to_string(c.atLeast));
        const auto read = graphics->readImageFileAtLeast(dir.path() / c.file, c.atLeast, 1);
        ASSERT_TRUE(read);
        EXPECT_EQ(read->width, c.expectedWidth);
        // The density passed in is 1, so the result's density equals the fraction decoded and the
        // content size stays 400 units.
        EXPECT_FLOAT_EQ(read->pixelsPerUnit, c.share);
    }
    EXPECT_FALSE(graphics->readImageFileAtLeast(dir.path() / "broken.jpg", 10, 1));
    EXPECT_FALSE(graphics->readImageFileAtLeast(dir.path() / "corrupt.jpg", 10, 1));
    // Loaded for its shown width the icon keeps the file's content size and its colours.
    auto* icon = stage().add<Image>(*graphics, "icon.jpg", 60.0f);
    // An eighth would give only 50 pixels, so a larger decode is reduced further to the 60 asked
    // for.
    EXPECT_EQ(icon->texture()->pixelWidth(), 60);
    EXPECT_FLOAT_EQ(icon->width(), 400);
    icon->xScale = icon->yScale = 60.0f / 400;
    icon->x = 50;
    icon->y = 40;
    const auto f = frame();
    // The icon covers 20..80 by 25..55. The wider tolerance allows for JPEG's lossy colours.
    EXPECT_TRUE(test::colourNear(f.pixel(35, 40), test::kRed, 12));  // one pixel a unit here
    EXPECT_TRUE(test::colourNear(f.pixel(65, 40), test::kBlue, 12));
}

TEST_F(Pictures, aPictureMadeWhenShownLoadsOnlyOnceItIsDrawnOnTheTarget) {
    write("tile.png", 10, 10, test::kGreen);
    auto* tile = stage().add<Image>(*graphics, "tile.png", engine::BaseDir::resource, Image::WhenShown{});
    // The caller states the size, since the pixels are not read until the picture is drawn.
    tile->setSize(10, 10);
    tile->x = 150;  // right of the 100-unit-wide target
    tile->y = 40;
    // An existing file counts as loaded even while its pixels are not in memory; the missing one
    // at the end does not.
    EXPECT_TRUE(tile->isLoaded());
    EXPECT_TRUE(tile->isAsleep());
    engine::wakePictures(stage());  // a screen showing leaves it to its first draw
    EXPECT_TRUE(tile->isAsleep());
    // The tile covers x = 145..155, all of it off the target, so drawing this frame loads nothing.
    frame();
    EXPECT_TRUE(tile->isAsleep());
    EXPECT_EQ(graphics->cachedImageCount(), 0u);
    tile->x = 50;  // scrolled into view
    const auto f = frame();
    EXPECT_FALSE(tile->isAsleep());
    EXPECT_TRUE(test::colourNear(at(f, 50, 40), test::kGreen));
    auto* missing = stage().add<Image>(*graphics, "none.png", engine::BaseDir::resource, Image::WhenShown{});
    EXPECT_FALSE(missing->isLoaded());
}

// A frame's sleeping pictures load together before it is drawn: those on the target (whole or
// fitted to a size) wake, those off it or hidden stay asleep, and the frame is the one that
// waking each alone gives.
TEST_F(Pictures, theSleepingPicturesOfAFrameLoadTogetherIntoTheSameFrame) {
    // The small files are used by two tiles each, and the background is stretched over the whole
    // content, so shared and fitted pictures both take part in one frame.
    write("a.png", 10, 10, test::kGreen);
    write("b.png", 10, 10, test::kRed);
    write("back.png", 30, 20, test::kBlue);
    auto* back =
        stage().add<Image>(*graphics, "back.png", engine::BaseDir::resource, Image::WhenShown{}, engine::Vec2{100, 80});
    back->anchorX = back->anchorY = 0;
    EXPECT_FLOAT_EQ(back->width(), 100);  // its shown size from the start
    std::vector<Image*> tiles;
    for (const char* file : {"a.png", "b.png", "a.png", "b.png"}) {
        auto* tile = stage().add<Image>(*graphics, file, engine::BaseDir::resource, Image::WhenShown{});
        tile->setSize(10, 10);
        // The tiles stand at x = 20, 40, 60 and 80 until the last is moved away.
        tile->x = 20.0f + 20.0f * static_cast<float>(tiles.size());
        tile->y = 40;
        tiles.push_back(tile);
    }
    tiles[3]->x = 150;  // off the target
    auto* hidden = stage().add<engine::Group>();
    hidden->isVisible = false;
    auto* inside = hidden->add<Image>(*graphics, "a.png", engine::BaseDir::resource, Image::WhenShown{});
    inside->setSize(10, 10);

    // Kept whole, to compare byte for byte with the frame drawn after waking the pictures singly.
    const PixelImage together = frame();
    EXPECT_FALSE(back->isAsleep());
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(tiles[static_cast<std::size_t>(i)]->isAsleep()) << i;
    EXPECT_TRUE(tiles[3]->isAsleep());
    EXPECT_TRUE(inside->isAsleep());
    // Unit (40, 40) is the second tile, from b.png; (5, 5) is bare background.
    EXPECT_TRUE(test::colourNear(at(together, 40, 40), test::kRed));
    EXPECT_TRUE(test::colourNear(at(together, 5, 5), test::kBlue));

    // All go to sleep before the first wakes. Done in one loop, the two tiles sharing a.png would
    // keep its texture alive for each other and nothing would be read again.
    for (Image* picture : {back, tiles[0], tiles[1], tiles[2]}) picture->sleep();
    for (Image* picture : {back, tiles[0], tiles[1], tiles[2]}) picture->wake();
    EXPECT_EQ(frame().rgba, together.rgba);
}

// What a load would decode whole, for handing to the prefetch.
TEST_F(Pictures, theFileALoadWouldDecodeIsNamedOnlyWhenItWouldBeDecodedWhole) {
    write("p.png", 40, 20, test::kGreen);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 40, 20, 24, SDL_PIXELFORMAT_RGB24);
    ASSERT_TRUE(surface);
    ASSERT_EQ(IMG_SaveJPG(surface, (dir.path() / "j.jpg").c_str(), 90), 0);
    SDL_FreeSurface(surface);
    setScale(1);
    struct Case {
        const char* path;
        // A zero asks for no fit on that side: {0, 0} is the whole picture, {10, 0} a width and
        // {10, 5} a size.
        engine::Vec2 shown;
        bool named;
    };
    // At scale 1 a width of 10 is a quarter of the JPEG's 40 pixels, so it is decoded reduced and
    // not named; 30 is more than half, so it is decoded whole. A PNG has no reduced decoding and
    // is named at each size.
    const Case cases[] = {
        {"p.png", {0, 0}, true},   {"p.png", {10, 0}, true},  {"p.png", {10, 5}, true},
        {"j.jpg", {0, 0}, true},   {"j.jpg", {10, 0}, false},  // a JPEG twice the size needed or more is decoded reduced
        {"j.jpg", {10, 5}, false}, {"j.jpg", {30, 15}, true}, {"none.png", {0, 0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.path) + " " + std::to_string(c.shown.x) + "x" + std::to_string(c.shown.y));
        const auto file = graphics->fileToDecode(c.path, engine::BaseDir::resource, c.shown);
        EXPECT_EQ(file.has_value(), c.named);
        if (file) EXPECT_EQ(file->filename(), std::filesystem::path(c.path).filename());
    }
    // Held already for that use: nothing to decode.
    const auto whole = graphics->loadImage("p.png");
    // Both textures must stay in these variables, since the cache forgets a picture nobody holds.
    const auto fitted = graphics->loadImageForSize("p.png", {10, 5});
    EXPECT_FALSE(graphics->fileToDecode("p.png", engine::BaseDir::resource, {0, 0}));
    EXPECT_FALSE(graphics->fileToDecode("p.png", engine::BaseDir::resource, {10, 5}));
    // A load for a width is a use of its own: holding the 10 x 5 picture does not answer it, so
    // the file would be decoded again.
    EXPECT_TRUE(graphics->fileToDecode("p.png", engine::BaseDir::resource, {10, 0}));
}
