// The pack grid: the layout cases for entry counts and screen shapes, the progress numbers of
// the badge, and the grid built from the build's catalogue (tiles, arrows, badges, heading
// colours, the promotion slot, press feedback, opening the bundled pack).

#include "Dynamic_Content/Classes/DlcView.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/AdManagerNew.hpp"
#include "GameServices.hpp"
#include "Globals.hpp"
#include "Promo/Classes/PromoInfo.hpp"
#include "Promo/PromoConfig.hpp"
#include "Widgets/InlineAd.hpp"
#include "engine/Engine.hpp"
#include "engine/display/RoundedRect.hpp"
#include "engine/display/Text.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/scene/SceneManager.hpp"
#include "engine/storage/Files.hpp"
#include "engine/widgets/ScrollView.hpp"
#include "support/game/HeadlessGame.hpp"

namespace {

// Stands in for the level grid; remembers the parameters it was entered with.
struct LevelGridStandIn : engine::scene::Scene {
    static nlohmann::json& lastParams() {
        static nlohmann::json params;
        return params;
    }
    void show(const engine::scene::SceneEvent& event) override {
        if (event.phase == engine::scene::Phase::will) lastParams() = event.params;
    }
};

struct LayoutCase {
    const char* name;
    int entries;
    float width, height;
    int columns;
    float icon, heading;
    std::vector<DlcView::Slot> slots;  // the first slots, centre of the icons
};

TEST(DlcViewLayout, SlotsForEntryCountsAndScreenShapes) {
    // 1136 x 640 is wide (1.775); 960 x 640 is not (1.5). Centre (568, 320) and (480, 320).
    const std::vector<LayoutCase> cases = {
        {"three wide", 3, 1136, 640, 2, 160, 30, {{468, 260}, {668, 260}, {468, 410}}},
        {"five wide", 5, 1136, 640, 3, 140, 30, {{388, 260}, {548, 260}, {708, 260}, {388, 410}}},
        // On the phone's own content area (568 x 320), where the bunting leaves the first row free.
        {"eight wide", 8, 568, 320, 4, 115, 20, {{96.5f, 97.5f}, {221.5f, 97.5f}, {471.5f, 97.5f}, {96.5f, 227.5f}}},
        {"four not wide", 4, 960, 640, 2, 160, 30, {{380, 260}, {580, 260}, {380, 410}}},
        {"five not wide", 5, 960, 640, 3, 130, 30, {{330, 265}, {480, 265}, {630, 265}, {330, 405}}},
        {"six not wide", 6, 960, 640, 3, 130, 30, {{330, 235}, {480, 235}, {630, 235}, {330, 375}}},
        // The first row at 75 would put its headings under the bunting (the top 80 units here),
        // so the rows move down by the difference.
        {"ten not wide",
         10,
         960,
         640,
         3,
         100,
         20,
         {{340, 131.33333f}, {480, 131.33333f}, {620, 131.33333f}, {340, 231.33333f}}},
    };
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(c.name);
        const DlcView::Layout layout = DlcView::layoutFor(c.entries, c.width, c.height);
        EXPECT_EQ(layout.columns, c.columns);
        EXPECT_FLOAT_EQ(layout.iconWidth, c.icon);
        EXPECT_FLOAT_EQ(layout.headingHeight, c.heading);
        for (std::size_t i = 0; i < c.slots.size(); ++i) {
            // "eight wide" lists slots 1, 2, 4, 5 to show the row wrap after four columns.
            const int index = (c.entries == 8 && i >= 2) ? static_cast<int>(i) + 2 : static_cast<int>(i) + 1;
            const DlcView::Slot slot = DlcView::slotAt(layout, index);
            EXPECT_FLOAT_EQ(slot.x, c.slots[i].x) << "slot " << index;
            EXPECT_FLOAT_EQ(slot.y, c.slots[i].y) << "slot " << index;
        }
    }
}

