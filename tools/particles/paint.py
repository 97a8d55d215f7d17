"""Shared drawing for the particle pictures: the picture record, rendering at each pixel scale,
writing PNG files, colours, and the shaded, outlined, glossy look every main picture shares.

Sections: the picture record; rendering and writing; colours; paths; fills, glows, gloss and
faces.

Drawing functions paint in content units into a context already scaled to the variant's pixel
scale, so one function makes the base file and its "@2x" variant alike. Nothing is random and
cairo's PNG writer stores no timestamp, so every run writes the same bytes.
"""

import colorsys
import math
import os
from dataclasses import dataclass
from typing import Callable

import cairo
import numpy as np

FOLDER = "Resource/Images/Particles/"
SCALES = (1, 2)


# --- the picture record --------------------------------------------------------------------

@dataclass(frozen=True)
class Picture:
    """One particle picture: `name` is its file name in FOLDER, `width` x `height` its content
    size (pixels of the base file). `kind` is "still" (a main particle), "burst" (a small
    particle the game tints with the burst colour, so it is drawn white) or "strip" (two 64 x 64
    frames side by side). `draw(ctx, w, h)` paints one still picture or one strip frame."""
    name: str
    width: int
    height: int
    kind: str
    draw: Callable
    group: str

    def path(self, scale=1):
        stem, ext = os.path.splitext(FOLDER + self.name)
        return stem + ext if scale == 1 else "%s@%dx%s" % (stem, scale, ext)


# --- rendering and writing -----------------------------------------------------------------

