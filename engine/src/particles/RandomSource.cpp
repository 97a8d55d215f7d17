#include <algorithm>

#include "EmitterContext.hpp"

namespace engine::particles {

float RandomSource::unit() {
    // 24 random bits: exactly representable in a float, and the same on every platform
    // (std::uniform_real_distribution is not).
    return static_cast<float>(engine()() >> 8) * (1.0f / 16777216.0f);
}

float RandomSource::upTo(float span) {
    const float u = unit();
    return span > 0 ? u * span : 0.0f;
}

int RandomSource::wholeUpTo(float max) {
    const std::uint32_t bits = engine()();
    if (!(max >= 1)) return 0;
    const auto span = static_cast<std::uint32_t>(std::min(max, 1e6f)) + 1;
    return static_cast<int>(bits % span);
}

std::mt19937& RandomSource::engine() {
    if (!m_engine) {
        const std::uint64_t seed = m_seed ? m_seed() : 0;
        std::seed_seq sequence{static_cast<std::uint32_t>(seed), static_cast<std::uint32_t>(seed >> 32)};
        m_engine.emplace(sequence);
    }
    return *m_engine;
}

}  // namespace engine::particles
