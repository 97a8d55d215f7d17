#pragma once
// Checks of a screen's layout over what a driver run's `dump tree` prints: an element that
// takes touches must not be covered by another that takes touches (a tap there would press the
// wrong one), and must lie inside the content area unless it scrolls with a scroll view.
//
// Only what can take a touch now counts: an object whose own and every ancestor's visibility and
// alpha let it be seen, or that is marked hit-testable. A full-screen backdrop (an object that
// answers touches and covers the whole content area, not a scroll view) is modal: what lies
// beneath it is out of reach by design, so only what lies above the topmost one is checked.

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace test {

struct ContentSize {
    float width = 0, height = 0;
};

// The content area of a screen of `pixelWidth` x `pixelHeight` pixels: 320 x 480 units widened
// or lengthened to the screen's aspect, turned in landscape.
ContentSize contentSizeFor(int pixelWidth, int pixelHeight);

// One line per fault, naming the objects by their path of names; empty when the layout holds.
std::vector<std::string> layoutFaults(const nlohmann::json& tree, ContentSize area);

}  // namespace test
