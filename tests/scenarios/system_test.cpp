// The game binary's build settings: the repository copy read by default, --settings, the
// driver's overrides, refused files and overrides, and secrets kept out of the output.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "support/ChildProcess.hpp"
#include "support/ScratchDir.hpp"

namespace {

using nlohmann::json;

// The JSON of the first "@@NAME" line of `out`; null when there is none.
json firstDump(const std::string& out, const std::string& name) {
    std::istringstream lines(out);
    // The closing space is part of the match: without it a dump whose name merely begins with
    // `name` would be taken as well.
    const std::string prefix = "@@" + name + " ";
    for (std::string line; std::getline(lines, line);)
        if (line.rfind(prefix, 0) == 0) return json::parse(line.substr(prefix.size()), nullptr, false);
    return nullptr;
}

class Settings : public testing::Test {
protected:
    // The game runs with the scratch directory as its working directory, so the script, `data` and
    // any file named in `extra` are given as relative paths. Runs within one test share `data`,
    // and a second call there is a second launch.
    test::ProcessResult run(const std::string& script, std::vector<std::string> extra = {}) {
        // The temporary stream closes at the end of this statement, so the script is complete on
        // disk before the game opens it.
        std::ofstream(dir / "test.script") << script;
        std::vector<std::string> args = {"--headless", "--script", "test.script", "--data-dir", "data"};
        args.insert(args.end(), extra.begin(), extra.end());
        return test::ChildProcess::run(JIGSAW_GAME_BINARY, args, dir.path());
    }
    test::ScratchDir dir{"settings"};
};

TEST_F(Settings, theBuildsCopyIsReadByDefaultAndTheDriverOverridesIt) {
    const auto r = run("setting promoUrlBase http://127.0.0.1:9/xp/\nsetting offlineMode true\nstart\ndump system\n");
    ASSERT_EQ(r.exitStatus, 0) << r.err;
    // The dump gives every value checked here as text: the switch comes back as "true" and, in the
    // next test, the number 7 as "7".
    const json settings = firstDump(r.out, "system")["settings"];
    EXPECT_EQ(settings["packageName"], "org.example.jigsaw");
    EXPECT_EQ(settings["promoUrlBase"], "http://127.0.0.1:9/xp/");
    EXPECT_EQ(settings["offlineMode"], "true");
}

TEST_F(Settings, anotherFileGivenWithSettingsReplacesTheBuildsCopy) {
    std::ofstream(dir / "other.json") << R"({"packageName": "org.example.other", "appleID": 7})";
    const auto r = run("start\ndump system\n", {"--settings", "other.json"});
    ASSERT_EQ(r.exitStatus, 0) << r.err;
    const json settings = firstDump(r.out, "system")["settings"];
    // The whole object is compared, so a single key left over from the default copy would fail the
    // test.
    EXPECT_EQ(settings, (json{{"packageName", "org.example.other"}, {"appleID", "7"}}));
}

// The maker's hosts and pages come from the build settings alone, a script's overrides too: the
// built-in promotion document names the settings' servers and the social page is the setting's.
// A host marked https takes plain http only to this machine.
TEST_F(Settings, theMakersHostsAndPagesAreTheSettingsAndTheScriptsOverridesTakeEffect) {
    const auto r =
        run("set store google\nsetting promoUrlBase http://127.0.0.1:9/xp/\n"
            "setting dlcUrlBase http://127.0.0.1:9/dlc/\nsetting socialPageUrl https://social.test/us\n"
            "start\ndump globals\n");
    ASSERT_EQ(r.exitStatus, 0) << r.err;
    const json globals = firstDump(r.out, "globals");
    EXPECT_EQ(globals["urlBase"], "http://127.0.0.1:9/xp/");
    EXPECT_EQ(globals["dlcUrlBase"], "http://127.0.0.1:9/dlc/");
    EXPECT_EQ(globals["socialPageUrl"], "https://social.test/us");

    // This run has no overrides but uses the same data directory, so it also shows that the
    // overrides above lasted for their own run and were not stored.
    const auto shipped = run("set store google\nstart\ndump globals\n");
    ASSERT_EQ(shipped.exitStatus, 0) << shipped.err;
    EXPECT_EQ(firstDump(shipped.out, "globals")["urlBase"], "https://promo.example.com/xp/");
    EXPECT_EQ(firstDump(shipped.out, "globals")["socialPageUrl"], "https://social.example.com/example-studio");

    // The host is the one the shipped setting names and just the scheme differs, so the refusal
    // can be put down to plain http.
    const auto plain = run("setting promoUrlBase http://promo.example.com/xp/\nstart\n");
    EXPECT_EQ(plain.exitStatus, 1);
    EXPECT_NE(plain.err.find("must be an https:// address"), std::string::npos) << plain.err;
}

TEST_F(Settings, aFileThatCannotBeReadOrParsedStopsTheLaunch) {
    std::ofstream(dir / "broken.json") << R"({"packageName": )";
    // The two files fail at different steps: one cannot be opened, the other ends in the middle of
    // its object and cannot be parsed. Either way the error has to name the file.
    for (const char* file : {"missing.json", "broken.json"}) {
        const auto r = run("start\n", {"--settings", file});
        EXPECT_EQ(r.exitStatus, 1) << file;
        EXPECT_NE(r.err.find(file), std::string::npos) << r.err;
        EXPECT_EQ(r.out.find("@@"), std::string::npos);
    }
}

TEST_F(Settings, anOverrideOfNoKnownSettingOrOfTheWrongKindStopsTheRun) {
    struct Case {
        const char* line;
        const char* reason;
    };
    // One case has a misspelt name, the other a known switch with a value that is neither on nor
    // off.
    for (const Case& c : {Case{"setting offlineMod true", "unknown build setting 'offlineMod'"},
                          Case{"setting enableDLC sometimes", "must be a switch"}}) {
        // The dump stands after the bad line, so its absence from the output shows that the run
        // stopped before reaching it.
        const auto r = run(std::string(c.line) + "\nstart\ndump system\n");
        EXPECT_EQ(r.exitStatus, 1) << c.line;
        EXPECT_NE(r.err.find(c.reason), std::string::npos) << r.err;
        EXPECT_EQ(r.out.find("@@system"), std::string::npos);
    }
}

TEST_F(Settings, secretValuesAppearNowhereInTheOutput) {
    const auto r = run("setting kidozSecurityToken Abcdefghij0123456789Abcdefghij01\nstart\ndump system\n");
    ASSERT_EQ(r.exitStatus, 0) << r.err;
    // Both streams are searched, since a value could slip out through an error message as easily
    // as through a dump.
    EXPECT_EQ((r.out + r.err).find("Abcdefghij0123456789Abcdefghij01"), std::string::npos) << r.out;
    EXPECT_EQ((r.out + r.err).find("placeholder"), std::string::npos) << "the file's own secrets neither";
    // The setting keeps its key in the dump and shows a fixed mark for its value, so one can still
    // see that it is there.
    EXPECT_EQ(firstDump(r.out, "system")["settings"]["kidozSecurityToken"], "<secret>");
}

}  // namespace
