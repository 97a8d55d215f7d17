// The settings screen: its switches and their effect on the channel volumes, the rows shown by
// the build switches and the network state, the way back (OK and the back key on release) with
// the kept parameters, the window width, and the review page for each market.

#include "Scenes/settingScene.hpp"

#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "Classes/Translation.hpp"
#include "Configs/CoreConfig.hpp"
#include "Configs/EngineConfig.hpp"
#include "Configs/GameConfig.hpp"

#include "GameServices.hpp"
#include "Globals.hpp"
#include "engine/Engine.hpp"
#include "engine/display/Image.hpp"
#include "engine/storage/Files.hpp"
#include "engine/system/SystemServices.hpp"
#include "engine/widgets/Gui.hpp"
#include "support/game/HeadlessGame.hpp"

namespace {

using nlohmann::json;

// Stands in for the screens that open the settings; remembers the parameters it was entered with.
struct Opener : engine::scene::Scene {
    // Shared by both opener scenes and by all tests in the program, since a test has no hold on
    // the scene objects that the registry creates. The fixture therefore clears it at the start.
    static json& lastParams() {
        static json params;
        return params;
    }
    void show(const engine::scene::SceneEvent& event) override {
        // Recorded in the first phase alone, so one entry into the scene leaves one set of
        // parameters.
        if (event.phase == engine::scene::Phase::will) lastParams() = event.params;
    }
};

struct Settings {
    // The profile function changes the device before the game starts; settings that the
    // configurations read while loading have to come in this way.
    explicit Settings(const std::function<void(engine::DeviceProfile&)>& profile = {}) : game(profile) {
        auto& registry = game.engine().scenes().registry();
        registry.add<settingScene>(settingScene::kName);
        // Both names share one class, so a test tells from the current scene's name which of them
        // the screen returned to.
        for (const char* name : {"Scenes.MenuScene", "Scenes.LevelScene"}) registry.add<Opener>(name);
        // As start-up has it; a test changes the globals after.
        CoreConfig::load();
        EngineConfig::load();
        GameConfig::load();
        // Set after the loads, so that loading cannot overwrite it. It makes the rewards row the
        // default third row in these tests.
        G().config.showDisableRewardsButton = true;
        G().config.packageName = game.engine().system().settings().text("packageName");
        Opener::lastParams() = nullptr;
    }
    // Shows `from`, then the settings screen entered from it with `params`.
    void open(const char* from = "Scenes.MenuScene", json params = nullptr) {
        // The opener is entered first because the settings screen returns to the scene it came
        // from. The fade takes 100 ms, so after 200 ms the screen takes touches.
        auto& scenes = game.engine().scenes();
        scenes.gotoScene(from);
        game.advance(20);
        scenes.gotoScene(settingScene::kName, {.effect = engine::scene::Effect::fade, .time = 100, .params = params});
        game.advance(200);
    }
    std::string current() { return game.engine().scenes().currentName().value_or(""); }
    engine::widgets::Gui& gui() { return game.engine().gui(); }
    // Taps the middle of the widget through the game's touch input, so a covered or misplaced
    // widget would show up. The ASSERT leaves this helper only, not the calling test, which goes
    // on after a missing widget.
    void tapWidget(const char* name) {
        engine::DisplayObject* widget = gui().widget(name);
        ASSERT_NE(widget, nullptr) << name;
        const engine::Rect r = widget->contentBounds();
        game.tap(r.x + r.width / 2, r.y + r.height / 2);
        game.advance(20);
    }
    // The widget is not checked for null, so this is for switches the test knows to be there.
    bool switchOn(const char* name) { return gui().find<engine::widgets::Switch>(name)->isOn(); }
    double volume(int channel) { return game.engine().audio().volume(channel); }
    settingScene* scene() { return dynamic_cast<settingScene*>(game.engine().scenes().find(settingScene::kName)); }

