/*
 * Wraps SDL textures as engine textures whose shared device keeps the renderer alive until the
 * last of them is gone. Both makeTexture overloads get a handle from newTexture, fill it, and pass
 * it to wrap, which sets blending and filtering and hands ownership to an SdlTexture. A failed SDL
 * step before that destroys the handle and returns null.
 */
#include "sdl/SdlTexture.hpp"

#include "sdl/Pixels.hpp"

namespace engine::sdl {

SdlDevice::~SdlDevice() {
    // The renderer goes first because, offscreen, it draws into the surface.
    if (renderer) SDL_DestroyRenderer(renderer);
    if (surface) SDL_FreeSurface(surface);
}

// The base class is initialised before m_device, so device.get() is read before the pointer is
// moved from.
SdlTexture::SdlTexture(std::shared_ptr<SdlDevice> device, SDL_Texture* handle, int w, int h, float pixelsPerUnit)
    : Texture(w, h, pixelsPerUnit, device.get()), m_device(std::move(device)), m_handle(handle) {}

SdlTexture::~SdlTexture() {
    // Members are released after this body, so m_device still holds the renderer here, even when
    // this texture is its last owner.
    SDL_DestroyTexture(m_handle);
    m_device->freedTextures.push_back(id());
}

SDL_Texture* nativeTexture(const Texture& texture, const SdlDevice& device) {
    // A matching device is what justifies the static_cast below; a texture of another device
    // yields null.
    if (texture.device() != &device) return nullptr;
    return static_cast<const SdlTexture&>(texture).handle();
}

namespace {

SDL_Texture* newTexture(const SdlDevice& device, int w, int h) {
    // Streaming on the software renderer: the same pixels in memory either way, but they can be
    // read in place (TransformedCopies) instead of through a render target and a second copy.
    const int access = device.software ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC;
    return SDL_CreateTexture(device.renderer, SDL_PIXELFORMAT_ARGB8888, access, w, h);
}

std::shared_ptr<Texture> wrap(const std::shared_ptr<SdlDevice>& device, SDL_Texture* t, int w, int h,
                              float pixelsPerUnit) {
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    return std::make_shared<SdlTexture>(device, t, w, h, pixelsPerUnit);
}

}  // namespace

std::shared_ptr<Texture> makeTexture(const std::shared_ptr<SdlDevice>& device, const void* argb, int w, int h,
                                     int pitch, float pixelsPerUnit) {
    if (w <= 0 || h <= 0) return nullptr;
    SDL_Texture* t = newTexture(*device, w, h);
    if (!t) return nullptr;
    if (SDL_UpdateTexture(t, nullptr, argb, pitch) != 0) {
        SDL_DestroyTexture(t);
        return nullptr;
    }
    return wrap(device, t, w, h, pixelsPerUnit);
}

std::shared_ptr<Texture> makeTexture(const std::shared_ptr<SdlDevice>& device, const PixelImage& image) {
    if (image.empty()) return nullptr;
    if (!device->software) {
        const ArgbPixels argb = toArgb(image);
        return makeTexture(device, argb.words.data(), argb.width, argb.height, argb.width * 4, image.pixelsPerUnit);
    }
    SDL_Texture* t = newTexture(*device, image.width, image.height);
    if (!t) return nullptr;
    void* pixels = nullptr;
    // SDL chooses this row stride when locking, and it may exceed width * 4, so the converter gets
    // it separately from the source's tightly packed stride.
    int pitch = 0;
    if (SDL_LockTexture(t, nullptr, &pixels, &pitch) != 0) {
        SDL_DestroyTexture(t);
        return nullptr;
    }
    // SDL's own converter: a byte swizzle, several times faster than a loop of argbWord.
    const int converted = SDL_ConvertPixels(image.width, image.height, SDL_PIXELFORMAT_RGBA32, image.rgba.data(),
                                            image.width * 4, SDL_PIXELFORMAT_ARGB8888, pixels, pitch);
    // Unlocked before the result is checked, so success and failure both leave the texture
    // unlocked.
    SDL_UnlockTexture(t);
    if (converted != 0) {
        SDL_DestroyTexture(t);
        return nullptr;
    }
    return wrap(device, t, image.width, image.height, image.pixelsPerUnit);
}

}  // namespace engine::sdl
