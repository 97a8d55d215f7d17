// Pictures from outside: a file larger than any screen shows is refused from its header before
// it is decoded, with a log line; a file that is no picture is refused too; CMYK JPEGs, plain
// or inverted (Adobe marker), show their true colours.

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "RenderFixture.hpp"
#include "engine/display/Image.hpp"
#include "engine/display/Texture.hpp"
#include "engine/system/SystemServices.hpp"
#include "support/HostilePictures.hpp"

namespace {

using engine::PictureSize;

class HostilePictures : public test::RenderTest {
protected:
    HostilePictures() : saved(engine::directories()) {
        engine::directories().resource = dir.path();
        engine.system().setLogSink([this](const std::string& line) { lines.push_back(line); });
    }
    ~HostilePictures() override {
        engine.system().setLogSink(nullptr);
        engine::directories() = saved;
    }
    bool logged(const std::string& text) const {
        for (const auto& line : lines)
            if (line.find(text) != std::string::npos) return true;
        return false;
    }

    test::TempDir dir;
    engine::Directories saved;
    std::vector<std::string> lines;
};

TEST_F(HostilePictures, aPictureLargerThanTheGameShowsIsRefusedFromItsHeader) {
    struct Case {
        const char* name;
        int width, height;
    };
    // What raised the game's memory from 47 MB to 536 MB as one icon, and the bounds' edges.
    const Case cases[] = {
        {"huge.png", 8000, 8000}, {"wide.png", 4097, 1}, {"tall.png", 1, 4097}, {"area.png", 4096, 3073}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(test::writeHugePng(dir.path() / c.name, c.width, c.height));
        const auto size = graphics->readImageSize(dir.path() / c.name);
        ASSERT_TRUE(size);
        EXPECT_EQ(size->width, c.width);
        EXPECT_EQ(size->height, c.height);
        EXPECT_FALSE(size->showable());
        lines.clear();
        EXPECT_FALSE(graphics->readImageFile(dir.path() / c.name));
        EXPECT_FALSE(graphics->loadImage(c.name));
        EXPECT_FALSE(graphics->loadImageForWidth(c.name, 60));
        EXPECT_FALSE(graphics->loadImageForSize(c.name, {100, 80}));
        EXPECT_TRUE(logged("[graphics] picture refused: " + std::string(c.name) + " is " + std::to_string(c.width) +
                           "x" + std::to_string(c.height) + " pixels"));
    }
    EXPECT_TRUE((PictureSize{4096, 3072}.showable()));
    EXPECT_TRUE((PictureSize{3072, 4096}.showable()));
    EXPECT_FALSE((PictureSize{0, 10}.showable()));

    // Within the bounds a picture loads as before.
    ASSERT_TRUE(test::writeHugePng(dir.path() / "fine.png", 2280, 1440));
    EXPECT_TRUE(graphics->loadImage("fine.png"));

    // A body that is no picture at all never reaches a decoder.
    std::ofstream(dir.path() / "page.png") << "<html>busy</html>";
    lines.clear();
    EXPECT_FALSE(graphics->readImageSize(dir.path() / "page.png"));
    EXPECT_FALSE(graphics->loadImage("page.png"));
    EXPECT_TRUE(logged("[graphics] picture refused: page.png is no PNG or JPEG"));
}

TEST_F(HostilePictures, cmykJpegsShowTheirTrueColours) {
    struct Case {
        const char* name;
        std::uint8_t c, m, y, k;
        engine::Rgba8 colour;
    };
    const Case cases[] = {
        {"red", 0, 255, 255, 0, test::kRed},
        {"blue", 255, 255, 0, 0, test::kBlue},
        {"black", 0, 0, 0, 255, test::kBlack},
        {"white", 0, 0, 0, 0, test::kWhite},
    };
    for (const bool adobe : {true, false}) {
        for (const Case& c : cases) {
            const std::string name = std::string(c.name) + (adobe ? "-adobe.jpg" : "-plain.jpg");
            SCOPED_TRACE(name);
            ASSERT_TRUE(test::writeCmykJpeg(dir.path() / name, 40, 40, c.c, c.m, c.y, c.k, adobe));
            const auto read = graphics->readImageFile(dir.path() / name);
            ASSERT_TRUE(read);
            EXPECT_EQ(read->width, 40);
            EXPECT_TRUE(test::colourNear(read->pixel(20, 20), c.colour, 6));
            const auto reduced = graphics->readImageFileAtLeast(dir.path() / name, 10, 10);
            ASSERT_TRUE(reduced);
            EXPECT_TRUE(test::colourNear(reduced->pixel(2, 2), c.colour, 6));
            // Shown on screen through the texture path.
            stage().removeAll();
            auto* image = stage().add<engine::Image>(*graphics, name);
            ASSERT_TRUE(image->texture());
            image->x = 50;
            image->y = 40;
            EXPECT_TRUE(test::colourNear(at(frame(), 50, 40), c.colour, 6));
        }
    }
}

}  // namespace
