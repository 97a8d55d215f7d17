// Picture loading: the @2x/@4x variant choice, content sizes, the cache, missing files.

#include <gtest/gtest.h>

#include <fstream>
#include <memory>

#include "RenderFixture.hpp"
#include "engine/display/Image.hpp"
#include "engine/display/Texture.hpp"
#include "engine/scene/Scene.hpp"

using engine::Image;
using engine::PixelImage;

namespace {

class Pictures : public test::RenderTest {
protected:
    Pictures() : saved(engine::directories()) { engine::directories().resource = dir.path(); }
    ~Pictures() override { engine::directories() = saved; }

    // Writes a w x h picture of one colour under the resource directory.
    void write(const std::string& name, int w, int h, engine::Rgba8 colour) {
        std::filesystem::create_directories((dir.path() / name).parent_path());
        ASSERT_TRUE(graphics->savePng(PixelImage(w, h, colour), dir.path() / name));
    }
    // Sets the pixels of the content area so that the content scale is `scale`.
    void setScale(float scale) {
        engine.setContentArea({100, 80, static_cast<int>(100 * scale), static_cast<int>(80 * scale)});
    }

    test::TempDir dir;
    engine::Directories saved;
};

}  // namespace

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
    const Case cases[] = {
        {"img/piece.png", 1, "img/piece.png", 1},
        {"img/piece.png", 1.49f, "img/piece.png", 1},
        {"img/piece.png", 1.5f, "img/piece@2x.png", 2},
        {"img/piece.png", 2.99f, "img/piece@2x.png", 2},
        {"img/piece.png", 3, "img/piece@4x.png", 4},
        {"only2/piece.png", 4, "only2/piece@2x.png", 2},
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
        EXPECT_EQ(img.texture()->pixelWidth(), static_cast<int>(10 * c.factor));
    }
}

TEST_F(Pictures, sheetFramesOfAVariantAreCutFromItsPixels) {
    write("sheet.png", 20, 10, test::kRed);
    PixelImage twice(40, 20, test::kRed);
    twice.fill(20, 0, 20, 20, test::kGreen);  // the second frame's half of the @2x picture
    ASSERT_TRUE(graphics->savePng(twice, dir.path() / "sheet@2x.png"));
    setScale(2);
    auto sheet = graphics->loadImageSheet("sheet.png", {{0, 0, 10, 10}, {10, 0, 10, 10}});
    auto* img = stage().add<Image>(sheet, 2);
    EXPECT_FLOAT_EQ(img->width(), 10);
    img->anchorX = img->anchorY = 0;
    // Content 100 x 80 on 200 x 160 pixels: the frame covers 20 x 20 pixels.
    const auto f = frame();
    EXPECT_TRUE(test::colourNear(f.pixel(2, 2), test::kGreen));
    EXPECT_TRUE(test::colourNear(f.pixel(18, 18), test::kGreen));
}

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
    engine::directories().documents = docs.path();
    ASSERT_TRUE(graphics->savePng(PixelImage(3, 5, test::kRed), docs.path() / "saved.png"));
    Image img(*graphics, "saved.png", engine::BaseDir::documents);
    EXPECT_TRUE(img.isLoaded());
    EXPECT_FLOAT_EQ(img.height(), 5);
    EXPECT_FALSE(Image(*graphics, "saved.png").isLoaded());
}

TEST_F(Pictures, missingOrBrokenFilesGiveAnEmptyImage) {
    std::ofstream(dir.path() / "broken.png") << "not a picture";
    for (const char* name : {"absent.png", "broken.png"}) {
        SCOPED_TRACE(name);
        auto* img = stage().add<Image>(*graphics, name);
        EXPECT_FALSE(img->isLoaded());
        EXPECT_EQ(img->width(), 0);
        img->setFrame(1);
    }
    setScale(2);
    EXPECT_FALSE(graphics->chooseVariant("absent.png", engine::BaseDir::resource));
    const auto f = frame();  // drawing them is harmless
    EXPECT_TRUE(test::colourNear(f.pixel(100, 80), test::kBlack));
    EXPECT_FALSE(graphics->readImageFile(dir.path() / "broken.png"));
}

