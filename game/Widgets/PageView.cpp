// The level scroller: building the strip (background, rows, tiles, inline tile, overlay), the
// preview and the jump, the panel test, the rest watch and removal.

#include "Widgets/PageView.hpp"

#include <algorithm>
#include <memory>

#include "Globals.hpp"
#include "Services/Log.hpp"
#include "Widgets/InlineAd.hpp"
#include "engine/Engine.hpp"
#include "engine/display/Image.hpp"
#include "engine/storage/Files.hpp"

namespace {

// A full-screen picture with its top-left corner at the origin. It loads with the first frame,
// together with the tiles that frame shows.
void addFullScreen(engine::Group& parent, const std::string& path, engine::BaseDir base, const char* name) {
    auto& e = engine::current();
    auto* image = parent.add<engine::Image>(e.graphics(), path, base, engine::Image::WhenShown{},
                                            engine::Vec2{e.contentArea().width, e.contentArea().height});
    image->anchorX = image->anchorY = 0;
    image->name = name;
}

// Tests the one resolved path before an image is made for it, so that a pack without its own
// picture falls back to a shared one.
bool fileExists(const std::string& path, engine::BaseDir base) {
    return engine::storage::pathExists(engine::directories().resolve(path, base));
}

}  // namespace

// The two rows of the list, as level records in list order.
struct PageView::Rows {
    std::vector<LevelRecord> top;
    std::vector<LevelRecord> bottom;

    // Cuts the list into pages and splits each page between the rows. Eight levels in pages of 6
    // give a top row of 1, 2, 3, 7 and a bottom row of 4, 5, 6, 8. The page size is raised to at
    // least 1, since a step of 0 would keep the loop from ever ending.
    Rows(const std::vector<LevelRecord>& levels, int pageSize) {
        const std::size_t page = static_cast<std::size_t>(std::max(1, pageSize));
        for (std::size_t first = 0; first < levels.size(); first += page) {
            const std::size_t count = std::min(page, levels.size() - first);
            // Rounding up keeps the top row at least as long as the bottom one, so the centring
            // offset in buildTiles() is never negative.
            const std::size_t upper = (count + 1) / 2;
            for (std::size_t i = 0; i < count; ++i) (i < upper ? top : bottom).push_back(levels[first + i]);
        }
    }
    // A row has one gap fewer than tiles: three tiles of 162 take 486 + 40 = 526. The empty row is
    // answered first because `tiles - 1` is unsigned and would wrap round.
    static float width(std::size_t tiles, float tileWidth) {
        return tiles == 0 ? 0 : static_cast<float>(tiles) * tileWidth + kGap * static_cast<float>(tiles - 1);
    }
};

PageView::~PageView() = default;

// --- Building ---

void PageView::create(engine::Group& parent, CreateOptions options) {
    remove();
    auto& e = engine::current();
    // The order of insertion is the drawing order: background first, then the strip, and the
    // overlay last, above the tiles.
    addBackground(parent, options);
    engine::widgets::ScrollViewOptions view;
    view.width = e.contentArea().width;
    view.height = e.contentArea().height;
    view.vertical = false;
    view.rightPadding = kRightPadding;
    auto* strip = parent.insert(std::make_unique<engine::widgets::ScrollView>(e.loop(), e.input(), view));
    strip->name = "levelStrip";
    if (G().config.staticScrollView) strip->setLocked(true);
    // Must be set before buildTiles(), which reaches the strip through this handle without testing
    // it.
    m_strip = strip;
    if (const auto& decoration = G().config.useCustomMenuItem; decoration && !MenuItem::decorators().find(*decoration))
        services::LOGGER().warning("Core", "No tile decoration named " + *decoration);
    buildTiles(options);
    publishItems();
    addOverlay(parent, options);
}

void PageView::addBackground(engine::Group& parent, const CreateOptions& o) {
    if (o.appID) {
        const std::string own = "Resource/" + *o.appID + "/Backgrounds/floor_levelscene.jpg";
        if (fileExists(own, o.directory)) return addFullScreen(parent, own, o.directory, "levelBackground");
    }
    addFullScreen(parent, G().config.backgroundImageLevel, engine::BaseDir::resource, "levelBackground");
}

