#include "sdl/SdlWindowApp.hpp"

#include <SDL.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>

#include "engine/core/FreeMemory.hpp"
#include "engine/runtime/Startup.hpp"
#include "sdl/CurlHttp.hpp"
#include "sdl/DesktopPlatform.hpp"
#include "sdl/LibUuid.hpp"
#include "sdl/MixerAudio.hpp"
#include "sdl/SdlEventMapper.hpp"
#include "sdl/SdlGraphics.hpp"
#include "sdl/ZipArchive.hpp"

namespace engine::sdl {

namespace {

constexpr double kMaxCatchUpMs = 250;
// A screen unchanged for this many frames counts as still, and the loop then wakes at least
// every kStillWakeMs: late enough to cost little, soon enough that a timer-started movement
// or a network reply shows within a frame or three.
constexpr int kStillAfterFrames = 30;
constexpr double kStillWakeMs = 50;

// The window's pixels may be gone or stale (uncovered, resized, shown again): draw anew.
bool asksForRedraw(const SDL_Event& event) {
    if (event.type == SDL_RENDER_TARGETS_RESET || event.type == SDL_RENDER_DEVICE_RESET) return true;
    if (event.type != SDL_WINDOWEVENT) return false;
    switch (event.window.event) {
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_SIZE_CHANGED: return true;
        default: return false;
    }
}

double wallNowSeconds() {
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

// Real milliseconds since start, minus the time spent suspended and the stalls skipped.
class RunClock {
public:
    double now() const { return elapsedMs() - m_skipped; }
    // Drops time beyond `maxAhead` ms past `loopNow`, so the loop never catches up a stall.
    void clampTo(double loopNow, double maxAhead) {
        const double ahead = now() - loopNow;
        if (ahead > maxAhead) m_skipped += ahead - maxAhead;
    }
    void pause() { m_pausedAt = elapsedMs(); }
    void resume() { m_skipped += elapsedMs() - m_pausedAt; }

private:
    double elapsedMs() const {
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - m_start).count();
    }
    std::chrono::steady_clock::time_point m_start = std::chrono::steady_clock::now();
    double m_skipped = 0;
    double m_pausedAt = 0;
};

struct SdlSession {
    SdlSession() { ok = SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) == 0; }
    ~SdlSession() { SDL_Quit(); }
    bool ok;
};

using WindowPtr = std::unique_ptr<SDL_Window, decltype(&SDL_DestroyWindow)>;

WindowPtr openWindow(const GameHooks& hooks) {
    // Fingers are handled as touches; SDL must not turn them into mouse clicks or back.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    return WindowPtr(
        SDL_CreateWindow(hooks.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, hooks.windowWidth,
                         hooks.windowHeight, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI),
        &SDL_DestroyWindow);
}

class WindowRun {
public:
    WindowRun(const GameHooks& hooks, DeviceProfile profile, SDL_Window* window, std::unique_ptr<SdlGraphics> graphics)
        : m_hooks(hooks), m_graphics(graphics.get()) {
        profile.screenWidth = m_graphics->outputWidth();
        profile.screenHeight = m_graphics->outputHeight();
        m_engine = std::make_unique<Engine>(contentAreaFor(hooks, profile.screenWidth, profile.screenHeight));
        prepareEngine(*m_engine, profile, wallNowSeconds());
        // Every frame of a screen change is drawn here: a screen coming in decodes its pictures
        // while the one before fades out.
        graphics->setDecodesAhead(true);
        m_engine->setGraphics(std::move(graphics));
        m_engine->setHttp(std::make_unique<CurlHttp>(m_engine->loop()));
        m_engine->setArchives(std::make_unique<ZipArchive>(m_engine->loop()));
        m_engine->setAudio(makeMixerAudio(m_engine->loop()));
        m_engine->system().setPlatform(std::make_unique<DesktopPlatform>());
        m_engine->system().setUuidSource(newRandomUuid);
        m_mapper = std::make_unique<SdlEventMapper>(*m_engine, window, [this] { onResize(); });
    }

