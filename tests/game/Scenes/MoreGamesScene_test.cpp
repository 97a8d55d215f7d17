// The More-games screen: layout (columns, rows, featured app, groups, advertisement cards),
// availability and the installed count, taps (hand-over to the scroll view, gate, App Store
// links from icon and label, experiments), leaving as a screen and as the house interstitial,
// and the hits the loopback collection server receives.

#include "Scenes/MoreGamesScene.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

#include "GameServices.hpp"
#include "Widgets/ParentLock.hpp"
#include "engine/Engine.hpp"
#include "engine/display/Image.hpp"
#include "engine/display/RoundedRect.hpp"
#include "engine/display/Text.hpp"
#include "engine/widgets/Gui.hpp"
#include "engine/widgets/ScrollView.hpp"
#include "support/game/PromoScreenGame.hpp"

namespace {

using nlohmann::json;
using test::PromoDevice;
using test::PromoScreenGame;

constexpr const char* kHome = "Test.Home";
constexpr double kBuilt = 1500;  // every pop-in has ended

// An empty scene that gives the tests somewhere to start from and return to. The leaving tests
// tell by its name that the way back was taken.
class HomeScene : public engine::scene::Scene {};

// Builds one record of the apps list, on the market in all three stores. The Apple id is derived
// from the id, so app 4 carries 7004, the number the App Store test looks for in the link. Keys in
// extra overwrite the defaults, because update replaces top-level keys of the same name.
json app(int id, const std::string& package, const std::string& icon, json extra = json::object()) {
    json record{{"id", id},
                {"name", "App " + std::to_string(id)},
                {"package", package},
                {"icon", icon},
                {"appleid", 7000 + id},
                {"google", 1},
                {"amazon", 1},
                {"apple", 1},
                {"override", ""}};
    record.update(extra);
    return record;
}

// Six apps with built-in icons; the game itself (id 1) stands in the list too.
json document() {
    // App n stands at index n - 1 of "apps", and the tests change records by that index:
    // doc["apps"][4] is app 5. The position on the screen is a different number, because the
    // featured app 4 moves to the front and app 1 is hidden, giving 4, 2, 3, 5, 6, 7.
    return json{
        {"apps", json::array({app(1, "org.example.jigsaw", "icon_jigsaw.png"), app(2, "org.test.pets", "icon_pets.png"),
                              app(3, "org.test.wild", "icon_wild.png"), app(4, "org.test.memory", "icon_memory.png"),
                              app(5, "org.test.sea", "icon_sea.png"), app(6, "org.test.space", "icon_space.png"),
                              app(7, "org.test.winter", "icon_winter.png")})},
        {"mainmenu", {{"apps", {4, 2}}, {"heading", "Our games"}}},
        {"moregames", {{"apps", {1, 2, 3, 4, 5, 6, 7}}, {"background", "moregames_bg.jpg"}}},
    };
}

// Runs a game with a promo document, a home scene and the More-games screen registered, standing
// on the home scene. A test changes the document or device through the constructor and the globals
// afterwards, then calls open() or openAsInterstitial(), which run the clock until the layout is
// at rest. Taps, links, log lines and hits are then read through promo.
struct MoreGames {
    explicit MoreGames(PromoDevice device = {}, json doc = document()) : promo(std::move(device)) {
        // The document goes in before any scene is shown, so the screen finds it when it is built.
        promo.setDocument(doc);
        G().promo.promoLastGame = 1;  // the featured app is mainmenu.apps[0] = 4
        auto& scenes = promo.engine().scenes();
        scenes.registry().add<HomeScene>(kHome);
        scenes.registry().add<MoreGamesScene>(MoreGamesScene::kName);
        scenes.gotoScene(kHome);
        promo.game().advance(50);
    }

    // Shows the screen as an ordinary scene and waits out the pop-ins, so that positions and
    // scales can be compared exactly. The reference holds while the screen exists; after leaving,
    // screen() returns null and the reference must not be used.
    MoreGamesScene& open(json params = nullptr) {
        promo.engine().scenes().gotoScene(MoreGamesScene::kName, {.params = std::move(params)});
        promo.game().advance(kBuilt);
        return *screen();
    }

