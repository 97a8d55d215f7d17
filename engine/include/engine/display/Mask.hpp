#pragma once
// Masks: a picture whose luminance becomes the alpha of what it covers (white shows, black
// hides, grey shows through partly); everything outside the mask picture is hidden.
//
// A mask applies to a whole Group (centred on the group's origin) or to one Image (centred on
// the image's centre). Its own x, y, scale and rotation place it relative to that point, in the
// object's local units.
//
// Drawing through a mask renders the content offscreen, so the masked result is cached and
// drawn as one texture. MaskedLayer keeps that cache: every frame it compares a fingerprint of
// the content's drawing (textures, transforms relative to the object, colours, alphas) and the
// raster scale with the cached ones, and rebuilds only when one differs. Moving, rotating or
// fading the masked object itself reuses the cache; changing its scale past a raster step,
// changing a child or the mask rebuilds it.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "engine/core/Types.hpp"

namespace engine {

class Canvas;
class Texture;

struct Mask {
    std::shared_ptr<Texture> image;  // drawn at its content size; null: the mask hides everything
    float x = 0;                     // offset of the mask's centre, local units, default 0
    float y = 0;
    float xScale = 1;  // default 1
    float yScale = 1;
    float rotation = 0;  // degrees, clockwise, default 0

    // Transform from the mask picture's content space to the masked object's local space, for
    // a mask centred on `centre`.
    Affine toLocal(Vec2 centre) const;
};

class MaskedLayer {
public:
    // Draws the content in local space with the given transform.
    using DrawContent = std::function<void(Canvas&, const Affine& toCanvas)>;

    void setMask(std::optional<Mask> mask);
    bool hasMask() const { return m_mask.has_value(); }
    Mask* mask() { return m_mask ? &*m_mask : nullptr; }
    const Mask* mask() const { return m_mask ? &*m_mask : nullptr; }

    // Draws the masked content: rebuilds the cache first when needed. `centre` is the point of
    // the local space the mask is centred on.
    void draw(Canvas& canvas, const Affine& toScreen, float alpha, Vec2 centre, const DrawContent& content) const;

    // How many times the cache was built (diagnostics and tests).
    int rebuildCount() const { return m_rebuilds; }
    // Forgets the cache, so the next draw rebuilds it.
    void invalidate() { m_cached.reset(); }

private:
    std::optional<Mask> m_mask;
    mutable std::shared_ptr<Texture> m_cached;
    mutable std::uint64_t m_fingerprint = 0;
    mutable float m_pixelsPerUnit = 0;
    mutable Rect m_region;
    mutable int m_rebuilds = 0;
};

}  // namespace engine
