// Sections: construction, pictures, text, frames and captures.

#include "sdl/SdlGraphics.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <set>
#include <system_error>
#include <thread>

#include "engine/core/AtOnce.hpp"
#include "engine/display/Downscale.hpp"
#include "engine/display/DrawingFingerprint.hpp"
#include "engine/display/Group.hpp"
#include "engine/display/Image.hpp"
#include "sdl/JpegDecode.hpp"
#include "sdl/Pixels.hpp"
#include "sdl/PngFile.hpp"
#include "sdl/SdlCanvas.hpp"
#include "sdl/SdlTexture.hpp"
#include "sdl/TextEngine.hpp"

namespace engine::sdl {

namespace {

void initImageLoaders() {
    static const bool done = [] {
        IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
        return true;
    }();
    (void)done;
}

// The rectangle of the current target as straight-alpha RGBA: read as RGBA bytes and
// unpremultiplied in place, so a whole-screen read holds one buffer, not two.
std::optional<PixelImage> readRgba(SDL_Renderer* renderer, const SDL_Rect& rect, float pixelsPerUnit) {
    PixelImage out(rect.w, rect.h);
    out.pixelsPerUnit = pixelsPerUnit;
    if (SDL_RenderReadPixels(renderer, &rect, SDL_PIXELFORMAT_RGBA32, out.rgba.data(), rect.w * 4) != 0)
        return std::nullopt;
    unpremultiplyRgba(out.rgba.data(), out.rgba.size() / 4);
    return out;
}

// A checked file (a PNG or a JPEG) decoded straight into the image's RGBA bytes, with no
// surface in between: PNG through libpng, JPEG through libjpeg (which also reads four-channel
// files in their right colours). The pixels are SDL_image's own. Safe on any thread: it touches
// no renderer.
std::optional<PixelImage> decodeFile(const std::filesystem::path& file) {
    if (auto png = readPng(file)) return png;
    return decodeJpegAtLeast(file, kMaxPictureSide, kMaxPictureSide);
}

}  // namespace

// --- Construction ---

SdlGraphics::SdlGraphics(std::shared_ptr<SdlDevice> device, bool presents)
    : m_device(std::move(device)),
      m_canvas(std::make_unique<SdlCanvas>(m_device)),
      m_text(std::make_unique<TextEngine>()),
      m_presents(presents) {
    initImageLoaders();
    SDL_SetRenderDrawBlendMode(m_device->renderer, SDL_BLENDMODE_BLEND);
}

// A batch of files decoding on a worker thread, each with the sizes its loads fit it to; the
// results are the worker's until it is joined.
struct SdlGraphics::AheadDecode {
    struct Fit {
        int wide = 0, high = 0;
        std::optional<PixelImage> pixels;
    };
    std::vector<std::filesystem::path> files;
    std::vector<std::vector<Fit>> fits;
    std::vector<bool> wholeWanted;  // a load takes the file's pixels as decoded
    std::vector<std::optional<PixelImage>> decoded;
    std::atomic<bool> done{false};  // the worker has written every result
    std::thread worker;

