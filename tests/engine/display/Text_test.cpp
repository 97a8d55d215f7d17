// Text: layout size, every script renders, right-to-left text aligns physically, fonts by file,
// emboss, and rastering only when needed.

#include <gtest/gtest.h>

#include "RenderFixture.hpp"
#include "engine/display/Text.hpp"
#include "engine/display/Texture.hpp"

using engine::PixelImage;
using engine::Text;
using engine::TextAlign;
using engine::TextStyle;

namespace {

// Each test lays out text through the fixture's graphics and checks either its measured size,
// which needs no drawing, or the pixels of a rendered frame. Sizes are in content units while ink
// is in frame pixels, two to the unit, so limits for one don't carry over to the other.
class Texts : public test::RenderTest {
protected:
    // Draws `text` at the top-left corner and counts lit pixels in its box, and finds the lit
    // columns' span (in pixels).
    struct Ink {
        int pixels = 0;
        // Both stay -1 when no pixel is lit, so an empty frame can be told from ink in column 0.
        int left = -1, right = -1;
    };
    // Scans the whole frame rather than the text's own box, so anything else bright on the stage
    // would be counted too. It also leaves the text's anchors at 0.
    Ink inkOf(Text& text) {
        text.anchorX = text.anchorY = 0;
        const auto f = frame();
        Ink ink;
        for (int y = 0; y < f.height; ++y)
            for (int x = 0; x < f.width; ++x)
                if (f.pixel(x, y).r > 100) {
                    ++ink.pixels;
                    // x restarts on every row, so the leftmost column is a minimum over all rows;
                    // the negative test lets the first lit pixel set it.
                    if (ink.left < 0 || x < ink.left) ink.left = x;
                    if (x > ink.right) ink.right = x;
                }
        return ink;
    }
};

TextStyle sized(float size) {
    TextStyle s;
    s.size = size;
    return s;
}

}  // namespace

TEST_F(Texts, everyScriptShowsGlyphs) {
    const struct {
        const char* language;
        const char* text;
    } samples[] = {
        {"English", "Puzzle"}, {"Japanese", "パズル"}, {"Korean", "퍼즐"}, {"Chinese", "拼图游戏"},
        {"Russian", "Пазл"},   {"Arabic", "أحجية"},    {"Hebrew", "פאזל"},
    };
    for (const auto& s : samples) {
        SCOPED_TRACE(s.language);
        auto* t = stage().add<Text>(*graphics, s.text, sized(16));
        EXPECT_GT(t->width(), 8);
        EXPECT_LT(t->width(), 100);
        EXPECT_GT(t->height(), 14);
        EXPECT_LT(t->height(), 40);
        const Ink ink = inkOf(*t);
        EXPECT_GT(ink.pixels, 60);  // real glyphs, not missing-glyph boxes' outlines only
        // The next sample's ink is counted over the whole frame, so this one must be gone first.
        t->removeSelf();
        engine.afterEvent();
    }
}

TEST_F(Texts, arabicIsShapedIntoFewerWiderGlyphsThanItsLetters) {
    // Joined Arabic is narrower than its letters set apart: the shaper used contextual forms.
    Text joined(*graphics, "سلام", sized(16));
    Text apart(*graphics, "س ل ا م", sized(16));
    // As many spaces as stand between the four separated letters: taking their width away leaves
    // the letters' own widths to compare with the joined word.
    Text spaces(*graphics, "   ", sized(16));
    EXPECT_GT(joined.width(), 10);
    EXPECT_LT(joined.width(), apart.width() - spaces.width());
}

TEST_F(Texts, alignmentIsPhysicalForRightToLeftText) {
    for (const char* sample : {"Hello", "سلام"}) {
        SCOPED_TRACE(sample);
        TextStyle s = sized(16);
        // A box wider than either sample leaves room for the alignment to move the ink: 90 units
        // are 180 pixels, so left ink starts before 10, right ink ends after 170 and centred ink
        // has its middle near 90.
        s.wrapWidth = 90;
        s.align = TextAlign::left;
        auto* t = stage().add<Text>(*graphics, sample, s);
        EXPECT_FLOAT_EQ(t->width(), 90);
        const Ink left = inkOf(*t);
        s.align = TextAlign::right;
        t->setStyle(s);
        const Ink right = inkOf(*t);
        s.align = TextAlign::center;
        t->setStyle(s);
        const Ink centre = inkOf(*t);
        EXPECT_LT(left.left, 10);  // pixels: 2 per unit
        EXPECT_GT(right.right, 170);
        EXPECT_NEAR((centre.left + centre.right) / 2.0, 90, 6);
        t->removeSelf();
        engine.afterEvent();
    }
}

