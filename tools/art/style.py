"""The look shared by all screen art: palette, paths, shaded fills with thick outlines, glossy
"candy" buttons and outlined lettering.

Sections: colours; paths; fills and outlines; candy buttons; lettering.

Every shape is filled with a top-to-bottom shading of its own colour and outlined in a dark tone
of it, with a soft shadow under it; glyphs on buttons are white with a dark plum outline so that
they read on any button colour and at 32 units.
"""

import colorsys
import math

import cairo

from canvas import soft_shadow

FONT = "Comic Neue"       # the game's display font (Debian fonts-comic-neue)


# --- colours -------------------------------------------------------------------------------

def rgb(hex_colour):
    """'#rrggbb' -> (r, g, b) in 0..1."""
    h = hex_colour.lstrip("#")
    return tuple(int(h[i:i + 2], 16) / 255.0 for i in (0, 2, 4))


def as_rgb(colour):
    return rgb(colour) if isinstance(colour, str) else tuple(colour)


def shade(colour, factor):
    """A lighter (factor > 1) or darker (factor < 1) tone of `colour`, same hue."""
    r, g, b = as_rgb(colour)
    h, l, s = colorsys.rgb_to_hls(r, g, b)
    l = l + (1 - l) * min(1.0, factor - 1) if factor >= 1 else l * factor
    return colorsys.hls_to_rgb(h, max(0.0, min(1.0, l)), s)


def mix(a, b, t):
    a, b = as_rgb(a), as_rgb(b)
    return tuple(a[i] * (1 - t) + b[i] * t for i in range(3))


INK = rgb("#3b2550")       # outlines of glyphs and lettering
WHITE = (1.0, 1.0, 1.0)
CREAM = rgb("#fff7e6")

RED = rgb("#ff5d5d")
ORANGE = rgb("#ff9b3d")
YELLOW = rgb("#ffcf3f")
GREEN = rgb("#5fcf4f")
TEAL = rgb("#2fc6b4")
BLUE = rgb("#45a6ff")
PURPLE = rgb("#a27cf2")
PINK = rgb("#ff6fae")
BROWN = rgb("#b87a4b")
GREY = rgb("#9aa8c4")

RAINBOW = [RED, ORANGE, YELLOW, GREEN, TEAL, BLUE, PURPLE, PINK]


# --- paths ---------------------------------------------------------------------------------

def rounded_rect(ctx, x, y, w, h, r):
    r = max(0.0, min(r, w / 2.0, h / 2.0))
    ctx.new_sub_path()
    ctx.arc(x + w - r, y + r, r, -math.pi / 2, 0)
    ctx.arc(x + w - r, y + h - r, r, 0, math.pi / 2)
    ctx.arc(x + r, y + h - r, r, math.pi / 2, math.pi)
    ctx.arc(x + r, y + r, r, math.pi, 1.5 * math.pi)
    ctx.close_path()


def circle(ctx, cx, cy, r):
    ctx.new_sub_path()
    ctx.arc(cx, cy, r, 0, 2 * math.pi)
    ctx.close_path()


def star(ctx, cx, cy, outer, inner, points=5, turn=-math.pi / 2):
    """A star with rounded look when stroked with round joins."""
    for i in range(points * 2):
        r = outer if i % 2 == 0 else inner
        a = turn + i * math.pi / points
        (ctx.move_to if i == 0 else ctx.line_to)(cx + r * math.cos(a), cy + r * math.sin(a))
    ctx.close_path()


def heart(ctx, cx, cy, size):
    s = size / 2.0
    ctx.move_to(cx, cy + s * 0.9)
    ctx.curve_to(cx - s * 1.3, cy + s * 0.05, cx - s * 0.9, cy - s * 1.05, cx, cy - s * 0.45)
    ctx.curve_to(cx + s * 0.9, cy - s * 1.05, cx + s * 1.3, cy + s * 0.05, cx, cy + s * 0.9)
    ctx.close_path()


def jigsaw_piece(ctx, x, y, side, knobs=(1, 1, 0, 0)):
    """A square jigsaw piece of `side` at (x, y) with a knob on each edge marked 1 (top, right,
    bottom, left); 0 is a flat edge and -1 a hole."""
    corners = [(x, y), (x + side, y), (x + side, y + side), (x, y + side)]
    ctx.move_to(*corners[0])
    for edge in range(4):
        (ax, ay), (bx, by) = corners[edge], corners[(edge + 1) % 4]
        kind = knobs[edge]
        if kind == 0:
            ctx.line_to(bx, by)
            continue
        # Walk along the edge; the knob bulges to the outside (left of the walking direction
        # for a clockwise path is outward in cairo's y-down space).
        ux, uy = (bx - ax) / side, (by - ay) / side
        nx, ny = uy * kind, -ux * kind
        def at(t, o):
            return (ax + ux * side * t + nx * side * o, ay + uy * side * t + ny * side * o)
        ctx.line_to(*at(0.36, 0))
        ctx.curve_to(*at(0.40, 0.06), *at(0.27, 0.26), *at(0.5, 0.26))
        ctx.curve_to(*at(0.73, 0.26), *at(0.60, 0.06), *at(0.64, 0))
        ctx.line_to(bx, by)
    ctx.close_path()


# --- fills and outlines --------------------------------------------------------------------

