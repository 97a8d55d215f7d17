// The main menu's promotion corner: the app choice with its skips and the rotation, the icon
// look-up, the layout, the links per market, the tap with and without the gate, the slide and
// the park.

#include "Widgets/PromoCorner.hpp"

#include <fstream>

#include <gtest/gtest.h>

#include "Promo/Classes/ImageCache.hpp"
#include "Promo/Classes/PromoData.hpp"
#include "Widgets/ParentLock.hpp"
#include "engine/Engine.hpp"
#include "engine/display/RoundedRect.hpp"
#include "engine/display/Text.hpp"
#include "engine/scene/SceneManager.hpp"
#include "engine/widgets/Gui.hpp"
#include "engine/widgets/ImageButton.hpp"
#include "game/Promo/PromoTestSupport.hpp"
#include "support/game/PromoScreenGame.hpp"

namespace {

using nlohmann::json;
using test::PromoDevice;
using test::PromoScreenGame;

using test::appRecord;

// The featured list is 9, 5, 4: app 4 is the game itself.
json document(json mainmenu = json::object()) {
    // update replaces whole keys, so a caller that passes its own "apps" swaps out the featured
    // list instead of adding to it.
    json menu{{"apps", {9, 5, 4}}};
    menu.update(mainmenu);
    // The records stand in a different order from the featured list: index 0 is app 5 and index 1
    // is app 9. Tests that patch a record by index rely on this.
    return json{{"apps", json::array({appRecord(5, "org.test.five"), appRecord(9, "org.test.nine"),
                                      appRecord(4, "org.example.jigsaw")})},
                {"mainmenu", menu}};
}

// An empty scene is enough, as the tests only ask for the name of the current scene.
struct MoreGamesStandIn : engine::scene::Scene {};

// Holds one game with its promotion document and counts the calls made through the three hooks.
// The hooks capture this object's address, so it must stay in place while a corner built from it
// can still call them.
struct Corner {
    explicit Corner(PromoDevice device = {}, json doc = document()) : promo(std::move(device)) {
        promo.setDocument(doc);
        // The rotation counts from 1, so this starts it at the first featured app, 9.
        G().promo.promoLastGame = 1;
        // Registered up front so that a tap after a skip has a scene to go to.
        promo.engine().scenes().registry().add<MoreGamesStandIn>(PromoCorner::kMoreGamesScene);
    }
    // Returns null when no app can be shown. The document, the rotation and the size class must be
    // set before this call.
    PromoCorner* build(float scale = 1) {
        return PromoCorner::build(promo.engine().sceneLayer(),
                                  {.onUsed = [this] { ++used; },
                                   .playNavigation = [this] { ++navigationSounds; },
                                   .playGate = [this] { ++gateSounds; }},
                                  scale);
    }
    void tapIcon(PromoCorner& corner) {
        // A corner is built parked below its shown place, so it is put there directly, without
        // waiting for a slide.
        corner.y = corner.shownY();
        promo.press(*corner.icon());
        promo.game().advance(50);
    }
    std::string current() { return promo.engine().scenes().currentName().value_or(""); }
    bool logged(const std::string& line) { return promo.game().logged(line); }

