/*
 * Drives the scene manager through a real engine with a hand-moved clock and checks which scene
 * events come, in which order and at which time. Scenes are made by registered factories, and
 * their events go into one shared log that the tests compare line by line. Requests such as
 * gotoScene() are queued, so a test asks, calls step() to let the queue run, and then moves the
 * clock through the effect. Reactions hooked to single events let tests throw, or ask for further
 * changes, from inside a handler.
 */
#include "engine/scene/SceneManager.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Engine.hpp"
#include "engine/anim/Transition.hpp"

using engine::DisplayObject;
using engine::Group;
using engine::scene::Effect;
using engine::scene::Phase;
using engine::scene::Scene;
using engine::scene::SceneEvent;
using engine::scene::SceneOptions;

namespace {

using Lines = std::vector<std::string>;

// A scene that writes each of its events to the shared log ("B show will") and lets a test
// react to an event through `reactions`.
class RecordingScene : public Scene {
public:
    using Reaction = std::function<void(RecordingScene&, const std::string& event, const SceneEvent&)>;
    RecordingScene(Lines& log, std::map<std::string, Reaction>& reactions) : m_log(log), m_reactions(reactions) {}

    void create(const SceneEvent& e) override { note("create", e); }
    void show(const SceneEvent& e) override { note(std::string("show ") + toString(e.phase), e); }
    void hide(const SceneEvent& e) override { note(std::string("hide ") + toString(e.phase), e); }
    void destroy(const SceneEvent& e) override { note("destroy", e); }

    // A copy of the latest event, so that a test can look at its fields, such as the parent, after
    // the handler has returned.
    SceneEvent lastEvent;

private:
    // The line is logged before the reaction runs, so an event whose reaction throws still shows
    // in the log. The reaction is looked up at the time of the event under the same text as the
    // log line, such as "B create", so tests can add one after the scene was made.
    void note(const std::string& what, const SceneEvent& e) {
        m_log.push_back(e.name + " " + what);
        lastEvent = e;
        auto it = m_reactions.find(e.name + " " + what);
        if (it != m_reactions.end()) it->second(*this, what, e);
    }
    Lines& m_log;
    std::map<std::string, Reaction>& m_reactions;
};

struct Scenes : ::testing::Test {
    engine::Engine eng{engine::ContentArea{}};  // 320 x 480 content units
    Lines log;
    Lines errors;
    std::map<std::string, RecordingScene::Reaction> reactions;
    // Counts the factory calls for A, B, C and O. It tells a scene that is shown again from one
    // that is made again.
    int made = 0;

    Scenes() {
        for (const char* name : {"A", "B", "C", "O"})
            scenes().registry().add(name, [this] {
                ++made;
                return std::make_unique<RecordingScene>(log, reactions);
            });
        eng.loop().setUnhandledErrorHandler([this](const engine::UnhandledError& e) { errors.push_back(e.message); });
    }
    engine::scene::SceneManager& scenes() { return eng.scenes(); }
    engine::Loop& loop() { return eng.loop(); }
    // Advancing by 0 lets queued changes run while the clock stands still, so effects start at a
    // known time.
    void step() { loop().advance(0); }
    // Hands the log over and leaves it empty, so the next comparison sees just the events that
    // came after this one.
    Lines takeLog() { return std::exchange(log, {}); }
    // An overlay is not in reach of find(), so a name it does not know is taken to mean the
    // overlay. The caller must make sure that the scene exists or an overlay is showing.
    Group& viewOf(const std::string& name) {
        Scene* s = scenes().find(name);
        if (!s) s = scenes().overlay();
        return s->view();
    }
    // Without an effect the whole change, up to "show did", is finished within the one step.
    void goAtOnce(const std::string& name) {
        scenes().gotoScene(name);
        step();
    }
};

}  // namespace

