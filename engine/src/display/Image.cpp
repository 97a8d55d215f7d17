#include "engine/display/Image.hpp"

#include "engine/display/Canvas.hpp"
#include "engine/display/Graphics.hpp"
#include "engine/display/Group.hpp"
#include "engine/display/Texture.hpp"

namespace engine {

Image::Image(Graphics& graphics, const std::string& path, BaseDir base) : Image(graphics.loadImage(path, base)) {
    remember(graphics, path, base, Fit::whole, {});
}

Image::Image(Graphics& graphics, const std::string& path, Vec2 shownSize, BaseDir base)
    : Image(graphics.loadImageForSize(path, shownSize, base)) {
    if (!m_texture) return;
    remember(graphics, path, base, Fit::size, shownSize);
    setSize(shownSize.x, shownSize.y);
}

Image::Image(Graphics& graphics, const std::string& path, float shownWidth, BaseDir base)
    : Image(graphics.loadImageForWidth(path, shownWidth, base)) {
    remember(graphics, path, base, Fit::width, {shownWidth, 0});
}

void Image::remember(Graphics& graphics, const std::string& path, BaseDir base, Fit fit, Vec2 shown) {
    if (!m_texture) return;
    m_graphics = &graphics;
    m_path = path;
    m_base = base;
    m_fit = fit;
    m_shown = shown;
}

Image::Image(Graphics& graphics, const std::string& path, BaseDir base, WhenShown, std::optional<Vec2> shownSize) {
    if (!graphics.chooseVariant(path, base)) return;
    m_graphics = &graphics;
    m_path = path;
    m_base = base;
    m_asleep = true;
    m_whenShown = true;
    if (!shownSize) return;
    m_fit = Fit::size;
    m_shown = *shownSize;
    setSize(shownSize->x, shownSize->y);
}

Image::Image(std::shared_ptr<Texture> texture) : m_texture(std::move(texture)) {
    if (!m_texture) return;
    m_source = {0, 0, static_cast<float>(m_texture->pixelWidth()), static_cast<float>(m_texture->pixelHeight())};
    setSize(m_texture->contentWidth(), m_texture->contentHeight());
}

Image::Image(const ImageSheet& sheet, int frameNumber) : m_sheet(sheet) {
    if (!sheet.texture && sheet.graphics && sheet.frame(frameNumber)) {
        const Rect* f = sheet.frame(frameNumber);
        m_frameNumber = frameNumber;
        setSize(f->width, f->height);
        m_graphics = sheet.graphics;
        m_path = sheet.path;
        m_base = sheet.base;
        m_asleep = true;
        m_whenShown = true;
        return;
    }
    if (!sheet.texture || !sheet.frame(frameNumber)) return;
    m_texture = sheet.texture;
    setFrame(frameNumber);
    // The image holds the picture itself; its copy of the sheet keeps only the frames, or a
    // sleeping image would still hold the pixels through it.
    m_sheet.texture.reset();
    if (sheet.graphics) remember(*sheet.graphics, sheet.path, sheet.base, Fit::whole, {});
}

Image::Image(Graphics& graphics, const PixelImage& image) : Image(graphics.createTexture(image)) {}

void Image::setFrame(int frameNumber) {
    const Rect* f = m_sheet.frame(frameNumber);
    if (!f || !m_texture) return;
    // Frames are given in pixels of the 1x picture; a variant has more pixels per unit.
    const float k = m_texture->pixelsPerUnit();
    m_source = {f->x * k, f->y * k, f->width * k, f->height * k};
    m_frameNumber = frameNumber;
    setSize(f->width, f->height);
}

void Image::sleep() {
    if (m_asleep || !m_graphics || !m_texture) return;
    // The graphics' cache keeps a picture only while somebody holds it: a picture that other
    // visible images share stays, one seen nowhere else is freed.
    m_texture.reset();
    m_masked.invalidate();
    m_asleep = true;
}

void Image::wake() {
    if (!m_asleep) return;
    m_asleep = false;
    switch (m_fit) {
        case Fit::whole: m_texture = m_graphics->loadImage(m_path, m_base); break;
        case Fit::width: m_texture = m_graphics->loadImageForWidth(m_path, m_shown.x, m_base); break;
        case Fit::size: m_texture = m_graphics->loadImageForSize(m_path, m_shown, m_base); break;
    }
    // A fitted picture is made for the content scale of the moment, which may have changed; a
    // frame is cut from whichever variant came.
    if (m_texture && m_frameNumber == 0)
        m_source = {0, 0, static_cast<float>(m_texture->pixelWidth()), static_cast<float>(m_texture->pixelHeight())};
    if (const Rect* f = m_sheet.frame(m_frameNumber); m_texture && f) {
        const float k = m_texture->pixelsPerUnit();
        m_source = {f->x * k, f->y * k, f->width * k, f->height * k};
    }
}

namespace {

// `visit` for every picture under `object` (itself included); with `visibleOnly`, hidden
// objects below it are passed over with everything under them.
template <typename Visit>
void forEachPicture(DisplayObject& object, const Visit& visit, bool visibleOnly) {
    if (auto* image = dynamic_cast<Image*>(&object)) visit(*image);
    if (auto* group = dynamic_cast<Group*>(&object))
        for (const auto& child : group->children())
            if (!visibleOnly || child->isVisible) forEachPicture(*child, visit, visibleOnly);
}

}  // namespace

void sleepPictures(DisplayObject& root) {
    forEachPicture(
        root, [](Image& image) { image.sleep(); }, false);
}

void wakePictures(DisplayObject& root) {
    forEachPicture(
        root,
        [](Image& image) {
            if (!image.loadsWhenShown()) image.wake();
        },
        true);
}

void Image::drawPicture(Canvas& canvas, const Affine& toScreen, float opacity) const {
    canvas.drawTexture(*m_texture, m_source, toScreen, {width(), height()}, m_tint, opacity);
}

void Image::draw(Canvas& canvas, const Affine& toScreen, float opacity) const {
    // A sleeping picture that comes to be drawn (it was hidden when its screen showed) loads
    // itself again: sleeping saves memory and never leaves a hole on screen.
    if (m_asleep) {
        if (!canvas.reaches(toScreen, {width(), height()})) return;
        const_cast<Image*>(this)->wake();
    }
    if (!m_texture) return;
    if (!m_masked.hasMask()) {
        drawPicture(canvas, toScreen, opacity);
        return;
    }
    m_masked.draw(canvas, toScreen, opacity, {width() / 2, height() / 2},
                  [this](Canvas& target, const Affine& toTarget) { drawPicture(target, toTarget, 1); });
}

}  // namespace engine
