/*
 * Feeds a bare Logger whose sink collects its output, and checks the layout of messages, the
 * filtering by level and tag, and the errors raised on misuse. A call that passes the filter
 * reaches the sink as one string, even when it spans several lines, so the tests count vector
 * entries and not line breaks. The static helpers for table dumps, function names and source paths
 * are also called directly.
 */
#include "Classes/Logger.hpp"

#include <gtest/gtest.h>

#include <regex>

#include "engine/core/Loop.hpp"

namespace {

struct Captured : testing::Test {
    Logger logger;
    std::vector<std::string> lines;
    void SetUp() override {
        // The sink holds a pointer to the fixture, which lives as long as the test that uses it.
        logger.setSink([this](const std::string& t) { lines.push_back(t); });
    }
};

using LoggerFormat = Captured;

TEST_F(LoggerFormat, oneLineWithTagPartsAndCallerSuffix) {
    logger.setLogLevel(Logger::DEBUG);
    // Names the line of the debug call, so the two statements must stay adjacent.
    const int line = __LINE__ + 1;
    logger.debug("App", "Market: google");
    ASSERT_EQ(lines.size(), 1u);
    // TestBody is the method into which GoogleTest puts the body of a test, hence the caller's
    // name.
    const std::string expected =
        "/DEBUG: [App] Market: google  (" + std::string(__FILE__) + ":TestBody:" + std::to_string(line) + ")";
    EXPECT_EQ(lines[0], expected);
}

TEST_F(LoggerFormat, errorsAndWarningsStandBetweenBanners) {
    logger.error("Ads", "no fill");
    logger.warning("Ads", 3, true);
    ASSERT_EQ(lines.size(), 2u);
    const std::string stars = "/ERR:   " + std::string(47, '*');
    const std::string dashes = "/WARN:  " + std::string(47, '-');
    // The banners and the message arrive in a single sink call: the stars open the string here and
    // close it in the next check.
    EXPECT_EQ(lines[0].substr(0, stars.size() + 1), stars + "\n");
    EXPECT_EQ(lines[0].substr(lines[0].size() - stars.size() - 1), "\n" + stars);
    EXPECT_NE(lines[0].find("\n/ERR:   [Ads] no fill  ("), std::string::npos);
    EXPECT_NE(lines[1].find("\n/WARN:  [Ads] 3 true  ("), std::string::npos);
    EXPECT_EQ(lines[1].substr(lines[1].size() - dashes.size()), dashes);
}

TEST_F(LoggerFormat, oneArgumentIsTheMessageUnderTheGlobalTag) {
    logger.log("SET LOG LEVEL: 3");
    ASSERT_EQ(lines.size(), 1u);
    // rfind with position 0 is a prefix test; it leaves out the caller suffix, which depends on
    // path and line.
    EXPECT_EQ(lines[0].rfind("/LOG:   [_global] SET LOG LEVEL: 3  (", 0), 0u);
}

TEST_F(LoggerFormat, partsAfterTheFirstAbsentOneAreDroppedAndAnAbsentTagIsGlobal) {
    logger.log("Game", "a", std::nullopt, "b");
    logger.log(nullptr, "c");
    EXPECT_EQ(lines[0].rfind("/LOG:   [Game] a  (", 0), 0u);
    EXPECT_EQ(lines[1].rfind("/LOG:   [_global] c  (", 0), 0u);
}

TEST_F(LoggerFormat, aTableIsDumpedKeyByKey) {
    logger.log("Misc", "before", nlohmann::json{{"x", 1}, {"y", "q"}}, "after");
    ASSERT_EQ(lines.size(), 1u);
    // A pattern is needed because the table's address changes from run to run. The keys come out
    // sorted, as nlohmann::json keeps objects in key order.
    const std::regex shape(
        "/LOG:   \\[Misc\\] before  table: 0x[0-9a-f]+ \\{\n"
        "    \\[x\\] => \\(number\\) 1\n"
        "    \\[y\\] => \\(string\\) \"q\"\n"
        "\\}\nafter  \\(.*\\)");
    EXPECT_TRUE(std::regex_match(lines[0], shape)) << lines[0];
}

TEST(LoggerDump, nestedTablesIndentByTheKeyAndTextsAreEscaped) {
    const nlohmann::json table{{"ab", {{"k", false}}}, {"s", "say \"hi\"\\\nnext\r"}};
    const std::string text = Logger::dumpTable(table, "");
    // Nested keys stand six spaces in: two for the length of "ab" plus four. In the text, a quote
    // gains a backslash, a backslash is doubled, a newline becomes a backslash before a real line
    // break, and a carriage return becomes a backslash and the letter r.
    const std::regex shape(
        "\\[ab\\] => table: 0x[0-9a-f]+ \\{\n"
        "      \\[k\\] => \\(boolean\\) false\n"
        "\\}\n"
        "\\[s\\] => \\(string\\) \"say \\\\\"hi\\\\\"\\\\\\\\\\\\\nnext\\\\r\"\n");
    EXPECT_TRUE(std::regex_match(text, shape)) << text;
    // Array elements are numbered from 1, and the second argument is put before every line.
    EXPECT_EQ(Logger::dumpTable(nlohmann::json::array({2.5, "z"}), "  "),
              "  [1] => (number) 2.5\n  [2] => (string) \"z\"\n");
}

using LoggerLevels = Captured;

TEST_F(LoggerLevels, theGlobalLevelFiltersEveryUntaggedCall) {
    logger.error("E");
    logger.warning("W");
    logger.log("L");
    logger.debug("D");
    logger.dump("U");
    // The default level is log, so error, warning and log pass while debug and dump are dropped.
    EXPECT_EQ(lines.size(), 3u);
}

TEST_F(LoggerLevels, aTagLevelOverridesTheGlobalOneUntilDropped) {
    logger.setLogLevel(4, "Ads");
    logger.dump("Ads", "shown");
    logger.dump("Promo", "hidden");
    EXPECT_EQ(lines.size(), 1u);
    // Passing true instead of a tag sets the global level and drops the tag levels, so "Ads" falls
    // from 4 back to 2.
    logger.setLogLevel(2, true);
    logger.dump("Ads", "hidden now");
    EXPECT_EQ(lines.size(), 1u);
    EXPECT_EQ(logger.levelFor("Ads"), 2);
}

TEST_F(LoggerLevels, printLogLevelsListsTheTable) {
    logger.printLogLevels();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "Current LOG LEVELS:\n\tcategory: _global level: log");
    logger.setLogLevel(Logger::DUMP, false);
    logger.printLogLevels();
    EXPECT_EQ(lines[1], "Current LOG LEVELS:\n\tcategory: _global level: dump");
}

