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
    const PieceCount& row = G().pieces.at(std::to_string(count));
    EXPECT_EQ(row.cols * row.rows, 6);
    EXPECT_EQ(G().pieces.at("72").cols, 9);
    EXPECT_EQ(G().pieces.at("56").scale, 0.6);
    EXPECT_EQ(G().pieces.size(), 7u);
}

TEST(BuildConfiguration, theDisableRewardsButtonShowsOnceBothModulesHaveLoaded) {
    test::HeadlessGame game;
    EngineConfig::load();
    CoreConfig::load();   // already loaded modules keep their values; a late core load changes nothing
    EXPECT_TRUE(G().showDisableRewardsButton);
    EXPECT_EQ(G().engine, "puzzle");
    EXPECT_EQ(G().packageName, "");   // GameConfig has not run yet
    GameConfig::load();
    EXPECT_EQ(G().packageName, "org.example.jigsaw");
}

TEST(BuildConfiguration, theRewardedUnitExistsOnlyOnAndroid) {
    {
        test::HeadlessGame game([](engine::DeviceProfile& p) { p.platform = "ios"; });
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
        {"0123456789abcdef", true},   // the entry that stands twice
        {"ffffffffffffffffffffffffffffffff", true},
        {"", false},
        {"desktop-device", false},
    };
    for (const auto& [id, debug] : cases) {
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
    EXPECT_EQ(&GameConfig::load(), &product);   // loaded once
}

}  // namespace