    // As loadImageForSize fits it: reduced where the decode is larger than the size.
    void decode(std::size_t i) {
        decoded[i] = decodeFile(files[i]);
        if (!decoded[i]) return;
        const PixelImage& whole = *decoded[i];
        for (Fit& fit : fits[i]) {
            const bool larger = whole.width >= fit.wide && whole.height >= fit.high &&
                                (whole.width > fit.wide || whole.height > fit.high);
            if (larger)
                fit.pixels = downscaled(whole, fit.wide, fit.high);
            else
                wholeWanted[i] = true;
        }
        if (!wholeWanted[i]) decoded[i].reset();
    }
};

SdlGraphics::~SdlGraphics() { finishDecodingAhead(); }

std::unique_ptr<SdlGraphics> SdlGraphics::forWindow(SDL_Window* window, bool software) {
    if (!window) return nullptr;
    // The software renderer presents through the window's framebuffer, which SDL otherwise
    // puts on an OpenGL texture where it can: that loads the GL driver (over 60 MB resident
    // with a software GL) for one copy a frame that the X server's shared memory does as well.
    // Accelerated renderers do not use that framebuffer. The environment still overrides this.
    SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
    auto device = std::make_shared<SdlDevice>();
    const Uint32 first = software ? SDL_RENDERER_SOFTWARE : SDL_RENDERER_ACCELERATED;
    const Uint32 other = software ? SDL_RENDERER_ACCELERATED : SDL_RENDERER_SOFTWARE;
    device->renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_TARGETTEXTURE | first);
    if (!device->renderer) device->renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_TARGETTEXTURE | other);
    if (!device->renderer) return nullptr;
    SDL_RendererInfo info{};
    device->software = SDL_GetRendererInfo(device->renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    return std::unique_ptr<SdlGraphics>(new SdlGraphics(std::move(device), true));
}

std::unique_ptr<SdlGraphics> SdlGraphics::offscreen(int pixelWidth, int pixelHeight) {
    if (pixelWidth <= 0 || pixelHeight <= 0) return nullptr;
    auto device = std::make_shared<SdlDevice>();
    device->surface = SDL_CreateRGBSurfaceWithFormat(0, pixelWidth, pixelHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!device->surface) return nullptr;
    device->renderer = SDL_CreateSoftwareRenderer(device->surface);
    if (!device->renderer) return nullptr;
    device->software = true;
    return std::unique_ptr<SdlGraphics>(new SdlGraphics(std::move(device), false));
}

void SdlGraphics::present() {
    if (m_presents) SDL_RenderPresent(m_device->renderer);
}

SDL_Renderer* SdlGraphics::renderer() const { return m_device->renderer; }
Canvas& SdlGraphics::canvas() { return *m_canvas; }
std::size_t SdlGraphics::cachedShapeCount() const { return m_canvas->cachedShapeCount(); }

int SdlGraphics::outputWidth() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(m_device->renderer, &w, &h);
    return w;
}

int SdlGraphics::outputHeight() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(m_device->renderer, &w, &h);
    return h;
}

// --- Pictures ---

std::optional<PictureSize> SdlGraphics::readImageSize(const std::filesystem::path& file) {
    if (const auto png = readPngSize(file)) return PictureSize{png->first, png->second};
    if (const auto jpeg = readJpegHeader(file)) return PictureSize{jpeg->width, jpeg->height};
    return std::nullopt;
}

// Run before every decode, so a picture from outside never reaches a decoder unchecked.
// The kinds the decoders take: SDL_image for PNG and three-channel JPEG, our own JPEG decode
// for four-channel (CMYK) files, which SDL_image would show in wrong colours.
SdlGraphics::Decoder SdlGraphics::check(const std::filesystem::path& file) const {
    if (const auto png = readPngSize(file)) return checkedSize(file, {png->first, png->second}, Decoder::sdl);
    if (const auto jpeg = readJpegHeader(file))
        return checkedSize(file, {jpeg->width, jpeg->height}, jpeg->cmyk ? Decoder::jpeg : Decoder::sdl);
    std::error_code ec;
    if (std::filesystem::exists(file, ec))
        log("[graphics] picture refused: " + file.filename().string() + " is no PNG or JPEG");
    return Decoder::none;
}

SdlGraphics::Decoder SdlGraphics::checkedSize(const std::filesystem::path& file, PictureSize size,
                                              Decoder decoder) const {
    if (size.showable()) return decoder;
    log("[graphics] picture refused: " + file.filename().string() + " is " + std::to_string(size.width) + "x" +
        std::to_string(size.height) + " pixels, more than " + std::to_string(kMaxPictureSide) + " a side or " +
        std::to_string(kMaxPicturePixels) + " in all");
    return Decoder::none;
}

