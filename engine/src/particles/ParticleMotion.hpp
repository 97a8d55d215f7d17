#pragma once
// The motion of one particle, kept by its emitter apart from the display object so that a
// particle removed from outside can still be reported where it was.

#include <memory>
#include <optional>

#include "engine/core/Lifetime.hpp"
#include "engine/core/Types.hpp"
#include "engine/particles/Particle.hpp"

namespace engine::particles {

class RandomSource;

struct Motion {
    Vec2 position;       // centre, content units
    Vec2 velocity;       // units per second
    float rotation = 0;  // degrees
    float alpha = 1;
    float scale = 1;
    double age = 0;  // ms of updates since birth
};

struct LiveParticle {
    Particle* object = nullptr;
    Lifetime::Watch alive;  // dead once the object was removed
    std::shared_ptr<const ParticleTypeState> type;
    Motion motion;
};

// The state of a particle born now at `origin`, for an emitter pointing `direction` degrees.
Motion birthMotion(const ParticleProperties& p, Vec2 origin, float direction, RandomSource& random);

// Moves the particle by `elapsedMs`; the cause when it ends in this step. The age is checked
// first, so a particle ends where the previous step left it.
std::optional<DeathCause> advance(Motion& m, const ParticleProperties& p, double elapsedMs, Vec2 screen);

// Writes the motion into the display object: place, turn, opacity, scale and animation frame.
void show(Particle& particle, const Motion& m);

}  // namespace engine::particles
