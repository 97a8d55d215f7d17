/*
 * Checks what SystemServices offers a game: answers about the device, opening URLs and store
 * pages, build settings, UUIDs and web views. The fixture uses an engine without a backend, whose
 * requests go to a fake platform, and results are read from return values, captured log lines and
 * the "urls" and "system" dumps. Web view requests are answered later through the engine's loop,
 * so those tests drain it before they look. startGame and DesktopPlatform are tested without the
 * fixture.
 */
#include "engine/system/SystemServices.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <stdexcept>

#include "engine/Engine.hpp"
#include "engine/runtime/Startup.hpp"
#include "engine/system/FakePlatform.hpp"
#include "engine/system/Uuid.hpp"
#include "sdl/DesktopPlatform.hpp"
#include "sdl/LibUuid.hpp"
#include "support/ScratchDir.hpp"

namespace {

using engine::Engine;
using engine::system::FakePlatform;
using engine::system::FakeWebView;
using engine::system::SystemServices;
using engine::system::WebView;

// An engine with no backend, its system services logging into `lines`.
class Services : public testing::Test {
protected:
    Services() {
        // Set in the constructor body because the sink writes to lines, a member that is
        // constructed after services.
        services.setLogSink([this](const std::string& line) { lines.push_back(line); });
    }
    std::string allLines() const {
        std::string all;
        for (const auto& l : lines) all += l + "\n";
        return all;
    }
    Engine engine{engine::ContentArea{}};
    SystemServices& services = engine.system();
    std::vector<std::string> lines;
};

TEST_F(Services, deviceAnswersComeFromTheProfile) {
    struct Case {
        const char* platform;
        const char* locale;
        const char* name;
        const char* language;
    };
    // The language is the part of the locale before "_" or "-": "pt_BR" gives "pt" and "zh-Hant"
    // gives "zh", while "en" is used whole.
    for (const Case& c : {Case{"android", "pt_BR", "Android", "pt"}, Case{"ios", "zh-Hant", "iOS", "zh"},
                          Case{"linux", "en", "Linux", "en"}}) {
        // The profile changes while the engine is already running, so the services must read it at
        // each call and not keep a copy from the start.
        engine.deviceProfile().platform = c.platform;
        engine.deviceProfile().locale = c.locale;
        EXPECT_EQ(services.platformName(), c.name);
        EXPECT_EQ(services.language(), c.language);
        EXPECT_EQ(services.localeIdentifier(), c.locale);
    }
    engine::DeviceProfile& p = engine.deviceProfile();
    ASSERT_EQ(p.assign("permissions", "Storage,Camera"), "");
    ASSERT_EQ(p.assign("apiLevel", "23"), "");
    ASSERT_EQ(p.assign("environment", "simulator"), "");
    ASSERT_EQ(p.assign("androidDisplayHeight", "4.5"), "");
    EXPECT_EQ(p.assign("androidDisplayHeight", "tall"),
              "androidDisplayHeight must be a positive number of inches, got 'tall'");
    EXPECT_TRUE(services.hasPermission("Storage"));
    EXPECT_FALSE(services.hasPermission("Location"));
    EXPECT_EQ(services.apiLevel(), 23);
    EXPECT_TRUE(services.isSimulator());
    // The refused "tall" has left the earlier 4.5 in place.
    EXPECT_EQ(p.androidDisplayHeight, 4.5);
    const nlohmann::json d = engine.dumps().collect("system");
    EXPECT_EQ(d["permissions"], (nlohmann::json{"Storage", "Camera"}));
    EXPECT_EQ(d["environment"], "simulator");
}

TEST_F(Services, everyUrlRequestIsRecordedForTheUrlsDump) {
    // Moves the clock first, so that the recorded time of 250 cannot be mistaken for a default of
    // zero.
    engine.loop().advance(250);
    EXPECT_TRUE(services.openUrl("https://example.com/privacy"));
    // An empty URL is refused but still recorded, which is why two entries are expected below.
    EXPECT_FALSE(services.openUrl(""));
    const nlohmann::json urls = engine.dumps().collect("urls");
    ASSERT_EQ(urls.size(), 2u);
    EXPECT_EQ(urls[0]["url"], "https://example.com/privacy");
    EXPECT_EQ(urls[0]["opened"], true);
    EXPECT_NEAR(urls[0]["time"].get<double>(), 250, 1e-6);
    EXPECT_EQ(urls[1]["opened"], false);
    // Only store page requests carry a package.
    EXPECT_FALSE(urls[0].contains("package"));
    EXPECT_NE(allLines().find("open URL https://example.com/privacy"), std::string::npos) << allLines();
}

TEST_F(Services, theStorePageOpensTheStoresWebPageForThePackage) {
    // The package name is appended to this setting as it stands, so the value has to end where the
    // name belongs.
    services.setSettings(
        engine::system::BuildSettings::parse(R"({"googlePlayWebUrl": "https://play.example.com/details?id="})"));
    EXPECT_TRUE(services.showStorePage("org.example.sibling"));
    // Unlike an empty URL, a store without a page address leaves no entry at all, so the dump
    // below still has one.
    EXPECT_FALSE(services.showStorePage("org.example.sibling", {"amazon"})) << "no page address for that store";
    const nlohmann::json urls = engine.dumps().collect("urls");
    ASSERT_EQ(urls.size(), 1u);
    EXPECT_EQ(urls[0]["url"], "https://play.example.com/details?id=org.example.sibling");
    EXPECT_EQ(urls[0]["package"], "org.example.sibling");

    // Empty settings replace the earlier ones completely, so the address is gone.
    services.setSettings({});
    EXPECT_FALSE(services.showStorePage("org.example.sibling")) << "without the address setting nothing opens";
    EXPECT_EQ(engine.dumps().collect("urls").size(), 1u);
}

TEST_F(Services, reviewAndImmersiveRequestsAreCountedAndLoggedAndTheFakeHasNeither) {
    // The fake answers false, yet the counters go up: they count requests, not successes.
    EXPECT_FALSE(services.requestStoreReview());
    EXPECT_FALSE(services.requestImmersive());
    EXPECT_FALSE(services.requestImmersive());
    EXPECT_EQ(services.storeReviewRequests(), 1);
    EXPECT_EQ(services.immersiveRequests(), 2);
    const nlohmann::json d = engine.dumps().collect("system");
    EXPECT_EQ(d["storeReviewRequests"], 1);
    EXPECT_EQ(d["immersiveRequests"], 2);
    EXPECT_NE(allLines().find("store review prompt requested: none on fake"), std::string::npos) << allLines();
}

TEST_F(Services, secretsNeverReachTheLogNorTheDumps) {
    const test::ScratchDir dir("settings");
    std::ofstream(dir / "build.json") << R"({"kidozSecurityToken": {"value": "filetoken1234", "secret": true},
                                            "promoUrlBase": "http://promo.example.com/xp/"})";
    // The override replaces the value, while the secret mark comes from the file and must carry
    // over to the new value.
    services.loadSettings(dir / "build.json", {{"kidozSecurityToken", "drivertoken5678"}});
    services.openUrl("http://promo.example.com/xp/?token=drivertoken5678");
    services.log("the token is drivertoken5678");
    // The log and both dumps are joined, so one search covers every place this test looks at.
    const std::string everything =
        allLines() + engine.dumps().collect("urls").dump() + engine.dumps().collect("system").dump();
    EXPECT_EQ(everything.find("drivertoken5678"), std::string::npos) << everything;
    // The file's value must not appear either, even though the override has replaced it.
    EXPECT_EQ(everything.find("filetoken1234"), std::string::npos) << everything;
    // The log may name the setting that was overridden, only not its value.
    EXPECT_NE(allLines().find("overridden: kidozSecurityToken"), std::string::npos) << allLines();
    EXPECT_NE(allLines().find("token=<secret>"), std::string::npos) << allLines();
    EXPECT_EQ(services.settings().text("kidozSecurityToken"), "drivertoken5678") << "the game still reads the value";
}

TEST_F(Services, aRefusedLoadKeepsTheSettingsThatWereThere) {
    const test::ScratchDir dir("settings");
    std::ofstream(dir / "build.json") << R"({"offlineMode": false})";
    services.loadSettings(dir / "build.json", {});
    // The misspelled "offlineMod" is unknown to the file, so the load fails at the override; the
    // next load fails at the file itself.
    EXPECT_THROW(services.loadSettings(dir / "build.json", {{"offlineMod", "true"}}), std::runtime_error);
    EXPECT_THROW(services.loadSettings(dir / "missing.json", {}), std::runtime_error);
    // Both failed loads must leave the settings of the first one in use.
    EXPECT_TRUE(services.settings().contains("offlineMode"));
}

TEST(StartGame, readsTheSettingsFileWithTheProfilesOverridesBeforeTheStartHook) {
    const test::ScratchDir dir("settings");
    std::ofstream(dir / "build.json") << R"({"packageName": "org.example.jigsaw", "offlineMode": false})";
    Engine engine{engine::ContentArea{}};
    engine.system().setLogSink(nullptr);
    engine.deviceProfile().settings = {{"offlineMode", "true"}};
    engine::GameHooks hooks;
    hooks.settingsFile = dir / "build.json";
    std::string seenPackage;
    bool seenOffline = false;
    // The hook copies what it sees when it runs. Seeing the file's package together with the
    // overridden flag proves that the settings were loaded before it was called.
    hooks.start = [&](Engine& e) {
        seenPackage = e.system().settings().text("packageName");
        seenOffline = e.system().settings().flag("offlineMode");
    };
    engine::startGame(engine, hooks);
    EXPECT_EQ(seenPackage, "org.example.jigsaw");
    EXPECT_TRUE(seenOffline);

    engine::Engine second{engine::ContentArea{}};
    second.system().setLogSink(nullptr);
    // An override for a name that the file lacks must make startGame throw rather than start with
    // the override ignored.
    second.deviceProfile().settings = {{"nosuchSetting", "1"}};
    EXPECT_THROW(engine::startGame(second, hooks), std::runtime_error);
}

TEST(Uuids, bothSourcesGiveDistinctVersion4UuidsInStandardForm) {
    Engine engine{engine::ContentArea{}};
    // One source is the engine's own and the other is the SDL side's; both have to pass the same
    // checks.
    const std::function<std::string()> sources[] = {[&] { return engine.system().newUuid(); },
                                                    engine::sdl::newRandomUuid};
    for (const auto& source : sources) {
        std::set<std::string> seen;
        for (int i = 0; i < 200; ++i) {
            const std::string id = source();
            ASSERT_TRUE(engine::system::isUuid(id)) << id;
            // In the 8-4-4-4-12 form, index 14 starts the third group and holds the version, and
            // index 19 starts the fourth and holds the variant, which is 8, 9, a or b.
            EXPECT_EQ(id[14], '4') << id;
            EXPECT_NE(std::string("89ab").find(id[19]), std::string::npos) << id;
            // Compares the id with a lower-case copy of itself, so a single upper-case digit
            // fails.
            EXPECT_EQ(id, [&] {
                std::string l = id;
                for (char& ch : l) ch = static_cast<char>(std::tolower(ch));
                return l;
            }());
            seen.insert(id);
        }
        // A set drops duplicates, so one repeated id would leave fewer than 200.
        EXPECT_EQ(seen.size(), 200u);
    }
    // Empty, without hyphens, one digit short, and of the right length but ending in "g", which is
    // no hex digit.
    for (const char* bad : {"", "1b4e28ba2fa141d2883f0016d3cca427", "1b4e28ba-2fa1-41d2-883f-0016d3cca42",
                            "1b4e28ba-2fa1-41d2-883f-0016d3cca42g"})
        EXPECT_FALSE(engine::system::isUuid(bad)) << bad;
}

// --- Web views ---

class WebViews : public Services {
protected:
    // Pages are looked up in the resource folder, so it is pointed at the scratch folder; the old
    // directories were copied just before.
    WebViews() : saved(engine::directories()) { engine::directories().resource = dir.path(); }
    ~WebViews() override { engine::directories() = saved; }
    std::vector<WebView::Event> events;
    test::ScratchDir dir{"webview"};
    engine::Directories saved;
};

TEST_F(WebViews, theFakeLoadsAPageThenReportsItsUserAgentOnTheLoop) {
    std::ofstream(dir / "ua.html") << "<html></html>";
    auto view = services.createWebView({0, -320, 5, 5});
    ASSERT_NE(view, nullptr);
    view->setListener([&](const WebView::Event& e) { events.push_back(e); });
    view->requestPage("ua.html");
    // requestPage only queues the work, so the listener hears nothing until the loop is drained.
    EXPECT_TRUE(events.empty()) << "events come later, on the loop";
    engine.loop().drainPosted();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].type, WebView::Event::Type::loaded);
    EXPECT_EQ(events[1].type, WebView::Event::Type::urlRequest);
    const std::string& url = events[1].url;
    // "userAgent=" is 10 characters long, so the rest of the URL after it is the agent text.
    EXPECT_EQ(url.substr(url.rfind("userAgent=") + 10), FakePlatform::kUserAgent);
    EXPECT_EQ(view->frame(), (engine::Rect{0, -320, 5, 5}));
}

