/*
 * Runs whole scripts through the headless driver and judges them by the exit status, the two
 * output streams and what the game received. runScript builds a fresh driver for each script and
 * passes the test's lambda on as the start hook, where scenes, timers, listeners and dumps are
 * registered. Script lines before "start" fill the device profile that the hook then reads. A dump
 * shows in the output as @@ and its name, followed by JSON, so a missing @@tree tells that the
 * script stopped before that line.
 */
#include "headless/ScriptDriver.hpp"

#include <gtest/gtest.h>

#include <sstream>
#include <stdexcept>

#include "engine/scene/Scene.hpp"

namespace {

using engine::Engine;

// A screen that remembers the parameters it was shown with.
nlohmann::json g_shownWith;
class ParamScene : public engine::scene::Scene {
public:
    void show(const engine::scene::SceneEvent& e) override {
        // Other phases are ignored, so the global changes only once the scene has reached its did
        // phase.
        if (e.phase == engine::scene::Phase::did) g_shownWith = e.params;
    }
};

struct ScriptRun {
    int status;
    std::string out;
    std::string err;
};

// Runs one script from start to end and returns copies of what it wrote, so nothing in the result
// depends on the driver. The content is half the window's pixels each way: a 640x1136 screen gives
// 320 by 568 units.
ScriptRun runScript(const std::string& script, std::function<void(Engine&)> start) {
    engine::GameHooks hooks;
    hooks.contentSize = [](int w, int h) { return engine::ContentSize{w / 2.0f, h / 2.0f}; };
    hooks.start = std::move(start);
    std::ostringstream out, err;
    std::istringstream in(script);
    engine::headless::ScriptDriver driver(hooks, {}, out, err);
    const int status = driver.run(in);
    return {status, out.str(), err.str()};
}

TEST(ScriptDriver, unhandledErrorsArePrintedWithTheOutputAndTheRunGoesOn) {
    // The timer is due at 50 ms, halfway through the advance, so its error has to be printed
    // before the dump that follows.
    const ScriptRun r = runScript("start\nadvance 100\ndump tree\n", [](Engine& e) {
        e.loop().after(50, [] { throw std::runtime_error("timer broke"); });
    });
    // An exception thrown by the game is reported in the normal output and leaves the status at 0;
    // it does not count as a failure of the script.
    EXPECT_EQ(r.status, 0) << r.err;
    const auto error = r.out.find("unhandled error: timer broke\n");
    const auto dump = r.out.find("@@tree ");
    ASSERT_NE(error, std::string::npos) << r.out;
    ASSERT_NE(dump, std::string::npos) << r.out;
    EXPECT_LT(error, dump);
}

TEST(ScriptDriver, gotoShowsTheSceneWithItsParametersAtOnce) {
    // The global outlives a test, so it is cleared first: parameters left by an earlier run must
    // not satisfy the check below.
    g_shownWith = nullptr;
    // No advance stands between goto and dump, so the scene has to be shown within the goto line
    // itself.
    const ScriptRun r = runScript(R"(start
goto Scenes.Param {"fromMenu": true, "levels": [1, 2]}
dump scene
)",
                                  [](Engine& e) { e.scenes().registry().add<ParamScene>("Scenes.Param"); });
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(g_shownWith, (nlohmann::json{{"fromMenu", true}, {"levels", {1, 2}}}));
    EXPECT_NE(r.out.find(R"("name":"Scenes.Param")"), std::string::npos) << r.out;
}

TEST(ScriptDriver, gotoAnUnknownSceneStopsTheScript) {
    const ScriptRun r = runScript("start\ngoto Scenes.Nowhere\ndump tree\n", nullptr);
    // A line that parses but cannot be carried out ends the run with status 2, and the message
    // counts script lines from 1.
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("line 2: goto: no scene is named 'Scenes.Nowhere'"), std::string::npos) << r.err;
    EXPECT_EQ(r.out.find("@@tree"), std::string::npos);
}

