// Fuzz entry for the analytics client on an Apple device, where it takes the most from outside:
// the web view's URL that carries the browser's user agent, texts of the game that end up in
// hits (a screen name, an event's category and label, which may come from the promotion
// document or a pack), and the collection server's replies, sent raw so that any byte stream,
// HTTP or not, reaches the engine's HTTP client.
//
// Input: four lines (URL, screen name, category, label), then the reply as the rest.

#include <algorithm>
#include <cctype>
#include <map>
#include <memory>
#include <vector>

#include "Libs/GoogleAnalytics/ga.hpp"
#include "engine/Engine.hpp"
#include "engine/system/FakePlatform.hpp"
#include "support/LoopbackHttpServer.hpp"
#include "support/game/FuzzEntries.hpp"
#include "support/game/FuzzSupport.hpp"
#include "support/game/HeadlessGame.hpp"

namespace fuzz {

namespace {

struct AnalyticsInput {
    std::string url, screen, category, label, reply;
};

AnalyticsInput split(std::string_view bytes) {
    AnalyticsInput in;
    for (std::string* field : {&in.url, &in.screen, &in.category, &in.label}) {
        const std::size_t end = std::min(bytes.find('\n'), bytes.size());
        *field = std::string(bytes.substr(0, end));
        bytes.remove_prefix(std::min(end + 1, bytes.size()));
    }
    in.reply = std::string(bytes);
    return in;
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// A hit's body must be "name=value&" pairs whose values hold only letters, digits, "_" and
// "%xx"; gives the decoded fields, or the problem.
std::string decodeBody(const std::string& body, std::map<std::string, std::string>& fields) {
    std::size_t at = 0;
    while (at < body.size()) {
        const std::size_t end = body.find('&', at);
        if (end == std::string::npos) return "a hit body does not end with '&': " + body;
        const std::string_view pair = std::string_view(body).substr(at, end - at);
        const std::size_t eq = pair.find('=');
        if (eq == std::string::npos || eq == 0) return "a hit pair without a name: " + std::string(pair);
        std::string value;
        value.reserve(pair.size() - eq);
        for (std::size_t i = eq + 1; i < pair.size(); ++i) {
            const char c = pair[i];
            if (c == '%') {
                if (i + 2 >= pair.size() || hexDigit(pair[i + 1]) < 0 || hexDigit(pair[i + 2]) < 0)
                    return "a broken escape in: " + std::string(pair);
                value += static_cast<char>(hexDigit(pair[i + 1]) * 16 + hexDigit(pair[i + 2]));
                i += 2;
            } else if (std::isalnum(static_cast<unsigned char>(c)) || c == '_') {
                value += c;
            } else {
                return "an unescaped byte in: " + std::string(pair);
            }
        }
        fields[std::string(pair.substr(0, eq))] = std::move(value);
        at = end + 1;
    }
    return {};
}

GoogleAnalyticsInit clientInit() {
    GoogleAnalyticsInit init;
    init.isLive = false;
    init.testTrackingID = "UA-1-2";
    init.clientID = "00000000-0000-4000-8000-000000000001";
    init.appID = "org.example.jigsaw";
    return init;
}

}  // namespace

std::string analytics(std::string_view bytes) {
    const AnalyticsInput in = split(bytes);
    // One server for the process: its address stands in the settings of a kept game. It sends
    // this input's reply to every request.
    static auto* const reply = new std::string;
    static auto* const server = [] {
        auto* s = new test::LoopbackHttpServer;
        s->setHandler([](const test::ReceivedRequest&) { return test::Reply{.body = *reply, .raw = true}; });
        return s;
    }();
    *reply = in.reply;
    std::unique_ptr<test::HeadlessGame> own;
    test::HeadlessGame& game = gameForInput(own, [&](engine::DeviceProfile& p) {
        p.model = "iPad7,3";
        p.settings["analyticsEndpoint"] = server->url("");
    });
    // The server's replies land on the frame after their request: no waiting on real time.
    game.backend().setNetworkLockstep(true);
    server->clearRequests();  // what earlier inputs sent is no concern of this one
    const auto requests = [] { return server->requests(); };
    const UnhandledErrors errors(game.engine().loop());
    auto& platform = dynamic_cast<engine::system::FakePlatform&>(game.engine().system().platformServices());
    platform.setUserAgent("");  // the page reports nothing by itself: the input's URL does
    GameGoogleAnalytics client;
    client.init(clientInit());
    game.advance(50);
    using Event = engine::system::WebView::Event;
    for (const std::string& url : {in.url, std::string("about:blank#userAgent=Fuzz/1")})
        for (auto* view : platform.webViews()) view->deliver({Event::Type::urlRequest, url, 0, {}});

    client.enterScene(in.screen);
    client.event(in.category, "action", in.label, 5);
    client.error(in.label, true);
    client.time(12.5, in.category, in.screen, in.label);
    client.social(in.category, in.label, in.screen);
    for (int i = 0; i < 300 && (requests().empty() || game.engine().http().inFlight() > 0); ++i)
        game.advance(engine::Loop::kFramePeriod);
    // The user agent is everything after the last "userAgent=" of the first URL that has one.
    const std::size_t marker = in.url.rfind("userAgent=");
    const std::string told = marker == std::string::npos ? "Fuzz/1" : in.url.substr(marker + 10);
    if (client.userAgent() && *client.userAgent() != told) return "the user agent was taken as: " + *client.userAgent();
    for (const auto& request : requests()) {
        std::map<std::string, std::string> fields;
        if (std::string problem = decodeBody(request.body, fields); !problem.empty()) return problem;
        if (fields.count("ua") && fields["ua"] != client.userAgent().value_or(""))
            return "the hit's user agent is not the one the web view told: " + fields["ua"];
        if (fields["t"] == "screenview" && !in.screen.empty() && fields["cd"] != in.screen)
            return "the screen name arrived as: " + fields["cd"];
    }
    return errors.problem();
}

}  // namespace fuzz
