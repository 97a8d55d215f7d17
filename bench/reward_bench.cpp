// The reward effect's own frame cost on the headless engine at 1136 x 640 (content 568 x 320,
// scale 2): the ten effects of the default set, one after the other, each started as a
// completion starts it, with every dying particle firing its burst as the board's listener
// does, and the real particle pictures.
//
// BM_rewardFrame runs one frame per iteration: the loop's frame (the particle update and the
// death listeners) and then drawing the stage with the software renderer. When an effect has
// run out, the next one is set up and started outside the measurement. It reports the medians
// of both phases, the median and the 95th percentile of their sum, the median of drawing an
// empty stage measured in the same run (`empty_draw_median_ms`, the renderer's fixed cost)
// and the live particles, and the 95th percentile of the frame per effect (`p95_ms_<key>`).
// The budget is 6 ms for a whole board frame with 72 pieces and the effect;
// `frame_share_of_6ms` is the effect's share of it.
//
// With REWARD_SCREENSHOT=file.png the run first saves one frame of a running effect.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "Classes/RewardEffect.hpp"
#include "GameServices.hpp"
#include "Globals.hpp"
#include "config.hpp"
#include "engine/Engine.hpp"
#include "engine/core/Directories.hpp"
#include "headless/HeadlessBackend.hpp"
#include "sdl/SdlGraphics.hpp"

namespace {

using Clock = std::chrono::steady_clock;

const char* const kEffects[] = {"heartBalloon", "mixedBalloons", "bubbles",  "mixedFruit", "starDrop",
                                "snowDrop",     "leafDrop",      "firework", "flowerDrop", "giftup"};

double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::nth_element(v.begin(), v.begin() + static_cast<long>(v.size() / 2), v.end());
    return v[v.size() / 2];
}

double percentile95(std::vector<double> v) {
    if (v.empty()) return 0;
    const auto at = v.begin() + static_cast<long>(v.size() * 95 / 100);
    std::nth_element(v.begin(), at, v.end());
    return *at;
}

double ms(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double, std::milli>(b - a).count(); }

struct RewardScene {
    std::filesystem::path data = std::filesystem::temp_directory_path() / "reward_bench";
    GameServices services;
    std::unique_ptr<engine::headless::HeadlessBackend> backend;
    std::unique_ptr<RewardEffect> reward;
    std::size_t next = 0;

    RewardScene() {
        resetGlobals();
        services.LOGGER->setSink([](const std::string&) {});
        G().session.random.seed(1);
        auto& dirs = engine::directories();
        dirs.resource = JIGSAW_RESOURCE_DIR;
        dirs.documents = data / "documents";
        dirs.caches = data / "caches";
        dirs.temporary = data / "tmp";
        for (const auto& d : {dirs.documents, dirs.caches, dirs.temporary}) std::filesystem::create_directories(d);
        engine::GameHooks hooks;
        hooks.resourceDir = JIGSAW_RESOURCE_DIR;
        hooks.contentSize = [](int w, int h) {
            const config::Size s = config::contentSize(w, h);
            return engine::ContentSize{static_cast<float>(s.width), static_cast<float>(s.height)};
        };
        hooks.start = [](engine::Engine&) {};
        engine::DeviceProfile profile;
        profile.seed = 1;
        backend = std::make_unique<engine::headless::HeadlessBackend>(hooks, profile);
        reward = std::make_unique<RewardEffect>();
    }
    ~RewardScene() {
        reward.reset();
        backend.reset();
        resetGlobals();
        std::filesystem::remove_all(data);
    }

    void startNext() {
        reward->setUp(kEffects[next++ % std::size(kEffects)], "org.example.jigsaw");
        reward->startCompletion({});
    }
    void frame() { backend->advance(engine::Loop::kFramePeriod); }
    void draw() { engine::sdl::renderStage(backend->engine()); }
};

void saveScreenshotIfAsked() {
    const char* file = std::getenv("REWARD_SCREENSHOT");
    if (!file) return;
    RewardScene s;
    s.next = 1;  // mixed balloons
    s.startNext();
    for (int i = 0; i < 150; ++i) s.frame();
    // A few deaths a little apart, so that bursts show too.
    const char* pictures[] = {"red.png", "blue.png", "yellow.png"};
    for (int i = 0; i < 3; ++i) {
        s.reward->MainParticleDestroyListener({RewardEffect::kMainEmitter, pictures[i], {150.0f + 130 * i, 110}, {}});
        for (int f = 0; f < 9; ++f) s.frame();
    }
    s.backend->screenshot(file);
}

void BM_rewardFrame(benchmark::State& state) {
    saveScreenshotIfAsked();
    RewardScene s;
    std::vector<double> update, draw, frame, empty, live;
    std::map<std::string, std::vector<double>> frameByEffect;
    for (auto _ : state) {
        if (!s.reward->isRunning()) {
            state.PauseTiming();
            // The renderer's fixed cost, side by side with the effect's frames.
            s.reward->destroy();
            for (int i = 0; i < 5; ++i) {
                const auto t0 = Clock::now();
                s.draw();
                empty.push_back(ms(t0, Clock::now()));
            }
            s.startNext();
            state.ResumeTiming();
        }
        const auto t0 = Clock::now();
        s.frame();
        const auto t1 = Clock::now();
        s.draw();
        const auto t2 = Clock::now();
        update.push_back(ms(t0, t1));
        draw.push_back(ms(t1, t2));
        frame.push_back(ms(t0, t2));
        frameByEffect[*s.reward->effectKey()].push_back(ms(t0, t2));
        live.push_back(s.backend->engine().particles().particleCount());
    }
    state.counters["update_median_ms"] = median(update);
    state.counters["draw_median_ms"] = median(draw);
    state.counters["frame_median_ms"] = median(frame);
    state.counters["frame_p95_ms"] = percentile95(frame);
    state.counters["empty_draw_median_ms"] = median(empty);
    state.counters["live_particles_median"] = median(live);
    state.counters["live_particles_max"] = live.empty() ? 0 : *std::max_element(live.begin(), live.end());
    state.counters["frame_share_of_6ms"] = median(frame) / 6.0;
    for (const auto& [key, times] : frameByEffect) state.counters["p95_ms_" + key] = percentile95(times);
}
// Every effect of the set at least once.
BENCHMARK(BM_rewardFrame)->Unit(benchmark::kMillisecond)->Iterations(8000);

}  // namespace

BENCHMARK_MAIN();
