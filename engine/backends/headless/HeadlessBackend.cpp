/*
 * Drives an Engine frame by frame without a window. Calls that move time come down to stepFrame(),
 * which lets paceForNetwork() hold the frame back for requests in flight and then advances the
 * loop by one period. Input, scene and system calls act at the current virtual time and move it
 * only where they step frames themselves. The suspended and ended flags carry the application's
 * state from system() to end().
 */
#include "headless/HeadlessBackend.hpp"

#include <cmath>
#include <stdexcept>
#include <system_error>
#include <utility>

#include "engine/runtime/Startup.hpp"
#include "headless/VirtualAudio.hpp"
#include "sdl/CurlHttp.hpp"
#include "sdl/LibUuid.hpp"
#include "sdl/SdlGraphics.hpp"
#include "sdl/ZipArchive.hpp"

namespace engine::headless {

namespace {

double realNowSeconds() {
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

// Real milliseconds a frame waits for the local server in lockstep before it moves on.
constexpr double kLockstepWaitMs = 30000;

// Frames needed to cover `ms`; a hair of tolerance so that 1000 ms is 60 frames, not 61.
std::uint64_t framesFor(double ms) {
    // At 60 frames a second, 1 ms gives 1 frame and 17 ms gives 2. Returning early also keeps a
    // negative number out of the unsigned cast.
    if (ms <= 0) return 0;
    return static_cast<std::uint64_t>(std::ceil(ms / Loop::kFramePeriod - 1e-6));
}

}  // namespace

HeadlessBackend::HeadlessBackend(const GameHooks& hooks, const DeviceProfile& profile) : m_hooks(hooks) {
    const ContentArea area = contentAreaFor(hooks, profile.screenWidth, profile.screenHeight);
    // Made before the Engine, so a failure throws before one exists.
    auto graphics = sdl::SdlGraphics::offscreen(area.pixelWidth, area.pixelHeight);
    if (!graphics) throw std::runtime_error("cannot make the offscreen renderer");
    m_engine = std::make_unique<Engine>(area);
    prepareEngine(*m_engine, profile, realNowSeconds());
    m_engine->setGraphics(std::move(graphics));
    m_engine->setHttp(std::make_unique<sdl::CurlHttp>(m_engine->loop()));
    m_engine->setArchives(std::make_unique<sdl::ZipArchive>(m_engine->loop()));
    m_engine->setAudio(makeVirtualAudio(m_engine->loop()));
    // The system services keep their fake platform: no browser opens, every URL is recorded.
    // A seeded run keeps the seeded UUID source, so that it writes the same files every time.
    if (!profile.seed) m_engine->system().setUuidSource(sdl::newRandomUuid);
}

HeadlessBackend::~HeadlessBackend() = default;

void HeadlessBackend::start() { startGame(*m_engine, m_hooks); }

// Makes a frame last at least one period of real time while requests are in flight. If 5 ms have
// passed since the last paced frame, it waits for the rest of the period; if more than a period
// has passed, it does not wait.
void HeadlessBackend::paceForNetwork() {
    auto& http = m_engine->http();
    // Lockstep needs the real client (a test may have put another in its place).
    auto* curl = m_lockstep ? dynamic_cast<sdl::CurlHttp*>(&http) : nullptr;
    // A local server that takes longer than this holds its reply to a later frame.
    if (curl) curl->finishLocal(kLockstepWaitMs);
    if (http.inFlight() == 0 || (curl && curl->onlyLocalInFlight())) {
        // The next stretch of pacing then starts from its own first frame, not from a stale time
        // stamp.
        m_pacing = false;
        return;
    }
    using namespace std::chrono;
    if (!m_pacing) {
        m_pacing = true;
        m_lastPacedFrame = steady_clock::now();
    }
    const auto due =
        m_lastPacedFrame + duration_cast<steady_clock::duration>(duration<double, std::milli>(Loop::kFramePeriod));
    // The time left is worked out again after each wait, so activity that wakes it early does not
    // cut the frame short; only the end of the last request does.
    while (http.inFlight() > 0) {
        const double left = duration<double, std::milli>(due - steady_clock::now()).count();
        if (left <= 0) break;
        http.waitForActivity(left);
    }
    // Measured from now, not from `due`, so a late frame is not made up by rushing the ones after
    // it.
    m_lastPacedFrame = steady_clock::now();
    m_engine->afterEvent();
}

void HeadlessBackend::stepFrame() {
    paceForNetwork();
    Loop& loop = m_engine->loop();
    // Computed from the frame count instead of added to the last time, so rounding errors do not
    // build up over a long run.
    loop.advanceTo(static_cast<double>(loop.frameCount() + 1) * Loop::kFramePeriod);
    m_engine->afterEvent();
}

void HeadlessBackend::advance(double ms) {
    const std::uint64_t frames = framesFor(ms);
    for (std::uint64_t i = 0; i < frames && !exitRequested(); ++i) stepFrame();
    // With no frame to run, advance(0) still delivers posted work without moving the clock.
    if (frames == 0) {
        m_engine->loop().drainPosted();
        m_engine->afterEvent();
    }
}

bool HeadlessBackend::settle(double maxMs) {
    const std::uint64_t frames = framesFor(maxMs);
    Loop& loop = m_engine->loop();
    // The loop is tested before each frame, so one already at rest takes no frame, and a `maxMs`
    // of 0 only reports its state.
    for (std::uint64_t i = 0; i < frames && loop.busy() && !exitRequested(); ++i) stepFrame();
    return !loop.busy();
}

void HeadlessBackend::touch(TouchPhase phase, std::int64_t id, Vec2 at) {
    TouchEvent event;
    event.phase = phase;
    event.id = id;
    event.position = at;
    event.start = at;
    m_engine->input().touch(event);
    m_engine->afterEvent();
}

void HeadlessBackend::tap(Vec2 at) {
    touch(TouchPhase::began, 1, at);
    // The loop gets one frame with the touch down. No frame follows the end, so the caller must
    // advance the clock for anything timed that the tap starts.
    stepFrame();
    touch(TouchPhase::ended, 1, at);
}

void HeadlessBackend::drag(Vec2 from, Vec2 to, double ms) {
    touch(TouchPhase::began, 1, from);
    // The minimum of one frame also keeps the division below from dividing by zero. With 4 frames
    // the moves land at 1/4, 1/2, 3/4 and the full way.
    const std::uint64_t frames = std::max<std::uint64_t>(1, framesFor(ms));
    for (std::uint64_t i = 1; i <= frames; ++i) {
        stepFrame();
        const float t = static_cast<float>(i) / static_cast<float>(frames);
        touch(TouchPhase::moved, 1, from + (to - from) * t);
    }
    touch(TouchPhase::ended, 1, to);
}

bool HeadlessBackend::key(const std::string& name, KeyPhase phase) {
    const bool consumed = m_engine->input().key(KeyEvent{name, phase});
    m_engine->afterEvent();
    if (name != "back") return consumed;
    if (phase == KeyPhase::down) {
        // Kept until the key goes up: a press whose down was consumed must not ask for an exit,
        // even if nothing takes its up. The exchange comes first in the condition below so that
        // the flag is cleared in either case.
        m_backDownConsumed = consumed;
    } else if (!std::exchange(m_backDownConsumed, false) && !consumed) {
        m_engine->systemEvents().requestExit();
    }
    return consumed;
}

bool HeadlessBackend::gotoScene(const std::string& name, const nlohmann::json& params) {
    scene::SceneOptions options;
    options.params = params;
    const bool queued = m_engine->scenes().gotoScene(name, std::move(options));
    // Runs the posted work now, without a frame, so the clock stays where it was.
    m_engine->loop().drainPosted();
    m_engine->afterEvent();
    return queued;
}

void HeadlessBackend::system(SystemEventType type) {
    if (type == SystemEventType::applicationExit) return end();
    if (type == SystemEventType::applicationSuspend || type == SystemEventType::applicationResume)
        m_suspended = type == SystemEventType::applicationSuspend;
    if (type == SystemEventType::applicationSuspend)
        m_engine->suspendApplication();
    else if (type == SystemEventType::applicationResume)
        m_engine->resumeApplication();
    else
        m_engine->systemEvents().dispatch(type);
    m_engine->afterEvent();
}

void HeadlessBackend::end() {
    // The flag is set before the work, so a call that comes back here while the game is ending
    // returns at once.
    if (std::exchange(m_ended, true)) return;
    if (!m_suspended) m_engine->input().cancelAllTouches();
    endGame(*m_engine, m_suspended);
}

std::string HeadlessBackend::screenshot(const std::filesystem::path& file) {
    std::error_code ec;
    // The error code keeps a failure here from throwing; the caller learns of trouble from the
    // result of saveFrame().
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    sdl::renderStage(*m_engine);
    if (!m_engine->graphics().saveFrame(file)) return "cannot write the screenshot " + file.string();
    return {};
}

}  // namespace engine::headless
