/*
 * Checks the player record's way to disk and back: the defaults of a first launch, how stored keys
 * are read, what a save writes, and the reset. The fixture points the documents directory at a
 * scratch folder and replaces the clock, so a test can write data.json itself, call init() and
 * look at the globals, or move the time on and look at the file that save() leaves. A restart is
 * played by resetting the globals and calling init() again.
 */
#include "Classes/UserData.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <regex>

#include "GameServices.hpp"
#include "Globals.hpp"
#include "engine/core/Directories.hpp"
#include "engine/storage/Files.hpp"
#include "support/ScratchDir.hpp"

namespace {

// Inside the tests the plain name PlayerRecord means this fixture, so the game's own record type
// has to be written ::PlayerRecord.
struct PlayerRecord : testing::Test {
    test::ScratchDir dir{"userdata"};
    double now = 1'700'000'000;
    UserData::BuildDefaults defaults;
    GameServices services;  // the logger, quiet; a restart below renews the globals only

    void SetUp() override {
        resetGlobals();
        services.LOGGER->setSink([](const std::string&) {});
        // Must be set before init(), which writes data.json on a first launch; this way the file
        // lands in the scratch folder.
        engine::directories().documents = dir.path();
        UserData::setClock([this] { return now; });
        UserData::loadModule();
        for (int id = 1; id <= 48; ++id) defaults.levels.push_back({id, "random", std::nullopt});
        // Both stamps equal the clock, so play time counts from zero until a test moves now.
        G().session.sessionTimeStamp = G().session.ratingTimeStamp = now;
    }
    void TearDown() override {
        // The clock function holds a pointer to the fixture, so it is dropped before the fixture
        // goes away.
        UserData::setClock({});
        resetGlobals();
    }
    std::filesystem::path file() const { return dir / "data.json"; }
    // The temporary stream closes at the end of the statement, so the text is written out before
    // init() reads the file.
    void store(const std::string& text) { std::ofstream(file()) << text; }
    nlohmann::json stored() const { return *engine::storage::readJson(file()); }
};

TEST_F(PlayerRecord, firstLaunchWritesTheDefaultsAtOnce) {
    UserData::init(defaults);
    ASSERT_TRUE(std::filesystem::exists(file()));
    const auto f = stored();
    EXPECT_EQ(f["numberOfLaunches"], 0);
    EXPECT_EQ(f["sessions"], 1);
    EXPECT_EQ(f["levels"].size(), 48u);
    EXPECT_EQ(f["didShowVideoPrompt"], false);
    // showNag has no value yet, and is left out rather than written as null.
    EXPECT_FALSE(f.contains("showNag"));
    EXPECT_TRUE(std::regex_match(f["uuid"].get<std::string>(),
                                 std::regex("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}")));
}

TEST_F(PlayerRecord, eachKeyLoadsItsStoredValueOrItsAbsentDefault) {
    // A file that exists but lacks numberOfLaunches loads as 1, while a first launch starts from
    // 0. A stored showNag of false loads as no value, and stored playedLevels give way to 48
    // zeros.
    const std::vector<std::pair<std::string, std::function<void(const Globals&)>>> cases = {
        {R"({"numberOfLaunches": 0})", [](const Globals& g) { EXPECT_EQ(g.record.numberOfLaunches, 0); }},
        {R"({})", [](const Globals& g) { EXPECT_EQ(g.record.numberOfLaunches, 1); }},
        {R"({"musicSetting": false})", [](const Globals& g) { EXPECT_FALSE(g.record.musicSetting); }},
        {R"({})",
         [](const Globals& g) {
             EXPECT_TRUE(g.record.musicSetting);
             EXPECT_TRUE(g.record.rewardSetting);
         }},
        {R"({"showNag": false})", [](const Globals& g) { EXPECT_FALSE(g.record.showNag.has_value()); }},
        {R"({"showNag": true})", [](const Globals& g) { EXPECT_EQ(g.record.showNag, true); }},
        {R"({"playedLevels": [5, 6, 7]})",
         [](const Globals& g) { EXPECT_EQ(g.record.playedLevels, std::vector<int>(48, 0)); }},
        {R"({})",
         [](const Globals& g) {
             EXPECT_FALSE(g.record.didShowVideoPrompt.has_value());
             EXPECT_EQ(g.record.difficulty, 1);
         }},
        {R"({"uuid": "stored-id", "gameMode": 30})",
         [](const Globals& g) {
             EXPECT_EQ(g.record.UUID, "stored-id");
             EXPECT_EQ(g.record.gameMode, 30);
         }},
        {R"({"completionPercentages": [], "highestPieces": {"3": "12"}})",
         [](const Globals& g) {
             // The empty array becomes an empty object; nlohmann::json throws when an array is
             // indexed with a string key.
             EXPECT_TRUE(g.record.completionPercentages.is_object() && g.record.completionPercentages.empty());
             EXPECT_EQ(g.record.highestPieces["3"], "12");
         }},
        // Values of the wrong type count as absent.
        {R"({"numberOfLaunches": "7", "musicSetting": "no", "levels": 3, "highestPieces": [1]})",
         [](const Globals& g) {
             EXPECT_EQ(g.record.numberOfLaunches, 1);
             EXPECT_TRUE(g.record.musicSetting);
             EXPECT_EQ(g.record.levels.size(), 48u);
             EXPECT_TRUE(g.record.highestPieces.empty());
         }},
        {R"({"downloadedAppIDs": [{"id": "org.example.farm", "levels": [{}, {}, {}]}, 5]})",
         [](const Globals& g) {
             // The entry 5 is no object and is dropped; without a levelCount the length of levels
             // gives the 3.
             ASSERT_EQ(g.record.downloadedAppIDs.size(), 1u);
             EXPECT_EQ(g.record.downloadedAppIDs[0].levelCount, 3);
         }},
        // Stored counts beyond what a pack may hold (once a pack grid's std::bad_alloc) count as absent.
        {R"({"downloadedAppIDs": [{"id": "a.b", "levelCount": 2147483647}, {"id": "c.d", "levelCount": 1000000},
                                  {"id": "e.f", "levelCount": -3}, {"id": "g.h", "levelCount": 100},
                                  {"id": "i.j", "levelCount": 101}]})",
         [](const Globals& g) {
             // A count out of range becomes 0 but its pack stays in the list; 100 is the highest
             // one kept.
             ASSERT_EQ(g.record.downloadedAppIDs.size(), 5u);
             for (int i : {0, 1, 2, 4})
                 EXPECT_EQ(g.record.downloadedAppIDs[static_cast<std::size_t>(i)].levelCount, 0) << i;
             EXPECT_EQ(g.record.downloadedAppIDs[3].levelCount, 100);
         }},
        {nlohmann::json{{"downloadedAppIDs",
                         {{{"id", "a.b"}, {"levelCount", 5}, {"levels", nlohmann::json(std::vector<int>(101, 1))}}}}}
             .dump(),
         [](const Globals& g) {
             ASSERT_EQ(g.record.downloadedAppIDs.size(), 1u);
             EXPECT_EQ(g.record.downloadedAppIDs[0].levelCount, 5);
             // The list of 101 levels is over the limit and is dropped, while the valid count
             // beside it stands.
             EXPECT_FALSE(g.record.downloadedAppIDs[0].levels);
         }},
        // A record nested beyond the JSON bounds reads as undecodable: the defaults stand.
        {R"({"numberOfLaunches": 7, "highestPieces": )" + std::string(300000, '[') + std::string(300000, ']') + "}",
         [](const Globals& g) { EXPECT_EQ(g.record.numberOfLaunches, 0); }},
        {[] {
             std::string deep = R"({"numberOfLaunches": 7, "completionPercentages": )";
             for (int i = 0; i < 300000; ++i) deep += R"({"k":)";
             // One closing brace more than the loop opened, for the outer object.
             return deep + "1" + std::string(300001, '}');
         }(),
         [](const Globals& g) { EXPECT_EQ(g.record.numberOfLaunches, 0); }},
    };
    for (const auto& [text, check] : cases) {
        SCOPED_TRACE(text);
        // init() fills the shared globals, so a value left by the case before could pass for a
        // loaded one.
        resetGlobals();
        store(text);
        UserData::init(defaults);
        check(G());
    }
}

