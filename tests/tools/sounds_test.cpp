// Checks the generated sounds as the game will hear them: every file decodes through SDL2_mixer
// (with the silent dummy output), lasts as long as its use allows, never clips, and plays about
// as loud as the others; the music loops last at least 30 s and meet themselves at a quiet point.

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr int kRate = 44100;
constexpr int kChannels = 2;

const fs::path kResources = JIGSAW_RESOURCE_DIR;
const fs::path kPackPreviews = fs::path(JIGSAW_BINARY_DIR) / "tools/sounds/pack-preview";
const std::vector<std::string> kMoods = {"sunny", "dreamy", "playful", "gentle", "breezy"};

// Decoded audio, interleaved stereo at kRate, as floats in -1..1.
struct Pcm {
    std::vector<float> samples;
    int clippedSamples = 0;

    double seconds() const { return double(samples.size()) / kChannels / kRate; }
    size_t frames() const { return samples.size() / kChannels; }
};

double toDb(double amplitude) { return 20.0 * std::log10(std::max(amplitude, 1e-9)); }

double peakDb(const Pcm& pcm) {
    float peak = 0.0f;
    for (float s : pcm.samples) peak = std::max(peak, std::fabs(s));
    return toDb(peak);
}

double rmsDb(const Pcm& pcm, size_t firstFrame, size_t frameCount) {
    double sum = 0.0;
    for (size_t i = firstFrame * kChannels; i < (firstFrame + frameCount) * kChannels; ++i)
        sum += double(pcm.samples[i]) * pcm.samples[i];
    return 10.0 * std::log10(std::max(sum / double(frameCount * kChannels), 1e-18));
}

// A biquad filter in direct form I; coefficients as {b0, b1, b2} and {a0, a1, a2}.
struct Biquad {
    double b[3];
    double a[3];

    std::vector<double> apply(const std::vector<double>& in) const {
        std::vector<double> out(in.size());
        double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
        for (size_t i = 0; i < in.size(); ++i) {
            const double y = (b[0] * in[i] + b[1] * x1 + b[2] * x2 - a[1] * y1 - a[2] * y2) / a[0];
            x2 = x1, x1 = in[i], y2 = y1, y1 = y;
            out[i] = y;
        }
        return out;
    }
};

Biquad highShelf(double gainDb, double centreHz, double q) {
    const double a = std::pow(10.0, gainDb / 40.0), w0 = 2.0 * M_PI * centreHz / kRate;
    const double alpha = std::sin(w0) / (2.0 * q), c = std::cos(w0), root = 2.0 * std::sqrt(a);
    return {{a * ((a + 1) + (a - 1) * c + root * alpha), -2 * a * ((a - 1) + (a + 1) * c),
             a * ((a + 1) + (a - 1) * c - root * alpha)},
            {(a + 1) - (a - 1) * c + root * alpha, 2 * ((a - 1) - (a + 1) * c), (a + 1) - (a - 1) * c - root * alpha}};
}

Biquad highPass(double centreHz, double q) {
    const double w0 = 2.0 * M_PI * centreHz / kRate;
    const double alpha = std::sin(w0) / (2.0 * q), c = std::cos(w0);
    return {{(1 + c) / 2, -(1 + c), (1 + c) / 2}, {1 + alpha, -2 * c, 1 - alpha}};
}

