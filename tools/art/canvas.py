"""Rendering an asset at its content size and at its high-resolution variants, and writing it.

Sections: the asset record; rendering (one cairo surface per pixel scale); writing PNG and JPEG
files with their "@2x"/"@4x" names; soft shadows (a blurred copy of a shape's coverage).

Every drawing function draws in content units into a context already scaled to the variant's
pixel scale, so one function makes the 1x, 2x and 4x files alike. Nothing random is left
unseeded and no timestamp is written, so every run gives the same bytes.
"""

import math
import os
from dataclasses import dataclass, field
from typing import Callable, Tuple

import cairo
import numpy as np
from PIL import Image

JPEG_QUALITY = 90


# --- the asset record ----------------------------------------------------------------------

@dataclass(frozen=True)
class Asset:
    """One picture the game reads, at `width` x `height` content units (1 pixel per unit in the
    base file). `draw(ctx, width, height)` paints it in content units."""
    path: str                      # relative to the resource root, e.g. "Resource/Images/x.png"
    width: int
    height: int
    draw: Callable[[cairo.Context, float, float], None]
    scales: Tuple[int, ...] = (1, 2)
    label: str = field(default="", compare=False)

    def variant_path(self, scale):
        """The file name of the variant at `scale`: "a/b.png", "a/b@2x.png", "a/b@4x.png"."""
        if scale == 1:
            return self.path
        stem, ext = os.path.splitext(self.path)
        return "%s@%dx%s" % (stem, scale, ext)

    @property
    def is_jpeg(self):
        return self.path.lower().endswith(".jpg")


# --- rendering -----------------------------------------------------------------------------

def render(asset, scale):
    """Paints `asset` at `scale` pixels per content unit into a new ARGB surface."""
    surface = cairo.ImageSurface(cairo.FORMAT_ARGB32, asset.width * scale, asset.height * scale)
    ctx = cairo.Context(surface)
    ctx.scale(scale, scale)
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    # Unhinted outlines and metrics, so lettering has the same shape at every pixel scale.
    options = cairo.FontOptions()
    options.set_hint_metrics(cairo.HINT_METRICS_OFF)
    options.set_hint_style(cairo.HINT_STYLE_NONE)
    options.set_antialias(cairo.ANTIALIAS_GRAY)
    ctx.set_font_options(options)
    asset.draw(ctx, float(asset.width), float(asset.height))
    surface.flush()
    return surface