// Pictures from the prefetch were checked when it ran.
std::shared_ptr<Texture> SdlGraphics::decodeImage(const std::filesystem::path& file, float pixelsPerUnit) {
    auto pixels = takePrefetched(file);
    if (!pixels && check(file) != Decoder::none) pixels = decodeFile(file);
    if (!pixels) return nullptr;
    pixels->pixelsPerUnit = pixelsPerUnit;
    return makeTexture(m_device, *pixels);
}

std::shared_ptr<Texture> SdlGraphics::createTexture(const PixelImage& image) { return makeTexture(m_device, image); }

std::optional<PixelImage> SdlGraphics::readImageFile(const std::filesystem::path& file) {
    if (auto kept = takePrefetched(file)) return kept;
    if (check(file) == Decoder::none) return std::nullopt;
    return decodeFile(file);
}

// The files are checked here, on the loop's thread (a refusal is logged); the helpers only decode.
// Pixels already kept for one of the files (decoded ahead) serve it; kept pixels of other files go.
void SdlGraphics::prefetchImageFiles(const std::vector<std::filesystem::path>& all) {
    finishDecodingAhead();
    if (!m_prefetched.empty()) {
        const std::set<std::filesystem::path> asked(all.begin(), all.end());
        std::erase_if(m_prefetched, [&](const auto& kept) { return !asked.count(kept.first); });
    }
    auto fittedAhead = [&](const std::filesystem::path& file) {
        return std::any_of(m_fittedAhead.begin(), m_fittedAhead.end(),
                           [&](const auto& fitted) { return std::get<0>(fitted.first) == file; });
    };
    std::vector<std::filesystem::path> files;
    for (const auto& file : all)
        if (!m_prefetched.count(file) && !fittedAhead(file) && check(file) != Decoder::none) files.push_back(file);
    std::vector<std::optional<PixelImage>> decoded(files.size());
    runAtOnce(files.size(), [&](std::size_t i) { decoded[i] = decodeFile(files[i]); });
    for (std::size_t i = 0; i < files.size(); ++i)
        if (decoded[i]) m_prefetched.insert_or_assign(files[i], std::move(*decoded[i]));
}

void SdlGraphics::decodeAheadFor(const DisplayObject& object) {
    finishDecodingAhead();
    const Affine parent = object.parent() ? object.parent()->contentTransform() : Affine{};
    auto batch = std::make_unique<AheadDecode>();
    const Vec2 scale = contentScale();
    for (const PictureLoad& load : loadsDrawingWouldDecode(object, *m_canvas, stageToScreen() * parent)) {
        if (m_prefetched.count(load.file)) continue;
        auto at = std::find(batch->files.begin(), batch->files.end(), load.file);
        if (at == batch->files.end()) {
            const auto size = readImageSize(load.file);
            if (!size || !size->showable()) continue;
            batch->files.push_back(load.file);
            batch->fits.emplace_back();
            batch->wholeWanted.push_back(false);
            at = batch->files.end() - 1;
        }
        const auto i = static_cast<std::size_t>(at - batch->files.begin());
        const int wide = static_cast<int>(std::lround(load.shownSize.x * scale.x));
        const int high = static_cast<int>(std::lround(load.shownSize.y * scale.y));
        if (wide > 0 && high > 0)
            batch->fits[i].push_back({wide, high, std::nullopt});
        else
            batch->wholeWanted[i] = true;
    }
    if (batch->files.empty()) return;
    batch->decoded.resize(batch->files.size());
    batch->worker = std::thread([job = batch.get()] {
        runAtOnce(job->files.size(), [job](std::size_t i) { job->decode(i); });
        job->done.store(true, std::memory_order_release);
    });
    m_ahead = std::move(batch);
}

void SdlGraphics::finishDecodingAhead() {
    if (!m_ahead) return;
    m_ahead->worker.join();
    for (std::size_t i = 0; i < m_ahead->files.size(); ++i) {
        const auto& file = m_ahead->files[i];
        for (auto& fit : m_ahead->fits[i])
            if (fit.pixels) m_fittedAhead.insert_or_assign({file, fit.wide, fit.high}, std::move(*fit.pixels));
        if (!m_ahead->decoded[i]) continue;
        m_prefetched.insert_or_assign(file, std::move(*m_ahead->decoded[i]));
        m_decodedAhead.push_back(file);
    }
    m_ahead.reset();
}

