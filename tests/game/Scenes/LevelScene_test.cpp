// The level grid: the preview on arrival from the menu, the tap lock, the jump to the current
// picture, the rating conditions, the back key (preview, gate, after a visit to the play
// screen), the cog behind the gate, a pack's music and rows, the licensor's caption and the
// panel attempts.

#include "Scenes/LevelScene.hpp"
#include "support/game/ParentGate.hpp"

#include <cmath>

#include <gtest/gtest.h>

#include "Classes/AdManagerNew.hpp"
#include "Classes/Translation.hpp"
#include "GameServices.hpp"
#include "Globals.hpp"
#include "Widgets/LanguageSelector.hpp"
#include "Widgets/ParentLock.hpp"
#include "Widgets/RatingPopup.hpp"
#include "engine/Engine.hpp"
#include "engine/display/Text.hpp"
#include "engine/system/SystemServices.hpp"
#include "engine/widgets/ImageButton.hpp"
#include "support/game/HeadlessGame.hpp"

namespace {

using nlohmann::json;

// Stands in for the screens the grid leads to; remembers the parameters it was entered with.
struct NextScreen : engine::scene::Scene {
    // One static shared by all three registered screen names, so it holds the parameters of
    // whichever was entered last. The Grid constructor sets it to null, and a value that is still
    // null means that none of them was entered.
    static json& lastParams() {
        static json params;
        return params;
    }
    void show(const engine::scene::SceneEvent& event) override {
        if (event.phase == engine::scene::Phase::will) lastParams() = event.params;
    }
};

struct Grid {
    explicit Grid(const std::function<void(engine::DeviceProfile&)>& profile = {}) : game(profile) {
        auto& registry = game.engine().scenes().registry();
        registry.add<LevelScene>(LevelScene::kName);
        for (const char* name : {"Scenes.GameScene", "Scenes.MenuScene", "Scenes.settingScene"})
            registry.add<NextScreen>(name);
        for (int i = 1; i <= 48; ++i) G().record.levels.push_back({i, "random", {}});
        G().config.packageName = setting("packageName");
        // With no playing time at all the rating prompt is not due, so it stays out of the way in
        // tests that do not ask for it.
        rate(0, 0);
        NextScreen::lastParams() = nullptr;
    }
    std::string setting(const char* name) { return game.engine().system().settings().text(name); }
    // The rating clock: `stored` seconds from earlier runs and `elapsed` seconds of this one.
    void rate(double stored, double elapsed) {
        G().record.noRatingSecondsPlayed = stored;
        // The session length is set by moving its start back from the current time, rounded down
        // to whole seconds. rate(200, 121) therefore yields a session of 121 seconds and 321
        // seconds in total.
        G().session.ratingTimeStamp = std::floor(game.engine().loop().systemTime()) - elapsed;
    }
    void open(json params) {
        game.backend().gotoScene(LevelScene::kName, params);
        game.advance(20);
    }
    // Changes the scene directly, without a tile or button, for tests that care only about the
    // grid being left.
    void leaveTo(const char* name) {
        game.engine().scenes().gotoScene(name);
        game.advance(20);
    }
    LevelScene& scene() { return *dynamic_cast<LevelScene*>(game.engine().scenes().find(LevelScene::kName)); }
    std::string current() { return game.engine().scenes().currentName().value_or(""); }
    bool backKey() { return game.backend().key("back", engine::KeyPhase::down); }
    // Taps the centre of the tile's current bounds, which move with the strip. The tile must exist
    // and be scrolled into view, otherwise the tap does not reach it.
    void tapTile(int id) {
        const MenuItem* tile = scene().scroller().tile(id);
        const engine::Rect r = tile->contentBounds();
        game.tap(r.x + r.width / 2, r.y + r.height / 2);
        game.advance(20);
    }
    // The gate is recognised by its window in the GUI, so this tells what is really open, whatever
    // state ParentLock keeps.
    bool gateOpen() { return game.engine().gui().window(ParentLock::kWindowName) != nullptr; }