    void run() {
        presentStartFrame(*m_graphics);
        startGame(*m_engine, m_hooks);
        while (!m_engine->systemEvents().exitRequested() && !m_mapper->quitRequested()) {
            pumpEvents();
            if (m_mapper->suspended()) continue;
            step();
        }
        endGame(*m_engine, m_mapper->suspended());
    }

private:
    void pumpEvents() {
        SDL_Event event;
        // A suspended game waits for events instead of spinning.
        const bool wasSuspended = m_mapper->suspended();
        if (wasSuspended && SDL_WaitEventTimeout(&event, 100)) handle(event);
        while (SDL_PollEvent(&event)) handle(event);
        if (wasSuspended && !m_mapper->suspended()) onResumed();
    }

    void handle(const SDL_Event& event) {
        if (asksForRedraw(event)) m_shownFrame.reset();
        const bool wasSuspended = m_mapper->suspended();
        m_mapper->handle(event);
        m_engine->afterEvent();
        if (!wasSuspended && m_mapper->suspended()) m_clock.pause();
    }

    void onResumed() {
        m_clock.resume();
        m_engine->loop().setSystemTimeOrigin(wallNowSeconds());
    }

    void step() {
        Loop& loop = m_engine->loop();
        m_clock.clampTo(loop.now(), kMaxCatchUpMs);
        loop.advanceTo(m_clock.now());
        m_engine->afterEvent();
        // A frame that would look like the one on the window is not drawn: an idle screen
        // costs the walk of its display tree, not the raster of every pixel.
        m_graphics->forgetFreedPictures();
        const std::uint64_t frame = m_graphics->frameFingerprint(m_engine->stage());
        if (frame != m_shownFrame) {
            renderStage(*m_engine);
            m_graphics->present();
            m_shownFrame = frame;
            m_stillFrames = 0;
        } else if (++m_stillFrames == kStillAfterFrames) {
            // A screen that has come to rest: what was freed on the way here goes back.
            giveBackFreeMemory();
        }
        waitForNextStep();
    }

    // Sleep to the next frame; on a screen that has stood still for a while, to the next timer
    // but at most kStillWakeMs, so an idle screen wakes a few times a second instead of sixty.
    // An event (a touch, a key, the window) ends the wait at once either way.
    void waitForNextStep() {
        const Loop& loop = m_engine->loop();
        const double next = static_cast<double>(loop.frameCount() + 1) * Loop::kFramePeriod;
        double wait = next - m_clock.now();
        if (m_stillFrames >= kStillAfterFrames) {
            const double timer = loop.msUntilNextTimer().value_or(kStillWakeMs);
            wait = std::max(wait, std::min(timer, kStillWakeMs));
        }
        SDL_Event event;
        if (wait >= 1 && SDL_WaitEventTimeout(&event, static_cast<int>(wait))) handle(event);
    }

    void onResize() {
        const int w = m_graphics->outputWidth();
        const int h = m_graphics->outputHeight();
        if (w <= 0 || h <= 0) return;
        m_engine->fitToWindow(w, h);
        m_engine->deviceProfile().screenWidth = w;
        m_engine->deviceProfile().screenHeight = h;
    }

    const GameHooks& m_hooks;
    SdlGraphics* m_graphics;
    std::unique_ptr<Engine> m_engine;
    std::unique_ptr<SdlEventMapper> m_mapper;
    RunClock m_clock;
    // The fingerprint of the frame on the window; none when the window needs drawing anew.
    std::optional<std::uint64_t> m_shownFrame;
    int m_stillFrames = 0;  // steps in a row that drew nothing
};

}  // namespace

int runWindow(const GameHooks& hooks, DeviceProfile profile) {
    SdlSession sdl;
    if (!sdl.ok) {
        std::fprintf(stderr, "cannot start SDL: %s\n", SDL_GetError());
        return 1;
    }
    WindowPtr window = openWindow(hooks);
    if (!window) {
        std::fprintf(stderr, "cannot open the window: %s\n", SDL_GetError());
        return 1;
    }
    // SDL's software renderer, which the engine's drawing is made fast for (pre-transformed
    // copies, cached masked layers): a frame of the game takes a few milliseconds, and no GL
    // driver is loaded (tens of MB resident). SDL_RENDER_DRIVER in the environment picks another.
    auto graphics = SdlGraphics::forWindow(window.get(), true);
    if (!graphics) {
        std::fprintf(stderr, "cannot make a renderer for the window: %s\n", SDL_GetError());
        return 1;
    }
    {
        WindowRun run(hooks, std::move(profile), window.get(), std::move(graphics));
        run.run();
    }  // the Engine (and its renderer) goes before the window
    return 0;
}

}  // namespace engine::sdl
