"""Cairo helpers shared by the content pictures: colours, shapes, gradients, and writing a
drawing as PNG or JPEG at content size and at the "@2x" size.

A drawing is a function paint(ctx, w, h) that works in content units; render() calls it on a
surface of w*scale by h*scale pixels with the context scaled, so both sizes show the same
picture. Files are written through Pillow without any date or comment, so the same drawing
always gives the same bytes.
"""

import math
import os

import cairo
import numpy as np
from PIL import Image

JPEG_QUALITY = 90


def rgb(colour):
    """(r, g, b) fractions from "#rrggbb" (or a tuple, returned as it is)."""
    if isinstance(colour, tuple):
        return colour
    colour = colour.lstrip("#")
    return tuple(int(colour[i:i + 2], 16) / 255.0 for i in (0, 2, 4))


def mix(a, b, t):
    a, b = rgb(a), rgb(b)
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(3))


def lighter(colour, t):
    return mix(colour, (1.0, 1.0, 1.0), t)


def darker(colour, t):
    return mix(colour, (0.0, 0.0, 0.0), t)


def rounded_rect(ctx, x, y, w, h, r):
    r = min(r, w / 2, h / 2)
    ctx.new_sub_path()
    ctx.arc(x + w - r, y + r, r, -math.pi / 2, 0)
    ctx.arc(x + w - r, y + h - r, r, 0, math.pi / 2)
    ctx.arc(x + r, y + h - r, r, math.pi / 2, math.pi)
    ctx.arc(x + r, y + r, r, math.pi, 3 * math.pi / 2)
    ctx.close_path()


def vertical_gradient(ctx, y0, y1, top, bottom):
    grad = cairo.LinearGradient(0, y0, 0, y1)
    grad.add_color_stop_rgb(0, *rgb(top))
    grad.add_color_stop_rgb(1, *rgb(bottom))
    return grad


def radial_glow(ctx, cx, cy, r, colour, alpha):
    grad = cairo.RadialGradient(cx, cy, 0, cx, cy, r)
    grad.add_color_stop_rgba(0, *rgb(colour), alpha)
    grad.add_color_stop_rgba(1, *rgb(colour), 0)
    ctx.set_source(grad)
    ctx.arc(cx, cy, r, 0, 2 * math.pi)
    ctx.fill()


def fill_stroke(ctx, fill, outline=None, line=0.0, alpha=1.0):
    """Fills the current path and strokes it when outline is given; the path is consumed."""
    ctx.set_source_rgba(*rgb(fill), alpha)
    if outline is None or line <= 0:
        ctx.fill()
        return
    ctx.fill_preserve()
    ctx.set_source_rgba(*rgb(outline), alpha)
    ctx.set_line_width(line)
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    ctx.stroke()


def render(paint, w, h, scale, opaque):
    """A cairo surface of (w*scale) x (h*scale) pixels with paint(ctx, w, h) drawn on it."""
    fmt = cairo.FORMAT_RGB24 if opaque else cairo.FORMAT_ARGB32
    surface = cairo.ImageSurface(fmt, int(round(w * scale)), int(round(h * scale)))
    ctx = cairo.Context(surface)
    ctx.scale(scale, scale)
    if opaque:
        ctx.set_source_rgb(1, 1, 1)
        ctx.paint()
    paint(ctx, w, h)
    surface.flush()
    return surface


def to_image(surface, opaque):
    """The surface as a Pillow image (RGB when opaque, else RGBA with straight alpha)."""
    w, h, stride = surface.get_width(), surface.get_height(), surface.get_stride()
    data = np.frombuffer(bytes(surface.get_data()), np.uint8).reshape(h, stride // 4, 4)[:, :w, :]
    b, g, r, a = (data[..., i].astype(np.float64) for i in range(4))
    if opaque:
        return Image.fromarray(np.dstack([r, g, b]).astype(np.uint8), "RGB")
    # Cairo keeps premultiplied colour; undo it where a pixel is not fully clear.
    safe = np.where(a > 0, a, 1.0)
    unpremultiply = [np.clip(np.round(c * 255.0 / safe), 0, 255) for c in (r, g, b)]
    return Image.fromarray(np.dstack(unpremultiply + [a]).astype(np.uint8), "RGBA")


def variant_path(path, scale):
    if scale == 1:
        return path
    stem, ext = os.path.splitext(path)
    return "%s@%dx%s" % (stem, scale, ext)


def save(image, path):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    if path.lower().endswith(".jpg"):
        image.convert("RGB").save(path, "JPEG", quality=JPEG_QUALITY, subsampling=0)
    else:
        image.save(path, "PNG", optimize=False)


def write(path, paint, w, h, scales=(1, 2), opaque=None):
    """Writes the drawing at content size w x h to path and its @2x (@4x...) variants beside it.

    JPEG files are opaque; PNG files keep transparency unless opaque is True. Returns the paths."""
    if opaque is None:
        opaque = path.lower().endswith(".jpg")
    written = []
    for scale in scales:
        target = variant_path(path, scale)
        save(to_image(render(paint, w, h, scale, opaque), opaque), target)
        written.append(target)
    return written


def picture_cover(ctx, image_path, x, y, w, h):
    """Draws a picture file scaled to cover the box x, y, w, h (cropped at the centre)."""
    picture = Image.open(image_path).convert("RGB")
    pw, ph = picture.size
    scale = max(w / pw, h / ph)
    # Work at the target's device resolution, so the picture is resampled once, with a good filter.
    device_w, _ = ctx.user_to_device_distance(w, 0)
    device_scale = abs(device_w) / w
    target = (max(1, int(round(pw * scale * device_scale))), max(1, int(round(ph * scale * device_scale))))
    resized = picture.resize(target, Image.LANCZOS).convert("RGBA")
    arr = np.array(resized)
    bgra = np.ascontiguousarray(arr[..., [2, 1, 0, 3]])
    stride = cairo.ImageSurface.format_stride_for_width(cairo.FORMAT_ARGB32, target[0])
    padded = np.zeros((target[1], stride // 4, 4), np.uint8)
    padded[:, :target[0], :] = bgra
    surface = cairo.ImageSurface.create_for_data(bytearray(padded.tobytes()), cairo.FORMAT_ARGB32,
                                                 target[0], target[1], stride)
    ctx.save()
    ctx.rectangle(x, y, w, h)
    ctx.clip()
    shown_w, shown_h = pw * scale, ph * scale
    ctx.translate(x + (w - shown_w) / 2, y + (h - shown_h) / 2)
    ctx.scale(1 / device_scale, 1 / device_scale)
    ctx.set_source_surface(surface, 0, 0)
    ctx.get_source().set_filter(cairo.FILTER_GOOD)
    ctx.paint()
    ctx.restore()