// On the content areas of real screens every column stays inside the width and the first row's
// headings clear the bunting along the top eighth.
TEST(DlcViewLayout, TheGridFitsTheScreensItWasNotDrawnFor) {
    struct Screen {
        float width, height;
    };
    for (const Screen screen : {Screen{568, 320}, Screen{480, 360}, Screen{320, 568}, Screen{320, 480}}) {
        for (int entries : {3, 5, 6, 8, 10}) {
            SCOPED_TRACE(testing::Message() << screen.width << "x" << screen.height << " with " << entries);
            const DlcView::Layout layout = DlcView::layoutFor(entries, screen.width, screen.height);
            const DlcView::Slot first = DlcView::slotAt(layout, 1);
            const DlcView::Slot last = DlcView::slotAt(layout, layout.columns);
            EXPECT_GE(first.x - layout.iconWidth / 2, 10 - 1e-3f);
            EXPECT_LE(last.x + layout.iconWidth / 2, screen.width - 10 + 1e-3f);
            const float headingTop = first.y - layout.iconWidth / 3 - layout.headingHeight + 2;
            EXPECT_GE(headingTop, screen.height / 8 - 1e-3f);
        }
    }
    // Where the screen has the room, the numbers stay as drawn: 568 x 320 with eight entries.
    const DlcView::Layout phone = DlcView::layoutFor(8, 568, 320);
    EXPECT_FLOAT_EQ(phone.iconWidth, 115);
    EXPECT_FLOAT_EQ(DlcView::slotAt(phone, 1).y, 97.5f);
}

// The promotion corner's icon in the bottom-right takes touches of its own: every tile in view
// (with the download arrow over its bottom-right corner) ends left of it or above it, the grid
// stays inside the side margin, and a grid that never reached the corner keeps its numbers.
TEST(DlcViewLayout, TilesInViewEndClearOfTheCorner) {
    struct Case {
        const char* name;
        float width, height;
        engine::Rect corner;
    };
    const std::vector<Case> cases = {
        {"phone", 568, 320, {505.3f, 237.1f, 58.5f, 58.5f}},
        {"tablet", 480, 360, {417.3f, 277.1f, 58.5f, 58.5f}},
        {"upright", 320, 568, {257.3f, 505.0f, 58.5f, 58.5f}},
        // A corner wider than moving the grid can clear: the grid also shrinks.
        {"wide corner", 568, 320, {380, 200, 180, 110}},
    };
    for (const Case& c : cases) {
        for (int entries : {3, 5, 6, 8, 10}) {
            SCOPED_TRACE(testing::Message() << c.name << " with " << entries);
            const DlcView::Layout plain = DlcView::layoutFor(entries, c.width, c.height);
            const DlcView::Layout layout = DlcView::layoutFor(entries, c.width, c.height, c.corner);
            bool reached = false;
            for (int index = 1; index <= entries; ++index) {
                const DlcView::Slot slot = DlcView::slotAt(layout, index);
                const float top = slot.y - layout.iconWidth / 3 - layout.headingHeight;
                if (top >= c.height) break;
                const float right = slot.x + layout.iconWidth * 0.55f;
                const float bottom = slot.y + layout.iconWidth * (1.0f / 3 + 0.15f);
                EXPECT_TRUE(right <= c.corner.x || bottom <= c.corner.y) << "slot " << index;
                // Before, with the few units of gap the grid keeps from the corner.
                const DlcView::Slot before = DlcView::slotAt(plain, index);
                const float beforeTop = before.y - plain.iconWidth / 3 - plain.headingHeight;
                reached = reached || (beforeTop < c.height && before.x + plain.iconWidth * 0.55f > c.corner.x - 4 &&
                                      before.y + plain.iconWidth * (1.0f / 3 + 0.15f) > c.corner.y - 4);
            }
            EXPECT_GE(DlcView::slotAt(layout, 1).x - layout.iconWidth / 2, 10 - 1e-3f);
            if (!reached) {
                EXPECT_FLOAT_EQ(layout.firstX, plain.firstX);
                EXPECT_FLOAT_EQ(layout.iconWidth, plain.iconWidth);
            }
        }
    }
    // At the phone's size the grid moves left to the margin and keeps nearly all of its size;
    // on the tablet's, moving is enough.
    const DlcView::Layout phone = DlcView::layoutFor(8, 568, 320, cases[0].corner);
    EXPECT_FLOAT_EQ(DlcView::slotAt(phone, 1).x - phone.iconWidth / 2, 10);
    EXPECT_GT(phone.iconWidth, 0.98f * 115);
    const DlcView::Layout tablet = DlcView::layoutFor(10, 480, 360, cases[1].corner);
    EXPECT_FLOAT_EQ(tablet.iconWidth, 100);
    EXPECT_LT(tablet.firstX, DlcView::layoutFor(10, 480, 360).firstX);
}