TEST_F(Scenes, eventsAroundAnEffectComeInTheDocumentedOrderAtTheExactTimes) {
    goAtOnce("A");
    EXPECT_EQ(takeLog(), (Lines{"A create", "A show will", "A show did"}));

    scenes().gotoScene("B", {.effect = Effect::crossFade, .time = 300});
    EXPECT_TRUE(log.empty());  // queued, not applied inside the call
    step();
    // No drawing service here, so no still of A: A fades out itself and is let go at the end.
    EXPECT_EQ(takeLog(), (Lines{"A hide will", "B create", "B show will"}));
    // The names switch when the change starts, not when the effect ends: B is already current
    // while its alpha is still 0.
    EXPECT_EQ(scenes().currentName(), "B");
    EXPECT_EQ(scenes().previousName(), "A");
    EXPECT_TRUE(viewOf("B").isVisible);
    EXPECT_EQ(viewOf("B").alpha, 0.0f);

    // The clock is still at 0 when the effect starts, so it spans 0 to 300 and 150 is halfway,
    // with both views at alpha 0.5. At 299.9 no closing event may have come yet.
    loop().advanceTo(150);
    EXPECT_NEAR(viewOf("A").alpha, 0.5f, 1e-4);
    EXPECT_NEAR(viewOf("B").alpha, 0.5f, 1e-4);
    EXPECT_TRUE(scenes().isChanging());
    loop().advanceTo(299.9);
    EXPECT_TRUE(log.empty());
    loop().advanceTo(300);
    EXPECT_EQ(takeLog(), (Lines{"A hide did", "B show did"}));
    EXPECT_FALSE(viewOf("A").isVisible);
    EXPECT_EQ(viewOf("A").alpha, 1.0f);  // back at rest for its next showing
    EXPECT_EQ(viewOf("B").alpha, 1.0f);
    EXPECT_FALSE(scenes().isChanging());
    EXPECT_FALSE(loop().busy());
}

TEST_F(Scenes, eachEffectMovesTheViewsItsWayAndEndsWithBothAtRest) {
    struct Case {
        Effect effect;
        // Where the views stand a quarter of the way through: the sign of x and y, alpha below 1,
        // scale away from 1.
        int inX, inY, outX, outY;
        bool inFaded, outFaded, inScaled, outScaled;
    };
    // In the slideLeft row, for example, the incoming view is still right of its place (1) while
    // the outgoing one has moved left (-1). The zoom signs fit a view kept centred while it scales
    // from its top left corner: at scale 0.5, a width of 320 needs an offset of 80, and above
    // scale 1 the offset turns negative.
    const Case cases[] = {
        {Effect::fade, 0, 0, 0, 0, true, true, false, false},
        {Effect::crossFade, 0, 0, 0, 0, true, true, false, false},
        {Effect::zoomOutIn, 1, 1, 1, 1, false, false, true, true},
        {Effect::zoomInOut, -1, -1, -1, -1, false, false, true, true},
        {Effect::slideLeft, 1, 0, -1, 0, false, false, false, false},
        {Effect::slideRight, -1, 0, 1, 0, false, false, false, false},
        {Effect::slideUp, 0, 1, 0, -1, false, false, false, false},
        {Effect::slideDown, 0, -1, 0, 1, false, false, false, false},
        {Effect::fromRight, 1, 0, 0, 0, false, false, false, false},
        {Effect::fromLeft, -1, 0, 0, 0, false, false, false, false},
        {Effect::fromTop, 0, -1, 0, 0, false, false, false, false},
        {Effect::fromBottom, 0, 1, 0, 0, false, false, false, false},
    };
    // Offsets within 0.001 of zero count as zero, so rounding in the effects does not turn into a
    // direction.
    auto sign = [](float v) { return v > 1e-3f ? 1 : v < -1e-3f ? -1 : 0; };
    const char* names[] = {"A", "B"};
    goAtOnce("A");
    int i = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(toString(c.effect));
        // The scenes swap roles from case to case: A goes out and B comes in first, then B goes
        // out and A comes in. This works because every case ends with its incoming scene as the
        // current one.
        const std::string out = names[i % 2], in = names[(i + 1) % 2];
        ++i;
        const double start = loop().now();
        scenes().gotoScene(in, {.effect = c.effect, .time = 400});
        step();
        // 100 of 400 ms is a quarter. At the halfway point a fade would have both views at 0,
        // while here the outgoing one is partly faded and the incoming one has yet to appear.
        loop().advanceTo(start + 100);
        const Group& inView = viewOf(in);
        const Group& outView = viewOf(out);
        EXPECT_EQ(sign(inView.x), c.inX);
        EXPECT_EQ(sign(inView.y), c.inY);
        EXPECT_EQ(sign(outView.x), c.outX);
        EXPECT_EQ(sign(outView.y), c.outY);
        EXPECT_EQ(inView.alpha < 1, c.inFaded);
        EXPECT_EQ(outView.alpha < 1, c.outFaded);
        EXPECT_EQ(inView.xScale != 1, c.inScaled);
        EXPECT_EQ(outView.xScale != 1, c.outScaled);
        loop().advanceTo(start + 400);
        EXPECT_EQ(scenes().currentName(), in);
        EXPECT_FALSE(outView.isVisible);
        // The hidden view has to be back at rest as well, since it is the incoming one in the next
        // case.
        for (const Group* v : {&inView, &outView}) {
            EXPECT_EQ(v->x, 0.0f);
            EXPECT_EQ(v->y, 0.0f);
            EXPECT_EQ(v->xScale, 1.0f);
            EXPECT_EQ(v->alpha, 1.0f);
        }
    }
}