void SdlGraphics::dropDecodedAhead() {
    finishDecodingAhead();
    for (const auto& file : m_decodedAhead) m_prefetched.erase(file);
    m_decodedAhead.clear();
    m_fittedAhead.clear();
}

bool SdlGraphics::wakeDecodedAhead(const DisplayObject& object) {
    if (m_ahead && !m_ahead->done.load(std::memory_order_acquire)) return false;
    finishDecodingAhead();
    const Affine parent = object.parent() ? object.parent()->contentTransform() : Affine{};
    wakePicturesDrawn(object, *m_canvas, stageToScreen() * parent);
    return true;
}

bool SdlGraphics::isDecodingAhead(const std::filesystem::path& file) const {
    return m_ahead && std::find(m_ahead->files.begin(), m_ahead->files.end(), file) != m_ahead->files.end();
}

std::optional<PixelImage> SdlGraphics::takeFittedAhead(const std::filesystem::path& file, int wide, int high) {
    if (isDecodingAhead(file)) finishDecodingAhead();
    const auto it = m_fittedAhead.find({file, wide, high});
    if (it == m_fittedAhead.end()) return std::nullopt;
    PixelImage fitted = std::move(it->second);
    m_fittedAhead.erase(it);
    return fitted;
}

bool SdlGraphics::isPrefetched(const std::filesystem::path& file) {
    if (isDecodingAhead(file)) finishDecodingAhead();
    return m_prefetched.count(file) > 0;
}

std::optional<PixelImage> SdlGraphics::takePrefetched(const std::filesystem::path& file) {
    if (!isPrefetched(file)) return std::nullopt;
    const auto it = m_prefetched.find(file);
    if (it == m_prefetched.end()) return std::nullopt;
    PixelImage kept = std::move(it->second);
    m_prefetched.erase(it);
    return kept;
}

bool SdlGraphics::decodesReduced(const std::filesystem::path& file, int atLeastWidth, int atLeastHeight) {
    const auto jpeg = readJpegHeader(file);
    return jpeg && jpeg->width / 2 >= atLeastWidth && jpeg->height / 2 >= atLeastHeight;
}

// A prefetched whole decode serves a load that would decode the file whole anyway.
std::optional<PixelImage> SdlGraphics::readImageFileAtLeast(const std::filesystem::path& file, int atLeastWidth,
                                                            int atLeastHeight) {
    if (isPrefetched(file) && !decodesReduced(file, atLeastWidth, atLeastHeight)) return takePrefetched(file);
    const Decoder decoder = check(file);
    if (decoder == Decoder::none) return std::nullopt;
    if (auto reduced = decodeJpegAtLeast(file, atLeastWidth, atLeastHeight)) return reduced;
    return readImageFile(file);
}

bool SdlGraphics::savePng(const PixelImage& image, const std::filesystem::path& file) {
    if (image.empty()) return false;
    return writePng(file, image.rgba.data(), image.width, image.height, static_cast<std::ptrdiff_t>(image.width) * 4,
                    PngPixels::rgba);
}

