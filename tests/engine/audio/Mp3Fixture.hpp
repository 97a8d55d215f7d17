#pragma once
// Tiny MP3 files made at test time: a sine tone written as a WAV file and encoded by the
// `lame` program (a build dependency), so no sound file is kept in the repository.

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

namespace test {

// Writes `ms` milliseconds of a 440 Hz tone as 16-bit PCM.
inline void writeToneWav(const std::filesystem::path& file, int ms, int sampleRate = 44100, int channels = 1) {
    const std::uint32_t frames = static_cast<std::uint32_t>(static_cast<long>(sampleRate) * ms / 1000);
    const std::uint32_t dataBytes = frames * static_cast<std::uint32_t>(channels) * 2;
    std::ofstream out(file, std::ios::binary);
    auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    u32(36 + dataBytes);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);
    u16(static_cast<std::uint16_t>(channels));
    u32(static_cast<std::uint32_t>(sampleRate));
    u32(static_cast<std::uint32_t>(sampleRate * channels * 2));
    u16(static_cast<std::uint16_t>(channels * 2));
    u16(16);
    out.write("data", 4);
    u32(dataBytes);
    for (std::uint32_t i = 0; i < frames; ++i) {
        const auto sample = static_cast<std::int16_t>(8000 * std::sin(2 * 3.14159265358979 * 440.0 * i / sampleRate));
        for (int c = 0; c < channels; ++c) u16(static_cast<std::uint16_t>(sample));
    }
}

// Encodes a tone of `ms` milliseconds into `file` with extra lame options (for example
// "-b 128", "-V 5", "--resample 22.05", "-t"). Throws when lame fails.
inline std::filesystem::path makeToneMp3(const std::filesystem::path& file, int ms,
                                         const std::string& lameOptions = "-b 128", int sampleRate = 44100,
                                         int channels = 1) {
    const auto wav = std::filesystem::path(file).replace_extension(".wav");
    writeToneWav(wav, ms, sampleRate, channels);
    const std::string command = "lame --quiet " + lameOptions + " '" + wav.string() + "' '" + file.string() + "'";
    if (std::system(command.c_str()) != 0) throw std::runtime_error("lame failed: " + command);
    std::filesystem::remove(wav);
    return file;
}

}  // namespace test
