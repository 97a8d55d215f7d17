// The play screen: the walk through the level grid's tile order, the controls around the
// completion and the reward, the first visit without a piece count and the back key.

#include "Scenes/GameScene.hpp"

#include <gtest/gtest.h>

#include "engine/storage/Files.hpp"

#include "Classes/Manager.hpp"
#include "Globals.hpp"
#include "engine/Engine.hpp"
#include "engine/core/Directories.hpp"
#include "engine/system/SystemServices.hpp"
#include "support/game/HeadlessGame.hpp"

namespace {

using nlohmann::json;

// Stands in for the level grid; remembers the parameters it was entered with.
struct GridStandIn : engine::scene::Scene {
    static json& lastParams() {
        static json params;
        return params;
    }
    void show(const engine::scene::SceneEvent& event) override {
        if (event.phase == engine::scene::Phase::will) lastParams() = event.params;
    }
};

// The tile order a 48-level grid of 6 tiles a page publishes.
const std::vector<int> kTileOrder48 = {1,  2,  3,  7,  8,  9,  13, 14, 15, 19, 20, 21, 4,  5,  6,  10,
                                       11, 12, 16, 17, 18, 22, 23, 24, 25, 26, 27, 31, 32, 33, 37, 38,
                                       39, 43, 44, 45, 28, 29, 30, 34, 35, 36, 40, 41, 42, 46, 47, 48};

struct Screen {
    explicit Screen(const std::function<void(engine::DeviceProfile&)>& profile = {}) : game(profile) {
        auto& registry = game.engine().scenes().registry();
        registry.add<GameScene>(GameScene::kName);
        registry.add<GridStandIn>("Scenes.LevelScene");
        for (int i = 1; i <= 48; ++i) G().levels.push_back({i, "random", {}});
        for (int id : kTileOrder48) G().items.push_back({id});
        G().didEnterGameScene = true;
        GridStandIn::lastParams() = nullptr;
    }
    ~Screen() { Manager::get().destroy(); }
    void open(int levelId) {
        G().levelId = levelId;
        game.backend().gotoScene(GameScene::kName, json::object());
        game.advance(20);
    }
    GameScene& scene() { return *dynamic_cast<GameScene*>(game.engine().scenes().find(GameScene::kName)); }
    float alpha(GameScene::Control c) { return scene().control(c)->alpha; }
    float scale(GameScene::Control c) { return scene().control(c)->xScale; }
    std::string current() { return game.engine().scenes().currentName().value_or(""); }
    bool backKey() { return game.backend().key("back", engine::KeyPhase::down); }

    test::HeadlessGame game;
};

TEST(GameScene, WalksTheTileOrderNotTheLevelIds) {
    struct Case {
        int from;
        bool forwards;
        int expected;
    };
    const Case cases[] = {{3, true, 7},   {21, true, 4},   {24, true, 25}, {45, true, 28},
                          {4, false, 21}, {48, true, 48},  {1, false, 1},  {28, false, 45}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "from " << c.from << (c.forwards ? " next" : " previous"));
        Screen s;
        s.open(c.from);
        ASSERT_EQ(Manager::get().levelId(), c.from);
        c.forwards ? s.scene().onNextPuzzleEvent() : s.scene().onPrevPuzzleEvent();
        s.game.advance(20);
        EXPECT_EQ(G().levelId, c.expected);
        EXPECT_EQ(Manager::get().levelId(), c.expected);
        EXPECT_TRUE(Manager::get().pieces.has_value());
    }
}

TEST(GameScene, ControlsAtCreationAndDuringCompletion) {
    Screen s;
    s.open(5);
    s.game.advance(300);
    using C = GameScene;
    for (auto c : {C::home, C::reset, C::edges, C::difficulty, C::pieces}) EXPECT_EQ(s.alpha(c), 1) << c;
    for (auto c : {C::previous, C::next, C::savePicture}) EXPECT_EQ(s.alpha(c), 0) << c;
    ASSERT_TRUE(G().particlesStartCallback);
    G().particlesStartCallback();
    s.game.advance(300);
    for (int c = 0; c < GameScene::controlCount; ++c) {
        EXPECT_EQ(s.scene().control(static_cast<C::Control>(c))->alpha, 0) << c;
        EXPECT_FALSE(s.scene().control(static_cast<C::Control>(c))->isHitTestable) << c;
    }
    // Home is hidden, so a tap on its corner leaves the screen where it is.
    s.game.tap(16, 16);
    s.game.advance(300);
    EXPECT_EQ(s.current(), GameScene::kName);
    // The back key still leaves, with the parameters the grid expects.
    EXPECT_TRUE(s.backKey());
    s.game.advance(300);
    EXPECT_EQ(s.current(), "Scenes.LevelScene");
    EXPECT_EQ(GridStandIn::lastParams().value("fromMenu", true), false);
    EXPECT_TRUE(G().userInteraction);
}

