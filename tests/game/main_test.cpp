/*
 * Starts the whole game headless and checks what a launch leaves behind: the record in data.json,
 * the log lines, the channel volumes, the intro and the first scene. The start-up tests keep one
 * order: build HeadlessGame with startGame, write data.json if a stored state is needed, call
 * backend().start(), then advance or settle the clock. A file written after that call would come
 * too late for the start to read. LevelSwitches and LaunchImage wrap the same order around a
 * stored level list and a stored launch count.
 */
#include "main.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <numeric>

#include "Configs/GameConfig.hpp"
#include "Globals.hpp"
#include "Services/Log.hpp"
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
    // The 9.3.5 row needs a comparison by number: read as text, it would sort after 10.3 and count
    // as new enough. An empty version is refused. Sessions 5, 15 and 25 are quiet, while their
    // neighbours 6, 14, 16 and 26 may ask.
    const Review cases[] = {
        {"ios", "10.3.1", 15, false}, {"ios", "10.3.1", 16, true},    {"ios", "10.3.1", 5, false},
        {"ios", "10.3.1", 6, true},   {"ios", "10.3.1", 14, true},    {"ios", "10.3.1", 25, false},
        {"ios", "10.3.1", 26, true},  {"ios", "9.3.5", 16, false},    {"ios", "11.0", 30, true},
        {"ios", "", 16, false},       {"android", "10.3", 16, false},
    };
    for (const Review& c : cases)
        EXPECT_EQ(main_module::iosReviewDue(c.platform, c.version, c.sessions, true), c.due)
            << c.platform << " " << c.version << " " << c.sessions;
    // The same platform, version and session as the second row, which was due: with the last
    // argument false the answer turns to no.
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
    // The file is written before the launch is counted, so on disk the count is 0 while the record
    // in memory already says 1.
    EXPECT_EQ(stored["numberOfLaunches"], 0);
    EXPECT_EQ(G().record.numberOfLaunches, 1);
    EXPECT_EQ(G().record.showNag, true);
    EXPECT_EQ(G().record.sessions, 2);
    EXPECT_EQ(G().session.Market, "google");
    // The levels rise with the detail: 2 is log, 3 debug, 4 dump. At 2 a DEBUG line is dropped.
    EXPECT_EQ(G().session.LOG_LEVEL, 2);
    EXPECT_TRUE(game.logged("Current LOG LEVELS:\n\tcategory: _global level: log"));
    EXPECT_TRUE(game.logged("/LOG:   [System] Device id: "));
    EXPECT_FALSE(game.logged("[App] Market: google"));  // DEBUG, filtered at LOG
}

// The services outlive the engine, as in the game binary: a line logged then must not reach
// the engine that is gone.
TEST_F(StartUp, aLineLoggedAfterTheEngineHasEndedGoesToStandardOutput) {
    test::HeadlessGame game({}, startGame);
    game.backend().start();
    game.endEngine();
    testing::internal::CaptureStdout();
    services::LOGGER().log("Test", "after the engine");
    EXPECT_NE(testing::internal::GetCapturedStdout().find("[Test] after the engine"), std::string::npos);
}

TEST_F(StartUp, theSimulatorLogsAtDebugEvenOnADebugDevice) {
    test::HeadlessGame game(
        [](engine::DeviceProfile& p) {
            p.environment = "simulator";
            p.store = "amazon";
        },
        startGame);
    game.backend().start();
    EXPECT_EQ(G().session.LOG_LEVEL, 3);
    EXPECT_EQ(G().session.Market, "amazon");
    EXPECT_TRUE(game.logged("/DEBUG: [App] Market: amazon"));
    EXPECT_TRUE(game.logged("/DEBUG: [Stats] Launches: 1"));
}

TEST_F(StartUp, musicOffAndSoundOnSetTheChannelVolumes) {
    test::HeadlessGame game({}, startGame);
    // Has to be written between building the game and starting it: the documents folder exists by
    // then and the record has not been read.
    std::ofstream(game.documents() / "data.json") << R"({"musicSetting": false, "soundSetting": true})";
    game.backend().start();
    auto& audio = game.engine().audio();
    EXPECT_EQ(audio.volume(1), 0);
    for (int channel = 2; channel <= audio.channelCount(); ++channel) EXPECT_EQ(audio.volume(channel), 1);
}

