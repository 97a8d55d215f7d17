/*
 * Puts a picture tile into a scroll view together with its optional backing, frame, progress badge
 * and count badge, and handles its touches. These extras are siblings of the tile in the strip,
 * not children, so the order in which create() adds them decides what covers what, and the tile's
 * pressed scale does not affect them. Badge contents come from the player record, looked up by
 * tile id and optionally by app id. A press takes the touch focus, after which the touch ends
 * either as a callback or as a drag handed to the strip.
 */
#include "Widgets/MenuItem.hpp"

#include <cmath>
#include <memory>

#include "Configs/DisplayFont.hpp"
#include "Globals.hpp"
#include "engine/Engine.hpp"
#include "engine/display/Group.hpp"
#include "engine/display/Rectangle.hpp"
#include "engine/display/RoundedRect.hpp"
#include "engine/display/Text.hpp"
#include "engine/widgets/ScrollView.hpp"

namespace {

constexpr float kProgressWidth = 45;
constexpr float kProgressHeight = 25;
constexpr float kProgressCorner = 2;
constexpr float kProgressStroke = 2;
constexpr engine::Color kProgressFill{0.19921875f, 0.59765625f, 0.19921875f, 1};
constexpr float kCountWidth = 38.4f;
constexpr float kCountHeight = 31.8f;
constexpr float kBadgeFontSize = 16;

// A stored progress value or count as text (the maps keep text; a number counts as well).
std::optional<std::string> entryText(const nlohmann::json& map, const std::optional<std::string>& appID,
                                     const std::string& key) {
    // With an app id the entry sits one level deeper: in {"8": {"3": "40"}}, appID "8" and key "3"
    // give "40". Without one, the key is looked up in the map directly.
    const nlohmann::json* table = &map;
    if (appID) {
        // The key must be known to exist before the next line: indexing a const json object with a
        // missing key is undefined.
        if (!map.is_object() || !map.contains(*appID)) return std::nullopt;
        table = &map[*appID];
    }
    if (!table->is_object() || !table->contains(key)) return std::nullopt;
    const nlohmann::json& v = (*table)[key];
    if (v.is_string()) return v.get<std::string>();
    if (v.is_number_integer()) return std::to_string(v.get<long long>());
    // Fractions are rounded, so 39.6 becomes "40" and 0.4 becomes "0". Integers have been handled
    // above, since is_number() is true for them too.
    if (v.is_number()) return std::to_string(static_cast<long long>(std::lround(v.get<double>())));
    return std::nullopt;
}

std::unique_ptr<engine::Text> badgeText(const std::string& text) {
    engine::TextStyle style;
    style.font = kDisplayFont;
    style.size = kBadgeFontSize;
    style.color = {1, 1, 1, 1};
    style.align = engine::TextAlign::center;
    return std::make_unique<engine::Text>(engine::current().graphics(), text, style);
}

}  // namespace

MenuItem::MenuItem(engine::Graphics& graphics, const Description& description)
    : engine::Image(
          graphics, description.image, description.directory, engine::Image::WhenShown{},
          description.fitToTile ? std::optional(engine::Vec2{description.width, description.height}) : std::nullopt),
      id(description.id),
      m_imagePath(description.image),
      m_frameNumber(description.frameNumber) {
    setSize(description.width, description.height);
    anchorX = 0;
    // x is always the left edge, while refPoint decides what y means. With y = 100 and height 60,
    // "TL" covers 100 to 160 and any other value covers 40 to 100.
    anchorY = description.refPoint == "TL" ? 0.0f : 1.0f;
    x = description.x;
    y = description.y;
    name = "tile " + std::to_string(description.id);
    setTouchHandler([this](const engine::TouchEvent& event) { return onTouch(event); });
}

// The strip owns everything made here, and the returned pointer is valid only while the tile stays
// in it. Order matters: backing, picture, frame, badges, each over the one before.
MenuItem* MenuItem::create(engine::widgets::ScrollView& strip, const Description& description, Callback callback,
                           bool progressIndicator, const std::optional<std::string>& appID,
                           const std::optional<LevelFrameConfig>& levelFrameConfig) {
    // The backing goes in first, so that it lies under the picture; it fills the picture's
    // place (its rounded corners and any transparency), and the frame covers its edges.
    engine::Rectangle* backing = nullptr;
    if (levelFrameConfig && levelFrameConfig->whiteBacking)
        backing = strip.add<engine::Rectangle>(description.width, description.height);
    auto* tile = strip.insert(std::make_unique<MenuItem>(engine::current().graphics(), description));
    tile->callback = std::move(callback);
    tile->m_strip = &strip;
    // Placed only now because the position comes from the tile's centre(), which does not exist
    // until the tile does. description.x and y will not do, as they name an edge or corner.
    if (backing) {
        backing->name = "tile backing " + std::to_string(tile->id);
        backing->setFillColor({1, 1, 1, 1});
        backing->x = tile->centre().x;
        backing->y = tile->centre().y;
        tile->m_backing = backing;
    }
    if (levelFrameConfig) tile->addFrame(strip, *levelFrameConfig, description.frameNumber);
    if (progressIndicator) tile->addBadges(strip, appID);
    // Comes last so that a decorator receives a tile with its callback, frame and badges already
    // in place.
    tile->decorate(strip);
    return tile;
}

