#pragma once
// The download overlay (module `downloader`): while a picture pack downloads and installs, a
// black layer at 75 % opacity covers the whole screen and takes every touch; in its middle,
// from top to bottom, the "downloading" text (string 91, size 18), a progress bar (an outline
// frame 150 x 10, line width 2, with a fill bar that grows from the frame's left edge) and the
// percentage (size 20), both texts in the game's display font. A close button (30 x 30) sits in
// the top right corner, 5 units from the top and right edges.
//
// One overlay at a time: show() while one is shown replaces it. The overlay lies in the
// engine's overlay layer, above the current screen, so a scene change does not remove it.

#include <functional>

namespace engine {
class Group;
class Rectangle;
class Text;
}  // namespace engine

namespace downloader {

// Frame size of the progress bar, content units.
inline constexpr float kBarWidth = 150;
inline constexpr float kBarHeight = 10;

// Builds and shows the overlay with the fill bar 1 wide and "0%". `onCancel` runs when the
// close button is released (it may hide the overlay).
void show(std::function<void()> onCancel);
// `pc` is the fraction done, from 0 to 1 (values outside are clamped): the fill bar becomes
// 150 x pc wide and the text the integer part of 100 x pc followed by "%". Nothing without an
// overlay.
void updateProgress(double pc);
// Removes everything the overlay shows and forgets it; nothing when none is shown.
void hide();

// The overlay's parts while it is shown (null otherwise).
engine::Group* group();
engine::Rectangle* fillBar();
engine::Text* percentText();

}  // namespace downloader
