/*
 * Checks the build's configuration as its three modules fill it: the global settings, the level
 * screen options and the product record. Each test makes a headless game, where needed with a
 * changed device profile, then loads modules and reads the globals or the records that load()
 * returns. The profile and its settings have to be in place before the first load, as a module
 * keeps its values for that game afterwards. The parsers for frame sizes and flip delays are also
 * called directly.
 */
#include <gtest/gtest.h>

#include "Configs/CoreConfig.hpp"
#include "Configs/EngineConfig.hpp"
#include "Configs/GameConfig.hpp"
#include "Globals.hpp"
#include "support/game/HeadlessGame.hpp"

namespace {

void loadAll() {
    CoreConfig::load();
    EngineConfig::load();
    GameConfig::load();
}

TEST(BuildConfiguration, aPieceCountGivenAsANumberFindsItsRowUnderItsText) {
    test::HeadlessGame game;
    loadAll();
    const int count = 6;
    // The table is keyed by text, so a number has to be converted first; columns times rows gives
    // the count back.
    const PieceCount& row = G().config.pieces.at(std::to_string(count));
    EXPECT_EQ(row.cols * row.rows, 6);
    EXPECT_EQ(G().config.pieces.at("72").cols, 9);
    EXPECT_EQ(G().config.pieces.at("56").scale, 0.6);
    EXPECT_EQ(G().config.pieces.size(), 7u);
}

TEST(BuildConfiguration, theDisableRewardsButtonShowsOnceBothModulesHaveLoaded) {
    test::HeadlessGame game;
    EngineConfig::load();
    CoreConfig::load();  // already loaded modules keep their values; a late core load changes nothing
    EXPECT_TRUE(G().config.showDisableRewardsButton);
    EXPECT_EQ(G().config.engine, "puzzle");
    EXPECT_EQ(G().config.packageName, "");  // GameConfig has not run yet
    GameConfig::load();
    EXPECT_EQ(G().config.packageName, "org.example.jigsaw");
}

TEST(BuildConfiguration, theRewardedUnitExistsOnlyOnAndroid) {
    {
        // Each platform gets a game of its own, as load() goes on returning the record built first
        // within one game.
        test::HeadlessGame game([](engine::DeviceProfile& p) { p.platform = "ios"; });
        // The optional stays empty on iOS, so code that wants a rewarded video has to test it
        // first.
        EXPECT_FALSE(GameConfig::load().admobRewardedVideoID.has_value());
        EXPECT_EQ(GameConfig::load().admobAppID, "ca-app-pub-0000000000000000~0000000002");
    }
    {
        test::HeadlessGame game([](engine::DeviceProfile& p) { p.platform = "android"; });
        EXPECT_TRUE(GameConfig::load().admobRewardedVideoID.has_value());
        EXPECT_EQ(GameConfig::load().admobAppID, "ca-app-pub-0000000000000000~0000000001");
    }
}

TEST(BuildConfiguration, aDebugDeviceIsOneWhoseIdentifierIsListed) {
    const std::pair<const char*, bool> cases[] = {
        {"0123456789abcdef", true},  // the entry that stands twice
        {"ffffffffffffffffffffffffffffffff", true},
        {"", false},
        {"desktop-device", false},
    };
    for (const auto& [id, debug] : cases) {
        // The init-capture gives the lambda its own copy, as a structured binding could not be
        // captured by name before C++20.
        test::HeadlessGame game([id = id](engine::DeviceProfile& p) { p.deviceId = id; });
        EXPECT_EQ(isDebugDevice(), debug) << id;
    }
}

TEST(BuildConfiguration, theProductListsFortyEightPicturesAndItsAdRecord) {
    test::HeadlessGame game;
    const ProductSettings& product = GameConfig::load();
    ASSERT_EQ(product.levels.size(), 48u);
    EXPECT_EQ(product.levels[47].id, 48);
    EXPECT_EQ(product.adConfig["panelView"]["expandAfter"], 180);
    EXPECT_EQ(product.adConfig["levelScene"]["appId"], 5);
    EXPECT_EQ(&GameConfig::load(), &product);  // loaded once
}

// --- The dormant branches' settings ---

TEST(BuildConfiguration, everyDormantBranchIsOffWithTheBuildsOwnSettings) {
    test::HeadlessGame game;
    loadAll();
    const LevelScreenOptions& options = EngineConfig::load();
    const ProductSettings& product = GameConfig::load();
    // One joined check covers a whole group: an optional or a function converts to true as soon as
    // it holds something.
    EXPECT_FALSE(options.forceLevelsUpdate || options.updateLevelCount || options.hiddenLevels ||
                 options.cardFlipTimes);
    EXPECT_FALSE(product.randomiseLevels || product.customFunctionsInMain || product.levelFrameConfig);
    EXPECT_FALSE(G().session.launchImage || G().config.levelIcon || G().config.useCustomMenuItem);
    EXPECT_FALSE(G().config.staticScrollView || G().config.showSlidersOnSettingsMenu);
}

TEST(BuildConfiguration, theDormantBranchesTakeTheirSettings) {
    bool hookRan = false;
    // The hook has to be registered before the modules load, because its name is looked up then;
    // an unknown name gives no function, just a warning.
    GameConfig::mainHooks().add("testHook", [&hookRan] { hookRan = true; });
    test::HeadlessGame game([](engine::DeviceProfile& p) {
        for (const char* name : {"forceLevelsUpdate", "updateLevelCount", "randomiseLevels", "hiddenLevels",
                                 "staticScrollView", "showSlidersOnSettingsMenu"})
            p.settings[name] = "true";
        p.settings["launchImage"] = "Resource/Images/Backgrounds/splash.jpg";
        p.settings["levelIcon"] = "Resource/Levels/hidden.png";
        p.settings["useCustomMenuItem"] = "levelNumber";
        // Width and height around an x, then an optional word that turns the white backing on.
        p.settings["levelFrameConfig"] = "176x122 white";
        p.settings["cardFlipTimes"] = "0,1000,1500,3000";
        p.settings["customFunctionsInMain"] = "testHook";
    });
    loadAll();
    const LevelScreenOptions& options = EngineConfig::load();
    const ProductSettings& product = GameConfig::load();
    EXPECT_EQ(options.forceLevelsUpdate, true);
    EXPECT_EQ(options.updateLevelCount, true);
    EXPECT_EQ(options.hiddenLevels, true);
    EXPECT_EQ(options.cardFlipTimes, (std::vector<double>{0, 1000, 1500, 3000}));
    EXPECT_EQ(product.randomiseLevels, true);
    ASSERT_TRUE(product.levelFrameConfig);
    EXPECT_FLOAT_EQ(product.levelFrameConfig->width, 176);
    EXPECT_FLOAT_EQ(product.levelFrameConfig->height, 122);
    EXPECT_TRUE(product.levelFrameConfig->whiteBacking);
    // Stops here if no function was found, as the next line calls it.
    ASSERT_TRUE(product.customFunctionsInMain);
    product.customFunctionsInMain();
    EXPECT_TRUE(hookRan);
    EXPECT_EQ(G().session.launchImage, "Resource/Images/Backgrounds/splash.jpg");
    EXPECT_EQ(G().config.levelIcon, "Resource/Levels/hidden.png");
    EXPECT_EQ(G().config.useCustomMenuItem, "levelNumber");
    EXPECT_TRUE(G().config.staticScrollView);
    EXPECT_TRUE(G().config.showSlidersOnSettingsMenu);
    // The registry outlives the test while the hook refers to a local variable, so the hook has to
    // go before this function returns.
    GameConfig::mainHooks().remove("testHook");
}

TEST(BuildConfiguration, aMalformedFrameDelayListOrUnknownHookIsNoneAndWarned) {
    test::HeadlessGame game([](engine::DeviceProfile& p) {
        p.settings["levelFrameConfig"] = "176 by 122";
        p.settings["cardFlipTimes"] = "0,1000,2000";
        p.settings["customFunctionsInMain"] = "noSuchHook";
    });
    loadAll();
    // A bad setting counts as absent instead of stopping the load, and the log repeats its text.
    EXPECT_FALSE(EngineConfig::load().cardFlipTimes);
    EXPECT_FALSE(GameConfig::load().levelFrameConfig);
    EXPECT_FALSE(GameConfig::load().customFunctionsInMain);
    EXPECT_TRUE(game.logged("levelFrameConfig is not WIDTHxHEIGHT [white]: 176 by 122"));
    EXPECT_TRUE(game.logged("cardFlipTimes needs four delays in ms: 0,1000,2000"));
    EXPECT_TRUE(game.logged("No build hook named noSuchHook"));
}

TEST(BuildConfiguration, frameSizesAndFlipDelaysAreReadWithinTheirBounds) {
    struct Frame {
        const char* text;
        std::optional<LevelFrameConfig> frame;
    };
    // Each side may be 1 to 1000, fractions included, so 1x1000 passes while 0 and 1001 fail. The
    // word white needs the space before it. The nan row matters because NaN fails every ordered
    // comparison: a test for below 1 or above 1000 would let it through.
    for (const Frame& c : {Frame{"162x108", LevelFrameConfig{162, 108, false}},
                           Frame{"180.5x126 white", LevelFrameConfig{180.5f, 126, true}},
                           Frame{"1x1000", LevelFrameConfig{1, 1000, false}}, Frame{"0x108", {}}, Frame{"162x1001", {}},
                           Frame{"162x", {}}, Frame{"x108", {}}, Frame{"162x108 grey", {}}, Frame{"162x108white", {}},
                           Frame{"nanxinf", {}}, Frame{"", {}}}) {
        const auto frame = GameConfig::parseLevelFrameConfig(c.text);
        ASSERT_EQ(frame.has_value(), c.frame.has_value()) << c.text;
        // Both results agree that there is no frame, so there is nothing to dereference.
        if (!frame) continue;
        EXPECT_FLOAT_EQ(frame->width, c.frame->width) << c.text;
        EXPECT_FLOAT_EQ(frame->height, c.frame->height) << c.text;
        EXPECT_EQ(frame->whiteBacking, c.frame->whiteBacking) << c.text;
    }
    using Items = std::vector<std::string>;
    // Both ends of the range belong to it: 0 and 60000 are accepted.
    EXPECT_EQ(EngineConfig::parseCardFlipTimes(Items{"0", "500", "1000", "60000"}),
              (std::vector<double>{0, 500, 1000, 60000}));
    // Each list breaks one rule: three items, five items, one above the limit, one below zero, a
    // trailing letter, and nan.
    for (const Items& bad : {Items{"0", "1", "2"}, Items{"0", "1", "2", "3", "4"}, Items{"0", "1", "2", "60001"},
                             Items{"0", "1", "2", "-1"}, Items{"0", "1", "2", "3s"}, Items{"0", "1", "2", "nan"}})
        EXPECT_FALSE(EngineConfig::parseCardFlipTimes(bad)) << bad.back();
}

}  // namespace
