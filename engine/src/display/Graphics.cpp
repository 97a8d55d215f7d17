// The backend-independent half of the drawing service: content scale, variant choice, the
// picture cache, font paths, and the save helpers built on the backend's primitives.

#include "engine/display/Graphics.hpp"

#include <algorithm>
#include <cmath>
#include <system_error>

#include "engine/display/Downscale.hpp"
#include "engine/display/Texture.hpp"

namespace engine {

Graphics::~Graphics() = default;

void Graphics::setContentScale(float perUnitX, float perUnitY) {
    // contentScale prefers a source whenever one is set, so it must be cleared for the fixed
    // values to count.
    m_scaleSource = nullptr;
    m_fixedScale = {perUnitX, perUnitY};
}

void Graphics::setContentScaleSource(std::function<Vec2()> source) { m_scaleSource = std::move(source); }

Vec2 Graphics::contentScale() const { return m_scaleSource ? m_scaleSource() : m_fixedScale; }

namespace {

std::filesystem::path withSuffix(const std::filesystem::path& file, const char* suffix) {
    std::filesystem::path out = file.parent_path();
    out /= file.stem().string() + suffix + file.extension().string();
    return out;
}

bool isFile(const std::filesystem::path& p) {
    std::error_code ec;
    // The error_code form makes an unreadable path count as no file instead of throwing.
    return std::filesystem::is_regular_file(p, ec);
}

}  // namespace

// Picks the file to load and its pixels per unit, judged by the smaller of the two axis scales. At
// scale 3.2 it tries @4x, then @2x, then the plain file; at 1.4 it looks for the plain file only,
// so a lone @2x file is not found.
std::optional<std::pair<std::filesystem::path, float>> Graphics::chooseVariant(const std::string& path,
                                                                               BaseDir base) const {
    const std::filesystem::path file = directories().resolve(path, base);
    const Vec2 s = contentScale();
    const float scale = std::min(s.x, s.y);
    if (scale >= 3) {
        auto quad = withSuffix(file, "@4x");
        if (isFile(quad)) return std::pair{quad, 4.0f};
    }
    if (scale >= 1.5f) {
        auto twice = withSuffix(file, "@2x");
        if (isFile(twice)) return std::pair{twice, 2.0f};
    }
    if (isFile(file)) return std::pair{file, 1.0f};
    return std::nullopt;
}

std::weak_ptr<Texture>& Graphics::cacheSlot(const std::filesystem::path& key) {
    // Sweeps before the lookup so that the returned slot survives. Callers fill the slot after
    // decoding, and must not call cacheSlot again in between: another sweep could erase the still
    // empty entry.
    if (m_images.size() > 256) std::erase_if(m_images, [](const auto& e) { return e.second.expired(); });
    return m_images[key];
}

std::shared_ptr<Texture> Graphics::loadImage(const std::string& path, BaseDir base) {
    const auto variant = chooseVariant(path, base);
    if (!variant) return nullptr;
    auto& slot = cacheSlot(variant->first);
    // The cache holds weak references, so a texture lives only as long as someone uses it. A
    // failed decode leaves the slot empty, and the next call tries again.
    if (auto held = slot.lock()) return held;
    auto texture = decodeImage(variant->first, variant->second);
    slot = texture;
    return texture;
}

std::shared_ptr<Texture> Graphics::loadImageForWidth(const std::string& path, float shownWidth, BaseDir base) {
    const auto variant = chooseVariant(path, base);
    // The width lies along the screen's x axis: its pixels are the x scale's.
    const int needed = static_cast<int>(std::ceil(shownWidth * contentScale().x));
    if (!variant) return nullptr;  // loadImage would look for the same files again
    if (needed <= 0) return loadImage(path, base);
    auto& slot = cacheSlot(widthKey(variant->first, needed));
    if (auto held = slot.lock()) return held;
    auto picture = readImageFileAtLeast(variant->first, needed, 1);
    if (!picture) return nullptr;
    // The variant's factor goes in before any reduction, because downscaled multiplies
    // pixelsPerUnit by the width ratio. A factor of 2 on a picture 800 pixels wide becomes 0.5 at
    // 200 pixels, which is 400 units either way.
    picture->pixelsPerUnit *= variant->second;
    std::shared_ptr<Texture> texture;
    // Reduces only a picture more than one and a half times as wide as needed: for 200 pixels, one
    // of 301 is reduced and one of 300 is kept as it is.
    if (picture->width * 2 > needed * 3) {
        const int height =
            std::max(1, static_cast<int>(std::lround(static_cast<double>(picture->height) * needed / picture->width)));
        texture = createTexture(downscaled(*picture, needed, height));
    } else {
        texture = createTexture(*picture);
    }
    slot = texture;
    return texture;
}

std::shared_ptr<Texture> Graphics::loadImageForSize(const std::string& path, Vec2 shownSize, BaseDir base) {
    const auto variant = chooseVariant(path, base);
    const Vec2 s = contentScale();
    const int wide = static_cast<int>(std::lround(shownSize.x * s.x));
    const int high = static_cast<int>(std::lround(shownSize.y * s.y));
    // Sizes that round to no pixels fall back to the plain load, which also returns null when no
    // file was found.
    if (!variant || wide <= 0 || high <= 0) return loadImage(path, base);
    auto& slot = cacheSlot(sizeKey(variant->first, wide, high));
    if (auto held = slot.lock()) return held;
    if (auto fitted = takeFittedAhead(variant->first, wide, high)) {
        // Derived from the rounded pixel width, so that the picture measures exactly the shown
        // width: 100.3 units at scale 2 give 201 pixels, and 201 / 100.3 pixels per unit.
        fitted->pixelsPerUnit = static_cast<float>(wide) / shownSize.x;
        auto texture = createTexture(*fitted);
        slot = texture;
        return texture;
    }
    auto picture = readImageFileAtLeast(variant->first, wide, high);
    if (!picture) return nullptr;
    picture->pixelsPerUnit *= variant->second;
    std::shared_ptr<Texture> texture;
    // Reduces only when neither side is too small and at least one is too large, as downscaled
    // never enlarges. For 200x100, a 300x100 picture is reduced, while 300x90 and an exact 200x100
    // are used unchanged.
    const bool larger =
        picture->width >= wide && picture->height >= high && (picture->width > wide || picture->height > high);
    if (larger) {
        PixelImage reduced = downscaled(*picture, wide, high);
        picture.reset();  // the file's pixels go before the texture is made
        reduced.pixelsPerUnit = static_cast<float>(wide) / shownSize.x;
        texture = createTexture(reduced);
    } else {
        texture = createTexture(*picture);
    }
    slot = texture;
    return texture;
}

// The keys are no file names.
std::string Graphics::widthKey(const std::filesystem::path& file, int needed) {
    return file.string() + "#" + std::to_string(needed);
}

std::string Graphics::sizeKey(const std::filesystem::path& file, int wide, int high) {
    return file.string() + "#" + std::to_string(wide) + "x" + std::to_string(high);
}

bool Graphics::isHeld(const std::filesystem::path& key) const {
    const auto it = m_images.find(key);
    return it != m_images.end() && !it->second.expired();
}

// Foresees which file a later load would have to decode, or gives nothing if the file is missing,
// its texture is held or decodesReduced claims it. The branches follow loadImageForSize,
// loadImageForWidth and loadImage, and must round as they do: lround for a size, ceil for a width.
// Otherwise the keys would differ and a held texture would be missed.
std::optional<std::filesystem::path> Graphics::fileToDecode(const std::string& path, BaseDir base, Vec2 shown) {
    const auto variant = chooseVariant(path, base);
    if (!variant) return std::nullopt;
    const Vec2 s = contentScale();
    const int wide = static_cast<int>(std::lround(shown.x * s.x));
    const int high = static_cast<int>(std::lround(shown.y * s.y));
    const int needed = static_cast<int>(std::ceil(shown.x * s.x));
    if (shown.x > 0 && shown.y > 0 && wide > 0 && high > 0) {
        if (isHeld(sizeKey(variant->first, wide, high)) || decodesReduced(variant->first, wide, high))
            return std::nullopt;
    } else if (shown.x > 0 && shown.y <= 0 && needed > 0) {
        if (isHeld(widthKey(variant->first, needed)) || decodesReduced(variant->first, needed, 1)) return std::nullopt;
    } else if (isHeld(variant->first)) {
        return std::nullopt;
    }
    return variant->first;
}

bool Graphics::decodesReduced(const std::filesystem::path&, int, int) { return false; }

bool Graphics::canLoadImage(const std::string& path, BaseDir base) {
    const auto variant = chooseVariant(path, base);
    if (!variant) return false;
    // A held texture has already been decoded, so the file's size need not be read.
    if (isHeld(variant->first)) return true;
    const auto size = readImageSize(variant->first);
    return size && size->showable();
}

void Graphics::prefetchImageFiles(const std::vector<std::filesystem::path>&) {}
void Graphics::decodeAheadFor(const DisplayObject&) {}
void Graphics::dropDecodedAhead() {}
bool Graphics::wakeDecodedAhead(const DisplayObject&) { return true; }
// Finding nothing here makes loadImageForSize read the file itself.
std::optional<PixelImage> Graphics::takeFittedAhead(const std::filesystem::path&, int, int) { return std::nullopt; }

std::optional<PixelImage> Graphics::readImageFileAtLeast(const std::filesystem::path& file, int, int) {
    // Ignores the minimum size and returns the whole picture; the callers do the reducing.
    return readImageFile(file);
}

ImageSheet Graphics::loadImageSheet(const std::string& path, std::vector<Rect> frames, BaseDir base) {
    ImageSheet sheet;
    sheet.texture = loadImage(path, base);
    sheet.frames = std::make_shared<const std::vector<Rect>>(std::move(frames));
    // The source is recorded only after a successful load, so a failed sheet has frames but
    // neither texture nor graphics.
    if (sheet.texture) {
        sheet.graphics = this;
        sheet.path = path;
        sheet.base = base;
    }
    return sheet;
}

ImageSheet Graphics::imageSheetWhenShown(const std::string& path, std::vector<Rect> frames, BaseDir base) {
    ImageSheet sheet;
    sheet.frames = std::make_shared<const std::vector<Rect>>(std::move(frames));
    // Checks only that a file exists and leaves the texture empty, so a file that cannot be
    // decoded is not noticed here.
    if (chooseVariant(path, base)) {
        sheet.graphics = this;
        sheet.path = path;
        sheet.base = base;
    }
    return sheet;
}

std::size_t Graphics::cachedImageCount() const {
    // Expired entries stay in the map until a sweep, so the map's size would count too many.
    return static_cast<std::size_t>(
        std::count_if(m_images.begin(), m_images.end(), [](const auto& e) { return !e.second.expired(); }));
}

std::optional<std::filesystem::path> Graphics::fontFile(const TextStyle& style) const {
    if (style.font.empty()) return std::nullopt;
    const std::filesystem::path direct(style.font);
    // An absolute font path is used as it stands; any other is resolved against the style's own
    // base directory.
    const std::filesystem::path file =
        direct.is_absolute() ? direct : directories().resolve(style.font, style.fontBase);
    if (isFile(file)) return file;
    return std::nullopt;
}

bool Graphics::saveFrame(const std::filesystem::path& file) {
    // Without a frame nothing is written and the result is false.
    const auto frame = readFrame();
    return frame && savePng(*frame, file);
}

std::shared_ptr<Texture> Graphics::renderStill(const DisplayObject&, Vec2) { return nullptr; }

void Graphics::forgetFreedPictures() {}

bool Graphics::saveCapture(const DisplayObject& object, const std::filesystem::path& file) {
    const auto picture = capture(object);
    return picture && savePng(*picture, file);
}

}  // namespace engine
