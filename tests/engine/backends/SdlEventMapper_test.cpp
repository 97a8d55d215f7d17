/*
 * Feeds hand-made SDL events to the mapper and checks what reaches the engine: touches in content
 * units, the back key, suspend and resume, and the request to quit. The fixture subscribes to the
 * engine's input and system events and collects them in vectors, which the tests compare after
 * calling mouse, key or window. Events go straight to handle, not through SDL's queue, so each has
 * taken effect when the call returns. Window and content area start at two pixels per unit.
 */
#include "sdl/SdlEventMapper.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace {

using engine::TouchPhase;
using engine::Vec2;

// A hidden 1136x640 window on SDL's dummy video driver over a 568x320 content area.
class SdlEventMapperTest : public testing::Test {
protected:
    void SetUp() override {
        // The hint has to be set before the video subsystem starts, as the driver is picked then;
        // the dummy driver needs no display.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        m_window = SDL_CreateWindow("test", 0, 0, 1136, 640, SDL_WINDOW_HIDDEN);
        ASSERT_NE(m_window, nullptr) << SDL_GetError();
        engine = std::make_unique<engine::Engine>(engine::ContentArea{568, 320, 1136, 640});
        // Stands in for the game's reaction to a resize: the same pixels now hold half as many
        // units, so the scale goes from 2 to 4 pixels per unit and a test can tell which area was
        // used.
        mapper = std::make_unique<engine::sdl::SdlEventMapper>(*engine, m_window, [this] {
            ++resizes;
            engine->setContentArea(engine::ContentArea{284, 160, 1136, 640});
        });
        m_touches = engine->input().addTouchListener([this](const engine::TouchEvent& e) { touches.push_back(e); });
        // The return value tells whether the key was taken; takeKeys lets a test switch that.
        m_keys = engine->input().addKeyListener([this](const engine::KeyEvent&) { return takeKeys; });
        m_system = engine->systemEvents().addListener(
            [this](const engine::SystemEvent& s) { system.push_back(engine::toString(s.type)); });
    }
    // Tears down in reverse: subscriptions first, then the mapper, which was given the engine and
    // the window, then those two. It also runs when SetUp failed halfway, hence the check for a
    // null window.
    void TearDown() override {
        m_touches.reset();
        m_keys.reset();
        m_system.reset();
        mapper.reset();
        engine.reset();
        if (m_window) SDL_DestroyWindow(m_window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    void mouse(Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        // SDL_Event is a union, so the position has to go into the member that belongs to the
        // type: motion for moves, button for presses and releases.
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x;
            e.motion.y = y;
        } else {
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = x;
            e.button.y = y;
        }
        mapper->handle(e);
    }
    void key(Uint32 type, SDL_Keycode code) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = code;
        mapper->handle(e);
    }
    void window(Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        mapper->handle(e);
    }

    // The member has the name of the namespace, but before :: only namespaces and types are looked
    // up, so engine::Engine still means the class.
    std::unique_ptr<engine::Engine> engine;
    std::unique_ptr<engine::sdl::SdlEventMapper> mapper;
    std::vector<engine::TouchEvent> touches;
    std::vector<std::string> system;
    int resizes = 0;
    bool takeKeys = true;

    // Test bodies are classes derived from the fixture and cannot reach the private m_window.
    SDL_Window* sdlWindow() const { return m_window; }

private:
    SDL_Window* m_window = nullptr;
    engine::Subscription m_touches, m_keys, m_system;
};

TEST_F(SdlEventMapperTest, theMouseIsTouchOneInContentUnits) {
    mouse(SDL_MOUSEBUTTONDOWN, 568, 320);
    mouse(SDL_MOUSEMOTION, 600, 330);
    mouse(SDL_MOUSEBUTTONUP, 610, 340);
    ASSERT_EQ(touches.size(), 3u);
    EXPECT_EQ(touches[0].phase, TouchPhase::began);
    EXPECT_EQ(touches[0].id, 1);
    // 568 / 2 = 284 and 320 / 2 = 160; the move to 600, 330 gives 300, 165 in the same way.
    EXPECT_EQ(touches[0].position, (Vec2{284, 160}));
    EXPECT_EQ(touches[1].position, (Vec2{300, 165}));
    EXPECT_EQ(touches[2].phase, TouchPhase::ended);
}