TEST(EngineGraphics, isAbsentUntilABackendInstallsIt) {
    engine::Engine e({320, 480, 320, 480});
    EXPECT_THROW(e.graphics(), std::logic_error);
    e.setGraphics(engine::sdl::SdlGraphics::offscreen(32, 48));
    EXPECT_EQ(e.graphics().contentScale(), (engine::Vec2{1, 1}));
    e.setContentArea({320, 480, 640, 960});
    EXPECT_EQ(e.graphics().contentScale(), (engine::Vec2{2, 2}));
}

TEST_F(Pictures, aPictureShownSmallIsLoadedWithThePixelsItShowsAndItsOwnSize) {
    write("icon.png", 40, 30, test::kRed);
    write("icon@2x.png", 80, 60, test::kGreen);
    setScale(2);
    // 10 units at 2 pixels per unit need 20 of the 80 pixels.
    const auto small = graphics->loadImageForWidth("icon.png", 10);
    ASSERT_TRUE(small);
    EXPECT_EQ(small->pixelWidth(), 20);
    EXPECT_EQ(small->pixelHeight(), 15);
    EXPECT_FLOAT_EQ(small->contentWidth(), 40);
    EXPECT_FLOAT_EQ(small->contentHeight(), 30);
    EXPECT_EQ(graphics->loadImageForWidth("icon.png", 10), small);   // cached while held
    // Shown nearly as large as the file: the file's own pixels.
    const auto large = graphics->loadImageForWidth("icon.png", 30);
    ASSERT_TRUE(large);
    EXPECT_EQ(large->pixelWidth(), 80);
    EXPECT_FALSE(graphics->loadImageForWidth("missing.png", 10));
    // The shrunk picture draws as the file would at that size.
    auto* shown = stage().add<Image>(small);
    shown->xScale = shown->yScale = 0.25f;
    shown->x = 20;
    shown->y = 20;
    graphics->renderFrame(stage());
    const auto frame = graphics->readFrame();
    ASSERT_TRUE(frame);
    EXPECT_TRUE(test::colourNear(frame->pixel(40, 40), test::kGreen));
}

namespace {

// A screen showing one picture of its own and one it shares with the stage.
class PictureScene : public engine::scene::Scene {
public:
    void create(const engine::scene::SceneEvent&) override {
        own = view().add<Image>(engine::current().graphics(), "own.png");
        shared = view().add<Image>(engine::current().graphics(), "shared.png");
    }
    Image* own = nullptr;
    Image* shared = nullptr;
};

}  // namespace

TEST_F(Pictures, aHiddenScreensPicturesFreeTheirPixelsUntilItShowsAgain) {
    write("own.png", 8, 6, test::kRed);
    write("shared.png", 4, 4, test::kBlue);
    Image* seen = stage().add<Image>(*graphics, "shared.png");   // seen on the stage all along
    seen->x = 90;
    seen->y = 10;
    PictureScene* screen = nullptr;
    engine.scenes().registry().add("Pictures", [&] {
        auto made = std::make_unique<PictureScene>();
        screen = made.get();
        return made;
    });
    engine.scenes().registry().add("Other", [] { return std::make_unique<engine::scene::Scene>(); });
    engine.scenes().gotoScene("Pictures");
    engine.loop().advance(0);
    ASSERT_TRUE(screen && screen->own->isLoaded());
    screen->own->x = 20;
    screen->own->y = 20;
    EXPECT_EQ(graphics->cachedImageCount(), 2u);

    engine.scenes().gotoScene("Other");
    engine.loop().advance(0);
    EXPECT_TRUE(screen->own->isAsleep());
    EXPECT_TRUE(screen->own->isLoaded());                     // it still counts as loaded ...
    EXPECT_FLOAT_EQ(screen->own->width(), 8);                  // ... and keeps its size
    EXPECT_EQ(graphics->cachedImageCount(), 1u);               // its own picture went, the shared one stays
    EXPECT_TRUE(test::colourNear(at(frame(), 91, 10.5f), test::kBlue));

    engine.scenes().gotoScene("Pictures");
    engine.loop().advance(0);
    EXPECT_FALSE(screen->own->isAsleep());
    EXPECT_EQ(graphics->cachedImageCount(), 2u);
    EXPECT_TRUE(test::colourNear(at(frame(), 20.5f, 20.5f), test::kRed));
}
