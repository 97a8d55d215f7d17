// The level scroller and its tiles: rows, tile order and geometry, the inline tile's slot, the
// badges, the touch hand-over, the preview, the jump to the current picture, the panel test,
// the rest watch and removal.

#include "Widgets/PageView.hpp"

#include <gtest/gtest.h>

#include <filesystem>

#include "Globals.hpp"
#include "Widgets/InlineAd.hpp"
#include "engine/Engine.hpp"
#include "engine/core/Directories.hpp"
#include "engine/display/Text.hpp"
#include "engine/display/Texture.hpp"
#include "engine/widgets/ScrollView.hpp"
#include "support/game/PromoScreenGame.hpp"

namespace {

using nlohmann::json;

// Level ids count from 1, and the tests find tiles by these ids, not by their position.
std::vector<LevelRecord> levelList(int count) {
    std::vector<LevelRecord> list;
    for (int i = 1; i <= count; ++i) list.push_back({i, "random", {}});
    return list;
}

// A single app, 8, that the inline tile can show; build() asks for it by this id.
json promoDocument() {
    json app{{"id", 8},
             {"name", "Sea Friends"},
             {"package", "org.test.eight"},
             {"icon", "icon_sea.png"},
             {"promoicon", "promo_sea.jpg"},
             {"appleid", 7008},
             {"google", 1},
             {"amazon", 1},
             {"apple", 1}};
    return json{{"apps", json::array({app})}, {"mainmenu", {{"apps", {8}}}}};
}

// A scroller built into a group on the scene layer of a 568 x 320 content area.
struct Strip {
    // The promotion data is in place before build() is called, because the inline tile is made
    // from it.
    Strip() {
        promo.setDocument(promoDocument());
        G().promo.showMoreGamesScene = true;
        host = promo.engine().sceneLayer().add<engine::Group>();
    }
    // May be called again on the same Strip; the new scroller then takes the place of the old one,
    // so pointers to earlier tiles must not be kept. The more function runs last and can override
    // the options set before it. Without an appID the levels are the game's own list, with one
    // they belong to that pack.
    void build(int count, bool withInlineTile = false, std::optional<std::string> appID = std::nullopt,
               const std::function<void(PageView::CreateOptions&)>& more = {}) {
        PageView::CreateOptions o;
        o.callback = [this](MenuItem& tile) { tapped.push_back(tile.id); };
        o.levels = levelList(count);
        o.appID = std::move(appID);
        if (withInlineTile) o.levelSceneAdConfig = {{"enabled", true}, {"appId", 8}};
        if (more) more(o);
        view.create(*host, std::move(o));
    }
    std::vector<int> order() const {
        std::vector<int> ids;
        for (const auto& tile : view.items()) ids.push_back(tile->id);
        return ids;
    }
    // Upper tiles stand on their y with anchorY 1, which is how they are told from the lower row.
    // Sorting by x gives the order on the screen, whatever the order in which the tiles were
    // built.
    std::vector<int> topRow() const {
        std::vector<int> ids;
        for (const auto& tile : view.items())
            if (tile->anchorY == 1) ids.push_back(tile->id);
        std::sort(ids.begin(), ids.end(), [this](int a, int b) { return view.tile(a)->x < view.tile(b)->x; });
        return ids;
    }
    // 0 at the start of the strip and negative once the content has moved left.
    float contentX() const { return view.getContentPosition().x; }
    test::HeadlessGame& game() { return promo.game(); }
    // Sends one phase at a time, so a test can look at the strip between the press, the moves and
    // the release.
    void touch(engine::TouchPhase phase, engine::Vec2 at) { game().backend().touch(phase, 1, at); }

