#pragma once
// The SDL side of textures: the renderer they live on and the SDL_Texture they wrap. Includes
// SDL; only backend code and benchmarks include this header.

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/display/PixelImage.hpp"
#include "engine/display/Texture.hpp"

namespace engine::sdl {

// One SDL renderer and, offscreen, the surface it draws into. Shared by every texture made on
// it, so a texture that outlives the Graphics service is still freed before its renderer.
struct SdlDevice {
    SDL_Renderer* renderer = nullptr;
    SDL_Surface* surface = nullptr;  // owned; null over a window
    bool software = false;           // SDL's software renderer (offscreen, or a window's fallback)
    // Ids of this device's textures freed since the canvas last looked: its caches drop what
    // they made from them (ids are never reused, so such entries would never be used again).
    std::vector<std::uint64_t> freedTextures;
    SdlDevice() = default;
    SdlDevice(const SdlDevice&) = delete;
    SdlDevice& operator=(const SdlDevice&) = delete;
    ~SdlDevice();
};

class SdlTexture : public Texture {
public:
    SdlTexture(std::shared_ptr<SdlDevice> device, SDL_Texture* handle, int w, int h, float pixelsPerUnit);
    ~SdlTexture() override;
    SDL_Texture* handle() const { return m_handle; }

private:
    std::shared_ptr<SdlDevice> m_device;
    SDL_Texture* m_handle;
};

// The SDL_Texture behind a texture made by an SdlGraphics (null for any other texture).
SDL_Texture* nativeTexture(const Texture& texture, const SdlDevice& device);

// An alpha-blended, linearly filtered texture from 32-bit ARGB pixels with straight alpha
// (`pitch` in bytes): static, or streaming on the software renderer (readable in place with
// SDL_LockTexture; nothing else writes to it). Null when SDL refuses.
std::shared_ptr<Texture> makeTexture(const std::shared_ptr<SdlDevice>& device, const void* argb, int w, int h,
                                     int pitch, float pixelsPerUnit);
// The same from a picture in memory (RGBA bytes): converted straight into the texture's own
// pixels on the software renderer, through one ARGB copy elsewhere.
std::shared_ptr<Texture> makeTexture(const std::shared_ptr<SdlDevice>& device, const PixelImage& image);

}  // namespace engine::sdl
