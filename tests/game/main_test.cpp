#include "main.hpp"

#include <gtest/gtest.h>

#include <fstream>

#include "Globals.hpp"
#include "engine/audio/Audio.hpp"
#include "engine/storage/Files.hpp"
#include "engine/system/SystemEvents.hpp"
#include "support/game/HeadlessGame.hpp"

namespace {

struct Review {
    const char* platform;
    const char* version;
    int sessions;
    bool due;
};

TEST(IosReviewRule, asksOnlyOnIosTenPointThreeAndUpOutsideTheQuietSessions) {
    const Review cases[] = {
        {"ios", "10.3.1", 15, false}, {"ios", "10.3.1", 16, true}, {"ios", "10.3.1", 5, false},
        {"ios", "10.3.1", 6, true},   {"ios", "10.3.1", 14, true}, {"ios", "10.3.1", 25, false},
        {"ios", "10.3.1", 26, true},  {"ios", "9.3.5", 16, false}, {"ios", "11.0", 30, true},
        {"ios", "", 16, false},       {"android", "10.3", 16, false},
    };
    for (const Review& c : cases)
        EXPECT_EQ(main_module::iosReviewDue(c.platform, c.version, c.sessions, true), c.due)
            << c.platform << " " << c.version << " " << c.sessions;
    EXPECT_FALSE(main_module::iosReviewDue("ios", "10.3.1", 16, false));
}

struct StartUp : testing::Test {
    static void startGame(engine::Engine& e) { main_module::start(e); }
};

TEST_F(StartUp, firstLaunchWritesTheRecordAndCountsTheLaunchAndTheSession) {
    test::HeadlessGame game({}, startGame);
    game.backend().start();
    EXPECT_TRUE(std::filesystem::exists(game.documents() / "data.json"));
    const auto stored = *engine::storage::readJson(game.documents() / "data.json");
    EXPECT_EQ(stored["numberOfLaunches"], 0);
    EXPECT_EQ(G().numberOfLaunches, 1);
    EXPECT_EQ(G().showNag, true);
    EXPECT_EQ(G().sessions, 2);
    EXPECT_EQ(G().Market, "google");
    EXPECT_EQ(G().LOG_LEVEL, 2);
    EXPECT_TRUE(game.logged("Current LOG LEVELS:\n\tcategory: _global level: log"));
    EXPECT_TRUE(game.logged("/LOG:   [System] Device id: "));
    EXPECT_FALSE(game.logged("[App] Market: google"));   // DEBUG, filtered at LOG
}

TEST_F(StartUp, theSimulatorLogsAtDebugEvenOnADebugDevice) {
    test::HeadlessGame game([](engine::DeviceProfile& p) {
        p.environment = "simulator";
        p.store = "amazon";
    }, startGame);
    game.backend().start();
    EXPECT_EQ(G().LOG_LEVEL, 3);
    EXPECT_EQ(G().Market, "amazon");
    EXPECT_TRUE(game.logged("/DEBUG: [App] Market: amazon"));
    EXPECT_TRUE(game.logged("/DEBUG: [Stats] Launches: 1"));
}

TEST_F(StartUp, musicOffAndSoundOnSetTheChannelVolumes) {
    test::HeadlessGame game({}, startGame);
    std::ofstream(game.documents() / "data.json") << R"({"musicSetting": false, "soundSetting": true})";
    game.backend().start();
    auto& audio = game.engine().audio();
    EXPECT_EQ(audio.volume(1), 0);
    for (int channel = 2; channel <= audio.channelCount(); ++channel) EXPECT_EQ(audio.volume(channel), 1);
}

TEST_F(StartUp, resumeCountsASessionWithoutIntroOrSaveAndSuspendSaves) {
    test::HeadlessGame game({}, startGame);
    game.backend().start();
    game.settle();
    const auto before = *engine::storage::readFile(game.documents() / "data.json");
    game.backend().system(engine::SystemEventType::applicationResume);
    EXPECT_EQ(G().sessions, 3);
    EXPECT_EQ(G().DlcPacksLoaded, 1);
    EXPECT_EQ(*engine::storage::readFile(game.documents() / "data.json"), before);
    game.backend().system(engine::SystemEventType::applicationSuspend);
    EXPECT_EQ((*engine::storage::readJson(game.documents() / "data.json"))["sessions"], 3);
}

}  // namespace

namespace {

TEST_F(StartUp, linesLoggedBeforeTheLevelIsChosenWereFilteredAtLog) {
    test::HeadlessGame game([](engine::DeviceProfile& p) { p.deviceId = "0123456789abcdef"; }, startGame);
    game.backend().start();
    EXPECT_EQ(G().LOG_LEVEL, 4);                                  // a debug device logs everything
    EXPECT_FALSE(game.logged("[System] Locale:"));                // translation's DUMP lines came before
    EXPECT_TRUE(game.logged("category: _global level: dump"));
    EXPECT_TRUE(game.logged("/DEBUG: [App] Package: org.example.jigsaw"));
    EXPECT_TRUE(game.logged("/DUMP: [System] System event: applicationStart"));
}

TEST_F(StartUp, theIntroShowsTheLogoPlaysASplashAndEndsInTheMenu) {
    test::HeadlessGame game({}, startGame);
    game.backend().start();
    auto& overlays = game.engine().overlayLayer();
    ASSERT_EQ(overlays.numChildren(), 2);                         // the white screen and the logo
    const engine::DisplayObject* logo = overlays.child(1);
    EXPECT_EQ(logo->alpha, 0);
    game.advance(300);
    EXPECT_FLOAT_EQ(logo->alpha, 1);
    EXPECT_FLOAT_EQ(logo->xScale, 1.3f);
    const auto channels = game.engine().audio().channelsJson();
    bool splash = false;
    for (const auto& c : channels)
        if (c["file"].is_string() && c["file"].get<std::string>().find("Resource/Sounds/splash") != std::string::npos &&
            c.value("playing", false))
            splash = true;
    EXPECT_TRUE(splash) << channels;
    game.advance(1500);
    EXPECT_EQ(overlays.numChildren(), 2);                         // the fade-out starts at 1800 ms
    game.advance(50);
    EXPECT_EQ(overlays.numChildren(), 1);   // the logo is gone; the cross-fade into the menu guards taps
    game.settle();
    EXPECT_EQ(overlays.numChildren(), 0);
    EXPECT_EQ(game.engine().scenes().currentName().value_or(""), "Scenes.MenuScene");
}

}  // namespace