    test::HeadlessGame game;
};

TEST(settingScene, musicSwitchSetsChannelOneToFullVolumeAndSoundSwitchSilencesTheEffectChannels) {
    Settings s;
    G().record.musicSetting = false;
    // An odd volume from before shows that the switch sets full volume rather than bringing back
    // the earlier value.
    s.game.engine().audio().setVolume(1, 0.3);
    s.open();
    ASSERT_EQ(s.current(), settingScene::kName);
    EXPECT_FALSE(s.switchOn("musicSwitch"));
    EXPECT_TRUE(s.switchOn("soundSwitch"));

    s.tapWidget("musicSwitch");
    EXPECT_TRUE(G().record.musicSetting);
    EXPECT_DOUBLE_EQ(s.volume(1), 1.0);

    s.tapWidget("soundSwitch");
    EXPECT_FALSE(G().record.soundSetting);
    EXPECT_DOUBLE_EQ(s.volume(1), 1.0) << "the music keeps playing";
    // Channels are numbered from 1, so the count is also the number of the last one. Channel 1 is
    // the music; the effects have all the others, sampled here at both ends.
    const int last = s.game.engine().audio().channelCount();
    for (int channel : {2, 3, last}) EXPECT_DOUBLE_EQ(s.volume(channel), 0.0) << channel;

    s.tapWidget("soundSwitch");
    s.tapWidget("musicSwitch");
    EXPECT_TRUE(G().record.soundSetting);
    EXPECT_FALSE(G().record.musicSetting);
    EXPECT_DOUBLE_EQ(s.volume(1), 0.0);
    for (int channel : {2, last}) EXPECT_DOUBLE_EQ(s.volume(channel), 1.0) << channel;
}

// The widget is called contrastButton whichever setting it carries, so each case also checks the
// record to see which one changed.
TEST(settingScene, theThirdRowIsRewardsOrHighContrastByTheBuildSwitches) {
    {
        Settings s;
        s.open();
        EXPECT_TRUE(s.switchOn("contrastButton")) << "shows rewardSetting";
        s.tapWidget("contrastButton");
        EXPECT_FALSE(G().record.rewardSetting);
        EXPECT_TRUE(s.scene()->background()->isVisible);
    }
    {
        Settings s;
        // The rewards switch is still on from the fixture, so this shows which of the two wins
        // when both are set: the high-contrast row replaces the rewards row.
        G().config.showCVISettingsButton = true;
        s.open();
        EXPECT_FALSE(s.switchOn("contrastButton")) << "shows cviSetting";
        s.tapWidget("contrastButton");
        EXPECT_TRUE(G().record.cviSetting);
        EXPECT_TRUE(G().record.rewardSetting) << "the rewards row is not there";
        // High contrast takes the picture away from behind the window, and switching it off brings
        // it back at once, without reopening the screen.
        EXPECT_FALSE(s.scene()->background()->isVisible);
        s.tapWidget("contrastButton");
        EXPECT_TRUE(s.scene()->background()->isVisible);
    }
    {
        Settings s;
        G().config.showDisableRewardsButton = false;
        s.open();
        EXPECT_EQ(s.gui().widget("contrastButton"), nullptr);
    }
}

// Both missing buttons lead to web pages. OK stays, as it is the way out.
TEST(settingScene, offlineThereIsNeitherRateNorDataPolicyButton) {
    Settings s;
    G().config.offlineMode = true;
    s.open();
    EXPECT_EQ(s.gui().widget("rateButton"), nullptr);
    EXPECT_EQ(s.gui().widget("consentButton"), nullptr);
    EXPECT_NE(s.gui().widget("okButton"), nullptr);
}

TEST(settingScene, okReturnsToThePacksLevelGridWithItsParametersAndFromMenuFalse) {
    Settings s;
    // A made-up set of pack parameters with several value types. All must come back unchanged
    // except fromMenu, which starts as true so that the change to false can be seen.
    const json params{{"fromMenu", true}, {"appID", "pack7"}, {"isBundled", false}, {"levels", json::array()}};
    s.open("Scenes.LevelScene", params);
    // Changed after the screen has opened, so that the value in the file can only come from the
    // save on leaving.
    G().record.musicSetting = false;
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
    // The fallback is true, so a record without the key fails the test just like one with the old
    // value.
    EXPECT_EQ(record.value("musicSetting", true), false) << record.dump();
}

// Opened without parameters: the screen must cope with null and still hand back an object with the
// one key.
TEST(settingScene, fromTheMainMenuOkGoesBackThereWithOnlyFromMenuFalse) {
    Settings s;
    s.open();
    s.tapWidget("okButton");
    s.game.advance(200);
    EXPECT_EQ(s.current(), "Scenes.MenuScene");
    EXPECT_EQ(Opener::lastParams(), (json{{"fromMenu", false}}));
    EXPECT_EQ(s.scene(), nullptr) << "the next visit builds the screen afresh";
}

// Pressing is not taken and changes nothing even after 200 ms; letting go is taken and leaves. A
// screen that left on the press would let the release reach the scene behind it.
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

// The width depends on the shape of the screen while the height stays at 300 in both.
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
    // A game of its own just for reading the settings from which the expected addresses are put
    // together. The cases hold copies of the text, so they do not depend on the games made in the
    // loop.
    Settings probe;
    const auto& settings = probe.game.engine().system().settings();
    const std::string package = settings.text("packageName");
    // Google and Amazon links end in the package name, while Apple's uses the numeric id set
    // below. The last market has no page, so nothing may open.
    const std::vector<Case> cases{
        {"google", settings.text("googlePlayWebUrl") + package},
        {"amazon", "https://amazon.example/?p=" + package},
        {"apple", settings.text("appStoreWebHost") + "/app/id123456?action=write-review&mt=8"},
        {"samsung", ""},
    };
    for (const Case& c : cases) {
        Settings s;
        G().session.Market = c.market;
        G().config.urlAppAmazon = "https://amazon.example/?p=";
        G().config.appleID = "123456";
        s.open();
        s.tapWidget("rateButton");
        // The record notes the tap even for the market where no page opens.
        EXPECT_TRUE(G().record.rateApp) << c.market;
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
    // Replaced before open(), so that the screen and the test read the same English string.
    GameServices::current().translation =
        std::make_unique<Translation>(Translation::loadConfig(), "en_US", *GameServices::current().LOGGER);
    const std::string address = GameServices::current().translation->getString(54);
    // Makes sure the string is an address at all; otherwise the comparison at the end could pass
    // on some other text.
    ASSERT_NE(address.find("://"), std::string::npos) << address;
    s.open();
    s.tapWidget("consentButton");
    const auto& opened = s.game.engine().system().openedUrls();
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].url, address);
}