TEST_F(LoggerLevels, misuseFailsWithItsMessageEvenWhenFiltered) {
    auto message = [](const std::function<void()>& f) {
        try {
            f();
        } catch (const engine::ScriptError& e) {
            return std::string(e.what());
        }
        // Reached only when nothing was thrown, so a call that is wrongly accepted shows up as a
        // mismatch.
        return std::string("no error");
    };
    // Dump is filtered at the default level, yet the arguments are checked first and still raise
    // the error.
    EXPECT_EQ(message([&] { logger.dump(); }), "Invalid arguments provided");
    EXPECT_EQ(message([&] { logger.dump(12, "x"); }), "Invalid tag specified");
    EXPECT_EQ(message([&] { logger.setLogLevel(5); }), "Invalid log level");
    // A level given as text is refused, not converted to a number.
    EXPECT_EQ(message([&] { logger.applyLogLevel(nlohmann::json("2"), nullptr); }), "Invalid log level");
    EXPECT_EQ(message([&] { logger.applyLogLevel(2, nlohmann::json(3)); }), "Invalid type for tag / global");
    EXPECT_TRUE(lines.empty());
}

TEST(LoggerCaller, functionNamesAreBare) {
    EXPECT_EQ(Logger::functionName("void main_module::start(engine::Engine&)"), "start");
    // A lambda is reported under the function that encloses it.
    EXPECT_EQ(Logger::functionName("main_module::start(engine::Engine&)::<lambda()>"), "start");
    // The "::" inside the template argument must not be taken for the start of the name.
    EXPECT_EQ(Logger::functionName("std::vector<int> Foo<a::b>::bar(int)"), "bar");
    EXPECT_EQ(Logger::functionName(""), "???");
}

TEST(LoggerCaller, shortPathsStartBelowTheBuildsFolderElseBelowTheInstallationFolder) {
    struct Case {
        const char* path;
        const char* installation;
        const char* shown;
        const char* build = "";
    };
    // A builds folder wins over the installation folder: the second case drops everything through
    // "builds/jigsaw", where the installation folder alone would leave
    // "builds/jigsaw/game/Classes/a.cpp". Relative paths are resolved against the build folder
    // first, so "../game/Classes/a.cpp" from "/work/main/build" becomes
    // "/work/main/game/Classes/a.cpp" and is then cut. One that leads outside the installation
    // stays as given.
    for (const Case& c : {
             Case{"C:\\x\\builds\\win32\\Classes\\a.cpp", "", "Classes\\a.cpp"},
             Case{"/home/me/builds/jigsaw/game/Classes/a.cpp", "/home/me", "game/Classes/a.cpp"},
             Case{"/work/main/game/Classes/a.cpp", "/work/main", "game/Classes/a.cpp"},
             Case{"/work/main/game/Classes/a.cpp", "/work/main/", "game/Classes/a.cpp"},
             Case{"/work/mainline/game/a.cpp", "/work/main", "/work/mainline/game/a.cpp"},  // a longer name
             Case{"/work/mybuilds/x/a.cpp", "", "/work/mybuilds/x/a.cpp"},                  // not a folder "builds"
             Case{"/src/builds/a.cpp", "/src", "builds/a.cpp"},                             // nothing below builds/x
             Case{"/elsewhere/a.cpp", "/work/main", "/elsewhere/a.cpp"},
             Case{"/work/main", "/work/main", "/work/main"},
             // As the compiler names a source from the folder it builds in.
             Case{"../game/Classes/a.cpp", "/work/main", "game/Classes/a.cpp", "/work/main/build"},
             Case{"../../x/a.cpp", "/work/main", "../../x/a.cpp", "/work/main/build"},
             Case{"game/a.cpp", "/work/main", "game/a.cpp", "/work/main"},
         }) {
        EXPECT_EQ(Logger::sourcePath(c.path, true, c.installation, c.build), c.shown) << c.path;
        // With the flag off the path comes back unchanged, whatever the folders are.
        EXPECT_EQ(Logger::sourcePath(c.path, false, c.installation, c.build), c.path);
    }
}

}  // namespace