    test::HeadlessGame game;
};

// --- Arriving ---

TEST(LevelScene, fromTheMenuThePreviewRunsBeforeAnythingReacts) {
    Grid grid;
    grid.rate(1000, 1000);  // due, but never on arrival from the menu
    grid.open({{"fromMenu", true}});
    LevelScene& scene = grid.scene();
    const float width = scene.scroller().strip()->contentSize().x;
    // The bound is 0.15 and not 0.2 of the width, because 20 ms of the movement back have already
    // passed.
    EXPECT_LT(scene.scroller().getContentPosition().x, -0.15f * width);  // a fifth along, easing back
    EXPECT_FALSE(scene.backButton()->isEnabled());
    EXPECT_FALSE(scene.cogButton()->isEnabled());
    grid.game.tap(300, 100);
    grid.game.advance(20);
    EXPECT_EQ(grid.current(), LevelScene::kName);
    EXPECT_FALSE(grid.backKey());  // left to the platform

    grid.game.advance(1000);
    EXPECT_TRUE(scene.isReady());
    EXPECT_TRUE(scene.scrollPreview());
    EXPECT_TRUE(scene.backButton()->isEnabled());
    EXPECT_FLOAT_EQ(scene.scroller().getContentPosition().x, 0);
    EXPECT_FALSE(grid.game.logged("Conditions:"));
    EXPECT_EQ(scene.ratingPopup()->darkBox(), nullptr);

    grid.tapTile(7);
    EXPECT_EQ(grid.current(), "Scenes.GameScene");
    EXPECT_EQ(G().session.levelId, 7);
    // The grid hands on the parameters it was opened with, here unchanged.
    EXPECT_EQ(NextScreen::lastParams(), (json{{"fromMenu", true}}));
}

// Coming back from a picture, the strip is placed at that picture without a preview. Tile taps are
// ignored while userInteraction is set, so the first tap does nothing and the one after 500 ms
// works.
TEST(LevelScene, afterHomeTapsWaitOutTheLockAndTheStripShowsTheCurrentPicture) {
    Grid grid;
    G().session.levelId = 25;
    G().session.userInteraction = true;
    grid.open({{"fromMenu", false}});
    LevelScene& scene = grid.scene();
    // The tile of the current picture stands 20 units from the left edge, so the position is 20
    // minus the tile's own offset in the strip.
    EXPECT_FLOAT_EQ(scene.scroller().getContentPosition().x, 20 - scene.scroller().tile(25)->left());
    grid.tapTile(25);
    EXPECT_EQ(grid.current(), LevelScene::kName);
    grid.game.advance(500);
    EXPECT_FALSE(G().session.userInteraction);
    grid.tapTile(26);
    EXPECT_EQ(grid.current(), "Scenes.GameScene");
    EXPECT_EQ(G().session.levelId, 26);
    // Tile 25 lies at 50 + 12 * 182 = 2234 in the strip, which puts the stored position at 20 -
    // 2234 = -2214. It is saved when the grid is left.
    EXPECT_FLOAT_EQ(G().record.scrollPositionX, 20 - 50 - 12 * 182);  // where the strip stood
}

// --- Rating ---

struct RatingCase {
    double stored;
    double elapsed;
    std::string market;
    bool offline;
    bool rateApp;
    bool due;
};

TEST(LevelScene, theRatingPromptIsDueOnlyWhenEveryConditionHolds) {
    // The total must reach 300 seconds and the session must exceed 120. 200 + 121 passes, while
    // 200 + 120 fails on the session alone. -300 + 599 = 299 fails and -300 + 600 = 300 passes.
    // The rows with 1000 and 1000 have time enough, so there only market, offline mode or an
    // earlier rating decides.
    const std::vector<RatingCase> cases{
        {200, 121, "google", false, false, true},   {200, 120, "google", false, false, false},
        {-300, 599, "google", false, false, false}, {-300, 600, "google", false, false, true},
        {1000, 1000, "apple", false, false, false}, {1000, 1000, "google", true, false, false},
        {1000, 1000, "google", false, true, false}, {1000, 1000, "amazon", false, false, true},
    };
    for (const RatingCase& c : cases) {
        Grid grid;
        G().session.Market = c.market;
        G().config.offlineMode = c.offline;
        G().record.rateApp = c.rateApp;
        grid.rate(c.stored, c.elapsed);
        grid.open({{"fromMenu", false}});
        const std::string label = std::to_string(c.stored) + "/" + std::to_string(c.elapsed) + " " + c.market;
        EXPECT_EQ(grid.scene().ratingPopup()->darkBox() != nullptr, c.due) << label;
        // An open prompt holds the grid back from being ready, so the two answers are always
        // opposite in these cases.
        EXPECT_EQ(grid.scene().isReady(), !c.due) << label;
    }
}

TEST(LevelScene, theRatingCheckLogsItsConditions) {
    Grid grid;
    GameServices::current().LOGGER->setLogLevel(Logger::DUMP);
    grid.rate(200, 121);
    // Without a "fromMenu" parameter the grid runs the rating check on arrival, just as with
    // false.
    grid.open(json::object());
    for (const char* line : {"Conditions:", "Seconds: 321/300", "Session length: 121/120", "Rate App: false",
                             "Market: google", "Offline Mode: false", "Popup Scene: levelScene"})
        EXPECT_TRUE(grid.game.logged(line)) << line;
}

// --- Back key, gate ---

TEST(LevelScene, withTheGateOpenTheBackKeyOnlyClosesIt) {
    Grid grid;
    grid.open({{"fromMenu", true}});
    ParentLock::get().create({});
    grid.game.advance(20);
    ASSERT_TRUE(grid.gateOpen());
    EXPECT_TRUE(grid.backKey());  // during the preview too
    EXPECT_FALSE(grid.gateOpen());
    EXPECT_EQ(grid.current(), LevelScene::kName);

    // The cog stays disabled until the preview has ended, so that is waited out first.
    grid.game.advance(1100);
    grid.scene().cogButton()->onRelease();
    grid.game.advance(20);
    ASSERT_TRUE(grid.gateOpen());
    // The gate opened by the cog carries the way to the settings as its action. Closing it with
    // the back key must not run that action, which the scene name below confirms.
    EXPECT_TRUE(ParentLock::get().hasAction());
    EXPECT_TRUE(grid.backKey());
    EXPECT_EQ(grid.current(), LevelScene::kName);
    // Asked again, a right answer goes to the settings.
    grid.scene().cogButton()->onRelease();
    test::answerParentGate(grid.game);
    grid.game.advance(200);
    EXPECT_EQ(grid.current(), "Scenes.settingScene");
    EXPECT_EQ(NextScreen::lastParams(), (json{{"fromMenu", true}}));
}

// After a visit to the play screen the back key works even though the prompt keeps the grid from
// being ready. The test after this one shows the same prompt on a fresh build, where the key is
// not handled.
TEST(LevelScene, afterAVisitToThePlayScreenTheBackKeyLeadsHomeWhileThePromptShows) {
    Grid grid;
    grid.open({{"fromMenu", true}});
    grid.game.advance(1100);
    grid.tapTile(1);
    ASSERT_EQ(grid.current(), "Scenes.GameScene");
    // Made due only now, so the prompt appears on the return from the picture and not on the first
    // arrival.
    grid.rate(1000, 1000);
    grid.open({{"fromMenu", false}});
    ASSERT_NE(grid.scene().ratingPopup()->darkBox(), nullptr);
    EXPECT_FALSE(grid.scene().isReady());
    EXPECT_TRUE(grid.backKey());
    grid.game.advance(20);
    EXPECT_EQ(grid.current(), "Scenes.MenuScene");
}

TEST(LevelScene, onAFreshBuildTheBackKeyWaitsForReady) {
    Grid grid;
    grid.rate(1000, 1000);
    grid.open(json::object());
    EXPECT_FALSE(grid.backKey());
    // The second key name gets the same treatment as "back": not handled until the grid is ready.
    EXPECT_FALSE(grid.game.backend().key("deleteBack", engine::KeyPhase::down));
    EXPECT_EQ(grid.current(), LevelScene::kName);
}

// --- Packs ---

TEST(LevelScene, aPacksMusicPlaysUntilTheWayBackToTheMenu) {
    Grid grid;
    const std::string own = grid.setting("packageName");
    auto& audio = grid.game.engine().audio();
    grid.open({{"fromMenu", false}});
    EXPECT_FALSE(audio.fileOn(1));
    // Leaves the grid so that the next open() is a real entry with new parameters.
    grid.leaveTo("Scenes.MenuScene");

    grid.open({{"appID", own}, {"isBundled", true}, {"fromMenu", false}});
    ASSERT_TRUE(audio.fileOn(1));
    EXPECT_NE(audio.fileOn(1)->find(own + "/Sounds/music1.mp3"), std::string::npos);
    EXPECT_NEAR(G().config.gameSceneBgColor.g, 239 / 255.0, 1e-9);
    ASSERT_TRUE(G().session.winParticles);
    EXPECT_EQ(G().session.winParticles->size(), 24u);
    EXPECT_EQ(grid.scene().creditCaption(), nullptr);
    grid.scene().backButton()->onRelease();
    grid.game.advance(200);
    EXPECT_EQ(grid.current(), "Scenes.MenuScene");
    EXPECT_FALSE(audio.fileOn(1));
}

// This pack brings its own 18 levels in the parameters, and they replace the 48 of the record for
// the list and the tiles. The levels ask for "random" effects, but the session ends up with the
// pack's own.
TEST(LevelScene, theLicensorsPackShowsItsCreditAndEffects) {
    Grid grid;
    json levels = json::array();
    for (int i = 1; i <= 18; ++i) levels.push_back({{"id", i}, {"winParticle", "random"}});
    grid.open({{"appID", grid.setting("licensorPackID")}, {"levels", levels}, {"fromMenu", false}});
    LevelScene& scene = grid.scene();
    EXPECT_EQ(scene.levelList().size(), 18u);
    EXPECT_EQ(scene.scroller().items().size(), 18u);
    ASSERT_NE(scene.creditCaption(), nullptr);
    EXPECT_EQ(scene.creditCaption()->text(), grid.setting("licensorCredit"));
    // The caption is placed at 305, that is 15 units above 320.
    EXPECT_FLOAT_EQ(scene.creditCaption()->y, 320 - 15);
    ASSERT_TRUE(G().session.winParticles);
    EXPECT_EQ(G().session.winParticles->front().winParticle, "heartBalloons1");
}

// --- Language-flag row ---

TEST(LevelScene, theFlagRowStandsAtTheTopCentreBetweenTheButtonsWhenTheBuildNamesThisScreen) {
    const std::vector<std::string> many{"en", "de", "fr", "es", "it", "nl", "pt", "ru", "ja", "ko", "tr", "sv", "da"};
    struct Case {
        int screenWidth, screenHeight;
        std::vector<std::string> locales;
    };
    for (const Case& c :
         {Case{1136, 640, {"en", "de", "fr"}}, Case{1024, 768, {"en", "de", "fr"}}, Case{1136, 640, many}}) {
        Grid grid([&c](engine::DeviceProfile& p) {
            p.screenWidth = c.screenWidth;
            p.screenHeight = c.screenHeight;
        });
        // Both the setting and the translation have to be in place before open(), which decides
        // whether the row is built.
        G().config.showLanguageSelection = "levelScene";
        GameServices::current().translation = std::make_unique<Translation>(Translation::loadConfig(), "en_US",
                                                                            *GameServices::current().LOGGER, c.locales);
        grid.open({{"fromMenu", false}});
        LevelScene& scene = grid.scene();
        ASSERT_NE(scene.languageRow(), nullptr) << c.screenWidth;
        EXPECT_EQ(scene.languageSelector()->flags().size(), c.locales.size());
        EXPECT_EQ(scene.describe()["languageRow"], true);
        const engine::Rect row = scene.languageRow()->contentBounds();
        const float width = grid.game.engine().contentArea().width;
        EXPECT_NEAR(row.x + row.width / 2, width / 2, 0.01) << c.screenWidth;
        // The buttons' inset plus half their size is the middle of the button line, so the flags
        // sit level with the arrow and the cog.
        EXPECT_NEAR(row.y + row.height / 2, LevelScene::kButtonInset + LevelScene::kButtonSize / 2, 0.01);
        EXPECT_GT(row.x, scene.backButton()->contentBounds().xMax()) << "clear of the back arrow";
        EXPECT_LT(row.xMax(), scene.cogButton()->contentBounds().x) << "clear of the cog";
        // A tap on a flag stores its language and the grid stays as it was.
        const engine::Rect flag = scene.languageSelector()->flags()[2].image->contentBounds();
        grid.game.tap(flag.x + flag.width / 2, flag.y + flag.height / 2);
        grid.game.advance(20);
        EXPECT_EQ(G().record.audioLocale, std::optional<std::string>(c.locales[2]));
        EXPECT_EQ(grid.current(), LevelScene::kName);
        EXPECT_TRUE(NextScreen::lastParams().is_null()) << "no tile was tapped";
    }
    // Each pair breaks one condition: the first names another screen, the second names this one
    // but passes no locale list. Either is enough to leave the row out.
    for (const auto& [screen, locales] : {std::pair{"menuScene", std::vector<std::string>{"en"}},
                                          std::pair{"levelScene", std::vector<std::string>{}}}) {
        Grid grid;
        G().config.showLanguageSelection = screen;
        GameServices::current().translation = std::make_unique<Translation>(
            Translation::loadConfig(), "en_US", *GameServices::current().LOGGER,
            locales.empty() ? std::nullopt : std::optional<std::vector<std::string>>(locales));
        grid.open({{"fromMenu", false}});
        EXPECT_EQ(grid.scene().languageRow(), nullptr) << screen;
        EXPECT_EQ(grid.scene().describe()["languageRow"], false);
    }
}

// --- Panel ---

TEST(LevelScene, aPanelThatNeverShowsIsAskedFourTimesAndLeavingCancelsTheNextAttempt) {
    Grid grid([](engine::DeviceProfile& p) { p.settings["adsStartAnswer"] = "none"; });
    // Has to be set before init(), as the manager takes the panel and its network from this
    // document.
    G().promo.promoDocument = {
        {"adConfig", {{"enabled", true}, {"panelView", {{"enabled", true}, {"network", "kidoz"}}}}}};
    GameServices::current().adManager = std::make_unique<AdManagerNew>();
    GameServices::current().adManager->init(false);
    ASSERT_TRUE(GameServices::current().adManager->areAdsEnabled());
    grid.open({{"fromMenu", false}});
    LevelScene& scene = grid.scene();
    ASSERT_TRUE(scene.isReady());
    EXPECT_TRUE(scene.panelAttemptPending());
    // Each entry is a further wait and the attempts expected by then. With the 20 ms of open(),
    // 970 ms have passed without an attempt and 1070 ms bring the first. Three waits of 6 seconds
    // add one each, and 10 more seconds add none, so four is the limit.
    const std::vector<std::pair<double, int>> timeline{{950, 0}, {100, 1}, {6000, 2}, {6000, 3}, {6000, 4}, {10000, 4}};
    for (const auto& [ms, attempts] : timeline) {
        grid.game.advance(ms);
        EXPECT_EQ(scene.panelAttempts(), attempts);
    }
    EXPECT_FALSE(scene.panelAttemptPending());

    scene.checkLevelSceneAdPosition();  // a later check starts a new sequence
    EXPECT_TRUE(scene.panelAttemptPending());
    grid.leaveTo("Scenes.MenuScene");
    EXPECT_FALSE(scene.panelAttemptPending());
    // Longer than the roughly one second before a first attempt, so an attempt that had not been
    // cancelled would show up here.
    grid.game.advance(2000);
    // The later check started counting again from 0, so the four earlier attempts are no longer
    // included.
    EXPECT_EQ(scene.panelAttempts(), 0);
}

}  // namespace
