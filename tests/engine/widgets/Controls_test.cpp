// Buttons, image buttons, switches and sliders under the finger.

#include <gtest/gtest.h>

#include "WidgetFixture.hpp"
#include "engine/display/Image.hpp"
#include "engine/display/PixelImage.hpp"
#include "support/ScratchDir.hpp"

namespace engine::widgets::test {
namespace {

// --- Buttons ---

struct ReleaseCase {
    const char* what;
    std::vector<Vec2> path;  // down at the first point, through the others, lifted at the last
    // Tells whether onRelease has to run. onPress is expected exactly once whatever the value,
    // because it fires on touch down.
    bool fires;
};

class ButtonRelease : public WidgetTest, public ::testing::WithParamInterface<ReleaseCase> {};

// A 100 x 50 button centred on (200, 100): it spans x 150..250, y 75..125.
TEST_P(ButtonRelease, firesOnlyWhenTheFingerLiftsOverIt) {
    const ReleaseCase& c = GetParam();
    int pressed = 0, released = 0;
    Button* button = screen().insert(gui().newButton(
        {.label = "OK", .width = 100, .height = 50, .onPress = [&] { ++pressed; }, .onRelease = [&] { ++released; }}));
    button->x = 200;
    button->y = 100;
    began(c.path.front());
    // Plays the points between the first and the last. A path of two points skips the loop;
    // {200,100}, {200,200}, {210,110} moves to (200,200) here and to (210,110) below.
    for (std::size_t i = 1; i + 1 < c.path.size(); ++i) moved(c.path[i]);
    // The finger is moved to the last point before it lifts there, so the button has already
    // judged that position when the touch ends.
    moved(c.path.back());
    ended(c.path.back());
    // Still 1 for the path that leaves the button and returns: sliding back on shows the button
    // pressed again but is not a second press.
    EXPECT_EQ(pressed, 1);
    EXPECT_EQ(released, c.fires ? 1 : 0);
    EXPECT_FALSE(button->isPressed());
}

// With the button spanning 150..250 by 75..125, (160,80) and (245,120) are near opposite corners
// yet inside, (300,100) is 50 past the right edge and (200,200) is 75 below the bottom one.
INSTANTIATE_TEST_SUITE_P(Paths, ButtonRelease,
                         ::testing::Values(ReleaseCase{"lifted where it went down", {{200, 100}, {200, 100}}, true},
                                           ReleaseCase{"lifted elsewhere on it", {{160, 80}, {245, 120}}, true},
                                           ReleaseCase{"slid off and lifted outside", {{200, 100}, {300, 100}}, false},
                                           ReleaseCase{
                                               "slid off and back on", {{200, 100}, {200, 200}, {210, 110}}, true}));

TEST_F(WidgetTest, aButtonShowsItsPressedFaceOnlyWhileTheFingerIsOverIt) {
    Button* button = screen().insert(gui().newButton({.label = "OK", .width = 100, .height = 50}));
    button->x = 200;
    button->y = 100;
    // Fatal on failure, since the lambda below dereferences this pointer.
    ASSERT_NE(button->pressedFace(), nullptr);
    // Checks both faces together, so it is also false if the two were visible at once or both
    // hidden.
    auto showsPressed = [&] { return button->pressedFace()->isVisible && !button->face()->isVisible; };
    EXPECT_FALSE(showsPressed());
    began({200, 100});
    EXPECT_TRUE(showsPressed());
    // The finger stays down while it is off the button; the next move shows that the same touch
    // can bring the pressed face back.
    moved({300, 100});
    EXPECT_FALSE(showsPressed());
    moved({200, 100});
    EXPECT_TRUE(showsPressed());
    ended({200, 100});
    EXPECT_FALSE(showsPressed());
    EXPECT_EQ(button->label(), "OK");
}

TEST_F(WidgetTest, aCancelledTouchNeverFiresAndADisabledButtonLetsTouchesThrough) {
    // Added before the button and therefore beneath it. It records the phases of the touches that
    // reach it.
    auto* below = screen().add<TouchPad>(480, 320);
    int released = 0;
    Button* button = screen().insert(gui().newButton({.label = "OK", .onRelease = [&] { ++released; }}));
    button->x = 200;
    button->y = 100;
    began({200, 100});
    // Ends the touch without a lift. That onRelease stayed silent is checked further down, where
    // released must still be 0 after both this and the tap on the disabled button.
    engine.input().cancelAllTouches();
    EXPECT_FALSE(button->isPressed());
    // The button took the touch when it began, so the pad saw neither the start nor the
    // cancellation.
    EXPECT_TRUE(below->phases.empty());

    button->setEnabled(false);
    tap({200, 100});
    EXPECT_EQ(released, 0);
    // Exactly one tap's worth of phases: the tap fell through the disabled button, and nothing is
    // left over from the cancelled touch.
    EXPECT_EQ(below->phases, (std::vector<std::string>{"began", "ended"}));

    button->setEnabled(true);
    tap({200, 100});
    EXPECT_EQ(released, 1);
}

TEST_F(WidgetTest, aSecondFingerDoesNotPressAHeldButtonAgain) {
    // Needed for the two touches below, told apart by their ids 1 and 2, to be down together.
    engine.input().setMultitouch(true);
    int pressed = 0, released = 0;
    Button* button = screen().insert(gui().newButton(
        {.label = "OK", .width = 100, .height = 50, .onPress = [&] { ++pressed; }, .onRelease = [&] { ++released; }}));
    button->x = 200;
    button->y = 100;
    began({200, 100}, 1);
    began({210, 100}, 2);
    ended({210, 100}, 2);
    // The second finger lifted while over the button, yet the button still belongs to the first
    // one. Its release must wait for touch 1 to end.
    EXPECT_TRUE(button->isPressed());
    ended({200, 100}, 1);
    EXPECT_EQ(pressed, 1);
    EXPECT_EQ(released, 1);
}

TEST_F(WidgetTest, anImageButtonSwapsItsPicturesAndTakesTheirSize) {
    ::test::ScratchDir dir("image-button");
    Graphics& g = engine.graphics();
    // Both pictures are 40 x 30, the size the button must report later, as its options give no
    // width or height. Fatal on failure, because the button needs the files.
    ASSERT_TRUE(g.savePng(PixelImage(40, 30, {255, 0, 0, 255}), dir.path() / "up.png"));
    ASSERT_TRUE(g.savePng(PixelImage(40, 30, {0, 255, 0, 255}), dir.path() / "down.png"));
    int released = 0;
    ImageButton* button = screen().insert(gui().newImageButton({.defaultFile = (dir.path() / "up.png").string(),
                                                                .overFile = (dir.path() / "down.png").string(),
                                                                .onRelease = [&] { ++released; }},
                                                               "BUT_PLAY"));
    button->x = 100;
    button->y = 100;
    EXPECT_FLOAT_EQ(button->width(), 40);
    EXPECT_FLOAT_EQ(button->height(), 30);
    EXPECT_EQ(gui().widget("BUT_PLAY"), button);

    // Inside the button, which spans 80..120 by 85..115 around (100,100).
    began({110, 110});
    EXPECT_TRUE(button->pressedFace()->isVisible);
    EXPECT_FALSE(button->face()->isVisible);
    ended({110, 110});
    EXPECT_EQ(released, 1);

    // A resize has to reach both faces, including the one not showing, or the picture would change
    // size on the next press. One dimension is checked on each face.
    button->setSize(80, 60);
    EXPECT_FLOAT_EQ(button->face()->width(), 80);
    EXPECT_FLOAT_EQ(button->pressedFace()->height(), 60);
}

TEST_F(WidgetTest, anImageButtonWithOnePictureStaysPressableWhenThePictureIsMissing) {
    int released = 0;
    // Built directly from the input and graphics services instead of through the kit. The explicit
    // 27 x 27 size gives the button an area to hit although no picture can be loaded.
    ImageButton* button = screen().insert(std::make_unique<ImageButton>(
        engine.input(), engine.graphics(),
        ImageButtonOptions{
            .defaultFile = "no/such/picture.png", .width = 27, .height = 27, .onRelease = [&] { ++released; }}));
    button->x = 50;
    button->y = 50;
    // Without an overFile there is no pressed face, so pressing and releasing must cope with a
    // null one, as the tap below shows.
    EXPECT_EQ(button->pressedFace(), nullptr);
    tap({50, 50});
    EXPECT_EQ(released, 1);
}

// --- Switches ---

TEST_F(WidgetTest, aSwitchFlipsOnReleaseAndCallsBackWithTheNewState) {
    std::vector<bool> changes;
    Switch* toggle = screen().insert(
        gui().newSwitch({.name = "musicSwitch", .on = true, .onChange = [&](bool on) { changes.push_back(on); }}));
    toggle->x = 200;
    toggle->y = 100;
    tap({200, 100});
    EXPECT_FALSE(toggle->isOn());
    tap({200, 100});
    EXPECT_TRUE(toggle->isOn());
    began({200, 100});
    moved({400, 300});
    ended({400, 300});  // lifted off the switch: no change
    // Starting from on, the first tap reports false and the second true. The touch that slid away
    // adds no entry.
    EXPECT_EQ(changes, (std::vector<bool>{false, true}));

    toggle->setOn(false);  // set from code: no callback
    EXPECT_FALSE(toggle->isOn());
    EXPECT_EQ(changes.size(), 2u);
    EXPECT_EQ(gui().find<Switch>("musicSwitch"), toggle);
}

// --- Sliders ---

// A 200 x 20 slider centred on (200, 100): the knob's centre travels x 110..290.
class SliderTest : public WidgetTest {
protected:
    // Puts a slider on the screen and routes its onChange into `values`. The fixture is captured
    // by `this`, so the callback relies on the fixture outliving the slider's use.
    Slider& makeSlider(SliderRange range) {
        slider = screen().insert(gui().newSlider(
            {.range = range, .width = 200, .height = 20, .onChange = [this](double v) { values.push_back(v); }}));
        slider->x = 200;
        slider->y = 100;
        return *slider;
    }
    // Set by makeSlider and null before that. The screen holds the slider; this is a plain pointer
    // to it.
    Slider* slider = nullptr;
    // What onChange reported, in order. Values set from code must not show up here.
    std::vector<double> values;
};

TEST_F(SliderTest, theKnobFollowsTheFingerInWholeStepsAndReportsEachChange) {
    // A step of 50 from -100 to 50 leaves four possible values: -100, -50, 0 and 50.
    makeSlider({.min = -100, .max = 50, .step = 50, .value = 0});
    EXPECT_DOUBLE_EQ(slider->value(), 0);
    began({110, 100});  // the left end
    moved({125, 100});  // a twelfth of the way: still -100 after stepping
    moved({250, 130});  // off the slider the knob still follows: 7/9 of the way, 16.7 -> 0
    moved({400, 100});  // past the right end
    ended({400, 100});
    // Four finger positions give three entries, since the move to x 125 leaves the value at -100
    // and an unchanged value is not reported. The jump from -100 to 0 does not report the -50 it
    // passes, and lifting adds nothing.
    EXPECT_EQ(values, (std::vector<double>{-100, 0, 50}));
    EXPECT_DOUBLE_EQ(slider->value(), 50);
}

TEST_F(SliderTest, valuesSetFromCodeAreClampedAndSteppedWithoutCallbacks) {
    // 0.5 lies halfway between the steps 0.4 and 0.6 and is expected to go up. The comparisons
    // allow a tiny error because multiples of 0.2 are not exact in binary.
    makeSlider({.min = 0.2, .max = 1, .step = 0.2, .value = 0.5});
    EXPECT_NEAR(slider->value(), 0.6, 1e-9);
    // 7 is above the range and becomes 1; -3 below it becomes 0.2.
    slider->setValue(7);
    EXPECT_NEAR(slider->value(), 1, 1e-9);
    slider->setValue(-3);
    EXPECT_NEAR(slider->value(), 0.2, 1e-9);
    EXPECT_TRUE(values.empty());
}

TEST_F(SliderTest, aRangeGivenBackwardsIsTurnedRoundAndAZeroStepIsContinuous) {
    // The ends are swapped, giving 0..10, and 2.5 is kept as it is because there is no step to
    // round it to.
    makeSlider({.min = 10, .max = 0, .step = 0, .value = 2.5});
    EXPECT_DOUBLE_EQ(slider->minimum(), 0);
    EXPECT_DOUBLE_EQ(slider->maximum(), 10);
    EXPECT_DOUBLE_EQ(slider->value(), 2.5);
    // x 200 is the middle of the knob's travel: (200 - 110) / 180 = 0.5, and half of 0..10 is 5.
    tap({200, 100});
    EXPECT_NEAR(slider->value(), 5, 1e-5);
}

}  // namespace
}  // namespace engine::widgets::test