// --- Dormant rows and background ---

TEST(settingScene, theSliderLabelsNameTheStepOfTheValue) {
    // A label holds from its own step up to the next, so 49 is still Normal and 50 is Fast. A
    // value a hair below a step, as rounding can leave it, counts as that step: -0.0000000001 is
    // Normal, not Slow.
    const std::pair<double, const char*> speeds[] = {
        {-100, "Speed: Very Slow"}, {-50, "Speed: Slow"},  {-0.0000000001, "Speed: Normal"},
        {0, "Speed: Normal"},       {49, "Speed: Normal"}, {50, "Speed: Fast"}};
    for (const auto& [value, label] : speeds) EXPECT_EQ(settingScene::speedLabel(value), label) << value;
    // The sums are written as a slider reaches them, minimum plus a number of steps, so they carry
    // the same rounding. 0.7999999999 is taken as 0.8, but 0.79 is too far away and stays Large.
    const std::pair<double, const char*> sizes[] = {{0.2, "Size: Tiny"},
                                                    {0.2 + 0.2, "Size: Normal"},
                                                    {0.2 + 2 * 0.2, "Size: Large"},
                                                    {0.2 + 3 * 0.2, "Size: Very Large"},
                                                    {0.7999999999, "Size: Very Large"},
                                                    {0.79, "Size: Large"},
                                                    {0.2 + 4 * 0.2, "Size: BIG!"}};
    for (const auto& [value, label] : sizes) EXPECT_EQ(settingScene::sizeLabel(value), label) << value;
}

// The fixture with the slider rows switched on and English labels. The flip delays go in through
// the device profile because the base constructor loads the configurations; the slider switch is
// set after that, so the load cannot undo it.
struct DormantRows : Settings {
    explicit DormantRows(int width = 1136, int height = 640)
        : Settings([width, height](engine::DeviceProfile& p) {
              p.screenWidth = width;
              p.screenHeight = height;
              p.settings["cardFlipTimes"] = "0,1000,1500,3000";
          }) {
        G().config.showSlidersOnSettingsMenu = true;
        GameServices::current().translation = std::make_unique<Translation>(
            Translation::loadConfig(), "en_US", *GameServices::current().LOGGER, std::nullopt);
    }
    engine::widgets::Slider* slider(const char* name) { return gui().find<engine::widgets::Slider>(name); }
    std::string label(const char* name) { return gui().find<engine::widgets::Label>(name)->text(); }
    // A tap at the left (0) or right (1) end of a slider's track.
    void tapSliderEnd(const char* name, int end) {
        // One unit inside the edge, so the tap still hits the slider, which then snaps to its
        // first or last step.
        const engine::Rect r = gui().widget(name)->contentBounds();
        game.tap(end == 0 ? r.x + 1 : r.xMax() - 1, r.y + r.height / 2);
        game.advance(20);
    }
};

