"""Every button and badge under "Resource/Images/Buttons/" except the character sheets.

Sections: play-screen controls; piece-count choices; menu and level-grid buttons; the speech
bubble; badges (best count, store badges). ASSETS at the end lists them with their content sizes.

Sizes are the sizes the screens show them at; where two screens show one picture at different
sizes it is made at the larger.
"""

import functools
import importlib.util
import math
import os

import cairo

import glyphs
from canvas import Asset, soft_shadow
from style import (BLUE, GREEN, GREY, INK, ORANGE, PINK, PURPLE, RAINBOW, RED, TEAL, WHITE,
                   YELLOW, circle, filled, gloss, jigsaw_piece, lettering, rgb, round_button,
                   heart, rounded_rect, shade, square_button, star)


def _load_cut_geometry():
    """The cuts' geometry module (tools/cuts/geometry.py), loaded by path so its name cannot clash."""
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "cuts", "geometry.py")
    spec = importlib.util.spec_from_file_location("cut_geometry", path)
    module = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(module)
    return module


cut_geometry = _load_cut_geometry()

BUTTONS = "Resource/Images/Buttons/"


# --- play-screen controls ------------------------------------------------------------------

def _round_control(colour, symbol, ctx, w, h):
    """A round candy button filling a w x h box (a little room left for its shadow)."""
    r = min(w, h * 1.02) / 2.0 - 0.8
    round_button(ctx, w / 2, h / 2 - 0.6, r, colour)
    symbol(ctx, w / 2, h / 2 - 0.6, r * 1.12)


def _arrow_control(direction, ctx, w, h):
    square_button(ctx, 1, 1, w - 2, h - 3, GREEN, radius=h * 0.4)
    glyphs.arrow(ctx, w / 2, h / 2 - 1, h * 0.62, direction)


def _edges_on(ctx, w, h):
    """The edges button while edges-only mode is on: lit up in yellow, with a tick."""
    _round_control(YELLOW, glyphs.frame, ctx, w, h)
    glyphs.check(ctx, w * 0.78, h * 0.76, w * 0.36)


def _save_picture(ctx, w, h):
    glyphs.picture_save(ctx, w / 2, h / 2, w * 0.8)


# --- piece-count choices -------------------------------------------------------------------

# piece count -> (cols, rows): the table of the jigsaw cuts themselves
CUTS = cut_geometry.GRIDS


def _count_tile(count, colour, ctx, w, h):
    """A square tile showing its piece count over a faint grid of that many pieces."""
    x, y, tw, th = 1.5, 1.5, w - 3, h - 4.5
    square_button(ctx, x, y, tw, th, colour, radius=12, line=2.6)
    cols, rows = CUTS[count]
    gx, gy, gw, gh = x + 7, y + 9, tw - 14, th - 18
    ctx.save()
    rounded_rect(ctx, gx, gy, gw, gh, 4)
    ctx.set_source_rgba(1, 1, 1, 0.28)
    ctx.fill_preserve()
    ctx.set_source_rgba(*shade(colour, 0.55), 0.55)
    ctx.set_line_width(1.1)
    ctx.stroke()
    ctx.set_line_width(0.8)
    for c in range(1, cols):
        ctx.move_to(gx + gw * c / cols, gy)
        ctx.line_to(gx + gw * c / cols, gy + gh)
    for r in range(1, rows):
        ctx.move_to(gx, gy + gh * r / rows)
        ctx.line_to(gx + gw, gy + gh * r / rows)
    ctx.stroke()
    ctx.restore()
    lettering(ctx, str(count), 30 if count < 10 else 27, w / 2, y + th / 2 + 0.5, line=2.3)


# --- menu and level-grid buttons -----------------------------------------------------------

def _play(pressed, ctx, w, h):
    r = w / 2 - 2.5
    cy = h / 2 - 1.5
    # A ring of light behind the button, as a halo that the pulse makes breathe.
    halo = cairo.RadialGradient(w / 2, cy, r * 0.8, w / 2, cy, w / 2)
    halo.add_color_stop_rgba(0, 1, 1, 0.8, 0.6)
    halo.add_color_stop_rgba(1, 1, 1, 0.8, 0)
    ctx.set_source(halo)
    ctx.paint()
    round_button(ctx, w / 2, cy, r * 0.94, GREEN, line=4.0, pressed=pressed)
    glyphs.play(ctx, w / 2 + 3, cy + (2 if pressed else 0), r * 0.95)


