// A hostile promotion server, end to end through the driver: the document it sends names links
// that are no web page or store address (a local file, a script), tries to switch the parental
// gate off with its own flags, and names images whose names are not URL-safe. The game opens
// no such link, keeps the gate in front of every link that leaves it, asks for every image
// under its own escaped name, and counts an image download only for a request it made.
// The server's address reaches the game through the build settings alone (`setting`).

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/DriverSession.hpp"
#include "support/DriverTree.hpp"
#include "support/LoopbackHttpServer.hpp"
#include "support/ScratchDir.hpp"

namespace {

using nlohmann::json;

json app(int id, const std::string& package, const std::string& icon, const std::string& override) {
    return {{"id", id},
            {"name", "App " + std::to_string(id)},
            {"package", package},
            {"icon", icon},
            {"promoicon", ""},
            {"google", 1},
            {"override", override}};
}

json hostileDocument(const std::string& base) {
    return {
        {"globalconfig",
         {{"urlBase", base + "/xp/"},
          {"dlcUrlBase", base + "/dlc/"},
          {"configname", "index.php"},
          {"icons", "images/1/icons"},
          {"backgrounds", "images/1/backgrounds"},
          {"frequency", 3}}},
        {"appconfig", {{"moregamesscene", 1}, {"thankyou", 0}, {"gridinterstitial", 0}}},
        {"apps", json::array({app(5, "org.test.five", "frag#x.png", "javascript:alert(1)"),
                              app(8, "org.test.eight", "sp ace.png", ""),
                              app(9, "org.test.nine", "pct%41.png", "file:///etc/passwd")})},
        {"mainmenu", {{"apps", {8}}, {"parentgate", 0}}},
        {"moregames", {{"apps", {5, 8, 9}}, {"parentgate", 0}, {"appleparentgate", 0}}},
    };
}

std::string iconBytes() {
    std::ifstream in(std::filesystem::path(JIGSAW_RESOURCE_DIR) / "Promo/Bundle/Images/defaulticon.png",
                     std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The fields of a form-encoded analytics hit, decoded.
std::map<std::string, std::string> hitFields(const std::string& body) {
    std::map<std::string, std::string> out;
    std::size_t at = 0;
    while (at < body.size()) {
        const std::size_t end = std::min(body.find('&', at), body.size());
        const std::string pair = body.substr(at, end - at);
        std::string value;
        const std::size_t eq = pair.find('=');
        for (std::size_t i = eq + 1; eq != std::string::npos && i < pair.size(); ++i) {
            if (pair[i] == '%' && i + 2 < pair.size()) {
                value += static_cast<char>(std::stoi(pair.substr(i + 1, 2), nullptr, 16));
                i += 2;
            } else {
                value += pair[i] == '+' ? ' ' : pair[i];
            }
        }
        if (eq != std::string::npos) out[pair.substr(0, eq)] = value;
        at = end + 1;
    }
    return out;
}

void tapAt(test::DriverSession& game, float x, float y) {
    game.send("tap " + std::to_string(x) + " " + std::to_string(y));
    game.send("advance 300");
}

bool gateOpen(test::DriverSession& game) { return test::treeNode(game.dump("tree"), "WIN_PARENT_LOCK") != nullptr; }

std::vector<std::string> openedUrls(test::DriverSession& game) {
    std::vector<std::string> urls;
    for (const auto& entry : game.dump("urls")) urls.push_back(entry.value("url", ""));
    return urls;
}

TEST(HostileLinksScenario, refusedSchemesGatedLinksEscapedImageNamesAndOnlyMadeRequestsCounted) {
    test::LoopbackHttpServer server;
    const std::string base = server.url("");
    const std::string icon = iconBytes();
    server.setHandler([&](const test::ReceivedRequest& request) -> test::Reply {
        const std::string path = request.path();
        if (path == "/xp/index.php") return {200, {{"Content-Type", "application/json"}}, hostileDocument(base).dump()};
        if (path.rfind("/xp/images/1/icons/", 0) == 0) return {200, {{"Content-Type", "image/png"}}, icon};
        return {204, {}, ""};  // analytics hits and error reports
    });

    test::ScratchDir dir("hostile-links");
    std::string log;
    test::DriverSession game(
        dir.path(),
        {"set time 2027-01-28T10:00:00", "set store google", "set deviceId 0123456789abcdef", "set seed 3",
         "setting promoUrlBase " + base + "/xp/", "setting dlcUrlBase " + base + "/dlc/",
         "setting analyticsEndpoint " + base, "setting errorReportHost " + base},
        [&](const std::string& line) { log += line + "\n"; });
    game.send("settle 8000");
    game.send("advance 3000");
    game.send("settle 8000");
    ASSERT_TRUE(game.dump("globals").is_object());  // waits for the commands above

    // The built-in document took the server from the settings; the hostile one came from there.
    std::vector<std::string> targets;
    for (const auto& request : server.requests()) targets.push_back(request.target);
    ASSERT_TRUE(std::any_of(targets.begin(), targets.end(), [](const std::string& t) {
        return t.rfind("/xp/index.php?", 0) == 0;
    })) << testing::PrintToString(targets);
    // Each image under its own name, as one escaped path segment.
    for (const char* escaped : {"frag%23x.png", "sp%20ace.png", "pct%2541.png"})
        EXPECT_EQ(std::count(targets.begin(), targets.end(), std::string("/xp/images/1/icons/") + escaped), 1)
            << escaped;
    EXPECT_EQ(std::count_if(targets.begin(), targets.end(), [](const std::string& t) { return t == "/frag"; }), 0);
    // One image-download event per request made.
    std::vector<std::string> counted;
    for (const auto& request : server.requests()) {
        const auto hit = hitFields(request.body);
        if (hit.count("ec") && hit.at("ec") == "Images") counted.push_back(hit.at("el"));
    }
    std::sort(counted.begin(), counted.end());
    EXPECT_EQ(counted, (std::vector<std::string>{"frag#x.png", "pct%41.png", "sp ace.png"}));

    // The level tile promotes app 5, whose link is a script: a tap opens neither it nor a gate.
    game.send(R"(goto Scenes.PromoTestScene {"levelAd": {"appId": 5}, "packAd": {"appId": 8}})");
    game.send("advance 500");
    const json tree = game.dump("tree");
    ASSERT_NE(test::treeNode(tree, "inlineAdPanel"), nullptr);
    tapAt(game, 568 * 0.3f, 160);
    EXPECT_FALSE(gateOpen(game));
    EXPECT_TRUE(openedUrls(game).empty());
    EXPECT_NE(log.find("Refused link \"javascript:alert(1)\""), std::string::npos);

    // The pack tile promotes app 8, a store link: the document's gate flags are 0, yet the gate
    // stands in front of it, and only the right answer (2 + 2 on a debug device) opens it.
    tapAt(game, 568 * 0.7f, 160);
    game.send("advance 1000");  // the gate's window has come in
    const json gated = game.dump("tree");
    ASSERT_NE(test::treeNode(gated, "WIN_PARENT_LOCK"), nullptr);
    EXPECT_TRUE(openedUrls(game).empty());
    // Widgets stand at their centres; the window's children are laid out from its top-left.
    const auto four = test::treeOrigin(gated, "BUT_4");
    const json* window = test::treeNode(gated, "WIN_PARENT_LOCK");
    ASSERT_TRUE(four && window);
    tapAt(game, four->x - window->value("width", 0.0f) / 2, four->y - window->value("height", 0.0f) / 2);
    const auto urls = openedUrls(game);
    ASSERT_EQ(urls.size(), 1u);
    EXPECT_EQ(urls[0].rfind("market://details?id=org.test.eight&referrer=", 0), 0u) << urls[0];

    const auto result = game.finish();
    EXPECT_EQ(result.exitStatus, 0) << result.err;
}

}  // namespace