TEST_F(Scenes, sequentialFadeShowsTheIncomingSceneOnlyInTheSecondHalf) {
    goAtOnce("A");
    scenes().gotoScene("B", {.effect = Effect::fade, .time = 200});
    step();
    // The 200 ms are split in two: A goes from 1 to 0 by 100, then B from 0 to 1 by 200. Both are
    // therefore at 0 at 100, and B is at 0.5 at 150.
    loop().advanceTo(100);
    EXPECT_EQ(viewOf("A").alpha, 0.0f);
    EXPECT_EQ(viewOf("B").alpha, 0.0f);
    loop().advanceTo(150);
    EXPECT_NEAR(viewOf("B").alpha, 0.5f, 1e-4);
}

TEST_F(Scenes, effectNamesRoundTrip) {
    for (const char* name :
         {"none", "fade", "crossFade", "zoomOutIn", "zoomOutInFade", "zoomInOut", "zoomInOutFade", "slideLeft",
          "slideRight", "slideUp", "slideDown", "fromLeft", "fromRight", "fromTop", "fromBottom"}) {
        auto effect = engine::scene::effectFromName(name);
        ASSERT_TRUE(effect.has_value()) << name;
        EXPECT_STREQ(toString(*effect), name);
    }
    EXPECT_EQ(engine::scene::effectFromName(""), Effect::none);
    // An unknown name gives no value, which a caller can tell apart from the effect none.
    EXPECT_FALSE(engine::scene::effectFromName("wipe").has_value());
}

TEST_F(Scenes, overlayShowsAboveTheCurrentSceneKnowsItsParentAndIsDestroyedWhenHidden) {
    goAtOnce("B");
    takeLog();
    int closed = 0;
    reactions["O show did"] = [&](RecordingScene&, const std::string&, const SceneEvent& e) {
        EXPECT_EQ(e.params.value("actAsInterstitial", false), true);
        ASSERT_EQ(e.callbacks.count("callback"), 1u);
        // The callback travels with the overlay's options and arrives in its event, so the overlay
        // can report back without knowing who opened it.
        e.callbacks.at("callback")();
    };
    scenes().showOverlay("O", {.effect = Effect::slideUp,
                               .time = 500,
                               .params = {{"actAsInterstitial", true}},
                               .callbacks = {{"callback", [&] { ++closed; }}}});
    step();
    EXPECT_EQ(takeLog(), (Lines{"O create", "O show will"}));
    Scene* overlay = scenes().overlay();
    ASSERT_NE(overlay, nullptr);
    EXPECT_TRUE(overlay->isOverlay());
    // The cast holds because every factory used here makes a RecordingScene. The parent in the
    // event is the scene that the overlay was opened over.
    EXPECT_EQ(static_cast<RecordingScene*>(overlay)->lastEvent.parent, scenes().find("B"));
    EXPECT_EQ(overlay->view().parent(), &eng.overlayLayer());
    EXPECT_NEAR(overlay->view().y, 480.0f, 1e-3);  // slideUp: comes up from below
    loop().advanceTo(500);
    EXPECT_EQ(takeLog(), (Lines{"O show did"}));
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(overlay->view().y, 0.0f);
    EXPECT_EQ(scenes().overlayName(), "O");
    EXPECT_EQ(scenes().currentName(), "B");  // the scene below is neither hidden nor replaced

    scenes().hideOverlay({.effect = Effect::fade, .time = 50});
    step();
    EXPECT_EQ(takeLog(), (Lines{"O hide will"}));
    loop().advanceTo(550);
    // The 50 ms fade began at 500, so it ends at 550. Unlike an ordinary scene, which is kept
    // while hidden, an overlay is destroyed with its hiding, so the overlay pointer must not be
    // used after this.
    EXPECT_EQ(takeLog(), (Lines{"O hide did", "O destroy"}));
    EXPECT_EQ(scenes().overlay(), nullptr);
    EXPECT_FALSE(scenes().overlayName().has_value());
    EXPECT_EQ(eng.overlayLayer().numChildren(), 0);

    scenes().showOverlay("O");
    step();
    EXPECT_EQ(takeLog(), (Lines{"O create", "O show will", "O show did"}));  // built anew
}

