/*
 * Gives each texture a process-wide id, counted from 1 and not reused, so a new texture is not
 * mistaken for a freed one.
 */
#include "engine/display/Texture.hpp"

#include <atomic>

namespace engine {

namespace {
std::uint64_t nextTextureId() {
    static std::atomic<std::uint64_t> counter{0};
    return ++counter;
}
}  // namespace

Texture::Texture(int pixelWidth, int pixelHeight, float pixelsPerUnit, const void* device)
    : m_pixelWidth(pixelWidth),
      m_pixelHeight(pixelHeight),
      m_pixelsPerUnit(pixelsPerUnit > 0 ? pixelsPerUnit : 1),
      m_device(device),
      m_id(nextTextureId()) {}

Texture::~Texture() = default;

}  // namespace engine
