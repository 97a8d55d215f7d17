#pragma once
// The drawing surface that DisplayObject::draw receives. A backend implements it over its
// renderer (the SDL renderer, over a window or over an offscreen surface); display objects only
// ever talk to this interface.
//
// Every call takes `toScreen`, the transform from the object's local space (content units) to the
// target's pixels, and `alpha` in [0, 1], already multiplied through the ancestors. Colours are
// straight-alpha, channels in [0, 1]. Drawing blends over what is there ("source over").

#include <functional>
#include <memory>

#include "engine/core/Types.hpp"

namespace engine {

class Canvas;
class Image;
class Texture;

// How a shape is painted: fill and stroke; a colour with alpha 0 is not painted. The stroke is
// centred on the shape's edge, so half of it lies outside.
struct ShapeStyle {
    Color fill{1, 1, 1, 1};    // default white
    Color stroke{0, 0, 0, 0};  // default none
    float strokeWidth = 0;     // content units, default 0 (no stroke)
};

// An offscreen drawing whose alpha is cut by a mask (see Canvas::renderMasked).
struct MaskedDrawing {
    int pixelWidth = 0;
    int pixelHeight = 0;
    float pixelsPerUnit = 1;  // recorded on the resulting texture
    // Draws the content onto the offscreen canvas it is handed; the caller chooses the transform
    // (its own toScreen is meaningless there), so the offscreen's pixel (0, 0) is wherever the
    // caller maps it.
    std::function<void(Canvas&)> drawContent;
    // The mask picture and the transform from its content space [0, w] x [0, h] to the
    // offscreen pixels. White keeps the content, black hides it, greys make it translucent;
    // everything outside the mask's rectangle is hidden.
    const Texture* mask = nullptr;
    Affine maskToPixels;
};

class Canvas {
public:
    virtual ~Canvas() = default;

    // Draws the `source` rectangle (texture pixels) of `texture` stretched over the local quad
    // [0, size.x] x [0, size.y]. `tint` multiplies every channel (white leaves the picture as is).
    virtual void drawTexture(const Texture& texture, const Rect& source, const Affine& toScreen, Vec2 size, Color tint,
                             float alpha) = 0;
    // Fills the local rectangle `area`.
    virtual void fillRect(const Affine& toScreen, const Rect& area, Color color, float alpha) = 0;
    // Fills and strokes the local rounded rectangle [0, size.x] x [0, size.y]; `radius` in
    // content units, clamped to half the shorter side.
    virtual void drawRoundedRect(const Affine& toScreen, Vec2 size, float radius, const ShapeStyle& style,
                                 float alpha) = 0;
    // Renders `drawing` offscreen and returns the masked result as a new texture (null when the
    // device cannot make one). Expensive: callers cache the result (see MaskedLayer).
    virtual std::shared_ptr<Texture> renderMasked(const MaskedDrawing& drawing) = 0;
    // Whether the local quad [0, size.x] x [0, size.y] drawn with `toScreen` can touch the
    // target at all; a canvas that cannot tell answers true. A picture not loaded yet stays
    // unloaded while it lies off the target.
    virtual bool reaches(const Affine& toScreen, Vec2 size) const;
    // A sleeping picture on the target about to load itself asks first: a canvas that only
    // gathers the pictures a drawing would load (see wakePicturesDrawn) takes it and answers
    // true, and the picture stays asleep for now. By default false: it loads at once.
    virtual bool holdsBackLoading(Image& picture);

    // Draws `content` as one picture faded to `alpha`: content(canvas, 1) into a layer the size
    // of the target (transforms unchanged), then that layer over the target at `alpha`, so what
    // the content's upper parts cover never shows through. The layer is drawn over transparent:
    // a pixel the content leaves partly transparent comes out darker by its own alpha, which an
    // opaque background never shows. A canvas that cannot draw offscreen calls
    // content(*this, alpha) instead (each part faded on its own).
    using LayerContent = std::function<void(Canvas&, float alpha)>;
    virtual void drawAsOnePicture(float alpha, const LayerContent& content);
};

// The raster scale for a picture drawn with `toScreen`: the larger pixels-per-unit of its two
// axes, rounded up to the next step of 2^(1/4). The steps keep text, shapes and masked layers
// from being rebuilt on every frame of a scale animation; they are drawn at most 19% smaller
// than rastered, which linear filtering hides. 0 for a degenerate transform.
float rasterScaleFor(const Affine& toScreen);

}  // namespace engine
