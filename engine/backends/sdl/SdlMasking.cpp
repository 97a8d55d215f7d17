// The offscreen pass of the SDL canvas: renders masked content into a target texture, reads it
// back, multiplies its alpha by the mask's luminance and uploads the result as one texture.

#include <vector>

#include "engine/display/Texture.hpp"
#include "sdl/SdlCanvas.hpp"

namespace engine::sdl {

namespace {

// Makes a target texture current for the lifetime of the object and puts the previous target
// back afterwards, so offscreen passes nest (a masked group inside a masked group).
class OffscreenTarget {
public:
    OffscreenTarget(SDL_Renderer* renderer, int w, int h)
        : m_renderer(renderer), m_previous(SDL_GetRenderTarget(renderer)) {
        m_texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
        if (m_texture && SDL_SetRenderTarget(renderer, m_texture) != 0) {
            SDL_DestroyTexture(m_texture);
            m_texture = nullptr;
        }
    }
    ~OffscreenTarget() {
        if (!m_texture) return;
        SDL_SetRenderTarget(m_renderer, m_previous);
        SDL_DestroyTexture(m_texture);
    }
    OffscreenTarget(const OffscreenTarget&) = delete;
    OffscreenTarget& operator=(const OffscreenTarget&) = delete;
    bool ok() const { return m_texture != nullptr; }

    void clear(Uint8 r, Uint8 g, Uint8 b, Uint8 a) {
        SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(m_renderer, r, g, b, a);
        SDL_RenderClear(m_renderer);
        SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
    }

private:
    SDL_Renderer* m_renderer;
    SDL_Texture* m_previous;
    SDL_Texture* m_texture = nullptr;
};

}  // namespace

std::shared_ptr<Texture> SdlCanvas::renderMasked(const MaskedDrawing& d) {
    if (d.pixelWidth <= 0 || d.pixelHeight <= 0 || !d.mask) return nullptr;
    const SDL_Rect all{0, 0, d.pixelWidth, d.pixelHeight};
    ArgbPixels content, mask;
    {
        OffscreenTarget target(m_renderer, d.pixelWidth, d.pixelHeight);
        if (!target.ok()) return nullptr;
        // Drawing over transparent black leaves premultiplied colour in the target.
        target.clear(0, 0, 0, 0);
        if (d.drawContent) d.drawContent(*this);
        if (!readPixels(all, content)) return nullptr;
        // The mask over opaque black: its transparent parts and everything outside it hide.
        target.clear(0, 0, 0, 255);
        const Texture& m = *d.mask;
        drawTexture(m, {0, 0, static_cast<float>(m.pixelWidth()), static_cast<float>(m.pixelHeight())}, d.maskToPixels,
                    {m.contentWidth(), m.contentHeight()}, {1, 1, 1, 1}, 1);
        if (!readPixels(all, mask)) return nullptr;
    }
    unpremultiply(content.words.data(), content.words.size());
    applyLuminanceMask(content.words, mask.words);
    return makeTexture(m_device, content.words.data(), content.width, content.height, content.width * 4,
                       d.pixelsPerUnit);
}

}  // namespace engine::sdl
