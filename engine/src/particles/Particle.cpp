/*
 * Builds a particle's image from its type, either a single texture or a sheet frame, then applies
 * the name, colour and touch handler common to both. show() calls showFrame() as the particle
 * ages.
 */
#include "engine/particles/Particle.hpp"

namespace engine::particles {

namespace {
constexpr float kDefaultImageSize = 16;
}

const char* toString(DeathCause cause) {
    switch (cause) {
        case DeathCause::lifeTimeOver: return "lifeTimeOver";
        case DeathCause::fadedOut: return "fadedOut";
        case DeathCause::shrunk: return "shrunk";
        case DeathCause::leftScreen: return "leftScreen";
        case DeathCause::killed: return "killed";
    }
    return "unknown";
}

// The base reads `type` before the member takes it over, because bases are initialised first.
Particle::Particle(std::shared_ptr<const ParticleTypeState> type) : Image(type->texture), m_type(std::move(type)) {
    const ParticleProperties& p = m_type->properties;
    setSize(p.imageWidth.value_or(kDefaultImageSize), p.imageHeight.value_or(kDefaultImageSize));
    setUp();
}

Particle::Particle(std::shared_ptr<const ParticleTypeState> type, int frame)
    : Image(type->imageSheet.value_or(ImageSheet{}), frame), m_type(std::move(type)) {
    applyExplicitSize();
    setUp();
}

void Particle::showFrame(int frame) {
    // Called on every step of an animated particle, so an unchanged frame costs nothing.
    if (frame == this->frame()) return;
    setFrame(frame);
    applyExplicitSize();
}

void Particle::applyExplicitSize() {
    // A sheet frame brings its own size; the table's size, when given, wins over it.
    const ParticleProperties& p = m_type->properties;
    // A missing side keeps the frame's own: width 32 given for a 20 by 10 frame yields 32 by 10.
    if (p.imageWidth || p.imageHeight) setSize(p.imageWidth.value_or(width()), p.imageHeight.value_or(height()));
}

void Particle::setUp() {
    name = m_type->name;
    if (m_type->properties.colorStart) setFillColor(*m_type->properties.colorStart);
    if (auto listener = m_type->onTouch) {
        setTouchHandler([this, listener](const TouchEvent& event) {
            (*listener)(event, *this);
            // Consumes the touch, so objects further down the hit list do not receive it.
            return true;
        });
    }
}

}  // namespace engine::particles
