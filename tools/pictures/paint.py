"""Drawing vocabulary of the level pictures: colours, shaded outlined shapes, faces, patterns.

Sections: colours; paths; filled parts (shaded fill + dark outline of the same hue); faces;
patterns clipped to the current part; small scatter helpers.

Every part is filled with a soft top-to-bottom shading of its own colour and outlined in a darker
tone of it, the look of a children's picture book; the shading and the patterns also keep large
shapes from being flat, so a small jigsaw piece cut from them still shows something.
All sizes are in the current cairo user space; a subject draws in its own local units.
"""

import colorsys
import math

import cairo

LINE = 5.0  # outline width in local units of a subject at scale 1


# --- colours -------------------------------------------------------------------------------

def rgb(hex_colour):
    """'#rrggbb' -> (r, g, b) in 0..1."""
    h = hex_colour.lstrip("#")
    return tuple(int(h[i:i + 2], 16) / 255.0 for i in (0, 2, 4))


def as_rgb(colour):
    return rgb(colour) if isinstance(colour, str) else colour


def shade(colour, factor):
    """Lighter (factor > 1) or darker (< 1) tone of a colour, keeping its hue."""
    r, g, b = as_rgb(colour)
    h, l, s = colorsys.rgb_to_hls(r, g, b)
    if factor >= 1:
        l = l + (1 - l) * min(1.0, factor - 1)
    else:
        l = l * factor
    return colorsys.hls_to_rgb(h, max(0.0, min(1.0, l)), s)


def mix(a, b, t):
    a, b = as_rgb(a), as_rgb(b)
    return tuple(a[i] * (1 - t) + b[i] * t for i in range(3))


def hue_shift(colour, turns):
    r, g, b = as_rgb(colour)
    h, l, s = colorsys.rgb_to_hls(r, g, b)
    return colorsys.hls_to_rgb((h + turns) % 1.0, l, s)


def ink(colour):
    """Outline tone for a fill: dark, of the same hue."""
    return shade(colour, 0.42)


def set_colour(ctx, colour, alpha=1.0):
    r, g, b = as_rgb(colour)
    ctx.set_source_rgba(r, g, b, alpha)


# --- paths ---------------------------------------------------------------------------------

def ellipse_path(ctx, cx, cy, rx, ry, angle=0.0):
    ctx.save()
    ctx.translate(cx, cy)
    ctx.rotate(angle)
    ctx.scale(max(rx, 1e-3), max(ry, 1e-3))
    ctx.new_sub_path()
    ctx.arc(0, 0, 1, 0, 2 * math.pi)
    ctx.restore()


def rounded_rect_path(ctx, x, y, w, h, r):
    r = min(r, w / 2, h / 2)
    ctx.new_sub_path()
    ctx.arc(x + w - r, y + r, r, -math.pi / 2, 0)
    ctx.arc(x + w - r, y + h - r, r, 0, math.pi / 2)
    ctx.arc(x + r, y + h - r, r, math.pi / 2, math.pi)
    ctx.arc(x + r, y + r, r, math.pi, 1.5 * math.pi)
    ctx.close_path()


def polygon_path(ctx, points):
    ctx.move_to(*points[0])
    for p in points[1:]:
        ctx.line_to(*p)
    ctx.close_path()


def smooth_path(ctx, points, closed=True):
    """Catmull-Rom curve through the points, as cubic Beziers."""
    n = len(points)
    ctx.move_to(*points[0])
    count = n if closed else n - 1
    for i in range(count):
        p0 = points[(i - 1) % n] if closed or i > 0 else points[0]
        p1, p2 = points[i], points[(i + 1) % n]
        p3 = points[(i + 2) % n] if closed or i + 2 < n else points[-1]
        c1 = (p1[0] + (p2[0] - p0[0]) / 6, p1[1] + (p2[1] - p0[1]) / 6)
        c2 = (p2[0] - (p3[0] - p1[0]) / 6, p2[1] - (p3[1] - p1[1]) / 6)
        ctx.curve_to(c1[0], c1[1], c2[0], c2[1], p2[0], p2[1])
    if closed:
        ctx.close_path()