TEST_F(Scenes, modalOverlayAndRunningEffectsKeepTouchesFromTheScenesBelow) {
    goAtOnce("A");
    int touches = 0;
    auto* button = viewOf("A").add<DisplayObject>();
    button->anchorX = button->anchorY = 0;
    button->setSize(320, 480);
    // The handler counts both phases and takes the touch by returning true, so one tap adds 2. The
    // total going from 2 to 4 below is one tap getting through while the modal one was held back.
    button->setTouchHandler([&](const engine::TouchEvent&) { return ++touches, true; });
    auto tap = [&] {
        eng.input().touch({.phase = engine::TouchPhase::began, .id = 1, .position = {100, 100}});
        eng.input().touch({.phase = engine::TouchPhase::ended, .id = 1, .position = {100, 100}});
    };
    tap();
    EXPECT_EQ(touches, 2);

    scenes().showOverlay("O", {.isModal = true});
    step();
    tap();
    EXPECT_EQ(touches, 2);
    scenes().hideOverlay();
    step();
    tap();
    EXPECT_EQ(touches, 4);

    scenes().gotoScene("B", {.effect = Effect::fromRight, .time = 300});
    step();
    tap();  // A is still on screen under B, but the change is running
    EXPECT_EQ(touches, 4);
    loop().advanceTo(loop().now() + 300);
    // With the change over, nothing is left in the overlay layer that could go on holding touches
    // back.
    EXPECT_EQ(eng.overlayLayer().numChildren(), 0);
}

TEST_F(Scenes, goingToAnotherSceneClosesTheOverlayFirst) {
    goAtOnce("A");
    scenes().showOverlay("O");
    step();
    takeLog();
    scenes().gotoScene("B");
    step();
    // The overlay is fully closed before A hears of the change. Without an effect "A hide did"
    // comes before "B create"; with one, it waits until the effect has ended.
    EXPECT_EQ(takeLog(), (Lines{"O hide will", "O hide did", "O destroy", "A hide will", "A hide did", "B create",
                                "B show will", "B show did"}));
}

TEST_F(Scenes, unknownNameIsReportedAndChangesNothing) {
    goAtOnce("A");
    takeLog();
    EXPECT_FALSE(scenes().gotoScene("Scenes.Missing", {.effect = Effect::fade}));
    EXPECT_FALSE(scenes().showOverlay("Scenes.Missing"));
    // Both errors are there before any step: an unknown name is refused inside the call, with
    // false returned, and nothing is queued.
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("gotoScene"), std::string::npos);
    EXPECT_NE(errors[0].find("\"Scenes.Missing\""), std::string::npos);
    EXPECT_NE(errors[1].find("showOverlay"), std::string::npos);
    EXPECT_FALSE(scenes().isChanging());
    loop().advance(1000);
    EXPECT_EQ(scenes().currentName(), "A");
    EXPECT_TRUE(log.empty());
}