TEST_F(WebViews, aMissingPageFailsAndAViewDestroyedMeanwhileHearsNothing) {
    auto view = services.createWebView({});
    view->setListener([&](const WebView::Event& e) { events.push_back(e); });
    view->requestPage("missing.html");
    engine.loop().drainPosted();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].type, WebView::Event::Type::failed);
    // A page file that does not exist is reported like a web server's "not found".
    EXPECT_EQ(events[0].errorCode, 404);

    events.clear();
    std::ofstream(dir / "ua.html") << "<html></html>";
    view->requestPage("ua.html");
    // The view goes away while its answer is still queued. Draining the loop must then not call
    // the listener, which would show up in events.
    view.reset();
    engine.loop().drainPosted();
    EXPECT_TRUE(events.empty());
}

TEST_F(WebViews, aTestCanDeliverEventsThroughTheFakeAndSetTheMuteSwitch) {
    auto fake = std::make_unique<FakePlatform>(engine.loop());
    // The reference is taken before the move because the unique_ptr is empty afterwards; it is
    // usable as long as the services keep this platform.
    FakePlatform& platform = *fake;
    services.setPlatform(std::move(fake));
    platform.setMuted(true);
    EXPECT_TRUE(services.isMuted());
    auto view = services.createWebView({});
    view->setListener([&](const WebView::Event& e) { events.push_back(e); });
    ASSERT_EQ(platform.webViews().size(), 1u);
    // deliver calls the listener directly, so the loop need not be drained here.
    platform.webViews()[0]->deliver({WebView::Event::Type::urlRequest, "x://y?userAgent=Custom", 0, {}});
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].url, "x://y?userAgent=Custom");
    view.reset();
    // A destroyed view leaves the fake's list, so a pointer taken from webViews() must not be used
    // after that.
    EXPECT_TRUE(platform.webViews().empty());
}

TEST(DesktopPlatform, hasNoWebViewNoPromptsAndNoMuteSwitch) {
    engine::sdl::DesktopPlatform desktop;
    // There may be no web view at all, so callers of createWebView must be ready for null.
    EXPECT_EQ(desktop.createWebView({}), nullptr);
    EXPECT_FALSE(desktop.requestReview());
    EXPECT_FALSE(desktop.requestImmersive());
    EXPECT_FALSE(desktop.isMuted());
    EXPECT_FALSE(desktop.openUrl("")) << "an empty URL goes nowhere";
}

}  // namespace
