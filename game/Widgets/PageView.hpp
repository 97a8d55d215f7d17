#pragma once
// The level scroller (module `PageView`): the horizontal strip of picture tiles (MenuItem) that
// fills the level grid, two rows laid out page by page, with an optional inline promotion tile
// (InlineAd) in the middle of the strip, the grid's background and overlay, a scroll preview, a
// jump to the current picture and a watch that reports when the strip has come to rest.
//
// Layout (content units; W x H is the content area):
//   - pages of `iconsPerPage` levels; of each page the first half (rounded up) goes to row 1
//     (top), the rest to row 2, in list order (pages of 6: row 1 holds 1, 2, 3, 7, 8, 9, ...);
//   - tiles of iconImage's size (162 x 108), 20 apart; row 1 starts 50 from the strip's left
//     end, row 2 there plus half the difference of the row widths (a shorter row 2 is centred);
//   - row 1 stands on the line 10 above the middle of the screen, row 2 hangs from the line 10
//     below it.
// Build order, which is the tile order published as the global `items`: the first half
// (rounded down) of row 1, the first half of row 2, the inline tile (not in `items`), the rest
// of row 1, the rest of row 2. The inline tile's left edge stands 20 right of the tile built
// before it, centred on the screen's middle line; every later tile moves right by its width + 20.
//
// Dormant options (off in this build): with `hiddenLevels`, a tile of the game's own list whose
// entry in the global playedLevels is 0 shows "Resource/Levels/hidden.png"; otherwise, with the
// global levelIcon, every tile shows that picture; with the global staticScrollView the strip
// stays locked (the preview and the jump still move it); with `levelFrameConfig` each tile gets
// frame k = 1, 2, ... 6, 1, ... in build order (MenuItem.hpp).
//
// Rest watch (only while an inline tile exists): a touch on the strip stops it, the end of the
// touch starts it; each frame it reads the content x, and when that equals the previous frame's
// the strip is at rest: with `scrollStopped` set, the watch stops and calls it.
//
// Tile pictures: "Resource/Levels/<id>.png" for the game's own pictures; for a pack, its
// "Resource/<appID>/Levels/<id>.png" where that thumbnail (or its @2x / @4x variant) has as many
// pixels as the tile covers on the screen, else the pack's full picture "Levels/<id>.jpg" decoded
// at the tile's size on the screen's pixels (packs bring 162 x 108 thumbnails only, which a
// high-density screen would blow up), when the tile is first drawn.
//
// The strip and its tiles belong to the parent group given to create(); remove() takes them
// away. The global `items` keeps the last strip's order after remove().

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Classes/Records.hpp"
#include "Configs/ConfigTypes.hpp"
#include "Widgets/MenuItem.hpp"
#include "engine/core/Directories.hpp"
#include "engine/core/Lifetime.hpp"
#include "engine/core/Subscription.hpp"
#include "engine/display/Group.hpp"
#include "engine/widgets/ScrollView.hpp"

class InlineAd;

class PageView {
public:
    static constexpr float kGap = 20;  // between tiles and between the rows
    static constexpr float kLeftMargin = 50;
    static constexpr float kRightPadding = 100;    // free space after the content
    static constexpr float kRowOffset = 10;        // rows' lines above and below the middle
    static constexpr double kPreviewTime = 1000;   // ms
    static constexpr float kPreviewStart = -0.2f;  // of the content width
    static constexpr float kScrollToLevelInset = 20;

    struct CreateOptions {
        MenuItem::Callback callback;  // a tile tap
        int iconsPerPage = 6;
        std::optional<std::string> appID;                       // the open pack; none: the game's own
        engine::BaseDir directory = engine::BaseDir::resource;  // where the pack's files lie
        std::vector<LevelRecord> levels;
        bool progressIndicator = true;
        bool hiddenLevels = false;                                     // unplayed pictures hidden; off in this build
        nlohmann::json levelSceneAdConfig = nlohmann::json::object();  // {enabled, appId} or {}
        std::optional<LevelFrameConfig> levelFrameConfig;              // a frame round each tile; off in this build
    };

    PageView() = default;
    ~PageView();
    PageView(const PageView&) = delete;
    PageView& operator=(const PageView&) = delete;

    // Builds background, strip, tiles, inline tile and overlay into `parent` (replacing a strip
    // built before) and publishes `items`.
    void create(engine::Group& parent, CreateOptions options);

    // Locks the strip, makes every tile ignore touches and jumps the content to a fifth of the
    // content width along.
    void prepareForPreview();
    // Scrolls the content back to x = 0 over 1000 ms; then the tiles take touches again, the
    // strip unlocks and `callback` (when given) runs. Nothing runs when the strip is removed first.
    void runPreview(std::function<void()> callback);
    // With `levelId` set and a tile carrying it: the content jumps so that the tile's column,
    // but never one right of the third-last tile's, starts 20 units from the screen's left edge.
    void scrollToLevel();
    // True when there is no inline tile or no part of it is on screen.
    bool canShowPanelAd() const;
    // Stops the watch, removes the strip with its tiles and badges, starts an empty tile list.
    void remove();
    engine::Vec2 getContentPosition() const;
    void setContentPosition(float x, float y);

    // Called when the strip comes to rest (see the rest watch); the level grid sets or clears it.
    std::function<void()> scrollStopped;

    // --- State ---
    const std::vector<engine::Handle<MenuItem>>& items() const { return m_items; }
    MenuItem* tile(int id) const;
    engine::widgets::ScrollView* strip() const { return m_strip.get(); }
    InlineAd* inlineAd() const { return m_inlineAd.get(); }
    bool isWatching() const { return m_watching; }

private:
    struct Rows;
    void addBackground(engine::Group& parent, const CreateOptions& o);
    void addOverlay(engine::Group& parent, const CreateOptions& o);
    void buildTiles(const CreateOptions& o);
    float addInlineAd(const CreateOptions& o, float lastTileX);
    MenuItem* addTile(const CreateOptions& o, const LevelRecord& level, float x, bool topRow);
    static void chooseTilePicture(const CreateOptions& o, const LevelRecord& level, MenuItem::Description& d);
    void publishItems() const;
    void onScroll(engine::widgets::ScrollPhase phase);
    void startWatch();
    void stopWatch();
    void onFrame();

    engine::Handle<engine::widgets::ScrollView> m_strip;
    engine::Handle<InlineAd> m_inlineAd;
    std::vector<engine::Handle<MenuItem>> m_items;
    engine::Subscription m_scrollListener;
    engine::Subscription m_watch;
    bool m_watching = false;
    float m_lastX = 0;
};
