#include "Classes/PlacedPicture.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/Engine.hpp"
#include "engine/display/Graphics.hpp"
#include "engine/display/Image.hpp"

PlacedPicture::PlacedPicture(engine::PixelImage picture, engine::Vec2 centre, engine::Vec2 size)
    : m_pixels(std::move(picture)), m_centre(centre), m_size(size) {
    name = "placedPicture";
    clearCover({0, 0, m_pixels.width, m_pixels.height});
    m_changed = true;
    refresh();
}

void PlacedPicture::cover(const engine::Rect& frame, const std::vector<std::uint8_t>& shape) {
    // Rounded as the piece's own cut rounds it, so its cover lies exactly under its pixels.
    const int x0 = static_cast<int>(std::lround(frame.x)), y0 = static_cast<int>(std::lround(frame.y));
    const int w = static_cast<int>(std::lround(frame.width)), h = static_cast<int>(std::lround(frame.height));
    if (shape.size() < static_cast<std::size_t>(std::max(w, 0)) * static_cast<std::size_t>(std::max(h, 0))) return;
    const Area reached{std::max(x0, 0), std::max(y0, 0), std::min(x0 + w, m_pixels.width),
                       std::min(y0 + h, m_pixels.height)};
    if (reached.x0 >= reached.x1 || reached.y0 >= reached.y1) return;
    Area& area = m_coveredArea;
    area = !m_covered ? reached
                      : Area{std::min(area.x0, reached.x0), std::min(area.y0, reached.y0),
                             std::max(area.x1, reached.x1), std::max(area.y1, reached.y1)};
    for (int y = 0; y < h; ++y) {
        const int py = y0 + y;
        if (py < 0 || py >= m_pixels.height) continue;
        for (int x = 0; x < w; ++x) {
            const int px = x0 + x;
            if (px < 0 || px >= m_pixels.width) continue;
            std::uint8_t& cover =
                m_pixels.rgba[(static_cast<std::size_t>(py) * static_cast<std::size_t>(m_pixels.width) +
                               static_cast<std::size_t>(px)) *
                                  4 +
                              3];
            const std::uint8_t shown = shape[static_cast<std::size_t>(y * w + x)];
            // A pixel two placed pieces share lies on their seam, inside the placed part: the
            // masks' soft edges need not add up to exactly opaque there.
            cover = shown == 0 ? cover : cover == 0 ? shown : std::uint8_t{255};
        }
    }
    m_changed = true;
    m_covered = true;
}

void PlacedPicture::clear() {
    // Only where pieces were added: the picture may be large, a restart's placed pieces few.
    if (m_covered) clearCover(m_coveredArea);
    m_changed = true;
    m_covered = false;
    refresh();
}

void PlacedPicture::clearCover(const Area& area) {
    const auto width = static_cast<std::size_t>(m_pixels.width);
    for (int py = area.y0; py < area.y1; ++py) {
        const std::size_t row = static_cast<std::size_t>(py) * width;
        for (int px = area.x0; px < area.x1; ++px) m_pixels.rgba[(row + static_cast<std::size_t>(px)) * 4 + 3] = 0;
    }
}

void PlacedPicture::refresh() {
    if (!m_changed) return;
    m_changed = false;
    if (m_image) m_image->removeSelf();
    m_image = nullptr;
    // Nothing placed shows nothing: no texture the size of the picture for it.
    if (!m_covered) return;
    m_image = add<engine::Image>(engine::current().graphics().createTexture(m_pixels));
    m_image->setSize(m_size.x, m_size.y);
    m_image->x = m_centre.x;
    m_image->y = m_centre.y;
}
