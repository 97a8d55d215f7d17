/*
 * Drives a whole engine without a window: each test builds a HeadlessBackend from game hooks and a
 * screen profile, calls start, then feeds it time, touches, keys or system events and looks at
 * what the game saw. Time moves in whole frames as the backend is told to advance, so frame counts
 * can be compared exactly. Touch points and object positions are in content units, here half the
 * pixel size of the screen, while screenshots are in pixels. Objects captured by reference in a
 * start hook are declared before the backend, so that they outlive the handlers using them.
 */
#include "headless/HeadlessBackend.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <vector>

#include "engine/display/Rectangle.hpp"
#include "engine/display/Text.hpp"
#include "support/LoopbackHttpServer.hpp"
#include "support/ScratchDir.hpp"

namespace {

using engine::Engine;
using engine::Loop;
using engine::TouchPhase;
using engine::Vec2;
using engine::headless::HeadlessBackend;

// A game whose content area is half the screen's pixels, with a start hook set per test.
engine::GameHooks hooksWith(std::function<void(Engine&)> start) {
    engine::GameHooks hooks;
    // A screen of 1136 by 640 pixels gives a content area of 568 by 320, so one content unit is
    // two pixels.
    hooks.contentSize = [](int w, int h) { return engine::ContentSize{w / 2.0f, h / 2.0f}; };
    hooks.start = std::move(start);
    return hooks;
}

engine::DeviceProfile screen(int w, int h) {
    engine::DeviceProfile p;
    p.screenWidth = w;
    p.screenHeight = h;
    return p;
}

// A rectangle at (x, y, w, h) in content units that records the touches it gets.
struct TouchRecorder {
    // The frame number is stored with each touch so that tests can check the spacing of events as
    // well as their order.
    struct Seen {
        TouchPhase phase;
        Vec2 at;
        std::uint64_t frame;
    };
    std::vector<Seen> seen;
    int taps = 0;

