#pragma once
// The pack grid (module `DlcView`): the body of the main menu when picture packs are on. One
// tile per catalogue entry (ContentHandler::init()), laid out in a scroll view over the whole
// content area (vertical only, 80 units free below, locked when there are 6 entries or fewer).
//
// A pack tile is its icon ("Dynamic_Content/Resource/Icons_Menu/<package>.jpg", else
// "defaulticon.jpg") scaled to the slot's icon width, a rounded heading bar over the icon's top
// with the pack title, a download arrow and, for a pack that is ready to play, a progress badge.
// A pack is ready when it has a downloaded-pack record or its catalogue `source` is "bundled".
// Ready: green (or the pack's own) opaque heading, opaque icon, no arrow, badge "<p>%"
// (invisible at 0 %); a press opens the level grid for the pack. Not ready: heading black at 60 %,
// icon at 60 %, arrow shown.
//
// Heading colours: the green of a ready pack is replaced by the pack's own colour for the packs
// with a colour in headingColour(); the heading of the promotion slot is black at 50 %.
//
// An entry with `source` "advertisement" holds the inline promotion tile (Widgets/InlineAd)
// when the ad manager's "menuScene" record is enabled; otherwise it takes no slot and the later
// entries move up (the last slot stays empty). A tile that cannot be made leaves its slot empty.
//
// Touch on a tile or its arrow: it shrinks to 98 % and holds the touch; a finger that moves more
// than 10 units vertically restores it and hands the touch to the scroll view; lifted on it, it
// acts: a ready pack opens, any other starts the download gate (DlcViewDownload.hpp). Touches on
// tiles never reach what lies below them.

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "Classes/Records.hpp"
#include "engine/audio/Audio.hpp"
#include "engine/core/Types.hpp"
#include "engine/display/Group.hpp"

namespace DlcView {

// Where the tiles go for n catalogue entries on a content area of the given size.
struct Layout {
    int columns = 2;
    float iconWidth = 160;
    float xStep = 200;
    float yStep = 150;
    float headingHeight = 30;
    float firstX = 0;  // centre of slot 1's icon, content units
    float firstY = 0;  // for more than 6 entries: from the top of the scrolled content
};

// Centre of a slot's icon.
struct Slot {
    float x = 0;
    float y = 0;
};

// Wide means width / height above 1.55. `keepClear` is a rectangle in the bottom-right of the
// content area that takes touches of its own (the menu's promotion corner): when the tiles in
// view would reach into it, the grid moves left, and shrinks if it must, so that its columns end
// clear of it.
Layout layoutFor(int entries, float contentWidth, float contentHeight, engine::Rect keepClear = {});
// Slot i counted from 1, row by row.
Slot slotAt(const Layout& layout, int index);

// A downloaded pack's level count: the length of its record's `levels` list when it has one,
// else its levelCount.
int levelCountOf(const DownloadedPack& record);
// The level count of a pack: a downloaded pack's record `levels` length, else its levelCount;
// the pack inside the application (no record): the length of G().record.levels.
int packLevelCount(const std::string& package);
// floor(pictures finished at least once / level count * 100); 0 when the count is 0.
int packProgressPercent(const std::string& package);

// The heading colour of a ready pack: its own from the table of pack colours (read from the
// build settings for the licensor pack), else the green (69, 167, 32).
engine::Color headingColour(const std::string& package);

struct DynamicUiConfig {
    std::optional<engine::audio::Sound> bgMusic;  // the menu's music on channel 1, or none
    engine::Rect keepClear;                       // see layoutFor; empty when nothing is there
};

// Adds the grid to `parent` and returns it (empty when the catalogue gives nothing). The grid
// belongs to `parent`; it lives as long as the menu screen.
engine::Group* create(engine::Group& parent, DynamicUiConfig config = {});

// Opens the level grid for a pack (fade, 100 ms), stopping and freeing `bgMusic` first: the
// bundled pack replaces G().record.levels by its configured row first when it has one; a downloaded
// pack passes `levels` of {id, "random"} for `levelCount`, by default its packLevelCount().
void openPack(const std::string& package, bool downloaded, const DynamicUiConfig& config = {},
              std::optional<int> levelCount = std::nullopt);

}  // namespace DlcView
