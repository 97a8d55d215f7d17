/*
 * Draws content through a picture mask and caches the result as a texture. Each draw first runs
 * the content on a SignatureCanvas, which is cheap, and renders offscreen again only when the
 * fingerprint, raster scale or mask region differs from the cached one. The cached texture is then
 * drawn with the current screen transform and alpha, so moving or fading the object reuses it.
 */
#include "engine/display/Mask.hpp"

#include <algorithm>
#include <cmath>

#include "SignatureCanvas.hpp"
#include "engine/display/Canvas.hpp"
#include "engine/display/Texture.hpp"

namespace engine {

namespace {

// Largest offscreen side; a masked object drawn larger is rastered coarser instead.
constexpr float kMaxOffscreenSide = 4096;

// All four corners are needed because the rectangle may be turned: 2 by 1 at 90 degrees becomes 1
// by 2.
Rect boundsOf(const Affine& t, float w, float h) {
    const Vec2 c[4] = {t.apply({0, 0}), t.apply({w, 0}), t.apply({0, h}), t.apply({w, h})};
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (const Vec2& p : c) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace

Affine Mask::toLocal(Vec2 centre) const {
    const float w = image ? image->contentWidth() : 0;
    const float h = image ? image->contentHeight() : 0;
    // The picture's middle is moved to the origin first, so that scaling and rotation happen
    // around it.
    return Affine::translation(centre.x + x, centre.y + y) * Affine::rotation(rotation) *
           Affine::scaling(xScale, yScale) * Affine::translation(-w / 2, -h / 2);
}

void MaskedLayer::setMask(std::optional<Mask> mask) {
    m_mask = std::move(mask);
    m_cached.reset();
}

void MaskedLayer::draw(Canvas& canvas, const Affine& toScreen, float alpha, Vec2 centre,
                       const DrawContent& content) const {
    if (!m_mask || !m_mask->image) return;  // a mask without a picture hides everything
    const Affine maskToLocal = m_mask->toLocal(centre);
    // Outside the mask nothing shows, so the offscreen only needs the mask's rectangle.
    const Rect region = boundsOf(maskToLocal, m_mask->image->contentWidth(), m_mask->image->contentHeight());
    float scale = rasterScaleFor(toScreen);
    if (scale <= 0 || region.empty()) return;
    // The longer side is held to the limit: a region 3000 wide at scale 2 drops to about 1.37,
    // which gives 4096 pixels.
    scale = std::min(scale, kMaxOffscreenSide / std::max(region.width, region.height));
    const Affine toPixels = Affine::scaling(scale, scale) * Affine::translation(-region.x, -region.y);

    SignatureCanvas signature(canvas);
    // The content is recorded in offscreen pixels, not screen coordinates, so a change of position
    // alone leaves the fingerprint as it was.
    content(signature, toPixels);
    signature.mix(m_mask->image->id());
    signature.mix(maskToLocal);
    const std::uint64_t fingerprint = signature.fingerprint();
    if (!m_cached || fingerprint != m_fingerprint || scale != m_pixelsPerUnit || !(region == m_region)) {
        MaskedDrawing drawing;
        drawing.pixelWidth = static_cast<int>(std::ceil(region.width * scale));
        drawing.pixelHeight = static_cast<int>(std::ceil(region.height * scale));
        drawing.pixelsPerUnit = scale;
        // This captures locals by reference, so it must be run before draw returns.
        drawing.drawContent = [&](Canvas& offscreen) { content(offscreen, toPixels); };
        drawing.mask = m_mask->image.get();
        drawing.maskToPixels = toPixels * maskToLocal;
        m_cached = canvas.renderMasked(drawing);
        m_fingerprint = fingerprint;
        m_pixelsPerUnit = scale;
        m_region = region;
        ++m_rebuilds;
    }
    if (!m_cached) return;
    // Taken from the rounded-up pixels, not the region: 10.2 units at scale 2 need 21 pixels and
    // are drawn 10.5 wide, which avoids squeezing the picture.
    const Vec2 size{static_cast<float>(m_cached->pixelWidth()) / scale,
                    static_cast<float>(m_cached->pixelHeight()) / scale};
    canvas.drawTexture(*m_cached,
                       {0, 0, static_cast<float>(m_cached->pixelWidth()), static_cast<float>(m_cached->pixelHeight())},
                       toScreen * Affine::translation(region.x, region.y), size, {1, 1, 1, 1}, alpha);
}

}  // namespace engine