    // The handlers keep pointers to this recorder and to the engine, so the recorder must stay in
    // place for as long as the rectangle can get touches. The layer owns the rectangle; the
    // returned pointer does not.
    engine::Rectangle* place(Engine& engine, float x, float y, float w, float h) {
        auto* r = engine.sceneLayer().add<engine::Rectangle>(w, h);
        // With the anchor at zero, x and y give the top left corner, which makes the touched area
        // run from (x, y) to (x + w, y + h).
        r->anchorX = r->anchorY = 0;
        r->x = x;
        r->y = y;
        r->setTouchHandler([this, &engine](const engine::TouchEvent& e) {
            seen.push_back({e.phase, e.position, engine.loop().frameCount()});
            // Taking the focus keeps the later phases of this touch coming here after the finger
            // has left the rectangle. The drag test relies on it: its rectangle is 20 by 20 and
            // the drag ends at (130, 70).
            if (e.phase == TouchPhase::began) engine.input().setFocus(e.target, e.id);
            return true;
        });
        r->setTapHandler([this](const engine::TouchEvent&) {
            ++taps;
            return true;
        });
        return r;
    }
};

TEST(HeadlessBackend, buildsTheEngineForTheProfileAndStartsTheGame) {
    std::vector<std::string> order;
    HeadlessBackend backend(
        hooksWith([&](Engine& e) {
            order.push_back("start");
            e.systemEvents()
                .addListener([&](const engine::SystemEvent& s) { order.push_back(engine::toString(s.type)); })
                .release();
        }),
        [] {
            auto p = screen(1136, 640);
            p.locale = "pt_BR";
            p.startTime = 1714555800;
            return p;
        }());
    const engine::ContentArea& area = backend.engine().contentArea();
    EXPECT_EQ(area.pixelWidth, 1136);
    EXPECT_EQ(area.pixelHeight, 640);
    EXPECT_FLOAT_EQ(area.width, 568);
    EXPECT_FLOAT_EQ(area.height, 320);
    EXPECT_EQ(backend.engine().deviceProfile().locale, "pt_BR");
    EXPECT_DOUBLE_EQ(backend.engine().loop().systemTime(), 1714555800);
    backend.start();
    // The listener is added inside the start hook, so it can hear applicationStart only if the
    // hook runs before that event is sent.
    EXPECT_EQ(order, (std::vector<std::string>{"start", "applicationStart"}));
}

TEST(HeadlessBackend, aFailingStartHookIsReportedAndTheApplicationStillStarts) {
    std::vector<std::string> errors;
    bool started = false;
    HeadlessBackend backend(
        hooksWith([&](Engine& e) {
            // Turns off the echo of unhandled errors, as this one is expected and is collected by
            // the listener below.
            e.systemEvents().setErrorEcho(nullptr);
            e.systemEvents()
                .addErrorListener([&](const engine::UnhandledError& err) { errors.push_back(err.message); })
                .release();
            e.systemEvents().addListener([&](const engine::SystemEvent&) { started = true; }).release();
            // Thrown last, after both listeners are in place; an earlier throw would leave nothing
            // to record the error or the event.
            throw std::runtime_error("start-up broke");
        }),
        screen(640, 960));
    backend.start();
    EXPECT_EQ(errors, std::vector<std::string>{"start-up broke"});
    EXPECT_TRUE(started);
}

TEST(HeadlessBackend, advanceMovesTheClockInWholeFrames) {
    HeadlessBackend backend(hooksWith(nullptr), screen(640, 960));
    backend.start();
    Loop& loop = backend.engine().loop();
    // A frame is 1000 / 60 ms, about 16.67, and a partial frame is rounded up: 16 ms takes one
    // frame, 17 ms takes two and 250 ms exactly 15. The cases share one loop, so each is measured
    // from the frame count before it.
    const struct {
        double ms;
        std::uint64_t frames;
    } cases[] = {{0, 0}, {1, 1}, {16, 1}, {17, 2}, {1000, 60}, {250, 15}};
    for (const auto& c : cases) {
        const auto before = loop.frameCount();
        backend.advance(c.ms);
        EXPECT_EQ(loop.frameCount() - before, c.frames) << c.ms;
        // The clock must equal frames times the period, not the sum of the requested milliseconds,
        // which would drift from it after the 1 ms case.
        EXPECT_NEAR(loop.now(), static_cast<double>(loop.frameCount()) * Loop::kFramePeriod, 1e-6);
    }
}

TEST(HeadlessBackend, settleRunsUntilTheLastOneShotTimerAndStopsAtItsLimit) {
    bool fired = false;
    HeadlessBackend backend(hooksWith([&](Engine& e) { e.loop().after(500, [&] { fired = true; }); }),
                            screen(640, 960));
    backend.start();
    EXPECT_TRUE(backend.settle(10000));
    EXPECT_TRUE(fired);
    // The 500 ms timer is due at frame 30, and settling stops there instead of using up its 10000
    // ms.
    EXPECT_EQ(backend.engine().loop().frameCount(), 30u);

    // An activity that returns true asks to go on, so the loop stays busy and settle gives up at
    // its limit: 200 ms is 12 more frames, 30 + 12 = 42. The handle is kept in a variable so that
    // it lives through the call.
    auto endless = backend.engine().loop().addActivity([] { return true; });
    EXPECT_FALSE(backend.settle(200));
    EXPECT_EQ(backend.engine().loop().frameCount(), 42u);
}

TEST(HeadlessBackend, tapBeginsAndEndsOneFrameApartAtTheContentPoint) {
    TouchRecorder rec;
    HeadlessBackend backend(hooksWith([&](Engine& e) { rec.place(e, 50, 20, 100, 60); }), screen(1136, 640));
    backend.start();
    // The rectangle covers x from 50 to 150 and y from 20 to 80, so this point is inside it.
    backend.tap({100, 50});
    ASSERT_EQ(rec.seen.size(), 2u);
    EXPECT_EQ(rec.seen[0].phase, TouchPhase::began);
    EXPECT_EQ(rec.seen[1].phase, TouchPhase::ended);
    EXPECT_EQ(rec.seen[1].at, (Vec2{100, 50}));
    EXPECT_EQ(rec.seen[1].frame, rec.seen[0].frame + 1);
    EXPECT_EQ(rec.taps, 1);

    backend.tap({300, 300});  // outside the rectangle
    EXPECT_EQ(rec.seen.size(), 2u);
}

TEST(HeadlessBackend, dragMovesOnceAFrameAlongTheLineAndEndsAtTheTarget) {
    TouchRecorder rec;
    HeadlessBackend backend(hooksWith([&](Engine& e) { rec.place(e, 0, 0, 20, 20); }), screen(1136, 640));
    backend.start();
    // The list should hold 8 touches: one began, six moved and one ended. Each move covers a sixth
    // of the way, (120 / 6, 60 / 6) = (20, 10), so the first is at (30, 20) and the sixth is
    // already at the target.
    backend.drag({10, 10}, {130, 70}, 100);  // 6 frames
    ASSERT_EQ(rec.seen.size(), 8u);
    EXPECT_EQ(rec.seen.front().phase, TouchPhase::began);
    for (std::size_t i = 1; i <= 6; ++i) {
        EXPECT_EQ(rec.seen[i].phase, TouchPhase::moved);
        EXPECT_EQ(rec.seen[i].frame, rec.seen[0].frame + i);
        EXPECT_NEAR(rec.seen[i].at.x, 10 + 20 * static_cast<float>(i), 1e-3);
        EXPECT_NEAR(rec.seen[i].at.y, 10 + 10 * static_cast<float>(i), 1e-3);
    }
    EXPECT_EQ(rec.seen.back().phase, TouchPhase::ended);
    EXPECT_EQ(rec.seen.back().at, (Vec2{130, 70}));
    // The release is far outside the small rectangle, so the ended phase arrives through the focus
    // but doesn't count as a tap.
    EXPECT_EQ(rec.taps, 0);
}

TEST(HeadlessBackend, suspendCancelsTouchesBeforeTheGameHearsIt) {
    TouchRecorder rec;
    std::vector<std::string> order;
    HeadlessBackend backend(
        hooksWith([&](Engine& e) {
            rec.place(e, 0, 0, 100, 100);
            e.systemEvents()
                .addListener([&](const engine::SystemEvent& s) { order.push_back(engine::toString(s.type)); })
                .release();
        }),
        screen(1136, 640));
    backend.start();
    // This touch is left down on purpose; no ended phase follows, so the suspend has to finish it.
    backend.touch(TouchPhase::began, 3, {10, 10});
    backend.system(engine::SystemEventType::applicationSuspend);
    ASSERT_EQ(rec.seen.size(), 2u);
    EXPECT_EQ(rec.seen[1].phase, TouchPhase::cancelled);
    EXPECT_EQ(order.back(), "applicationSuspend");
    EXPECT_FALSE(backend.engine().input().isTouchDown(3));
}

TEST(HeadlessBackend, aBackPressNothingTookLeavesTheGameWhenItGoesUp) {
    // The key listener captures this by reference, so changing it below changes the answer for the
    // second press.
    bool takeDown = true;
    HeadlessBackend backend(hooksWith([&](Engine& e) {
                                e.input()
                                    .addKeyListener([&](const engine::KeyEvent& k) {
                                        return takeDown && k.name == "back" && k.phase == engine::KeyPhase::down;
                                    })
                                    .release();
                            }),
                            screen(640, 960));
    backend.start();
    EXPECT_TRUE(backend.key("back", engine::KeyPhase::down));
    // The listener takes just the down phase, so the release is reported as not taken. It still
    // must not leave the game, because the press it belongs to was used.
    EXPECT_FALSE(backend.key("back", engine::KeyPhase::up));
    EXPECT_FALSE(backend.exitRequested()) << "its down was taken";
    takeDown = false;
    EXPECT_FALSE(backend.key("back", engine::KeyPhase::down));
    EXPECT_FALSE(backend.exitRequested()) << "a phone leaves on the release";
    backend.key("back", engine::KeyPhase::up);
    EXPECT_TRUE(backend.exitRequested());
}

TEST(HeadlessBackend, screenshotWritesAPngOfTheScreen) {
    test::ScratchDir scratch("headless-shot");
    HeadlessBackend backend(hooksWith([](Engine& e) {
                                auto* r = e.sceneLayer().add<engine::Rectangle>(100, 50);
                                r->anchorX = r->anchorY = 0;
                                r->setFillColor({1, 0, 0, 1});
                            }),
                            screen(1136, 640));
    backend.start();
    // The frames folder doesn't exist yet; the screenshot has to create it.
    const auto file = scratch / "frames/shot.png";
    // An empty string means success; otherwise the string describes the failure.
    ASSERT_EQ(backend.screenshot(file), "");
    const auto image = backend.engine().graphics().readImageFile(file);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width, 1136);
    EXPECT_EQ(image->height, 640);
    // The rectangle covers content (0..100, 0..50): pixels (0..200, 0..100).
    EXPECT_EQ(image->pixel(150, 80), (engine::Rgba8{255, 0, 0, 255}));
    // Pixel x 250 is content x 125, to the right of the rectangle's edge at 100.
    EXPECT_NE(image->pixel(250, 80), (engine::Rgba8{255, 0, 0, 255}));

