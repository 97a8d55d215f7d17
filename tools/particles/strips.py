"""The two-frame animated strips: 128 x 64, the first 64 x 64 frame at x 0 and the second at x 64.
The game flips between the frames every 250 ms, so each pair is a small, clear change of pose:
a butterfly's wings open and closing, a star twinkling, a jellyfish squeezing and relaxing, a
bee beating its wings. Each creature stands in the same place in both frames, so it does not
jitter, and faces up the frame (the way the rising effects carry it).
"""

import math

import cairo

from paint import WHITE, body, circle, ellipse, face, gloss, glow, rgb, shade, shadow, star


def butterfly(ctx, w, h, frame):
    """Seen from above, wings spread (frame 0) or half folded (frame 1)."""
    wing, spot, dark = rgb("#ff8a3d"), rgb("#ffe14d"), rgb("#4a2a50")
    cx, cy = w / 2, h / 2
    spread = 1.0 if frame == 0 else 0.45

    def wings(c, upper):
        for side in (-1, 1):
            c.save()
            c.translate(cx, cy)
            c.scale(side * spread, 1)
            if upper:
                c.move_to(0, -2)
                c.curve_to(w * 0.12, -h * 0.42, w * 0.44, -h * 0.44, w * 0.42, -h * 0.16)
                c.curve_to(w * 0.4, -h * 0.02, w * 0.2, h * 0.02, 0, 0)
            else:
                c.move_to(0, 0)
                c.curve_to(w * 0.22, h * 0.02, w * 0.38, h * 0.12, w * 0.32, h * 0.3)
                c.curve_to(w * 0.26, h * 0.42, w * 0.08, h * 0.34, 0, h * 0.08)
            c.close_path()
            c.restore()
    shadow(ctx, lambda c: (wings(c, True), wings(c, False)))
    for upper, colour in ((False, shade(wing, 1.15)), (True, wing)):
        body(ctx, lambda c, u=upper: wings(c, u), colour, (cx - w * 0.44 * spread, cy - h * 0.44,
                                                           cx + w * 0.44 * spread, cy + h * 0.4),
             line=1.6, outline=dark)
    for side in (-1, 1):
        for x, y, r in ((0.26, -0.22, 0.075), (0.2, 0.18, 0.06)):
            ellipse(ctx, cx + side * x * w * spread, cy + y * h, r * w * spread, r * h)
            ctx.set_source_rgb(*spot)
            ctx.fill_preserve()
            ctx.set_source_rgb(*shade(wing, 0.55))
            ctx.set_line_width(1.0)
            ctx.stroke()
    body(ctx, lambda c: ellipse(c, cx, cy + h * 0.04, w * 0.05, h * 0.26), dark,
         (cx - 3, cy - h * 0.22, cx + 3, cy + h * 0.3), line=1.0, outline=rgb("#241428"))
    circle(ctx, cx, cy - h * 0.24, w * 0.06)
    ctx.set_source_rgb(*dark)
    ctx.fill()
    for side in (-1, 1):
        ctx.move_to(cx + side * 1.5, cy - h * 0.28)
        ctx.curve_to(cx + side * w * 0.06, cy - h * 0.38, cx + side * w * 0.1, cy - h * 0.42,
                     cx + side * w * 0.14, cy - h * 0.42)
        ctx.set_source_rgb(*dark)
        ctx.set_line_width(1.4)
        ctx.stroke()
        circle(ctx, cx + side * w * 0.14, cy - h * 0.42, 1.8)
        ctx.fill()


def twinkle(ctx, w, h, frame):
    """A star that swells with a bright halo (frame 0) and settles smaller with its rays turned
    (frame 1)."""
    yellow = rgb("#ffd21f")
    cx, cy = w / 2, h * 0.52
    outer = w * (0.4 if frame == 0 else 0.33)

    def shape(c):
        star(c, cx, cy, outer, outer * 0.48, round_tips=0.15)
    glow(ctx, shape, (1.0, 0.95, 0.55), 4.0 if frame == 0 else 2.5,
         alpha=0.85 if frame == 0 else 0.5, spread=2.0)
    body(ctx, shape, yellow, (cx - outer, cy - outer, cx + outer, cy + outer * 0.8), line=2.0,
         outline=rgb("#c27a00"))
    gloss(ctx, cx - outer * 0.25, cy - outer * 0.4, outer * 0.22, outer * 0.1, alpha=0.7,
          turn=-0.6)
    face(ctx, cx, cy + outer * 0.05, outer * 0.7)
    rays = ((0.13, 0.16, 0.1), (0.86, 0.2, 0.08), (0.84, 0.84, 0.09), (0.14, 0.8, 0.07))
    for i, (x, y, size) in enumerate(rays):
        if (i + frame) % 2 == 0:
            size *= 0.55
        star(ctx, x * w, y * h, size * w, size * w * 0.22, points=4, turn=frame * math.pi / 4)
        ctx.set_source_rgb(*rgb("#fff6b0"))
        ctx.fill_preserve()
        ctx.set_source_rgba(*rgb("#e0a800"), 0.9)
        ctx.set_line_width(0.8)
        ctx.stroke()