void PageView::addOverlay(engine::Group& parent, const CreateOptions& o) {
    if (o.appID) {
        const std::string own = "Resource/" + *o.appID + "/Backgrounds/overlay.png";
        if (fileExists(own, o.directory)) return addFullScreen(parent, own, o.directory, "levelOverlay");
        // A pack without its own overlay gets the packs' shared one and not the configured
        // picture, unlike the background, which falls back to the configured one.
        return addFullScreen(parent, "Resource/Images/Backgrounds/overlay_dlc.png", engine::BaseDir::resource,
                             "levelOverlay");
    }
    addFullScreen(parent, G().config.overlayImage, engine::BaseDir::resource, "levelOverlay");
}

// Builds the tiles in four runs with the inline tile between the second and third. The order of
// the runs becomes the order of `m_items`, on which the published order, the frame numbers and the
// limit in scrollToLevel() depend.
void PageView::buildTiles(const CreateOptions& o) {
    const Rows rows(o.levels, o.iconsPerPage);
    const float tileWidth = G().config.iconImage.width;
    const float step = tileWidth + kGap;
    const float topStart = kLeftMargin;
    // With five levels the rows hold 3 and 2 tiles, 526 and 344 wide at a tile width of 162, so
    // the bottom row starts at 50 + 91 = 141.
    const float bottomStart =
        kLeftMargin + (Rows::width(rows.top.size(), tileWidth) - Rows::width(rows.bottom.size(), tileWidth)) / 2;
    const std::size_t topHalf = rows.top.size() / 2;
    const std::size_t bottomHalf = rows.bottom.size() / 2;
    // `k` counts from the start of the whole row, so the later runs continue the columns of the
    // earlier ones and differ only by `shift`. At a step of 182 the third top tile lies at 50 +
    // 364 + shift.
    auto build = [&](const std::vector<LevelRecord>& row, std::size_t from, std::size_t to, float start, bool top,
                     float shift) {
        for (std::size_t k = from; k < to; ++k) addTile(o, row[k], start + step * static_cast<float>(k) + shift, top);
    };
    build(rows.top, 0, topHalf, topStart, true, 0);
    build(rows.bottom, 0, bottomHalf, bottomStart, false, 0);
    const float lastX = m_items.empty() ? kLeftMargin - step : m_items.back()->x;
    const float shift = addInlineAd(o, lastX);
    build(rows.top, topHalf, rows.top.size(), topStart, true, shift);
    build(rows.bottom, bottomHalf, rows.bottom.size(), bottomStart, false, shift);
}

namespace {

// Whether the thumbnail at `path` holds as many pixels as the tile covers on the screen: the
// pixels per unit of the variant the engine picks against the screen's larger scale (a thumbnail
// is stretched by both). A hair of tolerance keeps a 2x thumbnail on a 1.996x screen.
bool thumbnailIsSharp(const std::string& path, engine::BaseDir directory) {
    // A 2x variant passes up to a screen scale of 2.01, while a 1x variant fails at 2. When no
    // variant is found the answer is true, which makes chooseTilePicture() keep the thumbnail's
    // path and not look for the large picture.
    auto& graphics = engine::current().graphics();
    const auto variant = graphics.chooseVariant(path, directory);
    const engine::Vec2 s = graphics.contentScale();
    return !variant || variant->second + 0.01f >= std::max(s.x, s.y);
}

}  // namespace