    // The parent of this path is the PNG written above, a regular file, so no folder can be made
    // there and an error must come back.
    EXPECT_NE(backend.screenshot(scratch / "frames/shot.png/inside-a-file.png"), "");
}

TEST(HeadlessBackend, theTreeDumpShowsLayersObjectsAndTexts) {
    HeadlessBackend backend(hooksWith([](Engine& e) {
                                auto* t = e.sceneLayer().add<engine::Text>(e.graphics(), "Hello");
                                t->name = "greeting";
                                t->x = 12.25f;
                                // As a double, 0.1f is about 0.1000000015, so the exact comparison
                                // with 0.1 below holds only if the dump rounds its numbers. The x
                                // of 12.25 is exact in binary and has no such problem.
                                t->alpha = 0.1f;
                            }),
                            screen(1136, 640));
    backend.start();
    const nlohmann::json tree = backend.engine().dumps().collect("tree");
    ASSERT_EQ(tree["type"], "group");
    std::vector<std::string> layers;
    for (const auto& c : tree["children"]) layers.push_back(c["name"]);
    // The order matters as well as the names: the lookup below takes the first layer, scenes,
    // where the start hook put the text.
    EXPECT_EQ(layers, (std::vector<std::string>{"scenes", "overlays", "windows", "particles", "toasts", "alerts"}));
    const auto& text = tree["children"][0]["children"][0];
    EXPECT_EQ(text["type"], "text");
    EXPECT_EQ(text["name"], "greeting");
    EXPECT_EQ(text["text"], "Hello");
    EXPECT_EQ(text["x"], 12.25);
    EXPECT_EQ(text["alpha"], 0.1);
    EXPECT_EQ(text["isVisible"], true);
    EXPECT_GT(text["width"].get<double>(), 0);
    // An object without children leaves the key out rather than writing an empty array.
    EXPECT_FALSE(text.contains("children"));
}

