#pragma once
// The drawing service of the run: loads pictures, lays out text, captures display objects and
// frames, writes PNGs. The backend supplies it (engine/backends/sdl/SdlGraphics.hpp) and game
// code reaches it through engine::current().graphics().
//
// Pictures: a path names a file under one of the run's directories (default: resources). When
// the content scale (pixels per content unit, the smaller of the two axes) is at least 1.5, the
// "@2x" variant ("a/b@2x.png" for "a/b.png") is used when it exists, and from 3 on the "@4x"
// variant first; the picture's content size is its pixel size divided by the variant's factor,
// so a picture shows at the same content size whichever file was chosen. Loaded pictures are
// cached by file while anything holds them: loading the same file again returns the same texture.
//
// Failures are absorbed: a missing or undecodable file gives a null texture (and an Image that
// shows nothing), a failed write returns false.

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Directories.hpp"
#include "engine/core/Types.hpp"
#include "engine/display/ImageSheet.hpp"
#include "engine/display/PixelImage.hpp"
#include "engine/display/TextStyle.hpp"

namespace engine {

class DisplayObject;
class Group;
class Texture;

// The largest picture any device of the game shows. The biggest screen it draws for is
// 2048 x 1536 pixels and the largest of its own pictures 2280 x 1440; 4096 a side (the
// texture size every such device takes) and 4096 x 3072 pixels in all (48 MB decoded) leave
// room for any picture made for it. A file beyond either bound is refused before decoding.
inline constexpr int kMaxPictureSide = 4096;
inline constexpr long long kMaxPicturePixels = 4096LL * 3072;

// A picture's size in pixels as its file's header gives it.
struct PictureSize {
    int width = 0;
    int height = 0;
    // Within kMaxPictureSide and kMaxPicturePixels (and not empty).
    bool showable() const {
        return width > 0 && height > 0 && width <= kMaxPictureSide && height <= kMaxPictureSide &&
               static_cast<long long>(width) * height <= kMaxPicturePixels;
    }
};

// Text rastered at one scale: the texture covers `area`, given in the text's local units
// (it may reach beyond the laid-out box for emboss, accents and overhangs).
struct TextRaster {
    std::shared_ptr<Texture> texture;
    Rect area;
};

class Graphics {
public:
    Graphics() = default;
    Graphics(const Graphics&) = delete;
    Graphics& operator=(const Graphics&) = delete;
    virtual ~Graphics();

    // --- Content scale ---
    // Pixels per content unit on x and y. The Engine installs a source that follows its content
    // area; setContentScale fixes a value (tools and tests without an Engine). Default 1, 1.
    void setContentScale(float perUnitX, float perUnitY);
    void setContentScaleSource(std::function<Vec2()> source);
    Vec2 contentScale() const;
    // Where on the target the content is drawn, in pixels, from the Engine's content area: the
    // whole target but for letterbox bars. Without a source, none is known (nullopt).
    void setContentRectSource(std::function<Rect()> source) { m_rectSource = std::move(source); }
    std::optional<Rect> contentRect() const {
        return m_rectSource ? std::optional<Rect>(m_rectSource()) : std::nullopt;
    }
    // Pixels from the target's left and top edges to the content (the letterbox bars); default none.
    Vec2 contentOffset() const {
        const auto r = contentRect();
        return r ? Vec2{r->x, r->y} : Vec2{0, 0};
    }

