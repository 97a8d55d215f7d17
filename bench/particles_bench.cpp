// The particle library at full load: 15 emitters with the reward presets (rising balloons,
// falling drops, upward shots) on a 1136 x 640 screen, and a burst emitter that every dying
// particle moves and restarts as the board does, about 400 live particles in all.
//
// BM_particleFrame runs one frame per iteration, after the scene has reached its steady
// state: the library's update (through the loop's frame, death listeners included) and then
// drawing the stage with the software renderer. It reports the median of each, the median
// count of live particles, and `update_share_of_frame`: the median update over the 16.7 ms
// frame (the target is under 0.10). The two phases are measured side by side in one run, so
// their ratio holds on a busy machine even when absolute times wander.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Engine.hpp"
#include "engine/display/PixelImage.hpp"
#include "engine/particles/ParticleSystem.hpp"
#include "sdl/SdlGraphics.hpp"

namespace {

using engine::particles::Emitter;
using engine::particles::ParticleDeath;
using nlohmann::json;

constexpr float kWidth = 1136, kHeight = 640;
constexpr int kEmitters = 15;

double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::nth_element(v.begin(), v.begin() + static_cast<long>(v.size() / 2), v.end());
    return v[v.size() / 2];
}

engine::PixelImage disc(int size) {
    engine::PixelImage p(size, size);
    const float r = size / 2.0f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float d = std::hypot(x + 0.5f - r, y + 0.5f - r) / r;
            p.setPixel(x, y, {255, 255, 255, static_cast<std::uint8_t>(std::clamp(1 - d, 0.0f, 1.0f) * 255)});
        }
    return p;
}

// The reward presets, as the configuration module sets them.
json balloon() {
    return {{"imageWidth", 96},  {"imageHeight", 96},         {"velocityStart", 0},  {"velocityChange", -1.7},
            {"alphaStart", 0},   {"fadeInSpeed", 2},          {"fadeOutDelay", 500}, {"fadeOutSpeed", 0.01},
            {"weight", -0.1},    {"killOutsideScreen", true}, {"emissionShape", 1},  {"emissionRadius", kWidth / 2},
            {"lifeTime", 10000}, {"directionVariation", 0.5}};
}
json drop() {
    return {{"imageWidth", 64}, {"imageHeight", 64},         {"velocityStart", 0},   {"velocityChange", -1.7},
            {"alphaStart", 0},  {"fadeInSpeed", 2},          {"fadeOutDelay", 500},  {"fadeOutSpeed", 0.01},
            {"weight", 0.1},    {"killOutsideScreen", true}, {"emissionShape", 1},   {"emissionRadius", kWidth / 2},
            {"lifeTime", 7000}, {"rotationStart", 120},      {"rotationChange", 35}, {"rotationVariation", 80}};
}
json shootUp() {
    return {{"imageWidth", 64},     {"imageHeight", 64},
            {"velocityStart", 500}, {"velocityChange", -1.7},
            {"alphaStart", 0.5},    {"fadeInSpeed", 2},
            {"weight", 0.1},        {"killOutsideScreen", true},
            {"emissionShape", 1},   {"emissionRadius", kWidth / 2},
            {"lifeTime", 10000},    {"directionVariation", 30},
            {"rotationChange", 70}, {"rotationVariation", 50}};
}
json pop() {
    return {{"imageWidth", 16},         {"imageHeight", 16},
            {"alphaStart", 1},          {"alphaVariation", 0.3},
            {"fadeOutDelay", 500},      {"fadeOutSpeed", -1},
            {"scaleStart", 0.5},        {"scaleInSpeed", 3},
            {"scaleMax", 1.5},          {"rotationChange", 70},
            {"rotationVariation", 360}, {"killOutsideScreen", true},
            {"lifeTime", 3000},         {"weight", 0.4},
            {"velocityStart", 500},     {"velocityVariation", 500},
            {"velocityChange", -4},     {"directionVariation", 360}};
}

struct Scene {
    engine::Engine engine{{kWidth, kHeight, static_cast<int>(kWidth), static_cast<int>(kHeight)}};
    engine::sdl::SdlGraphics* graphics = nullptr;

    Scene() {
        auto g = engine::sdl::SdlGraphics::offscreen(static_cast<int>(kWidth), static_cast<int>(kHeight));
        graphics = g.get();
        engine.setGraphics(std::move(g));
        engine.deviceProfile().seed = 1;
        build();
        for (int i = 0; i < 60 * 15; ++i) frame();  // 15 s: well into the steady state
    }

    void build() {
        auto& ps = engine.particles();
        ps.startAutoUpdate();
        const auto picture = graphics->createTexture(disc(64));
        auto& burstType = ps.createParticleType("ballp.png", pop(), {.texture = picture});
        Emitter& burst = ps.createEmitter("burst", {kWidth / 2, kHeight});
        burst.attach(burstType, 100, 100, 0);

        const json presets[] = {balloon(), drop(), shootUp()};
        const double rates[] = {2, 3, 6};
        for (int i = 0; i < kEmitters; ++i) {
            const int kind = i % 3;
            const bool fromTop = kind == 1;
            Emitter& e = ps.createEmitter("main" + std::to_string(i), {kWidth / 2, fromTop ? 0.0f : kHeight},
                                          fromTop ? 180.0f : 0.0f);
            auto& type = ps.createParticleType("type" + std::to_string(i), presets[kind], {.texture = picture});
            e.attach(type, rates[kind], std::nullopt, 0);
            e.setDeathListener([&burst, &burstType](const ParticleDeath& d) {
                burst.setPosition(d.position);
                burstType.setProperty("colorStart", {{"r", 1}, {"g", 0.835}, {"b", 0}});
                burst.start();
            });
            e.start();
        }
    }

    void frame() {
        engine.loop().advance(engine::Loop::kFramePeriod);
        engine.afterEvent();
    }
    void draw() { engine::sdl::renderStage(engine); }
};

void BM_particleFrame(benchmark::State& state) {
    Scene s;
    std::vector<double> update, draw, live;
    using Clock = std::chrono::steady_clock;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        s.frame();
        const auto t1 = Clock::now();
        s.draw();
        const auto t2 = Clock::now();
        update.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
        draw.push_back(std::chrono::duration<double, std::milli>(t2 - t1).count());
        live.push_back(s.engine.particles().particleCount());
    }
    const double u = median(update);
    state.counters["update_median_ms"] = u;
    state.counters["draw_median_ms"] = median(draw);
    state.counters["live_particles_median"] = median(live);
    state.counters["update_share_of_frame"] = u / engine::Loop::kFramePeriod;
}
BENCHMARK(BM_particleFrame)->Unit(benchmark::kMillisecond)->Iterations(600);

// The update alone, many frames per measurement, for a steadier figure of the library's cost.
void BM_particleUpdateOnly(benchmark::State& state) {
    Scene s;
    std::vector<double> live;
    for (auto _ : state) {
        s.frame();
        live.push_back(s.engine.particles().particleCount());
    }
    state.counters["live_particles_median"] = median(live);
}
BENCHMARK(BM_particleUpdateOnly)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(3000)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