TEST(DlcViewProgress, BadgeNumbersFollowRecordsAndLevelList) {
    test::HeadlessGame game;
    Globals& g = G();
    g.record.downloadedAppIDs = {{"org.example.a", 24, std::nullopt},
                                 {"org.example.b", 24, nlohmann::json::array()},
                                 {"org.example.c", 5, std::nullopt}};
    for (int i = 0; i < 20; ++i) g.record.downloadedAppIDs[1].levels->push_back({{"id", i + 1}});
    g.record.highestPieces = {
        {"org.example.a", {{"1", "4"}, {"2", "4"}, {"3", "9"}, {"4", "4"}, {"5", "4"}, {"6", "4"}}},
        {"org.example.b", {{"1", "4"}}}};
    g.record.levels.assign(48, LevelRecord{});
    EXPECT_EQ(DlcView::packLevelCount("org.example.a"), 24);
    EXPECT_EQ(DlcView::packProgressPercent("org.example.a"), 25);  // 6 of 24
    EXPECT_EQ(DlcView::packLevelCount("org.example.b"), 20);       // the record's list wins
    EXPECT_EQ(DlcView::packProgressPercent("org.example.b"), 5);
    EXPECT_EQ(DlcView::packProgressPercent("org.example.c"), 0);    // nothing finished
    EXPECT_EQ(DlcView::packLevelCount("org.example.bundled"), 48);  // no record: the level list
    g.record.levels.clear();
    EXPECT_EQ(DlcView::packProgressPercent("org.example.bundled"), 0);  // no division by zero
}

engine::DisplayObject* findNamed(engine::DisplayObject& root, const std::string& name) {
    if (root.name == name) return &root;
    if (auto* group = dynamic_cast<engine::Group*>(&root)) {
        for (int i = 0; i < group->numChildren(); ++i)
            if (auto* found = findNamed(*group->child(i), name)) return found;
    }
    return nullptr;
}

TEST(DlcViewGrid, CatalogueTilesArrowsBadgesAndSlots) {
    test::HeadlessGame game;
    Globals& g = G();
    g.record.downloadedAppIDs = {{"org.example.puzzles.pets", 24, std::nullopt}};
    g.record.highestPieces = {
        {"org.example.puzzles.pets", {{"1", "4"}, {"2", "4"}, {"3", "4"}, {"4", "4"}, {"5", "4"}, {"6", "4"}}}};
    engine::Group root;
    engine::Group* grid = DlcView::create(root);
    ASSERT_NE(grid, nullptr);
    ASSERT_TRUE(g.session.lastDownloadTime.has_value());
    auto* scroll = dynamic_cast<engine::widgets::ScrollView*>(findNamed(*grid, "dlcScroll"));
    ASSERT_NE(scroll, nullptr);
    EXPECT_FALSE(scroll->isLocked(engine::widgets::ScrollAxis::vertical));  // ten entries scroll
    EXPECT_FALSE(scroll->canScrollHorizontally());

    auto* pets = findNamed(*grid, "pack:org.example.puzzles.pets");
    auto* sea = findNamed(*grid, "pack:org.example.puzzles.sea");
    ASSERT_NE(pets, nullptr);
    ASSERT_NE(sea, nullptr);
    EXPECT_FALSE(findNamed(*pets, "downloadArrow")->isVisible);
    EXPECT_TRUE(findNamed(*sea, "downloadArrow")->isVisible);
    EXPECT_EQ(findNamed(*sea, "progressBadge"), nullptr);
    ASSERT_NE(findNamed(*pets, "progressBadge"), nullptr);
    EXPECT_EQ(dynamic_cast<engine::Text*>(findNamed(*pets, "badgeText"))->text(), "25%");

    // Ten entries: the promotion (4th) takes no slot, so "sea" (5th entry) takes slot 4.
    const engine::ContentArea& area = engine::current().contentArea();
    const DlcView::Layout layout = DlcView::layoutFor(10, area.width, area.height);
    EXPECT_FLOAT_EQ(sea->x, DlcView::slotAt(layout, 4).x);
    EXPECT_FLOAT_EQ(sea->y, DlcView::slotAt(layout, 4).y);
}

