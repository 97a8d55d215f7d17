#pragma once
// Answering the parental gate as a grown-up does: read the sum in its window, tap the digit.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "Widgets/ParentLock.hpp"
#include "engine/widgets/Gui.hpp"
#include "support/game/HeadlessGame.hpp"

namespace test {

// Taps the right answer of the open gate. Fails the test when no gate is open.
inline void tapParentGateAnswer(HeadlessGame& game) {
    auto& gui = game.engine().gui();
    auto* window = gui.window(ParentLock::kWindowName);
    ASSERT_NE(window, nullptr) << "no parental gate is open";
    const auto* label = dynamic_cast<const engine::widgets::Label*>(window->row(0)->child(0));
    ASSERT_NE(label, nullptr);
    int a = 0, b = 0;
    ASSERT_EQ(std::sscanf(label->text().c_str(), "%d + %d = ?", &a, &b), 2) << label->text();
    auto* button = gui.find<engine::widgets::Button>("BUT_" + std::to_string(a + b));
    ASSERT_NE(button, nullptr);
    const engine::Rect r = button->contentBounds();
    game.tap(r.x + r.width / 2, r.y + r.height / 2);
}

// Lets the open gate fade in, then taps the right answer.
inline void answerParentGate(HeadlessGame& game) {
    game.advance(500);
    tapParentGateAnswer(game);
}

}  // namespace test
