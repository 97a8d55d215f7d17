/*
 * Checks how an unhandled script error becomes a report: first the text helpers that shorten,
 * encode and assemble the URL, then the listener itself inside a headless game. The listener tests
 * point the `errorReportHost` setting at a loopback port, hand over a message and a stack, let the
 * game settle, and then read the received request, the log and the showing alerts. The setting
 * goes in through the device profile callback, which runs while the game is constructed, so the
 * server has to exist before the game.
 */
#include "unhandledErrorListener.hpp"

#include <gtest/gtest.h>

namespace {

using namespace errorReport;

TEST(ErrorReport, aMessageKeepsOnlyTheFileNameAndWhatFollows) {
    EXPECT_EQ(withoutDirectory("C:\\Users\\dev\\game\\Classes\\Manager.cpp:12: boom"), "Manager.cpp:12: boom");
    EXPECT_EQ(withoutDirectory("/home/dev/game/Classes/Manager.cpp:12: boom"), "Manager.cpp:12: boom");
    EXPECT_EQ(withoutDirectory("attempt to index a nil value"), "attempt to index a nil value");
    // A slash alone does not make a path: with no file name and line number after it, the text
    // stays whole.
    EXPECT_EQ(withoutDirectory("a/b without a file name"), "a/b without a file name");
}

// A line feed goes out as CR LF, so "a\nb" gives a%0D%0Ab. A space becomes a plus, a dot stays, a
// backslash ends up as %2D (the code of a hyphen), and a non-ASCII letter is escaped byte by byte
// in UTF-8.
TEST(ErrorReport, freeTextsAreEncodedStepByStep) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"Manager.cpp:12: boom", "Manager.cpp%3A12%3A+boom"},
        {"a\nb", "a%0D%0Ab"},
        {"iPad7,3", "iPad7%2C3"},
        {"10.3.1", "10.3.1"},
        {"x\\y", "x%2Dy"},
        {"é", "%C3%A9"},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(encode(in), out) << in;
}

// The version loses its dots, 1.2.3 giving v=123. The test sets nothing for en, cv and a, so these
// show their fallbacks: unknown, 0 and an escaped N/A.
TEST(ErrorReport, theQueryHasEveryKeyInOrderWithItsFallbacks) {
    Device d;
    d.market = "google";
    d.packageName = "org.example.puzzles";
    d.appVersion = "1.2.3";
    d.model = "iPad7,3";
    d.platformName = "ios";
    d.platformVersion = "10.3.1";
    const std::string url = reportUrl("http://127.0.0.1:8080", d, "C:\\game\\Classes\\Manager.cpp:12: boom", "a\nb");
    EXPECT_EQ(url,
              "http://127.0.0.1:8080/xp/errorhandler.php?m=google&pn=org.example.puzzles&en=unknown&v=123"
              "&e=Manager.cpp%3A12%3A+boom&s=a%0D%0Ab&md=iPad7%2C3&pln=ios&plv=10.3.1&cv=0&a=N%2FA");
}

}  // namespace

#include "Classes/Translation.hpp"
#include "GameServices.hpp"
#include "Globals.hpp"
#include "engine/core/Loop.hpp"
#include "engine/net/UrlEscape.hpp"
#include "engine/system/SystemServices.hpp"
#include "support/LoopbackHttpServer.hpp"
#include "support/game/HeadlessGame.hpp"

