// The inline promotion tile: the app choice and its fallback, both styles' geometry, images and
// placeholders, badges and links per market, the name fitting, and the touch rules.

#include "Widgets/InlineAd.hpp"

#include <gtest/gtest.h>

#include "Widgets/ParentLock.hpp"
#include "engine/Engine.hpp"
#include "engine/display/Image.hpp"
#include "engine/display/Text.hpp"
#include "engine/widgets/Gui.hpp"
#include "engine/widgets/ScrollView.hpp"
#include "support/game/PromoScreenGame.hpp"

namespace {

using nlohmann::json;
using test::PromoDevice;
using test::PromoScreenGame;

json app(int id, const std::string& package, json extra = json::object()) {
    return test::appRecord(id, package, std::move(extra));
}

// Tests change these records by position: apps[0] is app 5, apps[1] is app 8, the fallback, and
// apps[2] is app 9. Keep that order when adding an app.
json document() {
    return json{{"apps", json::array({app(5, "org.test.five"), app(8, "org.test.eight", {{"icon", "icon_sea.png"}}),
                                      app(9, "org.test.nine", {{"icon", "icon_pets.png"}})})},
                {"mainmenu", {{"apps", {9, 5}}}}};
}

// One promotion setup with a horizontal strip to hold the tiles. The document is set in the
// constructor, so a test that needs different records edits its copy first and passes it in.
struct Tiles {
    explicit Tiles(PromoDevice device = {}, json doc = document()) : promo(std::move(device)) {
        promo.setDocument(doc);
        G().promo.promoLastGame = 1;  // the featured app is 9
        G().promo.showMoreGamesScene = true;
        auto& e = promo.engine();
        // The strip shows 568 units of a 2000 unit wide content and has vertical scrolling off,
        // which leaves room for the sideways drags of the touch tests.
        strip = e.sceneLayer().insert(
            e.gui().newScrollView({.width = 568, .height = 320, .vertical = false, .scrollWidth = 2000}));
    }

    // Passes a null tile through, so a failed create() reaches the test as nullptr. Otherwise the
    // strip takes ownership and the returned pointer is valid while the strip keeps the tile. The
    // 200 and 160 set here are the base of the position checks below.
    InlineAd* place(std::unique_ptr<InlineAd> tile) {
        if (!tile) return nullptr;
        tile->x = 200;
        tile->y = 160;
        return strip->insert(std::move(tile));
    }
    InlineAd* level(json config) { return place(InlineAd::create({.config = std::move(config), .scrollView = strip})); }
    // The presence of uiConfig is what selects the pack style; level() leaves it out and gets the
    // level style.
    InlineAd* pack(json config, float width = 150) {
        return place(InlineAd::create(
            {.config = std::move(config),
             .scrollView = strip,
             .uiConfig = InlineAd::UiConfig{.width = width, .headingHeight = 24, .headingFill = {1, 0, 0, 1}}}));
    }

