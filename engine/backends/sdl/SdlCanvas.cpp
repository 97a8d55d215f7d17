// Drawing calls of the SDL canvas. Sections: textures, rectangles, rounded rectangles, frame
// bookkeeping. The offscreen (masked) pass lives in SdlMasking.cpp.

#include "sdl/SdlCanvas.hpp"

#include <algorithm>
#include <cmath>

#include "sdl/LruCache.hpp"
#include "sdl/ShapeRaster.hpp"

namespace engine::sdl {

namespace {

// Counted in endFrame calls, so shapes do not age while no frame is drawn.
constexpr std::uint64_t kShapeKeepFrames = 600;  // 10 s at 60 frames per second
// Enforced only in endFrame; the cache may grow past it while a frame is being drawn.
constexpr std::size_t kMaxShapes = 256;

Uint8 toByte(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

// Both alphas are multiplied before rounding: 0.5 times 0.5 gives 63.75, stored as 64. Products
// below about 0.002 become 0, which the drawing calls treat as nothing to draw.
SDL_Color toSdl(const Color& c, float alpha) { return {toByte(c.r), toByte(c.g), toByte(c.b), toByte(c.a * alpha)}; }

// Colours that agree in 8 bits per channel give the same word, and so the same cache key.
std::uint32_t packed(const Color& c) {
    const Rgba8 v = PixelImage::toRgba8(c);
    return (std::uint32_t{v.a} << 24) | (std::uint32_t{v.r} << 16) | (std::uint32_t{v.g} << 8) | v.b;
}

// Axes are orthogonal (rotation and scale, no shear), within float noise.
bool keepsRightAngles(const Affine& t) {
    const float dot = t.a * t.c + t.b * t.d;
    const float scale = (t.a * t.a + t.b * t.b) + (t.c * t.c + t.d * t.d);
    // Measured against the squared axis lengths, so the tolerance does not depend on scale. With a
    // = 1, b = 0, c = 0.1, d = 1 the dot product is 0.1 against a limit of about 0.00002: sheared.
    return std::fabs(dot) <= 1e-5f * scale;
}

}  // namespace

// m_device is declared before m_renderer and so is initialised first; the renderer is read from
// the member because the parameter has already been moved from.
SdlCanvas::SdlCanvas(std::shared_ptr<SdlDevice> device) : m_device(std::move(device)), m_renderer(m_device->renderer) {
    setTransformedCopies(m_device->software);
}

// Enabling again keeps the existing copies and their budget. The budget is computed only when the
// object is made, so a later change of output size does not alter it.
void SdlCanvas::setTransformedCopies(bool enabled) {
    if (!enabled || !m_device->software)
        m_copies.reset();
    else if (!m_copies)
        m_copies = std::make_unique<TransformedCopies>(m_device, copyBudget());
}

// The copies a screen needs grow with its pixels: the default budget is made for the desktop
// window (1136 x 640), and a larger target gets as many times more. Below it the default holds,
// since a small screen still draws the same number of pictures.
std::size_t SdlCanvas::copyBudget() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(m_renderer, &w, &h);
    // An output of 2272 x 1280 gives a share of 4. A failed size query leaves zeros, and the lower
    // bound of 1 then yields the default budget.
    const double share = static_cast<double>(w) * h / (1136.0 * 640.0);
    return static_cast<std::size_t>(static_cast<double>(TransformedCopies::kDefaultCopyBytes) * std::max(1.0, share));
}

TransformedCopies::Stats SdlCanvas::transformedCopyStats() const {
    return m_copies ? m_copies->stats() : TransformedCopies::Stats{};
}

// --- Textures ---

void SdlCanvas::drawTexture(const Texture& texture, const Rect& source, const Affine& t, Vec2 size, Color tint,
                            float alpha) {
    SDL_Texture* tex = nativeTexture(texture, *m_device);
    const SDL_Color color = toSdl(tint, alpha);
    if (!tex || color.a == 0) return;
    const bool axisAligned = t.b == 0 && t.c == 0;
    if (!axisAligned && !keepsRightAngles(t)) {  // sheared
        drawTriangles(tex, source, t, size, color);
        return;
    }
    // Both values stay on the texture between draws, so they are set each time, even for an
    // untinted draw.
    SDL_SetTextureColorMod(tex, color.r, color.g, color.b);
    SDL_SetTextureAlphaMod(tex, color.a);
    const SDL_Rect src{static_cast<int>(source.x), static_cast<int>(source.y), static_cast<int>(source.width),
                       static_cast<int>(source.height)};
    // The renderer blits 1:1 when the truncated size matches; anything else has a copy.
    const bool plainCopy = axisAligned && t.a > 0 && t.d > 0 && static_cast<int>(t.a * size.x) == src.w &&
                           static_cast<int>(t.d * size.y) == src.h;
    // When the copies decline the draw, it falls through to SDL's own stretch or rotation below.
    if (!plainCopy && m_copies && m_copies->draw(texture, tex, src, t, size, color)) return;
    if (axisAligned) {
        SDL_FRect dst{t.tx, t.ty, t.a * size.x, t.d * size.y};
        int flip = SDL_FLIP_NONE;
        // A negative scale yields a negative extent. With t.a = -1, size.x = 50 and t.tx = 200 the
        // rectangle becomes x = 150, w = 50 with a horizontal flip.
        if (dst.w < 0) {
            dst.x += dst.w;
            dst.w = -dst.w;
            flip |= SDL_FLIP_HORIZONTAL;
        }
        if (dst.h < 0) {
            dst.y += dst.h;
            dst.h = -dst.h;
            flip |= SDL_FLIP_VERTICAL;
        }
        if (flip == SDL_FLIP_NONE)
            SDL_RenderCopyF(m_renderer, tex, &src, &dst);
        else
            SDL_RenderCopyExF(m_renderer, tex, &src, &dst, 0, nullptr, static_cast<SDL_RendererFlip>(flip));
        return;
    }
    // Turned: SDL flips first, then rotates about the centre; a mirrored transform is a
    // vertical flip followed by the rotation of its x axis.
    const float w = std::hypot(t.a, t.b) * size.x, h = std::hypot(t.c, t.d) * size.y;
    const Vec2 centre = t.apply({size.x / 2, size.y / 2});
    const SDL_FRect dst{centre.x - w / 2, centre.y - h / 2, w, h};
    const double angle = std::atan2(t.b, t.a) * 180.0 / 3.14159265358979323846;
    // A negative determinant means mirrored. For a = 0, b = 1, c = 1, d = 0 it is -1: the angle is
    // 90 degrees, and the vertical flip before it sends the y axis to (1, 0), as the transform
    // does.
    const bool mirrored = t.a * t.d - t.b * t.c < 0;
    SDL_RenderCopyExF(m_renderer, tex, &src, &dst, angle, nullptr, mirrored ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE);
}

// Draws any transformed quad as two triangles, taking the tint from the vertices. A null texture
// gives a solid colour, which fillRect uses for turned or sheared areas.
void SdlCanvas::drawTriangles(SDL_Texture* tex, const Rect& source, const Affine& t, Vec2 size, SDL_Color color) {
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
    if (tex) {
        int tw = 1, th = 1;
        SDL_QueryTexture(tex, nullptr, nullptr, &tw, &th);
        // Texture coordinates are fractions of the whole texture: a source x of 32 in a width of
        // 128 becomes 0.25.
        u0 = source.x / static_cast<float>(tw);
        v0 = source.y / static_cast<float>(th);
        u1 = source.xMax() / static_cast<float>(tw);
        v1 = source.yMax() / static_cast<float>(th);
    }
    const Vec2 p[4] = {t.apply({0, 0}), t.apply({size.x, 0}), t.apply({size.x, size.y}), t.apply({0, size.y})};
    const SDL_Vertex v[4] = {{{p[0].x, p[0].y}, color, {u0, v0}},
                             {{p[1].x, p[1].y}, color, {u1, v0}},
                             {{p[2].x, p[2].y}, color, {u1, v1}},
                             {{p[3].x, p[3].y}, color, {u0, v1}}};
    // The corners run around the quad, so both triangles share the diagonal from corner 0 to
    // corner 2.
    static const int indices[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(m_renderer, tex, v, 4, indices, 6);
}

// Compares the bounding box of the transformed corners with the target. A turned quad can
// therefore count as reaching when only its box overlaps.
bool SdlCanvas::reaches(const Affine& t, Vec2 size) const {
    int w = 0, h = 0;
    if (SDL_Texture* target = SDL_GetRenderTarget(m_renderer))
        SDL_QueryTexture(target, nullptr, nullptr, &w, &h);
    else
        SDL_GetRendererOutputSize(m_renderer, &w, &h);
    const Vec2 c[4] = {t.apply({0, 0}), t.apply({size.x, 0}), t.apply({0, size.y}), t.apply({size.x, size.y})};
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (const Vec2& p : c) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    // A pixel of slack: filtering reaches that far beyond the quad.
    return x1 >= -1 && y1 >= -1 && x0 <= static_cast<float>(w) + 1 && y0 <= static_cast<float>(h) + 1;
}

// --- Rectangles ---

void SdlCanvas::fillRect(const Affine& t, const Rect& area, Color color, float alpha) {
    const SDL_Color c = toSdl(color, alpha);
    if (c.a == 0) return;
    if (t.b == 0 && t.c == 0) {
        SDL_FRect r{t.a * area.x + t.tx, t.d * area.y + t.ty, t.a * area.width, t.d * area.height};
        if (r.w < 0) {
            r.x += r.w;
            r.w = -r.w;
        }
        if (r.h < 0) {
            r.y += r.h;
            r.h = -r.h;
        }
        // Blend mode and colour belong to the renderer and may have been changed by other drawing,
        // so they are set before each fill.
        SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(m_renderer, c.r, c.g, c.b, c.a);
        SDL_RenderFillRectF(m_renderer, &r);
        return;
    }
    // drawTriangles starts its quad at (0, 0), so the area's origin is moved into the transform.
    drawTriangles(nullptr, {}, t * Affine::translation(area.x, area.y), {area.width, area.height}, c);
}

// --- Rounded rectangles ---

void SdlCanvas::drawRoundedRect(const Affine& t, Vec2 size, float radius, const ShapeStyle& style, float alpha) {
    const float scale = rasterScaleFor(t);
    if (scale <= 0 || size.x <= 0 || size.y <= 0) return;
    // Opposite corners may meet but not overlap: a 100 x 40 shape with radius 30 gets 20.
    const float r = std::clamp(radius, 0.0f, std::min(size.x, size.y) / 2);
    const float stroke = style.stroke.a > 0 ? std::max(style.strokeWidth, 0.0f) : 0;
    // The raster reaches half the stroke and one pixel of antialiasing beyond the edge.
    const float margin = stroke / 2 + 1 / scale;
    // The key holds what shapes the raster; alpha is left out, so a fading shape reuses its entry.
    // Size 100 x 40 with stroke 2 at scale 2 has margin 1.5 and needs 206 x 86 pixels.
    const ShapeKey key{static_cast<int>(std::ceil((size.x + 2 * margin) * scale)),
                       static_cast<int>(std::ceil((size.y + 2 * margin) * scale)),
                       r,
                       stroke,
                       scale,
                       packed(style.fill),
                       stroke > 0 ? packed(style.stroke) : 0u};
    const Texture* tex = shapeTexture(key, size, r, style);
    if (!tex) return;
    // Taken from the texture's pixels rather than from the requested size, because the key rounded
    // up; this keeps a raster pixel at exactly 1 / scale units.
    const Vec2 drawn{static_cast<float>(tex->pixelWidth()) / scale, static_cast<float>(tex->pixelHeight()) / scale};
    drawTexture(*tex, {0, 0, static_cast<float>(tex->pixelWidth()), static_cast<float>(tex->pixelHeight())},
                t * Affine::translation(-margin, -margin), drawn, {1, 1, 1, 1}, alpha);
}

// The cache keeps ownership, and the pointer holds until the entry is erased in endFrame. A failed
// texture is not stored, so the next draw tries again.
const Texture* SdlCanvas::shapeTexture(const ShapeKey& key, Vec2 size, float radius, const ShapeStyle& style) {
    auto it = m_shapes.find(key);
    if (it == m_shapes.end()) {
        // Must equal the margin in drawRoundedRect, which shifts the finished raster back by that
        // amount.
        const float margin = key.strokeWidth / 2 + 1 / key.scale;
        ArgbPixels pixels =
            rasterRoundedRect(key.pixelWidth, key.pixelHeight, key.scale, margin, size, radius, style.fill,
                              key.strokeWidth > 0 ? style.stroke : Color{0, 0, 0, 0}, key.strokeWidth);
        auto tex = makeTexture(m_device, pixels.words.data(), pixels.width, pixels.height, pixels.width * 4, key.scale);
        if (!tex) return nullptr;
        it = m_shapes.emplace(key, ShapeEntry{std::move(tex), m_frame}).first;
    }
    it->second.lastUsed = m_frame;
    return it->second.texture.get();
}

// --- Frames ---

void SdlCanvas::forgetFreedTextures() {
    if (m_device->freedTextures.empty()) return;
    // Dropping copies frees their own textures, which add to the list: take it first.
    std::vector<std::uint64_t> freed = std::move(m_device->freedTextures);
    // A moved-from vector has no guaranteed contents; clearing it here leaves the list ready for
    // the entries added by the forget call below.
    m_device->freedTextures.clear();
    std::sort(freed.begin(), freed.end());
    if (m_copies) m_copies->forget(freed);
}

void SdlCanvas::endFrame() {
    forgetFreedTextures();
    forgetUnusedLayer();
    // Advanced before the ageing below, so a shape drawn in the frame just ended has an age of 1.
    ++m_frame;
    if (m_copies) m_copies->endFrame();
    std::erase_if(m_shapes, [&](const auto& e) {
        const Texture& t = *e.second.texture;
        const bool large = static_cast<std::size_t>(t.pixelWidth()) * t.pixelHeight() * 4 >= kLargeEntryBytes;
        // A large shape survives only if this frame drew it: at age 2 it goes, while a small one
        // stays through age 600.
        return m_frame - e.second.lastUsed > (large ? 1 : kShapeKeepFrames);
    });
    // Shapes still too many after ageing go one at a time, least recently drawn first.
    while (m_shapes.size() > kMaxShapes) {
        auto oldest = std::min_element(m_shapes.begin(), m_shapes.end(), [](const auto& x, const auto& y) {
            return x.second.lastUsed < y.second.lastUsed;
        });
        m_shapes.erase(oldest);
    }
}

// Resizes the output before reading, so after a failure it has the requested size but its pixels
// are not meaningful. The rectangle's sides must not be negative.
bool SdlCanvas::readPixels(const SDL_Rect& rect, ArgbPixels& out) {
    out.width = rect.w;
    out.height = rect.h;
    out.words.resize(static_cast<std::size_t>(rect.w) * rect.h);
    return SDL_RenderReadPixels(m_renderer, &rect, SDL_PIXELFORMAT_ARGB8888, out.words.data(), rect.w * 4) == 0;
}

}  // namespace engine::sdl
