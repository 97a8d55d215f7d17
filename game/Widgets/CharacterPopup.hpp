#pragma once
// The character popup: the shape shared by the rate-the-app prompt (RatingPopup) and the consent
// prompt (AdPopup). An animated character stands in the bottom-right corner of the screen at half
// scale, a speech bubble with a text and two buttons grows beside it, and a backdrop dims the host
// screen while the popup is up.
//
// The popup is a display group covering the content area. Parked, it lies 150 units below its
// shown place (the character wholly below the bottom edge) with the bubble hidden. States:
//   parked -> coming up (slide, then bubble growth) -> up -> going down (bubble shrink, then
//   slide) -> parked, and then the close callback runs.
// While a show or hide animation runs, show requests are ignored. cancel() freezes the popup in
// whatever state it finds (the host calls it when its screen is left).
//
// Host screen's calling order: make the popup (RatingPopup::create / AdPopup::create) and add it
// to the screen's group; when due, setOnCloseCallback (usually hiding the backdrop), then
// showDarkBox(screen group), then show(true).
//
// Buttons take the touch focus when a touch begins on them and act when that touch ends while
// they still hold the focus, and only while the popup is up (bubble shown, no animation
// running). The character has no touch action.

#include <functional>
#include <memory>
#include <string>

#include "engine/anim/Transition.hpp"
#include "engine/audio/Audio.hpp"
#include "engine/core/Lifetime.hpp"
#include "engine/core/Loop.hpp"
#include "engine/display/Group.hpp"

namespace engine {
class Image;
class Rectangle;
}  // namespace engine

class CharacterPopup : public engine::Group {
public:
    // Vertical offset of the parked popup, content units.
    static constexpr float kParkedOffset = 150;
    // The backdrop: black at this opacity, faded in and out over kDarkBoxFadeMs (quadratic out).
    static constexpr float kDarkBoxAlpha = 0.75f;
    static constexpr double kDarkBoxFadeMs = 250;
    // One cycle of the character's two frames, ms.
    static constexpr double kFrameCycleMs = 600;

    // The character: a two-frame sheet laid out side by side, and its sound.
    struct Character {
        std::string sheet;  // resource path of the sheet picture
        float frameWidth = 0;
        float frameHeight = 0;
        std::string sound;  // resource path of the sound played when the popup comes up
    };
    // Where the bubble stands, relative to the character's shown (half-scale) size.
    struct BubbleLayout {
        float width = 0;  // content units
        float height = 0;
        float rightOffset = 0;   // bubble's right edge: this many character widths left of the screen's right edge
        float centreHeight = 0;  // bubble's centre: this many character heights above the bottom edge
    };
    // Animation times in ms; every tween uses back-out on the way up and back-in on the way down.
    struct Timings {
        double slideUp = 700;
        double slideDelay = 100;
        double grow = 200;
        double shrink = 300;
        double slideDown = 300;
    };
    // One of the two bubble buttons.
    struct ButtonLook {
        std::string label;
        bool green = false;  // true: green with a white label; false: white with a black label
        float labelSize = 12;
        std::function<void()> action;
    };

    ~CharacterPopup() override;

    // true brings the popup up, false takes it down; see the class comment. `skipTracking` only
    // matters to the rate prompt (no analytics event on the way down).
    virtual void show(bool show = false, bool skipTracking = false);
    // The function run once the popup has come down; replaces any earlier one. Empty: none.
    void setOnCloseCallback(std::function<void()> callback) { m_onClose = std::move(callback); }
    // Adds the backdrop to `parent` on top of everything there and brings this popup in front of
    // it (the popup should live in `parent`). The backdrop covers the content area, takes every
    // touch and fades in from transparent.
    void showDarkBox(engine::Group& parent);
    // Fades the backdrop out, removes it, then runs `callback` (when given). Without a backdrop
    // the callback runs at once.
    void hideDarkBox(std::function<void()> callback = {});
    // Stops the running show or hide animation and the backdrop's fade where they are, stops the
    // character's sound when it plays and frees it.
    virtual void cancel();

    // --- State, for hosts and tests ---
    const Character& characterLook() const { return m_look; }
    bool isAnimating() const { return m_animation.pending(); }
    bool isBubbleVisible() const { return m_bubble && m_bubble->isVisible; }
    bool isUp() const { return isBubbleVisible() && !isAnimating(); }
    // The bubble's scale when up: 1, or less on a screen too narrow for the whole bubble.
    float bubbleScale() const { return m_bubbleScale; }
    engine::Group* bubble() const { return m_bubble; }
    engine::Image* character() const { return m_character; }
    engine::Rectangle* darkBox() const { return m_darkBox.get(); }
    // The channel the character's sound plays on; 0 when it does not play.
    int soundChannel() const { return m_soundChannel; }
    // The buttons, in the order they were added (for tests and the driver).
    engine::DisplayObject* button(int index) const;

protected:
    CharacterPopup(const Character& character, const BubbleLayout& layout, Timings timings);

    // Puts the bubble's text above the buttons, centred on the bubble body; `centred` also
    // centres the lines, else they are left-aligned. Wrapped to 0.74 of the bubble's width.
    void addBubbleText(const std::string& text, bool centred, float size);
    // Puts a 100 x 25 rounded, embossed button into the bubble, its centre `dx` units right of
    // the bubble body's centre, near the body's bottom edge.
    void addButton(const ButtonLook& look, float dx);

    // Runs just before the bubble shrinks on the way down (the rate prompt's bookkeeping).
    virtual void onGoingDown(bool /*skipTracking*/) {}
    void runCloseCallback();

private:
    float buttonRowY() const;
    void park();
    void comeUp();
    void goDown(bool skipTracking);
    void growBubble();
    void slideDown();
    void playSound();
    void freeSound();
    void startFrameCycle();
    bool onButtonTouch(engine::DisplayObject& target, const engine::TouchEvent& event,
                       const std::function<void()>& action);

    Character m_look;
    BubbleLayout m_layout;
    Timings m_timings;
    engine::Image* m_character = nullptr;
    engine::Group* m_bubble = nullptr;
    engine::Image* m_bubblePicture = nullptr;
    float m_bubbleScale = 1;  // the bubble's full size: 1, or less where the screen is too narrow
    std::vector<engine::DisplayObject*> m_buttons;
    engine::audio::Sound m_sound;
    int m_soundChannel = 0;
    engine::anim::TransitionHandle m_animation;
    engine::Handle<engine::Rectangle> m_darkBox;
    engine::anim::TransitionHandle m_darkBoxFade;
    engine::TimerHandle m_frameTimer;
    std::function<void()> m_onClose;
};
