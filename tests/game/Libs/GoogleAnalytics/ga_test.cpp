// The analytics client against a real HTTP server on loopback. Sections: fixture, init and
// default parameters, hit builders and encoding, screen names, sessions, delivery and resends,
// the Apple user-agent path, start-up and dumps.

#include "Libs/GoogleAnalytics/ga.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "GameServices.hpp"
#include "Globals.hpp"
#include "Libs/GoogleAnalyticsPortfolio/ga.hpp"
#include "Promo/GoogleAnalytics/ga.hpp"
#include "engine/core/Directories.hpp"
#include "engine/system/FakePlatform.hpp"
#include "main.hpp"
#include "sdl/CurlHttp.hpp"
#include "support/HangGuard.hpp"
#include "support/LoopbackHttpServer.hpp"
#include "support/ScratchDir.hpp"
#include "support/game/HeadlessGame.hpp"

namespace {

using nlohmann::json;
using Fields = std::map<std::string, std::string>;

// ---- fixture ------------------------------------------------------------------------------

int hexValue(char c) { return c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10; }

// Turns each %XX into one byte: "%2e" gives 2 * 16 + 14 = 46, a full stop. A percent sign with
// fewer than two characters after it is copied as it stands, and a plus sign is not turned into a
// space.
std::string percentDecoded(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size()) {
            out += static_cast<char>(hexValue(text[i + 1]) * 16 + hexValue(text[i + 2]));
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

// A form body as name -> decoded value. Fails the test on a malformed pair or a repeated name.
Fields fieldsOf(const std::string& body) {
    Fields fields;
    // The client ends each pair with '&', the last one too. For "v=1&t=event&" the position moves
    // to 4 and then to 12, the length of the body, which ends the loop.
    EXPECT_TRUE(body.empty() || body.back() == '&') << body;
    std::size_t at = 0;
    while (at < body.size()) {
        const std::size_t end = body.find('&', at);
        const std::string pair = body.substr(at, end - at);
        const std::size_t eq = pair.find('=');
        EXPECT_NE(eq, std::string::npos) << pair;
        EXPECT_TRUE(fields.emplace(pair.substr(0, eq), percentDecoded(pair.substr(eq + 1))).second) << body;
        // Without the npos case, end + 1 would wrap round to 0 and the loop would start over for
        // ever.
        at = end == std::string::npos ? body.size() : end + 1;
    }
    return fields;
}

// The marker text lets a test compare a missing parameter with EXPECT_EQ and tell it from one sent
// with an empty value.
std::string field(const Fields& fields, const std::string& name) {
    const auto it = fields.find(name);
    return it == fields.end() ? "<absent>" : it->second;
}

// A reply cut short: it promises 100 bytes, sends one and closes, so the client sees a
// network error (a transfer that failed), not an HTTP status.
test::Reply brokenReply() {
    test::Reply reply;
    reply.headers = {{"Content-Length", "100"}};
    reply.body = "x";
    reply.sendContentLength = false;
    return reply;
}

constexpr const char* kUuid = "3f2b8c1e-9a4d-4e7b-b1c2-0d9e8f7a6b5c";

// A complete, valid set of parameters for a live client. Tests change one field of their own copy,
// so a different result has a single cause.
GoogleAnalyticsInit gameInit() {
    GoogleAnalyticsInit init;
    init.isLive = true;
    init.clientID = kUuid;
    init.testTrackingID = "UA-1-2";
    init.productionTrackingID = "UA-1-1";
    init.appID = "org.example.jigsaw";
    return init;
}

// Joins a headless game, a loopback server and one client. makeGa builds the game first if the
// test has not, so the endpoint setting is in place before the client's init. Members are
// destroyed in reverse order: the client, then the game, then the server. Tests that need a
// special device call makeGame with their changes before makeGa.
class Analytics : public testing::Test {
protected:
    // A headless game at 09:30 local time whose collection endpoint is the loopback server.
    void makeGame(const std::function<void(engine::DeviceProfile&)>& configure = {}) {
        game = std::make_unique<test::HeadlessGame>([&](engine::DeviceProfile& p) {
            p.appName = "Jigsaw";
            p.startTime = engine::parseLocalTime("2024-05-01T09:30:00");
            // Runs after the fixture's own values, so a test can override the name and the start
            // time as well.
            if (configure) configure(p);
        });
        game->engine().system().loadSettings({}, {{"analyticsEndpoint", server.url("")}});
    }
    GameGoogleAnalytics& makeGa(const GoogleAnalyticsInit& init = gameInit()) {
        if (!game) makeGame();
        auto client = std::make_unique<GameGoogleAnalytics>();
        // The member holds the base type, so this reference keeps the derived type for the caller.
        // It stays good until ga is replaced or the fixture ends.
        GameGoogleAnalytics& made = *client;
        ga = std::move(client);
        made.init(init);
        return made;
    }

    // Runs frames (in real time while requests are in flight) until `done`, or a hang.
    bool waitFor(const std::function<bool()>& done) {
        // The guard ends the loop when the condition never comes true. The result is then asked
        // for once more, so the caller gets false and fails with its own message instead of
        // hanging.
        for (const test::HangGuard guard; !done() && !guard.expired();) game->advance(engine::Loop::kFramePeriod);
        return done();
    }
    // Lets real time pass for the network while the game's clock stands still: the replies
    // reach the game at the moment the test set, however long the machine takes for them.
    bool waitWithTheClockStopped(const std::function<bool()>& done) {
        // Needs the real curl transport: the cast throws if the game runs on another one.
        auto& http = dynamic_cast<engine::sdl::CurlHttp&>(game->engine().http());
        for (const test::HangGuard guard; !done() && !guard.expired();) {
            http.waitForActivity(10);
            // Pumping the transport and then draining the posted work lets replies through to the
            // client without running a frame, so no timer moves on.
            http.pump();
            game->engine().loop().drainPosted();
        }
        return done();
    }
    std::size_t received() const { return server.requests().size(); }
    // Waits for the server's request number `n` (from 1) and the end of every request.
    Fields request(std::size_t n) {
        // Waiting for nothing in flight as well means that the client has dealt with the reply,
        // not just that the server saw the request. The frames run here move the game's clock on.
        EXPECT_TRUE(waitFor([&] { return received() >= n && game->engine().http().inFlight() == 0; }))
            << "request " << n << " never came";
        const auto all = server.requests();
        // After a timeout the empty map makes later field checks read "<absent>" instead of
        // reaching past the end of the list.
        return all.size() >= n ? fieldsOf(all[n - 1].body) : Fields{};
    }
    // The hit's own part of request n: the body after the default parameter text.
    std::string hitPart(std::size_t n) {
        request(n);
        const auto all = server.requests();
        if (all.size() < n) return {};
        const std::string& defaults = *ga->defaultParamText();
        // Searching backwards from position 0 can match only at the very start, so this checks
        // that the default text is a prefix before it is cut off.
        EXPECT_EQ(all[n - 1].body.rfind(defaults, 0), 0u) << all[n - 1].body;
        return all[n - 1].body.substr(defaults.size());
    }
    std::size_t requestsWith(const std::string& name, const std::string& value) const {
        std::size_t count = 0;
        // Compares decoded values, so callers pass plain text, and adds 1 for each body whose
        // field equals it exactly.
        for (const auto& r : server.requests()) count += field(fieldsOf(r.body), name) == value;
        return count;
    }

    test::LoopbackHttpServer server;  // declared first: the game (and its requests) goes first
    std::unique_ptr<test::HeadlessGame> game;
    std::unique_ptr<GoogleAnalytics> ga;
};

// ---- init and default parameters -------------------------------------------------------------

TEST_F(Analytics, initChecksItsParametersWithTheAssertionTexts) {
    makeGame();
    struct Case {
        // Breaks one field of a fresh valid set, so each message can be traced to one missing
        // parameter.
        std::function<void(GoogleAnalyticsInit&)> change;
        const char* message;
    };
    const Case cases[] = {
        {[](GoogleAnalyticsInit& i) { i.testTrackingID.reset(); },
         "Google Analytics fatal error. Test tracking ID is required."},
        {[](GoogleAnalyticsInit& i) { i.isLive.reset(); },
         "Google Analytics fatal error. isLive parameter is required. Set to true or false"},
        {[](GoogleAnalyticsInit& i) { i.productionTrackingID.reset(); },
         "Google Analytics fatal error. Production tracking ID is required when Live."},
    };
    for (const Case& c : cases) {
        GoogleAnalyticsInit init = gameInit();
        c.change(init);
        GameGoogleAnalytics client;
        try {
            client.init(init);
            ADD_FAILURE() << "no assertion: " << c.message;
        } catch (const engine::ScriptError& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
        // A refused init must leave the client unusable, not half set up.
        EXPECT_FALSE(client.isInitialised());
    }
    // The production ID is required just for live clients. With isLive false its absence is
    // accepted and hits go under the test ID.
    GoogleAnalyticsInit notLive = gameInit();
    notLive.isLive = false;
    notLive.productionTrackingID.reset();
    GameGoogleAnalytics testOnly;
    testOnly.init(notLive);
    EXPECT_EQ(testOnly.trackingID(), "UA-1-2");
}

// The game and portfolio instances refuse a second init, while the promotion instance accepts it
// and takes the new tracking ID. The first init of each stands outside the try block, so an
// assertion there fails the test instead of passing for the expected one.
TEST_F(Analytics, aSecondInitIsAnAssertionExceptOnThePromotionInstance) {
    makeGame();
    GameGoogleAnalytics gameInstance;
    PortfolioGoogleAnalytics portfolio;
    PromoGoogleAnalytics promo;
    for (GoogleAnalytics* client :
         {static_cast<GoogleAnalytics*>(&gameInstance), static_cast<GoogleAnalytics*>(&portfolio)}) {
        client->init(gameInit());
        try {
            client->init(gameInit());
            ADD_FAILURE() << client->moduleName();
        } catch (const engine::ScriptError& e) {
            EXPECT_STREQ(e.what(), "Google Analytics should only be initialized once");
        }
    }
    promo.init(gameInit());
    GoogleAnalyticsInit again = gameInit();
    again.productionTrackingID = "UA-9-9";
    EXPECT_NO_THROW(promo.init(again));
    EXPECT_EQ(promo.trackingID(), "UA-9-9");
}

TEST_F(Analytics, liveInTheSimulatorUsesTheTestIdAndSaysSo) {
    makeGame([](engine::DeviceProfile& p) { p.environment = "simulator"; });
    // Set before makeGa, because the message is written during init.
    GameServices::current().LOGGER->setLogLevel(Logger::DEBUG);
    EXPECT_EQ(makeGa().trackingID(), "UA-1-2");
    EXPECT_TRUE(game->logged("[Analytics] GA is live but simulator uses test tracking ID"));
}

TEST_F(Analytics, everyRequestStartsWithTheDefaultParameters) {
    makeGame([](engine::DeviceProfile& p) {
        p.locale = "pt_BR";
        p.store = "amazon";
        p.appVersion = "2.5";
    });
    // The empty label is left out of the request, while the value 0 is sent: the expected fields
    // hold "ev" but no "el".
    makeGa().event("Rating", "Yes", "", 0);
    const Fields f = request(1);
    const Fields expected = {{"tid", "UA-1-1"},  {"v", "1"},       {"aip", "1"},
                             {"cid", kUuid},     {"an", "Jigsaw"}, {"aid", "org.example.jigsaw"},
                             {"aiid", "amazon"}, {"av", "2.5"},    {"ul", "pt"},
                             {"t", "event"},     {"ec", "Rating"}, {"ea", "Yes"},
                             {"ev", "0"}};
    // Comparing whole maps also catches a parameter that should not be there.
    EXPECT_EQ(f, expected);
    const auto sent = server.requests().at(0);
    EXPECT_EQ(sent.method, "POST");
    EXPECT_EQ(sent.target, "/collect");  // the payload fragment stays on this side
    EXPECT_EQ(sent.header("Content-Type"), "application/x-www-form-urlencoded");
    // The raw text fixes the order and the escaping. The defaults come first, sorted by name, then
    // the hit's own parameters, sorted again. Dots and hyphens are escaped too, with lower-case
    // hex digits, so "2.5" becomes "2%2e5".
    EXPECT_EQ(sent.body, "aid=org%2eexample%2ejigsaw&aiid=amazon&aip=1&an=Jigsaw&av=2%2e5&cid=" +
                             std::string("3f2b8c1e%2d9a4d%2d4e7b%2db1c2%2d0d9e8f7a6b5c") +
                             "&tid=UA%2d1%2d1&ul=pt&v=1&ea=Yes&ec=Rating&ev=0&t=event&");
}

TEST_F(Analytics, defaultsFallBackAndTakeTheAdditionalDefaults) {
    makeGame();
    GoogleAnalyticsInit bare;
    bare.testTrackingID = "UA-1-2";
    bare.isLive = false;
    bare.protocolVersion = 2;
    // Additional defaults are laid over the built-in ones: "an" replaces the app name, a null
    // takes "aip" out, and "cd1" is new.
    bare.additionalDefaultParams = {{"an", "Other"}, {"aip", nullptr}, {"cd1", "kids"}};
    makeGa(bare).event("c", "a");
    const Fields f = request(1);
    EXPECT_EQ(field(f, "cid"), GoogleAnalytics::kDefaultClientID);
    EXPECT_EQ(field(f, "aid"), "<absent>");
    EXPECT_EQ(field(f, "aiid"), "none");
    EXPECT_EQ(field(f, "av"), "1.0");
    EXPECT_EQ(field(f, "v"), "2");
    EXPECT_EQ(field(f, "an"), "Other");
    EXPECT_EQ(field(f, "aip"), "<absent>");
    EXPECT_EQ(field(f, "cd1"), "kids");

    // The same parameters give another fallback here: with no app version the promotion instance
    // sends "Unknown", where the game's instance sends "1.0".
    PromoGoogleAnalytics promo;
    promo.init(bare);
    EXPECT_NE(promo.defaultParamText()->find("av=Unknown&"), std::string::npos) << *promo.defaultParamText();
}

TEST_F(Analytics, hitsBeforeInitOrWhileDisabledAreDropped) {
    makeGame();
    GameGoogleAnalytics client;
    client.event("c", "a");
    client.enterScene("Menu");
    client.init(gameInit());
    client.disabled = true;
    client.error("boom");
    game->advance(100);
    // The counter shows that the dropped hits were not even numbered, so none is waiting to go out
    // later. The single request at the end confirms it.
    EXPECT_EQ(client.payloadCounter(), 0u);
    client.disabled = false;
    client.event("c", "a");
    EXPECT_EQ(field(request(1), "ec"), "c");
    EXPECT_EQ(received(), 1u);
}

// ---- hit builders and encoding ----------------------------------------------------------------

TEST_F(Analytics, eachBuilderSendsExactlyItsParameters) {
    auto& client = makeGa();
    struct Case {
        std::function<void()> send;
        const char* body;
    };
    // Null and empty labels are left out, and so is a boolean event value, though a boolean label
    // is sent as text. Numbers keep 14 significant digits: 1234567.891234567 goes out as
    // 1234567.8912346, and 100.0 as 100. For errors, true and any non-zero number shown here give
    // exf=1, while a string gives 0. Times are cut to whole numbers, 250.7 to 250, and a time that
    // is no number becomes 0.
    const Case cases[] = {
        {[&] { client.event("Rating", "Yes", "", 0); }, "ea=Yes&ec=Rating&ev=0&t=event&"},
        {[&] { client.event("Cat", "Act", "Label", nullptr); }, "ea=Act&ec=Cat&el=Label&t=event&"},
        {[&] { client.event("Cat", "Act", nullptr, 1.5); }, "ea=Act&ec=Cat&ev=1%2e5&t=event&"},
        {[&] { client.event("Cat", "Act", true, false); }, "ea=Act&ec=Cat&el=true&t=event&"},
        {[&] { client.event("Cat", "Act", "x", 1234567.891234567); },
         "ea=Act&ec=Cat&el=x&ev=1234567%2e8912346&t=event&"},
        {[&] { client.event("Cat", "Act", "x", 100.0); }, "ea=Act&ec=Cat&el=x&ev=100&t=event&"},
        {[&] { client.event("a b/\xc3\xa9", "A_1"); }, "ea=A_1&ec=a%20b%2f%c3%a9&t=event&"},
        {[&] {
             // The extra parameters are applied last: they replace the label, remove the value
             // through null and add cm1, which sorts to the front.
             client.event("Cat", "Act", "x", 1, {{"el", "over"}, {"ev", nullptr}, {"cm1", 3}});
         },
         "cm1=3&ea=Act&ec=Cat&el=over&t=event&"},
        {[&] { client.error("boom", true); }, "exd=boom&exf=1&t=exception&"},
        {[&] { client.error("boom", 1); }, "exd=boom&exf=1&t=exception&"},
        {[&] { client.error("boom", 0); }, "exd=boom&exf=0&t=exception&"},
        {[&] { client.error("boom"); }, "exd=boom&exf=0&t=exception&"},
        {[&] { client.error("boom", "yes"); }, "exd=boom&exf=0&t=exception&"},
        {[&] { client.time(250.7, "load", "menu", "cold"); }, "t=timing&utc=load&utl=cold&utt=250&utv=menu&"},
        {[&] { client.time("soon", "load", "menu"); }, "t=timing&utc=load&utt=0&utv=menu&"},
        {[&] { client.social("net", "page", "like"); }, "sa=like&sn=net&st=page&t=social&"},
    };
    // Each case must cause exactly one request. hitPart waits for it before the next case is sent,
    // so the running number always belongs to the case in hand.
    std::size_t n = 0;
    for (const Case& c : cases) {
        c.send();
        EXPECT_EQ(hitPart(++n), c.body);
    }
}

// ---- screen names ------------------------------------------------------------------------------

TEST_F(Analytics, theCurrentScreenNameGoesWithEveryLaterHitUnlessItHasItsOwn) {
    makeGame();
    PromoGoogleAnalytics promo;
    promo.init(gameInit());
    const auto hit = [&](std::size_t n) { return fieldsOf(server.requests().at(n - 1).body); };
    promo.event("before", "a");
    // A screen name may be a number; it is sent as the text "7".
    promo.enterScene(7);
    promo.event("after", "a");
    promo.event("own", "a", nullptr, nullptr, {{"cd", "Mine"}});
    promo.resetSceneName();
    promo.event("reset", "a");
    ASSERT_TRUE(waitFor([&] { return received() == 5 && game->engine().http().inFlight() == 0; }));
    // The five requests are under way together and may arrive in any order, so results are kept by
    // event category instead of by request number. The screen view has no category and is filed
    // under its hit type.
    std::map<std::string, std::string> cdOf;
    for (std::size_t n = 1; n <= 5; ++n) {
        const Fields f = hit(n);
        cdOf[f.count("ec") ? f.at("ec") : f.at("t")] = field(f, "cd");
    }
    EXPECT_EQ(cdOf["before"], "<absent>");
    EXPECT_EQ(cdOf["screenview"], "7");
    EXPECT_EQ(cdOf["after"], "7");
    EXPECT_EQ(cdOf["own"], "Mine");
    EXPECT_EQ(cdOf["reset"], "<absent>");
}

// ---- sessions ----------------------------------------------------------------------------------

TEST_F(Analytics, sessionStartsWithTheHourAndEndsWithWholeSecondsSinceTheStart) {
    GoogleAnalyticsInit init = gameInit();
    // These go with the start of the session alone; the end hit is checked below for their
    // absence.
    init.sessionParams = {{"cd2", "launch"}};
    auto& client = makeGa(init);
    game->backend().system(engine::SystemEventType::applicationStart);
    const Fields start = request(1);
    EXPECT_EQ(field(start, "ec"), "Sessions");
    EXPECT_EQ(field(start, "ea"), "Session control");
    EXPECT_EQ(field(start, "el"), "start");
    // The hour is sent as two digits, from the 09:30 start time the fixture sets.
    EXPECT_EQ(field(start, "ev"), "09");
    EXPECT_EQ(field(start, "sc"), "start");
    EXPECT_EQ(field(start, "cd2"), "launch");

    // Waiting for the first request has already moved the clock, so that time is taken off. The
    // suspend then comes about 65700 ms after the session start, and 65.7 seconds is sent as 65,
    // not rounded to 66.
    const double elapsed = game->engine().loop().now() - *client.sessionStartTime();
    game->advance(65700 - elapsed);
    game->backend().system(engine::SystemEventType::applicationSuspend);
    const Fields end = request(2);
    EXPECT_EQ(field(end, "el"), "end");
    EXPECT_EQ(field(end, "ev"), "65");
    EXPECT_EQ(field(end, "sc"), "end");
    EXPECT_EQ(field(end, "cd2"), "<absent>");
    // The suspend has closed the session, so the exit that follows must not send a second end hit.
    game->backend().system(engine::SystemEventType::applicationExit);
    game->advance(100);
    EXPECT_EQ(received(), 2u);
}

// An end hit needs a session start to count from. Without one the suspend is ignored, and the
// frames run afterwards give a wrong request time to show itself.
TEST_F(Analytics, aSuspendBeforeAnySessionStartSendsNothing) {
    makeGa();
    game->backend().system(engine::SystemEventType::applicationSuspend);
    game->advance(100);
    EXPECT_EQ(received(), 0u);
}

TEST_F(Analytics, theIgnoreFlagSkipsTheAdsSuspendAndResume) {
    auto& client = makeGa();
    game->backend().system(engine::SystemEventType::applicationStart);
    request(1);
    const double start = *client.sessionStartTime();
    // While the flag is set, the suspend does not end the session and the resume does not begin a
    // new one. The old start time is kept, so time spent in the ad counts towards the session.
    client.setIgnore(true);
    game->advance(5000);
    game->backend().system(engine::SystemEventType::applicationSuspend);
    game->advance(20000);
    game->backend().system(engine::SystemEventType::applicationResume);
    game->advance(100);
    EXPECT_EQ(received(), 1u);
    EXPECT_EQ(client.sessionStartTime(), start);

    client.setIgnore(false);
    game->advance(10000);
    game->backend().system(engine::SystemEventType::applicationSuspend);
    const Fields end = request(2);
    // Waiting for requests adds time of its own, so the exact value is worked out from the clock.
    // The lower limit comes from the three long steps: 5000 + 20000 + 10000 ms is 35 seconds.
    EXPECT_EQ(field(end, "ev"), std::to_string(static_cast<int>((game->engine().loop().now() - start) / 1000)));
    EXPECT_GE(std::stoi(field(end, "ev")), 35);
}

TEST_F(Analytics, onlyTheGameAndPortfolioInstancesFollowSystemEvents) {
    makeGame();
    PortfolioGoogleAnalytics portfolio;
    PromoGoogleAnalytics promo;
    portfolio.init(gameInit());
    GoogleAnalyticsInit promoInit = gameInit();
    promoInit.productionTrackingID = "UA-7-7";
    promo.init(promoInit);
    game->backend().system(engine::SystemEventType::applicationStart);
    // All instances saw the same application start. One request, under the portfolio's ID, shows
    // that the promotion instance does not react to it.
    ASSERT_TRUE(waitFor([&] { return received() == 1 && game->engine().http().inFlight() == 0; }));
    EXPECT_EQ(field(fieldsOf(server.requests()[0].body), "tid"), "UA-1-1");

    // The promotion instance has its sessions driven by hand. These three calls give two hits, one
    // of them with the value 3, the whole seconds in the 3000 ms between the calls.
    promo.customSessionControlEvent("enter");
    game->advance(3000);
    promo.customSessionControlEvent("later");
    promo.customSessionControlEvent("exit");
    ASSERT_TRUE(waitFor([&] { return received() == 3 && game->engine().http().inFlight() == 0; }));
    EXPECT_EQ(requestsWith("tid", "UA-7-7"), 2u);
    EXPECT_EQ(requestsWith("ev", "3"), 1u);
}

// ---- delivery and resends ---------------------------------------------------------------------

TEST_F(Analytics, aHitThatFailsFiveTimesIsGone) {
    // Breaks the connection for the hits under test and answers others normally, so "Ok" hits can
    // be used to set off resends.
    server.setHandler([](const test::ReceivedRequest& r) {
        return r.body.find("ec=Fail&") != std::string::npos ? brokenReply() : test::Reply{};
    });
    auto& client = makeGa();
    client.event("Fail", "a");
    ASSERT_TRUE(waitFor([&] { return client.hits().isOffline("pid1"); }));
    // The first failure parks the hit without a retry count. Counting begins with the first
    // resend, so one send and four resends make the five failures.
    EXPECT_FALSE(client.hits().offline("pid1")->retryCount.has_value());
    for (int resend = 1; resend <= 4; ++resend) {
        client.event("Ok", "a");
        // Waits for the request to arrive and for its failure to be handled; reading the retry
        // count any earlier could show the previous value.
        ASSERT_TRUE(waitFor([&] {
            return requestsWith("ec", "Fail") == std::size_t(resend) + 1 && game->engine().http().inFlight() == 0;
        }));
        const auto* hit = client.hits().offline("pid1");
        if (resend < 4) {
            ASSERT_NE(hit, nullptr);
            EXPECT_EQ(hit->retryCount, resend);
        } else {
            EXPECT_EQ(hit, nullptr);
        }
    }
    client.event("Ok", "a");
    // One failing send and four rounds of an "Ok" with a resend make 9 requests, so this last "Ok"
    // is number 10. It finds nothing left to resend.
    request(10);
    EXPECT_EQ(requestsWith("ec", "Fail"), 5u);
    EXPECT_EQ(client.hits().offlineCount() + client.hits().pendingCount(), 0u);
}

TEST_F(Analytics, aHitThatSucceedsOnItsThirdSendLeavesBothMaps) {
    std::atomic<int> failSends{0};
    server.setHandler([&](const test::ReceivedRequest& r) {
        if (r.body.find("ec=Flaky&") == std::string::npos) return test::Reply{};
        // The third send gets a complete reply with status 500. That counts as delivered: a broken
        // transfer causes a resend, an HTTP error status does not.
        return ++failSends <= 2 ? brokenReply() : test::Reply{500, {}, "server trouble"};
    });
    auto& client = makeGa();
    client.event("Flaky", "a");
    ASSERT_TRUE(waitFor([&] { return client.hits().isOffline("pid1"); }));
    // Puts at least a second between the first send and the first resend, which the queue time
    // check below relies on.
    game->advance(1000);
    client.event("Ok", "1");
    ASSERT_TRUE(waitFor([&] { return failSends == 2 && game->engine().http().inFlight() == 0; }));
    EXPECT_EQ(client.hits().offline("pid1")->retryCount, 1);
    client.event("Ok", "2");
    ASSERT_TRUE(waitFor([&] { return failSends == 3 && game->engine().http().inFlight() == 0; }));
    EXPECT_FALSE(client.hits().isOffline("pid1"));
    EXPECT_FALSE(client.hits().isPending("pid1"));
    // Only the resends carry the queue time, counted from the first send.
    std::vector<std::string> qts;
    for (const auto& r : server.requests())
        if (field(fieldsOf(r.body), "ec") == "Flaky") qts.push_back(field(fieldsOf(r.body), "qt"));
    ASSERT_EQ(qts.size(), 3u);
    EXPECT_EQ(qts[0], "<absent>");
    EXPECT_GE(std::stoi(qts[1]), 1000);
    EXPECT_GT(std::stoi(qts[2]), std::stoi(qts[1]));
}

// A request that gets no answer must not hold its hit for ever. The test steps the clock to either
// side of the ten-second limit and uses the delivery of another hit to set off the check for
// overdue ones.
TEST_F(Analytics, aPendingHitMovesOfflineTenSecondsAfterItsSend) {
    test::Reply never;
    // Long enough to keep the first hit unanswered for the whole test.
    never.delayMs = 60000;
    server.setHandler([&](const test::ReceivedRequest& r) {
        return r.body.find("ec=Slow&") != std::string::npos ? never : test::Reply{};
    });
    auto& client = makeGa();
    client.event("Slow", "a");
    ASSERT_TRUE(waitFor([&] { return received() == 1; }));
    // Virtual time only: the loop's own clock, without the backend's real-time pacing.
    auto& loop = game->engine().loop();
    const double sent = client.hits().pending("pid1")->sendTime;
    // One second short of the limit: the delivery of "early" must leave the slow hit pending.
    loop.advanceTo(sent + 9000);
    client.event("Ok", "early");
    // Frames here would move the clock on by the real time the reply takes, past the ten seconds
    // on a loaded machine.
    ASSERT_TRUE(
        waitWithTheClockStopped([&] { return requestsWith("ea", "early") == 1 && !client.hits().isPending("pid2"); }));
    EXPECT_TRUE(client.hits().isPending("pid1"));

    // Just past the limit: the delivery of "late" moves the slow hit offline and sends it again.
    loop.advanceTo(sent + 10100);
    client.event("Ok", "late");
    ASSERT_TRUE(waitFor([&] { return requestsWith("ec", "Slow") == 2; }));
    EXPECT_FALSE(client.hits().isPending("pid1"));
    // The resend is not answered either, so the hit is still in the offline map. Its queue time is
    // the moment of the first send, which makes the resend report at least 10100 ms.
    ASSERT_TRUE(client.hits().isOffline("pid1"));
    EXPECT_EQ(client.hits().offline("pid1")->queueTime, sent);
    const auto all = server.requests();
    EXPECT_GE(std::stoi(field(fieldsOf(all.back().body), "qt")), 10100);
}

// One successful delivery resends one parked hit, not the whole store, so a long offline spell
// does not end in a burst of requests.
TEST_F(Analytics, eachDeliveryPullsOneWaitingHit) {
    server.setHandler([](const test::ReceivedRequest& r) {
        return r.body.find("ec=Fail&") != std::string::npos ? brokenReply() : test::Reply{};
    });
    auto& client = makeGa();
    for (const char* label : {"one", "two", "three"}) client.event("Fail", "a", label);
    ASSERT_TRUE(waitFor([&] { return client.hits().offlineCount() == 3 && game->engine().http().inFlight() == 0; }));
    client.event("Ok", "a");
    // Three failures, the "Ok" and one resend make 5.
    ASSERT_TRUE(waitFor([&] { return received() == 5 && game->engine().http().inFlight() == 0; }));
    // The resend failed again. These extra frames show that a failure does not pull the next
    // waiting hit.
    game->advance(200);
    EXPECT_EQ(received(), 5u);
    EXPECT_EQ(requestsWith("el", "one"), 2u);
    client.event("Ok", "b");
    // The second "Ok" and its one resend bring the total to 7.
    ASSERT_TRUE(waitFor([&] { return received() == 7 && game->engine().http().inFlight() == 0; }));
    EXPECT_EQ(requestsWith("el", "two"), 2u);  // a hit not yet resent goes before a resent one
    EXPECT_EQ(requestsWith("el", "three"), 1u);
}

TEST_F(Analytics, repliesAreMatchedByThePayloadFragmentAndOthersIgnored) {
    auto& client = makeGa();
    client.event("c", "a");
    // No frame has run since the event, so no reply can have been handled and the hit must still
    // be pending.
    ASSERT_TRUE(client.hits().isPending("pid1"));
    request(1);
    // Nothing pending after the reply shows that the client found the right hit, although the
    // server never saw the payload fragment.
    EXPECT_EQ(client.hits().pendingCount(), 0u);
    EXPECT_EQ(client.payloadCounter(), 1u);
}

// ---- the Apple user-agent path ----------------------------------------------------------------

engine::system::FakePlatform& fakePlatform(test::HeadlessGame& game) {
    // The cast throws if the game was built on another platform object.
    return dynamic_cast<engine::system::FakePlatform&>(game.engine().system().platformServices());
}

// On Apple devices the client loads a local page in a tiny web view to learn the user agent, and
// parks hits until it is known. They then go out with the agent, a queue time and the screen name
// current at that moment.
TEST_F(Analytics, onAppleHitsWaitForTheUserAgentAndTakeTheScreenNameOfTheirSend) {
    makeGame([](engine::DeviceProfile& p) { p.model = "iPad7,3"; });
    auto& client = makeGa();
    ASSERT_TRUE(client.isApple());
    const auto views = fakePlatform(*game).webViews();
    ASSERT_EQ(views.size(), 1u);
    // One content height above the top edge, so the player does not see the view.
    EXPECT_EQ(views[0]->frame().y, -game->engine().contentArea().height);
    EXPECT_EQ(views[0]->frame().width, 5);
    EXPECT_EQ(views[0]->frame().height, 5);
    ASSERT_EQ(views[0]->requestedPages().size(), 1u);
    EXPECT_NE(views[0]->requestedPages()[0].find("Libs/GoogleAnalytics/ua.html"), std::string::npos);

    client.event("early", "a");  // parked before the page has even loaded
    client.enterScene("Menu");
    // Both hits wait in the offline map, not the pending one, because nothing has been sent for
    // them yet.
    EXPECT_EQ(client.hits().offlineCount(), 2u);
    EXPECT_EQ(received(), 0u);

    ASSERT_TRUE(waitFor([&] { return received() == 2 && game->engine().http().inFlight() == 0; }));
    EXPECT_EQ(client.userAgent(), engine::system::FakePlatform::kUserAgent);
    EXPECT_TRUE(fakePlatform(*game).webViews().empty());
    for (const auto& r : server.requests()) {
        const Fields f = fieldsOf(r.body);
        EXPECT_EQ(field(f, "ua"), engine::system::FakePlatform::kUserAgent);
        // "early" was made before the scene was entered and still carries "Menu": the name is
        // added on sending, not on creation.
        EXPECT_EQ(field(f, "cd"), "Menu");
        EXPECT_NE(field(f, "qt"), "<absent>");
    }
    client.event("later", "a");
    EXPECT_EQ(field(request(3), "ua"), engine::system::FakePlatform::kUserAgent);
    // With the agent known, a hit goes out at once and so has no queue time.
    EXPECT_EQ(field(request(3), "qt"), "<absent>");
}

// Plays the web view's events by hand. Neither a load failure nor a page request without a user
// agent releases the parked hit, but a proper report that comes later still does.
TEST_F(Analytics, aFailingUserAgentPageLeavesHitsParked) {
    makeGame([](engine::DeviceProfile& p) { p.model = "iPhone12,1"; });
    fakePlatform(*game).setUserAgent("");  // the page loads but never reports
    auto& client = makeGa();
    client.event("c", "a");
    game->advance(100);
    auto* view = fakePlatform(*game).webViews().at(0);
    view->deliver({engine::system::WebView::Event::Type::failed, "file://ua.html", -1009, "offline"});
    EXPECT_TRUE(game->logged("[Analytics] GA ERROR. Failed to get user agent!"));
    view->deliver({engine::system::WebView::Event::Type::urlRequest, "about:blank", 0, {}});
    game->advance(100);
    EXPECT_EQ(received(), 0u);
    EXPECT_EQ(client.hits().offlineCount(), 1u);

    // When the parameter appears twice, the last value counts. The view pointer is not used after
    // this, as the client drops its view once it has the agent.
    view->deliver({engine::system::WebView::Event::Type::urlRequest, "x://r?userAgent=old&userAgent=Real UA/1", 0, {}});
    EXPECT_EQ(field(request(1), "ua"), "Real UA/1");
}

TEST_F(Analytics, aMissingUserAgentPageIsAnAssertion) {
    makeGame([](engine::DeviceProfile& p) { p.model = "iPod9,1"; });
    test::ScratchDir emptyResources{"no-ua-page"};
    // The directories are shared by the whole process, so the old value is put back at the end;
    // later tests would otherwise look for their resources in the empty folder.
    const auto saved = engine::directories().resource;
    engine::directories().resource = emptyResources.path();
    GameGoogleAnalytics client;
    try {
        client.init(gameInit());
        ADD_FAILURE() << "no assertion";
    } catch (const engine::ScriptError& e) {
        EXPECT_STREQ(e.what(),
                     "Google Analytics: ERROR. Can't find local User Agent HTML file: Libs/GoogleAnalytics/ua.html");
    }
    engine::directories().resource = saved;
}

// ---- start-up and dumps -----------------------------------------------------------------------

TEST_F(Analytics, startUpMakesTheGamesInstanceOnlyOnlineWithAProductionId) {
    // Each case starts the whole game through its normal entry with its own settings. The fixture
    // lends just its server; its game and client stay unmade.
    struct Case {
        std::map<std::string, std::string> settings;
        bool made;
    };
    const Case cases[] = {
        {{}, true},
        {{{"offlineMode", "true"}}, false},
        {{{"googleAnalyticsID", "\"\""}}, false},
    };
    for (const Case& c : cases) {
        auto settings = c.settings;
        // Added to each case, so a client that is made sends to the loopback server.
        settings["analyticsEndpoint"] = server.url("");
        test::HeadlessGame run([&](engine::DeviceProfile& p) { p.settings = settings; },
                               [](engine::Engine& e) { main_module::start(e); });
        run.backend().start();
        ASSERT_EQ(GameServices::current().ga != nullptr, c.made) << testing::PrintToString(c.settings);
        // The dump must agree with the services: null when no client was made, an object with the
        // tracking ID otherwise.
        EXPECT_EQ(dumpGlobals()["ga"].is_null(), !c.made);
        if (!c.made) continue;
        EXPECT_EQ(GameServices::current().ga->trackingID(), "UA-00000000-1");
        const std::string& defaults = *GameServices::current().ga->defaultParamText();
        EXPECT_NE(defaults.find("aid=org%2eexample%2ejigsaw&"), std::string::npos) << defaults;
        EXPECT_NE(G().record.UUID, "");
        // The client ID is the player record's UUID, which start-up must have filled in before the
        // client was initialised.
        EXPECT_EQ(fieldsOf(defaults).at("cid"), G().record.UUID);
        EXPECT_EQ(dumpGlobals()["ga"]["trackingID"], "UA-00000000-1");
        EXPECT_TRUE(
            GameServices::current().ga->sessionStartTime().has_value());  // the application start began a session
    }
}

}  // namespace
