// The SDL translator: mouse and fingers to touch ids and content positions, keys to names,
// and when an unconsumed back press asks to leave the game. Events are built by hand: no
// window is needed.

#include "sdl/SdlInput.hpp"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "InputFixture.hpp"

namespace engine::test {
namespace {

using Outcome = sdl::SdlInput::Outcome;

// Positions are in window units. `which` names the mouse, and SDL_TOUCH_MOUSEID there marks an
// event that SDL made up from a finger.
SDL_Event mouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.x = x;
    e.button.y = y;
    e.button.button = button;
    e.button.which = which;
    return e;
}

// The state field claims a held left button even for motion sent before a press. A hovering test
// can therefore pass only if the translator goes by the button events it has handled, not by this
// field.
SDL_Event mouseMotion(int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    e.motion.which = which;
    e.motion.state = SDL_BUTTON_LMASK;
    return e;
}

// SDL gives finger positions as fractions of the window, so (0.5, 0.5) becomes (160, 240) in the
// 320 x 480 content. All fingers share one touchId and so come from one device.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 3;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

// A nonzero repeat marks a key-down that SDL sends because the key is being held.
SDL_Event keyEvent(Uint32 type, SDL_Keycode sym, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = sym;
    e.key.repeat = repeat;
    return e;
}

// Feeds SDL events through a translator into the fixture's Input and records what a runtime
// listener hears. No object on the stage is needed, since such listeners also hear touches that
// hit nothing.
class SdlInputTest : public InputTest {
protected:
    SdlInputTest() {
        // Several tests hold the mouse and fingers down together, which needs more than one touch
        // at a time.
        input.setMultitouch(true);
        sdlInput.setSpace({640, 960}, {320, 480});  // a window at twice the content size
        seen = input.addTouchListener([this](const TouchEvent& e) {
            touches.push_back(std::to_string(e.id) + " " + toString(e.phase) + " " +
                              std::to_string(static_cast<int>(e.position.x)) + "," +
                              std::to_string(static_cast<int>(e.position.y)));
        });
    }
    sdl::SdlInput sdlInput{input};
    Subscription seen;
    Lines touches;
};

TEST_F(SdlInputTest, theLeftMouseButtonIsTouchOneInContentUnits) {
    EXPECT_EQ(sdlInput.handle(mouseMotion(10, 10)), Outcome::notInput) << "hovering is no touch";
    sdlInput.handle(mouseButton(SDL_MOUSEBUTTONDOWN, 100, 200));
    sdlInput.handle(mouseMotion(120, 240));
    // The right button starts no touch and does not disturb the one the left button holds.
    sdlInput.handle(mouseButton(SDL_MOUSEBUTTONDOWN, 5, 5, SDL_BUTTON_RIGHT));
    sdlInput.handle(mouseButton(SDL_MOUSEBUTTONUP, 140, 260));
    // The touch is over by now, so this motion adds nothing. The others are halved: 100,200 in the
    // window is 50,100 in content.
    sdlInput.handle(mouseMotion(150, 270));
    EXPECT_EQ(touches, (Lines{"1 began 50,100", "1 moved 60,120", "1 ended 70,130"}));
}

TEST_F(SdlInputTest, fingersGetTheirOwnIdsBesideTheMouseAndSynthesisedMouseEventsAreDropped) {
    // The mouse takes id 1 first, so SDL's finger 1 becomes touch 2 and finger 0 becomes touch 3.
    // Ids follow the order of going down, not SDL's numbers.
    sdlInput.handle(mouseButton(SDL_MOUSEBUTTONDOWN, 0, 0));
    sdlInput.handle(finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f));  // SDL's finger 1 is not the mouse
    sdlInput.handle(finger(SDL_FINGERDOWN, 0, 0.25f, 0.5f));
    EXPECT_EQ(sdlInput.handle(mouseButton(SDL_MOUSEBUTTONDOWN, 1, 1, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID)),
              Outcome::notInput);
    sdlInput.handle(finger(SDL_FINGERMOTION, 1, 0.5f, 1.0f));
    sdlInput.handle(finger(SDL_FINGERUP, 1, 0.5f, 1.0f));
    // Finger 1 has freed id 2 while touch 3 is still down, so finger 7 gets 2 rather than 4.
    sdlInput.handle(finger(SDL_FINGERDOWN, 7, 0.0f, 0.0f));  // takes the lowest free id again
    EXPECT_EQ(sdlInput.handle(finger(SDL_FINGERMOTION, 9, 0, 0)), Outcome::notInput) << "never went down";
    EXPECT_EQ(touches, (Lines{"1 began 0,0", "2 began 160,240", "3 began 80,240", "2 moved 160,480", "2 ended 160,480",
                              "2 began 0,0"}));
}

