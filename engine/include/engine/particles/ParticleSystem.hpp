#pragma once
// The particle library of the run: named emitters, named particle types, the per-frame update
// that moves particles and gives off new ones, and clean-up. The Engine owns one, drawing in
// its particle layer (above every screen); game code reaches it through
// engine::current().particles().
//
//   auto& ps = engine::current().particles();
//   ps.cleanUp();
//   ps.startAutoUpdate();
//   auto& main = ps.createEmitter("main", {w / 2, h}, 0);
//   main.setDeathListener([](const ParticleDeath& d) { ... d.position, d.typeName ... });
//   auto& heart = ps.createParticleType("heart.png", preset, {.onTouch = onParticleTouch});
//   main.attach(heart, 3, 5000, 0);
//   main.start();
//
// One update per loop frame while auto-update is on. An update, at loop time now():
//  1. every emitter, in the order they were made, moves its particles by the time since the
//     last update and ends those that are due (life over, faded or shrunk to 0, off the
//     screen, killed or removed from outside), then gives off what its attachments owe;
//  2. the death listeners run, one call per ended particle, each through Loop::guard. A
//     listener may create, start or remove emitters and types, or clean everything up; the
//     deaths still queued for emitters that were removed meanwhile are dropped.
// Particles are born at an update and first move at the next one. Ages count the time the
// update ran: while auto-update is off nothing moves, ages stand still and nothing is born;
// births due meanwhile come at the next update.
//
// Randomness (directions, speeds, turns, opacity, scale, place on the emission line) comes
// from one std::mt19937 seeded once, at the first draw, from the environment's seed source,
// so a run with a given seed is the same every time.
//
// The screen for killOutsideScreen and bounceY is [0, width] x [0, height] of the content
// area, edges included, read at every update.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Subscription.hpp"
#include "engine/core/Types.hpp"
#include "engine/particles/Emitter.hpp"
#include "engine/particles/ParticleType.hpp"

namespace engine {
class Graphics;
class Group;
class Loop;
}  // namespace engine

namespace engine::particles {

class ParticleSystem {
public:
    struct Environment {
        std::function<Vec2()> screenSize;     // content width and height; unset: 320 x 480
        std::function<Graphics*()> graphics;  // loads "imagePath"; unset or null: no pictures
        std::function<std::uint64_t()> seed;  // asked once, at the first random draw; unset: 0
    };

    // `loop` and `layer` must outlive the library; its emitters' groups go into `layer`.
    ParticleSystem(Loop& loop, Group& layer, Environment environment);
    ~ParticleSystem();  // as cleanUp()
    ParticleSystem(const ParticleSystem&) = delete;
    ParticleSystem& operator=(const ParticleSystem&) = delete;

    // --- Emitters ---
    // Makes an emitter at `position` (content units) pointing `rotation` degrees; a name in use
    // replaces the old emitter (removed as removeEmitter does). The reference stays valid until
    // the emitter is removed; keep a Handle<Emitter> to find out.
    Emitter& createEmitter(const std::string& name, Vec2 position, float rotation = 0, bool markerVisible = false,
                           bool looping = false);
    Emitter* emitter(const std::string& name) const;  // null when there is none
    // Removes the emitter and its particles, without death notifications. No-op for an unknown name.
    void removeEmitter(const std::string& name);

    // --- Particle types ---
    // Makes a type from a copy of `properties` (see ParticleProperties for the table and
    // ParticleType for the picture). A name in use replaces the old type: emitters attached to
    // the old one emit it no more, its particles alive fly on.
    ParticleType& createParticleType(const std::string& name, const nlohmann::json& properties,
                                     ParticleTypeExtras extras = {});
    ParticleType* particleType(const std::string& name) const;  // null when there is none
    void removeParticleType(const std::string& name);

    // --- Update ---
    // Runs update() at every loop frame from now on (the first one moves particles by the time
    // since this call). Calling it again changes nothing.
    void startAutoUpdate();
    void stopAutoUpdate();
    bool autoUpdating() const { return m_frameListener.has_value(); }
    // One update at loop time now() (see the top of this file).
    void update();

    // Removes every emitter, particle type and particle without death notifications (deaths
    // already queued are dropped too) and stops the per-frame update.
    void cleanUp();

    // Particles alive in all emitters.
    int particleCount() const;
    // Auto-update is on and particles are alive or a started emitter still owes finite
    // emission; the loop counts the library as busy then (Loop::addActivity).
    bool busy() const;
    // Emitters and types with their state, for the driver's "particles" dump.
    nlohmann::json describe() const;

private:
    struct Registry;
    void dispatchDeaths();

    Loop& m_loop;
    Group& m_layer;
    std::unique_ptr<Registry> m_registry;
    std::optional<Subscription> m_frameListener;
    Subscription m_activity;
    double m_lastUpdate = 0;
};

}  // namespace engine::particles