// The picture a tile shows, where it lies, and whether it is decoded for the tile's size.
void PageView::chooseTilePicture(const CreateOptions& o, const LevelRecord& level, MenuItem::Description& d) {
    // The cases below are tried in order and the first match returns: hidden picture, common icon,
    // own thumbnail, pack picture. The defaults set here hold for all but the pack case.
    d.directory = engine::BaseDir::resource;
    d.fitToTile = false;
    if (o.hiddenLevels && !o.appID) {
        const auto& played = G().record.playedLevels;
        const auto index = static_cast<std::size_t>(level.id - 1);
        // Ids start at 1, so level 3 reads entry 2. A level beyond the end of the list has no
        // entry and is not hidden.
        if (level.id >= 1 && index < played.size() && played[index] == 0) {
            d.image = MenuItem::kHiddenImage;
            return;
        }
    }
    if (G().config.levelIcon) {
        d.image = *G().config.levelIcon;
        return;
    }
    const std::string number = std::to_string(level.id);
    if (!o.appID) {
        d.image = "Resource/Levels/" + number + ".png";
        return;
    }
    d.directory = o.directory;
    const std::string folder = "Resource/" + *o.appID + "/Levels/";
    d.image = folder + number + ".png";
    if (thumbnailIsSharp(d.image, d.directory)) return;
    const std::string picture = folder + number + ".jpg";
    // The description changes only once the large picture is known to exist; otherwise the tile
    // keeps the thumbnail, stretched.
    if (!engine::current().graphics().chooseVariant(picture, d.directory)) return;
    d.image = picture;
    d.fitToTile = true;
}

MenuItem* PageView::addTile(const CreateOptions& o, const LevelRecord& level, float x, bool topRow) {
    const auto& area = engine::current().contentArea();
    MenuItem::Description d;
    d.width = G().config.iconImage.width;
    d.height = G().config.iconImage.height;
    chooseTilePicture(o, level, d);
    // Counts the tiles built before this one: the first gets frame 1, the sixth 6 and the seventh
    // 1 again.
    d.frameNumber = static_cast<int>(m_items.size() % MenuItem::kFrameCount) + 1;
    d.x = x;
    // y grows downwards. On an area 640 high the top row's bottom edge lies at 310 and the bottom
    // row's top edge at 330; `refPoint` has to match, as it decides which corner y refers to.
    d.y = topRow ? area.height / 2 - kRowOffset : area.height / 2 + kRowOffset;
    d.id = level.id;
    d.refPoint = topRow ? "BL" : "TL";
    MenuItem* tile = MenuItem::create(*m_strip, d, o.callback, o.progressIndicator, o.appID, o.levelFrameConfig);
    // The strip owns the tile and the list holds only a handle, which is why the loops over
    // `m_items` test each entry before using it.
    m_items.emplace_back(tile);
    return tile;
}

// Places the inline promotion tile after the tile built last; answers how far later tiles move.
float PageView::addInlineAd(const CreateOptions& o, float lastTileX) {
    const nlohmann::json& record = o.levelSceneAdConfig;
    // Only a boolean true switches the tile on; a 1 or the text "true" does not. The object test
    // comes first because `value()` throws on any other kind of JSON.
    if (!record.is_object() || record.value("enabled", nlohmann::json(false)) != nlohmann::json(true)) return 0;
    auto tile = InlineAd::create({.config = record, .scrollView = m_strip.get(), .uiConfig = std::nullopt});
    if (!tile) return 0;
    tile->anchorX = 0;
    tile->anchorY = 0.5f;
    tile->x = lastTileX + G().config.iconImage.width + kGap;
    tile->y = engine::current().contentArea().height / 2;
    // Ownership passes to the strip here, so from now on the tile is reached through the returned
    // pointer and the handle.
    InlineAd* placed = m_strip->insert(std::move(tile));
    m_inlineAd = placed;
    // Listening starts only when an inline tile was placed, so a strip without one never starts
    // the rest watch. The subscription captures `this` and is dropped in remove().
    m_scrollListener =
        m_strip->addScrollListener([this](const engine::widgets::ScrollEvent& event) { onScroll(event.phase); });
    return placed->width() + kGap;
}

void PageView::publishItems() const {
    std::vector<Session::TileOrderEntry> order;
    for (const auto& tile : m_items)
        if (tile) order.push_back({tile->id});
    G().session.items = std::move(order);
}

// Returns the first match in build order, or null when no living tile has the id.
MenuItem* PageView::tile(int id) const {
    for (const auto& t : m_items)
        if (t && t->id == id) return t.get();
    return nullptr;
}

// --- Preview and jump ---