TEST_F(SdlInputTest, losingTheWindowCancelsEveryTouch) {
    sdlInput.handle(mouseButton(SDL_MOUSEBUTTONDOWN, 0, 0));
    sdlInput.handle(finger(SDL_FINGERDOWN, 4, 0.5f, 0.5f));
    SDL_Event lost{};
    lost.type = SDL_WINDOWEVENT;
    lost.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    EXPECT_EQ(sdlInput.handle(lost), Outcome::notInput) << "the caller sees it too";
    EXPECT_EQ(input.touchesDown(), 0u);
    // The release comes after the cancel, so it must not add an "ended". Each cancel carries the
    // last position of its touch.
    sdlInput.handle(mouseButton(SDL_MOUSEBUTTONUP, 0, 0));
    EXPECT_EQ(touches, (Lines{"1 began 0,0", "2 began 160,240", "1 cancelled 0,0", "2 cancelled 160,240"}));
}

// Escape and the system back key share the name "back", so listeners need only one check.
// Backspace has a name of its own, and an unknown key gives an empty one.
TEST(SdlInputKeys, keyNames) {
    const std::pair<SDL_Keycode, const char*> cases[] = {
        {SDLK_ESCAPE, "back"}, {SDLK_AC_BACK, "back"}, {SDLK_BACKSPACE, "deleteBack"}, {SDLK_a, "a"},
        {SDLK_7, "7"},         {SDLK_SPACE, "space"},  {SDLK_RETURN, "enter"},         {SDLK_F1, "f1"},
        {SDLK_LEFT, "left"},   {SDLK_UNKNOWN, ""},
    };
    for (const auto& [code, name] : cases) EXPECT_EQ(sdl::SdlInput::keyName(code), name) << code;
}

TEST_F(SdlInputTest, keysArriveByNameAndAHeldKeyIsOnePress) {
    Lines keys;
    auto sub = input.addKeyListener([&](const KeyEvent& k) {
        keys.push_back(k.name + " " + toString(k.phase));
        return true;
    });
    sdlInput.handle(keyEvent(SDL_KEYDOWN, SDLK_BACKSPACE));
    // The repeat is dropped before it reaches the listeners, which is why only one "down" precedes
    // the "up".
    sdlInput.handle(keyEvent(SDL_KEYDOWN, SDLK_BACKSPACE, 1));
    sdlInput.handle(keyEvent(SDL_KEYUP, SDLK_BACKSPACE));
    sdlInput.handle(keyEvent(SDL_KEYDOWN, SDLK_ESCAPE));
    EXPECT_EQ(keys, (Lines{"deleteBack down", "deleteBack up", "back down"}));
}

// Whether a back press leaves the game, by which of its phases a listener consumed.
TEST_F(SdlInputTest, anUnconsumedBackPressLeavesTheGame) {
    // onUp is the outcome expected at the release; the press itself gives `handled` in each case.
    struct Case {
        bool consumeDown;
        bool consumeUp;
        Outcome onUp;
    };
    // Only a press with neither phase consumed leaves the game. The second row shows that a
    // consumed "down" has to be remembered until the "up", which nobody consumes there.
    const Case cases[] = {{false, false, Outcome::leaveGame},
                          {true, false, Outcome::handled},  // a screen acting on "down"
                          {false, true, Outcome::handled},  // a screen acting on "up"
                          {true, true, Outcome::handled}};
    for (const Case& c : cases) {
        auto sub = input.addKeyListener(
            [&](const KeyEvent& k) { return k.phase == KeyPhase::down ? c.consumeDown : c.consumeUp; });
        // Even an unconsumed "down" does not leave yet, because a listener may still consume the
        // "up".
        EXPECT_EQ(sdlInput.handle(keyEvent(SDL_KEYDOWN, SDLK_ESCAPE)), Outcome::handled);
        EXPECT_EQ(sdlInput.handle(keyEvent(SDL_KEYUP, SDLK_ESCAPE)), c.onUp) << c.consumeDown << c.consumeUp;
    }
    EXPECT_EQ(sdlInput.handle(keyEvent(SDL_KEYUP, SDLK_BACKSPACE)), Outcome::handled)
        << "Backspace is left to the game";
}

}  // namespace
}  // namespace engine::test