    // Shows the same scene class as an overlay above the home scene, which therefore stays the
    // current scene. The slide of 500 ms ends well within the 1500 ms that follow. The screen is
    // fetched with overlay(), not with screen().
    MoreGamesScene& openAsInterstitial(std::function<void()> callback, json params = {{"actAsInterstitial", true}}) {
        engine::scene::SceneOptions options{
            .effect = engine::scene::Effect::slideUp, .time = 500, .params = std::move(params)};
        // An empty function is not entered at all, so passing {} tests an interstitial whose
        // options have no "callback" key.
        if (callback) options.callbacks["callback"] = std::move(callback);
        promo.engine().scenes().showOverlay(MoreGamesScene::kName, std::move(options));
        promo.game().advance(kBuilt);
        return *dynamic_cast<MoreGamesScene*>(promo.engine().scenes().overlay());
    }

    // Null when the scene does not exist, which the exit test uses to show that the screen was
    // removed.
    MoreGamesScene* screen() {
        return dynamic_cast<MoreGamesScene*>(promo.engine().scenes().find(MoreGamesScene::kName));
    }

    // The ids in the order of display. It reads the scene through screen() without a null check,
    // so it needs an open screen; the interstitial test collects its ids from the overlay instead.
    std::vector<int> ids() {
        std::vector<int> out;
        for (const auto& shown : screen()->shownApps()) out.push_back(shown.app.id.get<int>());
        return out;
    }