    // --- Pictures ---
    // The texture of a picture file, with the variant chosen as above; null when none loads.
    std::shared_ptr<Texture> loadImage(const std::string& path, BaseDir base = BaseDir::resource);
    // The picture for showing about `shownWidth` content units wide at scale 1 (the caller then
    // scales it from its content size, as it would the full picture): as loadImage, but a file
    // with more than 1.5 times the pixels that width needs at the content scale is reduced to
    // those (see Downscale.hpp), which cuts its memory by the square of the ratio. Its content
    // size stays the file's (the height within a pixel of the reduced picture), so layouts
    // built on it do not change. Cached per file and reduced width; null when none loads.
    std::shared_ptr<Texture> loadImageForWidth(const std::string& path, float shownWidth,
                                               BaseDir base = BaseDir::resource);
    // The picture for showing stretched over `shownSize` content units at scale 1 (a background
    // filling the screen): as loadImage, but a file with more pixels than that size needs at the
    // content scale (on one axis, and no fewer on the other) is reduced to exactly those (see
    // Downscale.hpp), so it draws 1:1 without a scaled copy and holds no more pixels than the
    // screen shows. Its content size is then `shownSize`. Cached per file and size; null when
    // none loads.
    std::shared_ptr<Texture> loadImageForSize(const std::string& path, Vec2 shownSize,
                                              BaseDir base = BaseDir::resource);
    // A sheet of the picture with `frames` in pixels of the 1x picture.
    ImageSheet loadImageSheet(const std::string& path, std::vector<Rect> frames, BaseDir base = BaseDir::resource);
    // The same sheet, its picture not loaded yet: images cut from it load it when they are first
    // drawn on the target (see Image::WhenShown). For a picture that mostly never shows.
    ImageSheet imageSheetWhenShown(const std::string& path, std::vector<Rect> frames, BaseDir base = BaseDir::resource);
    // The file loadImage would read for `path` and its pixels-per-unit factor (1, 2 or 4);
    // nullopt when no variant exists.
    std::optional<std::pair<std::filesystem::path, float>> chooseVariant(const std::string& path, BaseDir base) const;
    // Whether loadImage(path, base) would make a picture, told from the chosen file's header
    // (readImageSize) alone: no pixels are decoded.
    bool canLoadImage(const std::string& path, BaseDir base = BaseDir::resource);
    // A texture from pixels in memory (a capture, a generated picture), shown at
    // image.pixelsPerUnit. Null for an empty picture.
    virtual std::shared_ptr<Texture> createTexture(const PixelImage& image) = 0;
    // Decodes a picture file into memory (no variant choice); nullopt when it cannot.
    virtual std::optional<PixelImage> readImageFile(const std::filesystem::path& file) = 0;
    // The size of a PNG or JPEG picture from its file's header, without decoding it; nullopt
    // when the file is neither. Every decode here first checks it: a file of another kind, or
    // one that is not showable(), gives no picture and a log line.
    virtual std::optional<PictureSize> readImageSize(const std::filesystem::path& file) = 0;
    // Where those log lines go (none by default; the Engine sends them to the system log).
    void setLogSink(std::function<void(const std::string&)> sink) { m_logSink = std::move(sink); }
    // Decodes `files` now, several at once where the backend can (the SDL one on worker threads
    // that run no game code), and keeps their pixels for the readImageFile and loadImage calls
    // that follow: each kept file is handed out once, then forgotten, and whatever is not asked
    // for is dropped by the next prefetch. For a screen that is about to read many files in a
    // row (a board's masks and outlines). By default it does nothing.
    virtual void prefetchImageFiles(const std::vector<std::filesystem::path>& files);
    // Starts decoding, on other threads, the files that drawing `object` as it stands would
    // decode (see wakePicturesDrawn), and returns at once: for a screen that shows a few frames
    // from now (the next one, while the screen before fades out). The loads and prefetches that
    // come to those files take their pixels, waiting for the decode only if it has not finished.
    // dropDecodedAhead() lets go of what no load took. By default both do nothing.
    virtual void decodeAheadFor(const DisplayObject& object);
    virtual void dropDecodedAhead();
    // Once the decode ahead has finished, wakes the pictures that drawing `object` as it stands
    // would load (see wakePicturesDrawn), from the pixels it decoded, and returns true; while it
    // still runs, does nothing and returns false, without waiting for it. For a frame of the
    // effect before the screen shows, so that its first frame only draws. By default (nothing
    // decoded ahead) it wakes nothing and returns true: the first frame wakes them as ever.
    virtual bool wakeDecodedAhead(const DisplayObject& object);
    // Whether screens coming in by an effect have their pictures decoded ahead (the scene
    // manager asks): worth it where every frame of the effect is drawn, as in a window; off by
    // default, since the headless driver draws only the frames it is asked for.
    void setDecodesAhead(bool on) { m_decodesAhead = on; }
    bool decodesAhead() const { return m_decodesAhead; }
    // The file that loading `path` for `shown` would decode whole, worth handing to
    // prefetchImageFiles: shown {0, 0} for loadImage, {width, 0} for loadImageForWidth, the size
    // for loadImageForSize. nullopt when no variant exists, when a picture of it made for that
    // use is held already, or when the backend decodes that file reduced for that use.
    std::optional<std::filesystem::path> fileToDecode(const std::string& path, BaseDir base, Vec2 shown);
    // Writes a PNG; creates no folders. Returns false when it fails.
    virtual bool savePng(const PixelImage& image, const std::filesystem::path& file) = 0;
    // How many picture files are in the cache (held by someone).
    std::size_t cachedImageCount() const;

