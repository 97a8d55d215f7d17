#pragma once
// The Canvas over an SDL renderer: whatever the renderer's current target is (a window, the
// offscreen surface of the software renderer, or a target texture during an offscreen pass).
//
// Textures go through the renderer's cheapest call for their transform: a plain stretch when
// the transform keeps the axes (with flips), a rotated stretch when it only rotates and scales,
// and two textured triangles otherwise (shear). On SDL's software renderer, textures drawn
// scaled, flipped or turned (not sheared) are drawn instead as 1:1 blits of pre-transformed
// copies (see TransformedCopies): SDL's software stretch and rotation are many times slower.
// Rounded rectangles are rastered with cairo at their raster scale and kept in a small cache that
// forgets shapes unused for a while (large ones after a frame, see kLargeEntryBytes).

#include <SDL.h>

#include <cstdint>
#include <map>
#include <memory>
#include <tuple>
#include <vector>

#include "engine/display/Canvas.hpp"
#include "sdl/Pixels.hpp"
#include "sdl/SdlTexture.hpp"
#include "sdl/TransformedCopies.hpp"

namespace engine::sdl {

class SdlCanvas : public Canvas {
public:
    explicit SdlCanvas(std::shared_ptr<SdlDevice> device);
    ~SdlCanvas() override;
    SdlCanvas(const SdlCanvas&) = delete;
    SdlCanvas& operator=(const SdlCanvas&) = delete;

    void drawTexture(const Texture& texture, const Rect& source, const Affine& toScreen, Vec2 size, Color tint,
                     float alpha) override;
    void fillRect(const Affine& toScreen, const Rect& area, Color color, float alpha) override;
    void drawRoundedRect(const Affine& toScreen, Vec2 size, float radius, const ShapeStyle& style,
                         float alpha) override;
    std::shared_ptr<Texture> renderMasked(const MaskedDrawing& drawing) override;
    // Through a target texture the size of the current target, kept while frames use it (a
    // screen fading in uses it on each of its frames) and freed at the end of a frame without.
    void drawAsOnePicture(float alpha, const LayerContent& content) override;
    // Against the current target's pixel rectangle (the window, the offscreen surface or a
    // target texture).
    bool reaches(const Affine& toScreen, Vec2 size) const override;

    // Ends a frame: shapes not drawn for a while (large ones: in this frame) leave the cache,
    // and so does everything forgetFreedTextures drops.
    void endFrame();
    // Drops the transformed copies of textures freed since the last call. Cheap when none was:
    // a window that draws no frame while its screen stands still calls it on every step, so a
    // screen left behind takes its copies with it.
    void forgetFreedTextures();
    std::size_t cachedShapeCount() const { return m_shapes.size(); }

    // Pre-transformed copies: on by default on the software renderer, off (and unavailable)
    // on an accelerated one. Turning them off sends every draw through SDL's exact path.
    void setTransformedCopies(bool enabled);
    bool usesTransformedCopies() const { return m_copies != nullptr; }
    // Zeros when the copies are off.
    TransformedCopies::Stats transformedCopyStats() const;

    // Reads the current target's pixels in `rect` (premultiplied as drawn); false on failure.
    bool readPixels(const SDL_Rect& rect, ArgbPixels& out);

private:
    struct ShapeKey {
        int pixelWidth, pixelHeight;
        float radius, strokeWidth, scale;
        std::uint32_t fill, stroke;
        auto operator<=>(const ShapeKey&) const = default;
    };
    struct ShapeEntry {
        std::shared_ptr<Texture> texture;
        std::uint64_t lastUsed = 0;
    };

    void drawTriangles(SDL_Texture* texture, const Rect& source, const Affine& toScreen, Vec2 size, SDL_Color color);
    const Texture* shapeTexture(const ShapeKey& key, Vec2 size, float radius, const ShapeStyle& style);
    std::size_t copyBudget() const;
    SDL_Texture* takeLayer(int w, int h);
    void giveBackLayer(SDL_Texture* layer);
    void forgetUnusedLayer();

    std::shared_ptr<SdlDevice> m_device;
    SDL_Renderer* m_renderer;
    std::map<ShapeKey, ShapeEntry> m_shapes;
    std::unique_ptr<TransformedCopies> m_copies;
    std::uint64_t m_frame = 0;
    // The kept layer of drawAsOnePicture (null when none) and the frame that last used it.
    SDL_Texture* m_layer = nullptr;
    std::uint64_t m_layerFrame = 0;
};

}  // namespace engine::sdl