TEST(HeadlessBackend, theClockWaitsForTheNetworkSoARepliesBeatsAGameTimeout) {
    test::LoopbackHttpServer server;
    test::Reply slow;
    slow.body = "pong";
    // This delay passes in real time on the server, while the 5000 ms timer below runs on the
    // loop's clock. If that clock ran ahead freely during the request, the timeout could fire
    // before the reply arrived.
    slow.delayMs = 200;
    server.route("/slow", slow);
    // Empty until the callback has run, so a reply that failed or didn't come is told apart from
    // one at time zero.
    std::optional<double> replyAt;
    std::optional<double> timeoutAt;
    HeadlessBackend backend(hooksWith([&](Engine& e) {
                                e.http().request(server.url("/slow"), {}, [&](const engine::net::HttpEvent& ev) {
                                    if (ev.phase == engine::net::Phase::ended && !ev.isError())
                                        replyAt = e.loop().now();
                                });
                                e.loop().after(5000, [&] { timeoutAt = e.loop().now(); });
                            }),
                            screen(640, 960));
    backend.start();
    EXPECT_TRUE(backend.settle(10000));
    ASSERT_TRUE(replyAt);
    ASSERT_TRUE(timeoutAt);
    EXPECT_LT(*replyAt, *timeoutAt);
}

}  // namespace
