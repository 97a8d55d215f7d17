#pragma once
// The playing length of an MP3 file, read from its frame headers, so that the headless backend
// can end a sound when a device would have, with no decoder and no sound card.
//
// Every MPEG audio frame (versions 1, 2 and 2.5, layers I to III) is walked after a leading
// ID3v2 tag; the walk stops at the first bytes that are not a frame (an ID3v1 or APE tag, junk).
// A first frame carrying an encoder's information tag ("Xing", "Info", "VBRI") holds no audio
// and is not counted; when that tag gives the encoder's delay and padding (the "LAME" / "Lavc"
// extension), they are taken off, so the length is that of the audio that was encoded.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <span>

namespace engine::headless {

// Milliseconds; nullopt when the bytes hold no MPEG audio frame.
std::optional<double> mp3LengthMs(std::span<const unsigned char> bytes);
// nullopt also when the file cannot be read.
std::optional<double> mp3LengthMs(const std::filesystem::path& file);

}  // namespace engine::headless
