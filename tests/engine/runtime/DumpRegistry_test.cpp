/*
 * Checks how a registry of named state providers combines their answers. A provider is added under
 * a name and stays there as long as the returned subscription lives; collect() runs the providers
 * of that name and joins what they return. The tests therefore keep the subscriptions in locals,
 * since dropping one would remove its provider before collect().
 */
#include "engine/runtime/DumpRegistry.hpp"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using nlohmann::json;

TEST(DumpRegistry, aNameWithoutProvidersGivesAnEmptyArray) {
    engine::DumpRegistry dumps;
    EXPECT_EQ(dumps.collect("pieces"), json::array());
    EXPECT_FALSE(dumps.has("pieces"));
}

TEST(DumpRegistry, oneProviderGivesItsAnswerAsIs) {
    engine::DumpRegistry dumps;
    auto s = dumps.add("scene", [] { return json{{"name", "Scenes.MenuScene"}}; });
    EXPECT_EQ(dumps.collect("scene"), (json{{"name", "Scenes.MenuScene"}}));
}

TEST(DumpRegistry, objectsMergeWithTheLaterWinningAndArraysJoin) {
    engine::DumpRegistry dumps;
    auto a = dumps.add("globals", [] { return json{{"levelId", 3}, {"gameMode", 6}}; });
    auto b = dumps.add("globals", [] { return json{{"Market", "google"}, {"gameMode", 9}}; });
    EXPECT_EQ(dumps.collect("globals"), (json{{"levelId", 3}, {"gameMode", 9}, {"Market", "google"}}));

    auto c = dumps.add("urls", [] { return json::array({"a"}); });
    auto d = dumps.add("urls", [] { return json::array({"b", "c"}); });
    EXPECT_EQ(dumps.collect("urls"), json::array({"a", "b", "c"}));

    auto e = dumps.add("mixed", [] { return json(1); });
    auto f = dumps.add("mixed", [] { return json{{"k", 2}}; });
    // A number and an object can neither merge nor join, so the answers are listed in the order in
    // which their providers were added.
    EXPECT_EQ(dumps.collect("mixed"), (json::array({1, {{"k", 2}}})));
}

TEST(DumpRegistry, endingTheSubscriptionDropsTheProvider) {
    engine::DumpRegistry dumps;
    auto a = dumps.add("globals", [] { return json{{"a", 1}}; });
    {
        auto b = dumps.add("globals", [] { return json{{"b", 2}}; });
        EXPECT_EQ(dumps.collect("globals").size(), 2u);
    }
    EXPECT_EQ(dumps.collect("globals"), (json{{"a", 1}}));
    a.reset();
    EXPECT_FALSE(dumps.has("globals"));
    EXPECT_EQ(dumps.collect("globals"), json::array());
}

TEST(DumpRegistry, aThrowingProviderGivesAnErrorInItsPlace) {
    engine::DumpRegistry dumps;
    auto a = dumps.add("globals", [] { return json{{"a", 1}}; });
    auto b = dumps.add("globals", []() -> json { throw std::runtime_error("no record"); });
    // The failure becomes an object holding the exception's text under "error", and that merges
    // like any other answer, so the first provider's part is kept.
    EXPECT_EQ(dumps.collect("globals"), (json{{"a", 1}, {"error", "no record"}}));
}

TEST(DumpRegistry, aSubscriptionOutlivingTheRegistryIsHarmless) {
    engine::Subscription s;
    {
        engine::DumpRegistry dumps;
        s = dumps.add("tree", [] { return json::object(); });
    }
    // The registry is already destroyed here, so ending the subscription must not reach back into
    // it.
    s.reset();
}

}  // namespace
