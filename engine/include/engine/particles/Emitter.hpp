#pragma once
// A named emitter: a point with a direction that gives off particles of the types attached to
// it. ParticleSystem makes and owns emitters; game code keeps a Handle<Emitter> (it goes null
// when the emitter is removed or the library is cleaned up).
//
// Emission, on the loop's clock: start() begins a run at now(). An attachment of rate r per
// second, duration d ms and delay w ms has emitted floor(r * e / 1000) particles by the update
// at which e = min(now - start - w, d) ms have passed (none while e <= 0), so over its whole
// duration it gives off floor(r * d / 1000) particles, the first 1/r seconds after its delay
// (3 per second for 5000.0 / 3 ms: 5 particles). Particles are born at updates, at the
// emitter's position and direction as they are then. start() during a run begins a new run
// (counts from zero); particles alive keep flying. A looping emitter begins a new run each
// time its longest finite attachment (delay + duration) is over; an endless attachment
// (duration nullopt) emits until stop().
//
// Removing an emitter removes its particles without death notifications.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Lifetime.hpp"
#include "engine/core/Types.hpp"
#include "engine/particles/Particle.hpp"

namespace engine {
class Group;
class Rectangle;
}  // namespace engine

namespace engine::particles {

class ParticleType;
struct EmitterContext;  // the library's clock, random source and screen (private)
struct LiveParticle;    // a particle's motion (private)

class Emitter {
public:
    // Called once for every particle of this emitter that ends, whatever ends it: after the
    // update in which it ended, in the order they ended. Not called when particles are removed
    // by clean-up or with their emitter.
    using DeathListener = std::function<void(const ParticleDeath&)>;

    // Made by ParticleSystem::createEmitter. The emitter's group goes on top of `layer`.
    Emitter(std::string name, Vec2 position, float rotation, bool markerVisible, bool looping, EmitterContext& context,
            Group& layer);
    ~Emitter();
    Emitter(const Emitter&) = delete;
    Emitter& operator=(const Emitter&) = delete;

    const std::string& name() const { return m_name; }

    // Where particles are born, content units.
    Vec2 position() const { return m_position; }
    void setPosition(Vec2 position);
    // Direction particles fly in, degrees (0 up, 90 right, clockwise).
    float rotation() const { return m_rotation; }
    void setRotation(float degrees);
    // A small mark at the emitter's place pointing its way (for setting effects up).
    void setMarkerVisible(bool visible);
    bool markerVisible() const;
    bool looping() const { return m_looping; }
    void setLooping(bool looping) { m_looping = looping; }

    void setDeathListener(DeathListener listener);

    // Emits `type` at `ratePerSecond` for `durationMs` (nullopt: endless), starting `delayMs`
    // after each start. Takes effect from the next start. A type that is removed, or replaced
    // by a new type of its name, is emitted no more.
    void attach(ParticleType& type, double ratePerSecond, std::optional<double> durationMs, double delayMs = 0);

    // Begins a run now (again from the beginning when already running).
    void start();
    // Ends the run: no more births; particles alive keep flying.
    void stop();
    // True while started and some attachment has particles still to give off (always for a
    // looping emitter or an endless attachment until stop()).
    bool isEmitting() const;
    // True while started and a finite attachment still has particles to give off.
    bool hasFiniteEmissionLeft() const;

    // Particles alive now, and every particle given off since the emitter was made.
    int particleCount() const;
    std::uint64_t births() const { return m_births; }
    // The live particles' display objects, oldest first.
    std::vector<Particle*> particles() const;

    // The group in the particle layer that holds the marker and the particles (null once the
    // group was removed from outside; the next update makes a new one).
    Group* group() const;

    // Library side: moves every particle to loop time `now` (`elapsedMs` since the last
    // update), queues the deaths, then gives off what is due.
    void update(double now, double elapsedMs);
    // Library side: calls the death listener (through Loop::guard). The listener may destroy
    // this emitter; nothing of it is touched after the call.
    void notifyDeath(const ParticleDeath& death);

    Lifetime& lifetime() { return m_lifetime; }

private:
    struct Attachment {
        Handle<ParticleType> type;
        double rate = 0;
        std::optional<double> duration;
        double delay = 0;
        std::uint64_t emitted = 0;  // in the current run
        bool inRun = true;          // false when attached during a run, until the next start
    };

    void ensureGroup();
    void stepParticles(double now, double elapsedMs);
    void emitDue(double now);
    void emitAttachment(Attachment& attachment, double elapsed);
    void spawn(const ParticleType& type);
    bool owesFiniteEmission() const;
    std::optional<double> cycleLength() const;
    void placeMarker();
    void dropParticles();

    std::string m_name;
    Vec2 m_position;
    float m_rotation = 0;
    bool m_looping = false;
    bool m_markerVisible = false;
    EmitterContext& m_context;
    Group& m_layer;
    Handle<Group> m_group;
    Handle<Rectangle> m_marker;
    std::shared_ptr<const DeathListener> m_onDeath;
    std::vector<Attachment> m_attachments;
    std::vector<LiveParticle> m_particles;
    bool m_started = false;
    double m_runStart = 0;
    std::uint64_t m_births = 0;
    Lifetime m_lifetime;
};

}  // namespace engine::particles
