// The main menu: its forms, the back-key rule with its toast and 3-second window, the hidden
// log-level corner, the consent prompt's condition, the play button and the cog behind the gate.

#include "Scenes/MenuScene.hpp"

#include <gtest/gtest.h>

#include "Classes/AdManagerNew.hpp"
#include "Classes/GDPRManager.hpp"
#include "Classes/Translation.hpp"
#include "Globals.hpp"
#include "Widgets/AdPopup.hpp"
#include "Widgets/ParentLock.hpp"
#include "engine/Engine.hpp"
#include "engine/audio/Audio.hpp"
#include "engine/display/Group.hpp"
#include "engine/display/Rectangle.hpp"
#include "engine/display/Text.hpp"
#include "engine/scene/SceneManager.hpp"
#include "engine/system/SystemEvents.hpp"
#include "engine/widgets/Gui.hpp"
#include "engine/widgets/ImageButton.hpp"
#include "support/game/HeadlessGame.hpp"

namespace {

using nlohmann::json;

// Stands in for the screens the menu leads to; remembers the parameters it was entered with.
struct Target : engine::scene::Scene {
    static json& lastParams() {
        static json params;
        return params;
    }
    void show(const engine::scene::SceneEvent& event) override {
        if (event.phase == engine::scene::Phase::will) lastParams() = event.params;
    }
};

bool hasText(const engine::Group& group, const std::string& wanted) {
    for (const auto& child : group.children()) {
        if (const auto* t = dynamic_cast<const engine::Text*>(child.get()); t && t->text() == wanted) return true;
        if (const auto* g = dynamic_cast<const engine::Group*>(child.get()); g && hasText(*g, wanted)) return true;
    }
    return false;
}

struct Menu {
    explicit Menu(const std::function<void(engine::DeviceProfile&)>& profile = {}, bool adsOn = false,
                  bool offline = false)
        : game(profile) {
        auto& registry = game.engine().scenes().registry();
        registry.add<MenuScene>(MenuScene::kName);
        for (const char* name : {"Scenes.LevelScene", "Scenes.settingScene"}) registry.add<Target>(name);
        Globals& g = G();
        g.offlineMode = offline;
        g.translation = std::make_unique<Translation>(Translation::loadConfig(), "en_US", *g.LOGGER);
        g.gdpr = std::make_unique<GDPRManager>();
        g.gdpr->init();
        if (!offline) {
            g.adManager = std::make_unique<AdManagerNew>();
            g.adManager->init(true);
            g.adManager->adConfig = json{{"enabled", adsOn}};
        }
        Target::lastParams() = nullptr;
        game.engine().scenes().gotoScene(MenuScene::kName);
        game.advance(20);
    }
    MenuScene& menu() {
        auto* scene = dynamic_cast<MenuScene*>(game.engine().scenes().find(MenuScene::kName));
        EXPECT_NE(scene, nullptr);
        return *scene;
    }
    bool back() { return game.backend().key("back", engine::KeyPhase::down); }
    std::string current() { return game.engine().scenes().currentName().value_or(""); }
    test::HeadlessGame game;
};

TEST(MenuScene, PackFormHasCogOnlyAndFadesButtonsIn) {
    Menu m;
    MenuScene& menu = m.menu();
    EXPECT_FALSE(menu.playButton()->isVisible);
    EXPECT_FALSE(menu.socialButton()->isVisible);
    ASSERT_NE(menu.settingsButton(), nullptr);
    EXPECT_FLOAT_EQ(menu.settingsButton()->width(), 27);
    EXPECT_FLOAT_EQ(menu.buttons()->alpha, 0);
    m.game.advance(750 + 1500 + 50);
    EXPECT_FLOAT_EQ(menu.buttons()->alpha, 1);
    EXPECT_DOUBLE_EQ(m.game.engine().audio().volume(1), MenuScene::kMusicVolume);
    EXPECT_TRUE(m.game.engine().audio().isPlaying(1));
    EXPECT_EQ(G().adPrompt, menu.consentPrompt());
    EXPECT_EQ(G().reduceSize, std::optional<bool>(false));
    ASSERT_NE(menu.packGrid(), nullptr);
    EXPECT_EQ(menu.view().child(0), menu.background());   // the grid lies right above the floor
    EXPECT_EQ(menu.view().child(1), menu.packGrid());
}

TEST(MenuScene, SmallSizeClassHalvesTheCogExceptOnIPad) {
    struct Case {
        std::optional<double> inches;
        const char* model;
        bool reduce;
        float cog;
    };
    for (const Case& c : {Case{5.0, "phone", true, 13.5f}, Case{3.5, "phone", false, 27},
                          Case{std::nullopt, "iPad", true, 27}, Case{std::nullopt, "desktop", false, 27}}) {
        Menu m([&](engine::DeviceProfile& p) {
            p.androidDisplayHeight = c.inches;
            p.model = c.model;
        });
        EXPECT_EQ(G().reduceSize, std::optional<bool>(c.reduce)) << c.model;
        EXPECT_FLOAT_EQ(m.menu().settingsButton()->width(), c.cog) << c.model;
    }
}

TEST(MenuScene, BackKeyToastThenExitWithinThreeSeconds) {
    Menu m;
    EXPECT_TRUE(m.back());
    EXPECT_EQ(m.menu().backKeyCount(), 1);
    EXPECT_FALSE(m.game.engine().systemEvents().exitRequested());
    m.game.advance(2900);
    EXPECT_FALSE(m.back());   // the system's default applies
    EXPECT_TRUE(m.game.engine().systemEvents().exitRequested());
}

TEST(MenuScene, BackKeyAfterThreeSecondsCountsAsFirstAgain) {
    Menu m;
    EXPECT_TRUE(m.back());
    m.game.advance(3100);
    EXPECT_EQ(m.menu().backKeyCount(), 0);
    EXPECT_TRUE(m.back());
    EXPECT_FALSE(m.game.engine().systemEvents().exitRequested());
    // Other keys and the up phase are left alone.
    EXPECT_FALSE(m.game.backend().key("back", engine::KeyPhase::up));
    EXPECT_FALSE(m.game.backend().key("a", engine::KeyPhase::down));
}

TEST(MenuScene, BackKeyWithGateOpenOnlyClosesTheGate) {
    Menu m;
    m.menu().onSettings();
    auto& gui = m.game.engine().gui();
    ASSERT_NE(gui.window(ParentLock::kWindowName), nullptr);
    EXPECT_TRUE(m.back());
    EXPECT_EQ(gui.window(ParentLock::kWindowName), nullptr);
    EXPECT_EQ(m.menu().backKeyCount(), 0);
    EXPECT_FALSE(m.menu().isPulsing());
}

TEST(MenuScene, BackToastTextDependsOnContentWidth) {
    for (const auto& [width, id] : {std::pair{1136, MenuScene::kBackToastId}, std::pair{320, MenuScene::kNarrowBackToastId}}) {
        Menu m([w = width](engine::DeviceProfile& p) {
            p.screenWidth = w;
            p.screenHeight = w == 320 ? 480 : 640;
        });
        m.back();
        m.game.advance(600);
        const std::string expected = G().translation->getString(id);
        EXPECT_TRUE(hasText(m.game.engine().stage(), expected)) << "width " << width;
    }
}

TEST(MenuScene, HiddenCornerStepsLogLevelFromLog) {
    Menu m;
    G().LOG_LEVEL = Logger::LOG;
    const std::vector<int> expected{3, 4, 5, 1, 2};
    for (int n : expected) {
        m.game.tap(5, 5);
        m.game.advance(20);
        EXPECT_EQ(G().LOG_LEVEL, n);
        // Printed at LOG, so the line is lost once the previous tap set ERROR.
        if (n != 2) {
            EXPECT_TRUE(m.game.logged("SET LOG LEVEL: " + std::to_string(n)));
        }
    }
}

TEST(MenuScene, HiddenCornerOnDebugDeviceGoesToFiveFirst) {
    Menu m;
    G().LOG_LEVEL = Logger::DUMP;
    m.menu().stepLogLevel();
    EXPECT_EQ(G().LOG_LEVEL, 5);
    m.menu().stepLogLevel();
    EXPECT_EQ(G().LOG_LEVEL, 1);
}

TEST(MenuScene, ConsentPromptOnlyWhenAdsEnabledAndConsentMissing) {
    const auto inEurope = [](engine::DeviceProfile& p) { p.locale = "de_DE"; };
    {
        Menu m(inEurope, true);
        EXPECT_NE(m.menu().consentPrompt()->darkBox(), nullptr);
    }
    {
        Menu m(inEurope, false);   // ads off: no prompt even without consent
        EXPECT_EQ(m.menu().consentPrompt()->darkBox(), nullptr);
    }
    {
        Menu m({}, true);   // outside Europe consent is given at start
        EXPECT_EQ(m.menu().consentPrompt()->darkBox(), nullptr);
    }
    {
        Menu m(inEurope, true, true);   // offline never asks
        EXPECT_EQ(m.menu().consentPrompt()->darkBox(), nullptr);
    }
}

TEST(MenuScene, OfflinePlayButtonOpensLevelGridFromMenuWithMusicOn) {
    Menu m({}, false, true);
    MenuScene& menu = m.menu();
    EXPECT_TRUE(menu.playButton()->isVisible);
    EXPECT_FALSE(menu.socialButton()->isVisible);
    m.game.advance(100);
    EXPECT_GT(menu.playButton()->xScale, 1.0f);   // pulsing
    menu.onPlay();
    m.game.advance(300);
    EXPECT_EQ(m.current(), "Scenes.LevelScene");
    EXPECT_EQ(Target::lastParams(), (json{{"fromMenu", true}}));
    EXPECT_TRUE(m.game.engine().audio().isPlaying(1));
}

TEST(MenuScene, CogRunsSettingsOnlyAfterTheGate) {
    Menu m;
    m.menu().onSettings();
    EXPECT_EQ(m.current(), MenuScene::kName);
    ASSERT_TRUE(G().parentLockCallback);
    G().parentLockCallback();
    m.game.advance(300);
    EXPECT_EQ(m.current(), "Scenes.settingScene");
}

}  // namespace
