#pragma once
// A headless engine for widget tests: content 480 x 320 units on as many pixels, an offscreen
// renderer for text, a virtual clock, and finger helpers in content units.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.hpp"
#include "sdl/SdlGraphics.hpp"

namespace engine::widgets::test {

class WidgetTest : public ::testing::Test {
protected:
    WidgetTest() : engine({480, 320, 480, 320}) {
        engine.setGraphics(sdl::SdlGraphics::offscreen(480, 320));
        engine.loop().setUnhandledErrorHandler([this](const UnhandledError& e) { errors.push_back(e.message); });
    }

    Gui& gui() { return engine.gui(); }
    Group& screen() { return engine.sceneLayer(); }
    Loop& loop() { return engine.loop(); }

    bool began(Vec2 p, std::int64_t id = 1) { return send(TouchPhase::began, p, id); }
    bool moved(Vec2 p, std::int64_t id = 1) { return send(TouchPhase::moved, p, id); }
    bool ended(Vec2 p, std::int64_t id = 1) { return send(TouchPhase::ended, p, id); }
    void tap(Vec2 p) {
        began(p);
        ended(p);
    }
    // Moves the clock, then frees what was removed meanwhile (as the backend does).
    void advance(double ms) {
        loop().advance(ms);
        engine.afterEvent();
    }
    // Touch 1 goes down at `from`, moves once a frame in a straight line to `to` over `frames`
    // frames, and (when `lift`) lifts there in the same instant as the last move.
    void drag(Vec2 from, Vec2 to, int frames, bool lift = true) {
        began(from);
        for (int i = 1; i <= frames; ++i) {
            advance(Loop::kFramePeriod);
            const float t = static_cast<float>(i) / static_cast<float>(frames);
            moved(from + (to - from) * t);
        }
        if (lift) ended(to);
    }
    // Runs frames until nothing keeps the loop busy, for at most `maxMs`.
    double settle(double maxMs = 10000) {
        const double start = loop().now();
        while (loop().busy() && loop().now() - start < maxMs) advance(Loop::kFramePeriod);
        return loop().now() - start;
    }

    Engine engine;
    std::vector<std::string> errors;

private:
    bool send(TouchPhase phase, Vec2 p, std::int64_t id) {
        return engine.input().touch({.phase = phase, .id = id, .position = p});
    }
};

// A plain rectangle that records the touches it is given and claims them.
class TouchPad : public DisplayObject {
public:
    TouchPad(float w, float h) {
        setSize(w, h);
        anchorX = anchorY = 0;
        setTouchHandler([this](const TouchEvent& e) {
            phases.push_back(toString(e.phase));
            return true;
        });
    }
    std::vector<std::string> phases;
};

}  // namespace engine::widgets::test