TEST_F(Scenes, failingFactoryCancelsItsChangeAndAThrowingHandlerDoesNotStopTheOthers) {
    goAtOnce("A");
    takeLog();
    // This factory fails before A is told anything. The log is not emptied afterwards, so the
    // comparison at the end of the test also proves that the failed change sent A no hide event.
    scenes().registry().add("Broken", []() -> std::unique_ptr<Scene> { throw std::runtime_error("no pictures"); });
    scenes().gotoScene("Broken");
    step();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "no pictures");
    EXPECT_EQ(scenes().currentName(), "A");
    EXPECT_TRUE(viewOf("A").isVisible);

    reactions["B create"] = [](RecordingScene&, const std::string&, const SceneEvent&) {
        throw std::runtime_error("create failed");
    };
    scenes().gotoScene("B");
    step();
    EXPECT_EQ(errors.size(), 2u);
    // An exception from a handler is reported, but the change goes on: B is still shown although
    // its create failed.
    EXPECT_EQ(takeLog(), (Lines{"A hide will", "A hide did", "B create", "B show will", "B show did"}));
}

TEST_F(Scenes, removeSceneAndRemoveHiddenDestroyScenesThatAreMadeAnewOnTheirNextVisit) {
    goAtOnce("A");
    goAtOnce("B");
    goAtOnce("C");
    EXPECT_EQ(made, 3);
    takeLog();
    Group* viewA = &viewOf("A");
    EXPECT_EQ(viewA->parent(), &eng.sceneLayer());

    scenes().removeScene("A");
    EXPECT_NE(scenes().find("A"), nullptr);  // queued
    step();
    EXPECT_EQ(takeLog(), (Lines{"A destroy"}));
    EXPECT_EQ(scenes().find("A"), nullptr);
    // The view is gone by now, so the pointer serves as an address to search for and must not be
    // followed.
    EXPECT_EQ(eng.sceneLayer().indexOf(viewA), -1);
    scenes().removeScene("A");  // no longer there: nothing
    scenes().removeScene("Never made");
    step();
    EXPECT_TRUE(log.empty());

    goAtOnce("A");
    EXPECT_EQ(made, 4);
    takeLog();
    scenes().removeHidden();
    step();
    EXPECT_EQ(takeLog(), (Lines{"B destroy", "C destroy"}));
    EXPECT_EQ(scenes().currentName(), "A");
    EXPECT_EQ(scenes().describe()["scenes"], nlohmann::json::array({"A"}));
}

TEST_F(Scenes, removingTheCurrentSceneHidesItAndLeavesItAsThePreviousOne) {
    goAtOnce("A");
    goAtOnce("B");
    takeLog();
    scenes().removeScene("B");
    step();
    EXPECT_EQ(takeLog(), (Lines{"B hide will", "B hide did", "B destroy"}));
    EXPECT_FALSE(scenes().currentName().has_value());
    EXPECT_EQ(scenes().previousName(), "B");
    goAtOnce("C");
    EXPECT_EQ(takeLog(), (Lines{"C create", "C show will", "C show did"}));
    // With B removed there was no current scene to leave, so going to C keeps B as the previous
    // one.
    EXPECT_EQ(scenes().previousName(), "B");
}

TEST_F(Scenes, sceneThatRemovesEverySceneAndGoesOnEndsWithOnlyTheTarget) {
    goAtOnce("A");
    goAtOnce("B");
    reactions["C show did"] = [this](RecordingScene&, const std::string&, const SceneEvent& e) {
        // Both requests are queued, so C is not destroyed while its own handler runs, and e can
        // still be read on the next line.
        scenes().removeAll();
        scenes().gotoScene(e.params.value("scene", ""));
    };
    scenes().showOverlay("O");
    step();
    scenes().gotoScene("C", {.params = {{"scene", "A"}}});
    // One step works through the whole chain, as no change in it has an effect: O closes, C shows,
    // the handler's removal empties the manager, and A is made again.
    step();
    EXPECT_EQ(scenes().currentName(), "A");
    EXPECT_EQ(scenes().describe()["scenes"], nlohmann::json::array({"A"}));
    EXPECT_EQ(scenes().overlay(), nullptr);
    EXPECT_EQ(made, 5);  // A, B, O, C, then A again
    EXPECT_EQ(eng.sceneLayer().numChildren(), 1);
}

