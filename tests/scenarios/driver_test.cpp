// The game binary under the scripted driver: exit statuses, dumps, screenshots, the data
// directory and interactive play through a pipe.

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>

#include <nlohmann/json.hpp>

#include "support/ChildProcess.hpp"
#include "support/DriverRun.hpp"
#include "support/ScratchDir.hpp"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

using test::dumpsIn;
using test::PngSize;
using test::readPngSize;

// Reads the game's output up to the dump `name` and returns its JSON text; nullopt when the
// output ends or a minute passes first.
std::optional<std::string> nextDump(test::ChildProcess& game, const std::string& name) {
    // A dump is one output line, `@@name` and then its JSON. The space at the end of the prefix
    // belongs to the match: without it, asking for `scene` would also accept a dump whose name
    // merely starts with those letters. For `tree` the prefix is 7 characters long, and the JSON
    // starts at index 7.
    const std::string prefix = "@@" + name + " ";
    while (true) {
        // The full limit is passed anew for each line, so other output arriving in between extends
        // the total wait.
        const std::optional<std::string> line = game.readLine(test::kHangMs);
        if (!line) return std::nullopt;
        // Lines that don't match are dropped for good, so dumps have to be asked for here in the
        // order the script makes them.
        if (line->rfind(prefix, 0) == 0) return line->substr(prefix.size());
    }
}

class Driver : public testing::Test {
protected:
    // Runs within one test share the same scratch directory, while googletest builds a new
    // fixture, and so a new directory, for each test.
    test::ProcessResult run(const std::string& script, std::vector<std::string> extra = {}) {
        return test::runScript(dir.path(), script, std::move(extra));
    }
    test::ScratchDir dir{"driver"};
};

TEST_F(Driver, runsAScriptToItsEndWithDumpsAndAScreenshot) {
    // The `set` lines come before `start` because the driver refuses them afterwards. Taps are in
    // content units, not pixels: at 1136x640 the content area is 568x320, so `tap 284 160` hits
    // its centre.
    const auto r = run(R"(# a landscape phone
set screen 1136x640
set locale pt_BR
set time 2024-05-01T09:30:00
setting offlineMode true
start
settle
goto Scenes.ErrorScene
dump scene
dump globals
dump tree
dump pieces
dump alerts
dump urls
dump channels
screenshot frames/first.png
tap 284 160
drag 100 100 200 100 100
system suspend
system resume
key a down
key a up
advance 250
)");
    EXPECT_EQ(r.exitStatus, 0) << r.err;
    const auto dumps = dumpsIn(r.out);
    // The counts are exact because repeated dumps of one name are kept side by side; 2 would mean
    // that a command had run twice.
    for (const char* name : {"scene", "globals", "tree", "pieces", "alerts", "urls", "channels"})
        EXPECT_EQ(dumps.count(name), 1u) << name;

    // This has to stop the test on failure, since the next line dereferences what `find` returns.
    ASSERT_EQ(dumps.count("scene"), 1u);
    const json scene = dumps.find("scene")->second;
    ASSERT_TRUE(scene.contains("name"));
    EXPECT_EQ(scene["name"], "Scenes.ErrorScene") << scene;

    ASSERT_EQ(dumps.count("tree"), 1u);
    const json tree = dumps.find("tree")->second;
    EXPECT_EQ(tree["type"], "group");
    ASSERT_EQ(tree["children"].size(), 6u);  // scenes, overlays, windows, particles, toasts, alerts
    EXPECT_EQ(tree["children"][0]["name"], "scenes");

    const PngSize png = readPngSize(dir / "frames/first.png");
    EXPECT_TRUE(png.valid);
    // The screenshot has the size given to `set screen`, in pixels, not that of the smaller
    // content area.
    EXPECT_EQ(png.width, 1136u);
    EXPECT_EQ(png.height, 640u);

    for (const char* sub : {"documents", "caches", "tmp"}) EXPECT_TRUE(fs::is_directory(dir / "data" / sub)) << sub;
}

TEST_F(Driver, anUpstandingScreenGivesAnUpstandingScreenshot) {
    const auto r = run("set screen 640x1136\nstart\nscreenshot upright.png\n");
    EXPECT_EQ(r.exitStatus, 0) << r.err;
    const PngSize png = readPngSize(dir / "upright.png");
    EXPECT_TRUE(png.valid);
    EXPECT_EQ(png.width, 640u);
    EXPECT_EQ(png.height, 1136u);
}

struct BadScript {
    const char* script;
    int line;
    const char* mentions;
};

// `Driver` already derives from `testing::Test`, so the parameter comes from `WithParamInterface`;
// `TestWithParam` would bring in a second `Test` base.
class DriverRefuses : public Driver, public testing::WithParamInterface<BadScript> {};