def _cogwheel(ctx, w, h):
    cx, cy = w / 2, h / 2 - 0.4
    outer, inner, teeth = w * 0.47, w * 0.36, 8

    def shape(c):
        for i in range(teeth * 4):
            a = i * math.pi * 2 / (teeth * 4) - math.pi / 2
            r = outer if (i % 4) in (1, 2) else inner
            (c.move_to if i == 0 else c.line_to)(cx + r * math.cos(a), cy + r * math.sin(a))
        c.close_path()
    filled(ctx, shape, GREY, cy - outer, cy + outer, line=w * 0.07, outline=INK)
    gloss(ctx, cx, cy - outer * 0.45, outer * 0.6, outer * 0.3, alpha=0.4)
    circle(ctx, cx, cy, w * 0.14)
    ctx.set_source_rgb(*WHITE)
    ctx.fill_preserve()
    ctx.set_source_rgb(*INK)
    ctx.set_line_width(w * 0.06)
    ctx.stroke()


def _close(ctx, w, h):
    round_button(ctx, w / 2, h / 2 - 0.5, w / 2 - 1.5, RED, line=w * 0.08)
    glyphs.cross(ctx, w / 2, h / 2 - 0.5, w * 0.66)


def _download(ctx, w, h):
    round_button(ctx, w / 2, h / 2 - 1, w / 2 - 3, ORANGE, line=4.0)
    glyphs.download(ctx, w / 2, h / 2 - 1, w * 0.5)


# --- the speech bubble ---------------------------------------------------------------------

def _bubble(ctx, w, h):
    """A white speech bubble whose tail points down to the right, where the character stands."""
    line = 3.0
    bx, by, bw, bh = 3, 3, w - 20, h - 9

    def shape(c):
        r = bh * 0.42
        c.new_sub_path()
        c.arc(bx + r, by + r, r, math.pi, 1.5 * math.pi)
        c.arc(bx + bw - r, by + r, r, 1.5 * math.pi, 2 * math.pi)
        c.line_to(bx + bw, by + bh * 0.62)
        # The tail leaves the right side and ends in a rounded point beyond it.
        c.curve_to(bx + bw + 4, by + bh * 0.78, bx + bw + 9, by + bh * 0.9, w - 3.5, h - 6)
        c.curve_to(bx + bw + 2, by + bh * 0.98, bx + bw - 8, by + bh, bx + bw - r * 0.9, by + bh)
        c.arc(bx + r, by + bh - r, r, 0.5 * math.pi, math.pi)
        c.close_path()
    soft_shadow(ctx, shape, dy=2.5, blur=3, alpha=0.3)
    shape(ctx)
    grad = cairo.LinearGradient(0, by, 0, by + bh)
    grad.add_color_stop_rgb(0, 1, 1, 1)
    grad.add_color_stop_rgb(1, *rgb("#eef3ff"))
    ctx.set_source(grad)
    ctx.fill_preserve()
    ctx.set_source_rgb(*rgb("#5a6b9c"))
    ctx.set_line_width(line)
    ctx.stroke()


# --- badges --------------------------------------------------------------------------------

def _puzzle_badge(ctx, w, h):
    """The best-count badge: an orange jigsaw piece; the count is written over its body, a
    little left of and below the picture's middle."""
    side = 35.0
    x, y = w / 2 - 1 - side / 2, h / 2 + 3 - side / 2

    def shape(c):
        jigsaw_piece(c, x, y, side, knobs=(1, 1, 0, 0))
    filled(ctx, shape, ORANGE, y - side * 0.26, y + side, line=2.6, outline=INK)
    gloss(ctx, x + side / 2, y + side * 0.25, side * 0.38, side * 0.16, alpha=0.45)