    test::PromoScreenGame promo;
    engine::Group* host = nullptr;
    PageView view;
    std::vector<int> tapped;
};

// --- Rows and tile order ---

struct OrderCase {
    int levels;
    std::vector<int> order;
};

// Pictures come in groups of six, three above and three below. Each row is cut in half, rounding
// down, and the build goes upper first half, lower first half, upper rest, lower rest. With 30
// levels a row has 15 tiles and the cut is after 7: the build starts with 1 to 13 of the upper
// row, then takes 4 to 16 of the lower one.
TEST(PageView, tileOrderFollowsTheRowHalves) {
    const std::vector<OrderCase> cases{
        {48, {1,  2,  3,  7,  8,  9,  13, 14, 15, 19, 20, 21, 4,  5,  6,  10, 11, 12, 16, 17, 18, 22, 23, 24,
              25, 26, 27, 31, 32, 33, 37, 38, 39, 43, 44, 45, 28, 29, 30, 34, 35, 36, 40, 41, 42, 46, 47, 48}},
        {30, {1,  2,  3,  7,  8,  9,  13, 4,  5,  6,  10, 11, 12, 16, 14,
              15, 19, 20, 21, 25, 26, 27, 17, 18, 22, 23, 24, 28, 29, 30}},
        {6, {1, 4, 2, 3, 5, 6}},
    };
    for (const auto& c : cases) {
        Strip strip;
        strip.build(c.levels, true);
        EXPECT_EQ(strip.order(), c.order) << c.levels << " levels";
        std::vector<int> published;
        // The session gets the ids in the same build order, so other code can walk the tiles
        // through G().session.items.
        for (const auto& entry : G().session.items) published.push_back(entry.id);
        EXPECT_EQ(published, c.order);
    }
}

TEST(PageView, rowOneHoldsTheFirstHalfOfEachPageStandingAboveTheMiddle) {
    Strip strip;
    strip.build(48);
    EXPECT_EQ(strip.topRow(), (std::vector<int>{1,  2,  3,  7,  8,  9,  13, 14, 15, 19, 20, 21,
                                                25, 26, 27, 31, 32, 33, 37, 38, 39, 43, 44, 45}));
    const MenuItem& first = *strip.view.tile(1);
    // Columns are 182 apart, a 162 wide tile and a gap of 20. The upper row ends at y 150 and the
    // lower begins at 170, which leaves 10 units on either side of the middle at 160.
    EXPECT_FLOAT_EQ(first.left(), 50);
    EXPECT_FLOAT_EQ(first.bottom(), 150);
    EXPECT_FLOAT_EQ(strip.view.tile(2)->left(), 50 + 182);
    const MenuItem& below = *strip.view.tile(4);
    EXPECT_FLOAT_EQ(below.left(), 50);
    EXPECT_FLOAT_EQ(below.bottom() - below.height(), 170);  // its top edge
}

TEST(PageView, theInlineTileTakesASlotBetweenTheHalvesAndMovesTheRest) {
    Strip strip;
    strip.build(48, true);
    const InlineAd* ad = strip.view.inlineAd();
    ASSERT_NE(ad, nullptr);
    // The 12th column starts at 50 + 2002 = 2052 and is 162 wide; with the gap of 20 the slot
    // begins at 2234. Tiles 25 and 28 head the two rows behind it, so both move by the width of
    // the inline tile and one more gap.
    const float slot = 50 + 11 * 182 + 162 + 20;  // after the 12th column
    EXPECT_FLOAT_EQ(ad->contentBounds().x, slot);
    EXPECT_NEAR(ad->contentBounds().y + ad->contentBounds().height / 2, 160, 0.01);
    EXPECT_FLOAT_EQ(strip.view.tile(24)->left(), 50 + 11 * 182);
    EXPECT_FLOAT_EQ(strip.view.tile(25)->left(), slot + ad->width() + 20);
    EXPECT_FLOAT_EQ(strip.view.tile(28)->left(), slot + ad->width() + 20);
}

// --- Badges ---

std::string badgeText(const engine::DisplayObject* badge) {
    // Expects a badge that exists and is a group, since the result of the cast is used unchecked.
    // Returns the first text among its children.
    const auto* group = dynamic_cast<const engine::Group*>(badge);
    for (const auto& child : group->children())
        if (const auto* text = dynamic_cast<const engine::Text*>(child.get())) return text->text();
    return "";
}

TEST(PageView, badgesShowProgressAndTheBestCount) {
    Strip strip;
    // Progress and best counts are stored as strings under the level id, itself a string. Level 3
    // is under way at 37 percent; level 5 has progress 0 and a best count, which is how a finished
    // picture looks here.
    G().record.completionPercentages = {{"3", "37"}, {"5", "0"}};
    G().record.highestPieces = {{"5", "16"}};
    strip.build(6);
    const MenuItem& three = *strip.view.tile(3);
    ASSERT_NE(three.progressBadge(), nullptr);
    EXPECT_EQ(badgeText(three.progressBadge()), "37%");
    // Tile 3 is in the third column with its left edge at 414, so the badge is at 414 + 139.5 =
    // 553.5, and at 150 - 12.5 = 137.5 vertically.
    EXPECT_FLOAT_EQ(three.progressBadge()->x, three.left() + 162 - 22.5f);
    EXPECT_FLOAT_EQ(three.progressBadge()->y, three.bottom() - 12.5f);
    EXPECT_EQ(three.countBadge(), nullptr);

    const MenuItem& five = *strip.view.tile(5);  // completed: progress "0", best count 16
    EXPECT_EQ(five.progressBadge(), nullptr);
    ASSERT_NE(five.countBadge(), nullptr);
    EXPECT_EQ(badgeText(five.countBadge()), "16");
    EXPECT_FLOAT_EQ(five.countBadge()->x - 19.2f, five.left() - 3.84f);
    EXPECT_FLOAT_EQ(five.countBadge()->y + 15.9f, five.bottom());
    // Badges lie above their tile in the strip.
    const auto& content = strip.view.strip()->content();
    // A higher index is drawn later, so the badge is not covered by its picture.
    EXPECT_GT(content.indexOf(five.countBadge()), content.indexOf(&five));
    EXPECT_EQ(strip.view.tile(1)->progressBadge(), nullptr);
}

TEST(PageView, aPackReadsItsOwnEntriesAndAPackWithoutEntriesShowsNoBadge) {
    Strip strip;
    // The entry for level 2 belongs to the game's own list and the nested one to the pack. The
    // pack's tile 2 must therefore stay without a badge although an entry 2 exists outside it.
    G().record.completionPercentages = {{"2", "50"}, {"org.test.pack", {{"1", "20"}}}};
    strip.build(6, false, "org.test.pack");
    EXPECT_EQ(badgeText(strip.view.tile(1)->progressBadge()), "20%");
    EXPECT_EQ(strip.view.tile(2)->progressBadge(), nullptr);
    strip.build(6, false, "org.test.other");
    for (const auto& tile : strip.view.items()) EXPECT_EQ(tile->progressBadge(), nullptr);
}

// --- Tile pictures ---

// A pack in the documents folder with the game's own picture 1 as its level 1: its 162 x 108
// thumbnail, its 768 x 512 picture and, when asked, the 324 x 216 thumbnail at twice the pixels.
void installPackPicture(const std::filesystem::path& documents, bool withTwiceThumbnail) {
    namespace fs = std::filesystem;
    const fs::path levels = documents / "Resource/org.test.pack/Levels";
    fs::remove_all(levels);
    fs::create_directories(levels);
    const auto copy = [&](const std::string& from, const std::string& to) {
        fs::copy_file(engine::directories().resolve("Resource/Levels/" + from, engine::BaseDir::resource), levels / to);
    };
    copy("1.png", "1.png");
    copy("1.jpg", "1.jpg");
    if (withTwiceThumbnail) copy("1@2x.png", "1@2x.png");
}

struct TilePictureCase {
    int pixelWidth, pixelHeight;  // the screen showing the 568 x 320 content area
    bool twiceThumbnail;          // the pack brings 1@2x.png
    const char* file;             // what tile 1 shows
    int decodedWidth, decodedHeight;
};

TEST(PageView, aPackTileShowsItsThumbnailWhereItIsSharpElseItsPictureDecodedAtTheTilesPixels) {
    // The decoded size is the tile's size times the scale of each axis, rounded. For 2426 x 1366
    // the scales are 4.271 and 4.269: 162 becomes 691.9, so 692, and 108 becomes 461.
    const TilePictureCase cases[] = {
        {568, 320, false, "1.png", 162, 108},    // 1 pixel a unit: the thumbnail covers the tile
        {852, 480, false, "1.jpg", 243, 162},    // 1.5: the picture at the tile's pixels
        {1136, 640, false, "1.jpg", 324, 216},   // 2
        {1134, 640, false, "1.jpg", 323, 216},   // 1.996 x 2: the larger scale counts
        {1136, 640, true, "1.png", 324, 216},    // the pack's @2x thumbnail covers a 2x screen
        {2272, 1280, true, "1.jpg", 648, 432},   // ... but not a 4x one
        {2426, 1366, false, "1.jpg", 692, 461},  // 4.27: the picture's 768 pixels reduced
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.pixelWidth) + "x" + std::to_string(c.pixelHeight) +
                     (c.twiceThumbnail ? " with 1@2x.png" : ""));
        Strip strip;
        installPackPicture(strip.game().documents(), c.twiceThumbnail);
        auto& e = strip.game().engine();
        // Set before the strip is built, because the tile picks its file from the screen's scale
        // while it is being made, before anything is drawn.
        e.setContentArea({568, 320, c.pixelWidth, c.pixelHeight});
        strip.build(6, false, "org.test.pack",
                    [](PageView::CreateOptions& o) { o.directory = engine::BaseDir::documents; });
        MenuItem& tile = *strip.view.tile(1);
        EXPECT_EQ(tile.imagePath(), std::string("Resource/org.test.pack/Levels/") + c.file);
        EXPECT_FLOAT_EQ(tile.width(), 162);
        EXPECT_FLOAT_EQ(tile.height(), 108);
        // Nothing is decoded before the tile is drawn.
        EXPECT_TRUE(tile.isAsleep());
        EXPECT_EQ(tile.texture(), nullptr);
        // Drawing is what wakes the tile and decodes its picture. Its size in units stays 162
        // whatever the number of pixels decoded.
        e.graphics().renderFrame(e.stage());
        ASSERT_NE(tile.texture(), nullptr);
        EXPECT_EQ(tile.texture()->pixelWidth(), c.decodedWidth);
        EXPECT_EQ(tile.texture()->pixelHeight(), c.decodedHeight);
        EXPECT_FLOAT_EQ(tile.width(), 162);
        // A tile of a picture the pack lacks shows nothing and stays as it was made.
        EXPECT_FALSE(strip.view.tile(2)->isLoaded());
        EXPECT_EQ(strip.view.tile(2)->imagePath(), "Resource/org.test.pack/Levels/2.png");
    }
}