// Offscreen, a frame of a drawn screen is written straight from the target's pixels, as the
// opaque picture it shows: blending over the opaque clear colour leaves the alpha at most a few
// levels short of full, which is set full in place (the next frame clears the target anyway).
// A target with real transparency goes through readFrame's copy, which also undoes premultiplied
// alpha.
bool SdlGraphics::saveFrame(const std::filesystem::path& file) {
    SDL_Surface* target = m_device->surface;
    if (!target || target->format->format != SDL_PIXELFORMAT_ARGB8888) return Graphics::saveFrame(file);
    SDL_SetRenderTarget(m_device->renderer, nullptr);
    SDL_RenderFlush(m_device->renderer);
    if (SDL_MUSTLOCK(target) && SDL_LockSurface(target) != 0) return Graphics::saveFrame(file);
    auto* pixels = static_cast<std::uint8_t*>(target->pixels);
    auto row = [&](int y) {
        return reinterpret_cast<std::uint32_t*>(pixels + static_cast<std::ptrdiff_t>(y) * target->pitch);
    };
    constexpr std::uint32_t kNearlyOpaque = 0xF0;
    bool opaque = true;
    for (int y = 0; y < target->h && opaque; ++y)
        for (int x = 0; x < target->w && opaque; ++x) opaque = (row(y)[x] >> 24) >= kNearlyOpaque;
    if (opaque)
        for (int y = 0; y < target->h; ++y)
            for (int x = 0; x < target->w; ++x) row(y)[x] |= 0xFF000000u;
    // ARGB words lie in memory as B, G, R, A bytes.
    const bool written = opaque && writePng(file, pixels, target->w, target->h, target->pitch, PngPixels::bgra);
    if (SDL_MUSTLOCK(target)) SDL_UnlockSurface(target);
    return opaque ? written : Graphics::saveFrame(file);
}

// --- Text ---

Vec2 SdlGraphics::measureText(const std::string& text, const TextStyle& style) {
    return m_text->measure(text, style, fontFile(style));
}

TextRaster SdlGraphics::rasterizeText(const std::string& text, const TextStyle& style, float pixelsPerUnit) {
    TextEngine::Raster r = m_text->raster(text, style, fontFile(style), pixelsPerUnit);
    TextRaster out;
    out.texture = makeTexture(m_device, r.pixels.words.data(), r.pixels.width, r.pixels.height, r.pixels.width * 4,
                              pixelsPerUnit);
    out.area = r.area;
    return out;
}

// --- Frames and captures ---

Affine SdlGraphics::stageToScreen() const {
    const Vec2 scale = contentScale();
    const Vec2 offset = contentOffset();
    return Affine::translation(offset.x, offset.y) * Affine::scaling(scale.x, scale.y);
}

// The pictures the frame loads (a screen's first frame shows many) are decoded together first.
void SdlGraphics::renderFrame(const Group& stage) {
    wakePicturesDrawn(stage, *m_canvas, stageToScreen());
    SDL_Renderer* r = m_device->renderer;
    SDL_SetRenderTarget(r, nullptr);
    const Rgba8 c = PixelImage::toRgba8(m_clearColor);
    SDL_SetRenderDrawColor(r, c.r, c.g, c.b, c.a);
    SDL_RenderClear(r);
    Group::drawChild(stage, *m_canvas, stageToScreen(), 1);
    m_canvas->endFrame();
    // Letterboxed, what a screen draws beyond its content area (a background taller than the
    // screen) would show in the bars: they are cleared again over it.
    if (const auto content = contentRect(); content && (content->x > 0 || content->y > 0)) {
        const float w = static_cast<float>(outputWidth()), h = static_cast<float>(outputHeight());
        const float right = content->x + content->width, bottom = content->y + content->height;
        const SDL_FRect bars[] = {
            {0, 0, content->x, h}, {right, 0, w - right, h}, {0, 0, w, content->y}, {0, bottom, w, h - bottom}};
        SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(r, c.r, c.g, c.b, c.a);
        for (const SDL_FRect& bar : bars)
            if (bar.w > 0 && bar.h > 0) SDL_RenderFillRectF(r, &bar);
    }
    SDL_RenderFlush(r);
}

void SdlGraphics::forgetFreedPictures() { m_canvas->forgetFreedTextures(); }