// Escape plays the back key. While the listener takes it the game stays; the same press with
// takeKeys off requests the exit.
TEST_F(SdlEventMapperTest, aBackPressNothingTookLeavesTheGame) {
    key(SDL_KEYDOWN, SDLK_ESCAPE);
    key(SDL_KEYUP, SDLK_ESCAPE);
    EXPECT_FALSE(engine->systemEvents().exitRequested());
    takeKeys = false;
    key(SDL_KEYDOWN, SDLK_ESCAPE);
    key(SDL_KEYUP, SDLK_ESCAPE);
    EXPECT_TRUE(engine->systemEvents().exitRequested());
}

TEST_F(SdlEventMapperTest, minimiseSuspendsOnceCancellingTouchesAndRestoreResumesOnce) {
    mouse(SDL_MOUSEBUTTONDOWN, 100, 100);
    window(SDL_WINDOWEVENT_MINIMIZED);
    // The repeated minimise, and the shown event after the restore, must add no second entry to
    // system.
    window(SDL_WINDOWEVENT_MINIMIZED);
    EXPECT_TRUE(mapper->suspended());
    window(SDL_WINDOWEVENT_RESTORED);
    window(SDL_WINDOWEVENT_SHOWN);
    EXPECT_FALSE(mapper->suspended());
    EXPECT_EQ(system, (std::vector<std::string>{"applicationSuspend", "applicationResume"}));
    ASSERT_EQ(touches.size(), 2u);
    // The button is still down when the window is minimised, so the open touch is ended as
    // cancelled without a release.
    EXPECT_EQ(touches[1].phase, TouchPhase::cancelled);
}

TEST_F(SdlEventMapperTest, afterAResizePositionsFollowTheNewContentArea) {
    window(SDL_WINDOWEVENT_SIZE_CHANGED);
    EXPECT_EQ(resizes, 1);
    mouse(SDL_MOUSEBUTTONDOWN, 568, 320);
    ASSERT_EQ(touches.size(), 1u);
    // With the area set by the resize callback, 568 / 4 = 142 and 320 / 4 = 80; the old scale
    // would give 284, 160.
    EXPECT_EQ(touches[0].position, (Vec2{142, 80}));
}

TEST_F(SdlEventMapperTest, aLetterboxedContentAreaTakesClicksFromWhereItIsDrawn) {
    // The content drawn at half the window's size in its middle: bars of 284 and 160 pixels.
    engine::ContentArea area{568, 320, 568, 320};
    area.offsetX = 284;
    area.offsetY = 160;
    engine->setContentArea(area);
    // The mapper is built anew once the letterboxed area is set, and its resize callback does
    // nothing, so the area stays as it is.
    mapper = std::make_unique<engine::sdl::SdlEventMapper>(*engine, sdlWindow(), [] {});
    mouse(SDL_MOUSEBUTTONDOWN, 284, 160);
    mouse(SDL_MOUSEBUTTONUP, 284, 160);
    mouse(SDL_MOUSEBUTTONDOWN, 568, 320);
    ASSERT_EQ(touches.size(), 3u);
    // The offset is taken off before scaling, here at one pixel per unit: 284 - 284 = 0, and for
    // the second press 568 - 284 = 284. Index 1 is the release in between.
    EXPECT_EQ(touches[0].position, (Vec2{0, 0}));
    EXPECT_EQ(touches[2].position, (Vec2{284, 160}));
}

// The quit event is kept as a flag on the mapper, apart from the exitRequested of the engine's
// system events that the back key sets.
TEST_F(SdlEventMapperTest, closingTheWindowEndsTheRun) {
    EXPECT_FALSE(mapper->quitRequested());
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    mapper->handle(quit);
    EXPECT_TRUE(mapper->quitRequested());
}

}  // namespace
