#include "sdl/SdlTexture.hpp"

namespace engine::sdl {

SdlDevice::~SdlDevice() {
    if (renderer) SDL_DestroyRenderer(renderer);
    if (surface) SDL_FreeSurface(surface);
}

SdlTexture::SdlTexture(std::shared_ptr<SdlDevice> device, SDL_Texture* handle, int w, int h, float pixelsPerUnit)
    : Texture(w, h, pixelsPerUnit, device.get()), m_device(std::move(device)), m_handle(handle) {}

SdlTexture::~SdlTexture() { SDL_DestroyTexture(m_handle); }

SDL_Texture* nativeTexture(const Texture& texture, const SdlDevice& device) {
    if (texture.device() != &device) return nullptr;
    return static_cast<const SdlTexture&>(texture).handle();
}

std::shared_ptr<Texture> makeTexture(const std::shared_ptr<SdlDevice>& device, const void* argb, int w, int h,
                                     int pitch, float pixelsPerUnit) {
    if (w <= 0 || h <= 0) return nullptr;
    // Streaming on the software renderer: the same pixels in memory either way, but they can be
    // read in place (TransformedCopies) instead of through a render target and a second copy.
    const int access = device->software ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC;
    SDL_Texture* t = SDL_CreateTexture(device->renderer, SDL_PIXELFORMAT_ARGB8888, access, w, h);
    if (!t) return nullptr;
    if (SDL_UpdateTexture(t, nullptr, argb, pitch) != 0) {
        SDL_DestroyTexture(t);
        return nullptr;
    }
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    return std::make_shared<SdlTexture>(device, t, w, h, pixelsPerUnit);
}

}  // namespace engine::sdl
