#pragma once
// The play screen's piece-count chooser: a dimmed full-screen backdrop that swallows every
// touch, a white rounded box in the middle, a row of seven count images (6, 9, 12, 16, 30, 56,
// 72 pieces) and a close control near the box's top-right corner.
//
// The overlay only shows itself and animates; what a choice or a close means for the board is
// the owner's (the callbacks below). While its alpha is 0 it takes no touches at all.
//
// Timeline of a choice of n, from the release of its image (ms):
//   0        every count image is disabled and raised to the front, the chosen one on top;
//            onChoose(n) runs; the close control turns transparent
//   0..500   the six other images fly, in list order, to `target` (the pieces button), each
//            starting 100 ms after the previous and scaling to the button's width, 300 ms each,
//            in-out quadratic
//   100..500 the box shrinks to 0.001 of its size (in-back)
//   500..900 the whole overlay fades to 0
//   600..900 the chosen image flies last
//   900      everything is put back for the next opening: box at full size, close control
//            opaque, each image at full size in its place and enabled
//
//   PieceCountOverlay overlay(scene.view(), {.target = {x, y}, .targetWidth = 32,
//                                            .onChoose = ..., .onClose = ...});

#include <array>
#include <functional>

#include "Configs/PieceGrids.hpp"
#include "engine/core/Events.hpp"
#include "engine/core/Types.hpp"
#include "engine/display/Group.hpp"

class PieceCountOverlay {
public:
    // One choice per cut, fewest pieces first.
    static constexpr std::array<int, kPieceGrids.size()> kCounts = [] {
        std::array<int, kPieceGrids.size()> counts{};
        for (std::size_t i = 0; i < counts.size(); ++i) counts[i] = kPieceGrids[i].count;
        return counts;
    }();
    static constexpr float kBackdropAlpha = 0.6f;
    static constexpr float kBoxWidth = 450, kBoxHeight = 125, kBoxCornerRadius = 10;
    // Centres 60 units apart; each image 2 units narrower than that, so that no count's touch
    // area reaches into its neighbour's.
    static constexpr float kImageSize = 58, kImageSpacing = 60;
    // Room kept between the box and the edges of a content area narrower than the box.
    static constexpr float kFitMargin = 10;
    static constexpr float kPressedScale = 0.98f;
    static constexpr double kOpenTime = 250, kCloseTime = 250;                           // ms
    static constexpr double kFlyTime = 300, kFlyStagger = 100;                           // ms
    static constexpr double kBoxDelay = 100, kBoxShrinkTime = 400, kFadeAwayTime = 400;  // ms
    static constexpr float kBoxShrunkScale = 0.001f;

    struct Options {
        engine::Vec2 target;                       // where the count images fly to, content units
        float targetWidth = 32;                    // the width they shrink to there, content units
        bool visible = false;                      // alpha 1 at creation (the first visit), else 0
        bool showClose = false;                    // the close control at creation
        std::function<void(int pieces)> onChoose;  // runs at the release of an enabled image
        std::function<void()> onClose;             // a touch-down on the close control while shown
    };

    // Builds the overlay as the topmost child of `parent`, which owns it.
    PieceCountOverlay(engine::Group& parent, Options options);

    // Fades in over 250 ms (out-quadratic), with or without the close control.
    void open(bool showClose);
    // The plain close: fades to alpha 0 over 250 ms.
    void fadeOut();
    // The choice of `pieces` (one of kCounts) as a release of its image runs it; ignored while
    // the images are disabled or for another count.
    void choose(int pieces);

    float alpha() const { return m_group ? m_group->alpha : 0; }
    bool isShown() const { return alpha() > 0; }
    // Whether the images take touches (false from a choice until its animation has ended).
    bool imagesEnabled() const;
    engine::Group* group() const { return m_group.get(); }
    engine::DisplayObject* box() const { return m_box.get(); }
    engine::DisplayObject* closeControl() const { return m_close.get(); }
    // The image of kCounts[index], or null.
    engine::DisplayObject* countImage(std::size_t index) const;
    // Removes the overlay from the display tree (its transitions stop with it).
    void remove();

private:
    struct CountImage {
        int pieces = 0;
        engine::Vec2 home;  // its place in the row
        bool enabled = true;
        engine::Handle<engine::DisplayObject> image;
    };

    void makeBackdrop();
    void makeBox();
    void makeCountImages();
    void makeCloseControl(bool shown);
    bool onCountTouch(CountImage& count, const engine::TouchEvent& event);
    void flyAway(CountImage& count, double delay);
    void putBack();

    Options m_options;
    engine::Vec2 m_centre;
    engine::Handle<engine::Group> m_group;
    engine::Handle<engine::DisplayObject> m_box;
    engine::Handle<engine::Group> m_close;
    std::array<CountImage, kCounts.size()> m_counts;
    float m_fit = 1;  // the box, its row and its close control shrunk to a narrow content area
};