    PromoScreenGame promo;
};

// --- Layout ---

struct ColumnsCase {
    int width;
    int height;
    int perRow;
    // The x of each column's icon centre in units of content width / (perRow + 1). Both lists are
    // symmetric about the middle: for four columns (0.7 + 4.3) / 2 = 2.5, half of the five units,
    // and for two columns (0.8 + 2.2) / 2 = 1.5, half of three.
    std::vector<float> steps;
};

class MoreGamesColumns : public testing::TestWithParam<ColumnsCase> {};

TEST_P(MoreGamesColumns, iconsStandAtFixedColumnStepsAndRowsAre1Point4IconsApart) {
    const ColumnsCase c = GetParam();
    MoreGames more({.screenWidth = c.width, .screenHeight = c.height});
    MoreGamesScene& screen = more.open();
    const auto& shown = screen.shownApps();
    ASSERT_EQ(shown.size(), 6u);  // the game itself is left out
    const float width = more.promo.engine().contentArea().width;
    // At 1136 x 640 the content is 568 wide, so a step is 568 / 5 = 113.6 and the first column
    // stands at 0.7 * 113.6 = 79.52.
    const float step = width / static_cast<float>(c.perRow + 1);
    // The title's y is its centre, so adding half the height gives its bottom edge; the first row
    // of icon centres lies at twice that distance from the top.
    const float firstRow = 2 * (screen.title()->y + screen.title()->height() / 2);
    for (std::size_t i = 0; i < shown.size(); ++i) {
        // The remainder gives the column and the integer quotient below gives the row. With four
        // columns, item 5 is in column 1 of row 1, one row step of 1.4 * 80 = 112 under the first
        // row.
        const std::size_t column = i % static_cast<std::size_t>(c.perRow);
        EXPECT_NEAR(shown[i].icon->x, c.steps[column] * step, 0.01) << i;
        EXPECT_NEAR(shown[i].icon->y, firstRow + 112.0f * static_cast<float>(i / c.perRow), 0.01) << i;
        EXPECT_FLOAT_EQ(shown[i].icon->width(), 80);
        // The name's centre lies 0.55 of its height below the icon's bottom edge.
        EXPECT_NEAR(shown[i].label->y, shown[i].icon->y + 40 + 0.55f * shown[i].label->height(), 0.01);
    }
    const float lastBottom = shown.back().icon->y + 40;
    // The scrollable height is counted from the last icon's bottom edge, not from its name: 44
    // more units leave room for the one-line name under it.
    EXPECT_NEAR(screen.scrollView()->contentSize().y, lastBottom + 44, 0.01);
    // The screen also publishes its column count in the globals, so a change of layout has to keep
    // that value in step.
    EXPECT_EQ(G().promo.iconsPerRow, c.perRow);
}

INSTANTIATE_TEST_SUITE_P(Orientations, MoreGamesColumns,
                         testing::Values(ColumnsCase{1136, 640, 4, {0.7f, 1.9f, 3.1f, 4.3f}},
                                         ColumnsCase{640, 1136, 2, {0.8f, 2.2f}}));

// App 4 leads because it is featured and is then skipped when the list reaches it, so no app
// appears twice.
TEST(MoreGamesScene, theFeaturedAppComesFirstThenTheListWithoutItAndWithoutTheGameItself) {
    MoreGames more;
    MoreGamesScene& screen = more.open();
    EXPECT_EQ(more.ids(), (std::vector<int>{4, 2, 3, 5, 6, 7}));
    EXPECT_EQ(screen.shownApps()[0].position, 1);
    EXPECT_EQ(screen.shownApps()[1].position, 3);  // position 2 was the hidden game itself
    EXPECT_EQ(screen.title()->text(), "Our games");
    EXPECT_NE(screen.closeButton(), nullptr);
    EXPECT_NE(screen.closeButton()->parent(), &screen.scrollView()->content());  // it stays put
    // The game's own entry is left out without being counted here; the count is about installed
    // apps.
    EXPECT_TRUE(more.promo.game().logged("Filtered Out 0 apps"));
}

// App 4 is both featured and in the list, yet being installed it is counted once. No other app is
// promoted to its place: 2 leads simply because it is the next visible entry of the list.
TEST(MoreGamesScene, aFeaturedAppThatIsHiddenIsLeftOutAndTheListGoesOn) {
    MoreGames more({.installedApps = {"org.test.memory"}});
    MoreGamesScene& screen = more.open();
    EXPECT_EQ(more.ids(), (std::vector<int>{2, 3, 5, 6, 7}));
    EXPECT_EQ(screen.filteredOutCount(), 1);
}

// With groups the flat list and the featured app are ignored, and the order is that of the groups.
// Only the first entry of a group carries its heading. The heights add up from the top: bar 70,
// icons 134, second row 246, next bar 342, its icons 406.
TEST(MoreGamesScene, groupsOpenBlocksUnderHeadersAndPutNoFeaturedAppFirst) {
    json doc = document();
    doc["moregames"]["groups"] = json::array({
        json::array({{{"group", "Puzzles"}, {"id", 2}}, {{"id", 3}}, {{"id", 5}}, {{"id", 6}}, {{"id", 7}}}),
        json::array({{{"group", "Only us"}, {"id", 1}}}),  // all hidden: no header
        json::array({{{"group", "Memory"}, {"id", 4}}}),
    });
    MoreGames more({}, doc);
    MoreGamesScene& screen = more.open();
    EXPECT_EQ(more.ids(), (std::vector<int>{2, 3, 5, 6, 7, 4}));
    // Three groups give two headers, since a bar for a group without a visible app would stand
    // over nothing.
    ASSERT_EQ(screen.headers().size(), 2u);
    EXPECT_FLOAT_EQ(screen.headers()[0]->y, 70);
    const auto& shown = screen.shownApps();
    EXPECT_FLOAT_EQ(shown[0].icon->y, 70 + 64);        // 0.8 icon sizes below the bar
    EXPECT_FLOAT_EQ(shown[4].icon->y, 70 + 64 + 112);  // the fifth starts a new row
    EXPECT_NEAR(shown[4].icon->x, shown[0].icon->x, 0.01);
    // The next bar lies 1.2 icon sizes (96) under the last row of the group before it, whether or
    // not that row is full.
    EXPECT_FLOAT_EQ(screen.headers()[1]->y, shown[4].icon->y + 96);
    EXPECT_FLOAT_EQ(shown[5].icon->y, screen.headers()[1]->y + 64);
    EXPECT_NEAR(shown[5].icon->x, shown[0].icon->x, 0.01);  // a group starts in the first column
    EXPECT_FLOAT_EQ(screen.title()->y, 30 - 15);
    EXPECT_FLOAT_EQ(screen.headers()[0]->width(), more.promo.engine().contentArea().width - 40);
}

// The main menu's list is still in the document here, but its featured app is not shown by itself:
// without the "moregames" section the grid stays empty while title and frame are built.
TEST(MoreGamesScene, withoutAListOnlyTheFrameShows) {
    json doc = document();
    doc.erase("moregames");
    MoreGames more({}, doc);
    MoreGamesScene& screen = more.open();
    EXPECT_TRUE(screen.shownApps().empty());
    EXPECT_NE(screen.title(), nullptr);
    EXPECT_TRUE(more.promo.game().logged("'moregames' section not found in promo config file"));
}

// Two kinds of bad entry are told apart. An id without a record (99) is skipped, while a record
// whose icon cannot be found keeps its place with a placeholder. App 4 still comes first although
// this list does not name it, because the featured app is taken from the main menu's list.
TEST(MoreGamesScene, idsWithoutRecordsAndMissingImagesAreLoggedAndPassedOverOrReplaced) {
    json doc = document();
    doc["apps"].push_back(app(8, "org.test.gone", "not_there.png"));
    doc["apps"].push_back(app(9, "org.test.bad", "../data.json"));
    doc["moregames"]["apps"] = {2, 99, 8, 9};
    MoreGames more({}, doc);
    MoreGamesScene& screen = more.open();
    EXPECT_EQ(more.ids(), (std::vector<int>{4, 2, 8, 9}));
    EXPECT_TRUE(more.promo.game().logged("No app info for id '99'"));
    EXPECT_TRUE(more.promo.game().logged("Icon not_there.png not found, using placeholder"));
    EXPECT_TRUE(more.promo.game().logged("Icon ../data.json not found, using placeholder"));
    EXPECT_EQ(screen.shownApps()[2].iconFile, "defaulticon.png");
    EXPECT_EQ(screen.shownApps()[3].iconFile, "defaulticon.png");
    EXPECT_TRUE(screen.shownApps()[2].icon->isLoaded());
}

// This is a second fallback, apart from the missing file: the file exists, so the placeholder is
// not chosen by name, and only loading it shows that it is no picture. The replacement is noted
// under the icon's file name in promoPlaceholders.
TEST(MoreGamesScene, aCachedFileThatIsNoPictureShowsTheGenericIcon) {
    MoreGames more;
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // screen opens and tries to load it.
    std::ofstream(engine::directories().caches / "icon_pets.png") << "<html>not found</html>";
    MoreGamesScene& screen = more.open();
    EXPECT_TRUE(
        more.promo.game().logged("Image 'icon_pets.png' not found, or not downloaded yet, showing generic icon"));
    EXPECT_TRUE(screen.shownApps()[1].icon->isLoaded());
    EXPECT_EQ(G().promo.promoPlaceholders["icon_pets.png"], MoreGamesScene::kGenericIcon);
}

// A "pubid" in the record is what turns an item into an advertisement. App 4 has none and gets no
// card. A card is as wide as its name plus 2, and a second line of the name makes it 14 higher and
// moves it 8 further down relative to the icon.
TEST(MoreGamesScene, anAdvertisementGetsItsCardAndTextAndTheCardTakesTheNameWidth) {
    json doc = document();
    doc["apps"][1]["pubid"] = 9;  // app 2, one line
    doc["apps"][2]["pubid"] = 9;  // app 3, two lines
    doc["apps"][2]["name"] = "A name long enough for two lines";
    MoreGames more({}, doc);
    MoreGamesScene& screen = more.open();
    const auto& oneLine = screen.shownApps()[1];
    const auto& twoLines = screen.shownApps()[2];
    ASSERT_NE(oneLine.card, nullptr);
    ASSERT_NE(twoLines.card, nullptr);
    EXPECT_EQ(screen.shownApps()[0].card, nullptr);
    EXPECT_EQ(oneLine.adText->text(), GameServices::current().translation->getString(41));
    EXPECT_FLOAT_EQ(oneLine.adText->y, oneLine.icon->y - 44);
    EXPECT_FLOAT_EQ(oneLine.card->width(), oneLine.label->width() + 2);
    EXPECT_FLOAT_EQ(oneLine.card->height(), 108);
    // Makes sure that the long name really wrapped; otherwise the two-line checks below would
    // compare two equal cards.
    EXPECT_GT(twoLines.label->height(), 20);
    EXPECT_FLOAT_EQ(twoLines.card->height(), 108 + 14);
    EXPECT_FLOAT_EQ(twoLines.card->y - twoLines.icon->y, oneLine.card->y - oneLine.icon->y + 8);
    // The card lies under its icon.
    const auto& content = screen.scrollView()->content();
    EXPECT_LT(content.indexOf(oneLine.card), content.indexOf(oneLine.icon));
}

// Goes to the scene directly, because open() would run past the animation. At 20 ms the third item
// is still waiting. At 420 ms it has reached full size, so its own pop takes no more than 420 -
// 150 = 270 ms.
TEST(MoreGamesScene, itemsPopInOneAfterAnotherFromAlmostNothing) {
    MoreGames more;
    more.promo.engine().scenes().gotoScene(MoreGamesScene::kName);
    more.promo.game().advance(20);
    MoreGamesScene& screen = *more.screen();
    EXPECT_LT(screen.shownApps()[2].icon->xScale, 0.01f);  // waits 150 ms
    more.promo.game().advance(400);
    EXPECT_FLOAT_EQ(screen.shownApps()[2].icon->xScale, 1);
}

// --- Taps ---

TEST(MoreGamesScene, aTapOpensTheStoreLinkWithTheCampaignTagAndSendsTheScreenView) {
    // Analytics start before the screen opens, so the first of the two hits is the session start
    // and the second belongs to the tap.
    MoreGames more;
    more.promo.startAnalytics();
    MoreGamesScene& screen = more.open();
    more.promo.press(*screen.shownApps()[1].icon);
    EXPECT_TRUE(more.promo.openedUrls().empty());  // the gate first
    ASSERT_TRUE(more.promo.passGate());
    ASSERT_EQ(more.promo.openedUrls().size(), 1u);
    // The referrer is itself a query string, so its = and & are written as %3D and %26. Unescaped,
    // the store would read utm_medium and utm_campaign as parameters of its own link. The campaign
    // is the package of the running game, not of the app tapped.
    EXPECT_EQ(more.promo.openedUrls()[0],
              "market://details?id=org.test.pets"
              "&referrer=utm_source%3DZembrik%26utm_medium%3DMoreGames"
              "%26utm_campaign%3Dorg.example.jigsaw");
    const auto hits = more.promo.hits(2);
    ASSERT_EQ(hits.size(), 2u);
    // The hits are found by a field and not by index, so the test does not depend on the order in
    // which they arrive.
    EXPECT_FALSE(PromoScreenGame::hitWith(hits, "sc", "start").empty());
    EXPECT_EQ(PromoScreenGame::hitWith(hits, "t", "screenview")["cd"], "org.test.pets");
}

// The limit of 10 is inclusive: a move of exactly 10 still opens the gate. Beyond it the scroll
// view takes over the touch, so the icon must give up its pressed look and no second link may
// open.
TEST(MoreGamesScene, aFingerMayMoveTenUnitsAndStillTapButFartherScrollsTheGrid) {
    MoreGames more;
    MoreGamesScene& screen = more.open();
    more.promo.press(*screen.shownApps()[1].icon, 0, -10);
    EXPECT_TRUE(more.promo.passGate());
    EXPECT_EQ(more.promo.openedUrls().size(), 1u);
    more.promo.press(*screen.shownApps()[1].icon, 0, -60);  // past 10 units the grid follows the finger
    // Still the one link from the first tap.
    EXPECT_EQ(more.promo.openedUrls().size(), 1u);
    EXPECT_LT(screen.scrollView()->contentPosition().y, 0);
    EXPECT_FLOAT_EQ(screen.shownApps()[1].icon->xScale, 1);
}

// Both taps pass the gate separately, and the two links are compared whole. The first item is the
// featured app 4, hence 7004.
TEST(MoreGamesScene, onAppleTheNameLabelOpensTheSameAppStoreLinkAsTheIcon) {
    MoreGames more({.store = "apple"});
    MoreGamesScene& screen = more.open();
    more.promo.press(*screen.shownApps()[0].icon);
    EXPECT_TRUE(more.promo.passGate());
    more.promo.press(*screen.shownApps()[0].label);
    EXPECT_TRUE(more.promo.passGate());
    const auto urls = more.promo.openedUrls();
    ASSERT_EQ(urls.size(), 2u);
    EXPECT_EQ(urls[0], urls[1]);
    EXPECT_NE(urls[0].find("7004"), std::string::npos) << urls[0];
}

// The document's gate flags cannot take the gate away: a link leaves the game.
TEST(MoreGamesScene, onlyARightGateAnswerOpensTheLinkAndSendsTheScreenViewWhateverTheDocumentSays) {
    // Each flag value gets its own game, so links, hits and gate state of the first round cannot
    // carry over into the second.
    for (const json& flag : {json(1), json(0)}) {
        SCOPED_TRACE(flag.dump());
        json doc = document();
        doc["moregames"]["parentgate"] = flag;
        doc["moregames"]["appleparentgate"] = flag;
        MoreGames more({.deviceId = "0123456789abcdef"}, doc);  // a debug device: the sum is fixed
        more.promo.startAnalytics();
        MoreGamesScene& screen = more.open();
        more.promo.press(*screen.shownApps()[1].icon);
        auto& gui = more.promo.engine().gui();
        ASSERT_NE(gui.window(ParentLock::kWindowName), nullptr);
        EXPECT_TRUE(more.promo.openedUrls().empty());
        // The two sounds run on different channels, so the gate's sound does not cut off that of
        // the tap.
        EXPECT_EQ(more.promo.engine().audio().fileOn(2), std::string(MoreGamesScene::kNavigationSound));
        EXPECT_EQ(more.promo.engine().audio().fileOn(3), std::string(MoreGamesScene::kGateSound));
        more.promo.game().advance(500);
        // With the sum fixed, the right answer is twice the operand, and the answer buttons are
        // named after their number: an operand of 4 would make this BUT_8.
        const int answer = 2 * ParentLock::get().debugOperand;
        more.promo.press(*gui.find<engine::widgets::Button>("BUT_" + std::to_string(answer)));
        ASSERT_EQ(more.promo.openedUrls().size(), 1u);
        EXPECT_NE(more.promo.openedUrls()[0].find("org.test.pets"), std::string::npos);
        const auto hits = more.promo.hits(2);
        ASSERT_EQ(hits.size(), 2u);
        EXPECT_EQ(PromoScreenGame::hitWith(hits, "t", "screenview")["cd"], "org.test.pets");
    }
}

TEST(MoreGamesScene, anExperimentIconShowsTheDrawnVariantAndATapReportsIt) {
    json doc = document();
    doc["apps"][4]["experiment"] = {{"name", "sea-test"}, {"icon1", "icon_sea_b.png"}};
    MoreGames more({}, doc);
    // Stores a variant as already drawn, so the screen shows this one instead of leaving the test
    // to chance. It has to be there before open(), since the icon is chosen while the screen is
    // built.
    G().record.abExperiments["org.test.sea"] = {{"experimentName", "sea-test"}, {"filename", "icon_sea_b.png"}};
    more.promo.startAnalytics();
    MoreGamesScene& screen = more.open();
    const auto& sea = screen.shownApps()[3];
    ASSERT_EQ(sea.app.id, 5);
    EXPECT_EQ(sea.iconFile, "icon_sea_b.png");
    ASSERT_TRUE(sea.experiment);
    more.promo.press(*sea.label);  // the label carries no experiment
    EXPECT_TRUE(more.promo.passGate());
    more.promo.press(*sea.icon);
    EXPECT_TRUE(more.promo.passGate());
    const auto hits = more.promo.hits(4);
    ASSERT_EQ(hits.size(), 4u);  // start, two screen views, one experiment event
    // The event names the experiment and the package in its action and the variant's file in its
    // label, so variants can be compared by file name.
    const auto experiment = PromoScreenGame::hitWith(hits, "ec", "Experiments");
    EXPECT_EQ(experiment.at("ea"), "sea-test - org.test.sea");
    EXPECT_EQ(experiment.at("el"), "icon_sea_b.png");
}

// If the icon shown is the placeholder, a tap says nothing about the variant, so the item drops
// its experiment and the log says so. The app itself stays in the grid.
TEST(MoreGamesScene, anExperimentWhoseIconIsMissingFallsBackAndReportsNothing) {
    json doc = document();
    doc["apps"][4]["icon"] = "nowhere.png";
    doc["apps"][4]["experiment"] = {{"name", "sea-test"}};
    MoreGames more({}, doc);
    MoreGamesScene& screen = more.open();
    EXPECT_FALSE(screen.shownApps()[3].experiment);
    EXPECT_TRUE(more.promo.game().logged("A/B test: Icon defaulticon.png not found, experiment analytics disabled"));
}

// --- Leaving ---

TEST(MoreGamesScene, installedAppsAreCountedAndTheExitReportsThem) {
    // Six apps on "google": two installed, the game itself and one not on the market are hidden.
    json doc = document();
    // App 7 leaves the grid because it is not on this market.
    doc["apps"][6]["google"] = 0;
    MoreGames more({.installedApps = {"org.test.wild", "org.test.space"}}, doc);
    more.promo.startAnalytics();
    MoreGamesScene& screen = more.open();
    EXPECT_EQ(more.ids(), (std::vector<int>{4, 2, 5}));
    // Only the two installed apps count. Apps 1 and 7 are hidden too, but for other reasons, and
    // this number is what the exit hit reports as its value.
    EXPECT_EQ(screen.filteredOutCount(), 2);
    more.promo.press(*screen.closeButton());
    more.promo.game().advance(200);
    EXPECT_EQ(more.promo.engine().scenes().currentName(), std::string(kHome));
    EXPECT_EQ(more.screen(), nullptr);  // built anew at the next showing
    const auto hits = more.promo.hits(3);
    ASSERT_EQ(hits.size(), 3u);
    const auto statistics = PromoScreenGame::hitWith(hits, "ea", "OtherApps");
    EXPECT_EQ(statistics.at("ec"), "Statistics");
    EXPECT_EQ(statistics.at("ev"), "2");
    EXPECT_FALSE(PromoScreenGame::hitWith(hits, "sc", "end").empty());
}

// key() tells whether the key was taken. An unrelated key is passed on, and once the screen has
// gone even the back key finds no taker. Unlike the settings screen, this one acts when the key
// goes down.
TEST(MoreGamesScene, theBackKeyGoesBackAsAScreenAndLeavesOtherKeysAlone) {
    MoreGames more;
    more.open();
    auto& input = more.promo.engine().input();
    EXPECT_FALSE(input.key({.name = "a", .phase = engine::KeyPhase::down}));
    EXPECT_TRUE(input.key({.name = "deleteBack", .phase = engine::KeyPhase::down}));
    more.promo.game().advance(200);
    EXPECT_EQ(more.promo.engine().scenes().currentName(), std::string(kHome));
    EXPECT_FALSE(input.key({.name = "back", .phase = engine::KeyPhase::down}));  // the listener went with it
}

// Both ways out must end the same way, so the same checks run for the key and for the button, each
// in a new game.
TEST(MoreGamesScene, asTheHouseInterstitialBackAndCloseHideTheOverlayThenCallTheCallback) {
    for (const bool byKey : {true, false}) {
        MoreGames more;
        int calls = 0;
        MoreGamesScene& screen = more.openAsInterstitial([&] { ++calls; });
        EXPECT_TRUE(screen.actsAsInterstitial());
        if (byKey)
            more.promo.engine().input().key({.name = "back", .phase = engine::KeyPhase::down});
        else
            more.promo.press(*screen.closeButton());
        // Checked before the clock moves on: the callback runs within the key press or tap itself,
        // and just once.
        EXPECT_EQ(calls, 1);
        more.promo.game().advance(200);
        EXPECT_EQ(more.promo.engine().scenes().overlayName(), std::nullopt);
        EXPECT_EQ(more.promo.engine().scenes().currentName(), std::string(kHome));
    }
}

// With no list of its own the interstitial falls back to the More-games list, but without the main
// menu's featured app 4 in front. That list begins with 1, the game itself, so 2 is the first one
// visible.
TEST(MoreGamesScene, theHouseInterstitialShowsItsOwnListWithItsFeaturedAppOrElseTheMoreGamesList) {
    {
        MoreGames more;
        more.openAsInterstitial({});
        EXPECT_EQ(dynamic_cast<MoreGamesScene*>(more.promo.engine().scenes().overlay())->shownApps()[0].app.id, 2);
    }
    json doc = document();
    doc["gridinterstitial"] = {{"apps", {6, 3}}};
    MoreGames more({}, doc);
    MoreGamesScene& screen = more.openAsInterstitial({});
    std::vector<int> ids;
    for (const auto& shown : screen.shownApps()) ids.push_back(shown.app.id.get<int>());
    EXPECT_EQ(ids, (std::vector<int>{6, 3}));
    more.promo.press(*screen.shownApps()[0].icon);
    EXPECT_TRUE(more.promo.passGate());
    ASSERT_EQ(more.promo.openedUrls().size(), 1u);
    // Source and medium differ from those of the ordinary screen, so installs from the two places
    // can be told apart.
    EXPECT_NE(more.promo.openedUrls()[0].find("utm_source%3DZembrikInterstitial%26utm_medium%3DMoreGamesInterstitial"),
              std::string::npos);
}

}  // namespace

