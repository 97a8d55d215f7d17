// Reading property tables: names, defaults, values of the wrong type, colours, sheet layouts,
// and pictures loaded by path.

#include <unistd.h>

#include <filesystem>

#include "ParticleFixture.hpp"
#include "engine/core/Directories.hpp"
#include "engine/display/Texture.hpp"

namespace particles_test {
namespace {

using engine::Color;
using engine::Rect;
using engine::particles::colorFromJson;
using engine::particles::ParticleProperties;
using engine::particles::sheetFrames;

TEST(ParticleProperties, absentPropertiesTakeTheirDefaults) {
    // A type made from an empty table is therefore opaque, of normal size, motionless and gone
    // after one second or on leaving the screen. `imageWidth`, `colorStart` and `animation` are
    // optional, so absent stays distinguishable from any real value.
    const ParticleProperties p = ParticleProperties::fromTable(json::object());
    EXPECT_FALSE(p.imageWidth);
    EXPECT_EQ(p.velocityStart, 0);
    EXPECT_EQ(p.alphaStart, 1);
    EXPECT_EQ(p.scaleStart, 1);
    EXPECT_EQ(p.scaleMax, 0);
    EXPECT_EQ(p.lifeTime, 1000);
    EXPECT_TRUE(p.killOutsideScreen);
    EXPECT_FALSE(p.bounceY);
    EXPECT_FALSE(p.autoOrientation);
    EXPECT_EQ(p.emissionShape, 0);
    EXPECT_FALSE(p.colorStart);
    EXPECT_FALSE(p.animation);
}

TEST(ParticleProperties, everyPropertyIsReadByItsName) {
    // Where the test above checks a default, this table gives a different value, so a property
    // that is not read under its name shows up as its default.
    const json table = {{"imagePath", "Resource/Images/Particles/heart.png"},
                        {"imageWidth", 96},
                        {"imageHeight", 64},
                        {"velocityStart", 150},
                        {"velocityVariation", 200},
                        {"velocityChange", -1.7},
                        {"weight", 0.1},
                        {"directionVariation", 0.7},
                        {"rotationStart", 120},
                        {"rotationVariation", 80},
                        {"rotationChange", 35},
                        {"autoOrientation", true},
                        {"alphaStart", 0.5},
                        {"alphaVariation", 0.3},
                        {"fadeInSpeed", 2},
                        {"fadeOutDelay", 500},
                        {"fadeOutSpeed", -1},
                        {"scaleStart", 0.6},
                        {"scaleVariation", 0.4},
                        {"scaleInSpeed", 5},
                        {"scaleMax", 1.5},
                        {"emissionShape", 1},
                        {"emissionRadius", 568},
                        {"lifeTime", 7000},
                        {"killOutsideScreen", false},
                        {"bounceY", true},
                        {"colorStart", {{"r", 1}, {"g", 0.5}, {"b", 0}}},
                        {"AnimationInfo",
                         {{"name", "MyAnimation"},
                          {"start", 1},
                          {"count", 2},
                          {"time", 500},
                          {"loopCount", 10},
                          {"loopDirection", "bounce"}}}};
    const ParticleProperties p = ParticleProperties::fromTable(table);
    EXPECT_EQ(p.imagePath, "Resource/Images/Particles/heart.png");
    EXPECT_EQ(p.imageWidth, 96);
    EXPECT_EQ(p.imageHeight, 64);
    EXPECT_FLOAT_EQ(p.velocityStart, 150);
    EXPECT_FLOAT_EQ(p.velocityVariation, 200);
    // JSON numbers are held as doubles; values such as -1.7 have no exact binary form, so the
    // expected value is a float too.
    EXPECT_FLOAT_EQ(p.velocityChange, -1.7f);
    EXPECT_FLOAT_EQ(p.weight, 0.1f);
    EXPECT_FLOAT_EQ(p.directionVariation, 0.7f);
    EXPECT_FLOAT_EQ(p.rotationStart, 120);
    EXPECT_FLOAT_EQ(p.rotationVariation, 80);
    EXPECT_FLOAT_EQ(p.rotationChange, 35);
    EXPECT_TRUE(p.autoOrientation);
    EXPECT_FLOAT_EQ(p.alphaStart, 0.5f);
    EXPECT_FLOAT_EQ(p.alphaVariation, 0.3f);
    EXPECT_FLOAT_EQ(p.fadeInSpeed, 2);
    EXPECT_EQ(p.fadeOutDelay, 500);
    EXPECT_FLOAT_EQ(p.fadeOutSpeed, -1);
    EXPECT_FLOAT_EQ(p.scaleStart, 0.6f);
    EXPECT_FLOAT_EQ(p.scaleVariation, 0.4f);
    EXPECT_FLOAT_EQ(p.scaleInSpeed, 5);
    EXPECT_FLOAT_EQ(p.scaleMax, 1.5f);
    EXPECT_EQ(p.emissionShape, 1);
    EXPECT_FLOAT_EQ(p.emissionRadius, 568);
    EXPECT_EQ(p.lifeTime, 7000);
    EXPECT_FALSE(p.killOutsideScreen);
    EXPECT_TRUE(p.bounceY);
    // The table gives no "a", so opacity is filled in as 1. Exact comparison works because 1, 0.5
    // and 0 are exact in binary.
    EXPECT_EQ(p.colorStart, (Color{1, 0.5f, 0, 1}));
    ASSERT_TRUE(p.animation);
    EXPECT_EQ(p.animation->count, 2);
    EXPECT_EQ(p.animation->time, 500);
    EXPECT_EQ(p.animation->loopCount, 10);
    // "loopDirection" is a word in the table but a flag once read: "bounce" sets it.
    EXPECT_TRUE(p.animation->bounce);
}

TEST(ParticleProperties, valuesOfTheWrongTypeCountAsAbsent) {
    // One unusable value must not spoil the others or throw; it falls back to that property's
    // default. So "no" does not switch `killOutsideScreen` off: text is not read as a flag, and
    // the default of true remains.
    const json table = {{"lifeTime", "long"},        {"velocityStart", json::array({1})},
                        {"killOutsideScreen", "no"}, {"imageWidth", nullptr},
                        {"colorStart", "Random"},    {"emissionShape", 1e300},
                        {"AnimationInfo", 3},        {"bounceY", 1}};
    const ParticleProperties p = ParticleProperties::fromTable(table);
    EXPECT_EQ(p.lifeTime, 1000);
    EXPECT_EQ(p.velocityStart, 0);
    EXPECT_TRUE(p.killOutsideScreen);
    EXPECT_FALSE(p.imageWidth);
    EXPECT_FALSE(p.colorStart);
    EXPECT_FALSE(p.animation);
    EXPECT_TRUE(p.bounceY);                  // a number stands for a flag
    // 1e300 does not fit an int, and converting it directly would be undefined behaviour in C++,
    // so it has to be limited while still a double.
    EXPECT_EQ(p.emissionShape, 1000000000);  // clamped, not overflowed
    // A table that is not an object at all reads like an empty one.
    EXPECT_EQ(ParticleProperties::fromTable(json::array()).lifeTime, 1000);
}

// An empty `expected` means the value is refused as a whole, not completed with defaults.
struct ColourCase {
    json value;
    std::optional<Color> expected;
};

TEST(ParticleProperties, coloursComeAsObjectsOrListsClampedToOne) {
    // A braced list of pairs that start with a string becomes a JSON object, which is how the
    // first rows are built. Channels are limited at both ends: 1.3 becomes 1 and -1 becomes 0.
    // Only "a" may be missing; without "b", with "1" as text or with two list entries there is no
    // colour.
    const std::vector<ColourCase> cases = {
        {{{"r", 1}, {"g", 0.835}, {"b", 0}}, Color{1, 0.835f, 0, 1}},
        {{{"r", 1.3}, {"g", 0.5}, {"b", -1}}, Color{1, 0.5f, 0, 1}},
        {{{"r", 1}, {"g", 1}, {"b", 1}, {"a", 0.5}}, Color{1, 1, 1, 0.5f}},
        {json::array({0.2, 0.4, 0.6}), Color{0.2f, 0.4f, 0.6f, 1}},
        {{{"r", 1}, {"g", 1}}, std::nullopt},
        {{{"r", "1"}, {"g", 1}, {"b", 1}}, std::nullopt},
        {json::array({1, 1}), std::nullopt},
        {"Random", std::nullopt},
    };
    for (const ColourCase& c : cases) EXPECT_EQ(colorFromJson(c.value), c.expected) << c.value.dump();
}

TEST(ParticleProperties, sheetInfoCutsFramesInRows) {
    const json strip = {
        {"width", 64}, {"height", 64}, {"numFrames", 2}, {"sheetContentWidth", 128}, {"sheetContentHeight", 64}};
    // 128 / 64 makes two columns and 64 / 64 one row, which matches the two frames asked for.
    EXPECT_EQ(sheetFrames(strip), (std::vector<Rect>{{0, 0, 64, 64}, {64, 0, 64, 64}}));

    // Without "numFrames" the sheet is filled with as many whole frames as fit: 25 / 10 gives two
    // columns, with 5 units left over unused, and 40 / 20 gives two rows. Frames run left to
    // right, then down.
    const json grid = {{"width", 10}, {"height", 20}, {"sheetContentWidth", 25}, {"sheetContentHeight", 40}};
    EXPECT_EQ(sheetFrames(grid),
              (std::vector<Rect>{{0, 0, 10, 20}, {10, 0, 10, 20}, {0, 20, 10, 20}, {10, 20, 10, 20}}));

    // A width of 0 yields no frames even though two are asked for, and a value that is not an
    // object yields none either.
    EXPECT_TRUE(sheetFrames({{"width", 0}, {"height", 64}, {"numFrames", 2}}).empty());
    EXPECT_TRUE(sheetFrames("64x64").empty());
}

// Pictures named by path, as the board names them, from a resource folder of this test's own.
class PicturesByPath : public ParticleTest {
protected:
    // The resource folder is a setting shared by the whole process, so the old one is remembered
    // before it is replaced. The process id in the name keeps test processes running at the same
    // time out of each other's folders. `graphics` can be used here because the base class has
    // already been constructed.
    PicturesByPath() {
        m_saved = engine::directories().resource;
        m_dir = std::filesystem::temp_directory_path() / ("particle-pictures-" + std::to_string(::getpid()));
        std::filesystem::create_directories(m_dir / "Particles");
        engine::directories().resource = m_dir;
        engine::PixelImage strip(128, 64);
        strip.fill(0, 0, 64, 64, {255, 0, 0, 255});
        strip.fill(64, 0, 64, 64, {0, 0, 255, 255});
        // EXPECT is used because ASSERT returns from the function, which GoogleTest does not allow
        // in a constructor.
        EXPECT_TRUE(graphics->savePng(strip, m_dir / "Particles" / "strip.png"));
        EXPECT_TRUE(graphics->savePng(strip, m_dir / "Particles" / "heart.png"));
    }
    ~PicturesByPath() override {
        engine::directories().resource = m_saved;
        // With an error code remove_all reports a failure instead of throwing, and an exception
        // leaving a destructor would end the program.
        std::error_code ec;
        std::filesystem::remove_all(m_dir, ec);
    }
    std::filesystem::path m_dir, m_saved;
};

TEST_F(PicturesByPath, stillPictureLoadsFromImagePath) {
    // createParticleType is called directly, as makeType would supply a white 8 x 8 picture of its
    // own. The width of 128 shows that the file was the source.
    ParticleType& type = ps().createParticleType("heart.png", {{"imagePath", "Particles/heart.png"}});
    ASSERT_NE(type.state()->texture, nullptr);
    EXPECT_EQ(type.state()->texture->pixelWidth(), 128);
    ParticleType& missing = ps().createParticleType("gone.png", {{"imagePath", "Particles/gone.png"}});
    EXPECT_EQ(missing.state()->texture, nullptr);  // absorbed: the particles draw nothing
}

TEST_F(PicturesByPath, sheetInfoWithImagePathMakesAnAnimatedType) {
    const json preset = {
        {"imagePath", "Particles/strip.png"},
        {"SheetInfo",
         {{"width", 64}, {"height", 64}, {"numFrames", 2}, {"sheetContentWidth", 128}, {"sheetContentHeight", 64}}},
        {"AnimationInfo", {{"start", 1}, {"count", 2}, {"time", 500}, {"loopCount", 10}}},
        {"lifeTime", 5000}};
    ParticleType& type = ps().createParticleType("strip.png", preset);
    // The strip is cut by "SheetInfo" into a sheet with two frames of 64 x 64 rather than used as
    // one still picture.
    ASSERT_TRUE(type.state()->imageSheet);
    EXPECT_EQ(type.state()->imageSheet->frameCount(), 2);

    Emitter& e = makeEmitter("main", {100, 150});
    Particle* p = bearOne(e, type);
    ASSERT_NE(p, nullptr);
    // The particle takes the size of one frame, not the 128 of the whole strip.
    EXPECT_FLOAT_EQ(p->width(), 64);
    // Two frames in 500 ms are 250 ms each, so after 300 ms the second one shows. Frames are
    // numbered from 1.
    advance(300);
    EXPECT_EQ(p->frame(), 2);
}

}  // namespace
}  // namespace particles_test
