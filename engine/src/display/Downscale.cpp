// Box-filter reduction in two steps per output row: each source row needed is reduced across
// (its columns into the output's), then those rows are summed with their weights. The sums are
// the same float operations in the same order whatever the picture; the work skipped adds
// exactly nothing to them: transparent source pixels (their weight in every sum is zero) and
// the weighting of an output row that one whole source row makes alone (a reduction across
// only, as for a background a few pixels wider than the screen).

#include "engine/display/Downscale.hpp"

#include "engine/core/AtOnce.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine {

namespace {

// The source pixels each output pixel covers: output i starts at first[i] and takes count[i]
// pixels, weighted by weights[offset[i]...] (summing to 1). Flat, for a tight inner loop.
struct Taps {
    std::vector<int> first, count, offset;
    std::vector<float> weights;

    bool single(std::size_t i) const { return count[i] == 1 && weights[static_cast<std::size_t>(offset[i])] == 1.0f; }
};

Taps boxTaps(int from, int to) {
    const double step = static_cast<double>(from) / to;
    Taps taps;
    for (int i = 0; i < to; ++i) {
        const double begin = i * step, end = (i + 1) * step;
        const int first = static_cast<int>(std::floor(begin));
        const int last = std::min(from, static_cast<int>(std::ceil(end)));
        taps.first.push_back(first);
        taps.offset.push_back(static_cast<int>(taps.weights.size()));
        for (int k = first; k < last; ++k)
            taps.weights.push_back(
                static_cast<float>((std::min(end, k + 1.0) - std::max(begin, static_cast<double>(k))) / step));
        taps.count.push_back(last - first);
    }
    return taps;
}

// r, g, b times alpha (0..255), and alpha. Four lanes computed at once: each lane is the same
// IEEE float operation as one channel computed alone.
using Premultiplied = float __attribute__((vector_size(16)));

// Source row `y` reduced to the output's columns, premultiplied.
void reduceRow(const PixelImage& image, int y, const Taps& columns, std::vector<Premultiplied>& out) {
    const std::uint8_t* row = image.rgba.data() + static_cast<std::size_t>(y) * image.width * 4;
    const float* weights = columns.weights.data();
    for (std::size_t i = 0; i < out.size(); ++i) {
        Premultiplied colour{};
        float alpha = 0;
        const std::uint8_t* p = row + static_cast<std::size_t>(columns.first[i]) * 4;
        const float* w = weights + columns.offset[i];
        for (int k = 0; k < columns.count[i]; ++k, p += 4) {
            if (p[3] == 0) continue;
            const float a = p[3] * w[k];
            const Premultiplied channels{static_cast<float>(p[0]), static_cast<float>(p[1]), static_cast<float>(p[2]),
                                         0};
            colour += channels * a / 255;
            alpha += a;
        }
        colour[3] = alpha;
        out[i] = colour;
    }
}

// std::lround of each lane clamped to a byte, without the library call: for 0 < v < 255, v + 0.5
// is exact in double and truncating it rounds halves up as lround does; below (and NaN) the
// truncation gives at most 0, above at least 255.
using Wide = double __attribute__((vector_size(32)));
using Whole = int __attribute__((vector_size(16)));

Whole toBytes(Premultiplied v) {
    const Whole rounded = __builtin_convertvector(__builtin_convertvector(v, Wide) + 0.5, Whole);
    const Whole low = rounded < 0 ? 0 : rounded;
    return low > 255 ? 255 : low;
}

// Output rows [begin, end) of `out`.
void reduceRows(const PixelImage& image, const Taps& columns, const Taps& rows, std::size_t begin, std::size_t end,
                PixelImage& out) {
    const auto width = static_cast<std::size_t>(out.width);
    std::vector<Premultiplied> line(width), sum(width);
    for (std::size_t j = begin; j < end; ++j) {
        if (rows.single(j)) {
            reduceRow(image, rows.first[j], columns, sum);
        } else {
            std::fill(sum.begin(), sum.end(), Premultiplied{});
            for (int k = 0; k < rows.count[j]; ++k) {
                const float w = rows.weights[static_cast<std::size_t>(rows.offset[j] + k)];
                reduceRow(image, rows.first[j] + k, columns, line);
                for (std::size_t i = 0; i < width; ++i) sum[i] += line[i] * w;
            }
        }
        std::uint8_t* row = out.rgba.data() + j * width * 4;
        for (std::size_t i = 0; i < width; ++i) {
            const float a = sum[i][3];
            if (a < 0.5f) continue;  // stays transparent black
            Premultiplied straight = sum[i] * 255 / a;
            straight[3] = a;
            const Whole bytes = toBytes(straight);
            for (int c = 0; c < 4; ++c) row[i * 4 + c] = static_cast<std::uint8_t>(bytes[c]);
        }
    }
}

// A screen-sized picture is reduced in a few bands of output rows at once (the rows do not
// depend on each other); a small one in one band.
std::size_t bandsFor(long long outputPixels) {
    constexpr long long kPixelsPerBand = 1LL << 17;
    return static_cast<std::size_t>(std::clamp(outputPixels / kPixelsPerBand, 1LL, 1LL * kMaxThreadsAtOnce));
}

}  // namespace

PixelImage downscaled(const PixelImage& image, int width, int height) {
    if (image.empty() || width <= 0 || height <= 0) return {};
    width = std::min(width, image.width);
    height = std::min(height, image.height);
    const Taps columns = boxTaps(image.width, width), rows = boxTaps(image.height, height);
    PixelImage out(width, height);
    out.pixelsPerUnit = image.pixelsPerUnit * static_cast<float>(width) / static_cast<float>(image.width);
    const std::size_t bands = bandsFor(static_cast<long long>(width) * height);
    const auto band = [&](std::size_t b) { return static_cast<std::size_t>(height) * b / bands; };
    runAtOnce(bands, [&](std::size_t b) { reduceRows(image, columns, rows, band(b), band(b + 1), out); });
    return out;
}

}  // namespace engine
