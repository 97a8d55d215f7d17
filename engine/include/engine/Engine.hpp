#pragma once
// The engine as the game sees it: one object that holds every platform service for the run.
//
// A backend (SDL or headless) builds the Engine, then drives it: it hands in input events and
// the time, and asks for frames to be drawn. Game code reaches the services through
// engine::current(), which is valid from the Engine's construction to its destruction.
//
// Display layers, bottom to top: scenes (the current screen and its transition partner),
// overlays (scene overlays), windows (the widget kit), particles, toasts (short notices that
// outlive a screen), alerts (native alerts), so particles draw above every screen, a notice
// above everything but an alert, and an alert above everything.

#include <memory>
#include <vector>

#include "engine/ads/AdNetworks.hpp"
#include "engine/anim/Transitions.hpp"
#include "engine/archive/Archive.hpp"
#include "engine/audio/Audio.hpp"
#include "engine/core/Loop.hpp"
#include "engine/display/Graphics.hpp"
#include "engine/display/Group.hpp"
#include "engine/input/Input.hpp"
#include "engine/net/HttpClient.hpp"
#include "engine/particles/ParticleSystem.hpp"
#include "engine/runtime/DumpRegistry.hpp"
#include "engine/scene/SceneManager.hpp"
#include "engine/system/AlertHost.hpp"
#include "engine/system/DeviceProfile.hpp"
#include "engine/system/SystemEvents.hpp"
#include "engine/system/SystemServices.hpp"
#include "engine/widgets/Gui.hpp"

namespace engine {

// The logical coordinate space and how it maps onto the window's pixels.
struct ContentArea {
    float width = 320;  // content units
    float height = 480;
    int pixelWidth = 320;  // the content as drawn in the window or surface, in pixels
    int pixelHeight = 480;
    // Pixels from the window's left and top edges to the content: the letterbox bars of a
    // window whose shape has changed since the game started (0 otherwise).
    int offsetX = 0;
    int offsetY = 0;
    // Content scale used to choose @2x / @4x image variants: pixels per content unit, the
    // smaller of the two axes (the content is stretched over the part of the window it fills).
    float scale() const;
    float scaleX() const { return pixelWidth / width; }
    float scaleY() const { return pixelHeight / height; }
};

// Safe-area insets in content units: how far in from each edge of the content area the
// part of the screen lies that nothing covers.
struct SafeAreaInsets {
    float top = 0, left = 0, bottom = 0, right = 0;
};

class Engine {
public:
    explicit Engine(ContentArea area);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    Loop& loop() { return m_loop; }
    const ContentArea& contentArea() const { return m_area; }
    // The window (or surface) is now `pixelWidth` x `pixelHeight`: the content area the game
    // started with keeps its size in units and is fitted to it (letterboxedContentArea). Backends
    // call it; the content area and the drawing follow.
    void fitToWindow(int pixelWidth, int pixelHeight);
    // A screen laid out only for landscape (the play screen, whose picture and trays need the
    // width) asks for a landscape content area with true: on a content area that stands upright,
    // the area then becomes the landscape one, its width and height exchanged, shown as large as
    // the window allows with bars above and below (a phone held upright shows a landscape-only
    // screen that way); false gives the started area back. Nothing changes on a content area
    // that is landscape already. Returns whether the content area changed.
    bool useLandscapeContent(bool landscape);
    bool showsLandscapeContent() const { return m_landscapeContent; }
    // The device profile's safe area (pixels) in content units of contentArea(); all 0 where the
    // device reports none.
    SafeAreaInsets safeAreaInsets() const;
    // Sets the content area as it stands (tests and tools; backends use fitToWindow).
    void setContentArea(ContentArea area) {
        m_area = m_startedArea = area;
        m_landscapeContent = false;
    }

    // Pictures, text, frames and captures. The backend installs it; its content scale then
    // follows contentArea(). Throws std::logic_error while none is installed.
    Graphics& graphics();
    void setGraphics(std::unique_ptr<Graphics> graphics);

    Group& stage() { return m_stage; }
    Group& sceneLayer() { return *m_sceneLayer; }
    Group& overlayLayer() { return *m_overlayLayer; }
    Group& windowLayer() { return *m_windowLayer; }
    Group& particleLayer() { return *m_particleLayer; }
    Group& toastLayer() { return *m_toastLayer; }
    Group& alertLayer() { return *m_alertLayer; }

    // Called by the backend after each event it delivers and after each advance: frees the
    // display objects removed meanwhile.
    void afterEvent();

    // Touches and keys: backends and tests deliver them here; hit testing uses stage().
    Input& input() { return m_input; }

