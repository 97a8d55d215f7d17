/*
 * Puts up alerts on a headless engine and checks their layout, touch and key handling, stacking
 * and removal. Tests show an alert through the engine's Alerts object, find its parts by name in
 * the alert layer and press them with simulated taps, drags and keys, or directly through the
 * alert host. The fixture's recorder collects the button indices that listeners hear, so an empty
 * list means no button was pressed. The last test runs the same alerts from a text script and
 * reads the driver's two output streams.
 */
#include "engine/system/Alerts.hpp"

#include <gtest/gtest.h>

#include <sstream>
#include <stdexcept>
#include <vector>

#include "engine/display/Rectangle.hpp"
#include "engine/display/Text.hpp"
#include "headless/HeadlessBackend.hpp"
#include "headless/ScriptDriver.hpp"

namespace {

using engine::DisplayObject;
using engine::Engine;
using engine::Group;
using engine::KeyPhase;
using engine::TouchPhase;
using engine::Vec2;
using engine::system::Alerts;

// Content units are half the screen pixels, so the 1136 by 640 screen of landscape() becomes the
// 568 by 320 content area that the expected positions are based on.
engine::GameHooks halfScaleHooks(std::function<void(Engine&)> start = nullptr) {
    engine::GameHooks hooks;
    hooks.contentSize = [](int w, int h) { return engine::ContentSize{w / 2.0f, h / 2.0f}; };
    hooks.start = std::move(start);
    return hooks;
}

engine::DeviceProfile landscape() {
    engine::DeviceProfile p;
    p.screenWidth = 1136;
    p.screenHeight = 640;
    return p;
}

// Searches depth first and returns the first match, testing a child before its descendants. The
// pointer is borrowed from the tree, so it must not be used once the alert has been taken down.
// With several alerts showing, the same part name occurs more than once, and only the first is
// found.
DisplayObject* findNamed(const Group& group, const std::string& name) {
    for (const auto& child : group.children()) {
        if (child->name == name) return child.get();
        if (auto* g = dynamic_cast<const Group*>(child.get()))
            if (auto* found = findNamed(*g, name)) return found;
    }
    return nullptr;
}

// Taps go to this point, so a test need not know where the layout placed a button.
Vec2 centreOf(const DisplayObject& o) {
    const engine::Rect r = o.contentBounds();
    return {r.x + r.width / 2, r.y + r.height / 2};
}

// Holds one engine per test. The order of the members matters: engine and alerts are references
// into backend, which therefore has to be built first and destroyed last.
class AlertsTest : public testing::Test {
protected:
    DisplayObject& part(const std::string& name) {
        DisplayObject* found = findNamed(engine.alertLayer(), name);
        // Throwing fails the test with the name of the missing part, where a null pointer would
        // crash the run.
        if (!found) throw std::runtime_error("no " + name + " in the alert layer");
        return *found;
    }
    // Records the indices the listener hears.
    Alerts::Listener recorder() {
        // Captures the fixture, so the listener may run at any time until the test ends.
        return [this](int index) { pressed.push_back(index); };
    }