namespace {

TEST(UnhandledError, isReportedToTheErrorHostAndShownInAnAlert) {
    test::LoopbackHttpServer server;
    server.route("/xp/errorhandler.php", {});
    test::HeadlessGame game([&](engine::DeviceProfile& p) {
        p.settings["errorReportHost"] = "http://127.0.0.1:" + std::to_string(server.port());
        p.model = "iPad7,3";
        p.platformVersion = "10.3.1";
        p.appVersion = "1.2.3";
    });
    G().session.Market = "google";
    G().config.packageName = "org.example.jigsaw";
    // The expected alert texts are looked up in this same translation further down, so the test
    // spells out no wording.
    GameServices::current().translation =
        std::make_unique<Translation>(Translation::loadConfig(), "en_US", *GameServices::current().LOGGER);

    EXPECT_FALSE(unhandledErrorListener({"C:\\game\\Classes\\Manager.cpp:12: boom", "a\nb"}));
    // The request must have arrived and the log line been written before the checks below read
    // them.
    game.settle();

    const auto requests = server.requests();
    ASSERT_EQ(requests.size(), 1u);
    const std::string& target = requests[0].target;
    EXPECT_EQ(requests[0].method, "GET");
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test.
    EXPECT_EQ(target.rfind("/xp/errorhandler.php?m=google&pn=org.example.jigsaw&en=unknown&v=123&", 0), 0u) << target;
    EXPECT_NE(target.find("&e=Manager.cpp%3A12%3A+boom&s=a%0D%0Ab&md=iPad7%2C3&"), std::string::npos) << target;
    EXPECT_NE(target.find("&plv=10.3.1&"), std::string::npos) << target;
    EXPECT_TRUE(game.logged("/ERR:   [Analytics] Logged error: Manager.cpp:12: boom "));
    // The debug line is required only when the logger's level lets debug output through.
    EXPECT_TRUE(game.logged("/DEBUG: [System] Error reporting done") ||
                GameServices::current().LOGGER->globalLevel() < Logger::DEBUG);

    const auto alerts = game.engine().system().alerts().showing();
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0].title, GameServices::current().translation->getString(80));
    EXPECT_EQ(alerts[0].message, GameServices::current().translation->getString(81));
    EXPECT_EQ(alerts[0].buttons, std::vector<std::string>{GameServices::current().translation->getString(82)});
}

// Kept out of line so that the function has a stack frame of its own, whose name the test looks
// for in the report.
[[gnu::noinline]] void failingStep() { throw engine::ScriptError("attempt to index a nil value"); }

// The stack of a real error goes out as function names and source file names: no folder, no
// program path, no address, nothing of the machine's.
TEST(UnhandledError, theReportedStackNamesFunctionsAndFilesWithoutFolders) {
    test::LoopbackHttpServer server;
    server.route("/xp/errorhandler.php", {});
    test::HeadlessGame game([&](engine::DeviceProfile& p) {
        p.settings["errorReportHost"] = "http://127.0.0.1:" + std::to_string(server.port());
    });
    GameServices::current().translation =
        std::make_unique<Translation>(Translation::loadConfig(), "en_US", *GameServices::current().LOGGER);
    engine::UnhandledError event;
    try {
        failingStep();
    } catch (const engine::ScriptError& e) {
        event = {e.what(), e.stackTrace()};
    }
    EXPECT_FALSE(unhandledErrorListener(event));
    game.settle();
    const auto requests = server.requests();
    ASSERT_EQ(requests.size(), 1u);
    const std::string& target = requests[0].target;
    const auto from = target.find("&s=") + 3;
    // The stack is the value between &s= and &md=, which follows it directly in the query. It is
    // unescaped first, since an escaped slash would slip past the search for folders below.
    const std::string stack = engine::net::urlUnescape(target.substr(from, target.find("&md=") - from));
    EXPECT_NE(stack.find("failingStep"), std::string::npos) << stack;
    EXPECT_NE(stack.find("(unhandledErrorListener_test.cpp:"), std::string::npos) << stack;
    for (const char* leak : {"/", "\\", "0x", JIGSAW_BINARY_DIR, "game_tests", "libc.so"})
        EXPECT_EQ(stack.find(leak), std::string::npos) << leak << " in " << stack;
}

TEST(UnhandledError, aFailedReportIsLoggedAndTheAlertShowsAnyway) {
    test::HeadlessGame game([](engine::DeviceProfile& p) {
        // Nothing accepts connections on this port, so the request fails without a server object.
        p.settings["errorReportHost"] = "http://127.0.0.1:" + std::to_string(test::LoopbackHttpServer::refusedPort());
    });
    EXPECT_FALSE(unhandledErrorListener({"boom", ""}));
    game.settle();
    EXPECT_TRUE(game.logged("[System] Error reporting failed"));
    EXPECT_EQ(game.engine().system().alerts().showing().size(), 1u);
}

}  // namespace
