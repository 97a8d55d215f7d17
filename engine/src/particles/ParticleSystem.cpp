// The particle library: registries of emitters and types, the per-frame update, clean-up.

#include "engine/particles/ParticleSystem.hpp"

#include <algorithm>
#include <map>

#include "EmitterContext.hpp"
#include "engine/core/Loop.hpp"
#include "engine/display/Group.hpp"

namespace engine::particles {

namespace {
// Stands in when the environment supplies no screenSize function.
constexpr Vec2 kDefaultScreen{320, 480};
}

struct ParticleSystem::Registry {
    Registry(Loop& loop, Environment env)
        : environment(std::move(env)), context{loop, RandomSource(environment.seed)} {}

    // Must stay declared before context: members are built in declaration order, and context is
    // made from environment.seed.
    Environment environment;
    EmitterContext context;
    std::vector<std::unique_ptr<Emitter>> emitters;  // in the order they were made
    std::map<std::string, std::unique_ptr<ParticleType>> types;

    // May be null, both when no graphics function was supplied and when the function itself
    // returns null.
    Graphics* graphics() const { return environment.graphics ? environment.graphics() : nullptr; }
    Vec2 screen() const { return environment.screenSize ? environment.screenSize() : kDefaultScreen; }
};

ParticleSystem::ParticleSystem(Loop& loop, Group& layer, Environment environment)
    : m_loop(loop),
      m_layer(layer),
      m_registry(std::make_unique<Registry>(loop, std::move(environment))),
      m_lastUpdate(loop.now()) {
    m_activity = m_loop.addActivity([this] { return busy(); });
}

ParticleSystem::~ParticleSystem() { cleanUp(); }

// --- Emitters ---

Emitter& ParticleSystem::createEmitter(const std::string& name, Vec2 position, float rotation, bool markerVisible,
                                       bool looping) {
    // A name belongs to one emitter at a time. An earlier one is destroyed here, so references and
    // pointers to it are no longer valid.
    removeEmitter(name);
    auto& emitters = m_registry->emitters;
    emitters.push_back(
        std::make_unique<Emitter>(name, position, rotation, markerVisible, looping, m_registry->context, m_layer));
    return *emitters.back();
}

// The pointer is borrowed from the list and holds until that emitter is removed or replaced, or
// cleanUp() runs; an unknown name gives null.
Emitter* ParticleSystem::emitter(const std::string& name) const {
    for (const auto& e : m_registry->emitters)
        if (e->name() == name) return e.get();
    return nullptr;
}

void ParticleSystem::removeEmitter(const std::string& name) {
    auto& emitters = m_registry->emitters;
    const auto it = std::find_if(emitters.begin(), emitters.end(), [&](const auto& e) { return e->name() == name; });
    if (it == emitters.end()) return;
    // Out of the list first, then destroyed, so that nothing finds it half gone.
    std::unique_ptr<Emitter> gone = std::move(*it);
    emitters.erase(it);
}

// --- Particle types ---

ParticleType& ParticleSystem::createParticleType(const std::string& name, const nlohmann::json& properties,
                                                 ParticleTypeExtras extras) {
    // Built before the map is touched, so if construction throws, a type already registered under
    // this name stays in place.
    auto type = std::make_unique<ParticleType>(name, properties, std::move(extras), m_registry->graphics());
    ParticleType& made = *type;
    // Destroys an earlier type of the same name. Particles already born share ownership of their
    // ParticleTypeState, so that data outlives the type.
    m_registry->types[name] = std::move(type);
    return made;
}

ParticleType* ParticleSystem::particleType(const std::string& name) const {
    const auto it = m_registry->types.find(name);
    return it == m_registry->types.end() ? nullptr : it->second.get();
}

void ParticleSystem::removeParticleType(const std::string& name) { m_registry->types.erase(name); }

// --- Update ---

void ParticleSystem::startAutoUpdate() {
    // A second call keeps the existing listener; two of them would run update() twice per frame.
    if (m_frameListener) return;
    // Restarts the clock, or the first frame would count all the time spent stopped as elapsed and
    // jump the particles ahead.
    m_lastUpdate = m_loop.now();
    m_frameListener.emplace(m_loop.onFrame([this](double) { update(); }));
}

void ParticleSystem::stopAutoUpdate() { m_frameListener.reset(); }

void ParticleSystem::update() {
    const double now = m_loop.now();
    // Clamped so that a clock reading earlier than the last one gives a step of 0 rather than a
    // negative one.
    const double elapsed = std::max(0.0, now - m_lastUpdate);
    m_lastUpdate = now;
    // Looked up once per update, so every emitter in this step works with the same screen size.
    m_registry->context.screen = m_registry->screen();
    // Emitters run no game code while they step, so the list cannot change under this loop.
    for (const auto& e : m_registry->emitters) e->update(now, elapsed);
    // Listeners run only after all emitters have stepped, which is what lets them create or remove
    // emitters without upsetting the loop above.
    dispatchDeaths();
}

void ParticleSystem::dispatchDeaths() {
    // The queue is taken out before any listener runs. A death queued meanwhile lands in the
    // context and waits for the next dispatch, instead of growing the vector being walked.
    std::vector<PendingDeath> deaths = std::move(m_registry->context.deaths);
    // A moved-from vector is valid but its contents are unspecified, so it is emptied explicitly.
    m_registry->context.deaths.clear();
    for (const PendingDeath& d : deaths) {
        // An emitter removed by an earlier listener (or clean-up) takes its queued deaths along.
        if (Emitter* e = d.emitter.get()) e->notifyDeath(d.death);
    }
}

void ParticleSystem::cleanUp() {
    stopAutoUpdate();
    // Deaths still queued are dropped without telling their listeners.
    m_registry->context.deaths.clear();
    // Emitters go one by one from the back, each out of the list before it is destroyed.
    auto& emitters = m_registry->emitters;
    while (!emitters.empty()) {
        std::unique_ptr<Emitter> gone = std::move(emitters.back());
        emitters.pop_back();
    }
    // Types go last, after the emitters; both registries are empty afterwards and the system can
    // be filled again.
    m_registry->types.clear();
}

int ParticleSystem::particleCount() const {
    int n = 0;
    for (const auto& e : m_registry->emitters) n += e->particleCount();
    return n;
}

// Without auto-update nothing here advances by itself, so the answer is false even while particles
// are alive.
bool ParticleSystem::busy() const {
    if (!autoUpdating()) return false;
    return std::any_of(m_registry->emitters.begin(), m_registry->emitters.end(),
                       [](const auto& e) { return e->particleCount() > 0 || e->hasFiniteEmissionLeft(); });
}

nlohmann::json ParticleSystem::describe() const {
    nlohmann::json emitters = nlohmann::json::array();
    for (const auto& e : m_registry->emitters) {
        emitters.push_back({{"name", e->name()},
                            {"x", e->position().x},
                            {"y", e->position().y},
                            {"rotation", e->rotation()},
                            {"looping", e->looping()},
                            {"emitting", e->isEmitting()},
                            {"particles", e->particleCount()},
                            {"births", e->births()}});
    }
    nlohmann::json types = nlohmann::json::array();
    // The map yields types sorted by name, while the emitters above keep the order they were made
    // in.
    for (const auto& [name, type] : m_registry->types) types.push_back(name);
    return {{"autoUpdate", autoUpdating()}, {"emitters", emitters}, {"types", types}};
}

}  // namespace engine::particles
