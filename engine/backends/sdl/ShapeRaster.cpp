/*
 * Draws a rounded rectangle with cairo into a temporary image surface, then returns a copy of its
 * pixels with straight alpha. One path serves both fill and stroke.
 */
#include "sdl/ShapeRaster.hpp"

#include <cairo.h>

#include <cmath>

namespace engine::sdl {

namespace {

void roundedPath(cairo_t* cr, double w, double h, double r) {
    const double pi = 3.14159265358979323846;
    cairo_new_path(cr);
    if (r <= 0) {
        cairo_rectangle(cr, 0, 0, w, h);
        return;
    }
    // Angles grow clockwise as y points down, and cairo joins each arc to the previous one with a
    // straight edge. With w 100, h 40 and r 10, the first arc ends at (100, 10) and the second
    // starts at (100, 30).
    cairo_arc(cr, w - r, r, r, -pi / 2, 0);
    cairo_arc(cr, w - r, h - r, r, 0, pi / 2);
    cairo_arc(cr, r, h - r, r, pi / 2, pi);
    cairo_arc(cr, r, r, r, pi, 3 * pi / 2);
    cairo_close_path(cr);
}

}  // namespace

ArgbPixels rasterRoundedRect(int pixelWidth, int pixelHeight, float scale, float margin, Vec2 size, float radius,
                             const Color& fill, const Color& stroke, float strokeWidth) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, pixelWidth, pixelHeight);
    cairo_t* cr = cairo_create(surface);
    cairo_scale(cr, scale, scale);
    // Applied after the scale, so the margin is in content units: 2 units at scale 3 move the
    // corner to pixel (6, 6).
    cairo_translate(cr, margin, margin);
    roundedPath(cr, size.x, size.y, radius);
    if (fill.a > 0) {
        cairo_set_source_rgba(cr, fill.r, fill.g, fill.b, fill.a);
        // Keeps the path for the stroke, which then covers the fill's outer edge.
        cairo_fill_preserve(cr);
    }
    if (stroke.a > 0 && strokeWidth > 0) {
        cairo_set_source_rgba(cr, stroke.r, stroke.g, stroke.b, stroke.a);
        cairo_set_line_width(cr, strokeWidth);
        cairo_stroke(cr);
    }
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    // cairo's ARGB32 is premultiplied native-endian words, the renderer's ARGB8888 layout.
    ArgbPixels out = copyRows(cairo_image_surface_get_data(surface), cairo_image_surface_get_stride(surface),
                              pixelWidth, pixelHeight);
    cairo_surface_destroy(surface);
    unpremultiply(out.words.data(), out.words.size());
    return out;
}

}  // namespace engine::sdl
