// Box-filter reduction in two steps per output row: each source row needed is reduced across
// (its columns into the output's), then those rows are summed with their weights.

#include "engine/display/Downscale.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace engine {

namespace {

// The source pixels one output pixel covers: from `first`, one weight each (summing to 1).
struct Taps {
    int first = 0;
    std::vector<float> weights;
};

std::vector<Taps> boxTaps(int from, int to) {
    const double step = static_cast<double>(from) / to;
    std::vector<Taps> taps(static_cast<std::size_t>(to));
    for (int i = 0; i < to; ++i) {
        const double begin = i * step, end = (i + 1) * step;
        Taps& t = taps[static_cast<std::size_t>(i)];
        t.first = static_cast<int>(std::floor(begin));
        const int last = std::min(from, static_cast<int>(std::ceil(end)));
        for (int k = t.first; k < last; ++k)
            t.weights.push_back(
                static_cast<float>((std::min(end, k + 1.0) - std::max(begin, static_cast<double>(k))) / step));
    }
    return taps;
}

using Premultiplied = std::array<float, 4>;  // r, g, b times alpha (0..255), and alpha

// Source row `y` reduced to the output's columns, premultiplied.
void reduceRow(const PixelImage& image, int y, const std::vector<Taps>& columns, std::vector<Premultiplied>& out) {
    const std::uint8_t* row = image.rgba.data() + static_cast<std::size_t>(y) * image.width * 4;
    for (std::size_t i = 0; i < columns.size(); ++i) {
        Premultiplied sum{};
        const Taps& t = columns[i];
        for (std::size_t k = 0; k < t.weights.size(); ++k) {
            const std::uint8_t* p = row + (static_cast<std::size_t>(t.first) + k) * 4;
            const float a = p[3] * t.weights[k];
            sum[0] += p[0] * a / 255;
            sum[1] += p[1] * a / 255;
            sum[2] += p[2] * a / 255;
            sum[3] += a;
        }
        out[i] = sum;
    }
}

std::uint8_t toByte(float v) { return static_cast<std::uint8_t>(std::clamp(std::lround(v), 0L, 255L)); }

}  // namespace

PixelImage downscaled(const PixelImage& image, int width, int height) {
    if (image.empty() || width <= 0 || height <= 0) return {};
    width = std::min(width, image.width);
    height = std::min(height, image.height);
    const auto columns = boxTaps(image.width, width), rows = boxTaps(image.height, height);
    PixelImage out(width, height);
    out.pixelsPerUnit = image.pixelsPerUnit * static_cast<float>(width) / static_cast<float>(image.width);
    std::vector<Premultiplied> line(static_cast<std::size_t>(width)), sum(static_cast<std::size_t>(width));
    for (int j = 0; j < height; ++j) {
        std::fill(sum.begin(), sum.end(), Premultiplied{});
        const Taps& t = rows[static_cast<std::size_t>(j)];
        for (std::size_t k = 0; k < t.weights.size(); ++k) {
            reduceRow(image, t.first + static_cast<int>(k), columns, line);
            for (std::size_t i = 0; i < sum.size(); ++i)
                for (int c = 0; c < 4; ++c) sum[i][c] += line[i][c] * t.weights[k];
        }
        std::uint8_t* row = out.rgba.data() + static_cast<std::size_t>(j) * width * 4;
        for (std::size_t i = 0; i < sum.size(); ++i) {
            const float a = sum[i][3];
            if (a < 0.5f) continue;  // stays transparent black
            for (int c = 0; c < 3; ++c) row[i * 4 + c] = toByte(sum[i][c] * 255 / a);
            row[i * 4 + 3] = toByte(a);
        }
    }
    return out;
}

}  // namespace engine
