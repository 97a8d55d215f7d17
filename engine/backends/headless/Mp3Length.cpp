#include "headless/Mp3Length.hpp"

#include <array>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <vector>

namespace engine::headless {

namespace {

using Bytes = std::span<const unsigned char>;

struct FrameHeader {
    int version = 0;  // 1 = MPEG-1, 2 = MPEG-2, 25 = MPEG-2.5
    int layer = 0;    // 1..3
    bool crc = false;
    bool mono = false;
    int sampleRate = 0;      // Hz
    int samples = 0;         // per frame
    std::size_t length = 0;  // bytes, header included
};

// Bit rates in kbit/s by [table][index]; index 0 (free format) and 15 are invalid.
constexpr std::array<std::array<int, 15>, 5> kBitRates{{
    {0, 32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448},  // MPEG-1 layer I
    {0, 32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384},     // MPEG-1 layer II
    {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320},      // MPEG-1 layer III
    {0, 32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256},     // MPEG-2/2.5 layer I
    {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160},          // MPEG-2/2.5 layer II, III
}};

int bitRateKbps(int version, int layer, int index) {
    const std::size_t table = version == 1 ? static_cast<std::size_t>(layer - 1) : (layer == 1 ? 3u : 4u);
    return kBitRates[table][static_cast<std::size_t>(index)];
}

int sampleRateHz(int version, int index) {
    constexpr std::array<int, 3> mpeg1{44100, 48000, 32000};
    const int base = mpeg1[static_cast<std::size_t>(index)];
    return version == 1 ? base : version == 2 ? base / 2 : base / 4;
}

std::optional<FrameHeader> parseHeader(Bytes b, std::size_t at) {
    if (at + 4 > b.size() || b[at] != 0xFF || (b[at + 1] & 0xE0) != 0xE0) return std::nullopt;
    const int versionBits = (b[at + 1] >> 3) & 3;
    const int layerBits = (b[at + 1] >> 1) & 3;
    const int rateIndex = b[at + 2] >> 4;
    const int srIndex = (b[at + 2] >> 2) & 3;
    if (versionBits == 1 || layerBits == 0 || rateIndex == 0 || rateIndex == 15 || srIndex == 3) return std::nullopt;
    FrameHeader h;
    h.version = versionBits == 3 ? 1 : versionBits == 2 ? 2 : 25;
    h.layer = 4 - layerBits;
    h.crc = (b[at + 1] & 1) == 0;
    h.mono = (b[at + 3] >> 6) == 3;
    h.sampleRate = sampleRateHz(h.version, srIndex);
    const int padding = (b[at + 2] >> 1) & 1;
    const long bitRate = bitRateKbps(h.version, h.layer, rateIndex) * 1000L;
    if (h.layer == 1) {
        h.samples = 384;
        h.length = static_cast<std::size_t>((12 * bitRate / h.sampleRate + padding) * 4);
    } else {
        h.samples = h.layer == 3 && h.version != 1 ? 576 : 1152;
        const long factor = h.samples / 8;  // 144 for 1152 samples, 72 for 576
        h.length = static_cast<std::size_t>(factor * bitRate / h.sampleRate + padding);
    }
    return h;
}

std::size_t skipId3v2(Bytes b) {
    if (b.size() < 10 || std::memcmp(b.data(), "ID3", 3) != 0) return 0;
    const std::size_t size = (std::size_t{b[6]} & 0x7F) << 21 | (std::size_t{b[7]} & 0x7F) << 14 |
                             (std::size_t{b[8]} & 0x7F) << 7 | (std::size_t{b[9]} & 0x7F);
    const bool footer = (b[5] & 0x10) != 0;
    return 10 + size + (footer ? 10 : 0);
}

// The first offset from `from` where a frame starts that is followed by another frame (or by
// the end of the data), so that a stray 0xFF in a tag's padding is not taken for audio.
std::optional<std::size_t> findFirstFrame(Bytes b, std::size_t from) {
    for (std::size_t at = from; at + 4 <= b.size(); ++at) {
        const auto h = parseHeader(b, at);
        if (!h) continue;
        const std::size_t next = at + h->length;
        if (next >= b.size() || parseHeader(b, next)) return at;
    }
    return std::nullopt;
}

std::uint32_t bigEndian32(Bytes b, std::size_t at) {
    return std::uint32_t{b[at]} << 24 | std::uint32_t{b[at + 1]} << 16 | std::uint32_t{b[at + 2]} << 8 | b[at + 3];
}

struct InfoTag {
    int trimmedSamples = 0;  // encoder delay + padding
};

// The information tag of the first frame, if it carries one.
std::optional<InfoTag> readInfoTag(Bytes b, std::size_t at, const FrameHeader& h) {
    const std::size_t end = std::min(b.size(), at + h.length);
    if (at + 36 + 4 <= end && std::memcmp(&b[at + 36], "VBRI", 4) == 0) return InfoTag{};
    if (h.layer != 3) return std::nullopt;
    const std::size_t sideInfo = h.version == 1 ? (h.mono ? 17 : 32) : (h.mono ? 9 : 17);
    std::size_t p = at + 4 + (h.crc ? 2 : 0) + sideInfo;
    if (p + 8 > end || (std::memcmp(&b[p], "Xing", 4) != 0 && std::memcmp(&b[p], "Info", 4) != 0)) return std::nullopt;
    const std::uint32_t flags = bigEndian32(b, p + 4);
    p += 8 + ((flags & 1) ? 4 : 0) + ((flags & 2) ? 4 : 0) + ((flags & 4) ? 100 : 0) + ((flags & 8) ? 4 : 0);
    InfoTag tag;
    // The encoder extension: 9 bytes of version, then 12 more bytes, then 12 bits of delay and
    // 12 bits of padding.
    if (p + 24 <= end && (std::memcmp(&b[p], "LAME", 4) == 0 || std::memcmp(&b[p], "Lavc", 4) == 0 ||
                          std::memcmp(&b[p], "Lavf", 4) == 0)) {
        const int delay = b[p + 21] << 4 | b[p + 22] >> 4;
        const int padding = (b[p + 22] & 0x0F) << 8 | b[p + 23];
        tag.trimmedSamples = delay + padding;
    }
    return tag;
}

}  // namespace

std::optional<double> mp3LengthMs(Bytes bytes) {
    const auto first = findFirstFrame(bytes, skipId3v2(bytes));
    if (!first) return std::nullopt;
    std::size_t at = *first;
    const FrameHeader firstHeader = *parseHeader(bytes, at);
    const auto info = readInfoTag(bytes, at, firstHeader);
    if (info) at += firstHeader.length;
    double ms = 0;
    long samples = 0;
    while (const auto h = parseHeader(bytes, at)) {
        if (at + h->length > bytes.size()) break;  // a cut-off last frame does not play
        ms += 1000.0 * h->samples / h->sampleRate;
        samples += h->samples;
        at += h->length;
    }
    if (samples == 0) return info ? std::optional<double>(0.0) : std::nullopt;
    if (info && info->trimmedSamples > 0 && info->trimmedSamples < samples)
        ms -= 1000.0 * info->trimmedSamples / firstHeader.sampleRate;
    return ms;
}

std::optional<double> mp3LengthMs(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::vector<unsigned char> bytes;
    char buffer[1 << 16];
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) bytes.insert(bytes.end(), buffer, buffer + in.gcount());
    if (in.bad()) return std::nullopt;
    return mp3LengthMs(Bytes(bytes.data(), bytes.size()));
}

}  // namespace engine::headless