    PromoScreenGame promo;
    engine::widgets::ScrollView* strip = nullptr;
};

// --- Choosing the app ---

TEST(InlineAd, withTheMoreGamesSceneOffBothStylesShowTheFeaturedApp) {
    Tiles tiles;
    // The record asks for app 5 in both calls, but with the scene off that request is ignored in
    // favour of the featured app 9.
    G().promo.showMoreGamesScene = false;
    EXPECT_EQ(tiles.level({{"appId", 5}})->app().id, 9);
    EXPECT_EQ(tiles.pack({{"appId", 5}})->app().id, 9);
    EXPECT_TRUE(tiles.promo.game().logged("Inline ad: Using all in selection"));
}

TEST(InlineAd, withTheMoreGamesSceneOnTheRecordNamesTheAppElseTheFallback) {
    Tiles tiles;
    EXPECT_EQ(tiles.level({{"appId", 5}})->app().id, 5);
    // A missing id and an unknown id both end at app 8, but each has its own log line, so the two
    // ways there can be told apart.
    EXPECT_EQ(tiles.level(json::object())->app().id, 8);
    EXPECT_TRUE(tiles.promo.game().logged("Inline ad: No app id provided, using fallback app id 8"));
    EXPECT_EQ(tiles.level({{"appId", 77}})->app().id, 8);
    EXPECT_TRUE(tiles.promo.game().logged(
        "Inline ad: No app info for id '77' (for Level Scene Ad), incorrect format? Trying for default id 8"));
}

TEST(InlineAd, noTileWhenNeitherTheAppNorTheFallbackHasARecord) {
    json doc = document();
    // Removed before the document is handed to Tiles, so neither the requested app 77 nor the
    // fallback 8 can be found, and create() returns null in both styles.
    doc["apps"].erase(1);  // no app 8
    Tiles tiles({}, doc);
    EXPECT_EQ(InlineAd::create({.config = {{"appId", 77}}}), nullptr);
    EXPECT_EQ(InlineAd::create({.config = {{"appId", 77}}, .uiConfig = InlineAd::UiConfig{.width = 150}}), nullptr);
    EXPECT_TRUE(tiles.promo.game().logged("Inline ad: No app info for id '8' (for Level Scene Ad), aborting"));
    EXPECT_TRUE(tiles.promo.game().logged("Inline ad: Some problem with the promo images"));
}

TEST(InlineAd, theAvailabilityRuleIsNotApplied) {
    json doc = document();
    // App 5 now carries the package of the running game, is listed as installed and is off the
    // Google market, yet a record that names it still gets its tile.
    doc["apps"][0]["package"] = "org.example.jigsaw";  // the game itself, and off the market
    doc["apps"][0]["google"] = 0;
    Tiles tiles({.installedApps = {"org.example.jigsaw"}}, doc);
    EXPECT_EQ(tiles.level({{"appId", 5}})->app().id, 5);
}

// --- Styles ---

TEST(InlineAd, theLevelStyleIsAPanelWithTheNameTheIconAndTheBadgeAnchoredAsOne) {
    Tiles tiles;
    InlineAd* tile = tiles.level({{"appId", 8}});
    ASSERT_NE(tile, nullptr);
    EXPECT_EQ(tile->style(), InlineAd::Style::level);
    EXPECT_FLOAT_EQ(tile->width(), 180);
    EXPECT_FLOAT_EQ(tile->height(), 225);
    EXPECT_EQ(tile->imageFile(), "icon_sea.png");
    const engine::Rect image = tile->image()->contentBounds();
    const engine::Rect badge = tile->badge()->contentBounds();
    EXPECT_FLOAT_EQ(image.width, 125);
    // The icon's centre is 10.5 units above the tile's centre at y 160, so at 149.5. The badge's
    // centre is at 160 + 81.25 = 241.25 and the heading's top edge at 160 - 105.75 = 54.25.
    EXPECT_NEAR(image.y + image.height / 2, 160 - 42.0f / 4, 0.01);
    EXPECT_NEAR(badge.y + badge.height / 2, 160 + 0.65f * 125, 0.01);
    EXPECT_NEAR(tile->heading()->contentBounds().y, 160 - 0.47f * 225, 0.5);
    // The caller's anchor moves the whole tile: its left edge at x with anchor 0.
    tile->anchorX = 0;
    // With anchor 0 the 180 wide tile starts at x 200 and has its centre at 290. The 125 wide icon
    // is centred there, so its left edge is at 227.5.
    EXPECT_NEAR(tile->image()->contentBounds().x, 200 + 90 - 62.5f, 0.01);
}

TEST(InlineAd, thePackStyleScalesThePictureToTheSlotUnderItsHeadingStrip) {
    Tiles tiles;
    InlineAd* wide = tiles.pack({{"appId", 8}}, 150);
    ASSERT_NE(wide, nullptr);
    EXPECT_EQ(wide->style(), InlineAd::Style::pack);
    EXPECT_EQ(wide->imageFile(), "promo_wild.jpg");
    const engine::Rect image = wide->image()->contentBounds();
    EXPECT_FLOAT_EQ(image.width, 150);
    // The height follows from the slot's width: a 160 x 120 picture in a 150 wide slot becomes
    // 112.5 high.
    EXPECT_FLOAT_EQ(image.height, 150 * 120.0f / 160.0f);  // the picture's proportions
    EXPECT_FLOAT_EQ(wide->badge()->xScale, 0.8f);
    // The badge is 0.6 of its size in a slot of 100 and 0.8 in slots of 120 and 150, so the change
    // falls above 100 and no later than 120.
    EXPECT_FLOAT_EQ(tiles.pack({{"appId", 8}}, 100)->badge()->xScale, 0.6f);
    EXPECT_FLOAT_EQ(tiles.pack({{"appId", 8}}, 120)->badge()->xScale, 0.8f);
}

TEST(InlineAd, missingPicturesGiveEachStyleItsPlaceholder) {
    json doc = document();
    // The pack style takes its picture from promoicon and the level style from icon, so both
    // fields are changed to bring up both placeholders.
    doc["apps"][1]["promoicon"] = "";
    doc["apps"][1]["icon"] = "gone.png";
    Tiles tiles({}, doc);
    EXPECT_EQ(tiles.pack({{"appId", 8}})->imageFile(), "defaultpromoicon.jpg");
    EXPECT_EQ(tiles.level({{"appId", 8}})->imageFile(), "defaulticon.png");
    EXPECT_TRUE(tiles.promo.game().logged("Inline ad: Level Scene Ad icon gone.png not found, using placeholder"));
}

TEST(InlineAd, aLongNameIsScaledToItsSpace) {
    json doc = document();
    doc["apps"][1]["name"] = "A very long name for a puzzle game";
    Tiles tiles({}, doc);
    InlineAd* tile = tiles.level({{"appId", 8}});
    const float width = tile->heading()->width();
    // Makes sure the name is really too wide for the 180 unit panel, since the scale checked next
    // applies to such names.
    ASSERT_GT(width, 180);
    // The name is fitted with 20 units to spare: one 340 wide gets 180 / 360 = 0.5. The short name
    // of app 5 keeps scale 1.
    EXPECT_FLOAT_EQ(tile->heading()->xScale, 180 / (width + 20));
    EXPECT_FLOAT_EQ(tiles.level({{"appId", 5}})->heading()->xScale, 1);
}

// --- Markets ---

struct MarketCase {
    std::string store;
    std::string badge;
    float badgeWidth;
    std::optional<std::string> linkPart;  // none: the tile has no link
};

class InlineAdMarkets : public testing::TestWithParam<MarketCase> {};

TEST_P(InlineAdMarkets, badgeAndLinkFollowTheMarket) {
    const MarketCase c = GetParam();
    Tiles tiles({.store = c.store});
    InlineAd* tile = tiles.level({{"appId", 8}});
    EXPECT_FLOAT_EQ(tile->badge()->width(), c.badgeWidth);
    EXPECT_EQ(tile->badge()->isLoaded(), true) << c.badge;
    // Checked with ASSERT because the next lines dereference the link when the case expects one.
    ASSERT_EQ(tile->link().has_value(), c.linkPart.has_value());
    if (c.linkPart) {
        EXPECT_NE(tile->link()->find(*c.linkPart), std::string::npos) << *tile->link();
    }
    tiles.promo.press(*tile);
    EXPECT_EQ(tiles.promo.passGate(), c.linkPart.has_value());  // a link only behind the gate
    EXPECT_EQ(tiles.promo.openedUrls().size(), c.linkPart ? 1u : 0u);
}

// In the Google link the referrer's own = and & are written as %3D and %26, so that they stay part
// of its value and do not start new parameters of the outer link. The samsung case has the amazon
// badge and no link, and so covers a tile that opens nothing. Each case is named after its store.
INSTANTIATE_TEST_SUITE_P(
    Stores, InlineAdMarkets,
    testing::Values(
        MarketCase{"google", "google", 141,
                   "market://"
                   "details?id=org.test.eight&referrer=utm_source%3DZembrikInline%26utm_campaign%3Dorg.example.jigsaw"},
        MarketCase{"apple", "apple", 142.12f, "7008"},  // the App Store id
        MarketCase{"samsung", "amazon", 132, std::nullopt}),
    [](const testing::TestParamInfo<MarketCase>& store) { return store.param.store; });

TEST(InlineAd, onAppleAnAppOutsideTheAppStoreOpensNothingButStillReportsAndSounds) {
    json doc = document();
    // Without an App Store id there is no link to open, but the press still plays the navigation
    // sound on channel 5 and sends the experiment hit.
    doc["apps"][1]["appleid"] = 0;
    doc["apps"][1]["experiment"] = {{"name", "x"}, {"icon1", "icon_pets.png"}};
    Tiles tiles({.store = "apple"}, doc);
    tiles.promo.startAnalytics();
    InlineAd* tile = tiles.level({{"appId", 8}});
    EXPECT_FALSE(tile->link());
    tiles.promo.press(*tile);
    EXPECT_TRUE(tiles.promo.openedUrls().empty());
    EXPECT_EQ(tiles.promo.engine().audio().fileOn(5), std::string(InlineAd::kNavigationSound));
    const auto hits = tiles.promo.hits(1);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].at("ec"), "Experiments (Inline Ad)");
    EXPECT_EQ(hits[0].at("ea"), "x");
    // No variant is stored for this app, so the label is compared with the one the tile says it
    // drew instead of a fixed file name.
    EXPECT_EQ(hits[0].at("el"), tile->experiment()->filename);
}

