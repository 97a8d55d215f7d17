// Sections: planning a copy (quantisation and placement), the caches, drawing.

#include "sdl/TransformedCopies.hpp"

#include <algorithm>
#include <bit>
#include <cmath>
#include <functional>

#include "sdl/PixelBlend.hpp"
#include "sdl/PixelTransform.hpp"

namespace engine::sdl {

namespace {

// Serves turned, mirrored or resized texture draws from pictures resampled beforehand. draw()
// turns the transform into a plan whose rounded key lets nearly equal transforms share one copy,
// then asks copyFor() for it. On a miss the source is read from the locked texture, or else
// through a render target into a second cache; the result is resampled, cropped and stored. The
// picture then goes onto the device's surface by CPU or through SDL as a texture. Both caches date
// their entries with the frame number that endFrame() advances, so entries age only if it is
// called every frame.
constexpr std::uint64_t kKeepFrames = 600;  // 10 s at 60 frames per second
constexpr double kPi = 3.14159265358979323846;

// Whole pixels for small sides (a scale animation of a small sprite then moves in pixel steps),
// about 1% steps for larger ones.
float quantiseSide(float pixels) {
    // The floor of 1 keeps a tiny side from becoming 0, which would give a scale of nothing. On
    // the larger branch 100 becomes 2^(425/64), about 99.8, and 64 stays exactly 64, so the two
    // ranges meet without a jump.
    if (pixels < 64) return std::max(1.0f, std::round(pixels));
    return std::exp2(std::round(std::log2(pixels) * 64) / 64);
}

// Folds one value into a running hash. The shifted seed makes the result depend on the order of
// the values, so swapped coordinates do not simply cancel out.
std::size_t mix(std::size_t seed, std::size_t v) {
    return seed ^ (v + 0x9e3779b97f4a7c15ull + (seed << 6) + (seed >> 2));
}

// Halves go up on both sides of zero: 2.5 gives 3 and -2.5 gives -2, where std::round would give
// -3. A picture moving across the origin therefore keeps an even step.
int nearestPixel(float v) { return static_cast<int>(std::floor(v + 0.5f)); }

// Rounds the two edges, not the position and the size, so quads that share an edge on screen still
// meet without a gap or overlap. Edges at 10.4 and 20.6 become 10 and 21, a width of 11.
std::optional<TransformedCopies::Plan> planAxisAligned(TransformedCopies::Plan p, const Affine& m, float w0, float h0) {
    const float x0 = m.tx, x1 = m.tx + m.a * w0, y0 = m.ty, y1 = m.ty + m.d * h0;
    const int left = nearestPixel(std::min(x0, x1)), top = nearestPixel(std::min(y0, y1));
    const int w = nearestPixel(std::max(x0, x1)) - left, h = nearestPixel(std::max(y0, y1)) - top;
    // A quad between 10.1 and 10.4 has both edges on 10 and so covers no pixel.
    if (w <= 0 || h <= 0) return std::nullopt;
    const float fw = static_cast<float>(w), fh = static_cast<float>(h);
    p.key.width = fw;
    p.key.height = fh;
    p.key.flipX = m.a < 0;
    p.key.flipY = m.d < 0;
    // A mirrored axis has a negative scale and needs the full copy width or height as offset to
    // land back inside the copy: source column 0 goes to fw and column w0 to 0.
    p.sourceToCopy = {p.key.flipX ? -fw / w0 : fw / w0,
                      0,
                      0,
                      p.key.flipY ? -fh / h0 : fh / h0,
                      p.key.flipX ? fw : 0,
                      p.key.flipY ? fh : 0};
    p.copyWidth = w;
    p.copyHeight = h;
    p.screenX = left;
    p.screenY = top;
    return p;
}

// cos and sin of step k of n per quarter turn; exact on quarter turns.
std::pair<float, float> turnOf(int k, int n) {
    // k must lie in 0 to 4n - 1 so that k / n indexes the tables; planTurned() wraps it first. The
    // tables avoid the tiny nonzero cosine that computing with a rounded pi gives at 90 degrees,
    // which would blur a quarter turn.
    if (k % n == 0) {
        static constexpr float cs[4] = {1, 0, -1, 0}, sn[4] = {0, 1, 0, -1};
        return {cs[k / n], sn[k / n]};
    }
    const double radians = k * (kPi / 2) / n;
    return {static_cast<float>(std::cos(radians)), static_cast<float>(std::sin(radians))};
}

// Splits the transform into two side lengths, an angle and a mirror flag, rounds these, and builds
// a new transform from them. The angle is taken from the x axis alone, so the y axis must be at
// right angles to it.
std::optional<TransformedCopies::Plan> planTurned(TransformedCopies::Plan p, const Affine& m, float w0, float h0) {
    const float sx = std::hypot(m.a, m.b), sy = std::hypot(m.c, m.d);
    // Written as !(sx > 0) so that NaN is refused along with zero.
    if (!(sx > 0) || !(sy > 0) || !std::isfinite(sx) || !std::isfinite(sy)) return std::nullopt;
    // A negative determinant means mirrored. Every mirroring is expressed as a vertical flip plus
    // an angle (a horizontal flip is a vertical one turned by 180 degrees), so flipX stays false
    // here and equal pictures get equal keys.
    const bool mirrored = m.a * m.d - m.b * m.c < 0;
    const float side = quantiseSide(sx * w0), otherSide = quantiseSide(sy * h0);
    // About 1.5 pixels of travel at the corners per step, 1.5 to 3 degrees.
    const double stepDegrees = std::clamp(1.5 * 180 / kPi / (std::hypot(side, otherSide) / 2), 1.5, 3.0);
    // Rounding up keeps the real step no wider than the wanted one. Sides of 60 and 40 have a half
    // diagonal of 36.06, which gives 2.38 degrees and n = 38. The clamp holds n between 30 and 60.
    const int n = static_cast<int>(std::ceil(90 / stepDegrees));
    const double degrees = std::atan2(m.b, m.a) * 180 / kPi;
    // The remainder of a negative number is negative in C++, hence the added full turn. With n =
    // 38, -30 degrees rounds to step -13 and becomes 139; -180 and 180 degrees both become 76.
    const int k = ((static_cast<int>(std::lround(degrees * n / 90)) % (4 * n)) + 4 * n) % (4 * n);
    const auto [cs, sn] = turnOf(k, n);
    const Affine turn{cs, sn, -sn, cs, 0, 0};
    // The right-hand factor applies first: scale and mirror, then turn. In the other order the
    // sides would be stretched along the screen's axes and the picture skewed.
    const Affine linear = turn * Affine::scaling(side / w0, (mirrored ? -otherSide : otherSide) / h0);
    // Off quarter turns the outline is antialiased across pixel edges: one pixel of margin.
    const int margin = k % n == 0 ? 0 : 1;
    // Bounding box of the turned rectangle: 60 by 40 at 45 degrees spans 70.71, so 71 plus 2 of
    // margin gives 73. The small subtraction keeps float error just above a whole number from
    // adding a pixel.
    const int w = static_cast<int>(std::ceil(std::fabs(cs) * side + std::fabs(sn) * otherSide - 1e-3f)) + 2 * margin;
    const int h = static_cast<int>(std::ceil(std::fabs(sn) * side + std::fabs(cs) * otherSide - 1e-3f)) + 2 * margin;
    const Vec2 centre = linear.apply({w0 / 2, h0 / 2});
    p.sourceToCopy =
        Affine::translation(static_cast<float>(w) / 2 - centre.x, static_cast<float>(h) / 2 - centre.y) * linear;
    // Placement uses the centre under the exact transform, so what rounding the sides and angle
    // changes is spread evenly around it and does not push the picture to one side.
    const Vec2 onScreen = m.apply({w0 / 2, h0 / 2});
    p.key.angleStep = k;
    p.key.stepsPerQuarter = n;
    p.key.width = side;
    p.key.height = otherSide;
    p.key.flipY = mirrored;
    p.copyWidth = w;
    p.copyHeight = h;
    p.screenX = nearestPixel(onScreen.x - static_cast<float>(w) / 2);
    p.screenY = nearestPixel(onScreen.y - static_cast<float>(h) / 2);
    return p;
}

}  // namespace

// --- Planning ---

std::optional<TransformedCopies::Plan> TransformedCopies::plan(std::uint64_t textureId, const SDL_Rect& source,
                                                               const Affine& toScreen, Vec2 size) {
    // Also guards the divisions by w0 and h0 below.
    if (source.w <= 0 || source.h <= 0) return std::nullopt;
    const float w0 = static_cast<float>(source.w), h0 = static_cast<float>(source.h);
    // Source pixels (relative to the source rectangle) to target pixels.
    const Affine m = toScreen * Affine::scaling(size.x / w0, size.y / h0);
    Plan p{};
    // The angle fields 0 and 1 stay as they are for axis-aligned plans. Turned plans have at least
    // 30 steps per quarter, so the two kinds never share a key, even when a slight tilt rounds to
    // step 0.
    p.key = Key{textureId, source.x, source.y, source.w, source.h, 0, 1, 0, 0, false, false};
    // Quarter turns have nonzero b and c and so take the turned path, where they stay exact.
    if (m.b == 0 && m.c == 0) return planAxisAligned(p, m, w0, h0);
    return planTurned(p, m, w0, h0);
}

// --- Caches ---

std::size_t TransformedCopies::KeyHash::operator()(const Key& k) const {
    std::size_t h = std::hash<std::uint64_t>{}(k.texture);
    for (int v : {k.sourceX, k.sourceY, k.sourceW, k.sourceH, k.angleStep, k.stepsPerQuarter})
        h = mix(h, std::hash<int>{}(v));
    // Hashing the bits agrees with operator== because planned sides are at least 1: the one pair
    // of equal floats with different bits, 0 and -0, cannot occur.
    h = mix(h, std::bit_cast<std::uint32_t>(k.width));
    h = mix(h, std::bit_cast<std::uint32_t>(k.height));
    return mix(h, (k.flipX ? 1u : 0u) | (k.flipY ? 2u : 0u));
}

// The key holds no size or angle, so all transforms of one source rectangle share a single read
// back.
std::size_t TransformedCopies::SourceKeyHash::operator()(const SourceKey& k) const {
    std::size_t h = std::hash<std::uint64_t>{}(k.texture);
    for (int v : {k.x, k.y, k.w, k.h}) h = mix(h, std::hash<int>{}(v));
    return h;
}

TransformedCopies::TransformedCopies(std::shared_ptr<SdlDevice> device, std::size_t copyBytes, std::size_t sourceBytes)
    : m_device(std::move(device)), m_copies(copyBytes), m_sources(sourceBytes) {}

// The frame number advances before the expiry calls, which measure age against it. Large entries
// get a limit of 1 frame, so the sizes a scale animation passes through do not fill the cache.
void TransformedCopies::endFrame() {
    ++m_frame;
    m_copies.expire(m_frame, kKeepFrames);
    m_copies.expireLarge(m_frame, kLargeEntryBytes, 1);
    m_sources.expire(m_frame, kKeepFrames);
    m_sources.expireLarge(m_frame, kLargeEntryBytes, 1);
}

void TransformedCopies::forget(const std::vector<std::uint64_t>& freed) {
    // The binary search needs ascending ids; with an unsorted list some freed textures would be
    // missed.
    auto isFreed = [&](std::uint64_t id) { return std::binary_search(freed.begin(), freed.end(), id); };
    m_copies.eraseIf([&](const Key& k) { return isFreed(k.texture); });
    m_sources.eraseIf([&](const SourceKey& k) { return isFreed(k.texture); });
}

TransformedCopies::Stats TransformedCopies::stats() const {
    return {m_copies.size(), m_copies.bytes(), m_sources.size(), m_sources.bytes(), m_builds};
}

// The texture's pixels as uploaded, for a texture that cannot be read in place: copied without
// blending into a target, read back and kept in the cache.
const ArgbPixels* TransformedCopies::sourcePixels(const SourceKey& key, SDL_Texture* handle) {
    if (const ArgbPixels* cached = m_sources.find(key, m_frame)) return cached;
    const std::size_t bytes = static_cast<std::size_t>(key.w) * key.h * 4;
    // Checked before any SDL work. With the default limit a 2048 by 1024 source takes exactly 8
    // MiB and still passes.
    if (bytes > m_sources.byteLimit()) return nullptr;
    SDL_Renderer* r = m_device->renderer;
    // The draw under way may itself go into a render target, so that target is put back
    // afterwards.
    SDL_Texture* previous = SDL_GetRenderTarget(r);
    SDL_Texture* target = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, key.w, key.h);
    if (!target) return nullptr;
    ArgbPixels pixels;
    bool read = false;
    if (SDL_SetRenderTarget(r, target) == 0) {
        SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
        Uint8 cr = 255, cg = 255, cb = 255, ca = 255;
        SDL_GetTextureBlendMode(handle, &blend);
        SDL_GetTextureColorMod(handle, &cr, &cg, &cb);
        SDL_GetTextureAlphaMod(handle, &ca);
        // The stored pixels are wanted, alpha included: blending would mix them with the new
        // target's contents, and a tint left from an earlier draw would be baked into every copy.
        SDL_SetTextureBlendMode(handle, SDL_BLENDMODE_NONE);
        SDL_SetTextureColorMod(handle, 255, 255, 255);
        SDL_SetTextureAlphaMod(handle, 255);
        const SDL_Rect from{key.x, key.y, key.w, key.h}, to{0, 0, key.w, key.h};
        SDL_RenderCopy(r, handle, &from, &to);
        pixels.width = key.w;
        pixels.height = key.h;
        pixels.words.resize(static_cast<std::size_t>(key.w) * key.h);
        // Reads from the current render target, so this must come before the previous one is
        // restored.
        read = SDL_RenderReadPixels(r, &to, SDL_PIXELFORMAT_ARGB8888, pixels.words.data(), key.w * 4) == 0;
        SDL_SetTextureBlendMode(handle, blend);
        SDL_SetTextureColorMod(handle, cr, cg, cb);
        SDL_SetTextureAlphaMod(handle, ca);
        SDL_SetRenderTarget(r, previous);
    }
    SDL_DestroyTexture(target);
    if (!read) return nullptr;
    // The pointer leads into the cache; transformed() uses it at once, before another insert could
    // evict the entry.
    return &m_sources.insert(key, std::move(pixels), bytes, m_frame);
}