// Loudness as the ear judges it (LUFS): the ear weighting (+4 dB highs, no deep lows), the
// power of 400 ms blocks summed over both speakers, and gating that drops silent blocks and
// blocks more than 10 dB under the rest, so a short pop is judged by the pop, not its tail.
// The same weighting filters and gates as the generator's loudness.py.
double loudnessLufs(const Pcm& pcm) {
    const Biquad shelf = highShelf(4.0, 1500.0, 1.0 / std::sqrt(2.0));
    const Biquad lows = highPass(38.0, 0.5);
    const size_t frames = pcm.frames();
    std::vector<double> squares(frames, 0.0);
    for (int ch = 0; ch < kChannels; ++ch) {
        std::vector<double> channel(frames);
        for (size_t i = 0; i < frames; ++i) channel[i] = pcm.samples[i * kChannels + ch];
        const auto weighted = lows.apply(shelf.apply(channel));
        for (size_t i = 0; i < frames; ++i) squares[i] += weighted[i] * weighted[i];
    }
    const size_t block = std::min<size_t>(kRate * 4 / 10, frames);
    const size_t hop = std::max<size_t>(block / 4, 1);
    std::vector<double> powers;
    for (size_t start = 0; start + block <= frames; start += hop) {
        double sum = 0.0;
        for (size_t i = start; i < start + block; ++i) sum += squares[i];
        powers.push_back(sum / double(block));
    }
    auto gatedMean = [&](double threshold) {
        double sum = 0.0;
        int count = 0;
        for (double p : powers) {
            if (p > threshold) sum += p, ++count;
        }
        return count ? sum / count : 0.0;
    };
    const auto lufs = [](double power) { return -0.691 + 10.0 * std::log10(power); };
    const double absoluteGate = std::pow(10.0, (-70.0 + 0.691) / 10.0);
    return lufs(gatedMean(std::max(absoluteGate, gatedMean(absoluteGate) / 10.0)));
}

std::vector<char> fileBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class Sounds : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
        ASSERT_EQ(SDL_Init(SDL_INIT_AUDIO), 0) << SDL_GetError();
        Mix_Init(MIX_INIT_MP3);
        ASSERT_EQ(Mix_OpenAudio(kRate, AUDIO_S16SYS, kChannels, 1024), 0) << Mix_GetError();
    }

    static void TearDownTestSuite() {
        Mix_CloseAudio();
        Mix_Quit();
        SDL_Quit();
    }

    // Decodes a whole file into memory the way a sound effect is loaded.
    static Pcm decode(const fs::path& path) {
        Pcm pcm;
        Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
        EXPECT_NE(chunk, nullptr) << path << ": " << Mix_GetError();
        if (chunk == nullptr) return pcm;
        const size_t count = chunk->alen / sizeof(int16_t);
        std::vector<int16_t> raw(count);
        std::memcpy(raw.data(), chunk->abuf, count * sizeof(int16_t));
        Mix_FreeChunk(chunk);
        pcm.samples.reserve(count);
        for (int16_t s : raw) {
            if (s == INT16_MAX || s == INT16_MIN) ++pcm.clippedSamples;
            pcm.samples.push_back(float(s) / 32768.0f);
        }
        return pcm;
    }
};

struct ExpectedSound {
    std::string path;  // relative to the resource directory
    double minSeconds;
    double maxSeconds;  // touch sounds stay short: a child may set off many in a row
};

const std::vector<ExpectedSound> kGameSounds = {
    {"Resource/Sounds/piecePlaced.mp3", 0.2, 1.2},
    {"Resource/Sounds/navigation.mp3", 0.1, 1.0},
    {"Resource/Sounds/navigationBlocked.mp3", 0.1, 1.0},
    {"Resource/Sounds/levelCompleted.mp3", 1.5, 5.0},
    {"Resource/Sounds/splash1.mp3", 0.8, 1.5},  // the intro stops it after 1.5 s
    {"Resource/Sounds/splash2.mp3", 0.8, 1.5},
    {"Resource/Sounds/rate.mp3", 0.5, 4.0},
    {"Resource/Sounds/lion1.mp3", 0.5, 4.0},
    {"Resource/Sounds/santa.mp3", 0.5, 4.0},
    {"Resource/Images/Particles/pop.mp3", 0.05, 1.0},
    {"Resource/Images/Particles/pop2.mp3", 0.05, 1.0},
    {"Resource/Images/Particles/bubble_pop.mp3", 0.05, 1.0},
    {"Resource/Images/Particles/fruit_pop.mp3", 0.05, 1.0},
    {"Resource/Images/Particles/star_pop.mp3", 0.05, 1.5},
    {"Resource/Images/Particles/pling_pop.mp3", 0.05, 1.5},
    {"Resource/Sounds/music1.mp3", 30.0, 90.0},
};