def star_path(ctx, cx, cy, r_out, r_in, points=5, angle=-math.pi / 2):
    pts = []
    for i in range(points * 2):
        r = r_out if i % 2 == 0 else r_in
        a = angle + i * math.pi / points
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    polygon_path(ctx, pts)


def heart_path(ctx, cx, cy, size):
    s = size
    ctx.move_to(cx, cy + s * 0.9)
    ctx.curve_to(cx - s * 1.3, cy, cx - s * 0.7, cy - s * 0.9, cx, cy - s * 0.35)
    ctx.curve_to(cx + s * 0.7, cy - s * 0.9, cx + s * 1.3, cy, cx, cy + s * 0.9)
    ctx.close_path()


def cloud_path(ctx, cx, cy, w, h, rng=None, lumps=5):
    """A flat-bottomed cloud of overlapping circles, w wide and h tall around (cx, cy)."""
    ctx.new_sub_path()
    rounded_rect_path(ctx, cx - w / 2, cy, w, h * 0.45, h * 0.22)
    for i in range(lumps):
        t = (i + 0.5) / lumps
        bump = math.sin(t * math.pi)
        r = h * (0.28 + 0.3 * bump) * (1 if rng is None else rng.uniform(0.85, 1.1))
        x = cx - w / 2 + w * t
        ctx.new_sub_path()
        ctx.arc(x, cy + h * 0.25 - bump * h * 0.15, r, 0, 2 * math.pi)


# --- filled parts --------------------------------------------------------------------------

def fill_shaded(ctx, colour, light=1.18, dark=0.86, vertical=True, alpha=1.0):
    """Fills the current path (kept) with a gentle gradient of its colour over its extents."""
    x0, y0, x1, y1 = ctx.fill_extents()
    if vertical:
        grad = cairo.LinearGradient(0, y0, 0, y1)
    else:
        grad = cairo.LinearGradient(x0, 0, x1, 0)
    top, bottom = shade(colour, light), shade(colour, dark)
    grad.add_color_stop_rgba(0, *top, alpha)
    grad.add_color_stop_rgba(0.45, *as_rgb(colour), alpha)
    grad.add_color_stop_rgba(1, *bottom, alpha)
    ctx.set_source(grad)
    ctx.fill_preserve()


def stroke_ink(ctx, colour, width=LINE):
    set_colour(ctx, ink(colour))
    ctx.set_line_width(width)
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    ctx.stroke()


def part(ctx, colour, path_fn, outline=True, width=LINE, pattern=None, union=False, texture=True,
         **shading):
    """Builds a path with path_fn(ctx), fills it shaded, lays pattern(ctx) inside, outlines it.

    With union the path is several overlapping sub-paths (a cloud of circles) and only their
    common outline is drawn: the outline goes under the fill at twice the width. With texture,
    a part larger than TEXTURE_AREA on the page also gets a glossy highlight and fine
    tone-on-tone speckles, so that no piece cut from its middle is one flat colour.
    """
    ctx.new_path()
    path_fn(ctx)
    path = ctx.copy_path()
    if union and outline:
        ctx.save()
        set_colour(ctx, ink(colour))
        ctx.set_line_width(width * 2)
        ctx.set_line_join(cairo.LINE_JOIN_ROUND)
        ctx.stroke_preserve()
        ctx.restore()
        outline = False
    fill_shaded(ctx, colour, **shading)
    textured = texture and _page_area(ctx) > TEXTURE_AREA
    if pattern is not None or textured:
        ctx.save()
        ctx.clip()
        if pattern is not None:
            pattern(ctx)
        if textured:
            _texture(ctx, colour)
        ctx.restore()
        ctx.new_path()
        ctx.append_path(path)
    if outline:
        stroke_ink(ctx, colour, width)
    else:
        ctx.new_path()