// A streaming texture (what the software renderer gets, see makeTexture) is resampled straight
// from its locked pixels: no copy of the source is made or kept. nullopt when it is not one.
std::optional<ArgbPixels> TransformedCopies::transformInPlace(const Plan& plan, SDL_Texture* handle) {
    int access = 0;
    Uint32 format = 0;
    if (SDL_QueryTexture(handle, &format, &access, nullptr, nullptr) != 0 || access != SDL_TEXTUREACCESS_STREAMING ||
        format != SDL_PIXELFORMAT_ARGB8888)
        return std::nullopt;
    const Key& k = plan.key;
    const SDL_Rect rect{k.sourceX, k.sourceY, k.sourceW, k.sourceH};
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(handle, &rect, &pixels, &pitch) != 0) return std::nullopt;
    // Locking with a rectangle yields a pointer to its top-left pixel, which is why plans count
    // source pixels from there. The pitch is in bytes and the view wants 32-bit words: 1024
    // becomes 256.
    const ArgbView view{static_cast<const std::uint32_t*>(pixels), k.sourceW, k.sourceH,
                        static_cast<std::size_t>(pitch) / 4};
    // Must finish before the unlock, since the view points into the locked memory.
    ArgbPixels out = transformPixels(view, plan.sourceToCopy, plan.copyWidth, plan.copyHeight);
    SDL_UnlockTexture(handle);
    return out;
}

