// Sections: construction, pictures, text, frames and captures.

#include "sdl/SdlGraphics.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <cmath>
#include <system_error>

#include "engine/display/Group.hpp"
#include "sdl/Pixels.hpp"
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

// A surface of any format as 32-bit ARGB words (straight alpha, as files hold it).
std::optional<ArgbPixels> argbOf(SDL_Surface* loaded) {
    if (!loaded) return std::nullopt;
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    if (!argb) return std::nullopt;
    SDL_LockSurface(argb);
    ArgbPixels out = copyRows(static_cast<const unsigned char*>(argb->pixels), argb->pitch, argb->w, argb->h);
    SDL_UnlockSurface(argb);
    SDL_FreeSurface(argb);
    return out;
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

SdlGraphics::~SdlGraphics() = default;

std::unique_ptr<SdlGraphics> SdlGraphics::forWindow(SDL_Window* window, bool software) {
    if (!window) return nullptr;
    auto device = std::make_shared<SdlDevice>();
    const Uint32 flags = SDL_RENDERER_TARGETTEXTURE | (software ? SDL_RENDERER_SOFTWARE : SDL_RENDERER_ACCELERATED);
    device->renderer = SDL_CreateRenderer(window, -1, flags);
    if (!device->renderer && !software)
        device->renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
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

std::shared_ptr<Texture> SdlGraphics::decodeImage(const std::filesystem::path& file, float pixelsPerUnit) {
    const auto pixels = argbOf(IMG_Load(file.c_str()));
    if (!pixels) return nullptr;
    return makeTexture(m_device, pixels->words.data(), pixels->width, pixels->height, pixels->width * 4, pixelsPerUnit);
}

std::shared_ptr<Texture> SdlGraphics::createTexture(const PixelImage& image) {
    if (image.empty()) return nullptr;
    const ArgbPixels argb = toArgb(image);
    return makeTexture(m_device, argb.words.data(), argb.width, argb.height, argb.width * 4, image.pixelsPerUnit);
}

std::optional<PixelImage> SdlGraphics::readImageFile(const std::filesystem::path& file) {
    const auto pixels = argbOf(IMG_Load(file.c_str()));
    if (!pixels) return std::nullopt;
    return toPixelImage(*pixels, 1);
}

bool SdlGraphics::savePng(const PixelImage& image, const std::filesystem::path& file) {
    if (image.empty()) return false;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(image.rgba.data()), image.width,
                                                              image.height, 32, image.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return false;
    // Written beside the target and renamed, so a reader never sees half a file.
    std::filesystem::path partial = file;
    partial += ".partial";
    const bool written = IMG_SavePNG(surface, partial.c_str()) == 0;
    SDL_FreeSurface(surface);
    std::error_code ec;
    if (written) std::filesystem::rename(partial, file, ec);
    if (!written || ec) {
        std::filesystem::remove(partial, ec);
        return false;
    }
    return true;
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

void SdlGraphics::renderFrame(const Group& stage) {
    SDL_Renderer* r = m_device->renderer;
    SDL_SetRenderTarget(r, nullptr);
    const Rgba8 c = PixelImage::toRgba8(m_clearColor);
    SDL_SetRenderDrawColor(r, c.r, c.g, c.b, c.a);
    SDL_RenderClear(r);
    const Vec2 scale = contentScale();
    Group::drawChild(stage, *m_canvas, Affine::scaling(scale.x, scale.y), 1);
    m_canvas->endFrame();
    SDL_RenderFlush(r);
}

std::optional<PixelImage> SdlGraphics::readFrame() {
    SDL_SetRenderTarget(m_device->renderer, nullptr);
    ArgbPixels pixels;
    if (!m_canvas->readPixels({0, 0, outputWidth(), outputHeight()}, pixels)) return std::nullopt;
    unpremultiply(pixels.words.data(), pixels.words.size());
    const Vec2 scale = contentScale();
    return toPixelImage(pixels, std::min(scale.x, scale.y));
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
    ArgbPixels pixels;
    const bool read = m_canvas->readPixels({0, 0, w, h}, pixels);
    SDL_SetRenderTarget(r, previous);
    SDL_DestroyTexture(target);
    if (!read) return std::nullopt;
    unpremultiply(pixels.words.data(), pixels.words.size());
    return toPixelImage(pixels, scale);
}

void renderStage(Engine& engine) { engine.graphics().renderFrame(engine.stage()); }

}  // namespace engine::sdl
