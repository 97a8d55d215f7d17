#pragma once
// A canvas that draws nothing and folds every call into a 64-bit fingerprint: two drawings that
// make the same calls with the same textures, transforms, colours and alphas get the same
// fingerprint. MaskedLayer uses it to tell whether its cached picture is still right.
//
// Masked content nested inside masked content still needs real offscreen rendering, so
// renderMasked is handed on to the real canvas.

#include <cstdint>

#include "engine/display/Canvas.hpp"

namespace engine {

class SignatureCanvas : public Canvas {
public:
    explicit SignatureCanvas(Canvas& real) : m_real(real) {}

    std::uint64_t fingerprint() const { return m_hash; }

    void drawTexture(const Texture& texture, const Rect& source, const Affine& toScreen, Vec2 size, Color tint,
                     float alpha) override;
    void fillRect(const Affine& toScreen, const Rect& area, Color color, float alpha) override;
    void drawRoundedRect(const Affine& toScreen, Vec2 size, float radius, const ShapeStyle& style,
                         float alpha) override;
    std::shared_ptr<Texture> renderMasked(const MaskedDrawing& drawing) override;
    bool reaches(const Affine& toScreen, Vec2 size) const override { return m_real.reaches(toScreen, size); }
    void drawAsOnePicture(float alpha, const LayerContent& content) override;

    // Folds more state into the fingerprint.
    void mix(const void* data, std::size_t size);
    void mix(float v) { mix(&v, sizeof v); }
    void mix(std::uint64_t v) { mix(&v, sizeof v); }
    void mix(const Affine& t);
    void mix(const Color& c);
    void mix(const Rect& r);

private:
    Canvas& m_real;
    std::uint64_t m_hash = 14695981039346656037ull;
};

}  // namespace engine
