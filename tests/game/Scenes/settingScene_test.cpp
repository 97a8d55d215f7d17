// The settings screen: its switches and their effect on the channel volumes, the rows shown by
// the build switches and the network state, the way back (OK and the back key on release) with
// the kept parameters, the window width, and the review page for each market.

#include "Scenes/settingScene.hpp"

#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "Classes/Translation.hpp"

#include "Globals.hpp"
#include "engine/Engine.hpp"
#include "engine/display/Image.hpp"
#include "engine/system/SystemServices.hpp"
#include "engine/widgets/Gui.hpp"
#include "support/game/HeadlessGame.hpp"

namespace {

using nlohmann::json;

// Stands in for the screens that open the settings; remembers the parameters it was entered with.
struct Opener : engine::scene::Scene {
    static json& lastParams() {
        static json params;
        return params;
    }
    void show(const engine::scene::SceneEvent& event) override {
        if (event.phase == engine::scene::Phase::will) lastParams() = event.params;
    }
};

struct Settings {
    explicit Settings(const std::function<void(engine::DeviceProfile&)>& profile = {}) : game(profile) {
        auto& registry = game.engine().scenes().registry();
        registry.add<settingScene>(settingScene::kName);
        for (const char* name : {"Scenes.MenuScene", "Scenes.LevelScene"}) registry.add<Opener>(name);
        G().showDisableRewardsButton = true;
        G().packageName = game.engine().system().settings().text("packageName");
        Opener::lastParams() = nullptr;
    }
    // Shows `from`, then the settings screen entered from it with `params`.
    void open(const char* from = "Scenes.MenuScene", json params = nullptr) {
        auto& scenes = game.engine().scenes();
        scenes.gotoScene(from);
        game.advance(20);
        scenes.gotoScene(settingScene::kName, {.effect = engine::scene::Effect::fade, .time = 100, .params = params});
        game.advance(200);
    }
    std::string current() { return game.engine().scenes().currentName().value_or(""); }
    engine::widgets::Gui& gui() { return game.engine().gui(); }
    void tapWidget(const char* name) {
        engine::DisplayObject* widget = gui().widget(name);
        ASSERT_NE(widget, nullptr) << name;
        const engine::Rect r = widget->contentBounds();
        game.tap(r.x + r.width / 2, r.y + r.height / 2);
        game.advance(20);
    }
    bool switchOn(const char* name) { return gui().find<engine::widgets::Switch>(name)->isOn(); }
    double volume(int channel) { return game.engine().audio().volume(channel); }
    settingScene* scene() {
        return dynamic_cast<settingScene*>(game.engine().scenes().find(settingScene::kName));
    }

