#pragma once
// One tile of the level scroller (module `MenuItem`): a picture's thumbnail with its progress
// badge and best-piece-count badge. It gives press feedback, hands a drag over to the strip and
// reports a tap.
//
// Touch (nothing while `noTouches` is set; every phase it handles is swallowed):
//   began     takes the touch's focus and shrinks to 0.98 of its size (about its anchor);
//   moved     more than kHandOverX units sideways or kHandOverY units up or down from where the
//             finger went down: back to full size and the touch goes to the strip, which
//             scrolls with the finger from then on (the tile gets "cancelled", no tap);
//   ended     back to full size, then `callback` runs with the tile.
//
// Badges (only with the progress indicator), keyed by the tile's `id` as decimal text in the
// progress maps completionPercentages and highestPieces (for a pack, the maps' entries under
// its identifier; a pack without an entry shows none):
//   progress   a value other than "0": a green 45 x 25 rounded box holding "<value>%", its
//              bottom-right corner on the tile's;
//   best count the puzzle badge (38.4 x 31.8) holding the count, its bottom edge on the tile's
//              and its left edge 10 % of its width left of the tile's left edge.
// Both are put into the strip right after their tile, so they lie above it and scroll with it.
//
// Dormant looks (off in this build):
//   frame      with a LevelFrameConfig: the picture "Resource/Levels/frame<k>.png" (k the
//              description's frameNumber) at the configured size, centred on the tile, over
//              the tile; with `whiteBacking` a white rectangle of the picture's size under it;
//   decoration with the global useCustomMenuItem naming one of decorators(): that function
//              runs with the finished tile and its strip, after the badges. The game's own is
//              "levelNumber": the tile's id on an orange disc at its top-left corner.
// A touch on the frame is the tile's; the backing and the decorations take none.

#include <functional>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "Configs/ConfigTypes.hpp"
#include "Configs/NamedFunctions.hpp"
#include "engine/core/Directories.hpp"
#include "engine/core/Lifetime.hpp"
#include "engine/display/Image.hpp"

namespace engine::widgets {
class ScrollView;
}

class MenuItem : public engine::Image {
public:
    static constexpr float kHandOverX = 5;  // content units, strictly more hands over
    static constexpr float kHandOverY = 50;
    static constexpr float kPressedScale = 0.98f;
    static constexpr const char* kCountBadge = "Resource/Images/Buttons/puzzlebadge.png";
    static constexpr const char* kHiddenImage = "Resource/Levels/hidden.png";
    static constexpr int kFrameCount = 6;  // frame1.png to frame6.png

    using Callback = std::function<void(MenuItem&)>;
    // Adds to a finished tile; what it makes goes into the strip, above the tile.
    using Decorator = std::function<void(MenuItem& tile, engine::widgets::ScrollView& strip)>;
    // The decorations that the global useCustomMenuItem can name; the game's own is "levelNumber".
    static NamedFunctions<Decorator>& decorators();

    // What a tile shows and where. `refPoint` "BL" anchors the picture at its bottom-left corner
    // (row 1), "TL" at its top-left corner (row 2); (x, y) is that corner on the strip.
    struct Description {
        std::string image;  // path of the thumbnail
        engine::BaseDir directory = engine::BaseDir::resource;
        // The image is a large picture (a pack's level picture) decoded, when the tile is first
        // drawn, at the tile's size on the screen's pixels, not a thumbnail shown as it is.
        bool fitToTile = false;
        float width = 0;  // content units
        float height = 0;
        float x = 0;
        float y = 0;
        int id = 0;  // 1-based position in the level list
        std::string refPoint = "BL";
        int frameNumber = 1;  // frame<k>.png, with a frame config
    };

    // `new` of the tile: makes it and puts it, then its badges, into `strip`, which also becomes
    // the strip that drags are handed to. Returns the tile (owned by the strip).
    static MenuItem* create(engine::widgets::ScrollView& strip, const Description& description, Callback callback,
                            bool progressIndicator, const std::optional<std::string>& appID,
                            const std::optional<LevelFrameConfig>& levelFrameConfig = std::nullopt);

    int id = 0;
    Callback callback;
    bool noTouches = false;

    // The badges; null when not shown.
    engine::DisplayObject* progressBadge() const { return m_progressBadge.get(); }
    engine::DisplayObject* countBadge() const { return m_countBadge.get(); }
    // The tile's edges on the strip.
    float left() const { return x - anchorX * width(); }
    float bottom() const { return y + (1 - anchorY) * height(); }
    engine::Vec2 centre() const { return {left() + width() / 2, bottom() - height() / 2}; }
    // The picture shown, as the description named it.
    const std::string& imagePath() const { return m_imagePath; }
    // The frame (its number, 0 without) and its white backing; null without a frame config.
    engine::DisplayObject* frame() const { return m_frame.get(); }
    int frameNumber() const { return m_frame ? m_frameNumber : 0; }
    engine::DisplayObject* frameBacking() const { return m_backing.get(); }

    const char* typeName() const override { return "menuItem"; }

    MenuItem(engine::Graphics& graphics, const Description& description);

private:
    bool onTouch(const engine::TouchEvent& event);
    void addBadges(engine::widgets::ScrollView& strip, const std::optional<std::string>& appID);
    void addProgressBadge(engine::widgets::ScrollView& strip, const std::string& value);
    void addCountBadge(engine::widgets::ScrollView& strip, const std::string& count);
    void addFrame(engine::widgets::ScrollView& strip, const LevelFrameConfig& config, int number);
    void decorate(engine::widgets::ScrollView& strip);

    std::string m_imagePath;
    int m_frameNumber = 0;
    engine::Vec2 m_touchStart;
    engine::Handle<engine::widgets::ScrollView> m_strip;  // where a drag is handed over
    engine::Handle<engine::DisplayObject> m_progressBadge;
    engine::Handle<engine::DisplayObject> m_countBadge;
    engine::Handle<engine::DisplayObject> m_frame;
    engine::Handle<engine::DisplayObject> m_backing;
};
