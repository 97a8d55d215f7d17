// One software-rendered frame at 1136 x 640: a full-screen background, 150 alpha-blended
// scaled sprites of 100 x 80 and 400 tinted 16 x 16 particles, drawn
//   - through the display tree and the Canvas (BM_frameThroughDisplayTree), and
//   - as the same draw calls issued straight to SDL's software renderer (BM_frameDirectSdl).
// BM_frameSideBySide alternates the two within one run and reports both medians and their ratio
// (ours / direct), which is what to compare: the machine is shared, so absolute times wander.
//
// BM_boardOf72MaskedPieces draws a puzzle board of 72 masked pieces (picture frame and outline
// under a mask, at board scale, one of them being dragged) against the same board without
// masks: the masked layers are cached, so the ratio shows what masking costs per frame once
// built, and `rebuilds` shows that moving a piece does not rebuild it.

#include <benchmark/benchmark.h>

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include "engine/display/Group.hpp"
#include "engine/display/Image.hpp"
#include "engine/display/PixelImage.hpp"
#include "sdl/SdlGraphics.hpp"
#include "sdl/SdlTexture.hpp"

namespace {

constexpr int kWidth = 1136, kHeight = 640, kSprites = 150, kParticles = 400;
constexpr float kSpriteScale = 1.2f;

engine::PixelImage gradient(int w, int h, std::uint8_t alpha) {
    engine::PixelImage p(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            p.setPixel(x, y,
                       {static_cast<std::uint8_t>(x * 255 / w), static_cast<std::uint8_t>(y * 255 / h), 128, alpha});
    return p;
}

engine::PixelImage dot(int size) {
    engine::PixelImage p(size, size);
    const float r = size / 2.0f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float d = std::hypot(x + 0.5f - r, y + 0.5f - r) / r;
            p.setPixel(x, y, {255, 255, 255, static_cast<std::uint8_t>(std::clamp(1 - d, 0.0f, 1.0f) * 255)});
        }
    return p;
}

// The scene, built once; the same positions, sizes, tints and alphas feed both paths.
struct Scene {
    std::unique_ptr<engine::sdl::SdlGraphics> graphics = engine::sdl::SdlGraphics::offscreen(kWidth, kHeight);
    std::shared_ptr<engine::Texture> background = graphics->createTexture(gradient(kWidth, kHeight, 255));
    std::shared_ptr<engine::Texture> sprite = graphics->createTexture(gradient(100, 80, 200));
    std::shared_ptr<engine::Texture> particle = graphics->createTexture(dot(16));
    engine::Group stage;

    struct Draw {
        SDL_Texture* texture;
        SDL_FRect dst;
        SDL_Color color;
    };
    std::vector<Draw> direct;

    Scene() {
        graphics->setContentScale(1, 1);
        auto* bg = stage.add<engine::Image>(background);
        bg->anchorX = bg->anchorY = 0;
        add(bg, {255, 255, 255, 255});
        for (int i = 0; i < kSprites; ++i) {
            auto* s = stage.add<engine::Image>(sprite);
            s->x = static_cast<float>((i * 97) % kWidth);
            s->y = static_cast<float>((i * 61) % kHeight);
            s->xScale = s->yScale = kSpriteScale;
            s->alpha = 0.9f;
            add(s, {255, 255, 255, 230});
        }
        for (int i = 0; i < kParticles; ++i) {
            auto* p = stage.add<engine::Image>(particle);
            p->x = static_cast<float>((i * 37) % kWidth);
            p->y = static_cast<float>((i * 53) % kHeight);
            p->alpha = 0.75f;
            const engine::Color tint{(i % 3) / 2.0f, ((i + 1) % 3) / 2.0f, 1, 1};
            p->setFillColor(tint);
            const auto c = engine::PixelImage::toRgba8(tint);
            add(p, {c.r, c.g, c.b, 191});
        }
    }

    // What a hand-written renderer would issue for this object: its screen rectangle and mods.
    void add(const engine::Image* image, SDL_Color color) {
        const engine::Rect b = image->contentBounds();
        direct.push_back(
            {engine::sdl::nativeTexture(*image->texture(), graphics->device()), {b.x, b.y, b.width, b.height}, color});
    }

    void drawOurs() { graphics->renderFrame(stage); }