TEXTURE_AREA = 7000.0  # page pixels


def _page_area(ctx):
    x0, y0, x1, y1 = ctx.fill_extents()
    (ax, ay), (bx, by) = ctx.user_to_device(x0, y0), ctx.user_to_device(x1, y1)
    return abs(bx - ax) * abs(by - ay)


def _texture(ctx, colour):
    """A highlight at the top left and a grid of speckles over the current clip."""
    x0, y0, x1, y1 = ctx.clip_extents()
    w, h = x1 - x0, y1 - y0
    ctx.new_path()
    ellipse_path(ctx, x0 + w * 0.34, y0 + h * 0.26, w * 0.26, h * 0.11, -0.35)
    set_colour(ctx, "#ffffff", 0.3)
    ctx.fill()
    r, g, b = as_rgb(colour)
    light = colorsys.rgb_to_hls(r, g, b)[1]
    speck = shade(colour, 0.85) if light > 0.75 else shade(colour, 1.3)
    step = max(w, h) / 9.0
    k = 0
    y = y0 + step * 0.4
    while y < y1:
        x = x0 + step * (0.2 + 0.5 * (k % 2))
        while x < x1:
            dot(ctx, x + step * 0.17 * math.sin(x * 0.37 + y), y + step * 0.17 * math.cos(x * 0.21 + y), step * 0.11,
                speck, 0.75)
            x += step
        y += step * 0.86
        k += 1


def blob(ctx, cx, cy, rx, ry, colour, angle=0.0, **kw):
    part(ctx, colour, lambda c: ellipse_path(c, cx, cy, rx, ry, angle), **kw)


def box(ctx, x, y, w, h, r, colour, **kw):
    part(ctx, colour, lambda c: rounded_rect_path(c, x, y, w, h, r), **kw)


def poly(ctx, points, colour, smooth=False, **kw):
    if smooth:
        part(ctx, colour, lambda c: smooth_path(c, points), **kw)
    else:
        part(ctx, colour, lambda c: polygon_path(c, points), **kw)


def line(ctx, points, colour, width=LINE, smooth=False):
    ctx.new_path()
    if smooth and len(points) > 2:
        smooth_path(ctx, points, closed=False)
    else:
        ctx.move_to(*points[0])
        for p in points[1:]:
            ctx.line_to(*p)
    set_colour(ctx, colour)
    ctx.set_line_width(width)
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    ctx.stroke()


def dot(ctx, x, y, r, colour, alpha=1.0):
    ctx.new_path()
    ctx.arc(x, y, r, 0, 2 * math.pi)
    set_colour(ctx, colour, alpha)
    ctx.fill()


# --- faces ---------------------------------------------------------------------------------

def eye(ctx, x, y, r, look=(0.15, 0.1)):
    """A round friendly eye: white, a big dark pupil looking a little aside, two highlights."""
    blob(ctx, x, y, r, r * 1.1, "#ffffff", width=r * 0.28)
    px, py = x + look[0] * r, y + look[1] * r
    dot(ctx, px, py, r * 0.62, "#2b1d1d")
    dot(ctx, px - r * 0.22, py - r * 0.25, r * 0.22, "#ffffff")
    dot(ctx, px + r * 0.2, py + r * 0.2, r * 0.09, "#ffffff")


def eyes(ctx, x, y, r, gap, look=(0.15, 0.1)):
    eye(ctx, x - gap / 2, y, r, look)
    eye(ctx, x + gap / 2, y, r, look)


def smile(ctx, x, y, w, colour="#5a2a2a", width=None):
    ctx.new_path()
    ctx.arc(x, y - w * 0.35, w * 0.6, math.radians(30), math.radians(150))
    set_colour(ctx, colour)
    ctx.set_line_width(width or max(2.0, w * 0.16))
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    ctx.stroke()