// --- Touch ---

TEST(PageView, sixUnitsSidewaysScrollTheStripAndTapNothing) {
    Strip strip;
    strip.build(48);
    strip.touch(engine::TouchPhase::began, {100, 100});
    EXPECT_FLOAT_EQ(strip.view.tile(1)->xScale, MenuItem::kPressedScale);
    // Six units sideways are enough for the strip to take the touch over: the tile drops its
    // pressed look at once and will not report a tap.
    strip.touch(engine::TouchPhase::moved, {94, 100});
    EXPECT_FLOAT_EQ(strip.view.tile(1)->xScale, 1);
    strip.touch(engine::TouchPhase::moved, {40, 100});
    strip.touch(engine::TouchPhase::ended, {40, 100});
    strip.game().advance(100);
    // The finger has travelled 60 units to the left by its release, so the content has to be well
    // past -40.
    EXPECT_LT(strip.contentX(), -40);
    EXPECT_TRUE(strip.tapped.empty());
}

TEST(PageView, aFingerThatWobbles40UnitsUpAndDownStillTaps) {
    Strip strip;
    strip.build(48);
    strip.touch(engine::TouchPhase::began, {100, 100});
    // The finger strays 40 units up and down but no more than 2 sideways, and only sideways
    // movement hands the touch to the strip.
    strip.touch(engine::TouchPhase::moved, {102, 60});
    strip.touch(engine::TouchPhase::moved, {98, 140});
    strip.touch(engine::TouchPhase::ended, {98, 140});
    EXPECT_EQ(strip.tapped, (std::vector<int>{1}));
    EXPECT_FLOAT_EQ(strip.view.tile(1)->xScale, 1);
    EXPECT_FLOAT_EQ(strip.contentX(), 0);
}