    void drawDirect() {
        SDL_Renderer* r = graphics->renderer();
        SDL_SetRenderTarget(r, nullptr);
        SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
        SDL_RenderClear(r);
        for (const Draw& d : direct) {
            SDL_SetTextureColorMod(d.texture, d.color.r, d.color.g, d.color.b);
            SDL_SetTextureAlphaMod(d.texture, d.color.a);
            SDL_RenderCopyF(r, d.texture, nullptr, &d.dst);
        }
        SDL_RenderFlush(r);
    }
};

Scene& scene() {
    static Scene s;
    return s;
}

void BM_frameThroughDisplayTree(benchmark::State& state) {
    Scene& s = scene();
    for (auto _ : state) s.drawOurs();
}
BENCHMARK(BM_frameThroughDisplayTree)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_frameDirectSdl(benchmark::State& state) {
    Scene& s = scene();
    for (auto _ : state) s.drawDirect();
}
BENCHMARK(BM_frameDirectSdl)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

void BM_frameSideBySide(benchmark::State& state) {
    Scene& s = scene();
    std::vector<double> ours, direct;
    using Clock = std::chrono::steady_clock;
    for (auto _ : state) {
        // Alternate which goes first so neither always meets a warm cache.
        const bool oursFirst = ours.size() % 2 == 0;
        for (int k = 0; k < 2; ++k) {
            const bool runOurs = (k == 0) == oursFirst;
            const auto t0 = Clock::now();
            runOurs ? s.drawOurs() : s.drawDirect();
            const double ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
            (runOurs ? ours : direct).push_back(ms);
        }
    }
    const double o = median(ours), d = median(direct);
    state.counters["ours_median_ms"] = o;
    state.counters["direct_median_ms"] = d;
    state.counters["ratio"] = d > 0 ? o / d : 0;
}
BENCHMARK(BM_frameSideBySide)->Unit(benchmark::kMillisecond)->Iterations(300);

// 72 pieces of a 768 x 512 picture (12 x 6), each a group of its frame and an outline bar.
struct Board {
    std::unique_ptr<engine::sdl::SdlGraphics> graphics = engine::sdl::SdlGraphics::offscreen(kWidth, kHeight);
    engine::ImageSheet sheet;
    std::shared_ptr<engine::Texture> outline = graphics->createTexture(engine::PixelImage(64, 4, {255, 255, 255, 255}));
    std::shared_ptr<engine::Texture> mask;
    engine::Group masked, plain;
    std::vector<engine::Group*> maskedPieces;

    Board() {
        graphics->setContentScale(1, 1);
        std::vector<engine::Rect> frames;
        for (int i = 0; i < 72; ++i)
            frames.push_back({static_cast<float>(i % 12 * 64), static_cast<float>(i / 12 * 85), 64, 85});
        sheet = engine::ImageSheet{graphics->createTexture(gradient(768, 512, 255)),
                                   std::make_shared<const std::vector<engine::Rect>>(frames)};
        engine::PixelImage shape(64, 85);
        for (int y = 0; y < 85; ++y)
            for (int x = 0; x < 64; ++x) {
                const float dx = (x - 31.5f) / 30, dy = (y - 42) / 40;
                const std::uint8_t v = dx * dx + dy * dy < 1 ? 255 : 0;
                shape.setPixel(x, y, {v, v, v, 255});
            }
        mask = graphics->createTexture(shape);
        build(masked, true);
        build(plain, false);
    }

    void build(engine::Group& board, bool withMask) {
        for (int i = 0; i < 72; ++i) {
            auto* piece = board.add<engine::Group>();
            piece->x = 100 + static_cast<float>(i % 12 * 70);
            piece->y = 100 + static_cast<float>(i / 12 * 80);
            piece->xScale = piece->yScale = 0.5f * 1.6f;
            piece->add<engine::Image>(sheet, i + 1);
            piece->add<engine::Image>(outline);
            if (withMask) {
                piece->setMask(engine::Mask{mask});
                maskedPieces.push_back(piece);
            }
        }
    }

    int rebuilds() const {
        int n = 0;
        for (const auto* p : maskedPieces) n += p->maskedLayer().rebuildCount();
        return n;
    }
};

void BM_boardOf72MaskedPieces(benchmark::State& state) {
    Board b;
    engine::Group* dragged = b.maskedPieces[40];
    engine::Group* draggedPlain = static_cast<engine::Group*>(b.plain.child(40));
    std::vector<double> masked, plain;
    using Clock = std::chrono::steady_clock;
    int frame = 0;
    for (auto _ : state) {
        dragged->x = draggedPlain->x = 300 + static_cast<float>(frame++ % 200);
        auto t0 = Clock::now();
        b.graphics->renderFrame(b.masked);
        masked.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
        t0 = Clock::now();
        b.graphics->renderFrame(b.plain);
        plain.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
    }
    const double m = median(masked), p = median(plain);
    state.counters["masked_median_ms"] = m;
    state.counters["unmasked_median_ms"] = p;
    state.counters["ratio"] = p > 0 ? m / p : 0;
    state.counters["rebuilds"] = b.rebuilds();
}
BENCHMARK(BM_boardOf72MaskedPieces)->Unit(benchmark::kMillisecond)->Iterations(300);

}  // namespace

BENCHMARK_MAIN();