def surface_to_rgba(surface):
    """Straight (not premultiplied) RGBA pixels of an ARGB32 surface as an h x w x 4 array."""
    w, h, stride = surface.get_width(), surface.get_height(), surface.get_stride()
    bgra = np.ndarray((h, stride // 4, 4), np.uint8, surface.get_data())[:, :w, :].astype(np.float32)
    alpha = bgra[:, :, 3:4]
    safe = np.where(alpha > 0, alpha, 1.0)
    rgb = np.where(alpha > 0, np.clip(bgra[:, :, 2::-1] * 255.0 / safe, 0, 255), 0)
    return np.concatenate([rgb, alpha], axis=2).round().astype(np.uint8)


def rgba_to_surface(rgba):
    """An ARGB32 surface holding straight RGBA pixels (h x w x 4, uint8)."""
    h, w = rgba.shape[:2]
    surface = cairo.ImageSurface(cairo.FORMAT_ARGB32, w, h)
    stride = surface.get_stride()
    target = np.ndarray((h, stride // 4, 4), np.uint8, surface.get_data())
    a = rgba[:, :, 3:4].astype(np.float32) / 255.0
    target[:, :w, 0:3] = (rgba[:, :, 2::-1].astype(np.float32) * a).round().astype(np.uint8)
    target[:, :w, 3] = rgba[:, :, 3]
    surface.mark_dirty()
    return surface


# --- writing -------------------------------------------------------------------------------

def write(asset, out_root):
    """Renders and writes every variant of `asset` under `out_root`; returns the paths written."""
    written = []
    for scale in asset.scales:
        target = os.path.join(out_root, asset.variant_path(scale))
        os.makedirs(os.path.dirname(target), exist_ok=True)
        surface = render(asset, scale)
        if asset.is_jpeg:
            _write_jpeg(surface, target)
        else:
            # PIL writes no timestamp or other varying chunk, so the bytes depend on pixels only.
            Image.fromarray(surface_to_rgba(surface), "RGBA").save(target, optimize=False)
        written.append(target)
    return written


def _write_jpeg(surface, target):
    """A JPEG has no alpha: whatever the drawing left transparent becomes white."""
    rgba = surface_to_rgba(surface).astype(np.float32)
    a = rgba[:, :, 3:4] / 255.0
    rgb = rgba[:, :, :3] * a + 255.0 * (1.0 - a)
    Image.fromarray(rgb.round().astype(np.uint8), "RGB").save(
        target, quality=JPEG_QUALITY, optimize=False, progressive=False, subsampling=0)


# --- soft shadows --------------------------------------------------------------------------

def _box_blur(values, radius, axis):
    """One pass of a box blur of half-width `radius` pixels along `axis` (edges read as 0)."""
    if radius < 1:
        return values
    pad = [(0, 0), (0, 0)]
    pad[axis] = (radius + 1, radius)
    summed = np.cumsum(np.pad(values, pad), axis=axis)
    n = values.shape[axis]
    upper = np.take(summed, np.arange(2 * radius + 1, 2 * radius + 1 + n), axis=axis)
    lower = np.take(summed, np.arange(0, n), axis=axis)
    return (upper - lower) / float(2 * radius + 1)


def gaussian_blur(values, sigma):
    """Three box passes per axis: close to a gaussian of deviation `sigma` pixels."""
    if sigma <= 0.3:
        return values
    radius = max(1, int(round(math.sqrt(12.0 * sigma * sigma / 3.0 + 1.0) / 2.0)))
    out = values.astype(np.float32)
    for axis in (0, 1):
        for _ in range(3):
            out = _box_blur(out, radius, axis)
    return out


def _device_box(ctx, shape, margin):
    """The pixel box (x, y, w, h) of the target that the path `shape(ctx)` covers, grown by
    `margin` pixels and kept inside the target; None when the path is empty."""
    ctx.save()
    ctx.new_path()
    shape(ctx)
    x0, y0, x1, y1 = ctx.fill_extents()
    ctx.new_path()
    corners = [ctx.user_to_device(x, y) for x in (x0, x1) for y in (y0, y1)]
    ctx.restore()
    target = ctx.get_target()
    left = max(0, int(math.floor(min(p[0] for p in corners) - margin)))
    top = max(0, int(math.floor(min(p[1] for p in corners) - margin)))
    right = min(target.get_width(), int(math.ceil(max(p[0] for p in corners) + margin)))
    bottom = min(target.get_height(), int(math.ceil(max(p[1] for p in corners) + margin)))
    if right <= left or bottom <= top:
        return None
    return left, top, right - left, bottom - top


def soft_shadow(ctx, shape, dx=0.0, dy=1.5, blur=1.5, alpha=0.3, colour=(0.12, 0.06, 0.2)):
    """Paints a blurred shadow of the filled path that `shape(ctx)` builds, offset by (dx, dy)
    and blurred by `blur` content units, under whatever is drawn next. The current path is
    left empty."""
    matrix = ctx.get_matrix()
    scale = math.hypot(matrix.xx, matrix.yx)
    sigma = blur * scale
    box = _device_box(ctx, shape, 3 * sigma + 2)
    if box is None:
        return
    bx, by, w, h = box
    coverage = cairo.ImageSurface(cairo.FORMAT_A8, w, h)
    cc = cairo.Context(coverage)
    cc.translate(-bx, -by)
    cc.transform(matrix)
    shape(cc)
    cc.fill()
    coverage.flush()
    values = np.ndarray((h, coverage.get_stride()), np.uint8, coverage.get_data())[:, :w]
    blurred = np.clip(gaussian_blur(values.astype(np.float32), sigma), 0, 255).round()
    mask = cairo.ImageSurface(cairo.FORMAT_A8, w, h)
    np.ndarray((h, mask.get_stride()), np.uint8, mask.get_data())[:, :w] = blurred.astype(np.uint8)
    mask.mark_dirty()
    ctx.save()
    ctx.identity_matrix()
    ctx.set_source_rgba(colour[0], colour[1], colour[2], alpha)
    ctx.mask_surface(mask, bx + dx * scale, by + dy * scale)
    ctx.restore()