// --- Preview and jump ---

TEST(PageView, thePreviewStartsAFifthAlongAndUnlocksTheTilesAtItsEnd) {
    Strip strip;
    strip.build(48);
    // Puts the strip at its starting place for the preview; runPreview() then moves it back to 0
    // and calls back when it arrives.
    strip.view.prepareForPreview();
    const float contentWidth = strip.view.strip()->contentSize().x;
    EXPECT_FLOAT_EQ(strip.contentX(), -0.2f * contentWidth);
    int done = 0;
    strip.view.runPreview([&] { ++done; });
    // Tiles are locked while the preview runs, so this tap must not be reported. The same kind of
    // tap after the end is, which shows that the lock has been lifted.
    strip.game().tap(300, 100);
    EXPECT_TRUE(strip.tapped.empty());
    // The two waits bracket the end of the preview, which comes about a second after its start.
    strip.game().advance(950);
    EXPECT_EQ(done, 0);
    strip.game().advance(60);
    EXPECT_EQ(done, 1);
    EXPECT_FLOAT_EQ(strip.contentX(), 0);
    strip.game().tap(100, 100);
    EXPECT_EQ(strip.tapped, (std::vector<int>{1}));
}

TEST(PageView, scrollToLevelStopsAtTheThirdLastColumn) {
    Strip strip;
    strip.build(48);
    G().session.levelId = 48;
    strip.view.scrollToLevel();
    // Level 48 is in the last of 24 columns, but the jump goes no further than column 22, where 46
    // stands. Its left edge is at 50 + 21 * 182 = 3872, so the content goes to -3852 and the last
    // three columns show.
    EXPECT_FLOAT_EQ(strip.contentX(), 20 - strip.view.tile(46)->left());
    EXPECT_GT(strip.view.tile(48)->left(), strip.view.tile(46)->left());
    G().session.levelId = 1;
    strip.view.scrollToLevel();
    EXPECT_FLOAT_EQ(strip.contentX(), -30);  // the first column 20 units from the left edge
    // A level that the strip does not have leaves the position as it was.
    G().session.levelId = 99;
    strip.view.scrollToLevel();
    EXPECT_FLOAT_EQ(strip.contentX(), -30);
}

