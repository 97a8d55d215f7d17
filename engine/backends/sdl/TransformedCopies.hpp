#pragma once
// Pre-transformed copies of textures for SDL's software renderer. Its own rotated and scaled
// copies rebuild temporary surfaces and resample the picture on every draw; here a texture
// drawn turned, mirrored or at another size is resampled once into a copy of the size it
// shows at, and every later draw with the same (quantised) transform is a plain 1:1 blit.
//
// Quantisation, chosen so that the difference stays below what the eye sees:
//   - axis-aligned draws (scaled and/or flipped) are keyed by their exact size in whole
//     pixels, so they match the renderer's own result;
//   - turned draws round the angle to steps of 90/n degrees (1.5 to 3 degrees: the step moves
//     a corner by about 1.5 pixels; quarter turns stay exact) and each side's length to whole
//     pixels up to 64 and to steps of 2^(1/64) (about 1%) above;
//   - the copy lands on whole pixels (the renderer truncates positions too).
// Copies are held in an LRU cache bounded by bytes (24 MiB by default) and dropped after 10 s
// unused, or after a frame unused for a copy of 256 KiB or more (kLargeEntryBytes). The source pixels are read straight from the texture where the renderer allows it
// (the software renderer's textures); elsewhere they are read back through a render target and
// held in a second cache (8 MiB by default, same rules). A copy larger than a
// quarter of its cache is not made: such a draw goes through SDL's exact path. On an offscreen
// surface that is the current target, copies are blended onto it by the CPU (PixelBlend) after
// flushing the renderer's queue, which keeps the drawing order.

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>

#include "engine/core/Types.hpp"
#include "engine/display/Texture.hpp"
#include "sdl/LruCache.hpp"
#include "sdl/Pixels.hpp"
#include "sdl/SdlTexture.hpp"

namespace engine::sdl {

class TransformedCopies {
public:
    static constexpr std::size_t kDefaultCopyBytes = 24u << 20;
    static constexpr std::size_t kDefaultSourceBytes = 8u << 20;

    explicit TransformedCopies(std::shared_ptr<SdlDevice> device, std::size_t copyBytes = kDefaultCopyBytes,
                               std::size_t sourceBytes = kDefaultSourceBytes);

    // Draws the `source` rectangle of `texture` (whose SDL texture is `handle`) over the local
    // quad [0, size.x] x [0, size.y] mapped by `toScreen`, whose axes are at right angles, with
    // the colour and alpha modulation `color`. False when it leaves the draw to the caller
    // (nothing to resample, or a copy too large to keep).
    bool draw(const Texture& texture, SDL_Texture* handle, const SDL_Rect& source, const Affine& toScreen, Vec2 size,
              SDL_Color color);

    // Ends a frame: copies and sources unused for 600 frames leave.
    void endFrame();
    // Drops the copies and sources made from the textures `freed` (sorted ids).
    void forget(const std::vector<std::uint64_t>& freed);

    struct Stats {
        std::size_t copies = 0;
        std::size_t copyBytes = 0;
        std::size_t sources = 0;
        std::size_t sourceBytes = 0;
        std::size_t builds = 0;  // copies made so far
    };
    Stats stats() const;

    // The quantised picture to blit: how source pixels map into the copy, its size, and where
    // its top-left pixel lands on the target.
    struct Key {
        std::uint64_t texture;
        int sourceX, sourceY, sourceW, sourceH;
        int angleStep, stepsPerQuarter;  // angle = angleStep * 90 / stepsPerQuarter degrees
        float width, height;             // side lengths in pixels, before the turn
        bool flipX, flipY;
        bool operator==(const Key&) const = default;
    };
    struct Plan {
        Key key;
        Affine sourceToCopy;
        int copyWidth, copyHeight;
        int screenX, screenY;
    };
    // Null when the draw covers no pixel.
    static std::optional<Plan> plan(std::uint64_t textureId, const SDL_Rect& source, const Affine& toScreen, Vec2 size);

private:
    struct KeyHash {
        std::size_t operator()(const Key& k) const;
    };
    struct SourceKey {
        std::uint64_t texture;
        int x, y, w, h;
        bool operator==(const SourceKey&) const = default;
    };
    struct SourceKeyHash {
        std::size_t operator()(const SourceKey& k) const;
    };

    // A built copy, cropped to its visible pixels (none: `pixels` empty). Over an offscreen
    // surface the pixels are kept and blended straight onto it when it is the target; the SDL
    // texture is made for other targets (and over a window, always, without the pixels).
    struct Copy {
        ArgbPixels pixels;
        std::shared_ptr<Texture> texture;
        int offsetX = 0, offsetY = 0;  // of the cropped copy within the planned one
        int width = 0, height = 0;
    };

    const ArgbPixels* sourcePixels(const SourceKey& key, SDL_Texture* handle);
    static std::optional<ArgbPixels> transformInPlace(const Plan& plan, SDL_Texture* handle);
    std::optional<ArgbPixels> transformed(const Plan& plan, SDL_Texture* handle);
    Copy* copyFor(const Plan& plan, SDL_Texture* handle);
    SDL_Texture* textureOf(Copy& copy);

    std::shared_ptr<SdlDevice> m_device;
    LruCache<Key, Copy, KeyHash> m_copies;
    LruCache<SourceKey, ArgbPixels, SourceKeyHash> m_sources;
    std::uint64_t m_frame = 0;
    std::size_t m_builds = 0;
};

}  // namespace engine::sdl
