#pragma once
// The engine as the game sees it: one object that holds every platform service for the run.
//
// A backend (SDL or headless) builds the Engine, then drives it: it hands in input events and
// the time, and asks for frames to be drawn. Game code reaches the services through
// engine::current(), which is valid from the Engine's construction to its destruction.
//
// Display layers, bottom to top: scenes (the current screen and its transition partner),
// overlays (scene overlays), windows (the widget kit), particles, alerts (native alerts), so
// particles draw above every screen and an alert above everything.

#include <memory>

#include "engine/core/Loop.hpp"
#include "engine/display/Group.hpp"

namespace engine {

// The logical coordinate space and how it maps onto the window's pixels.
struct ContentArea {
    float width = 320;         // content units
    float height = 480;
    int pixelWidth = 320;      // the window or surface in pixels
    int pixelHeight = 480;
    // Content scale used to choose @2x / @4x image variants: pixels per content unit (the
    // smaller of the two axes, since the content is stretched to fill with no letterbox).
    float scale() const;
    float scaleX() const { return pixelWidth / width; }
    float scaleY() const { return pixelHeight / height; }
};

class Engine {
public:
    explicit Engine(ContentArea area);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    Loop& loop() { return m_loop; }
    const ContentArea& contentArea() const { return m_area; }
    void setContentArea(ContentArea area) { m_area = area; }

    Group& stage() { return m_stage; }
    Group& sceneLayer() { return *m_sceneLayer; }
    Group& overlayLayer() { return *m_overlayLayer; }
    Group& windowLayer() { return *m_windowLayer; }
    Group& particleLayer() { return *m_particleLayer; }
    Group& alertLayer() { return *m_alertLayer; }

    // Called by the backend after each event it delivers and after each advance: frees the
    // display objects removed meanwhile.
    void afterEvent();

private:
    ContentArea m_area;
    Loop m_loop;
    Group m_stage;
    Group* m_sceneLayer;
    Group* m_overlayLayer;
    Group* m_windowLayer;
    Group* m_particleLayer;
    Group* m_alertLayer;
};

// The engine of this run. Undefined behaviour before an Engine exists: call only from code the
// engine runs (callbacks, scenes, game modules after start-up).
Engine& current();
bool hasCurrent();

}  // namespace engine
