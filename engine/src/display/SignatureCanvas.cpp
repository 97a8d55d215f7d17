/*
 * Reduces a sequence of drawing calls to one running hash. Each drawing method mixes in a number
 * for its kind and then its values as a flat float array, so both the order and the content of
 * calls count. drawingFingerprint runs a whole object through this and returns the final hash,
 * screen position included.
 */
#include "SignatureCanvas.hpp"

#include <cstring>

#include "engine/display/DrawingFingerprint.hpp"
#include "engine/display/Group.hpp"
#include "engine/display/Texture.hpp"

namespace engine {

// Eight bytes a step (a window walks every object of its screen through here each frame): each
// word is folded in with a multiply, and the high bits are folded back down so that every bit
// of the input reaches every bit of the fingerprint.
void SignatureCanvas::mix(const void* data, std::size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    auto fold = [this](std::uint64_t word) {
        // The multiplier is odd, so this step loses nothing: from the same state, two different
        // words always give different states.
        m_hash = (m_hash ^ word) * 0x9E3779B97F4A7C15ull;
        m_hash ^= m_hash >> 29;
    };
    std::size_t i = 0;
    for (; i + 8 <= size; i += 8) {
        std::uint64_t word;
        // Copied because the bytes need not be aligned for a 64-bit read.
        std::memcpy(&word, bytes + i, 8);
        fold(word);
    }
    if (i < size) {
        std::uint64_t word = 0;
        std::memcpy(&word, bytes + i, size - i);
        // The tail's length is mixed in too; without it, one zero byte and two zero bytes would
        // fold alike.
        fold(word ^ (static_cast<std::uint64_t>(size - i) << 56));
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

// Each call is folded in as one block: its kind, then its values.
void SignatureCanvas::drawTexture(const Texture& texture, const Rect& source, const Affine& t, Vec2 size, Color tint,
                                  float alpha) {
    // The braces pick the 64-bit overload; a plain 1 would be ambiguous between that and float.
    mix(std::uint64_t{1});
    // The id stands for the pixels, so new pixels under the same id would go unnoticed.
    mix(texture.id());
    const float v[] = {source.x, source.y, source.width, source.height, t.a,    t.b,    t.c,    t.d,  t.tx,
                       t.ty,     size.x,   size.y,       tint.r,        tint.g, tint.b, tint.a, alpha};
    mix(v, sizeof v);
}

void SignatureCanvas::fillRect(const Affine& t, const Rect& area, Color color, float alpha) {
    mix(std::uint64_t{2});
    const float v[] = {t.a,        t.b,         t.c,     t.d,     t.tx,    t.ty,    area.x, area.y,
                       area.width, area.height, color.r, color.g, color.b, color.a, alpha};
    mix(v, sizeof v);
}

// Each style value that affects the look has to be listed here, or changing it would leave a stale
// cached picture.
void SignatureCanvas::drawRoundedRect(const Affine& t, Vec2 size, float radius, const ShapeStyle& style, float alpha) {
    mix(std::uint64_t{3});
    const float v[] = {t.a,
                       t.b,
                       t.c,
                       t.d,
                       t.tx,
                       t.ty,
                       size.x,
                       size.y,
                       radius,
                       style.fill.r,
                       style.fill.g,
                       style.fill.b,
                       style.fill.a,
                       style.stroke.r,
                       style.stroke.g,
                       style.stroke.b,
                       style.stroke.a,
                       style.strokeWidth,
                       alpha};
    mix(v, sizeof v);
}

void SignatureCanvas::drawAsOnePicture(float alpha, const LayerContent& content) {
    mix(std::uint64_t{4});
    mix(alpha);
    // The layer's alpha is already mixed in above, so the content runs at full opacity.
    content(*this, 1);
}

std::shared_ptr<Texture> SignatureCanvas::renderMasked(const MaskedDrawing& drawing) {
    // The nested layer then draws the returned texture here, so rendering it anew under another id
    // changes the outer fingerprint as well.
    return m_real.renderMasked(drawing);
}

std::uint64_t drawingFingerprint(const DisplayObject& object, Canvas& real, const Affine& toScreen) {
    SignatureCanvas signature(real);
    // A hidden or fully transparent object makes no calls, so its fingerprint is the starting
    // hash.
    Group::drawChild(object, signature, toScreen, 1);
    return signature.fingerprint();
}

}  // namespace engine