TEST_F(StartUp, resumeCountsASessionWithoutIntroOrSaveAndSuspendSaves) {
    test::HeadlessGame game({}, startGame);
    game.backend().start();
    // Lets the intro run out first, so that the snapshot taken next can differ afterwards just
    // through the resume.
    game.settle();
    const auto before = *engine::storage::readFile(game.documents() / "data.json");
    game.backend().system(engine::SystemEventType::applicationResume);
    EXPECT_EQ(G().record.sessions, 3);
    EXPECT_EQ(G().session.DlcPacksLoaded, 1);
    EXPECT_EQ(*engine::storage::readFile(game.documents() / "data.json"), before);
    game.backend().system(engine::SystemEventType::applicationSuspend);
    EXPECT_EQ((*engine::storage::readJson(game.documents() / "data.json"))["sessions"], 3);
}

}  // namespace

namespace {

TEST_F(StartUp, linesLoggedBeforeTheLevelIsChosenWereFilteredAtLog) {
    // A device id that the start treats as a debug device. A line is kept or dropped by the level
    // in force when it is logged, so going up to 4 later does not bring back what was filtered at
    // 2.
    test::HeadlessGame game([](engine::DeviceProfile& p) { p.deviceId = "0123456789abcdef"; }, startGame);
    game.backend().start();
    EXPECT_EQ(G().session.LOG_LEVEL, 4);            // a debug device logs everything
    EXPECT_FALSE(game.logged("[System] Locale:"));  // translation's DUMP lines came before
    EXPECT_TRUE(game.logged("category: _global level: dump"));
    EXPECT_TRUE(game.logged("/DEBUG: [App] Package: org.example.jigsaw"));
    EXPECT_TRUE(game.logged("/DUMP: [System] System event: applicationStart"));
}

TEST_F(StartUp, theIntroShowsTheLogoPlaysASplashAndEndsInTheMenu) {
    test::HeadlessGame game({}, startGame);
    game.backend().start();
    auto& overlays = game.engine().overlayLayer();
    ASSERT_EQ(overlays.numChildren(), 2);  // the white screen and the logo
    const engine::DisplayObject* logo = overlays.child(1);
    EXPECT_EQ(logo->alpha, 0);
    game.advance(300);
    EXPECT_FLOAT_EQ(logo->alpha, 1);
    EXPECT_FLOAT_EQ(logo->xScale, 1.3f);
    const auto channels = game.engine().audio().channelsJson();
    bool splash = false;
    // A channel's file need not be a string, and get<std::string>() throws on another type, so the
    // type is tested first.
    for (const auto& c : channels)
        if (c["file"].is_string() && c["file"].get<std::string>().find("Resource/Sounds/splash") != std::string::npos &&
            c.value("playing", false))
            splash = true;
    EXPECT_TRUE(splash) << channels;
    game.advance(1500);
    EXPECT_EQ(overlays.numChildren(), 2);  // the fade-out starts at 1800 ms
    game.advance(50);
    EXPECT_EQ(overlays.numChildren(), 1);  // the logo is gone; the cross-fade into the menu guards taps
    game.settle();
    EXPECT_EQ(overlays.numChildren(), 0);
    EXPECT_EQ(game.engine().scenes().currentName().value_or(""), "Scenes.MenuScene");
}

// --- Log paths ---

TEST_F(StartUp, debugDevicesAndTheSimulatorLogSourcePathsBelowTheInstallationFolder) {
    struct Case {
        const char* deviceId;
        const char* environment;
        bool shortened;
    };
    for (const Case& c : {Case{"0123456789abcdef", "device", true}, Case{"desktop-device", "simulator", true},
                          Case{"desktop-device", "device", false}}) {
        test::HeadlessGame game(
            [&c](engine::DeviceProfile& p) {
                p.deviceId = c.deviceId;
                p.environment = c.environment;
            },
            startGame);
        game.backend().start();
        // The opening bracket directly before game/ tells the two forms apart: a full path has its
        // folders between them and does not match.
        EXPECT_EQ(game.logged(" (game/main.cpp:chooseLogLevel:"), c.shortened) << c.deviceId << " " << c.environment;
        // Holds in all three cases, so a false above means a long path and not a missing line.
        EXPECT_TRUE(game.logged("main.cpp:chooseLogLevel:")) << c.deviceId << " " << c.environment;
    }
}

// --- Level-list switches ---

struct LevelSwitches : StartUp {
    // Starts with a stored list of ten records, each with the reward effect "stored", and the
    // given switches on.
    static std::vector<LevelRecord> startWith(std::vector<const char*> switches,
                                              const char* deviceId = "desktop-device") {
        test::HeadlessGame game(
            [&](engine::DeviceProfile& p) {
                for (const char* name : switches) p.settings[name] = "true";
                p.deviceId = deviceId;
                p.startTime = 1714555800;  // one seed for the random order
            },
            startGame);
        nlohmann::json stored = nlohmann::json::array();
        for (int id = 1; id <= 10; ++id) stored.push_back({{"id", id}, {"winParticle", "stored"}});
        std::ofstream(game.documents() / "data.json") << nlohmann::json{{"levels", stored}}.dump();
        game.backend().start();
        // The game ends with this function, but the list is returned by value, so a test can
        // compare the results of several starts.
        return G().record.levels;
    }
    static std::vector<int> ids(const std::vector<LevelRecord>& levels) {
        std::vector<int> out;
        for (const LevelRecord& level : levels) out.push_back(level.id);
        return out;
    }
    // The built-in records carry other reward effects, so the number of "stored" ones tells how
    // many came from the file.
    static int storedCount(const std::vector<LevelRecord>& levels) {
        return static_cast<int>(std::count_if(levels.begin(), levels.end(),
                                              [](const LevelRecord& l) { return l.winParticle == "stored"; }));
    }
};

TEST_F(LevelSwitches, offTheStoredListStays) {
    const auto levels = startWith({});
    EXPECT_EQ(levels.size(), 10u);
    EXPECT_EQ(storedCount(levels), 10);
}

TEST_F(LevelSwitches, forceLevelsUpdatePutsTheBuiltInListInPlaceOfTheStoredOne) {
    const auto levels = startWith({"forceLevelsUpdate"});
    EXPECT_EQ(levels.size(), 48u);
    EXPECT_EQ(storedCount(levels), 0);
    EXPECT_EQ(levels[47].id, 48);
}

TEST_F(LevelSwitches, updateLevelCountAppendsTheBuiltInRecordsBeyondTheStoredLength) {
    // The ten stored records stay in front and 38 built-in ones follow: index 9 is still stored,
    // index 10 is the built-in record with id 11.
    const auto levels = startWith({"updateLevelCount"});
    ASSERT_EQ(levels.size(), 48u);
    EXPECT_EQ(storedCount(levels), 10);
    EXPECT_EQ(levels[9].winParticle, "stored");
    EXPECT_EQ(levels[10].id, 11);
    EXPECT_EQ(levels[10].winParticle, "random");
}

TEST_F(LevelSwitches, randomiseLevelsShufflesTheBuiltInRecordsExceptOnADebugDevice) {
    // Sorting the shuffled ids must give 1 to 48 again, which rules out lost and doubled records.
    // startWith fixes the start time that seeds the order, so neither the check for a changed
    // order nor the one for a repeated order depends on when the test runs.
    const auto shuffled = ids(startWith({"randomiseLevels"}));
    std::vector<int> sorted = shuffled;
    std::sort(sorted.begin(), sorted.end());
    std::vector<int> builtIn(48);
    std::iota(builtIn.begin(), builtIn.end(), 1);
    EXPECT_EQ(sorted, builtIn) << "every built-in record once";
    EXPECT_NE(shuffled, builtIn);
    EXPECT_EQ(ids(startWith({"randomiseLevels"})), shuffled) << "the same start time gives the same order";
    const auto onDebugDevice = startWith({"randomiseLevels"}, "0123456789abcdef");
    EXPECT_EQ(onDebugDevice.size(), 10u);
    EXPECT_EQ(storedCount(onDebugDevice), 10);
}

// --- Launch image and build hook ---

struct LaunchImage {
    // The start adds one to the stored count, so the default 2 makes this the third launch. The
    // count has to be in the file before backend().start() reads it.
    explicit LaunchImage(int storedLaunches = 2, bool offline = false)
        : game(
              [offline](engine::DeviceProfile& p) {
                  p.settings["launchImage"] = "Resource/Images/Backgrounds/splash.jpg";
                  if (offline) p.settings["offlineMode"] = "true";
              },
              StartUp::startGame) {
        std::ofstream(game.documents() / "data.json") << nlohmann::json{{"numberOfLaunches", storedLaunches}}.dump();
        game.backend().start();
    }
    // Null unless the launch image is the sole overlay. The logo intro has two, the white screen
    // and the logo, so it gives null as well.
    const engine::DisplayObject* picture() {
        auto& overlays = game.engine().overlayLayer();
        return overlays.numChildren() == 1 && overlays.child(0)->name == "launchImage" ? overlays.child(0) : nullptr;
    }
    test::HeadlessGame game;
};

TEST_F(StartUp, onEveryThirdOnlineLaunchTheLaunchImageFadesInAndATouchOpensTheMenu) {
    LaunchImage launch;
    const engine::DisplayObject* picture = launch.picture();
    ASSERT_NE(picture, nullptr);
    const auto& area = launch.game.engine().contentArea();
    EXPECT_FLOAT_EQ(picture->x, 0);
    EXPECT_FLOAT_EQ(picture->y, 0);
    EXPECT_FLOAT_EQ(picture->width(), area.width);
    EXPECT_FLOAT_EQ(picture->height(), area.height);
    EXPECT_FLOAT_EQ(picture->alpha, 0);
    launch.game.advance(500);
    EXPECT_GT(picture->alpha, 0.2f);
    EXPECT_LT(picture->alpha, 0.8f);
    launch.game.advance(600);
    EXPECT_FLOAT_EQ(picture->alpha, 1);
    // 6.1 s after the start no scene is open yet; the touch below is what lets the menu come.
    // picture is not read after it, as the overlay is gone by then.
    launch.game.advance(5000);
    EXPECT_EQ(launch.game.engine().scenes().currentName(), std::nullopt) << "it waits for a touch";
    launch.game.tap(area.width / 2, area.height / 2);
    launch.game.settle();
    EXPECT_EQ(launch.game.engine().overlayLayer().numChildren(), 0);
    EXPECT_EQ(launch.game.engine().scenes().currentName().value_or(""), "Scenes.MenuScene");
}

TEST_F(StartUp, theLaunchImageWaitsForAThirdLaunchAndForOnline) {
    // Stored 3 and 4 make launches 4 and 5, which are no third ones; stored 2 would be due, but
    // offline it is held back.
    for (const auto& [launches, offline] : {std::pair{3, false}, std::pair{4, false}, std::pair{2, true}}) {
        LaunchImage launch(launches, offline);
        EXPECT_EQ(launch.picture(), nullptr) << launches << offline;
        EXPECT_EQ(launch.game.engine().overlayLayer().numChildren(), 2) << "the logo intro instead";
    }
}

TEST_F(StartUp, theBuildHookRunsOnceAfterTheLaunchIsCounted) {
    std::vector<int> launchesSeen;
    // The hook holds a reference to the local vector, and the registry outlives both games, so it
    // has to be removed before the test returns.
    GameConfig::mainHooks().add("countingHook",
                                [&launchesSeen] { launchesSeen.push_back(G().record.numberOfLaunches); });
    {
        test::HeadlessGame game([](engine::DeviceProfile& p) { p.settings["customFunctionsInMain"] = "countingHook"; },
                                startGame);
        game.backend().start();
        game.settle();
    }
    {
        test::HeadlessGame game({}, startGame);  // the setting names no hook: nothing runs
        game.backend().start();
    }
    GameConfig::mainHooks().remove("countingHook");
    // One entry shows a single run over both starts; its value 1 shows that the launch had been
    // counted by then.
    EXPECT_EQ(launchesSeen, std::vector<int>{1});
}

}  // namespace