// A name longer than a string holds in place, so that clearing the current name frees it.
TEST_F(Scenes, removingEverySceneRemovesTheCurrentOneWhateverItsName) {
    const std::string name = "Scenes.ASceneWithALongName";
    scenes().registry().add(name, [this] { return std::make_unique<RecordingScene>(log, reactions); });
    goAtOnce("A");
    goAtOnce(name);
    takeLog();
    scenes().removeAll();
    step();
    EXPECT_EQ(scenes().describe()["scenes"], nlohmann::json::array());
    EXPECT_FALSE(scenes().currentName().has_value());
    // The name has to survive the clearing of the current one, as it is handed on as the previous
    // name.
    EXPECT_EQ(scenes().previousName(), name);
    EXPECT_EQ(eng.sceneLayer().numChildren(), 0);
}

TEST_F(Scenes, previousNameFollowsTheChangesAndGoingToTheCurrentSceneDoesNothing) {
    EXPECT_FALSE(scenes().previousName().has_value());
    EXPECT_FALSE(scenes().currentName().has_value());
    goAtOnce("A");
    EXPECT_FALSE(scenes().previousName().has_value());
    goAtOnce("B");
    EXPECT_EQ(scenes().previousName(), "A");
    goAtOnce("A");
    EXPECT_EQ(scenes().previousName(), "B");
    takeLog();
    goAtOnce("A");
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(scenes().previousName(), "B");
    EXPECT_EQ(made, 2);  // A was shown again, not made again
}

TEST_F(Scenes, changesAskedForInsideHandlersOrDuringAnEffectWaitTheirTurn) {
    reactions["A show did"] = [this](RecordingScene&, const std::string&, const SceneEvent&) {
        scenes().gotoScene("B", {.effect = Effect::fade, .time = 200});
        scenes().gotoScene("C", {.effect = Effect::crossFade, .time = 100});
    };
    goAtOnce("A");
    // The step that showed A goes on to the first queued change. B's fade runs from 0 to 200, and
    // C's request waits behind it.
    EXPECT_EQ(takeLog(), (Lines{"A create", "A show will", "A show did", "A hide will", "B create", "B show will"}));
    loop().advanceTo(200);
    // The next change starts at the very time the last one ends, so its 100 ms cross-fade runs
    // from 200 to 300.
    EXPECT_EQ(takeLog(), (Lines{"A hide did", "B show did", "B hide will", "C create", "C show will"}));
    loop().advanceTo(300);
    EXPECT_EQ(takeLog(), (Lines{"B hide did", "C show did"}));
    EXPECT_EQ(scenes().previousName(), "B");
}

TEST_F(Scenes, visitLifetimeEndsWhenTheSceneHasHiddenAndLifetimeWhenItIsDestroyed) {
    goAtOnce("A");
    Scene* a = scenes().find("A");
    int visitTicks = 0, lifeTicks = 0;
    // The timer runs without a limit on its count until the watched lifetime ends. Its ticks come
    // at 100, 200 and 300; A has hidden at 350, so the tick at 400 does not come.
    loop().every(
        100, [&](int) { ++visitTicks; }, 0, a->visit().watch());
    loop().every(
        100, [&](int) { ++lifeTicks; }, 0, a->lifetime().watch());
    loop().advanceTo(250);
    scenes().gotoScene("B", {.effect = Effect::crossFade, .time = 100});
    step();
    loop().advanceTo(320);  // the effect runs: A is still visiting
    EXPECT_EQ(visitTicks, 3);
    loop().advanceTo(1000);
    EXPECT_EQ(visitTicks, 3);
    // The lifetime goes on while A is hidden: ten ticks by 1000. Removing A at that time ends it,
    // and no tick follows up to 2000.
    EXPECT_EQ(lifeTicks, 10);
    scenes().removeScene("A");
    step();
    loop().advanceTo(2000);
    EXPECT_EQ(lifeTicks, 10);
}