// --- Panel test and rest watch ---

TEST(PageView, thePanelTestIsFalseWhileASliverOfTheInlineTileShows) {
    Strip strip;
    strip.build(48);
    // A strip without an inline tile has nothing in the way of the panel, so the answer is true.
    EXPECT_TRUE(strip.view.canShowPanelAd());
    strip.build(48, true);
    const engine::Rect at = strip.view.inlineAd()->contentBounds();
    struct Case {
        float leftOnScreen;
        bool expected;
    };
    for (const Case& c :
         {Case{567, false}, Case{569, true}, Case{-at.width + 1, false}, Case{-at.width - 1, true}, Case{200, false}}) {
        // Moves the content so that the inline tile's left edge lands at the wanted place on the
        // 568 wide screen. At 567 one unit still shows and at 569 none; at the left side one unit
        // shows at 1 - width and none at -1 - width.
        strip.view.setContentPosition(c.leftOnScreen - at.x, 0);
        EXPECT_EQ(strip.view.canShowPanelAd(), c.expected) << c.leftOnScreen;
    }
}

TEST(PageView, theRestWatchReportsOnceAfterADragOnlyWithAnInlineTile) {
    for (bool withTile : {true, false}) {
        Strip strip;
        strip.build(48, withTile);
        int stops = 0;
        strip.view.scrollStopped = [&] { ++stops; };
        strip.game().drag({300, 160}, {100, 160}, 200);
        // The watch starts with the release of the drag, and only when there is an inline tile to
        // report for.
        EXPECT_EQ(strip.view.isWatching(), withTile);
        // Long enough for the strip to come to rest. The watch then reports a single time and
        // switches itself off; the strip scrolls just the same without it.
        strip.game().advance(3000);
        EXPECT_EQ(stops, withTile ? 1 : 0);
        EXPECT_FALSE(strip.view.isWatching());
        EXPECT_LT(strip.contentX(), -100);
    }
}

TEST(PageView, removalKeepsThePublishedOrder) {
    Strip strip;
    strip.build(6);
    strip.view.remove();
    // The strip and its tiles are gone, but the list in the session is separate and keeps the
    // build order, in which level 4 comes second.
    EXPECT_EQ(strip.view.strip(), nullptr);
    EXPECT_TRUE(strip.view.items().empty());
    ASSERT_EQ(G().session.items.size(), 6u);
    EXPECT_EQ(G().session.items[1].id, 4);
}

// --- Dormant options ---