def render(picture, scale):
    """Paints `picture` at `scale` pixels per content unit into a new ARGB surface; a strip gets
    its draw function once per frame with the frame number (0 or 1)."""
    surface = cairo.ImageSurface(cairo.FORMAT_ARGB32, picture.width * scale,
                                 picture.height * scale)
    ctx = cairo.Context(surface)
    ctx.scale(scale, scale)
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    if picture.kind == "strip":
        frame = picture.height
        for index in range(picture.width // frame):
            ctx.save()
            ctx.translate(index * frame, 0)
            ctx.rectangle(0, 0, frame, frame)
            ctx.clip()
            picture.draw(ctx, float(frame), float(frame), index)
            ctx.restore()
    else:
        picture.draw(ctx, float(picture.width), float(picture.height))
    surface.flush()
    return surface


def write(picture, out_root):
    """Writes the base file and its "@2x" variant under `out_root`; returns the paths."""
    written = []
    for scale in SCALES:
        target = os.path.join(out_root, picture.path(scale))
        os.makedirs(os.path.dirname(target), exist_ok=True)
        render(picture, scale).write_to_png(target)
        written.append(target)
    return written


# --- colours -------------------------------------------------------------------------------

def rgb(hex_colour):
    """'#rrggbb' -> (r, g, b) in 0..1."""
    h = hex_colour.lstrip("#")
    return tuple(int(h[i:i + 2], 16) / 255.0 for i in (0, 2, 4))


def shade(colour, factor):
    """A lighter (factor > 1) or darker (factor < 1) tone of `colour` with the same hue."""
    h, l, s = colorsys.rgb_to_hls(*colour)
    l = l + (1 - l) * min(1.0, factor - 1) if factor >= 1 else l * factor
    return colorsys.hls_to_rgb(h, max(0.0, min(1.0, l)), s)


WHITE = (1.0, 1.0, 1.0)
EYES = rgb("#4a2a18")


# --- paths ---------------------------------------------------------------------------------

def circle(ctx, cx, cy, r):
    ctx.new_sub_path()
    ctx.arc(cx, cy, r, 0, 2 * math.pi)
    ctx.close_path()


def ellipse(ctx, cx, cy, rx, ry, turn=0.0):
    ctx.save()
    ctx.translate(cx, cy)
    ctx.rotate(turn)
    ctx.scale(rx, ry)
    ctx.new_sub_path()
    ctx.arc(0, 0, 1, 0, 2 * math.pi)
    ctx.close_path()
    ctx.restore()


def star(ctx, cx, cy, outer, inner, points=5, turn=-math.pi / 2, round_tips=0.0):
    """A star; with `round_tips` > 0 each tip and notch is rounded by that share of the edge."""
    corners = []
    for i in range(points * 2):
        r = outer if i % 2 == 0 else inner
        a = turn + i * math.pi / points
        corners.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    if round_tips <= 0:
        for i, (x, y) in enumerate(corners):
            (ctx.move_to if i == 0 else ctx.line_to)(x, y)
        ctx.close_path()
        return
    n = len(corners)
    for i in range(n):
        (px, py), (x, y), (nx, ny) = corners[i - 1], corners[i], corners[(i + 1) % n]
        ax, ay = x + (px - x) * round_tips, y + (py - y) * round_tips
        bx, by = x + (nx - x) * round_tips, y + (ny - y) * round_tips
        (ctx.move_to if i == 0 else ctx.line_to)(ax, ay)
        ctx.curve_to(x, y, x, y, bx, by)
    ctx.close_path()


def heart(ctx, cx, cy, size):
    """A heart `size` wide and about as tall, centred on (cx, cy)."""
    s = size / 2.0
    ctx.move_to(cx, cy + s * 0.92)
    ctx.curve_to(cx - s * 1.35, cy + s * 0.05, cx - s * 0.95, cy - s * 1.1, cx, cy - s * 0.45)
    ctx.curve_to(cx + s * 0.95, cy - s * 1.1, cx + s * 1.35, cy + s * 0.05, cx, cy + s * 0.92)
    ctx.close_path()


# --- fills, glows and gloss ----------------------------------------------------------------

def shaded(colour, x0, y0, x1, y1, light=1.35, dark=0.72):
    """A diagonal shading of `colour`: lit at the top left, in shadow at the bottom right."""
    grad = cairo.RadialGradient(x0 + (x1 - x0) * 0.32, y0 + (y1 - y0) * 0.28, 0,
                                x0 + (x1 - x0) * 0.5, y0 + (y1 - y0) * 0.5,
                                max(x1 - x0, y1 - y0) * 0.72)
    grad.add_color_stop_rgb(0, *shade(colour, light))
    grad.add_color_stop_rgb(0.55, *colour)
    grad.add_color_stop_rgb(1, *shade(colour, dark))
    return grad


def body(ctx, shape, colour, box, line=2.0, outline=None):
    """Fills the path that `shape(ctx)` builds with a shaded `colour` over `box` (x0, y0, x1,
    y1) and outlines it in a dark tone of that colour, so it reads on light and dark ground."""
    shape(ctx)
    ctx.set_source(shaded(colour, *box))
    ctx.fill_preserve()
    ctx.set_source_rgb(*(outline if outline is not None else shade(colour, 0.45)))
    ctx.set_line_width(line)
    ctx.stroke()


def gloss(ctx, cx, cy, rx, ry, alpha=0.6, turn=-0.5):
    """A soft white highlight: an ellipse fading out towards its rim."""
    ctx.save()
    ctx.translate(cx, cy)
    ctx.rotate(turn)
    ctx.scale(rx, ry)
    grad = cairo.RadialGradient(0, 0, 0, 0, 0, 1)
    grad.add_color_stop_rgba(0, 1, 1, 1, alpha)
    grad.add_color_stop_rgba(0.6, 1, 1, 1, alpha * 0.55)
    grad.add_color_stop_rgba(1, 1, 1, 1, 0)
    ctx.set_source(grad)
    ctx.arc(0, 0, 1, 0, 2 * math.pi)
    ctx.fill()
    ctx.restore()


def _box_blur(values, radius, axis):
    """One box-blur pass of half-width `radius` pixels along `axis`; outside reads as 0."""
    pad = [(0, 0), (0, 0)]
    pad[axis] = (radius + 1, radius)
    summed = np.cumsum(np.pad(values, pad), axis=axis)
    n = values.shape[axis]
    upper = np.take(summed, np.arange(2 * radius + 1, 2 * radius + 1 + n), axis=axis)
    lower = np.take(summed, np.arange(0, n), axis=axis)
    return (upper - lower) / float(2 * radius + 1)


def _blurred_coverage(ctx, shape, blur, line=0.0):
    """The coverage of `shape` (filled, and stroked `line` wide when given) as an A8 mask,
    blurred by about `blur` content units with three box passes per axis."""
    target = ctx.get_target()
    w, h = target.get_width(), target.get_height()
    matrix = ctx.get_matrix()
    scale = math.hypot(matrix.xx, matrix.yx)
    coverage = cairo.ImageSurface(cairo.FORMAT_A8, w, h)
    cc = cairo.Context(coverage)
    cc.set_matrix(matrix)
    shape(cc)
    if line > 0:
        cc.set_line_width(line)
        cc.set_line_join(cairo.LINE_JOIN_ROUND)
        cc.stroke_preserve()
    cc.fill()
    coverage.flush()
    values = np.ndarray((h, coverage.get_stride()), np.uint8,
                        coverage.get_data())[:, :w].astype(np.float32)
    radius = max(1, int(round(blur * scale * 0.9)))
    for axis in (0, 1):
        for _ in range(3):
            values = _box_blur(values, radius, axis)
    mask = cairo.ImageSurface(cairo.FORMAT_A8, w, h)
    np.ndarray((h, mask.get_stride()), np.uint8, mask.get_data())[:, :w] = \
        np.clip(values, 0, 255).round().astype(np.uint8)
    mask.mark_dirty()
    return mask


def glow(ctx, shape, colour, blur, alpha=1.0, spread=0.0, dx=0.0, dy=0.0):
    """Paints a soft halo (or, in a dark colour and offset, a soft shadow) of `shape`, widened
    by `spread` content units and blurred by `blur`, under whatever is drawn next."""
    mask = _blurred_coverage(ctx, shape, blur, line=spread * 2)
    scale = math.hypot(ctx.get_matrix().xx, ctx.get_matrix().yx)
    ctx.save()
    ctx.identity_matrix()
    ctx.set_source_rgba(colour[0], colour[1], colour[2], alpha)
    ctx.mask_surface(mask, dx * scale, dy * scale)
    ctx.restore()


def face(ctx, cx, cy, size):
    """Two shiny eyes and a smile, `size` wide, for the friendly pictures."""
    for side in (-1, 1):
        ellipse(ctx, cx + side * size * 0.32, cy, size * 0.11, size * 0.15)
        ctx.set_source_rgb(*EYES)
        ctx.fill()
        circle(ctx, cx + side * size * 0.32 - size * 0.035, cy - size * 0.06, size * 0.04)
        ctx.set_source_rgb(*WHITE)
        ctx.fill()
    ctx.new_sub_path()
    ctx.arc(cx, cy + size * 0.12, size * 0.2, math.radians(25), math.radians(155))
    ctx.set_source_rgb(*EYES)
    ctx.set_line_width(size * 0.07)
    ctx.stroke()


def shadow(ctx, shape, blur=1.6, alpha=0.28, dy=1.4):
    """A soft dark shadow just below `shape`, so a picture lifts off any background."""
    glow(ctx, shape, (0.1, 0.05, 0.18), blur, alpha=alpha, dy=dy)
