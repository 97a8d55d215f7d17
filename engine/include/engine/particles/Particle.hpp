#pragma once
// One live particle as it shows on the display: an Image (its type's picture, tinted with the
// type's colorStart) whose position, turn, opacity and scale the library writes at every update.
// The library owns it (it lives in its emitter's group in the particle layer); game code meets
// it in a touch listener and may end it with kill() or setKillTime().
//
// Writing x, y, rotation, alpha or the scales from outside has no lasting effect: the next
// update overwrites them from the particle's motion. Removing a particle with removeSelf()
// ends it like kill() does, death notification included, at the next update.

#include <limits>
#include <memory>
#include <optional>
#include <string>

#include "engine/display/Image.hpp"
#include "engine/particles/ParticleType.hpp"

namespace engine::particles {

// Why a particle ended.
enum class DeathCause {
    lifeTimeOver,  // its lifeTime has passed
    fadedOut,      // its opacity fell to 0
    shrunk,        // its scale fell to 0
    leftScreen,    // its centre left the screen where killOutsideScreen says so
    killed,        // kill(), setKillTime() or removeSelf()
};

const char* toString(DeathCause cause);

// What a death listener receives, once per particle, after the update in which it ended.
struct ParticleDeath {
    std::string emitterName;
    std::string typeName;
    Vec2 position;  // the particle's centre when it ended, content units
    DeathCause cause = DeathCause::lifeTimeOver;
};

class Particle : public Image {
public:
    // A still particle of `type` (its texture may be null).
    explicit Particle(std::shared_ptr<const ParticleTypeState> type);
    // An animated particle showing frame `frame` of the type's sheet first.
    Particle(std::shared_ptr<const ParticleTypeState> type, int frame);

    // The name of the particle's type (typeName() is the display object's kind, "particle").
    const std::string& particleTypeName() const { return m_type->name; }
    const ParticleTypeState& type() const { return *m_type; }

    // Ends the particle at the next update (with its death notification).
    void kill() { m_killTime = -std::numeric_limits<double>::infinity(); }
    // Ends the particle at the first update at or after loop time `ms`.
    void setKillTime(double ms) { m_killTime = ms; }
    std::optional<double> killTime() const { return m_killTime; }

    // Shows frame `frame` of an animated particle's sheet at the particle's size (library side).
    void showFrame(int frame);

    const char* typeName() const override { return "particle"; }

private:
    void applyExplicitSize();
    void setUp();

    std::shared_ptr<const ParticleTypeState> m_type;
    std::optional<double> m_killTime;
};

}  // namespace engine::particles