TEST_P(DriverRefuses, stopsWithStatusTwoAndTheLineNumber) {
    const auto r = run(GetParam().script);
    EXPECT_EQ(r.exitStatus, 2) << r.out << r.err;
    EXPECT_NE(r.err.find("line " + std::to_string(GetParam().line) + ":"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find(GetParam().mentions), std::string::npos) << r.err;
    EXPECT_EQ(r.out.find("@@after"), std::string::npos);
    // Each script ends in `dump tree` for this check: a tree in the output would prove that the
    // driver had carried on past the bad line.
    EXPECT_EQ(dumpsIn(r.out).count("tree"), 0u) << "a line after the error ran";
}

INSTANTIATE_TEST_SUITE_P(Scripts, DriverRefuses,
                         testing::Values(BadScript{"start\n# comment\nfly 1 2\ndump tree\n", 3,
                                                   "unknown command 'fly'"},
                                         BadScript{"set screen wide\nstart\ndump tree\n", 1, "screen"},
                                         BadScript{"set store steam\nstart\ndump tree\n", 1, "steam"},
                                         BadScript{"start\nset locale de_DE\ndump tree\n", 2, "before 'start'"},
                                         BadScript{"tap 1 2\nstart\ndump tree\n", 1, "start"},
                                         BadScript{"start\nstart\ndump tree\n", 2, "already started"},
                                         BadScript{"start\nadvance soon\ndump tree\n", 2, "number"},
                                         BadScript{"start\n\n\ngoto Scenes.X {bad\ndump tree\n", 4, "JSON"},
                                         BadScript{"start\ndump everything\ndump tree\n", 2, "unknown dump"}));

TEST_F(Driver, withoutAnAlertThePressIsANoteAndTheScriptGoesOn) {
    const auto r = run("start\nalert 1\ndump alerts\n");
    EXPECT_EQ(r.exitStatus, 0) << r.err;
    EXPECT_NE(r.err.find("line 2: alert 1: no alert is showing"), std::string::npos) << r.err;
    EXPECT_EQ(dumpsIn(r.out).count("alerts"), 1u);
}

TEST_F(Driver, systemExitEndsTheScriptThere) {
    const auto r = run("start\ndump scene\nsystem exit\ndump tree\n");
    EXPECT_EQ(r.exitStatus, 0) << r.err;
    const auto dumps = dumpsIn(r.out);
    EXPECT_EQ(dumps.count("scene"), 1u);
    EXPECT_EQ(dumps.count("tree"), 0u);
}

TEST_F(Driver, launchErrorsGiveStatusOne) {
    EXPECT_EQ(test::ChildProcess::run(JIGSAW_GAME_BINARY, {"--headless", "--script", "missing.script"}, dir.path())
                  .exitStatus,
              1);
    EXPECT_EQ(test::ChildProcess::run(JIGSAW_GAME_BINARY, {"--frobnicate"}, dir.path()).exitStatus, 1);
    // The command itself is well formed, so the failed write gives status 1, not the 2 of a
    // refused line, but the message still names the line.
    const auto unwritable = run("start\nscreenshot test.script/x.png\ndump tree\n");
    EXPECT_EQ(unwritable.exitStatus, 1) << unwritable.err;
    EXPECT_NE(unwritable.err.find("line 2:"), std::string::npos) << unwritable.err;
}

TEST_F(Driver, playsInteractivelyThroughAPipe) {
    // With `-` the script is read from standard input, and the relative `data` lies under the
    // working directory passed last.
    test::ChildProcess game(JIGSAW_GAME_BINARY, {"--headless", "--script", "-", "--data-dir", "data"}, dir.path());
    game.writeLine("set screen 1136x640");
    game.writeLine("start");
    game.writeLine("dump tree");
    // The dump must arrive while the input is still open: each line runs as it comes.
    const auto tree = nextDump(game, "tree");
    ASSERT_TRUE(tree) << "no tree dump came back";
    // `accept` checks the syntax without throwing, so bad JSON shows up as a plain failed
    // expectation.
    EXPECT_TRUE(json::accept(*tree));

    game.writeLine("tap 10 10");
    game.writeLine("dump scene");
    const auto scene = nextDump(game, "scene");
    ASSERT_TRUE(scene) << "no scene dump came back";
    EXPECT_TRUE(json::parse(*scene).contains("name"));

    // No `system exit` was written, yet the game still has to end with status 0 within the limit.
    const auto result = game.finish(test::kHangMs);
    EXPECT_EQ(result.exitStatus, 0) << result.err;
}

}  // namespace