def _store_badge(colour, caption, icon, ctx, w, h):
    """A store badge of our own: a dark rounded plate with a symbol and two lines of text."""
    def shape(c):
        rounded_rect(c, 1, 1, w - 2, h - 3, h * 0.22)
    filled(ctx, shape, colour, 1, h - 2, line=1.6, outline=rgb("#d9d9e6"), shadow_dy=1.0)
    icon(ctx, h * 0.55, h / 2 - 0.5, h * 0.52)
    small, big = caption
    ctx.set_source_rgb(1, 1, 1)
    ctx.select_font_face("Comic Neue", cairo.FONT_SLANT_NORMAL, cairo.FONT_WEIGHT_BOLD)
    left = h * 1.02
    room = w - left - h * 0.25
    for text, size, base in ((small, h * 0.22, h * 0.4), (big, h * 0.4, h * 0.8)):
        ctx.set_font_size(size)
        ext = ctx.text_extents(text)
        if ext.x_advance > room:
            ctx.set_font_size(size * room / ext.x_advance)
        ctx.move_to(left, base)
        ctx.show_text(text)


def _bag_icon(ctx, cx, cy, s):
    """A shopping bag with a heart."""
    def shape(c):
        rounded_rect(c, cx - s * 0.42, cy - s * 0.22, s * 0.84, s * 0.72, s * 0.1)
    filled(ctx, shape, PINK, cy - s * 0.22, cy + s * 0.5, line=s * 0.08, outline=WHITE,
           shadow=False)
    ctx.new_sub_path()
    ctx.arc(cx, cy - s * 0.22, s * 0.22, math.pi, 2 * math.pi)
    ctx.set_source_rgb(1, 1, 1)
    ctx.set_line_width(s * 0.08)
    ctx.stroke()
    heart(ctx, cx, cy + s * 0.15, s * 0.36)
    ctx.fill()


def _arrow_icon(ctx, cx, cy, s):
    def shape(c):
        circle(c, cx, cy, s * 0.48)
    filled(ctx, shape, GREEN, cy - s * 0.5, cy + s * 0.5, line=s * 0.08, outline=WHITE,
           shadow=False)
    glyphs.down_arrow(ctx, cx, cy, s * 0.62)


def _star_icon(ctx, cx, cy, s):
    def shape(c):
        star(c, cx, cy, s * 0.52, s * 0.24)
    filled(ctx, shape, YELLOW, cy - s * 0.5, cy + s * 0.5, line=s * 0.08, outline=WHITE,
           shadow=False)


# --- the list ------------------------------------------------------------------------------

def _button(name, w, h, draw, scales=(1, 2)):
    return Asset(BUTTONS + name, w, h, draw, scales)


P = functools.partial
ASSETS = [
    _button("game_left.png", 40, 35, P(_arrow_control, -1)),
    _button("game_right.png", 40, 35, P(_arrow_control, 1)),
    _button("game_home.png", 32, 32, P(_round_control, BLUE, glyphs.house)),
    _button("game_reset.png", 32, 32, P(_round_control, ORANGE, glyphs.reset)),
    _button("edge.png", 32, 32, P(_round_control, PURPLE, glyphs.frame)),
    _button("edge_enabled.png", 32, 32, _edges_on),
    _button("game_difficulty.png", 32, 32, P(_round_control, TEAL, glyphs.eye)),
    _button("game_pieces.png", 32, 32, P(_round_control, PINK, glyphs.piece)),
    _button("saveimagebutton.png", 32, 32, _save_picture),
    _button("close.png", 40, 40, _close),
    _button("cogwheel.png", 27, 27, _cogwheel),
    _button("facebook.png", 60, 60, P(_round_control, BLUE, glyphs.share)),
    _button("playbutton.png", 90, 90, P(_play, False), (1, 2, 4)),
    _button("playbuttonon.png", 90, 90, P(_play, True), (1, 2, 4)),
    _button("downloadbutton.png", 64, 64, _download),
    _button("bubble.png", 371, 119, _bubble, (1, 2, 4)),
    _button("puzzlebadge.png", 64, 53, _puzzle_badge),
    _button("badge_apple.png", 142, 42,
            P(_store_badge, rgb("#26213a"), ("Tap here to", "Download"), _bag_icon)),
    _button("badge_google.png", 141, 42,
            P(_store_badge, rgb("#1f2f3a"), ("Get it", "Right Now"), _arrow_icon)),
    _button("badge_amazon.png", 132, 39,
            P(_store_badge, rgb("#2b2440"), ("Available", "Today"), _star_icon)),
] + [
    _button("%d.png" % n, 65, 65, P(_count_tile, n, RAINBOW[i]))
    for i, n in enumerate(sorted(CUTS))
]
