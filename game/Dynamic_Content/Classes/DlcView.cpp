/*
 * Builds the menu's grid of picture packs and decides what a tap on a tile does. create reads the
 * catalogue, has layoutFor work out one Layout for the number of entries, and places a tile at
 * each slotAt position inside a scroll view. A downloaded or bundled pack opens through openPack,
 * while a tap on any other pack goes to downloadGate. The player record in G() tells which packs
 * are downloaded and how far each one is played. Tiles read it when they are built, so a later
 * change shows only in a newly created grid.
 */
#include "Dynamic_Content/Classes/DlcView.hpp"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <utility>

#include "Classes/AdManagerNew.hpp"
#include "Classes/Translation.hpp"
#include "Configs/DisplayFont.hpp"
#include "Configs/Settings.hpp"
#include "Dynamic_Content/Classes/ContentHandler.hpp"
#include "Dynamic_Content/Classes/DlcViewDownload.hpp"
#include "Dynamic_Content/DlcConfig.hpp"
#include "Globals.hpp"
#include "Services/Ads.hpp"
#include "Services/Texts.hpp"
#include "Widgets/InlineAd.hpp"
#include "engine/Engine.hpp"
#include "engine/display/Image.hpp"
#include "engine/display/RoundedRect.hpp"
#include "engine/display/Text.hpp"
#include "engine/scene/SceneManager.hpp"
#include "engine/widgets/ScrollView.hpp"

