// Promotion start-up: which copy is loaded, the core check and its fall-back, the refresh
// decision's day arithmetic, the request and every end of the download, and promodata.json.
// Downloads go to a server on loopback.

#include "Promo/Classes/PromoLoader.hpp"

#include <gtest/gtest.h>

#include <algorithm>

#include "GameServices.hpp"
#include "Globals.hpp"
#include "Promo/Classes/PromoData.hpp"
#include "Promo/Classes/PromoInfo.hpp"
#include "Promo/GoogleAnalytics/ga.hpp"
#include "game/Promo/PromoTestSupport.hpp"
#include "support/LoopbackHttpServer.hpp"

namespace {

using nlohmann::json;
using promotest::Device;
using promotest::PromoGame;

// Builds what promodata.json holds, for a test to dump and store before PromoLoader::init reads
// it. lastLaunch is json because the day occurs both as a number (the default 1, or 100 after a
// fall-back) and as a two-digit string such as "28". With lastGame left at 1, a start that
// advances once ends at 2.
json promoData(const json& lastLaunch, double frequency, int lastGame = 1) {
    return {{"promoLastGame", lastGame}, {"promoLastLaunch", lastLaunch}, {"promoFrequency", frequency}};
}

// Reads the built-in copy from the resource directory, so the expected values follow the bundle
// when its contents change. A bundle that does not parse throws here and fails the calling test.
json bundledDocument() {
    return json::parse(PromoGame::read(std::filesystem::path(JIGSAW_RESOURCE_DIR) / "Promo/Bundle/promoConfig.json"));
}
std::string bundledUrlBase() { return bundledDocument()["globalconfig"]["urlBase"].get<std::string>(); }

// ---- refresh decision ----------------------------------------------------------------------

TEST(PromoRefresh, DayArithmeticDecidesTheDownload) {
    struct Case {
        std::string date;
        // Kept as json so that a case can hold a number or a string: 1 and "28" both have to work
        // as the stored day.
        json lastLaunch;
        double frequency;
        bool live;
        bool downloads;
    };
    // The rows follow today's day of the month minus the stored day: a difference of at least the
    // frequency, or a negative one, is due. From "28" with frequency 3, the 30th gives 2 and
    // waits, the 31st gives 3 and downloads, and the 1st gives -27 and downloads. The same day a
    // month later gives 0, which looks like no time passed. "09" must be read as decimal nine: the
    // 11th gives 2 and waits. A stored 100 is above every day of a month, so it is due on any
    // date.
    const Case cases[] = {
        {"2027-02-01", 1, 1, false, false},  // first start on the 1st: the default counts as a download
        {"2027-02-02", 1, 1, false, true},     {"2027-01-29", "28", 3, false, false},
        {"2027-01-30", "28", 3, false, false}, {"2027-01-31", "28", 3, false, true},
        {"2027-02-01", "28", 3, false, true},  // a later month: negative difference
        {"2027-02-27", "28", 3, false, true},  {"2027-02-28", "28", 1, false, false},  // same day a month later
        {"2027-01-28", "28", 0, false, true},  // frequency 0 or below: every start
        {"2027-01-28", "28", -2, false, true}, {"2027-01-12", "09", 3, false, true},
        {"2027-01-11", "09", 3, false, false}, {"2027-01-28", 100, 3, false, true},
        {"2027-01-28", "28", 3, true, true},  // the live test switch
    };
    for (const Case& c : cases) {
        PromoGame promo({.date = c.date});
        auto& requests = promo.recordRequests();
        // Set after the PromoGame is built, because its constructor loads the promotion settings,
        // and before setupPromo, which decides from these values.
        G().promo.promoLastLaunch = c.lastLaunch;
        G().promo.promoFrequency = c.frequency;
        G().promo.livePromoConfig = c.live;
        // An empty document names no images, so a recorded request can only come from the refresh
        // decision. The check below counts any request at all, whatever its address.
        PromoInfo::setConfig(json::object());
        PromoLoader::setupPromo();
        EXPECT_EQ(!requests.empty(), c.downloads) << c.date << " " << c.lastLaunch << " " << c.frequency;
        // The log line has to appear exactly when no download starts, so each row checks both
        // outcomes of the decision.
        EXPECT_EQ(promo.game().logged("Promo config up to date"), !c.downloads);
    }
}

// 5 - 4 = 1 is below the frequency 2, so nothing is due, yet the line with the three inputs is
// still logged. The leading zero matters, because a successful refresh stores the day in this
// two-digit form.
TEST(PromoRefresh, TodayIsTheTwoDigitDayAndIsLogged) {
    PromoGame promo({.date = "2027-03-05"});
    promo.recordRequests();
    G().promo.promoLastLaunch = "04";
    G().promo.promoFrequency = 2;
    PromoLoader::setupPromo();
    EXPECT_EQ(PromoLoader::today(), "05");
    EXPECT_TRUE(promo.game().logged("Today: 05, lastLaunch: 04, frequency: 2"));
}

// ---- promodata.json ------------------------------------------------------------------------

TEST(PromoDataFile, MissingFileIsWrittenWithTheDefaults) {
    PromoGame promo;
    PromoData::init();
    EXPECT_EQ(json::parse(PromoGame::read(promo.documents() / "promodata.json")),
              json({{"promoLastGame", 0}, {"promoLastLaunch", 1}, {"promoFrequency", 1}}));
}

TEST(PromoDataFile, StoredFieldsOverDefaultsWrongTypesAbsent) {
    struct Case {
        std::string stored;
        int lastGame;
        json lastLaunch;
        double frequency;
    };
    // Each field falls back by itself: a missing or unusable one takes its default (0, 1, 1) while
    // its neighbours keep their stored values. The launch day may be a number or a numeric string,
    // so 17 and "09" survive unchanged but "ab" becomes 1. The other two accept numbers only, so
    // "2" and "5" are refused. 1e300 is a number but does not fit an int, so the last game becomes
    // 0 while 2.5 is kept beside it.
    const Case cases[] = {
        {R"({"promoLastGame": 3})", 3, 1, 1},
        {R"({"promoLastGame": 2, "promoLastLaunch": "09", "promoFrequency": 5})", 2, "09", 5},
        {R"({"promoLastGame": "2", "promoLastLaunch": "ab", "promoFrequency": "5"})", 0, 1, 1},
        {R"({"promoLastLaunch": 17})", 0, 17, 1},
        {R"({"promoLastGame": 1e300, "promoFrequency": 2.5})", 0, 1, 2.5},
    };
    for (const Case& c : cases) {
        PromoGame promo;
        // Written after the PromoGame exists, since the game decides which documents directory is
        // in use, and before init, which reads the file.
        promo.writeDocuments("promodata.json", c.stored);
        PromoData::init();
        EXPECT_EQ(G().promo.promoLastGame, c.lastGame) << c.stored;
        EXPECT_EQ(G().promo.promoLastLaunch, c.lastLaunch) << c.stored;
        EXPECT_EQ(G().promo.promoFrequency, c.frequency) << c.stored;
    }
}

TEST(PromoDataFile, UndecodableFileKeepsTheGlobalsAndTheFile) {
    PromoGame promo;
    promo.writeDocuments("promodata.json", "{not json");
    // A value other than the default 0, so that a load which reset the globals on a parse error
    // would show.
    G().promo.promoLastGame = 4;
    PromoData::load();
    EXPECT_EQ(G().promo.promoLastGame, 4);
    EXPECT_EQ(PromoGame::read(promo.documents() / "promodata.json"), "{not json");
    // Saving writes from the globals and replaces the unreadable text, so the 4 in the file can
    // only have come from memory.
    PromoData::save();
    EXPECT_EQ(json::parse(PromoGame::read(promo.documents() / "promodata.json"))["promoLastGame"], 4);
    PromoData::reset();
    EXPECT_FALSE(std::filesystem::exists(promo.documents() / "promodata.json"));
}

// ---- start-up ------------------------------------------------------------------------------

TEST(PromoStartup, FirstStartUsesTheBuiltInCopy) {
    PromoGame promo({.date = "2027-01-01"});
    // Has to precede init, which would otherwise use the real network client. The reference is to
    // the PromoGame's own vector, so requests made later show up in it.
    auto& requests = promo.recordRequests();
    PromoLoader::init();
    EXPECT_TRUE(promo.game().logged("Loaded JSON from BUNDLE"));
    EXPECT_FALSE(promo.game().logged("Error extracting core vars"));
    EXPECT_TRUE(PromoLoader::isRunning());
    // With no stored file the last game starts at the default 0, and one start moves it on by one.
    EXPECT_EQ(G().promo.promoLastGame, 1);
    EXPECT_TRUE(std::filesystem::exists(promo.documents() / "promodata.json"));
    // ASSERT, because the next line dereferences the pointer.
    ASSERT_TRUE(GameServices::current().PromoAnalytics);
    EXPECT_TRUE(GameServices::current().PromoAnalytics->isInitialised());
    // The bundle's frequency 3 and the default day 1: nothing due on the 1st; only images.
    for (const auto& request : requests) EXPECT_EQ(request.url.find("index.php"), std::string::npos) << request.url;
    EXPECT_EQ(G().promo.fadeTime, 300);
    EXPECT_EQ(G().promo.promoSize, 90);
    EXPECT_EQ(G().promo.imageDir, "Promo/Bundle/Images/");
}

TEST(PromoStartup, CompleteCachedCopyIsUsedAndItsSettingsRead) {
    PromoGame promo;
    promo.recordRequests();
    promo.writeCachedDocument(promotest::completeDocument("http://cached.test/xp/"));
    // On the default date, the 28th, a stored "27" gives a difference of 1, below the frequency 3,
    // so the start stays with the cached copy and asks for no new one.
    promo.writeDocuments("promodata.json", promoData("27", 3).dump());
    PromoLoader::init();
    EXPECT_TRUE(promo.game().logged("Loaded JSON from CACHE"));
    EXPECT_FALSE(promo.game().logged("Error extracting core vars"));
    EXPECT_EQ(G().promo.urlBase, "http://cached.test/xp/");
    EXPECT_EQ(G().promo.dlcUrlBase, "http://cached.test/xp/dlc/");
    EXPECT_EQ(G().promo.iconsFolder, "images/1/icons");
    EXPECT_TRUE(G().promo.showMoreGamesScene);
    // The stored 1 advanced once, as the cached copy passed the core check at the first attempt.
    EXPECT_EQ(G().promo.promoLastGame, 2);
    EXPECT_TRUE(promo.game().logged("Promo config up to date"));
}

// The flag is optional: without it the scene is simply off, while the core check still passes and
// the cached copy stays in use.
TEST(PromoStartup, CachedCopyWithoutTheMoreGamesFlagIsNoFallBack) {
    PromoGame promo;
    promo.recordRequests();
    json document = promotest::completeDocument("http://cached.test/xp/");
    document["appconfig"].erase("moregamesscene");
    promo.writeCachedDocument(document);
    PromoLoader::init();
    EXPECT_FALSE(promo.game().logged("Error extracting core vars"));
    EXPECT_FALSE(G().promo.showMoreGamesScene);
}

TEST(PromoStartup, MissingCoreValuesFallBackToTheBuiltInCopyAndDownload) {
    const auto without = [](const std::function<void(json&)>& change) {
        json document = promotest::completeDocument("http://cached.test/xp/");
        change(document);
        return document;
    };
    // Each change spoils one core value of an otherwise complete document. Besides absent keys, an
    // empty app list and a value of the wrong type count as missing: the string "3" for the
    // frequency, the number 7 for the address.
    const json broken[] = {
        without([](json& d) { d["mainmenu"].erase("apps"); }),
        without([](json& d) { d["mainmenu"]["apps"] = json::array(); }),
        without([](json& d) { d.erase("appconfig"); }),
        without([](json& d) { d["globalconfig"].erase("configname"); }),
        without([](json& d) { d["globalconfig"]["frequency"] = "3"; }),
        without([](json& d) { d["globalconfig"]["urlBase"] = 7; }),
    };
    for (const json& document : broken) {
        PromoGame promo;
        auto& requests = promo.recordRequests();
        promo.writeCachedDocument(document);
        // Today is also the 28th, so the stored day alone gives 0 and no download. The request
        // found below therefore shows that the fall-back itself forces one.
        promo.writeDocuments("promodata.json", promoData("28", 3).dump());
        PromoLoader::init();
        EXPECT_TRUE(promo.game().logged("Error extracting core vars, reloading JSON from BUNDLE")) << document.dump();
        // The fall-back overwrites the stored day with 100: 28 - 100 = -72 is negative, so the
        // refresh is due whatever the date. It is still 100 here because the recording client
        // fails the request, and a failed request does not store today.
        EXPECT_EQ(G().promo.promoLastLaunch, 100);
        EXPECT_EQ(G().promo.urlBase, bundledUrlBase());
        // Image requests may be recorded as well, so the configuration request is searched for by
        // name instead of taken by position.
        const auto request = std::find_if(requests.begin(), requests.end(),
                                          [](const auto& r) { return r.url.find("index.php") != std::string::npos; });
        ASSERT_NE(request, requests.end());
        // The request goes to the built-in copy's address, not the one in the broken document. The
        // device locale en_US gives both l=en and the lower-case ll=en_us.
        EXPECT_EQ(request->url, bundledUrlBase() + "index.php?m=google&p=1&pn=org.example.jigsaw&l=en&ll=en_us");
        EXPECT_TRUE(PromoLoader::isRunning());
    }
}

TEST(PromoStartup, CachedCopyLackingOnlyDlcUrlBaseKeepsItsFeaturedListAndAdvancesTwice) {
    PromoGame promo;
    promo.recordRequests();
    json document = promotest::completeDocument("http://cached.test/xp/");
    document["globalconfig"].erase("dlcUrlBase");
    // The repeated 101 makes this list four entries long and unlike any complete test document, so
    // it is recognisable after the fall-back.
    document["mainmenu"]["apps"] = {101, 102, 103, 101};
    promo.writeCachedDocument(document);
    promo.writeDocuments("promodata.json", promoData("28", 3, 1).dump());
    PromoLoader::init();
    EXPECT_TRUE(promo.game().logged("Error extracting core vars"));
    // After this fall-back the two accessors answer from different copies: getValue still gives
    // the cached featured list, while getInfo returns the whole built-in document.
    EXPECT_EQ(PromoInfo::getValue("mainmenu.apps"), json({101, 102, 103, 101}));
    // The stored 1 becomes 2 on the pass over the cached copy and 3 on the pass over the built-in
    // one.
    EXPECT_EQ(G().promo.promoLastGame, 3);
    EXPECT_EQ(PromoInfo::getInfo(), bundledDocument());
}

// Text that does not parse never reaches the core check. The built-in copy is loaded directly, so
// the parse error is logged but the core message is not.
TEST(PromoStartup, UndecodableCachedCopyFallsToTheBuiltInCopy) {
    PromoGame promo;
    promo.recordRequests();
    promo.writeCaches("promoConfig.json", "<html>oops</html>");
    PromoLoader::init();
    EXPECT_TRUE(promo.game().logged("Error parsing JSON"));
    EXPECT_TRUE(promo.game().logged("Loaded JSON from BUNDLE"));
    EXPECT_FALSE(promo.game().logged("Error extracting core vars"));
}

// A cached copy nested 300,000 deep once crashed every start; one over the bounds of size,
// depth or apps listed reads as undecodable, so the start falls to the built-in copy.
TEST(PromoStartup, CachedCopyBeyondTheBoundsFallsToTheBuiltInCopy) {
    json manyApps = promotest::completeDocument("http://127.0.0.1:1/xp/");
    manyApps["moregames"]["apps"] = json::array();
    // The ids cycle from 1 to 13, so it is the number of entries listed that matters, not the
    // number of different apps.
    for (int i = 0; i < 501; ++i) manyApps["moregames"]["apps"].push_back(i % 13 + 1);
    // All four texts are well-formed JSON, so only a bound can refuse them. The second is 66
    // levels deep, the object plus 65 arrays. The third is flat but 5,242,888 bytes long: 5 MiB of
    // text and 8 bytes around it.
    const std::string cases[] = {
        "{\"a\":" + std::string(300000, '[') + std::string(300000, ']') + "}",
        "{\"a\":" + std::string(65, '[') + std::string(65, ']') + "}",
        "{\"a\":\"" + std::string(5 * 1024 * 1024, 'x') + "\"}",
        manyApps.dump(),
    };
    for (const std::string& text : cases) {
        SCOPED_TRACE(text.substr(0, 40));
        PromoGame promo;
        promo.recordRequests();
        promo.writeCaches("promoConfig.json", text);
        PromoLoader::init();
        EXPECT_TRUE(promo.game().logged("Error parsing JSON"));
        EXPECT_TRUE(promo.game().logged("Loaded JSON from BUNDLE"));
        EXPECT_EQ(PromoInfo::getInfo(), bundledDocument());
    }
}

// ---- the download --------------------------------------------------------------------------

struct ServedPromo {
    // Declared before the game, so it is destroyed after it, and the game's client never outlives
    // the server it talks to.
    test::LoopbackHttpServer server;
    std::unique_ptr<PromoGame> promo;

