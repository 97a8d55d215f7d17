#pragma once
// A picture on the display: a whole picture file, one frame of an image sheet, or pixels from
// memory (a capture). Its size is the picture's (or the frame's) content size until setSize
// changes it; the picture is stretched over that size.
//
// A picture that failed to load leaves an Image of size 0 that draws nothing (isLoaded() false).

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Directories.hpp"
#include "engine/display/DisplayObject.hpp"
#include "engine/display/ImageSheet.hpp"
#include "engine/display/Mask.hpp"

namespace engine {

class Graphics;
struct PixelImage;

// A file a sleeping picture decodes as it wakes, and the size in content units it is fitted to
// (Graphics::loadImageForSize); {0, 0} when it is not fitted to a size.
struct PictureLoad {
    std::filesystem::path file;
    Vec2 shownSize;
};

class Image : public DisplayObject {
public:
    // From a picture file (see Graphics for the @2x/@4x variants).
    Image(Graphics& graphics, const std::string& path, BaseDir base = BaseDir::resource);
    // From a picture file stretched over `shownSize` (a screen's background), loaded with the
    // pixels that size needs (Graphics::loadImageForSize); its size is `shownSize`.
    Image(Graphics& graphics, const std::string& path, Vec2 shownSize, BaseDir base = BaseDir::resource);
    // From a picture file shown about `shownWidth` wide, loaded with the pixels that width needs
    // (Graphics::loadImageForWidth); its size is the file's content size, the caller scales it.
    Image(Graphics& graphics, const std::string& path, float shownWidth, BaseDir base = BaseDir::resource);
    // From a picture file that loads only when it first comes to be drawn on the target (a tile
    // of a long strip, most of which lies off screen): until then it is asleep (see sleep()) and
    // has no size, so the caller sets one. A missing file gives an Image that is not loaded.
    // With `shownSize` (content units) it is stretched over that size, its size from the start,
    // and loads with the pixels that size needs at the content scale of that moment
    // (Graphics::loadImageForSize): a large picture shown small.
    struct WhenShown {};
    Image(Graphics& graphics, const std::string& path, BaseDir base, WhenShown,
          std::optional<Vec2> shownSize = std::nullopt);
    // From a texture already made (null: shows nothing).
    explicit Image(std::shared_ptr<Texture> texture);
    // From frame `frameNumber` (counted from 1) of a sheet; of a sheet made WhenShown
    // (Graphics::imageSheetWhenShown), an image that loads the sheet's picture when it is first
    // drawn on the target.
    Image(const ImageSheet& sheet, int frameNumber);
    // From pixels in memory, shown at image.pixelsPerUnit.
    Image(Graphics& graphics, const PixelImage& image);

    bool isLoaded() const { return m_texture != nullptr || m_asleep; }
    const std::shared_ptr<Texture>& texture() const { return m_texture; }

    // Shows another frame of the sheet (counted from 1) and takes its size; ignored for a number
    // out of range or an Image not made from a sheet.
    void setFrame(int frameNumber);
    int frame() const { return m_frameNumber; }

    // Tint that multiplies the picture's colours; default white (no change). Its alpha
    // multiplies the picture's alpha.
    void setFillColor(Color tint) { m_tint = tint; }
    Color fillColor() const { return m_tint; }

    // A mask centred on the image's centre (see Mask.hpp); nullopt removes it.
    void setMask(std::optional<Mask> mask) { m_masked.setMask(std::move(mask)); }
    Mask* mask() { return m_masked.mask(); }
    const MaskedLayer& maskedLayer() const { return m_masked; }

    // A picture made from a file (whole, for a size or width, or a frame of a sheet loaded from
    // one) may let its pixels go while nobody can see it (its screen is hidden) and load them
    // again before it shows: asleep it keeps its size and frame and counts as loaded; drawn
    // asleep on the target, it loads them first (drawn wholly off the target, it stays asleep).
    // Pictures made otherwise ignore both.
    void sleep();
    void wake();
    bool isAsleep() const { return m_asleep; }
    // wake() for each of `pictures`, their files decoded together first where the backend can
    // (Graphics::prefetchImageFiles): what each then shows is what wake() alone gives it.
    static void wakeTogether(const std::vector<Image*>& pictures);
    // The loads wakeTogether(pictures) would decode (Graphics::fileToDecode of each sleeping
    // one), one per picture.
    static std::vector<PictureLoad> loadsToDecode(const std::vector<Image*>& pictures);
    // Whether any picture anywhere is asleep (else no frame can have one to load).
    static bool anyAsleep() { return s_sleeping > 0; }
    ~Image() override;
    bool loadsWhenShown() const { return m_whenShown; }

    void draw(Canvas& canvas, const Affine& toScreen, float alpha) const override;
    const char* typeName() const override { return "image"; }

private:
    // The files of loadsToDecode(pictures), once each.
    static std::vector<std::filesystem::path> filesToDecode(const std::vector<Image*>& pictures);
    void drawPicture(Canvas& canvas, const Affine& toScreen, float alpha) const;

    std::shared_ptr<Texture> m_texture;
    // Where a picture made from a file came from and how it was fitted, to load it again after
    // sleep().
    enum class Fit { whole, width, size };
    void remember(Graphics& graphics, const std::string& path, BaseDir base, Fit fit, Vec2 shown);
    Graphics* m_graphics = nullptr;
    std::string m_path;
    BaseDir m_base = BaseDir::resource;
    Fit m_fit = Fit::whole;
    Vec2 m_shown;
    void setAsleep(bool asleep);
    static inline int s_sleeping = 0;  // pictures asleep, on the loop's thread
    bool m_asleep = false;
    bool m_whenShown = false;  // made WhenShown: wakePictures leaves it to its first draw
    Rect m_source;             // texture pixels
    ImageSheet m_sheet;
    int m_frameNumber = 0;
    Color m_tint{1, 1, 1, 1};
    MaskedLayer m_masked;
};

// sleep() for every picture in the subtree under `root` (the root included); wake() for every
// one but those under a hidden object below the root and those made WhenShown, which wake
// when they are drawn.
void sleepPictures(DisplayObject& root);
void wakePictures(DisplayObject& root);
// The pictures that drawing `root` with `toScreen` on `canvas` would load (asleep and reaching
// the target) loaded together beforehand (Image::wakeTogether), so that a frame showing many
// pictures for the first time (a screen's first frame) decodes them at once. The frame drawn
// next is the same.
void wakePicturesDrawn(const DisplayObject& root, Canvas& canvas, const Affine& toScreen);
// The loads wakePicturesDrawn would decode, with no picture woken and nothing decoded: what a
// screen about to show will load (see Graphics::decodeAheadFor).
std::vector<PictureLoad> loadsDrawingWouldDecode(const DisplayObject& root, Canvas& canvas, const Affine& toScreen);

}  // namespace engine
