#include "engine/display/Image.hpp"

#include <algorithm>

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
    setAsleep(true);
    m_whenShown = true;
    if (!shownSize) return;
    m_fit = Fit::size;
    m_shown = *shownSize;
    setSize(shownSize->x, shownSize->y);
}

Image::~Image() { setAsleep(false); }

void Image::setAsleep(bool asleep) {
    if (asleep == m_asleep) return;
    m_asleep = asleep;
    s_sleeping += asleep ? 1 : -1;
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
        setAsleep(true);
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
    setAsleep(true);
}

void Image::wake() {
    if (!m_asleep) return;
    setAsleep(false);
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
    std::vector<Image*> asleep;
    forEachPicture(
        root,
        [&](Image& image) {
            if (image.isAsleep() && !image.loadsWhenShown()) asleep.push_back(&image);
        },
        true);
    Image::wakeTogether(asleep);
}

std::vector<PictureLoad> Image::loadsToDecode(const std::vector<Image*>& pictures) {
    std::vector<PictureLoad> loads;
    if (pictures.empty()) return loads;
    Graphics* graphics = pictures.front()->m_graphics;
    for (const Image* picture : pictures)
        if (picture->m_asleep && picture->m_graphics == graphics)
            if (auto file = graphics->fileToDecode(picture->m_path, picture->m_base, picture->m_shown))
                loads.push_back({std::move(*file), picture->m_fit == Fit::size ? picture->m_shown : Vec2{}});
    return loads;
}

std::vector<std::filesystem::path> Image::filesToDecode(const std::vector<Image*>& pictures) {
    std::vector<std::filesystem::path> files;
    for (auto& load : loadsToDecode(pictures))
        if (std::find(files.begin(), files.end(), load.file) == files.end()) files.push_back(std::move(load.file));
    return files;
}

void Image::wakeTogether(const std::vector<Image*>& pictures) {
    if (pictures.empty()) return;
    Graphics* graphics = pictures.front()->m_graphics;
    const std::vector<std::filesystem::path> files = filesToDecode(pictures);
    const bool together = files.size() > 1;
    if (together) graphics->prefetchImageFiles(files);
    for (Image* picture : pictures) picture->wake();
    // What no wake asked for (a file two fitted uses share, decoded once for the first) goes.
    if (together) graphics->prefetchImageFiles({});
}

namespace {

// Draws nothing; takes every sleeping picture that asks to load (see Canvas::holdsBackLoading).
// Masked layers are rendered on the real canvas, as a frame would (their content loads there).
class GatheringCanvas : public Canvas {
public:
    explicit GatheringCanvas(Canvas& real) : m_real(real) {}
    void drawTexture(const Texture&, const Rect&, const Affine&, Vec2, Color, float) override {}
    void fillRect(const Affine&, const Rect&, Color, float) override {}
    void drawRoundedRect(const Affine&, Vec2, float, const ShapeStyle&, float) override {}
    std::shared_ptr<Texture> renderMasked(const MaskedDrawing& drawing) override {
        return m_real.renderMasked(drawing);
    }
    bool reaches(const Affine& toScreen, Vec2 size) const override { return m_real.reaches(toScreen, size); }
    bool holdsBackLoading(Image& picture) override {
        if (std::find(gathered.begin(), gathered.end(), &picture) == gathered.end()) gathered.push_back(&picture);
        return true;
    }

    std::vector<Image*> gathered;

private:
    Canvas& m_real;
};

}  // namespace

void wakePicturesDrawn(const DisplayObject& root, Canvas& canvas, const Affine& toScreen) {
    if (!Image::anyAsleep()) return;
    GatheringCanvas gathering(canvas);
    Group::drawChild(root, gathering, toScreen, 1);
    Image::wakeTogether(gathering.gathered);
}

std::vector<PictureLoad> loadsDrawingWouldDecode(const DisplayObject& root, Canvas& canvas, const Affine& toScreen) {
    if (!Image::anyAsleep()) return {};
    GatheringCanvas gathering(canvas);
    Group::drawChild(root, gathering, toScreen, 1);
    return Image::loadsToDecode(gathering.gathered);
}

void Image::drawPicture(Canvas& canvas, const Affine& toScreen, float opacity) const {
    canvas.drawTexture(*m_texture, m_source, toScreen, {width(), height()}, m_tint, opacity);
}

void Image::draw(Canvas& canvas, const Affine& toScreen, float opacity) const {
    // A sleeping picture that comes to be drawn (it was hidden when its screen showed) loads
    // itself again: sleeping saves memory and never leaves a hole on screen.
    if (m_asleep) {
        if (!canvas.reaches(toScreen, {width(), height()})) return;
        if (canvas.holdsBackLoading(const_cast<Image&>(*this))) return;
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