std::optional<ArgbPixels> TransformedCopies::transformed(const Plan& plan, SDL_Texture* handle) {
    if (auto direct = transformInPlace(plan, handle)) return direct;
    const Key& k = plan.key;
    const ArgbPixels* source = sourcePixels({k.texture, k.sourceX, k.sourceY, k.sourceW, k.sourceH}, handle);
    if (!source) return std::nullopt;
    return transformPixels(*source, plan.sourceToCopy, plan.copyWidth, plan.copyHeight);
}

TransformedCopies::Copy* TransformedCopies::copyFor(const Plan& plan, SDL_Texture* handle) {
    if (Copy* cached = m_copies.find(plan.key, m_frame)) return cached;
    // Tests the planned size, before resampling, as the cropped size is not yet known. With the
    // default 24 MiB the limit is 6 MiB: 1254 by 1254 pixels pass, 1255 by 1255 do not.
    if (static_cast<std::size_t>(plan.copyWidth) * plan.copyHeight * 4 > m_copies.byteLimit() / 4) return nullptr;
    auto pixels = transformed(plan, handle);
    if (!pixels) return nullptr;
    CroppedPixels visible = cropTransparent(std::move(*pixels));
    Copy copy{std::move(visible.pixels), nullptr, visible.offsetX, visible.offsetY, 0, 0};
    // Taken now because the pixels may be dropped below, while draw() still needs the size.
    copy.width = copy.pixels.width;
    copy.height = copy.pixels.height;
    const bool keepsPixels = m_device->surface != nullptr;
    // A fully transparent picture gets no texture but is cached all the same, so it is not
    // resampled on every draw.
    if (!keepsPixels && !copy.pixels.words.empty()) {
        if (!textureOf(copy)) return nullptr;
        copy.pixels = {};
    }
    ++m_builds;
    // Pixels and, made when needed, the texture; at least a little, so that invisible copies
    // cannot pile up without bound.
    const std::size_t bytes = static_cast<std::size_t>(copy.width) * copy.height * 4 * (keepsPixels ? 2 : 1);
    // A visible part of 100 by 50 counts as 20,000 bytes, or 40,000 where the pixels are kept too.
    return &m_copies.insert(plan.key, std::move(copy), std::max<std::size_t>(64, bytes), m_frame);
}

