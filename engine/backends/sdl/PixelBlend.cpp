/*
 * Draws a picture over a target buffer, row by row, within the rectangle the two share. Each
 * source pixel is first scaled by the modulation and then mixed with the target by its resulting
 * alpha. With SSE2, groups of four pixels go through Blend4 and the rest of the row through the
 * scalar function; both round alike, so the seam between them does not show.
 */
#include "sdl/PixelBlend.hpp"

#include <algorithm>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine::sdl {

namespace {

// x / 255 rounded, for x in [0, 255 * 255].
constexpr std::uint32_t div255(std::uint32_t x) { return (x + 128 + ((x + 128) >> 8)) >> 8; }

std::uint32_t over(std::uint32_t src, std::uint32_t dst, const std::uint8_t m[4], bool modulated) {
    std::uint32_t a = src >> 24;
    std::uint32_t r = (src >> 16) & 0xFF, g = (src >> 8) & 0xFF, b = src & 0xFF;
    if (modulated) {
        // The modulation is ordered r, g, b, a while the word holds alpha on top, hence index 3
        // here.
        a = div255(a * m[3]);
        r = div255(r * m[0]);
        g = div255(g * m[1]);
        b = div255(b * m[2]);
    }
    // Tested after modulation, which can round a faint pixel away: alpha 1 with modulation 100
    // becomes 0.
    if (a == 0) return dst;
    if (a == 255) return 0xFF000000u | (r << 16) | (g << 8) | b;
    const std::uint32_t keep = 255 - a;
    const std::uint32_t da = dst >> 24, dr = (dst >> 16) & 0xFF, dg = (dst >> 8) & 0xFF, db = dst & 0xFF;
    // Since a + keep is 255, each sum stays within div255's range. Over an opaque target, a = 128
    // gives 128 + 127 = 255, so the target stays opaque.
    return ((a + div255(da * keep)) << 24) | (div255(r * a + dr * keep) << 16) | (div255(g * a + dg * keep) << 8) |
           div255(b * a + db * keep);
}

#if defined(__SSE2__)
// The same arithmetic as `over`, four pixels at a time in 16-bit lanes.
struct Blend4 {
    __m128i zero = _mm_setzero_si128();
    __m128i c128 = _mm_set1_epi16(128);
    __m128i c255 = _mm_set1_epi16(255);
    __m128i alphaLane = _mm_set_epi16(255, 0, 0, 0, 255, 0, 0, 0);  // 255 in each pixel's alpha lane
    __m128i colourLanes = _mm_set_epi16(0, -1, -1, -1, 0, -1, -1, -1);
    __m128i modulate;
    bool modulated;

    // _mm_set_epi16 lists the highest lane first; a pixel's lanes from the lowest up are b, g, r,
    // a.
    Blend4(const std::uint8_t m[4], bool isModulated)
        : modulate(_mm_set_epi16(m[3], m[0], m[1], m[2], m[3], m[0], m[1], m[2])), modulated(isModulated) {}

    // The largest input, 65025, grows to 65407 with both additions, so unsigned 16-bit lanes do
    // not overflow.
    __m128i div255(__m128i x) const {
        x = _mm_add_epi16(x, c128);
        return _mm_srli_epi16(_mm_add_epi16(x, _mm_srli_epi16(x, 8)), 8);
    }
    // Two pixels in 16-bit lanes.
    __m128i pair(__m128i s, __m128i d) const {
        if (modulated) s = div255(_mm_mullo_epi16(s, modulate));
        // Copies each pixel's alpha, its lane 3, into all four of its lanes.
        const __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s, 0xFF), 0xFF);
        // Colours are weighted by alpha, but the alpha lane by 255, which yields a + da * keep /
        // 255 as in the scalar code.
        const __m128i sourceWeight = _mm_or_si128(_mm_and_si128(a, colourLanes), alphaLane);
        const __m128i keep = _mm_sub_epi16(c255, a);
        return div255(_mm_add_epi16(_mm_mullo_epi16(s, sourceWeight), _mm_mullo_epi16(d, keep)));
    }
    void apply(const std::uint32_t* src, std::uint32_t* dst) const {
        const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src));
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst));
        // Interleaving with zero widens bytes to 16 bits: pixels 0 and 1 here, 2 and 3 in the next
        // line.
        const __m128i lo = pair(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero));
        const __m128i hi = pair(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst), _mm_packus_epi16(lo, hi));
    }
};
#endif

}  // namespace

void blendOver(const PixelTarget& target, int x, int y, const ArgbPixels& source, const std::uint8_t modulate[4]) {
    // At x = -3 a picture 10 wide covers target columns 0 to 6 at most.
    const int x0 = std::max(x, 0), y0 = std::max(y, 0);
    const int x1 = std::min(x + source.width, target.width), y1 = std::min(y + source.height, target.height);
    if (x0 >= x1 || y0 >= y1 || modulate[3] == 0) return;
    const bool modulated = modulate[0] != 255 || modulate[1] != 255 || modulate[2] != 255 || modulate[3] != 255;
#if defined(__SSE2__)
    const Blend4 blend4(modulate, modulated);
#endif
    for (int row = y0; row < y1; ++row) {
        std::uint32_t* dst = target.words + static_cast<std::ptrdiff_t>(row) * target.pitchWords;
        // The pointer is shifted by -x so that target columns index both rows: at x = -3, column 0
        // reads source column 3.
        const std::uint32_t* src = source.words.data() + static_cast<std::size_t>(row - y) * source.width - x;
        int col = x0;
#if defined(__SSE2__)
        // Runs only while four whole pixels remain; the scalar loop takes the last one to three.
        for (; col + 4 <= x1; col += 4) {
            // Fully transparent runs (a turned picture's corners) cost only the test.
            if (((src[col] | src[col + 1] | src[col + 2] | src[col + 3]) >> 24) == 0) continue;
            blend4.apply(src + col, dst + col);
        }
#endif
        for (; col < x1; ++col) {
            const std::uint32_t s = src[col];
            if ((s >> 24) != 0) dst[col] = over(s, dst[col], modulate, modulated);
        }
    }
}

}  // namespace engine::sdl