    // Tweens of display objects (the game reaches them through transition::to, Transition.hpp).
    anim::Transitions& transitions() { return m_transitions; }
    // Screens: the scene registry, scene changes with effects, the overlay ("scene" dump).
    scene::SceneManager& scenes() { return *m_scenes; }
    // The widget and window kit: theme, orientations, named windows in windowLayer() ("windows" dump).
    widgets::Gui& gui() { return *m_gui; }
    // Particle emitters and types, drawing in particleLayer(); random draws seeded from the
    // device profile's seed when it has one ("particles" dump: particles().describe()).
    particles::ParticleSystem& particles() { return *m_particles; }

    // Network and zip unpacking. Offline and unsupported stand-ins until the backend installs
    // the real services; installing one destroys the previous one (cancelling its requests).
    // A null service is ignored.
    net::HttpClient& http() { return *m_http; }
    void setHttp(std::unique_ptr<net::HttpClient> client) {
        if (client) m_http = std::move(client);
    }
    archive::Archive& archives() { return *m_archives; }
    void setArchives(std::unique_ptr<archive::Archive> service) {
        if (service) m_archives = std::move(service);
    }
    // Sound channels. Nothing loads until the backend installs its audio; installing one
    // destroys the previous one (its sounds stop without end callbacks). A null one is ignored.
    // The "channels" dump shows audio().channelsJson().
    audio::Audio& audio() { return *m_audio; }
    void setAudio(std::unique_ptr<audio::Audio> service) {
        if (service) m_audio = std::move(service);
    }

    // The application goes to the background (a phone's home button, the window minimised)
    // and comes back. Suspending cancels the touches that are down, pauses every sound that
    // plays (a game in the background is silent) and then sends the suspend event; resuming
    // sends the resume event after playing on exactly the sounds the suspend paused, so a
    // channel the game had paused itself stays paused. Each call sends its event; only the
    // first suspend of a row pauses sounds.
    void suspendApplication();
    void resumeApplication();
    bool isSuspended() const { return m_suspended; }

    // The device the game runs on; the backend fills it before start-up.
    DeviceProfile& deviceProfile() { return m_deviceProfile; }
    // Application start, suspend, resume, exit and unhandled errors (the game's hooks go here).
    SystemEvents& systemEvents() { return m_systemEvents; }
    // Named JSON views for the scripted driver's dumps.
    DumpRegistry& dumps() { return m_dumps; }
    // Presses buttons of native alerts from outside; a host without alerts until one is set.
    AlertHost& alertHost() { return *m_alertHost; }
    void setAlertHost(std::unique_ptr<AlertHost> host) {
        if (host) m_alertHost = std::move(host);
    }
    // Device answers, build settings, opening URLs, native alerts (in alertLayer(); they are
    // the alertHost()), review prompt, immersive mode, web views, photos, UUIDs; the "alerts",
    // "urls" and "system" dumps.
    system::SystemServices& system() { return *m_system; }
    // The ad-network plug-ins (AdNetworks.hpp): placeholder ads drawn in alertLayer(); "ads" dump.
    ads::AdNetworks& ads() { return *m_ads; }

private:
    ContentArea m_area;         // as the game sees it now
    ContentArea m_startedArea;  // the area the game started with, fitted to the window
    bool m_landscapeContent = false;
    Loop m_loop;
    // Before the stage and the scenes, so that what they free on destruction can still use it.
    std::unique_ptr<audio::Audio> m_audio = audio::makeUnavailableAudio(m_loop);
    std::unique_ptr<Graphics> m_graphics;  // declared before the stage: display objects go first
    Group m_stage;
    Group* m_sceneLayer;
    Group* m_overlayLayer;
    Group* m_windowLayer;
    Group* m_particleLayer;
    Group* m_toastLayer;
    Group* m_alertLayer;
    Input m_input{m_loop, m_stage, [this] { afterEvent(); }};
    anim::Transitions m_transitions{m_loop};
    std::unique_ptr<scene::SceneManager> m_scenes;           // made once the layers exist
    std::unique_ptr<widgets::Gui> m_gui;                     // likewise
    std::unique_ptr<particles::ParticleSystem> m_particles;  // made once the layers exist
    DeviceProfile m_deviceProfile;
    SystemEvents m_systemEvents{m_loop};
    DumpRegistry m_dumps;
    std::unique_ptr<AlertHost> m_alertHost = makeNoAlertHost();
    std::unique_ptr<system::SystemServices> m_system;  // made once the layers exist
    std::unique_ptr<ads::AdNetworks> m_ads;            // made once the system services exist
    std::unique_ptr<net::HttpClient> m_http = net::makeOfflineHttpClient(m_loop);
    std::unique_ptr<archive::Archive> m_archives = archive::makeUnavailableArchive(m_loop);
    void pauseSoundsForSuspend();
    bool m_suspended = false;
    std::vector<int> m_channelsPausedBySuspend;
    Subscription m_channelsDump = m_dumps.add("channels", [this] { return m_audio->channelsJson(); });
};

// The engine of this run. Undefined behaviour before an Engine exists: call only from code the
// engine runs (callbacks, scenes, game modules after start-up).
Engine& current();
bool hasCurrent();

}  // namespace engine