def jellyfish(ctx, w, h, frame):
    """A jellyfish whose bell is relaxed and wide (frame 0) or squeezed tall and narrow (frame
    1), its tentacles swinging to the other side."""
    colour = rgb("#ff7fc8")
    cx = w / 2
    bell_w, bell_h = (w * 0.36, h * 0.3) if frame == 0 else (w * 0.29, h * 0.35)
    top = h * 0.1
    rim = top + bell_h

    def bell(c):
        c.move_to(cx - bell_w, rim)
        c.curve_to(cx - bell_w, top - bell_h * 0.25, cx + bell_w, top - bell_h * 0.25,
                   cx + bell_w, rim)
        lobes = 4
        for k in range(lobes):
            x0 = cx + bell_w - k * 2 * bell_w / lobes
            x1 = x0 - 2 * bell_w / lobes
            c.curve_to(x0, rim + 5, x1, rim + 5, x1, rim)
        c.close_path()
    swing = 1 if frame == 0 else -1
    for k in range(5):
        x = cx - bell_w * 0.7 + k * bell_w * 0.35
        ctx.move_to(x, rim + 1)
        ctx.curve_to(x + swing * 6, rim + h * 0.15, x - swing * 6, rim + h * 0.3,
                     x + swing * 3, h * 0.94)
    ctx.set_source_rgba(*shade(colour, 0.55), 0.9)
    ctx.set_line_width(3.4)
    ctx.stroke_preserve()
    ctx.set_source_rgba(*shade(colour, 1.2), 1.0)
    ctx.set_line_width(1.8)
    ctx.stroke()
    glow(ctx, bell, shade(colour, 1.3), 2.0, alpha=0.5, spread=1.0)
    shape_box = (cx - bell_w, top, cx + bell_w, rim + 5)
    bell(ctx)
    grad = cairo.LinearGradient(0, top, 0, rim + 5)
    grad.add_color_stop_rgba(0, *shade(colour, 1.3), 0.95)
    grad.add_color_stop_rgba(1, *colour, 0.85)
    ctx.set_source(grad)
    ctx.fill_preserve()
    ctx.set_source_rgb(*shade(colour, 0.5))
    ctx.set_line_width(1.6)
    ctx.stroke()
    gloss(ctx, cx - bell_w * 0.4, top + bell_h * 0.3, bell_w * 0.22, bell_h * 0.14, alpha=0.7)
    face(ctx, cx, shape_box[1] + bell_h * 0.62, bell_w * 0.9)


def bee(ctx, w, h, frame):
    """A round bee from above, wings raised forwards (frame 0) or swept back (frame 1)."""
    yellow, black = rgb("#ffc928"), rgb("#2c2433")
    cx, cy = w / 2, h * 0.55
    # Raised up and out, or lowered flat beside the body.
    centre, reach, turn = ((w * 0.2, -h * 0.24, 0.75) if frame == 0 else
                           (w * 0.26, -h * 0.05, 0.12))

    def wings(c):
        for side in (-1, 1):
            ellipse(c, cx + side * centre, cy + reach, w * 0.2, h * 0.11, turn=-side * turn)
    wings(ctx)
    ctx.set_source_rgba(0.88, 0.96, 1.0, 0.8)
    ctx.fill_preserve()
    ctx.set_source_rgba(0.35, 0.55, 0.75, 0.9)
    ctx.set_line_width(1.3)
    ctx.stroke()

    def belly(c):
        ellipse(c, cx, cy, w * 0.22, h * 0.3)
    shadow(ctx, belly)
    body(ctx, belly, yellow, (cx - w * 0.22, cy - h * 0.3, cx + w * 0.22, cy + h * 0.3),
         line=1.8, outline=black)
    ctx.save()
    belly(ctx)
    ctx.clip()
    for y in (0.02, 0.16):
        ctx.rectangle(cx - w * 0.3, cy + y * h, w * 0.6, h * 0.07)
    ctx.set_source_rgb(*black)
    ctx.fill()
    ctx.restore()
    ctx.move_to(cx, cy + h * 0.3)
    ctx.line_to(cx, cy + h * 0.37)
    ctx.set_source_rgb(*black)
    ctx.set_line_width(2.0)
    ctx.stroke()
    body(ctx, lambda c: circle(c, cx, cy - h * 0.3, w * 0.13), black,
         (cx - 8, cy - h * 0.3 - 8, cx + 8, cy - h * 0.3 + 8), line=1.0,
         outline=rgb("#000000"))
    for side in (-1, 1):
        circle(ctx, cx + side * w * 0.05, cy - h * 0.33, w * 0.03)
        ctx.set_source_rgb(*WHITE)
        ctx.fill()
    gloss(ctx, cx - w * 0.1, cy - h * 0.12, w * 0.05, h * 0.08, alpha=0.55, turn=0.3)