    PromoScreenGame promo;
    int used = 0;
    int navigationSounds = 0;
    int gateSounds = 0;
};

// --- Choosing the app ---

TEST(PromoCorner, showsTheFeaturedAppWithoutSkipping) {
    Corner c;
    PromoCorner* corner = c.build();
    ASSERT_NE(corner, nullptr);
    EXPECT_EQ(corner->app().id, 9);
    // Without a skip the flag stays false, which is what makes the icon lead to the store link.
    EXPECT_FALSE(G().promo.showMoreGamesScene);
    EXPECT_EQ(G().promo.promoLastGame, 1);
    EXPECT_TRUE(c.logged("App id to promote: 9"));
}

TEST(PromoCorner, anInstalledFeaturedAppIsSkippedOnGoogleAndAmazonOnly) {
    struct Case {
        const char* store;
        int shown;
        bool moreGames;
    };
    // App 9 counts as installed in all three cases. Google and Amazon move on to app 5, while
    // Apple still shows 9.
    for (const Case& k : {Case{"google", 5, true}, Case{"amazon", 5, true}, Case{"apple", 9, false}}) {
        Corner c({.store = k.store, .installedApps = {"org.test.nine"}});
        PromoCorner* corner = c.build();
        ASSERT_NE(corner, nullptr) << k.store;
        EXPECT_EQ(corner->app().id, k.shown) << k.store;
        EXPECT_EQ(G().promo.showMoreGamesScene, k.moreGames) << k.store;
        // The remaining checks concern the effects of a skip, which the Apple case doesn't have.
        if (!k.moreGames) continue;
        EXPECT_TRUE(c.logged("App with package name  org.test.nine installed, not showing"));
        // The rotation moved on and was saved for later runs.
        EXPECT_EQ(G().promo.promoLastGame, 2);
        // Overwriting the value in memory first means that the 2 seen after load() has to come
        // from what was saved.
        G().promo.promoLastGame = 0;
        PromoData::load();
        EXPECT_EQ(G().promo.promoLastGame, 2) << k.store;
        // After a skip the icon leads to the More-games screen, not to the store.
        c.tapIcon(*corner);
        // Gives the scene change time to happen before the current name is read.
        c.promo.game().advance(400);
        EXPECT_EQ(c.current(), PromoCorner::kMoreGamesScene) << k.store;
        EXPECT_TRUE(c.promo.openedUrls().empty());
        EXPECT_EQ(c.navigationSounds, 1);
    }
}

TEST(PromoCorner, noCornerWhenEveryAppIsSkippedOrMissing) {
    // 9 installed, 5 missing from the market, 4 the game itself: the choice ends after three skips.
    {
        json doc = document();
        // Index 0 is the record of app 5, and a 0 under the market's key marks it as not available
        // there.
        doc["apps"][0]["google"] = 0;
        Corner c({.installedApps = {"org.test.nine"}}, doc);
        EXPECT_EQ(c.build(), nullptr);
        EXPECT_TRUE(c.logged("Some problem with the promo images"));
        EXPECT_TRUE(G().promo.showMoreGamesScene);
        EXPECT_EQ(G().promo.promoLastGame, 1);  // each of the three skipped once: round to the start
    }
    {
        Corner c({}, document({{"apps", {77}}}));  // no record for the id
        EXPECT_EQ(c.build(), nullptr);
        EXPECT_TRUE(c.logged("No app info for id '77' (for mainmenu)"));
    }
    {
        Corner c({}, json{{"apps", json::array({appRecord(9, "org.test.nine")})}});  // no main-menu list
        EXPECT_EQ(c.build(), nullptr);
    }
}

// --- Icon, layout, link ---

TEST(PromoCorner, iconComesFromTheCachesElseTheBuiltInImagesElseThePlaceholder) {
    {
        json doc = document();
        // Index 1 is the record of app 9, the one the rotation picks first.
        doc["apps"][1]["icon"] = "no_such_icon.png";
        Corner c({}, doc);
        EXPECT_EQ(c.build()->iconFile(), "defaulticon.png");
        EXPECT_TRUE(c.logged("MenuScene icon no_such_icon.png not found, using placeholder"));
    }
    {
        Corner c;  // a downloaded copy of a built-in image comes first
        // Written after the game exists and before build, which looks for the icon. The temporary
        // stream closes at the end of the statement, so the file is complete by then.
        std::ofstream(engine::directories().caches / "icon_wild.png", std::ios::binary) << promotest::pictureBytes();
        PromoCorner* corner = c.build();
        EXPECT_EQ(corner->iconFile(), "icon_wild.png");
        EXPECT_TRUE(c.logged("Found icon_wild.png in cache dir"));
        EXPECT_EQ(ImageCache::getImagePath("icon_wild.png"), std::optional(engine::BaseDir::caches));
        // The face is laid out 90 wide at the normal size.
        EXPECT_EQ(corner->icon()->face()->width(), 90);
    }
    {
        Corner c;  // icon_wild.png is one of the built-in images
        EXPECT_EQ(c.build()->iconFile(), "icon_wild.png");
        EXPECT_TRUE(c.logged("Found icon_wild.png in resource dir"));
    }
}

TEST(PromoCorner, layoutInTheBottomRightCornerAndSmallerInTheSmallSizeClass) {
    for (const bool small : {false, true}) {
        Corner c({.screenWidth = 1136, .screenHeight = 640});
        // Must be set before build, which chooses the sizes from it.
        G().session.reduceSize = small;
        PromoCorner* corner = c.build();
        corner->y = corner->shownY();
        const auto& area = c.promo.engine().contentArea();
        const engine::Rect heading = corner->heading()->contentBounds();
        // The parts keep their places to one another and move in by what the backing and its
        // border (3 wide) would reach past the edges: past the right by 0 (small: 1) plus half
        // the border, past the bottom by 5 plus half the border.
        EXPECT_NEAR(heading.xMax(), area.width - 5 - (small ? 2.5 : 1.5), 0.01) << small;
        // 6.5 is the 5 that the backing reaches below the heading plus 1.5, half of its border.
        EXPECT_NEAR(heading.yMax(), area.height - 6.5, 0.01) << small;
        EXPECT_FLOAT_EQ(corner->heading()->style().size, small ? 12 : 18);
        EXPECT_TRUE(corner->heading()->style().embossed);
        EXPECT_EQ(corner->heading()->text(), "More Games") << "string 40 without mainmenu.heading";
        const engine::Rect icon = corner->icon()->contentBounds();
        // The small size class takes three quarters: 90 * 0.75 = 67.5.
        EXPECT_NEAR(icon.width, small ? 67.5 : 90, 0.01);
        EXPECT_NEAR(icon.xMax(), heading.xMax(), 0.01);
        // The icon's lower edge sits 12 above the middle of the heading.
        EXPECT_NEAR(icon.yMax(), heading.y + heading.height / 2 - 12, 0.01);
        const engine::Rect backing = corner->backing()->contentBounds();
        // The extra width is split between both sides: 5 each normally, 6 each when small. That
        // one unit is the difference between 1.5 and 2.5 in the heading's right edge above.
        EXPECT_NEAR(backing.width, heading.width + (small ? 12 : 10), 0.01);
        EXPECT_NEAR(backing.height, heading.height + (small ? 50 : 70), 0.01);
        // Together with the extra height this keeps the lower edge 5 below the heading in both
        // sizes: 70 / 2 - 30 = 5 and 50 / 2 - 20 = 5.
        EXPECT_NEAR(backing.y + backing.height / 2, heading.y + heading.height / 2 - (small ? 20 : 30), 0.01);
        EXPECT_FLOAT_EQ(corner->backing()->cornerRadius(), 5);
        EXPECT_FLOAT_EQ(corner->backing()->strokeWidth(), 3);
    }
}

TEST(PromoCorner, headingFromTheDocumentAndBackingColourDrawnPerBuild) {
    Corner c({}, document({{"heading", "Play more"}}));
    PromoCorner* first = c.build();
    // Built in the same game as the first, so its colour comes from later draws.
    PromoCorner* second = c.build();
    EXPECT_EQ(first->heading()->text(), "Play more");
    const engine::Color a = first->backingColor(), b = second->backingColor();
    // One differing channel is enough to count as another colour.
    EXPECT_FALSE(a.r == b.r && a.g == b.g && a.b == b.b);
    for (const engine::Color& colour : {a, b}) {
        for (const float channel : {colour.r, colour.g, colour.b}) {
            EXPECT_GE(channel, 0.3f);
            // The upper bound lies above 1, so a channel may exceed full intensity.
            EXPECT_LT(channel, 1.3f);
        }
        EXPECT_FLOAT_EQ(colour.a, 0.7f);
    }
}

TEST(PromoCorner, linkPerMarketAndOverrideEverywhere) {
    struct Case {
        const char* store;
        // Merged into the record, so an empty object leaves it as appRecord made it.
        json extra;  // the record of app 9
        const char* link;
    };
    const json prefixes{{"googleprefix", "market://g?id="},
                        {"appleprefix", "https://a.test/id"},
                        {"applesuffix", "?s"},
                        {"amazonprefix", "amzn://z?p="}};
    // Apple's link is built from the numeric id 7009 between a prefix and a suffix, the others
    // from the package name. Samsung shares Google's prefix. A filled override replaces the whole
    // link, while an empty one counts as absent and the market's own link is used.
    const Case cases[] = {
        {"google", json::object(), "market://g?id=org.test.nine"},
        {"apple", json::object(), "https://a.test/id7009?s"},
        {"amazon", json::object(), "amzn://z?p=org.test.nine"},
        {"samsung", json::object(), "market://g?id=org.test.nine"},
        {"google", {{"override", "https://x.test/o"}}, "https://x.test/o"},
        {"apple", {{"override", "https://x.test/o"}}, "https://x.test/o"},
        {"samsung", {{"override", "https://x.test/o"}}, "https://x.test/o"},
        {"amazon", {{"override", ""}}, "amzn://z?p=org.test.nine"},
    };
    for (const Case& k : cases) {
        json doc = document();
        doc["apps"][1].update(k.extra);
        doc["moregames"] = prefixes;
        Corner c({.store = k.store}, doc);
        PromoCorner* corner = c.build();
        ASSERT_NE(corner, nullptr) << k.store;
        EXPECT_EQ(corner->link().value_or("none"), k.link) << k.store << " " << k.extra.dump();
        c.tapIcon(*corner);
        EXPECT_TRUE(c.promo.openedUrls().empty()) << k.store;  // the gate first
        // Asserted, because without a passed gate the comparison below would say nothing about the
        // link.
        ASSERT_TRUE(c.promo.passGate());
        // Comparing the whole list also shows that the link was opened once and not twice.
        EXPECT_EQ(c.promo.openedUrls(), std::vector<std::string>{k.link}) << k.store;
    }
}

// --- Tap ---

// On a debug device the gate always asks 2 + 2. The document's mainmenu.parentgate cannot
// take the gate away: a link leaves the game.
TEST(PromoCorner, theLinkOpensOnlyAfterARightGateAnswerOnEveryMarketWhateverTheDocumentSays) {
    // The null value stands for a document that leaves the key out, as the check on is_null skips
    // it.
    for (const json& flag : {json(1), json(0), json()})
        for (const char* store : {"google", "apple", "amazon"}) {
            SCOPED_TRACE(flag.dump());
            json menu = json::object();
            if (!flag.is_null()) menu["parentgate"] = flag;
            // This device id makes the question fixed, so BUT_4 is right and BUT_3 wrong without
            // reading the label.
            Corner c({.store = store, .deviceId = "0123456789abcdef"}, document(menu));
            PromoCorner* corner = c.build();
            auto& gui = c.promo.engine().gui();
            // Looks the button up anew each time, because every gate opens its own window. The
            // assertion leaves only the lambda.
            auto answer = [&](const char* button) {
                ASSERT_NE(gui.widget(button), nullptr) << store;
                c.promo.press(*gui.widget(button));
                c.promo.game().advance(50);
            };
            c.tapIcon(*corner);
            EXPECT_EQ(c.used, 1);
            // The gate's sound is played on the tap itself, before any answer is given.
            EXPECT_EQ(c.gateSounds, 1);
            EXPECT_NE(gui.window(ParentLock::kWindowName), nullptr) << store;
            answer("BUT_3");
            EXPECT_TRUE(c.promo.openedUrls().empty()) << store;
            // The wrong answer closed the gate, so the icon has to be tapped again to get a new
            // question.
            c.tapIcon(*corner);
            answer("BUT_4");
            EXPECT_EQ(c.promo.openedUrls(), std::vector<std::string>{*corner->link()}) << store;
        }
}

TEST(PromoCorner, iconShrinksWhilePressedAndReleasesToFullSize) {
    Corner c;
    PromoCorner* corner = c.build();
    corner->y = corner->shownY();
    // Measured before the touch, while the icon has its full size. The centre stays inside it when
    // it shrinks.
    const engine::Rect r = corner->icon()->contentBounds();
    auto& backend = c.promo.game().backend();
    // Sent as two separate phases, so the pressed state can be looked at in between. Both use
    // touch id 1 and so belong to one finger.
    backend.touch(engine::TouchPhase::began, 1, {r.x + r.width / 2, r.y + r.height / 2});
    EXPECT_FLOAT_EQ(corner->icon()->xScale, 0.9f);
    backend.touch(engine::TouchPhase::ended, 1, {r.x + r.width / 2, r.y + r.height / 2});
    EXPECT_FLOAT_EQ(corner->icon()->xScale, 1);
    EXPECT_EQ(c.used, 1);
    EXPECT_EQ(c.gateSounds, 1);
    // Nothing was skipped, so the tap goes to the gate and not to the More-games screen.
    EXPECT_EQ(c.navigationSounds, 0);
}

// --- Slide and park ---

TEST(PromoCorner, parkedWhenBuiltSlidesInAfterTheDelayAndParksAgain) {
    Corner c;
    PromoCorner* corner = c.build(0.65f);
    const float h = corner->cornerHeight();
    // cornerHeight() already includes the scale, while height() doesn't.
    EXPECT_NEAR(h, corner->height() * 0.65f, 0.01);
    // A new corner waits one and a half of its heights below the shown place.
    EXPECT_NEAR(corner->y, corner->shownY() + 1.5f * h, 0.01);
    corner->slideIn(500);
    c.promo.game().advance(450);
    EXPECT_NEAR(corner->y, corner->shownY() + 1.5f * h, 0.01);  // still waiting
    c.promo.game().advance(1000);
    // About 1450 ms after the call, or 950 ms after the delay ended, the slide is still running.
    EXPECT_TRUE(corner->isSliding());
    c.promo.game().advance(700);
    // By about 2150 ms it has finished, so the movement itself takes between 950 and 1650 ms.
    EXPECT_FALSE(corner->isSliding());
    EXPECT_FLOAT_EQ(corner->y, corner->shownY());
    corner->slideIn(0);
    c.promo.game().advance(100);
    // Called 100 ms into a new slide. Parking has to end that slide, or it would go on moving the
    // corner.
    corner->park();
    EXPECT_FALSE(corner->isSliding());
    // park() leaves the corner one height down, not the one and a half it has after build.
    EXPECT_NEAR(corner->y, corner->shownY() + h, 0.01);
}

}  // namespace