TEST(settingScene, theSpeedAndSizeSlidersStartAtTheStoredValuesAndStoreTheirChoice) {
    DormantRows s;
    // Set before open(), as the slider takes its starting value from the record when it is built.
    G().record.speedSetting = -50;
    s.open();
    EXPECT_DOUBLE_EQ(s.slider("speedSlider")->value(), -50);
    EXPECT_DOUBLE_EQ(s.slider("speedSlider")->minimum(), -100);
    EXPECT_DOUBLE_EQ(s.slider("speedSlider")->maximum(), 50);
    // From -100 to 50 in steps of 50 gives four positions, one for each speed label.
    EXPECT_DOUBLE_EQ(s.slider("speedSlider")->step(), 50);
    EXPECT_EQ(s.label("speedSliderLabel"), "Speed: Slow");
    EXPECT_DOUBLE_EQ(s.slider("sizeSlider")->value(), 0.4);
    EXPECT_DOUBLE_EQ(s.slider("sizeSlider")->step(), 0.2);
    EXPECT_EQ(s.label("sizeSliderLabel"), "Size: Normal");
    s.tapSliderEnd("speedSlider", 1);
    s.tapSliderEnd("sizeSlider", 0);
    EXPECT_DOUBLE_EQ(G().record.speedSetting, 50);
    EXPECT_EQ(s.label("speedSliderLabel"), "Speed: Fast");
    // Compared with a tolerance, since steps of 0.2 cannot be represented exactly in binary.
    EXPECT_NEAR(G().record.sizeSetting, 0.2, 1e-9);
    EXPECT_EQ(s.label("sizeSliderLabel"), "Size: Tiny");
    s.tapWidget("okButton");
    s.game.advance(300);  // leaving saves the player record
    const auto read = engine::storage::readJson(s.game.documents() / "data.json");
    ASSERT_TRUE(read);
    const nlohmann::json& stored = *read;
    // JSON numbers compare by value here, so 50 and 50.0 in the file both pass.
    EXPECT_EQ(stored["speedSetting"], 50);
    EXPECT_NEAR(stored["sizeSetting"].get<double>(), 0.2, 1e-9);
}

// The slider and the record hold a position in the list of delays, counted from 1, not a time.
// Position 1 is the delay 0 and reads Manual, 2 is 1000 ms, 3 is 1500 ms and 4 is 3000 ms.
// Changing the list therefore changes what a stored choice means.
TEST(settingScene, theCardFlipSliderChoosesManualOrOneOfTheDelays) {
    DormantRows s;
    s.open();
    EXPECT_DOUBLE_EQ(s.slider("cardFlipSlider")->value(), 2);  // the stored default
    EXPECT_EQ(s.label("cardFlipLabel"), "Card flip delay (1 sec)");
    s.tapSliderEnd("cardFlipSlider", 0);
    EXPECT_DOUBLE_EQ(G().record.cardFlipDelaySetting, 1);
    EXPECT_EQ(s.label("cardFlipLabel"), "Card flip delay (Manual)");
    s.tapSliderEnd("cardFlipSlider", 1);
    EXPECT_DOUBLE_EQ(G().record.cardFlipDelaySetting, 4);
    EXPECT_EQ(s.label("cardFlipLabel"), "Card flip delay (3 sec)");
    EXPECT_EQ(settingScene::cardFlipLabel(3, {0, 1000, 1500, 3000}), "Card flip delay (1.5 sec)");
    GameServices::current().translation = std::make_unique<Translation>(Translation::loadConfig(), "de_DE",
                                                                        *GameServices::current().LOGGER, std::nullopt);
    // The text follows the current translation, but the number keeps its decimal point in German
    // too.
    EXPECT_EQ(settingScene::cardFlipLabel(3, {0, 1000, 1500, 3000}), "Umdrehzeit (1.5 Sek.)");
}

