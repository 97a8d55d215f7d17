#pragma once
// A headless engine with an offscreen software-rendered target, for display tests that look at
// pixels. Content 100 x 80 units on 200 x 160 pixels (2 pixels per unit).

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/Engine.hpp"
#include "engine/display/PixelImage.hpp"
#include "sdl/SdlGraphics.hpp"

namespace test {

inline ::testing::AssertionResult colourNear(engine::Rgba8 actual, engine::Rgba8 expected, int tolerance = 3) {
    auto off = [&](int a, int b) { return std::abs(a - b) > tolerance; };
    if (off(actual.r, expected.r) || off(actual.g, expected.g) || off(actual.b, expected.b) ||
        off(actual.a, expected.a))
        return ::testing::AssertionFailure()
               << "got (" << int(actual.r) << "," << int(actual.g) << "," << int(actual.b) << "," << int(actual.a)
               << ") expected (" << int(expected.r) << "," << int(expected.g) << "," << int(expected.b) << ","
               << int(expected.a) << ")";
    return ::testing::AssertionSuccess();
}

constexpr engine::Rgba8 kBlack{0, 0, 0, 255};
constexpr engine::Rgba8 kRed{255, 0, 0, 255};
constexpr engine::Rgba8 kGreen{0, 255, 0, 255};
constexpr engine::Rgba8 kBlue{0, 0, 255, 255};
constexpr engine::Rgba8 kWhite{255, 255, 255, 255};

// A fresh directory under the system's temporary folder, removed at the end.
class TempDir {
public:
    TempDir() {
        static int n = 0;
        m_path = std::filesystem::temp_directory_path() /
                 ("render-test-" + std::to_string(::getpid()) + "-" + std::to_string(++n));
        std::filesystem::create_directories(m_path);
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(m_path, ec);
    }
    const std::filesystem::path& path() const { return m_path; }

private:
    std::filesystem::path m_path;
};

class RenderTest : public ::testing::Test {
protected:
    RenderTest() : engine({100, 80, 200, 160}) {
        auto g = engine::sdl::SdlGraphics::offscreen(200, 160);
        graphics = g.get();
        engine.setGraphics(std::move(g));
    }

    engine::Group& stage() { return engine.sceneLayer(); }

    engine::PixelImage frame() {
        engine::sdl::renderStage(engine);
        auto f = graphics->readFrame();
        EXPECT_TRUE(f.has_value());
        return f ? *f : engine::PixelImage{};
    }

    // The frame's pixel under a point given in content units.
    static engine::Rgba8 at(const engine::PixelImage& f, float x, float y) {
        return f.pixel(static_cast<int>(x * 2), static_cast<int>(y * 2));
    }

    // A picture of w x h pixels: four quadrants red, green (top right), blue (bottom left), white.
    static engine::PixelImage quadrants(int w, int h) {
        engine::PixelImage p(w, h);
        p.fill(0, 0, w / 2, h / 2, kRed);
        p.fill(w / 2, 0, w - w / 2, h / 2, kGreen);
        p.fill(0, h / 2, w / 2, h - h / 2, kBlue);
        p.fill(w / 2, h / 2, w - w / 2, h - h / 2, kWhite);
        return p;
    }

    engine::Engine engine;
    engine::sdl::SdlGraphics* graphics = nullptr;
};

}  // namespace test