TEST(PageView, hiddenLevelsShowTheHiddenTileForUnplayedPicturesOfTheGamesOwnListOnly) {
    Strip strip;
    // The entry for a picture is at its id minus 1, and 0 means not played.
    G().record.playedLevels.assign(48, 0);
    G().record.playedLevels[1] = 1;  // picture 2 was played
    const auto hidden = [](PageView::CreateOptions& o) { o.hiddenLevels = true; };
    strip.build(6, false, std::nullopt, hidden);
    EXPECT_EQ(strip.view.tile(1)->imagePath(), "Resource/Levels/hidden.png");
    EXPECT_EQ(strip.view.tile(2)->imagePath(), "Resource/Levels/2.png");
    EXPECT_TRUE(strip.view.tile(1)->isLoaded());
    strip.build(6, false, "org.test.pack", hidden);
    EXPECT_EQ(strip.view.tile(1)->imagePath(), "Resource/org.test.pack/Levels/1.png");
    // Only picture 1 still has an entry, a 0, and stays hidden. Picture 3 has none and shows its
    // normal thumbnail.
    G().record.playedLevels.resize(1);  // a short record: no entry is no 0
    strip.build(6, false, std::nullopt, hidden);
    EXPECT_EQ(strip.view.tile(1)->imagePath(), "Resource/Levels/hidden.png");
    EXPECT_EQ(strip.view.tile(3)->imagePath(), "Resource/Levels/3.png");
    strip.build(6);
    EXPECT_EQ(strip.view.tile(1)->imagePath(), "Resource/Levels/1.png");
}

TEST(PageView, aLevelIconShowsOnEveryTileUnderTheHiddenOnes) {
    Strip strip;
    G().config.levelIcon = "Resource/Levels/7.png";
    G().record.playedLevels.assign(48, 1);
    // Picture 4 is the unplayed one. The hidden tile takes precedence over the common icon, which
    // the other five show.
    G().record.playedLevels[3] = 0;
    strip.build(6, false, std::nullopt, [](PageView::CreateOptions& o) { o.hiddenLevels = true; });
    for (const auto& tile : strip.view.items())
        EXPECT_EQ(tile->imagePath(), tile->id == 4 ? "Resource/Levels/hidden.png" : "Resource/Levels/7.png")
            << tile->id;
    // The common icon also replaces the thumbnails of a pack.
    strip.build(6, false, "org.test.pack");
    for (const auto& tile : strip.view.items()) EXPECT_EQ(tile->imagePath(), "Resource/Levels/7.png");
}

TEST(PageView, aStaticStripDoesNotScrollByTouchButStillPreviewsAndJumps) {
    Strip strip;
    G().config.staticScrollView = true;
    strip.build(48);
    // The strip is locked against the finger, so neither the drag nor any run-out after it may
    // move the content.
    strip.game().drag({300, 160}, {100, 160}, 200);
    strip.game().advance(1000);
    EXPECT_FLOAT_EQ(strip.contentX(), 0);
    strip.view.prepareForPreview();
    strip.view.runPreview({});
    strip.game().advance(1100);
    EXPECT_FLOAT_EQ(strip.contentX(), 0);
    // The end of the preview unlocks the tiles but must leave this horizontal lock in place.
    EXPECT_TRUE(strip.view.strip()->isLocked(engine::widgets::ScrollAxis::horizontal));
    G().session.levelId = 25;
    strip.view.scrollToLevel();
    EXPECT_FLOAT_EQ(strip.contentX(), 20 - strip.view.tile(25)->left());
    // The tile's centre is given in the content's units, so the scroll position is added to get
    // the place on the screen. Tile 25 starts at 2234 and the content is at -2214, which puts the
    // centre at 2315 - 2214 = 101.
    strip.game().tap(strip.view.tile(25)->centre().x + strip.contentX(), 100);
    EXPECT_EQ(strip.tapped, (std::vector<int>{25})) << "tiles still take taps";
}

