/*
 * Ties the services of a running game together and gives the rest of the program access to them
 * through current(). The constructor builds the stage layers first, then the services that draw
 * into them, each handed callbacks that read the engine's state when called. A resize or a
 * graphics service installed later therefore reaches them without rebuilding. Content size is
 * tracked twice: the area the game started with, and the one in use, which may be turned to
 * landscape.
 */
#include "engine/Engine.hpp"

#include <algorithm>
#include <cassert>
#include <random>
#include <stdexcept>

#include "engine/runtime/Startup.hpp"

namespace engine {

namespace {
Engine* g_current = nullptr;
}

// The smaller of the two axis scales, so that a length scaled by it does not overrun on either
// axis.
float ContentArea::scale() const { return std::min(scaleX(), scaleY()); }

SafeAreaInsets Engine::safeAreaInsets() const {
    const SafeAreaPixels& px = m_deviceProfile.safeArea;
    // A scale of zero or less is replaced by 1, because the insets are divided by it below.
    const float sx = m_area.scaleX() > 0 ? m_area.scaleX() : 1;
    const float sy = m_area.scaleY() > 0 ? m_area.scaleY() : 1;
    // Letterbox bars take the first pixels of an inset: only what reaches into the content counts.
    const auto into = [](int inset, int bar, float scale) {
        // With a scale of 2, an inset of 100 pixels behind a 60-pixel bar gives 20 content units;
        // an inset of 40 lies wholly in the bar and gives 0.
        return static_cast<float>(std::max(0, inset - bar)) / scale;
    };
    return {into(px.top, m_area.offsetY, sy), into(px.left, m_area.offsetX, sx), into(px.bottom, m_area.offsetY, sy),
            into(px.right, m_area.offsetX, sx)};
}

Engine::Engine(ContentArea area) : m_area(area), m_startedArea(area) {
    // The services below receive these layers by reference, so the groups have to exist before any
    // service is made.
    m_sceneLayer = m_stage.add<Group>();
    m_sceneLayer->name = "scenes";
    m_overlayLayer = m_stage.add<Group>();
    m_overlayLayer->name = "overlays";
    m_windowLayer = m_stage.add<Group>();
    m_windowLayer->name = "windows";
    m_particleLayer = m_stage.add<Group>();
    m_particleLayer->name = "particles";
    m_toastLayer = m_stage.add<Group>();
    m_toastLayer->name = "toasts";
    m_alertLayer = m_stage.add<Group>();
    m_alertLayer->name = "alerts";
    m_scenes = std::make_unique<scene::SceneManager>(
        m_loop, *m_sceneLayer, *m_overlayLayer,
        [this] {
            return Vec2{m_area.width, m_area.height};
        },
        [this] { return m_graphics.get(); });
    m_scenes->setContentOrientation([this](bool landscape) { return useLandscapeContent(landscape); });
    m_dumps.add("scene", [this] { return m_scenes->describe(); }).release();
    // This callback goes through graphics(), which throws while no service is installed; the other
    // services get a plain pointer that may be null.
    m_gui = std::make_unique<widgets::Gui>(
        m_loop, m_input, m_transitions, *m_windowLayer, [this]() -> Graphics& { return graphics(); },
        [this] {
            return Vec2{m_area.width, m_area.height};
        });
    m_dumps.add("windows", [this] { return m_gui->describe(); }).release();
    m_particles = std::make_unique<particles::ParticleSystem>(
        m_loop, *m_particleLayer,
        particles::ParticleSystem::Environment{
            .screenSize =
                [this] {
                    return Vec2{m_area.width, m_area.height};
                },
            .graphics = [this] { return m_graphics.get(); },
            .seed = [this] { return m_deviceProfile.seed.value_or(std::random_device{}()); }});
    m_dumps.add("particles", [this] { return m_particles->describe(); }).release();
    m_system = std::make_unique<system::SystemServices>(
        system::SystemServices::Context{m_loop, m_input, *m_alertLayer, m_deviceProfile,
                                        [this] {
                                            return Vec2{m_area.width, m_area.height};
                                        },
                                        [this] { return m_graphics.get(); }});
    for (auto& [name, provider] : m_system->dumpProviders()) m_dumps.add(name, std::move(provider)).release();
    // Has to follow the creation of m_system, which owns the alerts behind this host.
    setAlertHost(m_system->alerts().makeHost());
    m_ads = std::make_unique<ads::AdNetworks>(
        ads::AdPlugin::Context{m_loop, *m_alertLayer,
                               [this] {
                                   return Vec2{m_area.width, m_area.height};
                               },
                               [this] { return m_graphics.get(); },
                               [this]() -> const system::BuildSettings& { return m_system->settings(); }});
    m_dumps.add("ads", [this] { return m_ads->describe(); }).release();
    // Set last, so current() does not return this engine while its services are still being built.
    g_current = this;
}

Engine::~Engine() {
    // Runs while all members and g_current are still in place, so code triggered by removing
    // objects can still reach the engine.
    m_stage.removeAll();
    graveyard::sweep();
    // A newer engine may have taken over as the current one, and its pointer must not be cleared.
    if (g_current == this) g_current = nullptr;
}

void Engine::afterEvent() { graveyard::sweep(); }

void Engine::suspendApplication() {
    m_input.cancelAllTouches();
    // A repeated suspend must not pause again: the channel list would be cleared and the sounds to
    // bring back forgotten. The event is still dispatched each time.
    if (!m_suspended) pauseSoundsForSuspend();
    m_suspended = true;
    m_systemEvents.dispatch(SystemEventType::applicationSuspend);
}

void Engine::pauseSoundsForSuspend() {
    m_channelsPausedBySuspend.clear();
    for (int channel = 1; channel <= m_audio->channelCount(); ++channel) {
        // Channels the game had paused itself are not recorded, so resuming does not start them.
        // Numbering runs from 1 up to and including the count.
        if (!m_audio->isPlaying(channel)) continue;
        m_audio->pause(channel);
        m_channelsPausedBySuspend.push_back(channel);
    }
}

void Engine::resumeApplication() {
    m_suspended = false;
    for (int channel : m_channelsPausedBySuspend)
        if (m_audio->isPaused(channel)) m_audio->resume(channel);
    m_channelsPausedBySuspend.clear();
    m_systemEvents.dispatch(SystemEventType::applicationResume);
}

namespace {

int windowWidthOf(const ContentArea& a) { return a.pixelWidth + 2 * a.offsetX; }
int windowHeightOf(const ContentArea& a) { return a.pixelHeight + 2 * a.offsetY; }

// Swaps the upright content's sides and fits the result to the window. Content of 320 by 480 in a
// 640 by 960 window becomes 480 by 320, drawn 640 by 427 pixels with a top offset of 266.
ContentArea landscapeIn(const ContentArea& upright, int windowWidth, int windowHeight) {
    ContentArea turned = upright;
    turned.width = upright.height;
    turned.height = upright.width;
    return letterboxedContentArea(turned, windowWidth, windowHeight);
}

}  // namespace

void Engine::fitToWindow(int pixelWidth, int pixelHeight) {
    // The upright area is refitted even while landscape content shows, so turning back finds it
    // matching the window.
    m_startedArea = letterboxedContentArea(m_startedArea, pixelWidth, pixelHeight);
    m_area = m_landscapeContent ? landscapeIn(m_startedArea, pixelWidth, pixelHeight) : m_startedArea;
}

bool Engine::useLandscapeContent(bool landscape) {
    // Content that is already wide or square is never turned. The result is true only when the
    // area in use changed.
    const bool turn = landscape && m_startedArea.height > m_startedArea.width;
    if (turn == m_landscapeContent) return false;
    m_landscapeContent = turn;
    // Worked out before m_area is overwritten, since it is derived from the area about to be
    // replaced.
    const int w = windowWidthOf(m_area), h = windowHeightOf(m_area);
    m_area = turn ? landscapeIn(m_startedArea, w, h) : m_startedArea;
    return true;
}

Graphics& Engine::graphics() {
    if (!m_graphics) throw std::logic_error("no graphics service is installed");
    return *m_graphics;
}

void Engine::setGraphics(std::unique_ptr<Graphics> graphics) {
    m_graphics = std::move(graphics);
    // Null is accepted and leaves the engine without graphics. The sources read m_area on each
    // call, so they follow later resizes and turns.
    if (m_graphics) m_graphics->setContentScaleSource([this] { return Vec2{m_area.scaleX(), m_area.scaleY()}; });
    if (m_graphics)
        m_graphics->setContentRectSource([this] {
            return Rect{static_cast<float>(m_area.offsetX), static_cast<float>(m_area.offsetY),
                        static_cast<float>(m_area.pixelWidth), static_cast<float>(m_area.pixelHeight)};
        });
    if (m_graphics) m_graphics->setLogSink([this](const std::string& line) { m_system->log(line); });
}

// An engine must exist; hasCurrent() lets a caller test for that first.
Engine& current() {
    assert(g_current && "no engine is running");
    return *g_current;
}

bool hasCurrent() { return g_current != nullptr; }

}  // namespace engine