def cheeks(ctx, x, y, gap, r, colour="#ff8fa3"):
    dot(ctx, x - gap / 2, y, r, colour, 0.55)
    dot(ctx, x + gap / 2, y, r, colour, 0.55)


def face(ctx, x, y, size, look=(0.15, 0.1)):
    """Eyes, smile and rosy cheeks centred on (x, y); size is about the face's width."""
    eyes(ctx, x, y - size * 0.12, size * 0.16, size * 0.48, look)
    smile(ctx, x, y + size * 0.22, size * 0.3)
    cheeks(ctx, x, y + size * 0.12, size * 0.78, size * 0.09)


# --- patterns (draw inside a clip) ---------------------------------------------------------

def pattern_dots(colour, rng, spacing, radius, alpha=1.0, jitter=0.3):
    def draw(ctx):
        x0, y0, x1, y1 = ctx.clip_extents()
        y, row = y0, 0
        while y < y1 + spacing:
            x = x0 + (spacing / 2 if row % 2 else 0)
            while x < x1 + spacing:
                dx, dy = rng.uniform(-jitter, jitter) * spacing, rng.uniform(-jitter, jitter) * spacing
                dot(ctx, x + dx, y + dy, radius * rng.uniform(0.7, 1.2), colour, alpha)
                x += spacing
            y += spacing * 0.87
            row += 1
    return draw


def pattern_spots(colour, rng, count, rmin, rmax):
    """Irregular patches, like a cow's or a giraffe's."""
    def draw(ctx):
        x0, y0, x1, y1 = ctx.clip_extents()
        for _ in range(count):
            cx, cy = rng.uniform(x0, x1), rng.uniform(y0, y1)
            r = rng.uniform(rmin, rmax)
            pts = [(cx + r * rng.uniform(0.7, 1.2) * math.cos(a), cy + r * rng.uniform(0.7, 1.2) * math.sin(a))
                   for a in [i * 2 * math.pi / 7 for i in range(7)]]
            ctx.new_path()
            smooth_path(ctx, pts)
            set_colour(ctx, colour)
            ctx.fill()
    return draw


def pattern_stripes(colour, spacing, width, angle=0.0, wave=0.0):
    def draw(ctx):
        x0, y0, x1, y1 = ctx.clip_extents()
        cx, cy = (x0 + x1) / 2, (y0 + y1) / 2
        reach = math.hypot(x1 - x0, y1 - y0)
        ctx.save()
        ctx.translate(cx, cy)
        ctx.rotate(angle)
        set_colour(ctx, colour)
        ctx.set_line_width(width)
        k = -reach
        while k < reach:
            ctx.new_path()
            ctx.move_to(k, -reach)
            steps = 12
            for i in range(1, steps + 1):
                yy = -reach + 2 * reach * i / steps
                ctx.line_to(k + wave * math.sin(i * 1.3), yy)
            ctx.stroke()
            k += spacing
        ctx.restore()
    return draw


def pattern_scales(colour, size, alpha=0.6):
    """Overlapping arcs, like fish scales or roof tiles."""
    def draw(ctx):
        x0, y0, x1, y1 = ctx.clip_extents()
        set_colour(ctx, colour, alpha)
        ctx.set_line_width(size * 0.18)
        y, row = y0, 0
        while y < y1 + size:
            x = x0 + (size / 2 if row % 2 else 0)
            while x < x1 + size:
                ctx.new_path()
                ctx.arc(x, y, size / 2, 0, math.pi)
                ctx.stroke()
                x += size
            y += size * 0.5
            row += 1
    return draw


