// The pack configuration rows: the rows of this build and what setCustomGlobals publishes.

#include "Dynamic_Content/DlcConfig.hpp"

#include <set>

#include <gtest/gtest.h>

#include "Configs/ParticleConfigGlobal.hpp"
#include "Globals.hpp"
#include "engine/Engine.hpp"
#include "engine/system/SystemServices.hpp"
#include "support/game/HeadlessGame.hpp"

namespace {

// Reads the identifier from the running game's settings, so the tests follow the build's own IDs
// instead of repeating them.
std::string setting(test::HeadlessGame& game, const char* name) { return game.engine().system().settings().text(name); }

// Takes channels from 0 to 255, while the game keeps fractions: 251 is compared with 251 / 255,
// about 0.984.
void expectColor(const Color3& c, int r, int g, int b) {
    EXPECT_NEAR(c.r, r / 255.0, 1e-9);
    EXPECT_NEAR(c.g, g / 255.0, 1e-9);
    EXPECT_NEAR(c.b, b / 255.0, 1e-9);
}

TEST(DlcConfig, theGamesOwnPackageGetsItsColourAnd24RandomRecords) {
    test::HeadlessGame game;
    DlcConfig::setCustomGlobals(setting(game, "packageName"));
    expectColor(G().config.gameSceneBgColor, 251, 239, 206);
    ASSERT_TRUE(G().session.winParticles);
    // This comparison needs randomLevels to give equal records for equal counts. Ids count from 1,
    // so the last of 24 is 24.
    EXPECT_EQ(*G().session.winParticles, DlcConfig::randomLevels(24));
    EXPECT_EQ(G().session.winParticles->back().id, 24);
}

TEST(DlcConfig, anUnknownPackGetsTheDefaultColourOnly) {
    test::HeadlessGame game;
    // Planted first, so the test shows that the call clears older records instead of just leaving
    // an empty value alone.
    G().session.winParticles = DlcConfig::randomLevels(3);
    DlcConfig::setCustomGlobals("org.nobody.unknown");
    expectColor(G().config.gameSceneBgColor, 220, 245, 247);
    EXPECT_FALSE(G().session.winParticles);
}

TEST(DlcConfig, twoCallsInARowLeaveOnlyTheSecondRow) {
    test::HeadlessGame game;
    DlcConfig::setCustomGlobals(setting(game, "packageName"));
    DlcConfig::setCustomGlobals(DlcConfig::kDefaultRow);
    expectColor(G().config.gameSceneBgColor, 220, 245, 247);
    EXPECT_FALSE(G().session.winParticles);

    // Both rows carry records here: the 18 of the licensor row must be replaced by the 30 of the
    // second, not joined to them.
    DlcConfig::setCustomGlobals(setting(game, "licensorPackID"));
    DlcConfig::setCustomGlobals("org.example.puzzles.vehicles");
    ASSERT_TRUE(G().session.winParticles);
    EXPECT_EQ(*G().session.winParticles, DlcConfig::randomLevels(30));
}

// The licensor edition names 18 different effects, each one its reward-effect set defines.
TEST(DlcConfig, theLicensorRowNames18EffectsOfItsOwnEffectSet) {
    test::HeadlessGame game;
    const std::string licensor = setting(game, "licensorPackID");
    DlcConfig::setCustomGlobals(licensor);
    ASSERT_TRUE(G().session.winParticles);
    ASSERT_EQ(G().session.winParticles->size(), 18u);
    Config effects({568, 320}, licensor);
    effects.getParticleConfig(licensor);
    // A set drops repeats, so 18 keys at the end prove that no two records name the same effect.
    std::set<std::string> keys;
    for (std::size_t i = 0; i < G().session.winParticles->size(); ++i) {
        const LevelRecord& record = (*G().session.winParticles)[i];
        EXPECT_EQ(record.id, static_cast<int>(i) + 1);
        EXPECT_TRUE(effects.particles.count(record.winParticle)) << record.winParticle;
        keys.insert(record.winParticle);
    }
    EXPECT_EQ(keys.size(), 18u);
}

TEST(DlcConfig, theTableHoldsTheRowsOfThisBuild) {
    test::HeadlessGame game;
    // Maps a record count to the number of rows that have it. The default row and the licensor row
    // are left out.
    std::map<std::size_t, int> rowsByLength;
    for (const auto& [key, row] : DlcConfig::config()) {
        if (key == DlcConfig::kDefaultRow) {
            EXPECT_FALSE(row.winParticles);
            continue;
        }
        ASSERT_TRUE(row.winParticles) << key;
        // The licensor row names its own effects, so it is not compared with a randomLevels list.
        if (key == setting(game, "licensorPackID")) continue;
        EXPECT_EQ(*row.winParticles, DlcConfig::randomLevels(static_cast<int>(row.winParticles->size()))) << key;
        ++rowsByLength[row.winParticles->size()];
    }
    // 13 + 3 + 1 makes 17 pack rows; the default and licensor rows bring the table to 19. Adding
    // or removing a pack means changing both numbers.
    EXPECT_EQ(rowsByLength, (std::map<std::size_t, int>{{24, 13}, {30, 3}, {36, 1}}));
    EXPECT_EQ(DlcConfig::config().size(), 19u);
}

}  // namespace