    engine::headless::HeadlessBackend backend{halfScaleHooks(), landscape()};
    Engine& engine = backend.engine();
    Alerts& alerts = engine.system().alerts();
    std::vector<int> pressed;
};

TEST_F(AlertsTest, anAlertIsABackdropOverTheContentAndAPanelWithItsTextsAndButtons) {
    alerts.show("Save the picture?", "It goes to your photos.", {"Yes", "No"}, recorder());
    ASSERT_EQ(engine.alertLayer().numChildren(), 1);
    const engine::Rect backdrop = part("alertBackdrop").contentBounds();
    // The backdrop covers the whole content area: 1136 / 2 = 568 and 640 / 2 = 320.
    EXPECT_EQ(backdrop, (engine::Rect{0, 0, 568, 320}));
    EXPECT_EQ(dynamic_cast<engine::Text&>(part("alertTitle")).text(), "Save the picture?");
    EXPECT_EQ(dynamic_cast<engine::Text&>(part("alertMessage")).text(), "It goes to your photos.");

    const engine::Rect panel = part("alertPanel").contentBounds();
    const engine::Rect yes = part("alertButton1").contentBounds();
    const engine::Rect no = part("alertButton2").contentBounds();
    // The panel is centred on the content: 568 / 2 = 284 across and 320 / 2 = 160 down.
    EXPECT_NEAR(panel.x + panel.width / 2, 284, 0.01);
    EXPECT_NEAR(panel.y + panel.height / 2, 160, 0.01);
    for (const engine::Rect& b : {yes, no}) {
        EXPECT_GE(b.x, panel.x);
        EXPECT_LE(b.xMax(), panel.xMax());
        EXPECT_LE(b.yMax(), panel.yMax());
    }
    EXPECT_EQ(yes.y, no.y) << "two buttons stand in a row";
    EXPECT_LT(yes.x, no.x) << "the first button on the left";
    const engine::Rect message = part("alertMessage").contentBounds();
    EXPECT_LT(message.yMax(), yes.y) << "the message above the buttons";
}

TEST_F(AlertsTest, moreThanTwoButtonsStandInAColumnInTheirOrder) {
    alerts.show("Pick", "", {"One", "Two", "Three"});
    const engine::Rect a = part("alertButton1").contentBounds();
    const engine::Rect b = part("alertButton2").contentBounds();
    const engine::Rect c = part("alertButton3").contentBounds();
    EXPECT_EQ(a.x, b.x);
    EXPECT_LT(a.yMax(), b.y);
    EXPECT_LT(b.yMax(), c.y);
    // findNamed is used directly because part() would throw for the absent message.
    EXPECT_EQ(findNamed(engine.alertLayer(), "alertMessage"), nullptr) << "an empty message draws nothing";
}

TEST_F(AlertsTest, tappingAButtonClosesTheAlertAndCallsBackWithItsIndexFromOne) {
    // The index a listener hears counts from one, as the button names do: tapping alertButton2
    // reports 2. Each round shows a fresh alert, since the press has closed the previous one.
    for (int index : {1, 2}) {
        pressed.clear();
        alerts.show("Rate us", "Do you like the game?", {"Yes", "No"}, recorder());
        backend.tap(centreOf(part("alertButton" + std::to_string(index))));
        EXPECT_EQ(pressed, std::vector<int>{index});
        EXPECT_EQ(alerts.count(), 0u);
        EXPECT_EQ(engine.alertLayer().numChildren(), 0);
    }
}

TEST_F(AlertsTest, theBackdropTakesEveryTouchSoTheScreenBehindHearsNothing) {
    int behind = 0;
    auto* screen = engine.sceneLayer().add<engine::Rectangle>(568, 320);
    screen->anchorX = screen->anchorY = 0;
    // Both handlers count and claim what they get, so a raw touch or a tap that slips through the
    // alert would show up in `behind`.
    screen->setTouchHandler([&](const engine::TouchEvent&) {
        ++behind;
        return true;
    });
    screen->setTapHandler([&](const engine::TouchEvent&) {
        ++behind;
        return true;
    });
    alerts.show("Title", "Message", {"OK"}, recorder());
    backend.tap({10, 10});
    backend.drag({10, 10}, {550, 300}, 100);
    EXPECT_EQ(behind, 0);
    EXPECT_EQ(alerts.count(), 1u);
    // A further tap after the drag shows that the backdrop still swallows touches and that the
    // drag left no button half pressed.
    backend.tap({10, 10});
    EXPECT_TRUE(pressed.empty());
}

TEST_F(AlertsTest, onlyATouchThatBeganOnAButtonAndEndsOnItPressesIt) {
    alerts.show("Title", "Message", {"Yes", "No"}, recorder());
    const Vec2 yes = centreOf(part("alertButton1"));
    backend.drag({10, 10}, yes, 100);  // slid in from the backdrop
    backend.drag(yes, {10, 10}, 100);  // slid off the button
    EXPECT_TRUE(pressed.empty());
    EXPECT_EQ(alerts.count(), 1u);
    // Moving 30 units from the centre keeps the finger within the button, so a press survives
    // small movement. This comes last because it closes the alert that the two earlier drags must
    // leave alone.
    backend.drag(yes, yes + Vec2{30, 0}, 100);  // still on the button when it ends
    EXPECT_EQ(pressed, std::vector<int>{1});
}

// Follows the stack from top to bottom: pressing D on Second runs its listener, which puts Third
// above First; pressing E removes Third; then B on First is tapped. Hence the order "second 2",
// "third 1", "first 2".
TEST_F(AlertsTest, alertsStackAndThePressReachesTheTopmost) {
    std::vector<std::string> heard;
    const auto first =
        alerts.show("First", "", {"A", "B"}, [&](int i) { heard.push_back("first " + std::to_string(i)); });
    alerts.show("Second", "", {"C", "D"}, [&](int i) {
        heard.push_back("second " + std::to_string(i));
        // A listener runs after its alert left, so it may put up the next one.
        alerts.show("Third", "", {"E"}, [&](int j) { heard.push_back("third " + std::to_string(j)); });
    });
    const nlohmann::json d = alerts.describe();
    ASSERT_EQ(d.size(), 2u);
    // Index 0 is the topmost alert, so the list runs from the newest to the oldest.
    EXPECT_EQ(d[0]["title"], "Second");
    EXPECT_EQ(d[1]["title"], "First");
    EXPECT_EQ(d[1]["buttons"], (nlohmann::json{"A", "B"}));

    EXPECT_TRUE(engine.alertHost().pressTopmost(2).pressed);
    EXPECT_EQ(alerts.showing().front().title, "Third");
    EXPECT_TRUE(engine.alertHost().pressTopmost(1).pressed);
    EXPECT_TRUE(alerts.isShowing(first));
    // Third had a single button and Second is gone, so the only alertButton2 left belongs to
    // First.
    backend.tap(centreOf(part("alertButton2")));
    EXPECT_EQ(heard, (std::vector<std::string>{"second 2", "third 1", "first 2"}));
    EXPECT_EQ(engine.alertLayer().numChildren(), 0);
}

TEST_F(AlertsTest, aPressThatCannotBeDoneSaysWhyAndChangesNothing) {
    EXPECT_EQ(engine.alertHost().pressTopmost(1).error, "no alert is showing");
    alerts.show("Save?", "", {"Yes", "No"}, recorder());
    // Two buttons allow 1 and 2; the values tried lie on both sides of that range. The error names
    // the allowed range, and the alert stays up.
    for (int index : {0, 3, -1}) {
        const auto r = engine.alertHost().pressTopmost(index);
        EXPECT_FALSE(r.pressed);
        EXPECT_NE(r.error.find("buttons 1 to 2"), std::string::npos) << r.error;
    }
    EXPECT_TRUE(pressed.empty());
    EXPECT_EQ(alerts.count(), 1u);
}

TEST_F(AlertsTest, whileAnAlertShowsKeysStayWithItAndBackDismissesTheTopmost) {
    std::vector<std::string> gameKeys;
    auto listening = engine.input().addKeyListener([&](const engine::KeyEvent& e) {
        gameKeys.push_back(e.name + (e.phase == KeyPhase::down ? " down" : " up"));
        return true;
    });
    alerts.show("Under", "", {"OK"}, recorder());
    alerts.show("Over", "", {"OK"}, recorder());
    backend.key("a", KeyPhase::down);
    backend.key("a", KeyPhase::up);
    // Dismissal happens when the key goes down. The release that follows must not dismiss "Under"
    // as well, which is why the count and title are checked between the two.
    backend.key("back", KeyPhase::down);
    ASSERT_EQ(alerts.count(), 1u);
    EXPECT_EQ(alerts.showing().front().title, "Under");
    backend.key("back", KeyPhase::up);
    // deleteBack dismisses an alert just as back does.
    backend.key("deleteBack", KeyPhase::down);
    EXPECT_EQ(alerts.count(), 0u);
    backend.key("deleteBack", KeyPhase::up);  // its press closed the last alert; the release goes nowhere
    EXPECT_TRUE(gameKeys.empty());
    EXPECT_TRUE(pressed.empty()) << "a dismissed alert calls no listener";
    // While an alert is up, back is used for the dismissal and must not also ask the game to exit.
    EXPECT_FALSE(backend.exitRequested());
    // With no alert left, a new key press reaches the game's listener again.
    backend.key("b", KeyPhase::down);
    EXPECT_EQ(gameKeys, std::vector<std::string>{"b down"});
}

TEST_F(AlertsTest, closeTakesAnAlertDownWithoutItsListener) {
    const auto id = alerts.show("Gone soon", "", {}, recorder());
    EXPECT_EQ(alerts.showing().front().buttons, std::vector<std::string>{"OK"}) << "no buttons gives one OK";
    EXPECT_TRUE(alerts.close(id));
    // An id works once: closing an alert that is already gone reports false and does nothing.
    EXPECT_FALSE(alerts.close(id));
    EXPECT_FALSE(alerts.isShowing(id));
    // close was called directly and not from a simulated event, so the test runs the engine's
    // end-of-event step itself before looking at the layer.
    engine.afterEvent();
    EXPECT_EQ(engine.alertLayer().numChildren(), 0);
    EXPECT_TRUE(pressed.empty());
}

// The exception does not escape from the tap. It arrives at the error listener with its message,
// and the alert is gone even though its callback failed.
TEST_F(AlertsTest, aListenerThatThrowsIsReportedAndTheAlertIsStillGone) {
    std::vector<std::string> errors;
    auto hook =
        engine.systemEvents().addErrorListener([&](const engine::UnhandledError& e) { errors.push_back(e.message); });
    engine.systemEvents().setErrorEcho(nullptr);
    alerts.show("Oops", "", {"OK"}, [](int) { throw std::runtime_error("listener broke"); });
    backend.tap(centreOf(part("alertButton1")));
    EXPECT_EQ(errors, std::vector<std::string>{"listener broke"});
    EXPECT_EQ(alerts.count(), 0u);
}

// The driver's `alert INDEX` and `dump alerts` reach the same alerts.
TEST(AlertsInTheDriver, alertPressesTheTopmostAndTheDumpFollows) {
    int pressedIndex = 0;
    engine::GameHooks hooks = halfScaleHooks([&](Engine& e) {
        e.system().alerts().show("Download?", "A new pack", {"Yes", "No"}, [&](int i) { pressedIndex = i; });
    });
    std::ostringstream out, err;
    // Traced by line: 2 dumps the alert, 3 fails because there are only two buttons, 4 presses
    // "No" and reports 2, 5 dumps an empty list, and 6 fails because nothing is showing.
    std::istringstream script("start\ndump alerts\nalert 3\nalert 2\ndump alerts\nalert 1\n");
    engine::headless::ScriptDriver driver(hooks, landscape(), out, err);
    // A failing command is written to `err` with its line number and the script goes on, so the
    // run still returns 0 with two failed lines.
    EXPECT_EQ(driver.run(script), 0) << err.str();
    EXPECT_EQ(pressedIndex, 2);
    EXPECT_NE(
        out.str().find(R"(@@alerts [{"buttons":["Yes","No"],"id":1,"message":"A new pack","title":"Download?"}])"),
        std::string::npos)
        << out.str();
    EXPECT_NE(out.str().find("@@alerts []"), std::string::npos) << out.str();
    EXPECT_NE(err.str().find("line 3: alert 3: the alert \"Download?\" has buttons 1 to 2, not 3"), std::string::npos)
        << err.str();
    EXPECT_NE(err.str().find("line 6: alert 1: no alert is showing"), std::string::npos) << err.str();
}

}  // namespace