TEST_F(PlayerRecord, everyStoredFieldComesBackAfterASaveAndARestart) {
    UserData::init(defaults);
    ::PlayerRecord& r = G().record;
    // Twelve differs from the 48 of the build, so a restored list of this size can only come from
    // the file.
    r.levels.resize(12);
    r.gameMode = 30;
    r.difficulty = 3;
    r.numberOfLaunches = 9;
    r.sessions = 4;
    r.rateApp = true;
    r.noRatingSecondsPlayed = 11;
    r.cumulativeSecondsPlayed = 22;
    r.UUID = "kept-id";
    r.didEnterGameScene = true;
    r.completionPercentages = {{"1", "50"}};
    r.highestPieces = {{"2", "12"}};
    r.downloadedAppIDs = {{"org.example.farm", 24, std::nullopt}};
    r.abExperiments = {{"exp", 1}};
    r.didShowVideoPrompt = true;
    r.userConsent = true;
    r.showNag = true;
    r.musicSetting = r.soundSetting = r.rewardSetting = false;
    r.cviSetting = true;
    r.sizeSetting = 0.7;
    r.speedSetting = 1.5;
    r.cardFlipDelaySetting = 4;
    r.audioLocale = "de";
    r.levelToggle = 2;
    r.fillData = r.drawData = r.dinosCollected = {{"a", 1}};
    r.cardsCollected = r.dinoTrophies = r.dropTrophies = {{"b", 2}};
    r.lastDino = 5;
    r.lastDrop1 = 6;
    r.lastDrop2 = 7;
    r.puzzlesCompleted = 8;
    UserData::save();
    const nlohmann::json saved = dumpGlobals();

    resetGlobals();
    // Resetting the globals renews the session too, so the stamps are set to the unchanged clock
    // again and no play time is added.
    G().session.sessionTimeStamp = G().session.ratingTimeStamp = now;
    UserData::init(defaults);
    const nlohmann::json restored = dumpGlobals();
    for (const auto& [key, value] : saved.items()) {
        // Not kept across a restart: the played flags start afresh for the build's list.
        if (key == "playedLevels") continue;
        EXPECT_EQ(restored[key], value) << key;
    }
    // The flags follow the build's 48 levels even though the stored list has twelve.
    EXPECT_EQ(restored["playedLevels"], nlohmann::json(std::vector<int>(48, 0)));
}

