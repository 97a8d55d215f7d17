/*
 * A new scene owns its view until the manager moves it into a layer.
 */
#include "engine/scene/Scene.hpp"

namespace engine::scene {

const char* toString(Phase phase) { return phase == Phase::will ? "will" : "did"; }

Scene::Scene() : m_unplacedView(std::make_unique<Group>()), m_view(m_unplacedView.get()) {}

Scene::~Scene() = default;

}  // namespace engine::scene
