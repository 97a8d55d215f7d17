#include "engine/Engine.hpp"

#include <algorithm>
#include <cassert>

namespace engine {

namespace {
Engine* g_current = nullptr;
}

float ContentArea::scale() const { return std::min(scaleX(), scaleY()); }

Engine::Engine(ContentArea area) : m_area(area) {
    m_sceneLayer = m_stage.add<Group>();
    m_sceneLayer->name = "scenes";
    m_overlayLayer = m_stage.add<Group>();
    m_overlayLayer->name = "overlays";
    m_windowLayer = m_stage.add<Group>();
    m_windowLayer->name = "windows";
    m_particleLayer = m_stage.add<Group>();
    m_particleLayer->name = "particles";
    m_alertLayer = m_stage.add<Group>();
    m_alertLayer->name = "alerts";
    g_current = this;
}

Engine::~Engine() {
    m_stage.removeAll();
    graveyard::sweep();
    if (g_current == this) g_current = nullptr;
}

void Engine::afterEvent() { graveyard::sweep(); }

Engine& current() {
    assert(g_current && "no engine is running");
    return *g_current;
}

bool hasCurrent() { return g_current != nullptr; }

}  // namespace engine