TEST(InlineAd, theLevelStyleShowsTheDrawnVariantAndReportsIt) {
    json doc = document();
    doc["apps"][1]["experiment"] = {{"name", "x"}, {"icon1", "icon_pets.png"}};
    Tiles tiles({}, doc);
    // A stored choice, keyed by package, settles which variant the tile draws, so the file name
    // can be checked exactly.
    G().record.abExperiments["org.test.eight"] = {{"experimentName", "x"}, {"filename", "icon_pets.png"}};
    tiles.promo.startAnalytics();
    InlineAd* level = tiles.level({{"appId", 8}});
    EXPECT_EQ(level->imageFile(), "icon_pets.png");
    EXPECT_EQ(tiles.pack({{"appId", 8}})->imageFile(), "promo_wild.jpg");  // the pack style keeps promoicon
    tiles.promo.press(*level);
    const auto hits = tiles.promo.hits(1);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].at("el"), "icon_pets.png");
}

// --- Touch ---

TEST(InlineAd, aFingerThatMovesPastTenUnitsScrollsTheStripAndOpensNothingTenStillTap) {
    Tiles tiles;
    InlineAd* tile = tiles.level({{"appId", 8}});
    tiles.promo.press(*tile, -40, 0);  // past 10 units the strip carries on with the finger
    EXPECT_TRUE(tiles.promo.openedUrls().empty());
    EXPECT_LT(tiles.strip->contentPosition().x, 0);
    // Back at the start, so the second press finds the tile where the first one did. Its 10 units
    // are exactly the limit and still count as a tap.
    tiles.strip->setContentPosition({0, 0});
    tiles.promo.press(*tile, -10, 0);
    EXPECT_TRUE(tiles.promo.passGate());
    EXPECT_EQ(tiles.promo.openedUrls().size(), 1u);
}

