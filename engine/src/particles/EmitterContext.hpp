#pragma once
// What every emitter of one library shares: the clock, the random source, the screen, and the
// deaths waiting for their listeners.

#include <cstdint>
#include <functional>
#include <optional>
#include <random>
#include <vector>

#include "engine/core/Lifetime.hpp"
#include "engine/core/Types.hpp"
#include "engine/particles/Emitter.hpp"

namespace engine {
class Loop;
}

namespace engine::particles {

// A std::mt19937 seeded on first use, so that the seed can come from a device profile that is
// filled in after the library is made.
class RandomSource {
public:
    explicit RandomSource(std::function<std::uint64_t()> seed) : m_seed(std::move(seed)) {}
    // Uniform in [0, 1).
    float unit();
    // Each of these takes one draw whatever its argument, so the sequence of draws does not
    // depend on the properties.
    // Uniform in [0, span) (0 when span <= 0).
    float upTo(float span);
    // A whole number uniform in [0, floor(max)] (0 when max < 1).
    int wholeUpTo(float max);

private:
    std::mt19937& engine();
    std::function<std::uint64_t()> m_seed;
    std::optional<std::mt19937> m_engine;
};

struct PendingDeath {
    Handle<Emitter> emitter;
    ParticleDeath death;
};

struct EmitterContext {
    Loop& loop;
    RandomSource random;
    Vec2 screen{320, 480};
    std::vector<PendingDeath> deaths;
};

}  // namespace engine::particles
