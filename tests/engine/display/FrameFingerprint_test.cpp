// The fingerprint of a frame (what a window compares to skip drawing a frame it already shows):
// equal while nothing on screen changes, different for any change a person could see, and
// made without drawing a pixel.

#include <gtest/gtest.h>

#include <functional>

#include "RenderFixture.hpp"
#include "engine/display/Image.hpp"
#include "engine/display/Rectangle.hpp"
#include "engine/display/Text.hpp"

namespace {

class FrameFingerprint : public test::RenderTest {
protected:
    std::uint64_t fingerprint() { return graphics->frameFingerprint(engine.stage()); }
};

}  // namespace

TEST_F(FrameFingerprint, staysWhileNothingChangesAndFollowsEveryVisibleChange) {
    auto* box = stage().add<engine::Rectangle>(20, 10);
    box->x = 30;
    box->y = 30;
    auto* label = stage().add<engine::Text>(*graphics, "7%");
    label->x = 60;
    label->y = 40;
    auto* tile = stage().add<engine::Image>(*graphics, quadrants(8, 8));
    tile->x = 20;
    tile->y = 60;
    std::uint64_t still = fingerprint();
    EXPECT_EQ(fingerprint(), still);

    struct Change {
        const char* what;
        std::function<void()> make, undo;
    };
    const Change changes[] = {
        {"moved half a unit", [&] { box->x += 0.5f; }, [&] { box->x -= 0.5f; }},
        {"turned", [&] { tile->rotation = 5; }, [&] { tile->rotation = 0; }},
        {"faded", [&] { label->alpha = 0.5f; }, [&] { label->alpha = 1; }},
        {"hidden", [&] { tile->isVisible = false; }, [&] { tile->isVisible = true; }},
        {"recoloured",
         [&] {
             box->setFillColor({1, 0, 0, 1});
         },
         [&] {
             box->setFillColor({1, 1, 1, 1});
         }},
        {"new text", [&] { label->setText("8%"); }, [&] { label->setText("7%"); }},
        {"clear colour",
         [&] {
             graphics->setClearColor({0, 0, 1, 1});
         },
         [&] {
             graphics->setClearColor({0, 0, 0, 1});
         }},
    };
    for (const Change& c : changes) {
        SCOPED_TRACE(c.what);
        c.make();
        EXPECT_NE(fingerprint(), still);
        c.undo();
        // Undone, the screen is still again (a text rastered anew counts as a change once).
        still = fingerprint();
        EXPECT_EQ(fingerprint(), still);
    }
}

TEST_F(FrameFingerprint, drawsNothingOnTheTarget) {
    auto* box = stage().add<engine::Rectangle>(20, 10);
    box->x = 30;
    box->y = 30;
    const auto before = frame();
    box->setFillColor({1, 0, 0, 1});
    fingerprint();
    const auto after = graphics->readFrame();
    ASSERT_TRUE(after);
    EXPECT_TRUE(before.rgba == after->rgba);
}