namespace {

// Shown in its corner, at full size or at the menu's 0.65, no part of the corner (the backing's
// border included) lies beyond the right or bottom edge of the screen.
TEST(PromoCorner, liesWhollyOnTheScreenWhenShown) {
    // Scaling changes the distance to both edges, so each size is checked in a corner of its own.
    for (float scale : {1.0f, 0.65f}) {
        SCOPED_TRACE(scale);
        Corner c;
        PromoCorner* corner = c.build(scale);
        ASSERT_NE(corner, nullptr);
        corner->y = corner->shownY();
        const auto& area = c.promo.engine().contentArea();
        const engine::RoundedRect& backing = *corner->backing();
        const engine::Rect r = backing.contentBounds();
        // The stroke is centred on the outline, so half of it lies outside the bounds.
        // strokeWidth() is unscaled: at 0.65 the border reaches 3 / 2 * 0.65 = 0.975 further out.
        const float border = backing.strokeWidth() / 2 * scale;
        // The border is laid out to end exactly at the edge, so float rounding needs the small
        // tolerance.
        EXPECT_LE(r.x + r.width + border, area.width + 1e-3f);
        EXPECT_LE(r.y + r.height + border, area.height + 1e-3f);
        const engine::Rect icon = corner->icon()->contentBounds();
        // The icon lies further in, level with the heading's right edge, and needs no tolerance.
        EXPECT_LE(icon.x + icon.width, area.width);
        EXPECT_LE(icon.y + icon.height, area.height);
    }
}

}  // namespace
