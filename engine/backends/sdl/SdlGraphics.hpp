#pragma once
// The drawing service over SDL2: SDL's renderer, SDL2_image for picture files and PNGs,
// pango/cairo for text. One SdlGraphics per run, over a window or offscreen.
//
// Usage (backends):
//
//     // headless: SDL's software renderer drawing into a surface of the content area's pixels
//     auto graphics = engine::sdl::SdlGraphics::offscreen(area.pixelWidth, area.pixelHeight);
//     // window: SDL's software renderer over the window (the game's choice), or the accelerated one
//     auto graphics = engine::sdl::SdlGraphics::forWindow(window, /*software=*/true);
//
//     engine::sdl::SdlGraphics* g = graphics.get();
//     engine.setGraphics(std::move(graphics));   // the content scale now follows the engine
//
//     // every frame, after the loop's frame listeners have run:
//     engine::sdl::renderStage(engine);          // clear, draw every layer, flush
//     g->present();                              // window only: show it
//
//     g->saveFrame("/tmp/frame.png");            // the last rendered frame (before present)
//     g->saveCapture(object, "/tmp/object.png"); // one display object over its content bounds
//     std::optional<engine::PixelImage> p = g->capture(object);
//
// The content area maps content units to pixels by stretching each axis to fill the target
// (ContentArea::scaleX, scaleY); nothing is letterboxed. This header includes no SDL header.
//
// On SDL's software renderer (offscreen, or a window without an accelerated renderer) pictures
// drawn turned, scaled or flipped come from cached pre-transformed copies (TransformedCopies,
// at most 32 MiB), within about a pixel of SDL's exact result; an accelerated renderer always
// draws them exactly. SdlCanvas::setTransformedCopies(false) turns the copies off.

#include <cstdint>
#include <map>
#include <memory>
#include <tuple>
#include <vector>

#include "engine/Engine.hpp"
#include "engine/display/Graphics.hpp"

struct SDL_Window;
struct SDL_Renderer;

namespace engine::sdl {

struct SdlDevice;
class SdlCanvas;
class TextEngine;

class SdlGraphics : public Graphics {
public:
    // Over a window: the accelerated renderer, or the software one when `software` is true; the
    // other kind when that one cannot be made. Null when SDL can make neither.
    static std::unique_ptr<SdlGraphics> forWindow(SDL_Window* window, bool software = false);
    // Offscreen: SDL's software renderer drawing into a surface of the given size in pixels.
    // Null when the size is not positive or SDL refuses.
    static std::unique_ptr<SdlGraphics> offscreen(int pixelWidth, int pixelHeight);
    ~SdlGraphics() override;

    // The colour the target is cleared to at the start of a frame; default opaque black.
    void setClearColor(Color color) { m_clearColor = color; }
    // Shows the rendered frame on the window; does nothing offscreen.
    void present();
    // The fingerprint of the frame renderFrame(stage) would draw now (the drawing calls, the
    // clear colour and the target's size; see DrawingFingerprint.hpp): equal fingerprints draw
    // equal frames, so a window need not draw a frame whose fingerprint it has shown.
    std::uint64_t frameFingerprint(const Group& stage);
    // Lets the canvas's caches drop what they made from pictures freed since (renderFrame does
    // the same); for a window that skips drawing frames.
    void forgetFreedPictures() override;

    SDL_Renderer* renderer() const;
    const SdlDevice& device() const { return *m_device; }
    Canvas& canvas();
    // The target's size in pixels.
    int outputWidth() const;
    int outputHeight() const;
    // Rounded-rectangle pictures held in the canvas's cache.
    std::size_t cachedShapeCount() const;

    // --- Graphics ---
    std::shared_ptr<Texture> createTexture(const PixelImage& image) override;
    std::optional<PixelImage> readImageFile(const std::filesystem::path& file) override;
    std::optional<PictureSize> readImageSize(const std::filesystem::path& file) override;
    // On up to four threads; the pixels are kept until asked for or the next prefetch.
    void prefetchImageFiles(const std::vector<std::filesystem::path>& files) override;
    // On one thread that runs the decodes on up to four; only files that pass the size check
    // are decoded ahead (a refused one is checked, and logged, when it is loaded).
    void decodeAheadFor(const DisplayObject& object) override;
    void dropDecodedAhead() override;
    bool wakeDecodedAhead(const DisplayObject& object) override;
    // Waits for the decode ahead, if one runs, and keeps its pixels with the prefetched ones
    // (a load of one of its files does this itself).
    void finishDecodingAhead();
    // A JPEG twice the size asked for or more: libjpeg decodes it at a half, a quarter or an
    // eighth (see decodeJpegAtLeast).
    bool decodesReduced(const std::filesystem::path& file, int atLeastWidth, int atLeastHeight) override;
    // JPEG files through libjpeg's scaled decoding; others decoded whole.
    std::optional<PixelImage> readImageFileAtLeast(const std::filesystem::path& file, int atLeastWidth,
                                                   int atLeastHeight) override;
    bool savePng(const PixelImage& image, const std::filesystem::path& file) override;
    bool saveFrame(const std::filesystem::path& file) override;
    Vec2 measureText(const std::string& text, const TextStyle& style) override;
    TextRaster rasterizeText(const std::string& text, const TextStyle& style, float pixelsPerUnit) override;
    void renderFrame(const Group& stage) override;
    std::optional<PixelImage> readFrame() override;
    std::optional<PixelImage> capture(const DisplayObject& object) override;
    std::shared_ptr<Texture> renderStill(const DisplayObject& object, Vec2 contentSize) override;

protected:
    std::shared_ptr<Texture> decodeImage(const std::filesystem::path& file, float pixelsPerUnit) override;

private:
    // Content units to the target's pixels: the content scale and offset.
    Affine stageToScreen() const;
    SdlGraphics(std::shared_ptr<SdlDevice> device, bool presents);
    std::optional<PixelImage> takePrefetched(const std::filesystem::path& file);
    // Whether pixels of `file` are kept, waiting for a decode ahead that has the file.
    bool isPrefetched(const std::filesystem::path& file);
    bool isDecodingAhead(const std::filesystem::path& file) const;
    std::optional<PixelImage> takeFittedAhead(const std::filesystem::path& file, int wide, int high) override;

    // Which decoder a checked file goes to; none when it was refused.
    enum class Decoder { none, sdl, jpeg };
    Decoder check(const std::filesystem::path& file) const;
    Decoder checkedSize(const std::filesystem::path& file, PictureSize size, Decoder decoder) const;

    std::shared_ptr<SdlDevice> m_device;
    std::unique_ptr<SdlCanvas> m_canvas;
    std::unique_ptr<TextEngine> m_text;
    bool m_presents;
    Color m_clearColor{0, 0, 0, 1};
    std::map<std::filesystem::path, PixelImage> m_prefetched;
    struct AheadDecode;
    std::unique_ptr<AheadDecode> m_ahead;
    // The kept files that a decode ahead made, for dropDecodedAhead, and the pictures it fitted
    // to a size (file, pixels wide, high).
    std::vector<std::filesystem::path> m_decodedAhead;
    std::map<std::tuple<std::filesystem::path, int, int>, PixelImage> m_fittedAhead;
};

// Draws the engine's whole stage into its graphics' target (see Graphics::renderFrame).
void renderStage(Engine& engine);

// Shows the window's first frame before the game has started: plain white, the colour its
// intro begins with, so that a launch never shows a black frame first. The clear colour is
// black again afterwards.
void presentStartFrame(SdlGraphics& graphics);

}  // namespace engine::sdl