std::vector<fs::path> musicLoops() {
    std::vector<fs::path> loops = {kResources / "Resource/Sounds/music1.mp3"};
    for (const auto& mood : kMoods) loops.push_back(kPackPreviews / mood / "music1.mp3");
    return loops;
}

TEST_F(Sounds, everySoundDecodesWithinItsLengthAndNeverClips) {
    for (const auto& expected : kGameSounds) {
        SCOPED_TRACE(expected.path);
        const fs::path path = kResources / expected.path;
        ASSERT_TRUE(fs::is_regular_file(path));
        const Pcm pcm = decode(path);
        EXPECT_GE(pcm.seconds(), expected.minSeconds);
        EXPECT_LE(pcm.seconds(), expected.maxSeconds);
        EXPECT_EQ(pcm.clippedSamples, 0);
        EXPECT_LT(peakDb(pcm), -1.0);
        EXPECT_GT(peakDb(pcm), -30.0);  // not silent or nearly so
    }
}

TEST_F(Sounds, allSoundsPlayAboutEquallyLoud) {
    std::vector<std::pair<double, std::string>> levels;
    for (const auto& expected : kGameSounds)
        levels.push_back({loudnessLufs(decode(kResources / expected.path)), expected.path});
    for (const auto& mood : kMoods) {
        for (const char* file : {"music1.mp3", "levelCompleted.mp3"}) {
            const fs::path path = kPackPreviews / mood / file;
            levels.push_back({loudnessLufs(decode(path)), path.string()});
        }
    }
    for (const auto& [level, path] : levels) {
        EXPECT_GT(level, -26.0) << path;  // loud enough to hear over the music
        EXPECT_LT(level, -14.0) << path;  // and never blaring
    }
    const auto [quietest, loudest] = std::minmax_element(levels.begin(), levels.end());
    EXPECT_LT(loudest->first - quietest->first, 1.5)
        << "quietest " << quietest->second << " at " << quietest->first << " LUFS, loudest " << loudest->second
        << " at " << loudest->first << " LUFS";
}

TEST_F(Sounds, musicLoopsStreamForAtLeastThirtySecondsAndMeetAtAQuietPoint) {
    for (const auto& path : musicLoops()) {
        SCOPED_TRACE(path.string());
        Mix_Music* music = Mix_LoadMUS(path.c_str());
        ASSERT_NE(music, nullptr) << Mix_GetError();
        EXPECT_GE(Mix_MusicDuration(music), 30.0);
        Mix_FreeMusic(music);

        const Pcm pcm = decode(path);
        ASSERT_GE(pcm.seconds(), 30.0);
        // Around the loop point (end, then start again) the music is a hush, so the player's
        // restart, gap or no gap, is never heard as a click or a jump.
        const size_t edge = kRate / 50;  // 20 ms
        const double body = rmsDb(pcm, 0, pcm.frames());
        EXPECT_LT(rmsDb(pcm, 0, edge) - body, -20.0);
        EXPECT_LT(rmsDb(pcm, pcm.frames() - edge, edge) - body, -20.0);
        EXPECT_LT(std::fabs(pcm.samples.front()), 0.01f);
        EXPECT_LT(std::fabs(pcm.samples.back()), 0.01f);
    }
}

TEST_F(Sounds, eachPackMoodMakesItsOwnMusic) {
    const auto loops = musicLoops();
    for (size_t i = 0; i < loops.size(); ++i) {
        for (size_t j = i + 1; j < loops.size(); ++j)
            EXPECT_NE(fileBytes(loops[i]), fileBytes(loops[j])) << loops[i] << " vs " << loops[j];
    }
}

}  // namespace