engine::Color headingFill(engine::DisplayObject& tile) {
    auto* group = dynamic_cast<engine::Group*>(&tile);
    for (int i = 0; group && i < group->numChildren(); ++i)
        if (auto* bar = dynamic_cast<engine::RoundedRect*>(group->child(i))) return bar->fillColor();
    ADD_FAILURE() << "no heading bar";
    return {};
}

TEST(DlcViewGrid, HeadingsTakeThePackColourOnlyWhenReady) {
    test::HeadlessGame game;
    G().record.downloadedAppIDs = {{"org.example.puzzles.sea", 24, std::nullopt},
                                   {"org.example.puzzles.winter", 24, std::nullopt}};
    engine::Group root;
    engine::Group* grid = DlcView::create(root);
    const engine::Color green{69.0f / 255, 167.0f / 255, 32.0f / 255, 1};
    const engine::Color sea = DlcView::headingColour("org.example.puzzles.sea");
    EXPECT_NE(sea, green);
    EXPECT_NE(DlcView::headingColour(engine::current().system().settings().text("licensorPackID")), green);
    EXPECT_EQ(headingFill(*findNamed(*grid, "pack:org.example.puzzles.sea")), sea);
    EXPECT_EQ(headingFill(*findNamed(*grid, "pack:org.example.puzzles.winter")), green);  // no colour of its own
    EXPECT_EQ(headingFill(*findNamed(*grid, "pack:org.example.jigsaw")), green);          // bundled
    EXPECT_EQ(headingFill(*findNamed(*grid, "pack:org.example.puzzles.pets")), (engine::Color{0, 0, 0, 0.6f}));
}

// The catalogue's fourth entry is the promotion slot; ten entries on a wide screen.
TEST(DlcViewGrid, ThePromotionSlotHoldsTheTileOnlyWhenItsRecordIsEnabled) {
    struct Case {
        const char* name;
        bool enabled;
        bool document;  // the promotion document is loaded (else no app: no tile can be made)
        int seaSlot;    // where the entry after the promotion lands
    };
    for (const Case& c : {Case{"enabled", true, true, 5}, Case{"disabled", false, true, 4},
                          Case{"no tile can be made", true, false, 5}}) {
        SCOPED_TRACE(c.name);
        test::HeadlessGame game;
        PromoConfig::load();
        if (c.document)
            PromoInfo::setConfig(*engine::storage::readJson(
                engine::directories().resolve("Promo/Bundle/promoConfig.json", engine::BaseDir::resource)));
        GameServices::current().adManager = std::make_unique<AdManagerNew>();
        GameServices::current().adManager->menuSceneConfig = {{"enabled", c.enabled}, {"appId", 8}};
        engine::Group root;
        engine::Group* grid = DlcView::create(root);
        const engine::ContentArea& area = engine::current().contentArea();
        const DlcView::Layout layout = DlcView::layoutFor(10, area.width, area.height);
        auto* sea = findNamed(*grid, "pack:org.example.puzzles.sea");
        ASSERT_NE(sea, nullptr);
        EXPECT_FLOAT_EQ(sea->x, DlcView::slotAt(layout, c.seaSlot).x);
        EXPECT_FLOAT_EQ(sea->y, DlcView::slotAt(layout, c.seaSlot).y);
        auto* tile = dynamic_cast<InlineAd*>(findNamed(*grid, "promotionTile"));
        if (!c.enabled || !c.document) {
            EXPECT_EQ(tile, nullptr);
            continue;
        }
        ASSERT_NE(tile, nullptr);
        EXPECT_EQ(tile->style(), InlineAd::Style::pack);
        EXPECT_FLOAT_EQ(tile->x, DlcView::slotAt(layout, 4).x);
        EXPECT_FLOAT_EQ(tile->y, DlcView::slotAt(layout, 4).y - 4);  // more than six entries
    }
}