TEST_F(PlayerRecord, aStoredListOfThirtyLevelsReplacesTheBuiltInOne) {
    nlohmann::json levels = nlohmann::json::array();
    for (int id = 1; id <= 30; ++id) levels.push_back({{"id", id}, {"winParticle", "hearts"}});
    store(nlohmann::json{{"levels", levels}}.dump());
    UserData::init(defaults);
    ASSERT_EQ(G().record.levels.size(), 30u);
    EXPECT_EQ(G().record.levels[29].winParticle, "hearts");
}

TEST_F(PlayerRecord, aFileThatIsNotAnObjectLeavesTheDefaultsAndIsNotRewritten) {
    for (const char* text : {"42", "null", "", "{broken"}) {
        SCOPED_TRACE(text);
        resetGlobals();
        store(text);
        UserData::init(defaults);
        EXPECT_EQ(G().record.numberOfLaunches, 0);
        // The bytes stay as they were: init() writes on a first launch, but not over a file that
        // it could not read as an object.
        EXPECT_EQ(*engine::storage::readFile(file()), text);
    }
}

TEST_F(PlayerRecord, playTimeIsSavedAsARunningTotalNeverCountedTwice) {
    store(R"({"cumulativeSecondsPlayed": 100})");
    UserData::init(defaults);
    now += 60;
    UserData::save();
    // The file gets the loaded base plus the time since the session stamp: 100 + 60 here, 100 +
    // 120 after the next minute. The record in memory keeps its 100, as raising it at each save
    // would count the first minute twice.
    EXPECT_EQ(stored()["cumulativeSecondsPlayed"], 160);
    now += 60;
    UserData::save();
    EXPECT_EQ(stored()["cumulativeSecondsPlayed"], 220);
    EXPECT_EQ(G().record.cumulativeSecondsPlayed, 100);
}

TEST_F(PlayerRecord, theRatingCounterCountsFromItsRenewedTimeStamp) {
    UserData::init(defaults);
    now += 500;
    G().record.noRatingSecondsPlayed = -300;  // the rating prompt's No
    G().session.ratingTimeStamp = now;
    now += 10;
    UserData::save();
    // -300 + 10 = -290; counted from the session start, the 510 seconds would have given 210.
    EXPECT_EQ(stored()["noRatingSecondsPlayed"], -290);
}

TEST_F(PlayerRecord, resetDeletesTheFileAndWarns) {
    std::vector<std::string> lines;
    services.LOGGER->setSink([&](const std::string& t) { lines.push_back(t); });
    UserData::init(defaults);
    UserData::reset();
    EXPECT_FALSE(std::filesystem::exists(file()));
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("[Misc] User data reset"), std::string::npos);
    // With no file left there is nothing to delete, and no second warning is logged.
    UserData::reset();
    EXPECT_EQ(lines.size(), 1u);
}

}  // namespace