    test::HeadlessGame game;
};

TEST(settingScene, musicSwitchSetsChannelOneToFullVolumeAndSoundSwitchSilencesTheEffectChannels) {
    Settings s;
    G().musicSetting = false;
    s.game.engine().audio().setVolume(1, 0.3);
    s.open();
    ASSERT_EQ(s.current(), settingScene::kName);
    EXPECT_FALSE(s.switchOn("musicSwitch"));
    EXPECT_TRUE(s.switchOn("soundSwitch"));

    s.tapWidget("musicSwitch");
    EXPECT_TRUE(G().musicSetting);
    EXPECT_DOUBLE_EQ(s.volume(1), 1.0);

    s.tapWidget("soundSwitch");
    EXPECT_FALSE(G().soundSetting);
    EXPECT_DOUBLE_EQ(s.volume(1), 1.0) << "the music keeps playing";
    const int last = s.game.engine().audio().channelCount();
    for (int channel : {2, 3, last}) EXPECT_DOUBLE_EQ(s.volume(channel), 0.0) << channel;

    s.tapWidget("soundSwitch");
    s.tapWidget("musicSwitch");
    EXPECT_TRUE(G().soundSetting);
    EXPECT_FALSE(G().musicSetting);
    EXPECT_DOUBLE_EQ(s.volume(1), 0.0);
    for (int channel : {2, last}) EXPECT_DOUBLE_EQ(s.volume(channel), 1.0) << channel;
}

TEST(settingScene, theThirdRowIsRewardsOrHighContrastByTheBuildSwitches) {
    {
        Settings s;
        s.open();
        EXPECT_TRUE(s.switchOn("contrastButton")) << "shows rewardSetting";
        s.tapWidget("contrastButton");
        EXPECT_FALSE(G().rewardSetting);
        EXPECT_TRUE(s.scene()->background()->isVisible);
    }
    {
        Settings s;
        G().showCVISettingsButton = true;
        s.open();
        EXPECT_FALSE(s.switchOn("contrastButton")) << "shows cviSetting";
        s.tapWidget("contrastButton");
        EXPECT_TRUE(G().cviSetting);
        EXPECT_TRUE(G().rewardSetting) << "the rewards row is not there";
        EXPECT_FALSE(s.scene()->background()->isVisible);
        s.tapWidget("contrastButton");
        EXPECT_TRUE(s.scene()->background()->isVisible);
    }
    {
        Settings s;
        G().showDisableRewardsButton = false;
        s.open();
        EXPECT_EQ(s.gui().widget("contrastButton"), nullptr);
    }
}

TEST(settingScene, offlineThereIsNeitherRateNorDataPolicyButton) {
    Settings s;
    G().offlineMode = true;
    s.open();
    EXPECT_EQ(s.gui().widget("rateButton"), nullptr);
    EXPECT_EQ(s.gui().widget("consentButton"), nullptr);
    EXPECT_NE(s.gui().widget("okButton"), nullptr);
}

TEST(settingScene, okReturnsToThePacksLevelGridWithItsParametersAndFromMenuFalse) {
    Settings s;
    const json params{{"fromMenu", true}, {"appID", "pack7"}, {"isBundled", false}, {"levels", json::array()}};
    s.open("Scenes.LevelScene", params);
    G().musicSetting = false;
    s.tapWidget("okButton");
    s.game.advance(200);
    EXPECT_EQ(s.current(), "Scenes.LevelScene");
    json expected = params;
    expected["fromMenu"] = false;
    EXPECT_EQ(Opener::lastParams(), expected);
    EXPECT_EQ(s.gui().window(settingScene::kWindowName), nullptr) << "the window goes with the screen";
    // The record was saved on leaving.
    std::ifstream file(s.game.documents() / "data.json");
    std::stringstream data;
    data << file.rdbuf();
    const json record = json::parse(data.str());
    EXPECT_EQ(record.value("musicSetting", true), false) << record.dump();
}

TEST(settingScene, fromTheMainMenuOkGoesBackThereWithOnlyFromMenuFalse) {
    Settings s;
    s.open();
    s.tapWidget("okButton");
    s.game.advance(200);
    EXPECT_EQ(s.current(), "Scenes.MenuScene");
    EXPECT_EQ(Opener::lastParams(), (json{{"fromMenu", false}}));
    EXPECT_EQ(s.scene(), nullptr) << "the next visit builds the screen afresh";
}

TEST(settingScene, theBackKeyLeavesOnReleaseOnly) {
    for (const char* key : {"back", "deleteBack"}) {
        Settings s;
        s.open();
        EXPECT_FALSE(s.game.backend().key(key, engine::KeyPhase::down)) << key;
        s.game.advance(200);
        EXPECT_EQ(s.current(), settingScene::kName) << key;
        EXPECT_TRUE(s.game.backend().key(key, engine::KeyPhase::up)) << key;
        s.game.advance(200);
        EXPECT_EQ(s.current(), "Scenes.MenuScene") << key;
    }
}

TEST(settingScene, theWindowIsNarrowerWhenTheScreenIsTallerThanWide) {
    struct Case {
        int width, height;
        float windowWidth;
    };
    for (const Case c : {Case{1136, 640, 420}, Case{640, 1136, 300}}) {
        Settings s([&](engine::DeviceProfile& p) {
            p.screenWidth = c.width;
            p.screenHeight = c.height;
        });
        s.open();
        const engine::widgets::Window* window = s.gui().window(settingScene::kWindowName);
        ASSERT_NE(window, nullptr);
        EXPECT_FLOAT_EQ(window->width(), c.windowWidth) << c.width << "x" << c.height;
        EXPECT_FLOAT_EQ(window->height(), 300);
    }
}

TEST(settingScene, rateOpensTheReviewPageOfTheMarketAndDataPolicyItsAddress) {
    struct Case {
        const char* market;
        std::string expectedUrl;  // empty: nothing opens
    };
    Settings probe;
    const auto& settings = probe.game.engine().system().settings();
    const std::string package = settings.text("packageName");
    const std::vector<Case> cases{
        {"google", settings.text("googlePlayWebUrl") + package},
        {"amazon", "https://amazon.example/?p=" + package},
        {"apple", settings.text("appStoreWebHost") + "/app/id123456?action=write-review&mt=8"},
        {"samsung", ""},
    };
    for (const Case& c : cases) {
        Settings s;
        G().Market = c.market;
        G().urlAppAmazon = "https://amazon.example/?p=";
        G().appleID = "123456";
        s.open();
        s.tapWidget("rateButton");
        EXPECT_TRUE(G().rateApp) << c.market;
        const auto& opened = s.game.engine().system().openedUrls();
        if (c.expectedUrl.empty()) {
            EXPECT_TRUE(opened.empty()) << c.market;
        } else {
            ASSERT_EQ(opened.size(), 1u) << c.market;
            EXPECT_EQ(opened[0].url, c.expectedUrl) << c.market;
        }
    }
}

TEST(settingScene, dataPolicyOpensTheAddressOfItsString) {
    Settings s;
    G().translation = std::make_unique<Translation>(Translation::loadConfig(), "en_US", *G().LOGGER);
    const std::string address = G().translation->getString(54);
    ASSERT_NE(address.find("://"), std::string::npos) << address;
    s.open();
    s.tapWidget("consentButton");
    const auto& opened = s.game.engine().system().openedUrls();
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].url, address);
}

}  // namespace