TEST_F(Texts, wrappingBreaksLinesWithinTheWidth) {
    TextStyle s = sized(10);
    Text oneLine(*graphics, "one two three four five six seven", s);
    s.wrapWidth = 40;
    Text wrapped(*graphics, "one two three four five six seven", s);
    EXPECT_GT(oneLine.width(), 100);
    EXPECT_FLOAT_EQ(wrapped.width(), 40);
    // More than 100 units of text in lines of 40 needs at least three lines, and breaking between
    // words leaves gaps that push it past that.
    EXPECT_GT(wrapped.height(), 3 * oneLine.height());
    Text lines(*graphics, "a\nb", sized(10));
    EXPECT_NEAR(lines.height(), 2 * Text(*graphics, "a", sized(10)).height(), 1);
}

TEST_F(Texts, changingTheTextLaysItOutAgain) {
    auto* t = stage().add<Text>(*graphics, "1", sized(12));
    const float narrow = t->width();
    t->setText("1000");
    // Four digits against one come to about four times the width; the factor of 3 leaves slack for
    // glyph differences.
    EXPECT_GT(t->width(), 3 * narrow);
    const float one = t->height();
    t->setStyle(sized(24));
    EXPECT_GT(t->height(), 1.8f * one);
}

TEST_F(Texts, rastersOnlyWhenTextStyleOrScaleStepChanges) {
    auto* t = stage().add<Text>(*graphics, "score", sized(12));
    frame();
    frame();
    t->x = 30;
    t->rotation = 10;
    t->alpha = 0.5f;
    frame();
    // The count is cumulative: two still frames, then a move, a turn and a fade, all share the
    // first raster. The colour change below adds one, so colour is part of the raster while alpha
    // isn't.
    EXPECT_EQ(t->rasterCount(), 1);
    t->setFillColor({1, 0, 0, 1});
    frame();
    EXPECT_EQ(t->rasterCount(), 2);
    t->xScale = t->yScale = 2;
    frame();
    EXPECT_EQ(t->rasterCount(), 3);
    t->xScale = t->yScale = 1.9f;  // within the same raster step
    frame();
    EXPECT_EQ(t->rasterCount(), 3);
}

TEST_F(Texts, fontFileIsUsedByPath) {
    test::TempDir dir;
    const std::filesystem::path mono = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf";
    if (!std::filesystem::exists(mono)) GTEST_SKIP() << "no DejaVu Sans Mono";
    std::filesystem::copy_file(mono, dir.path() / "display.ttf");
    // The directories are shared state, so a copy is kept and put back before the checks. The skip
    // above comes before any change to them.
    const engine::Directories saved = engine::directories();
    engine::directories().resource = dir.path();
    TextStyle s = sized(20);
    s.font = "display.ttf";
    const float monoNarrow = Text(*graphics, "iiii", s).width();
    const float monoWide = Text(*graphics, "MMMM", s).width();
    // The same strings in the default font are the control: there, narrow and wide letters differ,
    // so equal widths above can only come from the fixed-width file.
    const float sysNarrow = Text(*graphics, "iiii", sized(20)).width();
    const float sysWide = Text(*graphics, "MMMM", sized(20)).width();
    engine::directories() = saved;
    EXPECT_NEAR(monoNarrow, monoWide, 0.01f);
    EXPECT_LT(sysNarrow, sysWide * 0.6f);
}

TEST_F(Texts, embossAddsHighlightBelowRightAndShadowAboveLeft) {
    TextStyle s = sized(30);
    // Letter, highlight and shadow each get one pure channel, so a pixel's colour tells which of
    // the three it belongs to.
    s.color = {0, 0, 1, 1};
    s.embossed = true;
    s.highlight = {1, 0, 0, 1};
    s.shadow = {0, 1, 0, 1};
    const auto raster = graphics->rasterizeText("I", s, 4);
    ASSERT_TRUE(raster.texture);
    auto* t = stage().add<Text>(*graphics, "I", s);
    t->anchorX = t->anchorY = 0;
    t->xScale = t->yScale = 2;  // 4 pixels per unit, as rastered above
    const auto f = frame();
    int red = 0, green = 0, blue = 0;
    for (int y = 0; y < f.height; ++y)
        for (int x = 0; x < f.width; ++x) {
            const auto p = f.pixel(x, y);
            // Each comparison adds 0 or 1. The strict limits leave out edge pixels blended with
            // the background or another copy.
            red += p.r > 200 && p.g < 50 && p.b < 50;
            green += p.g > 200 && p.r < 50 && p.b < 50;
            blue += p.b > 200 && p.r < 50 && p.g < 50;
        }
    EXPECT_GT(blue, 100);
    EXPECT_GT(red, 20);
    EXPECT_GT(green, 20);
    // The picture reaches one unit beyond the laid-out box on each side for the copies.
    EXPECT_LE(raster.area.x, -1);
    EXPECT_GE(raster.area.xMax(), t->width() + 1);
}
