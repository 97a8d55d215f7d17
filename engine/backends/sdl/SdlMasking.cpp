// The offscreen passes of the SDL canvas: masked content rendered into a target texture, read
// back, its alpha multiplied by the mask's luminance and uploaded as one texture; and content
// drawn as one picture through a layer that is then faded over the target.

#include <algorithm>
#include <cmath>
#include <utility>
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

// --- One picture ---

namespace {

void targetSize(SDL_Renderer* renderer, int& w, int& h) {
    w = h = 0;
    if (SDL_Texture* target = SDL_GetRenderTarget(renderer))
        SDL_QueryTexture(target, nullptr, nullptr, &w, &h);
    else
        SDL_GetRendererOutputSize(renderer, &w, &h);
}

}  // namespace

SdlCanvas::~SdlCanvas() {
    if (m_layer) SDL_DestroyTexture(m_layer);
}

// The kept layer when it has the size (a nested call while it is in use makes its own).
SDL_Texture* SdlCanvas::takeLayer(int w, int h) {
    SDL_Texture* layer = std::exchange(m_layer, nullptr);
    int lw = 0, lh = 0;
    if (layer && (SDL_QueryTexture(layer, nullptr, nullptr, &lw, &lh) != 0 || lw != w || lh != h)) {
        SDL_DestroyTexture(layer);
        layer = nullptr;
    }
    if (!layer) layer = SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    if (layer) SDL_SetTextureBlendMode(layer, SDL_BLENDMODE_BLEND);
    return layer;
}

void SdlCanvas::giveBackLayer(SDL_Texture* layer) {
    if (m_layer) SDL_DestroyTexture(m_layer);
    m_layer = layer;
    m_layerFrame = m_frame;
}

void SdlCanvas::drawAsOnePicture(float alpha, const LayerContent& content) {
    const Uint8 opacity = static_cast<Uint8>(std::lround(std::clamp(alpha, 0.0f, 1.0f) * 255.0f));
    if (opacity == 0) return;
    int w = 0, h = 0;
    targetSize(m_renderer, w, h);
    SDL_Texture* previous = SDL_GetRenderTarget(m_renderer);
    SDL_Texture* layer = w > 0 && h > 0 ? takeLayer(w, h) : nullptr;
    if (!layer || SDL_SetRenderTarget(m_renderer, layer) != 0) {
        if (layer) giveBackLayer(layer);
        content(*this, alpha);
        return;
    }
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(m_renderer, 0, 0, 0, 0);
    SDL_RenderClear(m_renderer);
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
    content(*this, 1);
    SDL_SetRenderTarget(m_renderer, previous);
    SDL_SetTextureAlphaMod(layer, opacity);
    SDL_RenderCopy(m_renderer, layer, nullptr, nullptr);
    giveBackLayer(layer);
}

void SdlCanvas::forgetUnusedLayer() {
    if (m_layer && m_layerFrame != m_frame) {
        SDL_DestroyTexture(m_layer);
        m_layer = nullptr;
    }
}

}  // namespace engine::sdl