TEST_F(Scenes, cancellingEveryTransitionInAHideHandlerDoesNotStallTheChange) {
    goAtOnce("A");
    reactions["A hide will"] = [](RecordingScene&, const std::string&, const SceneEvent&) {
        engine::transition::cancelAll();
    };
    scenes().gotoScene("B", {.effect = Effect::slideLeft, .time = 300});
    step();
    loop().advanceTo(150);
    // The slide runs although the handler cancelled every transition as the change began: A has
    // moved left at 150, and the change still ends on time at 300.
    EXPECT_LT(viewOf("A").x, 0.0f);
    loop().advanceTo(300);
    EXPECT_EQ(scenes().currentName(), "B");
    EXPECT_EQ(log.back(), "B show did");
    EXPECT_EQ(viewOf("B").x, 0.0f);
}

TEST_F(Scenes, sceneDumpDescribesTheState) {
    goAtOnce("A");
    goAtOnce("B");
    const auto dump = eng.dumps().collect("scene");
    EXPECT_EQ(dump["current"], "B");
    EXPECT_EQ(dump["previous"], "A");
    EXPECT_TRUE(dump["overlay"].is_null());
    EXPECT_EQ(dump["changing"], false);
}

// A screen laid out only for landscape, on a content area that stands upright: it is made on
// the landscape area, letterboxed across the screen's width; leaving it gives the upright area
// back before the next screen is made. A change that alters the area cuts, since the screen
// being left was laid out for the other one; a change that keeps the area keeps its effect.
TEST_F(Scenes, aLandscapeOnlySceneIsMadeOnTheLandscapeAreaAndAChangeOfAreaCuts) {
    eng.setContentArea({320, 569, 640, 1136});
    // The rule is tied to the name, so it can be set before the scene has been made.
    scenes().setLandscapeOnly("B");
    std::map<std::string, engine::Vec2> madeOn;
    for (const char* name : {"A", "B", "C"})
        reactions[std::string(name) + " create"] = [&](RecordingScene&, const std::string&, const SceneEvent& e) {
            // Records the area in force during create. A scene lays itself out there, so the area
            // must already have been switched by then.
            madeOn[e.name] = {eng.contentArea().width, eng.contentArea().height};
        };
    goAtOnce("A");
    scenes().gotoScene("B", {.effect = Effect::crossFade, .time = 300});
    step();
    EXPECT_EQ(madeOn["B"], (engine::Vec2{569, 320}));
    EXPECT_FALSE(scenes().isChanging());  // cut: no effect runs
    EXPECT_FALSE(viewOf("A").isVisible);
    EXPECT_TRUE(eng.showsLandscapeContent());
    // The 569 x 320 area fills the width of 640 pixels at a scale of 640 / 569, about 1.125, which
    // makes it 360 pixels high. The remaining 1136 - 360 = 776 pixels are split above and below,
    // giving the offset of 388.
    EXPECT_EQ(eng.contentArea().pixelWidth, 640);
    EXPECT_EQ(eng.contentArea().pixelHeight, 360);
    EXPECT_EQ(eng.contentArea().offsetY, 388);

    scenes().gotoScene("C", {.effect = Effect::crossFade, .time = 300});
    step();
    EXPECT_EQ(madeOn["C"], (engine::Vec2{320, 569}));
    EXPECT_FALSE(scenes().isChanging());
    EXPECT_FALSE(eng.showsLandscapeContent());
    EXPECT_EQ(eng.contentArea().pixelHeight, 1136);
    EXPECT_EQ(eng.contentArea().offsetY, 0);

    scenes().gotoScene("A", {.effect = Effect::crossFade, .time = 300});
    step();
    EXPECT_TRUE(scenes().isChanging());  // same area: the fade runs

    // Already landscape: the landscape-only scene changes nothing.
    eng.setContentArea({568, 320, 1136, 640});
    // Lets the 300 ms fade to A finish first; a request made during it would wait its turn.
    loop().advanceTo(1000);
    scenes().gotoScene("B", {.effect = Effect::crossFade, .time = 300});
    step();
    EXPECT_TRUE(scenes().isChanging());
    EXPECT_FALSE(eng.showsLandscapeContent());
    EXPECT_EQ(eng.contentArea().width, 568);
}