// Walks down the window row by row, with one widget standing for each row. The names must be
// listed from top to bottom, because each one is measured against the bottom of the one before.
TEST(settingScene, withTheDormantRowsEveryRowFitsTheWindowAndTheWindowTheScreen) {
    for (const auto& [width, height] : {std::pair{1136, 640}, std::pair{1024, 768}}) {
        DormantRows s(width, height);
        s.open();
        const engine::widgets::Window* window = s.gui().window(settingScene::kWindowName);
        ASSERT_NE(window, nullptr);
        const engine::Rect frame = window->contentBounds();
        const auto& area = s.game.engine().contentArea();
        EXPECT_GE(frame.y, 0) << width;
        EXPECT_LE(frame.y + frame.height, area.height) << width;
        // The first row is measured from the bottom of the title bar, as if the bar were the row
        // above it.
        float lastBottom = frame.y + s.gui().theme().sizes.titleBarHeight;
        for (const char* name : {"musicSwitch", "soundSwitch", "contrastButton", "speedSlider", "cardFlipSlider",
                                 "rateButton", "okButton"}) {
            const engine::Rect r = s.gui().widget(name)->contentBounds();
            EXPECT_GE(r.x, frame.x) << name << " " << width;
            EXPECT_LE(r.xMax(), frame.xMax()) << name << " " << width;
            // The 0.01 allows for rounding in the float positions.
            EXPECT_GE(r.y, lastBottom + settingScene::kCompactRowSpacing - 0.01)
                << name << " below the row above, " << width;
            EXPECT_LE(r.y + r.height, frame.y + frame.height) << name << " " << width;
            lastBottom = r.y + r.height;
        }
        // The two slider labels stay clear of their sliders.
        EXPECT_LE(s.gui().widget("speedSliderLabel")->contentBounds().xMax(),
                  s.gui().widget("speedSlider")->contentBounds().x);
        EXPECT_LE(s.gui().widget("sizeSliderLabel")->contentBounds().xMax(),
                  s.gui().widget("sizeSlider")->contentBounds().x);
        // Speed and size share one row, so its order from left to right is label, slider, label,
        // slider, with no overlap.
        EXPECT_LE(s.gui().widget("speedSlider")->contentBounds().xMax(),
                  s.gui().widget("sizeSliderLabel")->contentBounds().x);
    }
    // The compact layout must stay confined to the slider rows: without them the window keeps its
    // usual height.
    Settings plain;
    plain.open();
    EXPECT_FLOAT_EQ(plain.gui().window(settingScene::kWindowName)->height(), 300) << "without them, as before";
    EXPECT_EQ(plain.gui().widget("speedSlider"), nullptr);
    EXPECT_EQ(plain.gui().widget("cardFlipSlider"), nullptr);
}

TEST(settingScene, aRandomLevelPictureIsTheBackgroundFromWhereTheOpenPacksFilesLie) {
    const auto randomBackground = [](engine::DeviceProfile& p) { p.settings["dynamicMenuBG"] = "true"; };
    {
        Settings s(randomBackground);
        s.open();
        // A search with rfind from position 0 can match only at the start, so this is a test for
        // the prefix.
        EXPECT_EQ(s.scene()->backgroundFile().rfind("Resource/Levels/", 0), 0u) << s.scene()->backgroundFile();
        EXPECT_TRUE(s.scene()->background()->isLoaded());
        // The prefix "Resource/Levels/" is 16 characters long, and stoi stops at the dot:
        // "Resource/Levels/7.jpg" gives 7.
        const int k = std::stoi(s.scene()->backgroundFile().substr(16));
        EXPECT_TRUE(k >= 1 && k <= 48) << k;
    }
    {
        // A downloaded pack of three pictures, in the documents.
        Settings s(randomBackground);
        const auto folder = s.game.documents() / "Resource" / "org.test.pack" / "Levels";
        std::filesystem::create_directories(folder);
        // One picture under three names is enough. As the folder holds no others, a number outside
        // 1 to 3 would leave the background unloaded.
        for (int k = 1; k <= 3; ++k)
            std::filesystem::copy_file(std::filesystem::path(JIGSAW_RESOURCE_DIR) / "Resource/Levels/1.jpg",
                                       folder / (std::to_string(k) + ".jpg"));
        json levels = json::array();
        for (int k = 1; k <= 3; ++k) levels.push_back({{"id", k}, {"winParticle", "random"}});
        // The pack is not the game's own and is not marked as bundled, so its pictures are looked
        // for in the documents, and the levels come with the parameters.
        s.open("Scenes.LevelScene", {{"appID", "org.test.pack"}, {"levels", levels}});
        EXPECT_EQ(s.scene()->backgroundFile().rfind("Resource/org.test.pack/Levels/", 0), 0u);
        EXPECT_TRUE(s.scene()->background()->isLoaded());
    }
    {
        // The pack built into the application: its 24 pictures lie in the resources.
        Settings s(randomBackground);
        // For the bundled pack no levels are passed; they stand in the player record instead.
        for (int k = 1; k <= 24; ++k) G().record.levels.push_back({k, "random", {}});
        s.open("Scenes.LevelScene", {{"appID", G().config.packageName}, {"isBundled", true}});
        EXPECT_EQ(s.scene()->backgroundFile().rfind("Resource/" + G().config.packageName + "/Levels/", 0), 0u);
        EXPECT_TRUE(s.scene()->background()->isLoaded());
    }
    // Without the setting the fixed picture is used.
    Settings plain;
    plain.open();
    EXPECT_EQ(plain.scene()->backgroundFile(), settingScene::kBackground);
}

}  // namespace
