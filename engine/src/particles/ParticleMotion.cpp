#include "ParticleMotion.hpp"

#include <algorithm>
#include <cmath>

#include "EmitterContext.hpp"

namespace engine::particles {

namespace {

constexpr float kDegrees = 3.14159265358979f / 180.0f;
constexpr float kGravity = 980;     // units per second squared for weight 1
constexpr double kAgeSlack = 1e-6;  // frame times are sums of 1000/60: 60 of them may fall short of 1000

// Unit vector of a direction: 0 up the screen, 90 right (y grows downwards).
Vec2 heading(float degrees) { return {std::sin(degrees * kDegrees), -std::cos(degrees * kDegrees)}; }

float headingOf(Vec2 v) { return std::atan2(v.x, -v.y) / kDegrees; }

void fade(Motion& m, const ParticleProperties& p, float seconds, std::optional<DeathCause>& death) {
    const bool fadingOut = p.fadeOutSpeed != 0 && m.age >= p.fadeOutDelay;
    const float rate = fadingOut ? p.fadeOutSpeed : p.fadeInSpeed;
    m.alpha = std::min(1.0f, m.alpha + rate * seconds);
    if (rate < 0 && m.alpha <= 0) {
        m.alpha = 0;
        death = DeathCause::fadedOut;
    }
}

void grow(Motion& m, const ParticleProperties& p, float seconds, std::optional<DeathCause>& death) {
    m.scale += p.scaleInSpeed * seconds;
    if (p.scaleMax > 0) m.scale = std::min(m.scale, p.scaleMax);
    if (p.scaleInSpeed < 0 && m.scale <= 0) {
        m.scale = 0;
        death = DeathCause::shrunk;
    }
}

// Turns the vertical speed back at the top and bottom edges and keeps the particle on the screen.
void bounce(Motion& m, float height) {
    if (m.position.y < 0) {
        m.position.y = std::min(-m.position.y, height);
        m.velocity.y = std::abs(m.velocity.y);
    } else if (m.position.y > height) {
        m.position.y = std::max(2 * height - m.position.y, 0.0f);
        m.velocity.y = -std::abs(m.velocity.y);
    }
}

std::optional<DeathCause> checkEdges(Motion& m, const ParticleProperties& p, Vec2 screen) {
    const bool outsideX = m.position.x < 0 || m.position.x > screen.x;
    if (outsideX && p.killOutsideScreen) return DeathCause::leftScreen;
    if (p.bounceY) bounce(m, screen.y);
    const bool outsideY = m.position.y < 0 || m.position.y > screen.y;
    if (outsideY && p.killOutsideScreen) return DeathCause::leftScreen;
    return std::nullopt;
}

// The frame of the sequence at `age`: passes run forward (or alternate with bounce), and after
// the last pass the sequence holds the frame it ended on.
int animationFrame(const AnimationInfo& a, double age) {
    if (a.time <= 0 || a.count <= 1) return a.start;
    auto pass = static_cast<long long>(std::floor(age / a.time));
    double within = std::fmod(age, a.time) / a.time;
    if (a.loopCount > 0 && pass >= a.loopCount) {
        pass = a.loopCount - 1;
        within = 1;
    }
    const int i = std::min(a.count - 1, static_cast<int>(within * a.count));
    const bool backwards = a.bounce && pass % 2 == 1;
    return a.start + (backwards ? a.count - 1 - i : i);
}

}  // namespace

Motion birthMotion(const ParticleProperties& p, Vec2 origin, float direction, RandomSource& random) {
    // Every draw is made whatever the properties, so one particle always takes six numbers.
    const float spread = (random.unit() - 0.5f) * p.directionVariation;
    const float speed = p.velocityStart + random.upTo(p.velocityVariation);
    const int extraTurn = random.wholeUpTo(p.rotationVariation);
    const float alpha = p.alphaStart + random.upTo(p.alphaVariation);
    const float scale = p.scaleStart + random.upTo(p.scaleVariation);
    const float offset = (random.unit() * 2 - 1) * p.emissionRadius;

    Motion m;
    const float flight = direction + spread;
    m.velocity = heading(flight) * speed;
    m.rotation = p.autoOrientation ? flight : direction + p.rotationStart + static_cast<float>(extraTurn);
    m.alpha = std::clamp(alpha, 0.0f, 1.0f);
    m.scale = p.scaleMax > 0 ? std::min(scale, p.scaleMax) : scale;
    m.position = origin;
    if (p.emissionShape == 1) {
        // The line runs at right angles to the emitter's direction, through the emitter.
        const Vec2 across = heading(direction + 90);
        m.position = origin + across * offset;
    }
    return m;
}

std::optional<DeathCause> advance(Motion& m, const ParticleProperties& p, double elapsedMs, Vec2 screen) {
    // Ages add up in double so that lifetimes and fade delays land on the right frame.
    m.age += elapsedMs;
    const auto seconds = static_cast<float>(elapsedMs / 1000.0);
    if (m.age >= p.lifeTime - kAgeSlack) return DeathCause::lifeTimeOver;

    m.velocity = m.velocity * std::max(0.0f, 1 + p.velocityChange * seconds);
    m.velocity.y += kGravity * p.weight * seconds;
    m.position = m.position + m.velocity * seconds;

    if (!p.autoOrientation)
        m.rotation += p.rotationChange * seconds;
    else if (m.velocity.x != 0 || m.velocity.y != 0)
        m.rotation = headingOf(m.velocity);

    std::optional<DeathCause> death;
    fade(m, p, seconds, death);
    if (!death) grow(m, p, seconds, death);
    if (!death) death = checkEdges(m, p, screen);
    return death;
}

void show(Particle& particle, const Motion& m) {
    particle.x = m.position.x;
    particle.y = m.position.y;
    particle.rotation = m.rotation;
    particle.alpha = m.alpha;
    particle.xScale = m.scale;
    particle.yScale = m.scale;
    const ParticleTypeState& type = particle.type();
    if (type.imageSheet && type.properties.animation)
        particle.showFrame(animationFrame(*type.properties.animation, m.age));
}

}  // namespace engine::particles