    // --- Text ---
    // The laid-out size of `text` in content units at scale 1: the wrap width (when set) by the
    // height of the lines, else the widest line by the height of the lines.
    virtual Vec2 measureText(const std::string& text, const TextStyle& style) = 0;
    // The text rastered at `pixelsPerUnit`, laid out exactly as measureText lays it out.
    virtual TextRaster rasterizeText(const std::string& text, const TextStyle& style, float pixelsPerUnit) = 0;
    // The font file `style.font` names, when it names one that exists.
    std::optional<std::filesystem::path> fontFile(const TextStyle& style) const;

    // --- Frames and captures ---
    // Draws the whole stage into the target with the content scale: clears it, draws, flushes.
    virtual void renderFrame(const Group& stage) = 0;
    // The pixels of the last rendered frame; nullopt when the target cannot be read.
    virtual std::optional<PixelImage> readFrame() = 0;
    // Writes the last rendered frame as a PNG (a backend may write it without copying it first).
    virtual bool saveFrame(const std::filesystem::path& file);
    // Draws `object` alone (with its ancestors' transforms, at its own alpha, on transparent)
    // over its content bounds at the content scale, as it shows on screen. nullopt when the
    // bounds are empty or the device cannot draw offscreen.
    virtual std::optional<PixelImage> capture(const DisplayObject& object) = 0;
    bool saveCapture(const DisplayObject& object, const std::filesystem::path& file);
    // A still picture of `object` as a frame would show it with nothing else on the screen:
    // drawn with its ancestors' transforms at the content scale over the frame's clear colour,
    // over the content area (`contentSize` content units from its top left corner). The texture
    // stays on the device (a render target; no copy in memory) and is opaque, so drawn at an
    // alpha over the clear colour it shows what the object itself would at that alpha. Null
    // when the device cannot draw offscreen (the default).
    virtual std::shared_ptr<Texture> renderStill(const DisplayObject& object, Vec2 contentSize);
    // Lets the drawing caches go of what they made from pictures freed since (the next frame
    // does the same); for a screen that was let go before the next one is built. Default none.
    virtual void forgetFreedPictures();

protected:
    // Decodes a picture file for showing at no more than `atLeastWidth` x `atLeastHeight`
    // pixels: a backend may decode it smaller (by a power of two, never below that size), and
    // then says in pixelsPerUnit the share of the file's pixels per side it kept (else 1).
    virtual std::optional<PixelImage> readImageFileAtLeast(const std::filesystem::path& file, int atLeastWidth,
                                                           int atLeastHeight);
    // Whether readImageFileAtLeast(file, atLeastWidth, atLeastHeight) decodes fewer pixels than
    // a whole decode gives (then a prefetched whole decode is no use to that fitted load). By
    // default no.
    virtual bool decodesReduced(const std::filesystem::path& file, int atLeastWidth, int atLeastHeight);
    // The pixels of `file` already reduced to `wide` x `high` by a decode ahead
    // (decodeAheadFor), as loadImageForSize would reduce them; handed out once. By default none.
    virtual std::optional<PixelImage> takeFittedAhead(const std::filesystem::path& file, int wide, int high);
    // Loads one file at the given pixels-per-unit; null when it cannot.
    virtual std::shared_ptr<Texture> decodeImage(const std::filesystem::path& file, float pixelsPerUnit) = 0;

    void log(const std::string& line) const {
        if (m_logSink) m_logSink(line);
    }

private:
    std::function<void(const std::string&)> m_logSink;
    std::function<Vec2()> m_scaleSource;
    std::function<Rect()> m_rectSource;
    Vec2 m_fixedScale{1, 1};
    bool m_decodesAhead = false;
    std::weak_ptr<Texture>& cacheSlot(const std::filesystem::path& key);
    // The cache keys of a fitted picture: "<file>#<pixels wide>" and "<file>#<wide>x<high>".
    static std::string widthKey(const std::filesystem::path& file, int needed);
    static std::string sizeKey(const std::filesystem::path& file, int wide, int high);
    bool isHeld(const std::filesystem::path& key) const;

    std::map<std::filesystem::path, std::weak_ptr<Texture>> m_images;
};

}  // namespace engine