TEST(ScriptDriver, whenTheGameLeavesTheRestIsSkippedAndTheExitEventSent) {
    bool exitHeard = false;
    const ScriptRun r = runScript("start\nkey back down\nkey back up\ndump tree\n", [&](Engine& e) {
        e.systemEvents()
            .addListener([&](const engine::SystemEvent& s) {
                // Once true it stays true, whatever event comes after the exit.
                exitHeard = exitHeard || s.type == engine::SystemEventType::applicationExit;
            })
            .release();
    });
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(exitHeard);
    EXPECT_EQ(r.out.find("@@tree"), std::string::npos);
    EXPECT_NE(r.err.find("line 3: the game left"), std::string::npos) << r.err;
}

// A phone suspends an app before it ends it: however the run ends, the game hears the suspend
// event (once: not again when it was suspended already), then the exit event, then nothing.
TEST(ScriptDriver, everyEndOfTheGameIsASuspendAndThenTheExit) {
    // heard lists the expected events in order, separated by blanks. In the fifth case the script
    // itself causes "suspend resume", and the end of the run adds "suspend exit" because the game
    // is active again by then.
    struct Case {
        const char* how;
        const char* script;
        const char* heard;
    };
    for (const Case& c :
         {Case{"system exit", "start\nsystem exit\nsystem resume\n", "suspend exit"},
          Case{"the game leaves", "start\nkey back down\nkey back up\nsystem resume\n", "suspend exit"},
          Case{"the end of the script", "start\nadvance 100\n", "suspend exit"},
          Case{"already suspended", "start\nsystem suspend\nsystem exit\n", "suspend exit"},
          Case{"suspended, resumed", "start\nsystem suspend\nsystem resume\n", "suspend resume suspend exit"},
          Case{"a malformed line", "start\nfly\n", "suspend exit"}}) {
        SCOPED_TRACE(c.how);
        std::string heard;
        runScript(c.script, [&heard](Engine& e) {
            e.systemEvents()
                .addListener([&heard](const engine::SystemEvent& s) {
                    // The start event comes in every run and says nothing about the end, so it is
                    // left out.
                    if (s.type == engine::SystemEventType::applicationStart) return;
                    if (!heard.empty()) heard += " ";
                    // Every type other than suspend and resume is written as "exit", so an
                    // unexpected event shows up as a surplus word and fails the comparison.
                    heard += s.type == engine::SystemEventType::applicationSuspend  ? "suspend"
                             : s.type == engine::SystemEventType::applicationResume ? "resume"
                                                                                    : "exit";
                })
                .release();
        });
        EXPECT_EQ(heard, c.heard);
    }
}

TEST(ScriptDriver, theProfileReachesTheGameAndModulesMayAddDumps) {
    const ScriptRun r = runScript(
        "set locale pt_BR\nsetting offlineMode true\nset screen 640x1136\nstart\ndump globals\ndump levels\n",
        [](Engine& e) {
            const auto& p = e.deviceProfile();
            // Two providers share the name "globals"; their objects are merged into one dump line.
            // The first captures a copy of the profile as it is at the start, the second reads the
            // engine when the dump is made.
            e.dumps()
                .add("globals",
                     [p] {
                         return nlohmann::json{{"locale", p.locale}, {"offline", p.settings.at("offlineMode")}};
                     })
                .release();
            e.dumps()
                .add("globals",
                     [&e] {
                         return nlohmann::json{{"contentWidth", e.contentArea().width}};
                     })
                .release();
            e.dumps().add("levels", [] { return nlohmann::json::array({1, 2, 3}); }).release();
        });
    EXPECT_EQ(r.status, 0) << r.err;
    // nlohmann::json sorts object keys, hence the order here. The width is 640 / 2 = 320, and the
    // setting stays the string "true", not a boolean.
    EXPECT_NE(r.out.find(R"(@@globals {"contentWidth":320.0,"locale":"pt_BR","offline":"true"})"), std::string::npos)
        << r.out;
    EXPECT_NE(r.out.find("@@levels [1,2,3]"), std::string::npos) << r.out;
}

}  // namespace