TEST(DlcViewTouch, ATilePressShrinksAndAVerticalDragScrollsInstead) {
    test::HeadlessGame game;
    game.engine().scenes().registry().add<LevelGridStandIn>("Scenes.LevelScene");
    G().record.levels.assign(48, LevelRecord{});
    DlcView::create(game.engine().sceneLayer());
    auto* bundled = findNamed(game.engine().sceneLayer(), "pack:org.example.jigsaw");
    auto* scroll = dynamic_cast<engine::widgets::ScrollView*>(findNamed(game.engine().sceneLayer(), "dlcScroll"));
    ASSERT_NE(bundled, nullptr);
    const engine::Rect r = bundled->contentBounds();
    const engine::Vec2 centre{r.x + r.width / 2, r.y + r.height / 2};
    auto& backend = game.backend();

    backend.touch(engine::TouchPhase::began, 1, centre);
    EXPECT_FLOAT_EQ(bundled->xScale, 0.98f);
    backend.touch(engine::TouchPhase::moved, 1, {centre.x + 30, centre.y + 8});  // sideways: still held
    EXPECT_FLOAT_EQ(bundled->xScale, 0.98f);
    backend.touch(engine::TouchPhase::moved, 1, {centre.x + 30, centre.y + 20});
    EXPECT_FLOAT_EQ(bundled->xScale, 1.0f);
    EXPECT_TRUE(scroll->isDragging());
    backend.touch(engine::TouchPhase::ended, 1, {centre.x + 30, centre.y + 20});
    game.settle();
    EXPECT_FALSE(engine::current().scenes().currentName().has_value()) << "a drag opens nothing";

    // The arrow of a pack to download starts the gate (no ads here: the wait rule answers).
    GameServices::current().LOGGER->setLogLevel(Logger::DUMP);
    auto* arrow = findNamed(*findNamed(game.engine().sceneLayer(), "pack:org.example.puzzles.pets"), "downloadArrow");
    const engine::Rect a = arrow->contentBounds();
    const float arrowScale = arrow->xScale;
    backend.touch(engine::TouchPhase::began, 1, {a.x + a.width / 2, a.y + a.height / 2});
    EXPECT_FLOAT_EQ(arrow->xScale, arrowScale * 0.98f);
    backend.touch(engine::TouchPhase::ended, 1, {a.x + a.width / 2, a.y + a.height / 2});
    EXPECT_FLOAT_EQ(arrow->xScale, arrowScale);
    EXPECT_TRUE(game.logged("No ad (pack 0, 30+s after start."));

    game.tap(centre.x, centre.y);
    game.settle();
    EXPECT_EQ(engine::current().scenes().currentName(), std::optional<std::string>("Scenes.LevelScene"));
}

TEST(DlcViewOpen, BundledPackReplacesLevelsAndOpensTheLevelGrid) {
    test::HeadlessGame game;
    Globals& g = G();
    game.engine().scenes().registry().add<LevelGridStandIn>("Scenes.LevelScene");
    g.record.levels.assign(48, LevelRecord{});
    DlcView::openPack("org.example.jigsaw", false);
    game.settle();
    EXPECT_EQ(engine::current().scenes().currentName(), std::optional<std::string>("Scenes.LevelScene"));
    EXPECT_EQ(g.record.levels.size(), 24u);
    EXPECT_EQ(DlcView::packLevelCount("org.example.jigsaw"), 24);
    const nlohmann::json bundled = LevelGridStandIn::lastParams();
    EXPECT_EQ(bundled.value("isBundled", false), true);
    EXPECT_EQ(bundled.value("appID", ""), "org.example.jigsaw");
    EXPECT_FALSE(bundled.contains("levels"));
}

// A downloaded pack whose record lists 20 levels opens with 20 "random" records.
TEST(DlcViewOpen, DownloadedPackPassesLevelsOfItsRecordLength) {
    test::HeadlessGame game;
    Globals& g = G();
    game.engine().scenes().registry().add<LevelGridStandIn>("Scenes.LevelScene");
    LevelGridStandIn::lastParams() = nullptr;
    g.record.downloadedAppIDs = {{"org.example.puzzles.pets", 24, nlohmann::json::array()}};
    for (int i = 0; i < 20; ++i) g.record.downloadedAppIDs[0].levels->push_back({{"id", i + 1}});
    DlcView::openPack("org.example.puzzles.pets", true);
    game.settle();
    const nlohmann::json downloaded = LevelGridStandIn::lastParams();
    ASSERT_TRUE(downloaded.contains("levels"));
    ASSERT_EQ(downloaded["levels"].size(), 20u);
    EXPECT_EQ(downloaded["levels"][19].value("id", 0), 20);
    EXPECT_EQ(downloaded["levels"][19].value("winParticle", ""), "random");
    EXPECT_EQ(downloaded.value("fromMenu", false), true);
}

}  // namespace
