// The window kit: windows by name, modality, closing, fading in, panel touches, row layout,
// named widgets, orientations and the "windows" dump.

#include "engine/widgets/Gui.hpp"

#include <gtest/gtest.h>

#include "WidgetFixture.hpp"

namespace engine::widgets::test {
namespace {

using Names = std::vector<std::string>;

// --- Windows by name ---

TEST_F(WidgetTest, windowsOpenLookUpAndCloseByName) {
    Window& settings = gui().openWindow({.name = "Window", .title = "Settings", .width = 420, .height = 300});
    Window& gate = gui().openWindow({.name = "WIN_PARENT_LOCK", .title = "Ask a grown-up"});
    EXPECT_EQ(gui().window("Window"), &settings);
    EXPECT_EQ(gui().window("WIN_PARENT_LOCK"), &gate);
    EXPECT_EQ(gui().window("nothing"), nullptr);
    // Names come in the order the windows were opened, not sorted: \"WIN_PARENT_LOCK\" would sort
    // before \"Window\".
    EXPECT_EQ(gui().windowNames(), (Names{"Window", "WIN_PARENT_LOCK"}));
    EXPECT_EQ(settings.parent(), &engine.windowLayer());
    EXPECT_EQ(settings.title(), "Settings");

    // The result tells whether a window of that name was open, so the same call returns false the
    // second time. The reference `gate` must not be used from here on.
    EXPECT_TRUE(gui().destroyWindow("WIN_PARENT_LOCK"));
    EXPECT_EQ(gui().window("WIN_PARENT_LOCK"), nullptr);
    EXPECT_FALSE(gui().destroyWindow("WIN_PARENT_LOCK"));
    EXPECT_EQ(gui().windowNames(), (Names{"Window"}));
}

TEST_F(WidgetTest, openingANameThatIsOpenReplacesTheOldWindow) {
    Window& first = gui().openWindow({.name = "WIN_PARENT_LOCK", .title = "1 + 1 = ?"});
    // A handle turns false once its object is gone, which lets the test ask about the old window
    // without touching `first` after it was replaced.
    Handle<DisplayObject> old(&first);
    Window& second = gui().openWindow({.name = "WIN_PARENT_LOCK", .title = "2 + 2 = ?"});
    EXPECT_FALSE(old);
    EXPECT_EQ(gui().window("WIN_PARENT_LOCK"), &second);
    // The old window left the layer as well as the name table; otherwise there would be two
    // children.
    EXPECT_EQ(engine.windowLayer().numChildren(), 1);
}

TEST_F(WidgetTest, destroyAllRemovesEveryWindowAndEveryNamedWidget) {
    Window& w = gui().openWindow({.name = "Window"});
    // It cannot be looked up by name, so the child count of the window layer is what proves that
    // it went.
    gui().openWindow({});  // unnamed windows go too
    // One named widget sits inside a window and the other directly on the screen, so destroyAll
    // cannot pass by removing windows alone.
    w.addRow().insert(gui().newSwitch({.name = "musicSwitch"}));
    auto* loose = screen().insert(gui().newButton({.name = "rateButton", .label = "Rate"}));
    EXPECT_EQ(gui().widgetNames(), (Names{"musicSwitch", "rateButton"}));

    gui().destroyAll();
    EXPECT_EQ(engine.windowLayer().numChildren(), 0);
    // The pointer is read after destroyAll, so a removed widget still has to exist at this point,
    // merely marked as removed.
    EXPECT_TRUE(loose->isRemoved());
    EXPECT_EQ(gui().window("Window"), nullptr);
    EXPECT_EQ(gui().widget("musicSwitch"), nullptr);
    EXPECT_TRUE(gui().widgetNames().empty());
}

TEST_F(WidgetTest, namedWidgetsAreForgottenWhenTheyGoAndANewOneTakesTheName) {
    auto* a = screen().insert(gui().newLabel({.name = "soundSliderLabel", .text = "Sound"}));
    EXPECT_EQ(gui().find<Label>("soundSliderLabel"), a);
    // The name is taken, but by a label: a lookup with the wrong type gives null instead of a bad
    // cast.
    EXPECT_EQ(gui().find<Button>("soundSliderLabel"), nullptr);
    // The widget is removed directly, not through the kit, and its name must be freed all the
    // same.
    a->removeSelf();
    EXPECT_EQ(gui().widget("soundSliderLabel"), nullptr);
    auto* b = screen().insert(gui().newLabel({.name = "soundSliderLabel", .text = "Sound"}));
    // Both labels are alive under one name, and the lookup follows the newer one.
    auto* c = screen().insert(gui().newLabel({.name = "soundSliderLabel", .text = "Sounds"}));
    EXPECT_EQ(gui().widget("soundSliderLabel"), c);
    EXPECT_TRUE(gui().destroyWidget("soundSliderLabel"));
    EXPECT_TRUE(c->isRemoved());
    EXPECT_FALSE(b->isRemoved());
    // Destroying `c` does not hand the name back to `b`: the older label stays on the screen but
    // can no longer be reached by name.
    EXPECT_FALSE(gui().destroyWidget("soundSliderLabel"));
}

// --- Modality, closing, fading ---

TEST_F(WidgetTest, aModalWindowTakesEveryTouchAndAPlainOneOnlyThoseOnIt) {
    // Lies under the windows and counts what gets past them. A tap that reaches it adds two
    // phases, \"began\" and \"ended\".
    auto* below = screen().add<TouchPad>(480, 320);
    // Opens centred on (240,160) and 100 wide, so it covers x 190..290 and (20,20) is well off it.
    gui().openWindow({.name = "plain", .width = 100, .modal = false});
    tap({20, 20});
    EXPECT_EQ(below->phases.size(), 2u);
    tap({240, 160});  // on the window's panel
    EXPECT_EQ(below->phases.size(), 2u);

    // Modal without saying so: that is the default, which is why the plain window had to switch it
    // off. The tap at (20,20) is off this panel too but no longer reaches the pad.
    gui().openWindow({.name = "modal", .width = 100});
    tap({20, 20});
    EXPECT_EQ(below->phases.size(), 2u);
    gui().destroyWindow("modal");
    tap({20, 20});
    // Up from 2 to 4: with the modal window gone, the plain one that is still open lets the tap
    // through again.
    EXPECT_EQ(below->phases.size(), 4u);
}

TEST_F(WidgetTest, theCloseButtonClosesTheWindowAndRunsOnCloseButDestroyingDoesNot) {
    int closed = 0;
    Window& w = gui().openWindow(
        {.name = "WIN_PARENT_LOCK", .title = "Grown-ups", .width = 300, .closeButton = true, .onClose = [&] {
             ++closed;
         }});
    Button* close = w.closeButton();
    ASSERT_NE(close, nullptr);
    // Copied before the tap, because the tap closes the window and neither `w` nor `close` may be
    // used after it.
    const Rect r = close->contentBounds();
    EXPECT_GT(r.x, w.contentBounds().xMax() - 60) << "in the top-right corner";
    EXPECT_LT(r.y, w.contentBounds().y + 40);
    tap({r.x + r.width / 2, r.y + r.height / 2});
    EXPECT_EQ(gui().window("WIN_PARENT_LOCK"), nullptr);
    EXPECT_EQ(closed, 1);

    // Shares the counter with the first window, so an onClose run by destroyWindow would raise it
    // to 2.
    gui().openWindow({.name = "again", .closeButton = true, .onClose = [&] { ++closed; }});
    gui().destroyWindow("again");
    EXPECT_EQ(closed, 1);
}

TEST_F(WidgetTest, aWindowFadesInAndBlocksTouchesFromTheStart) {
    auto* below = screen().add<TouchPad>(480, 320);
    Window& w = gui().openWindow({.name = "WIN_PARENT_LOCK", .fadeInTime = 500});
    EXPECT_FLOAT_EQ(w.alpha, 0);
    // The window is modal by default, and being fully transparent at this moment must not let the
    // tap through.
    tap({20, 20});
    EXPECT_TRUE(below->phases.empty());
    // The fade is linear: 250 of 500 ms gives an alpha of 0.5.
    advance(250);
    EXPECT_NEAR(w.alpha, 0.5f, 0.01f);
    advance(250);
    EXPECT_FLOAT_EQ(w.alpha, 1);
}

TEST_F(WidgetTest, thePanelReportsPressDragAndReleaseAndRaisesTheWindow) {
    Names seen;
    // Makes a handler that appends a fixed word. `what` is captured by value because the handler
    // is called long after `report` has returned; `seen` is captured by reference so that all
    // three handlers fill one list.
    auto report = [&](const char* what) { return [&seen, what](const TouchEvent&) { seen.push_back(what); }; };
    Window& lower = gui().openWindow({.name = "lower",
                                      .width = 200,
                                      .draggable = true,
                                      .modal = false,
                                      .onPress = report("pressed"),
                                      .onDrag = report("dragged"),
                                      .onRelease = report("released")});
    // Covers x 350..450, while the lower window covers 140..340 around the centre of the screen.
    // The touch at (150,160) therefore hits the lower one alone.
    Window& upper = gui().openWindow({.name = "upper", .width = 100, .position = Vec2{400, 160}, .modal = false});
    began({150, 160});
    // Later children are drawn on top, so index 1 of two is the front. Pressing the panel moved
    // the window there from index 0.
    EXPECT_EQ(engine.windowLayer().child(1), &lower) << "raised above the other window";
    moved({400, 150});  // over the other window: the dragged one keeps the finger
    ended({400, 150});
    EXPECT_EQ(seen, (Names{"pressed", "dragged", "released"}));
    // The window moves by the finger's own distance and does not jump to it: 240 + (400 - 150) =
    // 490 across and 160 + (150 - 160) = 150 down.
    EXPECT_FLOAT_EQ(lower.x, 490);
    EXPECT_FLOAT_EQ(lower.y, 150);

    Window& fixed = gui().openWindow(
        {.name = "fixed", .width = 100, .position = Vec2{60, 60}, .raiseOnTap = false, .modal = false});
    // A new window opens in front, so it is sent to the back first; otherwise the check for index
    // 0 could not show that the press left the order alone.
    fixed.toBack();
    began({60, 60});
    moved({90, 90});
    ended({90, 90});
    EXPECT_EQ(engine.windowLayer().child(0), &fixed);
    // Dragging has to be asked for: the finger went 30 to the right and the window stayed.
    EXPECT_FLOAT_EQ(fixed.x, 60);
    (void)upper;
}

// --- Layout ---

TEST_F(WidgetTest, rowsStackBelowTheTitleAndAFittedWindowTakesTheirHeight) {
    const Theme& t = gui().theme();
    // No height is given, so layout() fits the window to its rows.
    Window& w = gui().openWindow({.name = "Window", .title = "Settings", .width = 300, .margin = 20});
    WindowRow& music = w.addRow(RowArrangement::spread);
    Label* label = music.insert(gui().newLabel({.text = "Music"}));
    Switch* toggle = music.insert(gui().newSwitch({.name = "musicSwitch"}));
    WindowRow& buttons = w.addRow(RowArrangement::center);
    std::vector<Button*> digits;
    for (const char* d : {"1", "2", "3"})
        digits.push_back(buttons.insert(gui().newButton({.label = d, .width = 50, .height = 40})));
    // Sizes and positions are settled here; the measurements below would be meaningless before it.
    w.layout();

    // The first row is as tall as its taller item, whichever that is in the theme, and the second
    // as tall as its 40 high buttons, with one row spacing between them.
    const float rowsHeight = std::max(label->height(), toggle->height()) + t.sizes.rowSpacing + 40;
    // From top to bottom: title bar, margin of 20, rows, margin of 20.
    EXPECT_FLOAT_EQ(w.height(), t.sizes.titleBarHeight + 20 + rowsHeight + 20);
    EXPECT_FLOAT_EQ(w.y, 160) << "the window stays centred";
    const Rect frame = w.contentBounds();
    // A spread row pushes its first item against the left margin and its last against the right
    // one.
    EXPECT_NEAR(label->contentBounds().x, frame.x + 20, 0.01);
    EXPECT_NEAR(toggle->contentBounds().xMax(), frame.xMax() - 20, 0.01);
    EXPECT_NEAR(label->contentBounds().y + label->height() / 2, toggle->contentBounds().y + toggle->height() / 2, 0.01)
        << "centred on one line";
    EXPECT_GE(label->contentBounds().y, frame.y + t.sizes.titleBarHeight + 20 - 0.01);
    // Three buttons as a cluster in the middle, item spacing apart.
    const float clusterLeft = digits.front()->contentBounds().x;
    const float clusterRight = digits.back()->contentBounds().xMax();
    // Equal free space on both sides is what makes the cluster centred, whatever the item spacing
    // is.
    EXPECT_NEAR(clusterLeft - frame.x, frame.xMax() - clusterRight, 0.01);
    EXPECT_NEAR(digits[1]->contentBounds().x - digits[0]->contentBounds().xMax(), t.sizes.itemSpacing, 0.01);
}

TEST_F(WidgetTest, aFixedHeightSpreadsTheRowsAndAnEmptyWindowKeepsItsMinimum) {
    Window& w = gui().openWindow({.width = 300, .height = 300, .margin = 20});
    for (int i = 0; i < 3; ++i) w.addRow().insert(gui().newButton({.label = "x", .width = 60, .height = 40}));
    w.layout();
    EXPECT_FLOAT_EQ(w.height(), 300);
    // Measured from the window's top edge, so the result does not depend on where the window
    // stands.
    auto top = [&](int i) { return w.row(i)->child(0)->contentBounds().y - w.contentBounds().y; };
    // The margins take 40 and the rows 120 of the 300, leaving 140. It is shared by four gaps,
    // above, between and below the three rows, so each is 35: the first row starts at 55 and the
    // next ones follow 75 apart.
    const float gap = (300 - 40 - 3 * 40) / 4.0f;
    EXPECT_NEAR(top(0), 20 + gap, 0.01);
    EXPECT_NEAR(top(2) - top(1), 40 + gap, 0.01);

    // With no rows to fit, the minimum height decides.
    Window& empty = gui().openWindow({.width = 300, .minHeight = 50});
    empty.layout();
    EXPECT_FLOAT_EQ(empty.height(), 50);
}

TEST_F(WidgetTest, aWindowsOwnRowSpacingLetsMoreRowsSpreadOverAFixedHeight) {
    auto fill = [&](Window& w, int rows) {
        for (int i = 0; i < rows; ++i) w.addRow().insert(gui().newButton({.label = "x", .width = 60, .height = 40}));
        w.layout();
    };
    auto bottom = [](Window& w, int i) { return w.row(i)->child(0)->contentBounds().yMax() - w.contentBounds().y; };
    Window& themed = gui().openWindow({.name = "themed", .width = 300, .height = 300, .margin = 20});
    fill(themed, 6);
    // 280 is the bottom margin line, 300 - 20. Six rows need 240 of the 260 inside, and the 20
    // left over cannot hold the theme's spacing between them, so the rows overflow instead of
    // being squeezed.
    EXPECT_GT(bottom(themed, 5), 280) << "six rows at the theme's spacing run past the margin";
    Window& compact = gui().openWindow({.name = "compact", .width = 300, .height = 300, .margin = 20, .rowSpacing = 2});
    fill(compact, 6);
    // 20 spare units over seven gaps make about 2.86 each. That is more than the row spacing of 2,
    // so the rows are spread: in a window of fixed height the spacing acts as a lower limit.
    const float gap = (260 - 6 * 40) / 7.0f;
    EXPECT_NEAR(bottom(compact, 0), 20 + gap + 40, 0.01);
    EXPECT_NEAR(bottom(compact, 5), 280 - gap, 0.01);
    // In a fitted window the spacing is the gap itself: two rows of 40 with 4 between them and
    // margins of 20 come to 124.
    Window& fitted = gui().openWindow({.name = "fitted", .width = 300, .margin = 20, .rowSpacing = 4});
    fill(fitted, 2);
    EXPECT_FLOAT_EQ(fitted.height(), 20 + 40 + 4 + 40 + 20);
}

TEST_F(WidgetTest, aLabelCanSpanTheWindowAndCentreItsText) {
    Window& w = gui().openWindow({.width = 300, .margin = 20});
    // innerWidth() is the width less both margins, 300 - 40 = 260, and is already known before any
    // layout. A label this wide fills its row, so centring the row still leaves it at the left
    // margin.
    Label* sum =
        w.addRow(RowArrangement::center)
            .insert(gui().newLabel({.text = "3 + 4 = ?", .width = w.innerWidth(), .align = TextAlign::center}));
    w.layout();
    EXPECT_FLOAT_EQ(sum->width(), 260);
    EXPECT_NEAR(sum->contentBounds().x, w.contentBounds().x + 20, 0.01);
    // A width given in the options is kept when the text changes, so the sum stays centred in the
    // window.
    sum->setText("1 + 1 = ?");
    EXPECT_FLOAT_EQ(sum->width(), 260);
}

// --- Orientations, the dump, a kit without graphics ---

TEST_F(WidgetTest, theKitKeepsTheAllowedOrientations) {
    EXPECT_EQ(gui().allowedOrientations(), allOrientations());
    gui().setAllowedOrientations({Orientation::landscapeRight, Orientation::landscapeLeft});
    EXPECT_TRUE(gui().isOrientationAllowed(Orientation::landscapeLeft));
    EXPECT_FALSE(gui().isOrientationAllowed(Orientation::portrait));
    // Every orientation must survive the trip to its name and back; the line below shows that an
    // unknown name gives no value instead of some default.
    for (Orientation o : allOrientations()) EXPECT_EQ(orientationByName(toString(o)), o);
    EXPECT_EQ(orientationByName("sideways"), std::nullopt);
}

TEST_F(WidgetTest, theWindowsDumpShowsWindowsAndTheStateOfNamedWidgets) {
    Window& w = gui().openWindow({.name = "Window", .title = "Settings"});
    w.addRow().insert(gui().newSwitch({.name = "soundSwitch", .on = true}));
    w.addRow().insert(gui().newButton({.name = "okButton", .label = "Yes", .positive = true}));
    // Windows come as an array, while widgets are keyed by name, so a widget without a name could
    // not be looked up this way.
    const nlohmann::json dump = engine.dumps().collect("windows");
    EXPECT_EQ(dump["windows"][0]["name"], "Window");
    EXPECT_EQ(dump["windows"][0]["title"], "Settings");
    EXPECT_EQ(dump["widgets"]["soundSwitch"]["on"], true);
    EXPECT_EQ(dump["widgets"]["okButton"]["label"], "Yes");
    // All four are listed because nothing narrowed the allowed set in this test.
    EXPECT_EQ(dump["orientations"].size(), 4u);
}

TEST(GuiWithoutGraphics, textWidgetsNeedTheGraphicsServiceButSwitchesDoNot) {
    // An engine built without the fixture and given no graphics service. Labels need it to be made
    // and throw at once; a switch is created without it.
    Engine bare(ContentArea{});
    EXPECT_THROW(bare.gui().newLabel({.text = "Music"}), std::logic_error);
    EXPECT_NE(bare.gui().newSwitch({}), nullptr);
}

}  // namespace
}  // namespace engine::widgets::test