def vertical_shading(colour, y0, y1, top=1.25, bottom=0.85):
    grad = cairo.LinearGradient(0, y0, 0, y1)
    grad.add_color_stop_rgb(0, *shade(colour, top))
    grad.add_color_stop_rgb(1, *shade(colour, bottom))
    return grad


def filled(ctx, shape, colour, y0, y1, line=2.0, outline=None, shadow=True, shadow_dy=None):
    """Fills the path `shape(ctx)` with shaded `colour` between y0 and y1, outlines it `line`
    thick in `outline` (a dark tone of the colour by default), with a soft shadow under it."""
    if shadow:
        soft_shadow(ctx, shape, dy=shadow_dy if shadow_dy is not None else line * 0.8,
                    blur=line * 0.9, alpha=0.35)
    shape(ctx)
    ctx.set_source(vertical_shading(colour, y0, y1))
    ctx.fill_preserve()
    ctx.set_source_rgb(*(outline if outline is not None else shade(colour, 0.5)))
    ctx.set_line_width(line)
    ctx.stroke()


def gloss(ctx, cx, cy, rx, ry, alpha=0.45):
    """A soft white highlight ellipse: the shine on the top of a button."""
    ctx.save()
    ctx.translate(cx, cy)
    ctx.scale(rx, ry)
    grad = cairo.RadialGradient(0, -0.3, 0.1, 0, 0, 1.0)
    grad.add_color_stop_rgba(0, 1, 1, 1, alpha)
    grad.add_color_stop_rgba(1, 1, 1, 1, 0)
    ctx.arc(0, 0, 1.0, 0, 2 * math.pi)
    ctx.set_source(grad)
    ctx.fill()
    ctx.restore()


def glyph(ctx, shape, line, fill=WHITE, outline=INK):
    """A white glyph with a dark outline under it (the outline is stroked first, twice as wide,
    so the fill keeps its full shape)."""
    shape(ctx)
    ctx.set_source_rgb(*outline)
    ctx.set_line_width(line * 2)
    ctx.stroke()
    shape(ctx)
    ctx.set_source_rgb(*fill)
    ctx.fill()


def stroked_glyph(ctx, shape, width, line, colour=WHITE, outline=INK):
    """A glyph made of strokes `width` thick (arrows, crosses) with a `line` outline."""
    shape(ctx)
    ctx.set_source_rgb(*outline)
    ctx.set_line_width(width + 2 * line)
    ctx.stroke()
    shape(ctx)
    ctx.set_source_rgb(*colour)
    ctx.set_line_width(width)
    ctx.stroke()


# --- candy buttons -------------------------------------------------------------------------

def round_button(ctx, cx, cy, r, colour, line=None, pressed=False):
    """A round glossy button of radius `r` (outline included) centred at (cx, cy)."""
    line = line if line is not None else max(1.2, r * 0.11)
    body = r - line / 2.0
    if pressed:
        cy += r * 0.05
        colour = shade(colour, 0.85)

    def shape(c):
        circle(c, cx, cy, body)
    filled(ctx, shape, colour, cy - body, cy + body, line=line,
           shadow_dy=(line * 0.4 if pressed else line * 0.9))
    gloss(ctx, cx, cy - body * 0.45, body * 0.7, body * 0.42, alpha=0.35 if pressed else 0.55)


def square_button(ctx, x, y, w, h, colour, radius=None, line=None, pressed=False):
    """A rounded-square glossy button whose outline stays inside (x, y, w, h)."""
    line = line if line is not None else max(1.2, min(w, h) * 0.06)
    radius = radius if radius is not None else min(w, h) * 0.24
    i = line / 2.0

    def shape(c):
        rounded_rect(c, x + i, y + i, w - 2 * i, h - 2 * i, radius)
    filled(ctx, shape, shade(colour, 0.85) if pressed else colour, y, y + h, line=line)
    gloss(ctx, x + w / 2, y + h * 0.28, w * 0.36, h * 0.17, alpha=0.45)


# --- lettering -----------------------------------------------------------------------------

def text_path(ctx, text, size, cx, cy, bold=True, font=FONT, spacing=0.0):
    """Adds `text` as a path centred on (cx, cy) (by its ink extents) at font `size`."""
    ctx.select_font_face(font, cairo.FONT_SLANT_NORMAL,
                         cairo.FONT_WEIGHT_BOLD if bold else cairo.FONT_WEIGHT_NORMAL)
    ctx.set_font_size(size)
    ext = ctx.text_extents(text)
    y = cy - (ext.y_bearing + ext.height / 2.0)
    if not spacing:
        ctx.move_to(cx - (ext.x_bearing + ext.width / 2.0), y)
        ctx.text_path(text)
        return
    x = cx - (sum(ctx.text_extents(ch).x_advance for ch in text) + spacing * (len(text) - 1)) / 2.0
    for ch in text:
        ctx.move_to(x, y)
        ctx.text_path(ch)
        x += ctx.text_extents(ch).x_advance + spacing


def lettering(ctx, text, size, cx, cy, fill=WHITE, outline=INK, line=None, bold=True,
              shadow=True, spacing=0.0):
    """Outlined display lettering centred on (cx, cy)."""
    line = line if line is not None else size * 0.09

    def shape(c):
        text_path(c, text, size, cx, cy, bold=bold, spacing=spacing)
    if shadow:
        soft_shadow(ctx, shape, dy=line * 0.9, blur=line, alpha=0.3)
    glyph(ctx, shape, line, fill=fill, outline=outline)