void MenuItem::addFrame(engine::widgets::ScrollView& strip, const LevelFrameConfig& config, int number) {
    const std::string file = "Resource/Levels/frame" + std::to_string(number) + ".png";
    // Takes its size from the config, not from the tile, and shares the tile's centre, so a larger
    // frame sticks out evenly on all sides.
    auto* frame =
        strip.add<engine::Image>(engine::current().graphics(), file, engine::Vec2{config.width, config.height});
    frame->name = "tile frame " + std::to_string(id);
    frame->x = centre().x;
    frame->y = centre().y;
    // The frame is part of the tile: a touch on its rim is the tile's.
    frame->setTouchHandler([tile = engine::Handle<MenuItem>(this)](const engine::TouchEvent& event) {
        // The frame is a separate object in the strip, so it holds the tile through a handle; once
        // the tile is gone the touch is left unconsumed. onTouch() sets the focus to the tile, not
        // to the frame.
        MenuItem* owner = tile.get();
        return owner && owner->onTouch(event);
    });
    m_frame = frame;
}

void MenuItem::decorate(engine::widgets::ScrollView& strip) {
    const auto& decoration = G().config.useCustomMenuItem;
    if (!decoration) return;
    // A configured name with no registered decorator leaves the tile plain, just like no name at
    // all.
    if (const Decorator* decorator = decorators().find(*decoration)) (*decorator)(*this, strip);
}

// --- Touch ---

bool MenuItem::onTouch(const engine::TouchEvent& event) {
    // Returning false leaves the touch unconsumed. The flag is read on every event, so setting it
    // in the middle of a touch also stops the phases that follow.
    if (noTouches) return false;
    auto& input = engine::current().input();
    const bool focused = input.focus(event.id) == this;
    switch (event.phase) {
        case engine::TouchPhase::began:
            input.setFocus(this, event.id);
            m_touchStart = event.position;
            xScale = yScale = kPressedScale;
            return true;
        case engine::TouchPhase::moved:
            if (!focused) return false;
            // The limits differ by axis constant and must be exceeded, so a move of exactly the
            // limit is still a press.
            if (std::abs(event.position.x - m_touchStart.x) > kHandOverX ||
                std::abs(event.position.y - m_touchStart.y) > kHandOverY) {
                // The scale has to be restored before the focus goes: later events of this touch
                // find `focused` false and return without resetting it.
                xScale = yScale = 1;
                input.setFocus(nullptr, event.id);
                if (auto* strip = m_strip.get()) strip->takeFocus(event);
            }
            return true;
        case engine::TouchPhase::ended:
            if (!focused) return false;
            input.setFocus(nullptr, event.id);
            xScale = yScale = 1;
            // Called after the focus and scale are back to normal, and no member is read once it
            // returns. Keep it last, since the callback is free to change the screen.
            if (callback) callback(*this);
            return true;
        // Resets the scale even when the tile no longer has the focus, so a cancelled touch does
        // not leave it looking pressed.
        case engine::TouchPhase::cancelled: xScale = yScale = 1; return focused;
    }
    return false;
}

// --- Badges ---

void MenuItem::addBadges(engine::widgets::ScrollView& strip, const std::optional<std::string>& appID) {
    const std::string key = std::to_string(id);
    const auto progress = entryText(G().record.completionPercentages, appID, key);
    // No entry and "0" both mean no progress badge; a number that rounds to 0 counts as "0" too.
    // The count badge has no such test and appears for a stored 0.
    if (progress && *progress != "0") addProgressBadge(strip, *progress);
    if (const auto count = entryText(G().record.highestPieces, appID, key)) addCountBadge(strip, *count);
}

void MenuItem::addProgressBadge(engine::widgets::ScrollView& strip, const std::string& value) {
    auto* badge = strip.add<engine::Group>();
    badge->name = "progress badge " + std::to_string(id);
    // Both coordinates are the badge's centre, chosen so that it sits flush in the tile's lower
    // right corner. A tile with left 100 and width 80 gets x = 157.5, and the badge covers 135 to
    // 180.
    badge->x = left() + width() - kProgressWidth / 2;
    badge->y = bottom() - kProgressHeight / 2;
    auto* box = badge->add<engine::RoundedRect>(kProgressWidth, kProgressHeight, kProgressCorner);
    box->setFillColor(kProgressFill);
    box->setStrokeWidth(kProgressStroke);
    box->setStrokeColor({1, 1, 1, 1});
    badge->insert(badgeText(value + "%"));
    m_progressBadge = badge;
}

void MenuItem::addCountBadge(engine::widgets::ScrollView& strip, const std::string& count) {
    auto* badge = strip.add<engine::Group>();
    badge->name = "count badge " + std::to_string(id);
    // Lets the badge stick out past the tile's left edge by a tenth of its width, 3.84 units; its
    // centre is at left + 15.36. Its lower edge lines up with the tile's.
    badge->x = left() - 0.1f * kCountWidth + kCountWidth / 2;
    badge->y = bottom() - kCountHeight / 2;
    auto* picture = badge->add<engine::Image>(engine::current().graphics(), kCountBadge);
    picture->setSize(kCountWidth, kCountHeight);
    auto* text = badge->insert(badgeText(count));
    // Offsets the number from the middle of the badge picture, one unit left and three down.
    text->x = -1;
    text->y = 3;
    m_countBadge = badge;
}