    explicit ServedPromo(const std::string& date = "2027-01-28") {
        // Created in the body because the Device needs the running server's address, both for the
        // promotion and for the analytics hits.
        promo = std::make_unique<PromoGame>(
            Device{.date = date, .promoUrlBase = server.url("/xp/"), .analyticsEndpoint = server.url("")});
        promo->writeCachedDocument(cachedDocument());
        // With the default date, 28 - 20 = 8 is at least 3, so every test that keeps that date
        // starts with a download due.
        promo->writeDocuments("promodata.json", promoData("20", 3).dump());
        // Answers whatever has no route of its own, image requests and analytics hits included,
        // with a picture that decodes. Tests add a route only for the configuration request.
        server.setHandler([](const test::ReceivedRequest&) {
            return test::Reply{200, {{"Content-Type", "image/png"}}, promotest::pictureBytes()};
        });
    }
    json cachedDocument() const { return promotest::completeDocument(server.url("/xp/")); }
    std::vector<std::string> paths() const {
        std::vector<std::string> out;
        for (const auto& request : server.requests()) out.push_back(request.path());
        return out;
    }
    // The decoded bodies of the analytics hits the server received.
    std::vector<std::string> hits() const {
        std::vector<std::string> out;
        for (const auto& request : server.requests())
            if (request.path() == "/collect") out.push_back(promotest::decodedForm(request.body));
        return out;
    }
    // Both texts must occur in the same hit. Two hits that hold one each do not count, so a
    // category cannot be matched with another event's action.
    bool hitContains(const std::string& a, const std::string& b) const {
        const auto all = hits();
        return std::any_of(all.begin(), all.end(), [&](const std::string& hit) {
            return hit.find(a) != std::string::npos && hit.find(b) != std::string::npos;
        });
    }
};

TEST(PromoDownload, DueDownloadReplacesTheCopyAndPrefetches) {
    ServedPromo served;
    json fresh = served.cachedDocument();
    fresh["mainmenu"]["heading"] = "Fresh";
    // Indented on purpose: the cached copies are written compact, so the byte comparison below
    // would fail if the reply were parsed and written out again instead of stored as received.
    const std::string body = fresh.dump(2);
    served.server.route("/xp/index.php", {200, {{"Content-Type", "application/json"}}, body});
    PromoLoader::init();
    EXPECT_EQ(PromoInfo::getText("mainmenu.heading", ""), "More fun");  // read before the download: cached
    // init returns while the download is still under way, so everything it changes can be checked
    // only after the loop has run.
    ASSERT_TRUE(served.promo->game().settle(20000));
    const auto requests = served.server.requests();
    ASSERT_FALSE(requests.empty());
    EXPECT_EQ(requests.front().target, "/xp/index.php?m=google&p=1&pn=org.example.jigsaw&l=en&ll=en_us");
    EXPECT_EQ(PromoGame::read(served.promo->caches() / "promoConfig.json"), body);  // as the server sent it
    EXPECT_EQ(PromoInfo::getInfo()["mainmenu"]["heading"], "Fresh");
    EXPECT_EQ(G().promo.promoLastLaunch, "28");
    EXPECT_TRUE(served.promo->game().logged("Config file downloaded"));
    EXPECT_TRUE(served.promo->game().logged("Config file fetch took "));
    // These addresses come from the downloaded document: app icons sit directly in the icons
    // folder, an experiment's icon in its experiments subfolder, and the More Games background
    // beside the icons.
    const auto paths = served.paths();
    for (const char* image : {"/xp/images/1/icons/alpha.png", "/xp/images/1/icons/gamma.png",
                              "/xp/images/1/icons/experiments/gamma_v1.png", "/xp/images/1/icons/bg.jpg"})
        EXPECT_NE(std::find(paths.begin(), paths.end(), image), paths.end()) << image;
    EXPECT_FALSE(std::filesystem::exists(served.promo->caches() / "promoConfig.download.json"));
    EXPECT_TRUE(served.hitContains("ec=Statistics", "ea=ConfigLatency"));
    EXPECT_TRUE(served.hitContains("ec=Images", "el=alpha.png"));
}

TEST(PromoDownload, ServerThatNeverAnswersLeavesEverythingAsItWas) {
    ServedPromo served;
    // The reply is held back for 60000, far beyond the 3000 the test advances, so the request is
    // still open when the checks run. That is also why this test uses advance and not settle.
    served.server.route("/xp/index.php", {200, {}, "{}", 60000});
    PromoLoader::init();
    served.promo->game().advance(3000);
    EXPECT_FALSE(served.promo->game().logged("Config file downloaded"));
    // The day moves only once a reply has come, so the next start would find the download due
    // again.
    EXPECT_EQ(G().promo.promoLastLaunch, "20");
    EXPECT_EQ(PromoInfo::getInfo(), served.cachedDocument());
}

TEST(PromoDownload, FallBackSendsTheCoreVarsExceptionHit) {
    ServedPromo served;
    json broken = served.cachedDocument();
    broken["mainmenu"].erase("apps");
    // Replaces the complete copy that ServedPromo wrote. It has to happen before init, which reads
    // the file.
    served.promo->writeCachedDocument(broken);
    PromoLoader::init();
    served.promo->game().settle(20000);
    EXPECT_TRUE(served.hitContains("t=exception", "exd=Core vars missing in remote config, using bundle"));
}

TEST(PromoDownload, BodyThatIsNotJsonKeepsTheCachedCopyAndCountsTheDay) {
    ServedPromo served;
    served.server.route("/xp/index.php", {500, {{"Content-Type", "text/html"}}, "<html>busy</html>"});
    PromoLoader::init();
    ASSERT_TRUE(served.promo->game().settle(20000));
    EXPECT_TRUE(served.promo->game().logged("Network error - download failed: HTTP status 500"));
    EXPECT_EQ(json::parse(PromoGame::read(served.promo->caches() / "promoConfig.json")), served.cachedDocument());
    EXPECT_EQ(PromoInfo::getInfo(), served.cachedDocument());
    // A reply with an error status still counts as today's attempt: with frequency 3, the 29th and
    // 30th give 1 and 2 and ask nothing, and the 31st gives 3 and tries again.
    EXPECT_EQ(G().promo.promoLastLaunch, "28");
}

TEST(PromoDownload, NetworkErrorChangesNothing) {
    PromoGame promo({.date = "2027-01-28"});
    // The document points at a loopback port that refuses connections, so the real client fails
    // without any reply. ServedPromo would not do here, because its server answers.
    json document = promotest::completeDocument(
        "http://127.0.0.1:" + std::to_string(test::LoopbackHttpServer::refusedPort()) + "/xp/");
    promo.writeCachedDocument(document);
    promo.writeDocuments("promodata.json", promoData("20", 3).dump());
    PromoLoader::init();
    ASSERT_TRUE(promo.game().settle(20000));
    EXPECT_TRUE(promo.game().logged("Network error - download failed"));
    // Unlike an HTTP error status, a failed connection leaves the stored day alone, so the very
    // next start tries again.
    EXPECT_EQ(G().promo.promoLastLaunch, "20");
    EXPECT_EQ(PromoInfo::getInfo(), document);
    EXPECT_FALSE(promo.game().logged("Config file downloaded"));
}

// Only a successful reply that reads as a document replaces the cached copy: an error status
// with a valid document, a document beyond the bounds, or a body over the reply cap leaves the
// copy on disk and in memory as it was, and no download file behind.
TEST(PromoDownload, OnlyASuccessfulReplyWithinTheBoundsReplacesTheCopy) {
    // A complete, valid document with its own heading: had it been accepted, the comparisons with
    // the cached copy would fail.
    json other = promotest::completeDocument("http://127.0.0.1:1/xp/");
    other["mainmenu"]["heading"] = "From an error page";
    struct Case {
        const char* name;
        test::Reply reply;
        const char* logLine;
    };
    // The log lines tell apart the stage that refuses each reply. The nested arrays come to about
    // 300 KB, pass the reply cap and fail in parsing, while the oversized body is cut off as a
    // failed download before any parsing.
    const Case cases[] = {
        {"403 with a document", {403, {{"Content-Type", "application/json"}}, other.dump()}, "HTTP status 403"},
        {"404 with a document", {404, {}, other.dump()}, "HTTP status 404"},
        {"500 with a document", {500, {}, other.dump()}, "HTTP status 500"},
        {"503 with a document", {503, {}, other.dump()}, "HTTP status 503"},
        {"150,000 nested arrays",
         {200, {}, "{\"a\":" + std::string(150000, '[') + std::string(150000, ']') + "}"},
         "Error parsing JSON"},
        {"a body over the cap",
         {200, {}, "{\"a\":\"" + std::string(5 * 1024 * 1024, 'x') + "\"}"},
         "Network error - download failed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ServedPromo served;
        served.server.route("/xp/index.php", c.reply);
        PromoLoader::init();
        ASSERT_TRUE(served.promo->game().settle(20000));
        // The state afterwards is the same for every case, so only this line shows that the reply
        // was refused for the intended reason.
        EXPECT_TRUE(served.promo->game().logged(c.logLine));
        EXPECT_EQ(json::parse(PromoGame::read(served.promo->caches() / "promoConfig.json")), served.cachedDocument());
        EXPECT_EQ(PromoInfo::getInfo(), served.cachedDocument());
        EXPECT_FALSE(std::filesystem::exists(served.promo->caches() / "promoConfig.download.json"));
    }
}

}  // namespace
