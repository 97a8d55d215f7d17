/*
 * Checks which GameServices object the free functions in services answer from as owners come and
 * go. Constructing an owner makes it the installed one, and destroying it hands the role to the
 * newest still alive, or to none. The first test needs a process with no owner left over from
 * another test.
 */
#include "GameServices.hpp"

#include <gtest/gtest.h>

#include <stdexcept>

#include "Classes/AdManagerNew.hpp"
#include "Globals.hpp"
#include "Services/Ads.hpp"
#include "Services/Log.hpp"
#include "support/game/HeadlessGame.hpp"

namespace {

TEST(GameServices, withoutAnOwnerNoServiceAnswersAndTheLoggerIsAProgrammingError) {
    ASSERT_EQ(GameServices::installed(), nullptr);
    EXPECT_EQ(services::adManager(), nullptr);
    EXPECT_THROW(services::LOGGER(), std::logic_error);
    EXPECT_FALSE(dumpGlobals()["gdpr"]);
}

TEST(GameServices, theNewestOwnerAliveIsTheRunsWhateverOrderTheyEndIn) {
    auto first = std::make_unique<GameServices>();
    auto second = std::make_unique<GameServices>();
    EXPECT_EQ(&services::LOGGER(), second->LOGGER.get());
    // The older owner ends first, which must not disturb the newer one.
    first.reset();
    EXPECT_EQ(GameServices::installed(), second.get());
    auto third = std::make_unique<GameServices>();
    // Here the newest ends first, so the role falls back to second.
    third.reset();
    EXPECT_EQ(GameServices::installed(), second.get());
    second.reset();
    EXPECT_EQ(GameServices::installed(), nullptr);
}

// A test game's reset starts the next run without the services the last one made.
TEST(GameServices, aTestGameResetMakesFreshServices) {
    test::HeadlessGame game;
    game.services().adManager = std::make_unique<AdManagerNew>();
    ASSERT_NE(services::adManager(), nullptr);
    services::LOGGER().log("Test", "before the reset");
    game.reset();
    EXPECT_EQ(services::adManager(), nullptr);
    EXPECT_EQ(GameServices::installed(), &game.services());
    services::LOGGER().log("Test", "after the reset");
    EXPECT_FALSE(game.logged("before the reset"));
    EXPECT_TRUE(game.logged("after the reset"));
}

}  // namespace