namespace {

// The way out stays in its corner however far the grid scrolls, clear of the safe area.
TEST(MoreGamesScene, theCloseButtonStaysInItsCornerClearOfTheSafeArea) {
    // The insets of 20 at the top and 88 at the sides become 10 and 44 content units. The button
    // keeps a further margin of 5, so its right edge is at 568 - 44 - 5 = 519 and its top at 15.
    MoreGames more({.safeArea = {20, 88, 0, 88}});  // pixels; 2 a content unit at 1136 x 640
    MoreGamesScene& screen = more.open();
    // Kept as a copy, so that it still holds the old position after the scroll.
    const engine::Rect before = screen.closeButton()->contentBounds();
    EXPECT_NEAR(before.xMax(), 568 - 44 - 5, 0.01);
    EXPECT_NEAR(before.y, 10 + 5, 0.01);
    screen.scrollView()->setContentPosition({0, -120});
    const engine::Rect after = screen.closeButton()->contentBounds();
    EXPECT_FLOAT_EQ(after.x, before.x);
    EXPECT_FLOAT_EQ(after.y, before.y);
}

// A row of two-line names pushes the next row down: neither its icons nor an advertisement
// card above one of them reach into the names; rows of one-line names keep 1.4 icons apart.
TEST(MoreGamesScene, twoLineNamesPushTheNextRowDownClearOfTheirCards) {
    // The grid shows 4, 2, 3, 5 and then 6, 7. The long name of app 3 is thus in the first row and
    // the card of app 6 in the second, where the two could meet.
    json doc = document();
    doc["apps"][2]["name"] = "A name long enough for two lines";  // app 3, first row
    doc["apps"][5]["pubid"] = 9;                                  // app 6, second row
    MoreGames more({}, doc);
    MoreGamesScene& screen = more.open();
    const auto& apps = screen.shownApps();
    ASSERT_GE(apps.size(), 5u);
    const auto bottom = [](const engine::DisplayObject& o) { return o.contentBounds().yMax(); };
    float namesBottom = 0;
    // The deepest name sets the limit for the whole next row, not just for the item in the same
    // column.
    for (std::size_t i = 0; i < 4; ++i) namesBottom = std::max(namesBottom, bottom(*apps[i].label));
    for (std::size_t i = 4; i < apps.size(); ++i) {
        EXPECT_GT(apps[i].icon->contentBounds().y, namesBottom);
        if (apps[i].card) {
            EXPECT_GT(apps[i].card->contentBounds().y, namesBottom);
        }
        if (apps[i].adText) {
            EXPECT_GT(apps[i].adText->contentBounds().y, namesBottom);
        }
    }
    MoreGames plain;
    const auto& oneLine = plain.open().shownApps();
    EXPECT_FLOAT_EQ(oneLine[4].icon->y - oneLine[0].icon->y, 1.4f * 80);
}

}  // namespace