std::uint64_t SdlGraphics::frameFingerprint(const Group& stage) {
    wakePicturesDrawn(stage, *m_canvas, stageToScreen());
    std::uint64_t f = drawingFingerprint(stage, *m_canvas, stageToScreen());
    const Rgba8 c = PixelImage::toRgba8(m_clearColor);
    const std::uint64_t frame[] = {
        static_cast<std::uint64_t>(outputWidth()), static_cast<std::uint64_t>(outputHeight()),
        (std::uint64_t{c.r} << 24) | (std::uint64_t{c.g} << 16) | (std::uint64_t{c.b} << 8) | c.a};
    for (std::uint64_t v : frame) f = (f ^ v) * 1099511628211ull;
    return f;
}

std::optional<PixelImage> SdlGraphics::readFrame() {
    SDL_SetRenderTarget(m_device->renderer, nullptr);
    const Vec2 scale = contentScale();
    return readRgba(m_device->renderer, {0, 0, outputWidth(), outputHeight()}, std::min(scale.x, scale.y));
}

std::optional<PixelImage> SdlGraphics::capture(const DisplayObject& object) {
    const Vec2 s = contentScale();
    const float scale = std::min(s.x, s.y);
    const Rect bounds = object.contentBounds();
    // Whole pixels around the bounds; float noise from a turn must not add a pixel row.
    constexpr float slack = 1e-3f;
    const float x0 = std::floor(bounds.x * scale + slack), y0 = std::floor(bounds.y * scale + slack);
    const int w = static_cast<int>(std::ceil(bounds.xMax() * scale - slack) - x0);
    const int h = static_cast<int>(std::ceil(bounds.yMax() * scale - slack) - y0);
    if (w <= 0 || h <= 0 || scale <= 0) return std::nullopt;

    SDL_Renderer* r = m_device->renderer;
    SDL_Texture* previous = SDL_GetRenderTarget(r);
    SDL_Texture* target = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!target || SDL_SetRenderTarget(r, target) != 0) {
        if (target) SDL_DestroyTexture(target);
        return std::nullopt;
    }
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(r, 0, 0, 0, 0);
    SDL_RenderClear(r);
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    const Affine parent = object.parent() ? object.parent()->contentTransform() : Affine{};
    const Affine toPixels = Affine::translation(-x0, -y0) * Affine::scaling(scale, scale) * parent;
    Group::drawChild(object, *m_canvas, toPixels, 1);
    auto picture = readRgba(r, {0, 0, w, h}, scale);
    SDL_SetRenderTarget(r, previous);
    SDL_DestroyTexture(target);
    return picture;
}

std::shared_ptr<Texture> SdlGraphics::renderStill(const DisplayObject& object, Vec2 contentSize) {
    const Vec2 scale = contentScale();
    const int w = static_cast<int>(std::lround(contentSize.x * scale.x));
    const int h = static_cast<int>(std::lround(contentSize.y * scale.y));
    if (w <= 0 || h <= 0) return nullptr;
    SDL_Renderer* r = m_device->renderer;
    SDL_Texture* previous = SDL_GetRenderTarget(r);
    SDL_Texture* target = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!target || SDL_SetRenderTarget(r, target) != 0) {
        if (target) SDL_DestroyTexture(target);
        return nullptr;
    }
    const Rgba8 c = PixelImage::toRgba8(m_clearColor);
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(r, c.r, c.g, c.b, 255);
    SDL_RenderClear(r);
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    const Affine parent = object.parent() ? object.parent()->contentTransform() : Affine{};
    Group::drawChild(object, *m_canvas, Affine::scaling(scale.x, scale.y) * parent, 1);
    SDL_SetRenderTarget(r, previous);
    SDL_SetTextureBlendMode(target, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(target, SDL_ScaleModeLinear);
    return std::make_shared<SdlTexture>(m_device, target, w, h, scale.x);
}

void renderStage(Engine& engine) { engine.graphics().renderFrame(engine.stage()); }

void presentStartFrame(SdlGraphics& graphics) {
    const Group nothing;
    graphics.setClearColor({1, 1, 1, 1});
    graphics.renderFrame(nothing);
    graphics.present();
    graphics.setClearColor({0, 0, 0, 1});
}

}  // namespace engine::sdl