namespace DlcView {
namespace {

// Width over height: 568 by 320 gives 1.775 and is wide, 480 by 320 gives 1.5 and is not.
constexpr float kWideRatio = 1.55f;
constexpr float kBottomPadding = 80;
// Up to this many entries the grid does not scroll vertically.
constexpr int kLockedUpTo = 6;
constexpr const char* kIconFolder = "Dynamic_Content/Resource/Icons_Menu/";
constexpr const char* kArrowFile = "Resource/Images/Buttons/downloadbutton.png";
constexpr const char* kBadgeFile = "Resource/Images/Buttons/puzzlebadge.png";
constexpr engine::Color kAvailableHeading{69.0f / 255, 167.0f / 255, 32.0f / 255, 1};
constexpr float kUnavailableAlpha = 0.6f;
constexpr engine::Color kPromotionHeading{0, 0, 0, 0.5f};
constexpr float kPressedScale = 0.98f;
constexpr float kHandOverDistance = 10;
constexpr double kFadeTime = 100;
// The arrow and the badge grow with the icon's scale (the menu icons are large pictures shown
// small).
float artScale(const engine::Image& icon) { return icon.xScale; }

// The pointer leads into the player's list, so it is good only until that list changes. The first
// record with the id wins.
const DownloadedPack* recordOf(const std::string& package) {
    for (const DownloadedPack& record : G().record.downloadedAppIDs)
        if (record.id == package) return &record;
    return nullptr;
}

engine::Color rgb(int r, int g, int b) { return {r / 255.0f, g / 255.0f, b / 255.0f, 1}; }

// Press feedback shared by tiles and arrows: the object shrinks to 98 % of its scale while the
// finger is on it, gives a vertical drag to the scroll view and acts when the finger is lifted
// on it. The scale the object has now is the one it returns to.
engine::DisplayObject::TouchHandler pressHandler(engine::DisplayObject& object,
                                                 engine::Handle<engine::widgets::ScrollView> scroll,
                                                 std::function<void()> act) {
    const float rest = object.xScale;
    // Sets the scale outright instead of multiplying the present one, so repeated calls do not add
    // up: a rest scale of 0.5 gives 0.49 while pressed, then 0.5 again. The object is held by
    // reference and must outlive the handler.
    auto setPressed = [&object, rest](bool pressed) {
        object.xScale = object.yScale = pressed ? rest * kPressedScale : rest;
    };
    return [&object, scroll, setPressed, act = std::move(act)](const engine::TouchEvent& event) {
        auto& input = engine::current().input();
        const bool focused = input.focus(event.id) == &object;
        switch (event.phase) {
            case engine::TouchPhase::began:
                // With the focus taken, the rest of this touch comes to the object even when the
                // finger slides off it.
                input.setFocus(&object, event.id);
                setPressed(true);
                break;
            case engine::TouchPhase::moved:
                // A drag from y 100 to 111 hands the touch over, one to 110 does not. Sideways
                // movement is not looked at.
                if (focused && std::abs(event.position.y - event.start.y) > kHandOverDistance) {
                    setPressed(false);
                    // The object lets go of the touch before the scroll view takes it. After that
                    // `focused` is false here, so lifting the finger does not act.
                    input.setFocus(nullptr, event.id);
                    if (auto* view = scroll.get()) view->takeFocus(event);
                }
                break;
            case engine::TouchPhase::ended:
                setPressed(false);
                // Needs both a touch still held and a finger lifted inside the bounds; the focus
                // is released before act(), which may leave the scene.
                if (focused) {
                    input.setFocus(nullptr, event.id);
                    if (object.contentBounds().contains(event.position)) act();
                }
                break;
            case engine::TouchPhase::cancelled: setPressed(false); break;
        }
        return true;
    };
}

Layout makeLayout(int columns, float icon, float xStep, float yStep, float heading) {
    return Layout{.columns = columns, .iconWidth = icon, .xStep = xStep, .yStep = yStep, .headingHeight = heading};
}

// The shown icon: the pack's own picture, else the default one, as wide as the slot's icon.
// The files are several times larger than a tile: each is loaded with the pixels that width
// needs (about a twentieth of the memory), at its own content size.
engine::Image* addIcon(engine::Group& tile, const std::string& package, float width) {
    auto& graphics = engine::current().graphics();
    auto icon = std::make_unique<engine::Image>(graphics, kIconFolder + package + ".jpg", width);
    // The default picture replaces one that did not load. If it fails as well, the width test
    // below keeps the scale from a division by zero.
    if (!icon->isLoaded())
        icon = std::make_unique<engine::Image>(graphics, std::string(kIconFolder) + "defaulticon.jpg", width);
    // One factor for both directions keeps the proportions: a picture 300 wide in a slot of 140
    // gets about 0.467.
    if (icon->width() > 0) icon->xScale = icon->yScale = width / icon->width();
    return tile.insert(std::move(icon));
}

void addHeading(engine::Group& tile, const std::string& package, const Layout& layout, float iconTop, bool available) {
    auto* bar = tile.add<engine::RoundedRect>(layout.iconWidth, layout.headingHeight, 3.0f);
    // The bar overlaps the icon's top edge by 2: with the top at -47 and a height of 30, its
    // centre is -60 and it spans -75 to -45.
    bar->y = iconTop + 2 - layout.headingHeight / 2;
    bar->setFillColor(available ? headingColour(package) : engine::Color{0, 0, 0, kUnavailableAlpha});
    std::string title =
        services::translation() ? services::translation()->getStringFromPackage(package) : std::string();
    // Covers both a missing translation service and a package without a title.
    if (title.empty()) title = "?";
    engine::TextStyle style;
    style.font = kDisplayFont;
    style.size = layout.headingHeight / 2;
    auto* text = tile.add<engine::Text>(engine::current().graphics(), title, style);
    text->y = bar->y;
    const float room = layout.iconWidth - 10;
    // Titles shrink but never grow. On an icon 140 wide there is room for 130, so a text 150 wide
    // is scaled to about 0.867.
    if (text->width() > room && text->width() > 0) text->xScale = text->yScale = room / text->width();
}

engine::Group* addArrow(engine::Group& tile, const engine::Image& icon, bool available) {
    auto* group = tile.add<engine::Group>();
    group->name = "downloadArrow";
    // Offsets count from the tile's centre, where the icon sits: an icon shown 140 wide puts the
    // arrow 52.5 to the right.
    group->x = 0.375f * icon.width() * icon.xScale;
    group->y = 0.325f * icon.height() * icon.yScale;
    group->xScale = group->yScale = 3 * artScale(icon);
    auto* arrow = group->add<engine::Image>(engine::current().graphics(), kArrowFile);
    arrow->setSize(64, 64);
    arrow->y = 15;
    // The arrow is made for available packs too, only hidden, so addPackTile gets a group in
    // either case.
    group->isVisible = !available;
    return group;
}

void addBadge(engine::Group& tile, const engine::Image& icon, const std::string& package) {
    auto* badge = tile.add<engine::Group>();
    badge->name = "progressBadge";
    badge->x = 0.38f * icon.width() * icon.xScale;
    badge->y = 0.32f * icon.height() * icon.yScale;
    badge->rotation = -10;
    badge->xScale = badge->yScale = 3 * artScale(icon);
    badge->add<engine::Image>(engine::current().graphics(), kBadgeFile)->setSize(44.8f, 37.1f);
    const int percent = packProgressPercent(package);
    engine::TextStyle style;
    style.font = kDisplayFont;
    style.size = 14;
    badge->add<engine::Text>(engine::current().graphics(), std::to_string(percent) + "%", style)->name = "badgeText";
    // An unstarted pack keeps its badge object with the text "0%", but fully transparent.
    if (percent == 0) badge->alpha = 0;
}

void addPackTile(engine::widgets::ScrollView& scroll, const nlohmann::json& entry, const Layout& layout, Slot slot,
                 const DynamicUiConfig& config) {
    // saneApps has already checked the package and removed a source that is no text, so these
    // reads do not meet a wrong type.
    const std::string package = entry.value("package", std::string());
    const bool downloaded = recordOf(package) != nullptr;
    const bool available = downloaded || entry.value("source", std::string()) == "bundled";
    auto* tile = scroll.content().add<engine::Group>();
    tile->name = "pack:" + package;
    tile->x = slot.x;
    tile->y = slot.y;
    engine::Image* icon = addIcon(*tile, package, layout.iconWidth);
    icon->alpha = available ? 1 : kUnavailableAlpha;
    const float iconTop = -icon->height() * icon->yScale / 2;
    addHeading(*tile, package, layout, iconTop, available);
    engine::Group* arrow = addArrow(*tile, *icon, available);
    if (available) {
        addBadge(*tile, *icon, package);
        // The captures are copies, because the catalogue entry is gone once create returns.
        tile->setTouchHandler(
            pressHandler(*tile, &scroll, [package, downloaded, config] { openPack(package, downloaded, config); }));
        return;
    }
    // The address is read at the tap: a promotion document fetched meanwhile may move the packs.
    auto gate = [package, config] { downloadGate({package, G().promo.dlcUrlBase + package + ".zip"}, config); };
    tile->setTouchHandler(pressHandler(*tile, &scroll, gate));
    // The arrow has its own handler with its own rest scale, so pressing it scales the arrow and
    // not the tile, with the same action at the end.
    arrow->setTouchHandler(pressHandler(*arrow, &scroll, gate));
}

// The promotion slot: true when the entry takes a slot (the tile may still fail to be made).
bool addPromotionTile(engine::widgets::ScrollView& scroll, const Layout& layout, Slot slot, int entries) {
    const AdManagerNew* ads = services::adManager();
    const nlohmann::json record = ads ? ads->getConfigForAdType("menuScene") : nlohmann::json();
    // The boolean true is required: a missing key reads as null, and a text "true" or the number 1
    // does not pass.
    if (!record.is_object() || record.value("enabled", nlohmann::json()) != true) return false;
    auto tile = InlineAd::create(
        {.config = record,
         .scrollView = &scroll,
         .uiConfig = InlineAd::UiConfig{
             .width = layout.iconWidth, .headingHeight = layout.headingHeight, .headingFill = kPromotionHeading}});
    // The slot counts as taken although nothing is shown, so the next tile goes to the slot after
    // it.
    if (!tile) return true;
    tile->name = "promotionTile";
    tile->x = slot.x;
    tile->y = slot.y - (entries > kLockedUpTo ? 4.0f : 9.0f);
    scroll.content().insert(std::move(tile));
    return true;
}

}  // namespace

// The grid's numbers are drawn for landscape phones. On other screens: columns that would run
// past the sides shrink, icons, steps and headings alike, to the width less a margin; and a
// first row whose headings the menu's bunting (the top eighth of the overlay picture) would
// cover moves down below it.
void fitToScreen(Layout& layout, float contentWidth, float contentHeight) {
    constexpr float kSideMargin = 10;
    constexpr float kBuntingBand = 0.125f;   // of the content height
    constexpr float kIconAspect = 2.0f / 3;  // pack icons are 3:2 pictures
    // Measured from the first icon's left edge to the last one's right edge: three columns with
    // step 150 and icon 130 give 430.
    const float span = layout.xStep * static_cast<float>(layout.columns - 1) + layout.iconWidth;
    // On a width of 320 that span gets 300 / 430, about 0.698, so icons become about 90.7 wide and
    // steps 104.7. A grid that fits keeps a factor of 1 and is not enlarged.
    const float fit = std::min(1.0f, (contentWidth - 2 * kSideMargin) / span);
    if (fit < 1) {
        // Taken before the steps shrink, so the smaller grid stays centred where the larger one
        // was.
        const float centre = layout.firstX + layout.xStep * static_cast<float>(layout.columns - 1) / 2;
        layout.iconWidth *= fit;
        layout.xStep *= fit;
        layout.yStep *= fit;
        layout.headingHeight *= fit;
        layout.firstX = centre - layout.xStep * static_cast<float>(layout.columns - 1) / 2;
    }
    // Worked out after the shrinking, since smaller icons and headings start lower.
    const float headingTop = layout.firstY - layout.iconWidth * kIconAspect / 2 - layout.headingHeight + 2;
    const float band = kBuntingBand * contentHeight;
    // With firstY 75, an icon of 100 and a heading of 20 the heading starts at about 23.7. At a
    // height of 320 the band is 40, so the rows move down by about 16.3.
    if (headingTop < band) layout.firstY += band - headingTop;
}

// The columns end left of `keepClear` when a tile in view (its icon, with the download arrow that
// reaches past its bottom-right corner) would reach into it: the grid moves left as far as the
// side margin, and shrinks about its top-left corner for what is still missing.
void keepClearOf(Layout& layout, int entries, float contentHeight, engine::Rect keepClear) {
    constexpr float kSideMargin = 10;
    constexpr float kGap = 4;
    constexpr float kIconAspect = 2.0f / 3;
    constexpr float kArtOverhangRight = 0.05f;   // of the icon width
    constexpr float kArtOverhangBottom = 0.15f;  // of the icon width
    // An empty rectangle means nothing has to be kept clear. The column test guards slotAt, which
    // divides by the number.
    if (keepClear.empty() || layout.columns < 1) return;
    const float room = keepClear.x - kGap;
    const auto reaches = [&](int index) {
        const Slot slot = slotAt(layout, index);
        const float top = slot.y - layout.iconWidth * kIconAspect / 2 - layout.headingHeight;
        const float right = slot.x + layout.iconWidth * (0.5f + kArtOverhangRight);
        const float bottom = slot.y + layout.iconWidth * (kIconAspect / 2 + kArtOverhangBottom);
        // A tile counts when it starts above the bottom of the screen, passes the limit on the
        // right and reaches below the rectangle's top. Rows lying wholly above the rectangle do
        // not matter.
        return top < contentHeight && right > room && bottom > keepClear.y - kGap;
    };
    bool anyReaches = false;
    for (int index = 1; index <= entries && !anyReaches; ++index) anyReaches = reaches(index);
    if (!anyReaches) return;
    // Reads the layout afresh at each call, so it gives the last column's right edge before the
    // move, after it, and for the shrinking.
    const auto right = [&] {
        return layout.firstX + layout.xStep * static_cast<float>(layout.columns - 1) +
               layout.iconWidth * (0.5f + kArtOverhangRight);
    };
    const float left = layout.firstX - layout.iconWidth / 2;
    // Takes the smaller of what is needed and what the margin allows. Four columns with step 125,
    // icon 115 and firstX 96.5 end at 534.75; for a limit of 516 the grid moves 18.75 of the 29
    // available.
    const float shift = std::min(right() - room, std::max(0.0f, left - kSideMargin));
    layout.firstX -= shift;
    if (right() <= room) return;
    // With a limit of 500 the same grid moves the full 29 and still ends at 505.75, so it shrinks
    // by 490 / 495.75, about 0.988, and then ends at 500.
    const float fit = (room - kSideMargin) / (right() - kSideMargin);
    // The limit lies at or left of the side margin, where no positive size would fit, so the grid
    // stays as moved.
    if (fit <= 0) return;
    layout.iconWidth *= fit;
    layout.xStep *= fit;
    layout.yStep *= fit;
    layout.headingHeight *= fit;
    layout.firstX = kSideMargin + (layout.firstX - kSideMargin) * fit;
}

Layout layoutFor(int entries, float contentWidth, float contentHeight, engine::Rect keepClear) {
    // A height of 0 counts as not wide, which avoids the division.
    const bool wide = contentHeight > 0 && contentWidth / contentHeight > kWideRatio;
    const float cx = contentWidth / 2;
    const float cy = contentHeight / 2;
    Layout layout;
    // Five entries on a wide screen get three columns with icons of 140. Four entries on a
    // narrower one match no branch and fall through to the two large columns at the end, as one to
    // three entries do on either screen.
    if (wide && entries >= 4 && entries <= 6)
        layout = makeLayout(3, 140, 160, 150, 30);
    else if (wide && entries > 6)
        layout = makeLayout(4, 115, 125, 130, 20);
    else if (!wide && (entries == 5 || entries == 6))
        layout = makeLayout(3, 130, 150, 140, 30);
    else if (!wide && entries > 6)
        layout = makeLayout(3, 100, 140, 100, 20);
    else
        layout = makeLayout(2, 160, 200, 150, 30);
    // Centres the columns: three with step 150 around 240 give 240 - 225 + 75 = 90, so they stand
    // at 90, 240 and 390.
    layout.firstX = cx - layout.xStep * static_cast<float>(layout.columns) / 2 + layout.xStep / 2;
    if (wide && entries >= 4 && entries <= 6) layout.firstX -= 20;
    // Above six entries the grid scrolls and starts near the top. Up to six it is placed as two
    // rows around the middle: step 150 and heading 30 around 160 give rows at 100 and 250.
    if (entries > 6) {
        layout.firstY = 0.75f * layout.yStep;
    } else {
        layout.firstY = cy - layout.yStep / 2 + layout.headingHeight / 2;
        if (!wide && entries == 6) layout.firstY -= 30;
    }
    fitToScreen(layout, contentWidth, contentHeight);
    // Runs last because it tests the tiles with the sizes and row positions that fitToScreen
    // leaves.
    keepClearOf(layout, entries, contentHeight, keepClear);
    return layout;
}

// Slots count from 1, row by row: with three columns, slot 5 is the second column of the second
// row. The result is the centre of the icon, and `columns` must not be 0.
Slot slotAt(const Layout& layout, int index) {
    const int column = (index - 1) % layout.columns;
    const int row = (index - 1) / layout.columns;
    return {layout.firstX + layout.xStep * static_cast<float>(column),
            layout.firstY + layout.yStep * static_cast<float>(row)};
}

int levelCountOf(const DownloadedPack& record) {
    // A stored list of levels takes precedence over the stored number.
    if (record.levels && record.levels->is_array()) return static_cast<int>(record.levels->size());
    return record.levelCount;
}

int packLevelCount(const std::string& package) {
    if (const DownloadedPack* record = recordOf(package)) return levelCountOf(*record);
    // A package without a download record, such as a bundled one, gets the length of the player's
    // current `levels` list.
    return static_cast<int>(G().record.levels.size());
}

engine::Color headingColour(const std::string& package) {
    static const std::map<std::string, engine::Color> table{
        {"org.example.puzzles.pets", rgb(164, 108, 52)},  {"org.example.puzzles.wild", rgb(226, 128, 28)},
        {"org.example.puzzles.sea", rgb(30, 128, 200)},   {"org.example.puzzles.vehicles", rgb(206, 58, 48)},
        {"org.example.puzzles.space", rgb(108, 70, 188)}, {"org.example.puzzles.dinosaurs", rgb(36, 136, 96)},
    };
    if (auto it = table.find(package); it != table.end()) return it->second;
    const std::string licensor = Settings::text("licensorPackID");
    // The emptiness test keeps an unset licensor from matching a package without a name.
    if (!licensor.empty() && package == licensor) return rgb(214, 76, 156);
    return kAvailableHeading;
}

int packProgressPercent(const std::string& package) {
    const int total = packLevelCount(package);
    const nlohmann::json& map = G().record.highestPieces;
    // The total is tested because it is the divisor. contains() comes before the indexing, since
    // reading a missing key of a const json object with [] is undefined.
    if (total <= 0 || !map.is_object() || !map.contains(package) || !map[package].is_object()) return 0;
    const int completed = static_cast<int>(map[package].size());
    // Rounds down, so 100 shows only when all is done: 7 of 30 gives 23. More entries than levels
    // are capped at 100.
    return std::min(100, static_cast<int>(std::floor(100.0 * completed / total)));
}

engine::Group* create(engine::Group& parent, DynamicUiConfig config) {
    Globals& g = G();
    // Set when still empty, so building the grid again in the same session keeps the first time.
    if (!g.session.lastDownloadTime) g.session.lastDownloadTime = std::floor(engine::current().loop().systemTime());
    auto* grid = parent.add<engine::Group>();
    grid->name = "dlcView";
    const std::optional<nlohmann::json> catalogue = ContentHandler::init();
    // Without a usable catalogue the caller still gets a group, with no tiles in it.
    if (!catalogue || !catalogue->contains("apps") || !(*catalogue)["apps"].is_array()) return grid;
    const nlohmann::json& apps = (*catalogue)["apps"];
    auto& e = engine::current();
    const engine::ContentArea& area = e.contentArea();
    auto* scroll = grid->insert(std::make_unique<engine::widgets::ScrollView>(
        e.loop(), e.input(),
        engine::widgets::ScrollViewOptions{
            .width = area.width, .height = area.height, .horizontal = false, .bottomPadding = kBottomPadding}));
    scroll->name = "dlcScroll";
    scroll->anchorX = scroll->anchorY = 0;
    const int count = static_cast<int>(apps.size());
    if (count <= kLockedUpTo) scroll->setLocked(true, engine::widgets::ScrollAxis::vertical);
    // The count includes advertisement entries, so a promotion that is then switched off still has
    // a part in choosing the layout.
    const Layout layout = layoutFor(count, area.width, area.height, config.keepClear);
    int slot = 1;
    for (const nlohmann::json& entry : apps) {
        if (entry.value("source", std::string()) == "advertisement") {
            // The slot number moves on only when the entry took a slot, so a promotion that is
            // switched off leaves no gap between the packs.
            if (addPromotionTile(*scroll, layout, slotAt(layout, slot), count)) ++slot;
            continue;
        }
        addPackTile(*scroll, entry, layout, slotAt(layout, slot++), config);
    }
    return grid;
}

void openPack(const std::string& package, bool downloaded, const DynamicUiConfig& config,
              std::optional<int> levelCount) {
    nlohmann::json params = {{"appID", package}, {"fromMenu", true}};
    if (downloaded) {
        // A count passed by the caller goes before the one on record.
        params["levels"] = DlcConfig::randomLevels(levelCount.value_or(packLevelCount(package)));
    } else {
        const auto& rows = DlcConfig::config();
        // A bundled pack replaces the player's current `levels` when its configuration row has a
        // list; otherwise they stay as they were.
        if (auto row = rows.find(package); row != rows.end() && row->second.winParticles)
            G().record.levels = *row->second.winParticles;
        params["isBundled"] = true;
    }
    auto& e = engine::current();
    if (config.bgMusic) {
        // Playback stops before the music is disposed of. Without music in the configuration the
        // audio is left alone.
        e.audio().stop(1);
        e.audio().dispose(*config.bgMusic);
    }
    e.scenes().gotoScene("Scenes.LevelScene",
                         {.effect = engine::scene::Effect::fade, .time = kFadeTime, .params = std::move(params)});
}

}  // namespace DlcView
