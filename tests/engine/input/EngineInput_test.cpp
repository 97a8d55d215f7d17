// The Engine's own input service: hit tests its stage, and frees removed objects after events.

#include <gtest/gtest.h>

#include "InputFixture.hpp"
#include "engine/Engine.hpp"

namespace engine::test {
namespace {

TEST(EngineInput, touchesReachTheLayersTopmostFirstAndRemovedObjectsAreFreed) {
    Engine engine(ContentArea{});
    Box* piece = addBox(engine.sceneLayer(), "piece", 0, 0);
    Box* alert = addBox(engine.alertLayer(), "alert", 0, 0);
    Recorder rec;
    rec.listen(*piece, true);
    alert->setTouchHandler([&](const TouchEvent& e) {
        rec.lines.push_back("alert " + std::string(toString(e.phase)));
        alert->removeSelf();  // a native alert closing on the first touch
        return true;
    });
    EXPECT_TRUE(engine.input().touch({.phase = TouchPhase::began, .position = {10, 10}}));
    EXPECT_EQ(graveyard::size(), 0u);
    engine.input().touch({.phase = TouchPhase::ended, .position = {10, 10}});
    EXPECT_EQ(rec.take(), (Lines{"alert began", "piece ended"}));
}

}  // namespace
}  // namespace engine::test
