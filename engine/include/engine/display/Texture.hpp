#pragma once
// A picture that lives on the drawing device: an image file, a frame source for image sheets, a
// laid-out text, a cached masked layer. Made only by a Graphics service (the backend subclasses
// it); display objects share textures through std::shared_ptr, and the texture is freed on the
// device when the last holder lets go.

#include <cstdint>

namespace engine {

class Texture {
public:
    // `pixelsPerUnit` is how many texture pixels make one content unit at scale 1: 1 for a plain
    // file, 2 for an "@2x" variant, the raster scale for text and masked layers.
    Texture(int pixelWidth, int pixelHeight, float pixelsPerUnit, const void* device);
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;
    virtual ~Texture();

    int pixelWidth() const { return m_pixelWidth; }
    int pixelHeight() const { return m_pixelHeight; }
    float pixelsPerUnit() const { return m_pixelsPerUnit; }
    // Size in content units at scale 1.
    float contentWidth() const { return static_cast<float>(m_pixelWidth) / m_pixelsPerUnit; }
    float contentHeight() const { return static_cast<float>(m_pixelHeight) / m_pixelsPerUnit; }

    // Unique over the whole run and never reused, so it can stand for the picture's content in a
    // cache key (an address can be reused after a free).
    std::uint64_t id() const { return m_id; }
    // The device (renderer) this texture belongs to; a canvas draws only its own device's textures.
    const void* device() const { return m_device; }

private:
    int m_pixelWidth;
    int m_pixelHeight;
    float m_pixelsPerUnit;
    const void* m_device;
    std::uint64_t m_id;
};

}  // namespace engine