// The document's gate flags cannot take the gate away: a link leaves the game.
TEST(InlineAd, theGateSoundPlaysTheGateOpensAndOnlyARightAnswerOpensTheLinkWhateverTheDocumentSays) {
    // Both values of the flags must give the same result: the gate opens, and no link does until
    // the answer is right.
    for (const json& flag : {json(1), json(0)}) {
        SCOPED_TRACE(flag.dump());
        json doc = document();
        doc["moregames"] = {{"parentgate", flag}, {"appleparentgate", flag}};
        Tiles tiles({.deviceId = "0123456789abcdef"}, doc);
        InlineAd* tile = tiles.level({{"appId", 8}});
        tiles.promo.press(*tile);
        auto& e = tiles.promo.engine();
        EXPECT_EQ(e.audio().fileOn(2), std::string(InlineAd::kGateSound));
        ASSERT_NE(e.gui().window(ParentLock::kWindowName), nullptr);
        EXPECT_TRUE(tiles.promo.openedUrls().empty());
        tiles.promo.game().advance(500);
        // The button with the right answer is named after twice the operand of the current
        // question: an operand of 7 is answered by BUT_14.
        tiles.promo.press(
            *e.gui().find<engine::widgets::Button>("BUT_" + std::to_string(2 * ParentLock::get().debugOperand)));
        // Exactly one link, and its presence is settled before the first entry is read.
        ASSERT_EQ(tiles.promo.openedUrls().size(), 1u);
        EXPECT_EQ(tiles.promo.openedUrls()[0], *tile->link());
    }
}

}  // namespace
