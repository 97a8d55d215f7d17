// The headless demo that ./play runs (docs/demo.script) plays through to its end: the first
// picture is solved by the drags written in the script, and the frames are written. The drags
// are fixed numbers that only fit the board the script's start shows; when the start changes
// they no longer solve it, and this test then prints the drags that fit now.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "support/DriverRun.hpp"
#include "support/DriverSession.hpp"
#include "support/DriverSolve.hpp"
#include "support/ScratchDir.hpp"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

constexpr const char* kDragsBegin = "# -- drags: picture 1, 12 pieces --";
constexpr const char* kDragsEnd = "# -- end of drags --";

std::vector<std::string> scriptLines() {
    std::ifstream in(fs::path(JIGSAW_SOURCE_DIR) / "docs" / "demo.script");
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Plays the script up to its drags line by line and solves the board there: the drags that
// fit the board the script shows now, for pasting between the markers.
std::string freshDrags(const std::vector<std::string>& lines) {
    test::ScratchDir dir{"demo-drags"};
    std::vector<std::string> setup;
    std::size_t i = 0;
    for (; i < lines.size() && lines[i] != "start"; ++i)
        if (lines[i].rfind("set ", 0) == 0) setup.push_back(lines[i]);
    test::DriverSession game(dir.path(), setup);
    for (++i; i < lines.size() && lines[i] != kDragsBegin; ++i)
        if (lines[i].rfind("screenshot ", 0) != 0) game.send(lines[i]);
    std::ostringstream text;
    for (const std::string& drag : test::solveBoard(game)) text << drag << "\nadvance 250\n";
    game.finish();
    return text.str();
}

TEST(Demo, solvesThePictureOfTheScriptAndWritesItsFrames) {
    const std::vector<std::string> lines = scriptLines();
    ASSERT_NE(std::find(lines.begin(), lines.end(), kDragsBegin), lines.end());
    ASSERT_NE(std::find(lines.begin(), lines.end(), kDragsEnd), lines.end());
    std::string script;
    for (const std::string& line : lines) script += line + "\n";

    test::ScratchDir dir{"demo"};
    const test::ProcessResult result = test::runScript(dir.path(), script);
    ASSERT_EQ(result.exitStatus, 0) << result.err;
    EXPECT_EQ(result.out.find("unhandled error"), std::string::npos);

    // The first globals dump comes right after the drags.
    const auto dumps = test::dumpsIn(result.out);
    const auto globals = dumps.find("globals");
    ASSERT_NE(globals, dumps.end());
    const json& afterDrags = globals->second;
    EXPECT_EQ(afterDrags["levelId"], 1);
    EXPECT_EQ(afterDrags["gameMode"], 12);
    // Opened from the pack grid, the built-in pack keeps its progress under its identifier.
    const json& highest = afterDrags["highestPieces"];
    const json& best = highest.contains("org.example.jigsaw") ? highest["org.example.jigsaw"] : highest;
    EXPECT_EQ(best.value("1", ""), "12") << "the drags of docs/demo.script no longer solve its board; these do now:\n"
                                         << freshDrags(lines);
    EXPECT_EQ(test::lastDump(result.out, "globals")["levelId"], 2);  // next, then home

    // The menu's second back press ends the demo.
    EXPECT_NE(result.err.find("the game left"), std::string::npos) << result.err;
    for (const char* frame :
         {"demo-01b-menu-consent.png", "demo-01c-menu.png", "demo-08-menu-back-toast.png", "demo-03-level-grid.png",
          "demo-04-piece-count.png", "demo-04c-board.png", "demo-04d-completed.png", "demo-04e-reward-over.png",
          "demo-04f-next-picture.png", "demo-04g-level-grid-again.png"})
        EXPECT_TRUE(test::readPngSize(dir.path() / frame).valid) << frame;
}

}  // namespace
