"""Drawing a cut with cairo: piece masks, piece outlines and the grid outline, all traced from the
same outline curves of geometry.Cut, so they match to the pixel.

- Mask of a piece: 8-bit grey, the piece white on black (luminance is the alpha it gives),
  anti-aliased. It is the piece's rectangle plus a black margin of 4 or 5 pixels on every side,
  so that each side is a multiple of 4 and the shape never touches the picture's edge; the
  margin is the same on opposite sides, so the mask's centre is the rectangle's centre.
- Outline of a piece: RGBA at exactly the rectangle's size, a line drawn just inside the
  piece's outline, so it never reaches beyond the shape (and so never beyond the rectangle).
- Grid outline: RGBA at the picture's size, 768x512, the same line for every piece at once.
"""

import cairo
import numpy as np

import geometry

OUTLINE_RGB = (0.16, 0.13, 0.11)
OUTLINE_ALPHA = 0.8
# Width of the line inside the shape, pixels: thinner for small pieces so that it leaves their
# knobs and necks open.
OUTLINE_WIDTH_PER_CELL = 0.014  # of the smaller cell side
OUTLINE_WIDTH_RANGE = (1.5, 2.5)
MASK_MARGIN = 4      # least black margin around a mask's rectangle, pixels


def mask_margin(size):
    """Black margin on each side of an even `size` that makes size + 2 * margin a multiple of 4."""
    margin = MASK_MARGIN
    while (size + 2 * margin) % 4:
        margin += 1
    return margin


def outline_width(cut):
    lo, hi = OUTLINE_WIDTH_RANGE
    return min(max(OUTLINE_WIDTH_PER_CELL * min(cut.cell_w, cut.cell_h), lo), hi)


def trace(cr, segments, dx=0.0, dy=0.0):
    """Adds the closed outline to the context's path, moved by (dx, dy)."""
    cr.move_to(segments[0][0][0] + dx, segments[0][0][1] + dy)
    for _, c1, c2, p3 in segments:
        cr.curve_to(c1[0] + dx, c1[1] + dy, c2[0] + dx, c2[1] + dy, p3[0] + dx, p3[1] + dy)
    cr.close_path()


def piece_mask(cut, piece):
    """The piece's mask as an A8 surface (written to PNG as 8-bit grey)."""
    x, y, w, h = cut.rects[piece]
    mx, my = mask_margin(w), mask_margin(h)
    surface = cairo.ImageSurface(cairo.FORMAT_A8, w + 2 * mx, h + 2 * my)
    cr = cairo.Context(surface)
    trace(cr, cut.outline(piece), mx - x, my - y)
    cr.set_source_rgba(0, 0, 0, 1)
    cr.fill()
    surface.flush()
    return surface


def _stroke_inside(cr, segments, dx, dy, width):
    trace(cr, segments, dx, dy)
    cr.save()
    cr.clip_preserve()
    cr.set_line_width(2 * width)
    cr.set_line_join(cairo.LINE_JOIN_ROUND)
    cr.set_source_rgba(*OUTLINE_RGB, OUTLINE_ALPHA)
    cr.stroke()
    cr.restore()


def piece_outline(cut, piece):
    """The piece's outline line as an ARGB32 surface of the rectangle's size."""
    x, y, w, h = cut.rects[piece]
    surface = cairo.ImageSurface(cairo.FORMAT_ARGB32, w, h)
    cr = cairo.Context(surface)
    _stroke_inside(cr, cut.outline(piece), -x, -y, outline_width(cut))
    surface.flush()
    return surface


def grid_outline(cut):
    """Every piece's outline line over the whole picture, as an ARGB32 surface of 768x512.

    The lines are gathered into one coverage layer first and coloured once, so where the lines
    of two neighbours meet along a cut they join into one even line."""
    coverage = cairo.ImageSurface(cairo.FORMAT_A8, geometry.PICTURE_WIDTH, geometry.PICTURE_HEIGHT)
    cr = cairo.Context(coverage)
    # The pieces' lines lie on disjoint shapes; adding them makes the anti-aliased halves of the
    # two lines along a cut sum to one full line, as over-painting would not.
    cr.set_operator(cairo.OPERATOR_ADD)
    for piece in range(1, cut.count + 1):
        trace(cr, cut.outline(piece))
        cr.save()
        cr.clip_preserve()
        cr.set_line_width(2 * outline_width(cut))
        cr.set_line_join(cairo.LINE_JOIN_ROUND)
        cr.stroke()
        cr.restore()
    coverage.flush()
    surface = cairo.ImageSurface(cairo.FORMAT_ARGB32, geometry.PICTURE_WIDTH, geometry.PICTURE_HEIGHT)
    cr = cairo.Context(surface)
    cr.set_source_rgba(*OUTLINE_RGB, OUTLINE_ALPHA)
    cr.mask_surface(coverage, 0, 0)
    surface.flush()
    return surface


def pixels(surface):
    """The surface's pixels as a numpy array: (h, w) for A8, (h, w, 4) BGRA premultiplied for
    ARGB32 (little-endian byte order)."""
    h, w, stride = surface.get_height(), surface.get_width(), surface.get_stride()
    data = np.frombuffer(surface.get_data(), dtype=np.uint8).reshape(h, stride)
    if surface.get_format() == cairo.FORMAT_A8:
        return data[:, :w].copy()
    return data[:, :4 * w].reshape(h, w, 4).copy()