void PageView::prepareForPreview() {
    // The lock and the ignored touches last until the scroll of runPreview() completes, so a
    // caller has to follow up with that call.
    auto* strip = m_strip.get();
    if (!strip) return;
    for (const auto& t : m_items)
        if (t) t->noTouches = true;
    strip->setLocked(true);
    // The factor is negative because content moves left to show what lies further right: a content
    // width of 2000 gives x = -400.
    strip->setContentPosition({kPreviewStart * strip->contentSize().x, 0});
}

void PageView::runPreview(std::function<void()> callback) {
    auto* strip = m_strip.get();
    // Without a strip the function returns at once and `callback` is not called.
    if (!strip) return;
    strip->scrollTo({0, 0}, kPreviewTime, [this, callback = std::move(callback)] {
        for (const auto& t : m_items)
            if (t) t->noTouches = false;
        if (auto* s = m_strip.get(); s && !G().config.staticScrollView) s->setLocked(false);
        // Runs last, when the tiles and the lock are already restored.
        if (callback) callback();
    });
}

void PageView::scrollToLevel() {
    if (!G().session.levelId || !m_strip) return;
    const auto found =
        std::find_if(m_items.begin(), m_items.end(), [](const auto& t) { return t && t->id == *G().session.levelId; });
    if (found == m_items.end()) return;
    float x = (*found)->x;
    // Third-last is meant in build order, and with fewer than three tiles there is no limit. A
    // tile at 1000 with the third-last at 778 uses 778, so the content goes to 20 - 778 = -758.
    if (m_items.size() >= 3 && m_items[m_items.size() - 3]) x = std::min(x, m_items[m_items.size() - 3]->x);
    m_strip->setContentPosition({kScrollToLevelInset - x, m_strip->contentPosition().y});
}

bool PageView::canShowPanelAd() const {
    const InlineAd* tile = m_inlineAd.get();
    if (!tile) return true;
    const engine::Rect bounds = tile->contentBounds();
    // Only the horizontal position counts, and both comparisons are strict: a tile whose edge just
    // touches the screen's edge still counts as visible.
    return bounds.x > engine::current().contentArea().width || bounds.x + bounds.width < 0;
}

// --- Position, removal ---

engine::Vec2 PageView::getContentPosition() const { return m_strip ? m_strip->contentPosition() : engine::Vec2{}; }

void PageView::setContentPosition(float x, float y) {
    if (auto* strip = m_strip.get()) strip->setContentPosition({x, y});
}

void PageView::remove() {
    // The watch and the listener go first, so that taking the strip apart cannot trigger them.
    // With nothing built every step is a no-op, which lets create() call this each time.
    // `scrollStopped` is left as it is.
    stopWatch();
    m_scrollListener = {};
    for (const auto& t : m_items)
        if (t) t->removeSelf();
    if (auto* strip = m_strip.get()) strip->removeSelf();
    m_items.clear();
    m_strip = {};
    m_inlineAd = {};
}

// --- Rest watch ---

void PageView::onScroll(engine::widgets::ScrollPhase phase) {
    if (!m_inlineAd) return;
    if (phase == engine::widgets::ScrollPhase::began) stopWatch();
    // The strip may still be coasting when the touch ends, so this only begins the watch;
    // onFrame() decides when it rests.
    if (phase == engine::widgets::ScrollPhase::ended) startWatch();
}

void PageView::startWatch() {
    // Taken before the first frame, so a strip that no longer moves after the touch is found at
    // rest on that frame.
    m_lastX = getContentPosition().x;
    m_watch = engine::current().loop().onFrame([this](double) { onFrame(); });
    m_watching = true;
}

void PageView::stopWatch() {
    m_watch = {};
    m_watching = false;
}

void PageView::onFrame() {
    const float x = getContentPosition().x;
    // Positions of -100, -104 and -104 on successive frames mean rest at the third.
    if (x != m_lastX) {
        m_lastX = x;
        return;
    }
    // Without a handler the watch keeps running, so one set later is still told of the rest.
    if (!scrollStopped) return;
    // Stopped before the call, so one rest is reported once and the handler already finds
    // isWatching() false.
    stopWatch();
    scrollStopped();
}
