/*
 * Asks a small sum in a modal window and runs a stored action when the matching digit is tapped.
 * create() stores the action with its owner and builds the window, giving each digit button the
 * expected sum; a tap leads to answer(), which closes the window and compares. The self-closing
 * timer and answer() both find the window by its name, so a new gate must first cancel the old
 * timer. The stored action outlives the window and stays until the next create().
 */
#include "Widgets/ParentLock.hpp"

#include <random>
#include <string>

#include "Classes/Translation.hpp"
#include "Configs/CoreConfig.hpp"
#include "GameServices.hpp"
#include "Globals.hpp"
#include "Services/Widgets.hpp"
#include "engine/Engine.hpp"
#include "engine/widgets/Gui.hpp"

namespace {

constexpr int kDigits = 9;
constexpr int kDigitsPerRow = 3;
constexpr float kWindowWidth = 300;
constexpr float kMinHeight = 50;
constexpr float kMargin = 20;
constexpr double kFadeInMs = 500;
constexpr float kAnswerButtonWidth = 64;

engine::widgets::Gui& gui() { return services::GUI() ? *services::GUI() : engine::current().gui(); }

std::string caption() { return textOf(ParentLock::kTitleStringId); }

// Both limits are included, so sums run from 2 to 8 and one of the nine buttons always matches. An
// upper limit of 5 could give 10, which has no button.
int drawOperand() {
    std::uniform_int_distribution<int> operand(1, 4);
    return operand(G().session.random);
}

void printToConsole(const char* text) { engine::current().system().log(text); }

engine::widgets::WindowOptions windowOptions() {
    return {.name = ParentLock::kWindowName,
            .title = caption(),
            .width = kWindowWidth,
            .minHeight = kMinHeight,
            .margin = kMargin,
            .closeButton = true,
            .shadow = true,
            .fadeInTime = kFadeInMs,
            .draggable = false,
            .onPress = [](const engine::TouchEvent&) { printToConsole("WINDOW PRESSED!"); },
            .onDrag = [](const engine::TouchEvent&) { printToConsole("WINDOW DRAGGED!"); },
            .onRelease = [](const engine::TouchEvent&) { printToConsole("WINDOW RELEASED!"); }};
}

}  // namespace

ParentLock& ParentLock::get() {
    auto& module = GameServices::current().parentLock;
    if (!module) module = std::make_unique<ParentLock>();
    return *module;
}

ParentLock::ParentLock() {
    using engine::widgets::Orientation;
    // Applied once, when the module is made, and not each time a gate opens.
    gui().setAllowedOrientations({Orientation::landscapeRight, Orientation::landscapeLeft, Orientation::portrait,
                                  Orientation::portraitUpsideDown});
}

void ParentLock::create(std::function<void()> action, engine::Lifetime::Watch owner) {
    m_action = std::move(action);
    m_actionOwner = owner;
    // A timer left from an earlier gate would close the new one early: reopened 5 seconds into a
    // time-out of 7, it would vanish after 2.
    m_closeTimer.cancel();
    const bool fixed = isDebugDevice();
    const int a = fixed ? debugOperand : drawOperand();
    const int b = fixed ? debugOperand : drawOperand();
    // Captured by value in the buttons below, so each window keeps its own answer.
    const int expected = a + b;

    auto& kit = gui();
    engine::widgets::Window& window = kit.openWindow(windowOptions());
    window.addRow(engine::widgets::RowArrangement::center)
        .insert(kit.newLabel({.text = std::to_string(a) + " + " + std::to_string(b) + " = ?",
                              .width = window.innerWidth(),
                              .align = engine::TextAlign::center}));
    engine::widgets::WindowRow* row = nullptr;
    for (int digit = 1; digit <= kDigits; ++digit) {
        // Digits 1, 4 and 7 open a new row; digit 1 does so on the first pass, so `row` is never
        // null when used.
        if ((digit - 1) % kDigitsPerRow == 0) row = &window.addRow(engine::widgets::RowArrangement::center);
        row->insert(kit.newButton({.name = "BUT_" + std::to_string(digit),
                                   .label = std::to_string(digit),
                                   .width = kAnswerButtonWidth,
                                   .onRelease = [this, digit, expected] { answer(digit, expected); }}));
    }
    window.layout();
    if (timeout > 0) scheduleClose();
}

void ParentLock::scheduleClose() {
    // The loop counts in milliseconds, so 7 seconds become 7000. The watch keeps the callback,
    // which uses `this`, from running after the module is gone.
    m_closeTimer = engine::current().loop().after(
        timeout * 1000,
        [this] {
            m_closeTimer = {};
            gui().destroyWindow(kWindowName);
        },
        m_lifetime.watch());
}

void ParentLock::answer(int digit, int expected) {
    // The window closes before the action runs, so an action that opens another gate does not have
    // its new window, which bears the same name, closed here.
    gui().destroyWindow(kWindowName);
    if (digit != expected) return;  // one try: the action is dropped
    // Copies, since the action may open another gate and replace them while it runs.
    const std::function<void()> action = m_action;
    const engine::Lifetime::Watch owner = m_actionOwner;
    // An empty action is allowed: the gate then just closes on the right answer.
    if (action && owner.alive()) action();
}
