#include "unhandledErrorListener.hpp"

#include <gtest/gtest.h>

namespace {

using namespace errorReport;

TEST(ErrorReport, aMessageKeepsOnlyTheFileNameAndWhatFollows) {
    EXPECT_EQ(withoutDirectory("C:\\Users\\dev\\game\\Classes\\Manager.lua:12: boom"), "Manager.lua:12: boom");
    EXPECT_EQ(withoutDirectory("/home/dev/game/Classes/Manager.cpp:12: boom"), "Manager.cpp:12: boom");
    EXPECT_EQ(withoutDirectory("attempt to index a nil value"), "attempt to index a nil value");
    EXPECT_EQ(withoutDirectory("a/b without a file name"), "a/b without a file name");
}

TEST(ErrorReport, freeTextsAreEncodedStepByStep) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"Manager.lua:12: boom", "Manager.lua%3A12%3A+boom"},
        {"a\nb", "a%0D%0Ab"},
        {"iPad7,3", "iPad7%2C3"},
        {"10.3.1", "10.3.1"},
        {"x\\y", "x%2Dy"},
        {"é", "%C3%A9"},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(encode(in), out) << in;
}

TEST(ErrorReport, theQueryHasEveryKeyInOrderWithItsFallbacks) {
    Device d;
    d.market = "google";
    d.packageName = "org.example.puzzles";
    d.appVersion = "1.2.3";
    d.model = "iPad7,3";
    d.platformName = "ios";
    d.platformVersion = "10.3.1";
    const std::string url = reportUrl("http://127.0.0.1:8080", d,
                                      "C:\\game\\Classes\\Manager.lua:12: boom", "a\nb");
    EXPECT_EQ(url,
              "http://127.0.0.1:8080/xp/errorhandler.php?m=google&pn=org.example.puzzles&en=unknown&v=123"
              "&e=Manager.lua%3A12%3A+boom&s=a%0D%0Ab&md=iPad7%2C3&pln=ios&plv=10.3.1&cv=0&a=N%2FA");
}

}  // namespace