SDL_Texture* TransformedCopies::textureOf(Copy& copy) {
    if (!copy.texture) {
        const ArgbPixels& p = copy.pixels;
        copy.texture = makeTexture(m_device, p.words.data(), p.width, p.height, p.width * 4, 1);
        if (!copy.texture) return nullptr;
    }
    return nativeTexture(*copy.texture, *m_device);
}

// --- Drawing ---

bool TransformedCopies::draw(const Texture& texture, SDL_Texture* handle, const SDL_Rect& source,
                             const Affine& toScreen, Vec2 size, SDL_Color color) {
    const auto p = plan(texture.id(), source, toScreen, size);
    if (!p) return false;
    Copy* copy = copyFor(*p, handle);
    if (!copy) return false;
    if (copy->width == 0) return true;  // nothing visible
    // The plan places the uncropped copy; the offsets add back the transparent columns and rows
    // cut from its left and top.
    const int x = p->screenX + copy->offsetX, y = p->screenY + copy->offsetY;
    SDL_Renderer* r = m_device->renderer;
    SDL_Surface* surface = m_device->surface;
    if (surface && surface->format->format == SDL_PIXELFORMAT_ARGB8888 && !copy->pixels.words.empty() &&
        SDL_GetRenderTarget(r) == nullptr) {
        SDL_RenderFlush(r);  // what was queued before lands first
        if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return false;
        // Colour is applied while blending and is not part of the key, so fades and tints reuse
        // the same copy.
        const std::uint8_t modulate[4] = {color.r, color.g, color.b, color.a};
        blendOver({static_cast<std::uint32_t*>(surface->pixels), surface->w, surface->h, surface->pitch / 4}, x, y,
                  copy->pixels, modulate);
        if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
        return true;
    }
    SDL_Texture* native = textureOf(*copy);
    if (!native) return false;
    // Set on every draw, because one cached texture serves draws of different colours.
    SDL_SetTextureColorMod(native, color.r, color.g, color.b);
    SDL_SetTextureAlphaMod(native, color.a);
    const SDL_Rect dst{x, y, copy->width, copy->height};
    SDL_RenderCopy(r, native, nullptr, &dst);
    return true;
}

}  // namespace engine::sdl