TEST(PageView, framesCycleOverTheTilesInBuildOrderAtTheConfiguredSize) {
    for (bool white : {false, true}) {
        Strip strip;
        strip.build(48, true, std::nullopt, [white](PageView::CreateOptions& o) {
            // 14 units larger than the 162 x 108 picture both ways, so the frame reaches 7 units
            // beyond it on each side.
            o.levelFrameConfig = LevelFrameConfig{176, 122, white};
        });
        const auto& items = strip.view.items();
        const auto& content = strip.view.strip()->content();
        for (std::size_t i = 0; i < items.size(); ++i) {
            const MenuItem& tile = *items[i];
            // There are six frames, given out by position in the build order and not by level id:
            // the seventh tile built gets frame 1 again.
            EXPECT_EQ(tile.frameNumber(), static_cast<int>(i % 6) + 1) << tile.id;
            const engine::Rect frame = tile.frame()->contentBounds();
            const engine::Rect picture = tile.contentBounds();
            EXPECT_FLOAT_EQ(frame.width, 176);
            EXPECT_FLOAT_EQ(frame.height, 122);
            EXPECT_NEAR(frame.x + frame.width / 2, picture.x + picture.width / 2, 0.01);
            EXPECT_NEAR(frame.y + frame.height / 2, picture.y + picture.height / 2, 0.01);
            EXPECT_GT(content.indexOf(tile.frame()), content.indexOf(&tile)) << "over the picture";
            EXPECT_EQ(tile.frameBacking() != nullptr, white);
            if (white) {
                // The white backing goes under the picture and has the picture's width, not the
                // frame's.
                EXPECT_LT(content.indexOf(tile.frameBacking()), content.indexOf(&tile)) << "under the picture";
                EXPECT_FLOAT_EQ(tile.frameBacking()->contentBounds().width, 162);
                EXPECT_FLOAT_EQ(tile.frameBacking()->contentBounds().x, picture.x);
            }
        }
        // The frames take no touches: a tap on one's rim taps its tile.
        const engine::Rect rim = strip.view.tile(1)->frame()->contentBounds();
        // The rim of tile 1 starts at 50 - 7 = 43, so the tap at 46 is 4 units outside the picture
        // and still has to count for the tile.
        strip.game().tap(rim.x + 3, rim.y + rim.height / 2);
        EXPECT_EQ(strip.tapped, (std::vector<int>{1}));
    }
    Strip plain;
    plain.build(6);
    EXPECT_EQ(plain.view.tile(1)->frame(), nullptr);
    EXPECT_EQ(plain.view.tile(1)->frameNumber(), 0);
}

TEST(PageView, theNamedDecorationDecoratesEveryTileAndTheGamesOwnNumbersThem) {
    Strip strip;
    std::vector<int> decorated;
    // Decorations are looked up by name in a registry that outlives this test. The function refers
    // to a local vector, so it is removed again below, before that vector goes out of scope.
    MenuItem::decorators().add(
        "recorder", [&decorated](MenuItem& tile, engine::widgets::ScrollView&) { decorated.push_back(tile.id); });
    G().config.useCustomMenuItem = "recorder";
    strip.build(6);
    EXPECT_EQ(decorated, (std::vector<int>{1, 4, 2, 3, 5, 6}));
    MenuItem::decorators().remove("recorder");

    // This name needs no registration in the test, as the game brings the decoration along. Frames
    // are switched on as well, so that the order of number and frame can be checked.
    G().config.useCustomMenuItem = "levelNumber";
    strip.build(6, false, std::nullopt, [](PageView::CreateOptions& o) {
        o.levelFrameConfig = LevelFrameConfig{162, 108, false};
    });
    // Belongs to the strip of the last build. After the next build() the content has to be fetched
    // again, as the count at the end does.
    const auto& content = strip.view.strip()->content();
    for (const auto& tile : strip.view.items()) {
        // The number is a child of the strip's content, not of its tile, so it is found by a name
        // that contains the level id.
        const engine::DisplayObject* number = nullptr;
        for (const auto& child : content.children())
            if (child->name == "level number " + std::to_string(tile->id)) number = child.get();
        ASSERT_NE(number, nullptr) << tile->id;
        EXPECT_EQ(badgeText(number), std::to_string(tile->id));
        const engine::Rect disc = number->contentBounds();
        const engine::Rect picture = tile->contentBounds();
        EXPECT_NEAR(disc.x, picture.x + 3, 1.01) << "at the top-left corner, inside the tile";
        EXPECT_NEAR(disc.y, picture.y + 3, 1.01);
        EXPECT_GT(content.indexOf(number), content.indexOf(tile->frame())) << "over the frame";
    }

    G().config.useCustomMenuItem = "noSuchDecoration";
    // Counted while numbers and frames are present. An unknown name is logged and the strip is
    // built anyway, with neither of them, so fewer children remain.
    const std::size_t before = strip.view.strip()->content().numChildren();
    strip.build(6);
    EXPECT_TRUE(strip.game().logged("No tile decoration named noSuchDecoration"));
    EXPECT_LT(strip.view.strip()->content().numChildren(), before);
}

}  // namespace
