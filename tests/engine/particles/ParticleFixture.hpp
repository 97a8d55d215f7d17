#pragma once
// A headless engine (content 200 x 300 on as many pixels, offscreen software renderer, seed 7)
// with its particle library, a plain white picture for particle types, and a recorder of
// death notifications with the loop time each arrived at.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Engine.hpp"
#include "engine/display/PixelImage.hpp"
#include "engine/particles/ParticleSystem.hpp"
#include "sdl/SdlGraphics.hpp"

namespace particles_test {

using engine::Vec2;
using engine::particles::DeathCause;
using engine::particles::Emitter;
using engine::particles::Particle;
using engine::particles::ParticleDeath;
using engine::particles::ParticleSystem;
using engine::particles::ParticleType;
using engine::particles::ParticleTypeExtras;
using nlohmann::json;

constexpr float kWidth = 200, kHeight = 300;

struct Death {
    ParticleDeath death;
    double time;
};

class ParticleTest : public ::testing::Test {
protected:
    ParticleTest() : engine({kWidth, kHeight, static_cast<int>(kWidth), static_cast<int>(kHeight)}) {
        auto g = engine::sdl::SdlGraphics::offscreen(static_cast<int>(kWidth), static_cast<int>(kHeight));
        graphics = g.get();
        engine.setGraphics(std::move(g));
        engine.deviceProfile().seed = 7;
        engine.loop().setUnhandledErrorHandler(
            [this](const engine::UnhandledError& e) { errors.push_back(e.message); });
    }

    ParticleSystem& ps() { return engine.particles(); }
    double now() { return engine.loop().now(); }

    // Moves the clock as the backend does: frames, then the after-event sweep.
    void advance(double ms) {
        engine.loop().advance(ms);
        engine.afterEvent();
    }

    std::shared_ptr<engine::Texture> picture(int w, int h, engine::Rgba8 colour = {255, 255, 255, 255}) {
        engine::PixelImage p(w, h);
        p.fill(0, 0, w, h, colour);
        return graphics->createTexture(p);
    }

    // A type with a white 8 x 8 picture unless the extras bring one.
    ParticleType& makeType(const std::string& name, const json& table, ParticleTypeExtras extras = {}) {
        if (!extras.texture && !extras.imageSheet) extras.texture = picture(8, 8);
        return ps().createParticleType(name, table, std::move(extras));
    }

    // An emitter whose deaths land in `deaths`, and auto-update running.
    Emitter& makeEmitter(const std::string& name, Vec2 at, float rotation = 0, bool looping = false) {
        ps().startAutoUpdate();
        Emitter& e = ps().createEmitter(name, at, rotation, false, looping);
        e.setDeathListener([this](const ParticleDeath& d) { deaths.push_back({d, now()}); });
        return e;
    }

    // Attaches `type` for one particle, starts `emitter` again and lets a frame pass; the
    // newest particle (attachments made before give off theirs again too).
    Particle* bearOne(Emitter& emitter, ParticleType& type) {
        emitter.attach(type, 1000, 1, 0);
        emitter.start();
        advance(1000.0 / 60);
        auto list = emitter.particles();
        return list.empty() ? nullptr : list.back();
    }

    // The only live particle of `emitter` (fails the test when there is not exactly one).
    Particle* only(const Emitter& emitter) {
        auto list = emitter.particles();
        EXPECT_EQ(list.size(), 1u);
        return list.empty() ? nullptr : list.front();
    }

    engine::Engine engine;
    engine::sdl::SdlGraphics* graphics = nullptr;
    std::vector<Death> deaths;
    std::vector<std::string> errors;
};

// A type that stands still where it is born and lives `lifeTime` ms.
inline json still(double lifeTime = 100000) { return {{"lifeTime", lifeTime}, {"killOutsideScreen", false}}; }

}  // namespace particles_test