TEST(GameScene, RewardOverShowsNavigationByLevelIdAndKeepsTheToolsHidden) {
    struct Case {
        int level;
        bool previousShown, nextShown;
    };
    for (const Case& c : {Case{1, false, true}, Case{48, true, false}, Case{20, true, true}}) {
        SCOPED_TRACE(c.level);
        Screen s;
        s.open(c.level);
        // Rewards off: the board calls both at once; the reward-over call may also repeat.
        G().particlesStartCallback();
        G().particlesEndCallback();
        s.game.advance(100);
        G().particlesEndCallback();
        s.game.advance(400);
        using C = GameScene;
        EXPECT_EQ(s.alpha(C::previous), c.previousShown ? 1 : 0);
        EXPECT_EQ(s.alpha(C::next), c.nextShown ? 1 : 0);
        EXPECT_EQ(s.alpha(C::savePicture), 1);
        for (auto b : {C::home, C::reset}) {
            EXPECT_EQ(s.alpha(b), 1);
            EXPECT_FLOAT_EQ(s.scale(b), GameScene::kRewardScale);
        }
        for (auto b : {C::difficulty, C::edges, C::edgesIndicator, C::pieces}) EXPECT_EQ(s.alpha(b), 0) << b;

        // Reset returns to playing: tools back, navigation gone, home and reset at normal size.
        s.scene().restartCallback();
        s.game.advance(400);
        for (auto b : {C::difficulty, C::edges, C::pieces, C::home, C::reset}) EXPECT_EQ(s.alpha(b), 1) << b;
        for (auto b : {C::previous, C::next, C::savePicture}) EXPECT_EQ(s.alpha(b), 0) << b;
        EXPECT_FLOAT_EQ(s.scale(C::home), 1);
        EXPECT_FLOAT_EQ(s.scale(C::reset), 1);
    }
}

TEST(GameScene, FirstVisitBuildsTheBoardAtTheCurrentCountAndRemembersIt) {
    Screen s;
    G().didEnterGameScene = false;
    s.open(2);
    EXPECT_TRUE(G().didEnterGameScene);
    ASSERT_TRUE(Manager::get().pieces.has_value());
    EXPECT_EQ(G().gameMode, 6);
    EXPECT_EQ(Manager::get().levelId(), 2);
    const auto stored = engine::storage::readJson(s.game.documents() / "data.json");
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ((*stored)["didEnterGameScene"], true);
    EXPECT_TRUE(s.backKey());   // then the back key goes home
    s.game.advance(300);
    EXPECT_EQ(s.current(), "Scenes.LevelScene");
}

TEST(GameScene, LeavingTearsTheBoardDown) {
    Screen s;
    s.open(3);
    ASSERT_TRUE(Manager::get().pieces.has_value());
    s.scene().onHomeEvent();
    s.game.advance(300);
    EXPECT_EQ(s.current(), "Scenes.LevelScene");
    EXPECT_FALSE(Manager::get().pieces.has_value());
    EXPECT_FALSE(G().particlesStartCallback);
    EXPECT_FALSE(Manager::get().edgesToggle);
}

TEST(GameScene, SavingAsksForStorageOnlyOnAndroid23WithoutIt) {
    struct Case {
        const char* environment;
        const char* platform;
        int apiLevel;
        bool granted;
        bool asks;
    };
    const Case cases[] = {{"device", "android", 23, false, true}, {"device", "android", 30, false, true},
                          {"device", "android", 23, true, false}, {"device", "android", 22, false, false},
                          {"device", "ios", 0, false, false},     {"simulator", "android", 30, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.environment << " " << c.platform << " " << c.apiLevel);
        auto profile = [&](engine::DeviceProfile& p) {
            p.environment = c.environment;
            p.platform = c.platform;
            p.apiLevel = c.apiLevel;
            if (c.granted) p.permissions = {"Storage"};
        };
        Screen s(profile);
        s.open(1);
        auto& system = s.game.engine().system();
        const auto previousPictures = engine::directories().pictures;
        engine::directories().pictures = s.game.dataDir() / "pictures";
        s.scene().onDownloadButton();
        s.game.advance(400);
        EXPECT_EQ(system.alerts().showing().size(), c.asks ? 1u : 0u);
        if (c.asks) {
            EXPECT_TRUE(system.photos().saved().empty());
            system.alerts().pressTopmost(2);   // "no": nothing saved
            s.game.advance(400);
            EXPECT_TRUE(system.photos().saved().empty());
            s.scene().onDownloadButton();
            s.game.advance(20);
            system.alerts().pressTopmost(1);
            s.game.advance(400);
        }
        EXPECT_EQ(system.photos().saved().size(), 1u);
        EXPECT_EQ(s.alpha(GameScene::savePicture), 0);
        engine::directories().pictures = previousPictures;
    }
}

}  // namespace