namespace {

// The splash is a sound effect: it takes a sound channel, never the music's channel 1, so the
// sound switch decides whether the child hears it.
TEST_F(StartUp, theSplashPlaysOnASoundChannelThatFollowsTheSoundSwitch) {
    for (bool soundOn : {true, false}) {
        SCOPED_TRACE(soundOn);
        test::HeadlessGame game({}, startGame);
        // The two switches are set against each other in both rounds, so a splash that followed
        // the music switch would get the wrong volume: with sound on and music off it has to be 1.
        std::ofstream(game.documents() / "data.json") << (soundOn ? R"({"musicSetting": false, "soundSetting": true})"
                                                                  : R"({"musicSetting": true, "soundSetting": false})");
        game.backend().start();
        game.advance(300);
        // 0 stays if no channel holds the splash, and 1 would be the music's; ASSERT_GE stops on
        // both before a volume is asked for.
        int splashChannel = 0;
        for (const auto& c : game.engine().audio().channelsJson())
            if (c["file"].is_string() &&
                c["file"].get<std::string>().find("Resource/Sounds/splash") != std::string::npos)
                splashChannel = c["channel"].get<int>();
        ASSERT_GE(splashChannel, 2);
        EXPECT_EQ(game.engine().audio().volume(splashChannel), soundOn ? 1 : 0);
    }
}

}  // namespace