def pattern_fur(colour, rng, spacing, length, alpha=0.5):
    """Short curved strokes, a hint of fur or wool."""
    def draw(ctx):
        x0, y0, x1, y1 = ctx.clip_extents()
        set_colour(ctx, colour, alpha)
        ctx.set_line_width(max(1.5, length * 0.22))
        ctx.set_line_cap(cairo.LINE_CAP_ROUND)
        y = y0
        while y < y1:
            x = x0 + rng.uniform(0, spacing)
            while x < x1:
                a = rng.uniform(-0.6, 0.6) + math.pi / 2
                ctx.new_path()
                ctx.move_to(x, y)
                ctx.curve_to(x + length * 0.4, y + length * 0.2, x + length * math.cos(a), y + length * math.sin(a) * 0.8,
                             x + length * math.cos(a), y + length * math.sin(a))
                ctx.stroke()
                x += spacing * rng.uniform(0.8, 1.2)
            y += spacing * 0.8
    return draw


def combine(*patterns):
    def draw(ctx):
        for p in patterns:
            p(ctx)
    return draw


# --- scatter helpers -----------------------------------------------------------------------

def sparkle(ctx, x, y, r, colour="#fff7b0", alpha=0.95):
    ctx.new_path()
    star_path(ctx, x, y, r, r * 0.3, 4)
    set_colour(ctx, colour, alpha)
    ctx.fill()


def flower(ctx, x, y, r, petal, centre="#ffd23f", petals=5, angle=0.0):
    for i in range(petals):
        a = angle + i * 2 * math.pi / petals
        blob(ctx, x + r * 0.62 * math.cos(a), y + r * 0.62 * math.sin(a), r * 0.48, r * 0.34, petal,
             angle=a, width=max(1.0, r * 0.12))
    blob(ctx, x, y, r * 0.36, r * 0.36, centre, width=max(1.0, r * 0.12))


def grass_tuft(ctx, x, y, h, colour):
    set_colour(ctx, colour)
    ctx.new_path()
    for k in (-1, -0.4, 0.3, 1):
        ctx.move_to(x + k * h * 0.25, y)
        ctx.curve_to(x + k * h * 0.25, y - h * 0.5, x + k * h * 0.45, y - h * 0.8, x + k * h * 0.55, y - h)
        ctx.curve_to(x + k * h * 0.3, y - h * 0.6, x + k * h * 0.2 + h * 0.08, y - h * 0.3, x + k * h * 0.25 + h * 0.12, y)
    ctx.close_path()
    ctx.fill()


def bubble(ctx, x, y, r, alpha=0.8):
    ctx.new_path()
    ctx.arc(x, y, r, 0, 2 * math.pi)
    set_colour(ctx, "#e8fbff", 0.18 * alpha)
    ctx.fill_preserve()
    set_colour(ctx, "#ffffff", alpha)
    ctx.set_line_width(max(1.2, r * 0.14))
    ctx.stroke()
    dot(ctx, x - r * 0.35, y - r * 0.35, r * 0.22, "#ffffff", alpha)


def snowflake(ctx, x, y, r, alpha=0.95):
    set_colour(ctx, "#ffffff", alpha)
    ctx.set_line_width(max(1.2, r * 0.22))
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    for i in range(3):
        a = i * math.pi / 3
        ctx.new_path()
        ctx.move_to(x - r * math.cos(a), y - r * math.sin(a))
        ctx.line_to(x + r * math.cos(a), y + r * math.sin(a))
        ctx.stroke()
    dot(ctx, x, y, r * 0.3, "#ffffff", alpha)


def wheel(ctx, x, y, r, hub="#d9d9d9", tyre="#333a44"):
    blob(ctx, x, y, r, r, tyre, width=r * 0.12)
    blob(ctx, x, y, r * 0.55, r * 0.55, hub, width=r * 0.08)
    for i in range(5):
        a = i * 2 * math.pi / 5
        dot(ctx, x + r * 0.3 * math.cos(a), y + r * 0.3 * math.sin(a), r * 0.07, shade(hub, 0.6))
    dot(ctx, x, y, r * 0.14, shade(hub, 0.5))
