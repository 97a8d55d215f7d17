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
// (invisible at 0 %); a tap opens the level grid for the pack. Not ready: heading black at 60 %,
// icon at 60 %, arrow shown.
//
// Entries with `source` "advertisement" take no slot in this build (the grid goes on with the
// next entry in that slot), so the last slot stays empty.
// Not built yet: the inline promotion tile in its slot, the per-pack heading colours, the
// press feedback (shrink to 98 %, hand-over to the scroll view) and the download gate (ad
// prompt, ad, wait rule, download); a tap on a pack that is not ready does nothing.

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/audio/Audio.hpp"
#include "engine/display/Group.hpp"

namespace DlcView {

// Where the tiles go for n catalogue entries on a content area of the given size.
struct Layout {
    int columns = 2;
    float iconWidth = 160;
    float xStep = 200;
    float yStep = 150;
    float headingHeight = 30;
    float firstX = 0;   // centre of slot 1's icon, content units
    float firstY = 0;   // for more than 6 entries: from the top of the scrolled content
};

// Centre of a slot's icon.
struct Slot {
    float x = 0;
    float y = 0;
};

// Wide means width / height above 1.55.
Layout layoutFor(int entries, float contentWidth, float contentHeight);
// Slot i counted from 1, row by row.
Slot slotAt(const Layout& layout, int index);

// The level count of a pack: a downloaded pack's record `levels` length, else its levelCount;
// the pack inside the application (no record): the length of G().levels.
int packLevelCount(const std::string& package);
// floor(pictures finished at least once / level count * 100); 0 when the count is 0.
int packProgressPercent(const std::string& package);

struct DynamicUiConfig {
    std::optional<engine::audio::Sound> bgMusic;  // the menu's music on channel 1, or none
};

// Adds the grid to `parent` and returns it (empty when the catalogue gives nothing). The grid
// belongs to `parent`; it lives as long as the menu screen.
engine::Group* create(engine::Group& parent, DynamicUiConfig config = {});

// Opens the level grid for a pack (fade, 100 ms), stopping and freeing `bgMusic` first: the
// bundled pack replaces G().levels by its configured row first when it has one; a downloaded
// pack passes `levels` of {id, "random"} for its level count.
void openPack(const std::string& package, bool downloaded, const DynamicUiConfig& config = {});

}  // namespace DlcView
