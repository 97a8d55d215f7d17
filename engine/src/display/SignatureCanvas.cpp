#include "SignatureCanvas.hpp"

#include "engine/display/Texture.hpp"

namespace engine {

void SignatureCanvas::mix(const void* data, std::size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) {
        m_hash ^= bytes[i];
        m_hash *= 1099511628211ull;  // FNV-1a prime
    }
}

void SignatureCanvas::mix(const Affine& t) {
    const float v[6] = {t.a, t.b, t.c, t.d, t.tx, t.ty};
    mix(v, sizeof v);
}

void SignatureCanvas::mix(const Color& c) {
    const float v[4] = {c.r, c.g, c.b, c.a};
    mix(v, sizeof v);
}

void SignatureCanvas::mix(const Rect& r) {
    const float v[4] = {r.x, r.y, r.width, r.height};
    mix(v, sizeof v);
}

void SignatureCanvas::drawTexture(const Texture& texture, const Rect& source, const Affine& toScreen, Vec2 size,
                                  Color tint, float alpha) {
    mix(std::uint64_t{1});
    mix(texture.id());
    mix(source);
    mix(toScreen);
    mix(size.x);
    mix(size.y);
    mix(tint);
    mix(alpha);
}

void SignatureCanvas::fillRect(const Affine& toScreen, const Rect& area, Color color, float alpha) {
    mix(std::uint64_t{2});
    mix(toScreen);
    mix(area);
    mix(color);
    mix(alpha);
}

void SignatureCanvas::drawRoundedRect(const Affine& toScreen, Vec2 size, float radius, const ShapeStyle& style,
                                      float alpha) {
    mix(std::uint64_t{3});
    mix(toScreen);
    mix(size.x);
    mix(size.y);
    mix(radius);
    mix(style.fill);
    mix(style.stroke);
    mix(style.strokeWidth);
    mix(alpha);
}

std::shared_ptr<Texture> SignatureCanvas::renderMasked(const MaskedDrawing& drawing) {
    return m_real.renderMasked(drawing);
}

}  // namespace engine
