"""The geometry of the seven jigsaw cuts of the 768x512 picture, shared by the masks, the piece
outlines, the grid outline and the descriptors so that all of them match to the pixel.

Sections: constants and the fixed rectangles; the cut (corners, edges, pieces); the shape of one
edge; solving an edge so that its extremes land on whole pixels; checks of the finished cut.

How a cut is made:
- The picture is divided into cols x rows equal cells. The cell corners are moved a little at
  random (corners on the picture's border only along the border), which gives slightly
  irregular corners and cut lines that are not quite straight.
- Every interior edge between two corners carries one knob: a round head on a neck with a
  flare at its base, facing one neighbour or the other; beside the neck the cut line dips a
  little the other way (the "shoulders"). Border edges are straight.
- A piece's rectangle is the bounding box of its outline. Each of its four sides is decided
  by one edge alone: on a knob side by the knob's tip, on the other sides by the dip of the
  shoulders. Every edge is solved so that both extremes lie exactly on chosen whole pixels:
  even ones, so that every size is even, or the values of the fixed rectangles below.
- Piece i (1-based) lies in column (i - 1) % cols and row (i - 1) // cols (0-based here).

Everything is drawn from a random generator seeded with the piece count, so each cut is the
same on every run.
"""

import math
import random

PICTURE_WIDTH = 768
PICTURE_HEIGHT = 512

# piece count -> (cols, rows)
GRIDS = {6: (3, 2), 9: (3, 3), 12: (4, 3), 16: (4, 4), 30: (6, 5), 56: (8, 7), 72: (9, 8)}

# How far inside its cell a rectangle may stop on a side where a neighbour's knob comes in.
SHORTFALL_LIMIT = 16
# How far beyond its cell a rectangle may reach (the knobs it pushes into its neighbours).
REACH_LIMIT = {6: 100, 9: 92, 12: 80, 16: 76, 30: 50, 56: 40, 72: 35}

# Rectangles that the game's cuts have always had: piece -> (sourceX, sourceY, width, height).
FIXED_RECTS = {
    6: {1: (0, 0, 332, 258), 2: (245, 0, 268, 326), 6: (456, 178, 312, 334)},
    9: {5: (193, 169, 394, 176)},
    12: {2: (187, 0, 208, 228), 10: (207, 288, 186, 224), 12: (592, 280, 176, 232)},
    16: {16: (502, 370, 266, 142)},
    30: {30: (614, 402, 154, 110)},
    56: {56: (656, 436, 112, 76)},
    72: {10: (0, 66, 104, 68), 18: (670, 60, 98, 74)},
}

KAPPA = 0.5523  # cubic Bezier handle length for a quarter circle of radius 1
JITTER = 0.05   # corner displacement, as a fraction of the smaller cell side
KNOB = 0.30     # knob height, as a fraction of min(cell across the edge, 1.4 x edge length)
DIP = 0.015     # shoulder dip, as a fraction of the cell across the edge
# Sides of a fixed rectangle that reach beyond the cell by more than this fraction of the cell
# carry the piece's own knob; the others receive the neighbour's knob.
KNOB_SIDE = 0.12
# Depth of the shoulder dip below the corners on a side whose extreme is fixed, in pixels.
FIXED_DIP = (1.5, 4.0)


def cell_size(count):
    cols, rows = GRIDS[count]
    return PICTURE_WIDTH / cols, PICTURE_HEIGHT / rows


def piece_cell(count, piece):
    """0-based (column, row) of a 1-based piece number."""
    cols, _ = GRIDS[count]
    return (piece - 1) % cols, (piece - 1) // cols


# ---------------------------------------------------------------------------------------------
# One edge

class Edge:
    """An edge between corners a and b (picture coordinates). axis 'h' runs left to right along a
    horizontal grid line; 'v' runs top to bottom along a vertical one. sign +1 puts the knob
    towards +y ('h') or +x ('v'); border edges have no knob (sign 0).

    The shape is built in a local frame: `u` along the edge from 0 to its length, `w` across it
    towards the knob. The frame is sheared onto the edge, so `w` always moves along the picture
    axis across the edge, which keeps the extremes easy to solve.
    """

    def __init__(self, axis, a, b, sign):
        self.axis, self.a, self.b, self.sign = axis, a, b, sign
        self.shape = None      # KnobShape, for interior edges
        self.height = 0.0      # knob tip above the baseline (solved)
        self.dip = 0.0         # shoulder dip below the baseline (solved)

    def length(self):
        return (self.b[0] - self.a[0]) if self.axis == 'h' else (self.b[1] - self.a[1])

    def to_picture(self, u, w):
        a, b, length = self.a, self.b, self.length()
        f = u / length
        if self.axis == 'h':
            return (a[0] + u, a[1] + f * (b[1] - a[1]) + self.sign * w)
        return (a[0] + f * (b[0] - a[0]) + self.sign * w, a[1] + u)

    def segments(self):
        """Cubic Bezier segments (p0, c1, c2, p3) from a to b, in picture coordinates."""
        if self.sign == 0:
            return [(self.a, _lerp(self.a, self.b, 1 / 3), _lerp(self.a, self.b, 2 / 3), self.b)]
        local = self.shape.segments(self.length(), self.height, self.dip)
        return [tuple(self.to_picture(u, w) for (u, w) in seg) for seg in local]

    def across_range(self):
        """(min, max) of the coordinate across the edge: y for 'h', x for 'v'."""
        k = 1 if self.axis == 'h' else 0
        return _segments_range(self.segments(), k)


class KnobShape:
    """Proportions of one knob, drawn once per edge. All lengths in pixels except `centre`
    (a fraction of the edge length)."""

    def __init__(self, rng, size):
        self.centre = 0.5 + rng.uniform(-0.06, 0.06)
        self.radius = 0.44 * size * rng.uniform(0.94, 1.06)
        self.lean = self.radius * rng.uniform(-0.08, 0.08)
        self.neck = [0.21 * size * rng.uniform(0.9, 1.1) for _ in range(2)]
        self.flare = [0.50 * size * rng.uniform(0.9, 1.1) for _ in range(2)]
        self.dips = [1.0, rng.uniform(0.55, 1.0)]
        if rng.random() < 0.5:
            self.dips.reverse()
        self.wobble = [rng.uniform(-0.3, 0.3) for _ in range(2)]

    def segments(self, length, height, dip):
        """Local (u, w) cubic segments from (0, 0) to (length, 0) with the tip at w = height and
        the deeper shoulder at w = -dip."""
        start = self._half(0, length, height, dip)
        end = self._half(1, length, height, dip)
        return start + [_reverse(seg) for seg in reversed(end)]

    def _half(self, side, length, height, dip):
        """One half of the edge, from its end to the tip: shoulder, flare, neck, head. Side 0
        starts at u = 0, side 1 at u = length."""
        c, r = self.centre * length, self.radius
        head_u, head_w = c + self.lean, height - r          # centre of the round head
        d = dip * self.dips[side]
        s = -1 if side == 0 else 1
        neck_u, neck_w = c + s * self.neck[side], 0.45 * head_w
        base_u = c + s * self.flare[side]
        end_u = 0.0 if side == 0 else length
        span = abs(base_u - end_u)
        wob = self.wobble[side] * d
        return [
            ((end_u, 0.0), (end_u - s * 0.4 * span, -0.2 * d + wob),
             (base_u + s * 0.25 * span, -d), (base_u, -d)),
            ((base_u, -d), (base_u - s * 0.55 * (self.flare[side] - self.neck[side]), -d),
             (neck_u, neck_w - 0.55 * (neck_w + d)), (neck_u, neck_w)),
            ((neck_u, neck_w), (neck_u, neck_w + 0.5 * (head_w - neck_w)),
             (head_u + s * r, head_w - 0.5 * (head_w - neck_w)), (head_u + s * r, head_w)),
            ((head_u + s * r, head_w), (head_u + s * r, head_w + KAPPA * r),
             (head_u + s * KAPPA * r, height), (head_u, height)),
        ]


# ---------------------------------------------------------------------------------------------
# The cut

class Cut:
    """The cut for one piece count: corners, edges, and each piece's outline and rectangle."""

    def __init__(self, count):
        self.count = count
        self.cols, self.rows = GRIDS[count]
        self.cell_w, self.cell_h = cell_size(count)
        self.rng = random.Random(7919 * count)
        self._make_corners()
        self._make_edges()
        self._solve_edges()
        self.rects = {i: self._bounding_rect(i) for i in range(1, count + 1)}

    # -- building ----------------------------------------------------------------------------

    def _make_corners(self):
        j = JITTER * min(self.cell_w, self.cell_h)
        self.corners = {}
        for r in range(self.rows + 1):
            for c in range(self.cols + 1):
                x, y = c * self.cell_w, r * self.cell_h
                dx, dy = self.rng.uniform(-j, j), self.rng.uniform(-j, j)
                if 0 < c < self.cols:
                    x += dx
                if 0 < r < self.rows:
                    y += dy
                self.corners[c, r] = [x, y]
        self._fixed = _fixed_sides(self)
        for side in self._fixed.values():
            if side['hole']:
                self._clamp_corners(side)

    def _clamp_corners(self, side):
        """Moves the corners of a fixed hole side so that its shoulders can reach the target."""
        lo, hi = FIXED_DIP
        k = 1 if side['axis'] == 'h' else 0
        t, extreme = side['hole']
        low, high = (t + lo, t + hi) if extreme == 'min' else (t - hi, t - lo)
        for key in side['corners']:
            corner = self.corners[key]
            corner[k] = min(max(corner[k], low), high)

    def _edge_key_corners(self, key):
        axis, c, r = key
        return (self.corners[c, r], self.corners[c + 1, r] if axis == 'h' else self.corners[c, r + 1])

    def _make_edges(self):
        self.edges = {}
        for key in _all_edge_keys(self.cols, self.rows):
            axis, c, r = key
            interior = (0 < r < self.rows) if axis == 'h' else (0 < c < self.cols)
            sign = 0
            if interior:
                fixed = self._fixed.get(key)
                sign = self.rng.choice((-1, 1))
                if fixed:
                    sign = fixed['sign']
            a, b = self._edge_key_corners(key)
            self.edges[key] = Edge(axis, tuple(a), tuple(b), sign)

    def _solve_edges(self):
        for key, edge in self.edges.items():
            if edge.sign == 0:
                continue
            across = self.cell_h if edge.axis == 'h' else self.cell_w
            preferred = KNOB * min(across, 1.4 * edge.length()) * self.rng.uniform(0.92, 1.06)
            fixed = self._fixed.get(key, {})
            size = preferred
            if fixed.get('knob') is not None:
                reach = abs(fixed['knob'] - _baseline(edge))
                size = min(max(preferred, 0.8 * reach), reach)
            edge.shape = KnobShape(self.rng, size)
            edge.height, edge.dip = size, DIP * across * self.rng.uniform(0.7, 1.3)
            self._solve_knob(key, edge, fixed.get('knob'), size)
            hole = fixed.get('hole')
            self._solve_dip(edge, hole[0] if hole else None)

    def _solve_knob(self, key, edge, fixed, size):
        tip = _tip_extreme(edge)
        if fixed is not None:
            target = fixed
        else:
            target = _round_even(tip(size))
            limit = self._grid_line(key) + edge.sign * REACH_LIMIT[self.count]
            if edge.sign * (target - limit) > -2:
                target = _round_even(limit - edge.sign * 3)
        edge.height = _bisect(lambda h: edge.sign * (tip(h) - target), 0.3 * size, 3.0 * size)

    def _solve_dip(self, edge, fixed):
        shoulder = _shoulder_extreme(edge)
        if fixed is not None:
            target = fixed
        else:
            # Round outwards (away from the knob) to an even pixel, at least a little beyond the
            # corners so that the extreme lies on the smooth shoulder, not on a corner point.
            outwards = -edge.sign
            target = outwards * 2 * math.ceil((outwards * shoulder(edge.dip) + 0.75) / 2)
        edge.dip = _bisect(lambda d: -edge.sign * (shoulder(d) - target), 0.0, 40.0)

    def _grid_line(self, key):
        axis, c, r = key
        return r * self.cell_h if axis == 'h' else c * self.cell_w

    # -- pieces ------------------------------------------------------------------------------

    def piece_edges(self, piece):
        """The piece's four edges as (edge, reversed) in outline order: top, right, bottom, left."""
        c, r = piece_cell(self.count, piece)
        e = self.edges
        return [(e['h', c, r], False), (e['v', c + 1, r], False),
                (e['h', c, r + 1], True), (e['v', c, r], True)]

    def outline(self, piece):
        """The piece's closed outline: cubic segments in picture coordinates, clockwise."""
        segs = []
        for edge, backwards in self.piece_edges(piece):
            s = edge.segments()
            segs += [_reverse(seg) for seg in reversed(s)] if backwards else s
        return segs

    def _bounding_rect(self, piece):
        segs = self.outline(piece)
        x0, x1 = _segments_range(segs, 0)
        y0, y1 = _segments_range(segs, 1)
        values = [x0, y0, x1, y1]
        rounded = [round(v) for v in values]
        if max(abs(v - q) for v, q in zip(values, rounded)) > 1e-6:
            raise AssertionError(f'{self.count} pieces, piece {piece}: extremes {values} not whole')
        x0, y0, x1, y1 = rounded
        return (x0, y0, x1 - x0, y1 - y0)


# ---------------------------------------------------------------------------------------------
# Fixed rectangles: which edges they decide and how

def _fixed_sides(cut):
    """What the fixed rectangles ask of each edge, keyed by edge key: the knob direction the
    edge must have ('sign'), and the extreme its knob tip ('knob') and its shoulders ('hole')
    must reach, where a fixed rectangle decides them."""
    sides = {}
    for piece, (x, y, w, h) in FIXED_RECTS.get(cut.count, {}).items():
        c, r = piece_cell(cut.count, piece)
        candidates = [
            (('v', c, r), 0 < c, x, c * cut.cell_w, -1, cut.cell_w),
            (('v', c + 1, r), c + 1 < cut.cols, x + w, (c + 1) * cut.cell_w, 1, cut.cell_w),
            (('h', c, r), 0 < r, y, r * cut.cell_h, -1, cut.cell_h),
            (('h', c, r + 1), r + 1 < cut.rows, y + h, (r + 1) * cut.cell_h, 1, cut.cell_h),
        ]
        for key, interior, target, line, outwards, cell in candidates:
            if not interior:
                continue
            side = sides.setdefault(key, {'axis': key[0], 'corners': _corner_keys(key),
                                          'knob': None, 'hole': None, 'sign': None})
            knob = outwards * (target - line) > KNOB_SIDE * cell
            # A knob side points outwards from the piece; a hole side receives the neighbour's.
            sign = outwards if knob else -outwards
            if side['sign'] not in (None, sign):
                raise AssertionError(f'fixed rectangles disagree on edge {key}')
            side['sign'] = sign
            if knob:
                side['knob'] = target
            else:
                side['hole'] = (target, 'min' if outwards < 0 else 'max')
    return sides


def _corner_keys(key):
    axis, c, r = key
    return [(c, r), (c + 1, r) if axis == 'h' else (c, r + 1)]


def _all_edge_keys(cols, rows):
    keys = [('h', c, r) for r in range(rows + 1) for c in range(cols)]
    keys += [('v', c, r) for c in range(cols + 1) for r in range(rows)]
    return keys


# ---------------------------------------------------------------------------------------------
# Solving

def _baseline(edge):
    k = 1 if edge.axis == 'h' else 0
    return 0.5 * (edge.a[k] + edge.b[k])


def _tip_extreme(edge):
    """Function of the knob height giving the extreme of the edge on the knob side."""
    def tip(height):
        edge.height = height
        lo, hi = edge.across_range()
        return hi if edge.sign > 0 else lo
    return tip


def _shoulder_extreme(edge):
    """Function of the dip giving the extreme of the edge on the side away from the knob."""
    def shoulder(dip):
        edge.dip = dip
        lo, hi = edge.across_range()
        return lo if edge.sign > 0 else hi
    return shoulder


def _bisect(f, lo, hi):
    """Root of an increasing function f on [lo, hi], to far below a pixel."""
    flo, fhi = f(lo), f(hi)
    if flo > 0 or fhi < 0:
        raise AssertionError(f'no solution in [{lo}, {hi}]: {flo}, {fhi}')
    for _ in range(200):
        mid = 0.5 * (lo + hi)
        if f(mid) < 0:
            lo = mid
        else:
            hi = mid
        if hi - lo < 1e-12:
            break
    f(hi)
    return hi


def _round_even(v):
    return 2 * round(v / 2)


# ---------------------------------------------------------------------------------------------
# Bezier helpers

def _lerp(p, q, t):
    return (p[0] + t * (q[0] - p[0]), p[1] + t * (q[1] - p[1]))


def _reverse(seg):
    return (seg[3], seg[2], seg[1], seg[0])


def cubic_point(seg, t):
    m = 1 - t
    return tuple(m * m * m * seg[0][k] + 3 * m * m * t * seg[1][k] + 3 * m * t * t * seg[2][k]
                 + t * t * t * seg[3][k] for k in (0, 1))


def _cubic_range(p0, p1, p2, p3):
    """Exact (min, max) of a one-dimensional cubic Bezier on [0, 1]."""
    values = [p0, p3]
    a = -p0 + 3 * p1 - 3 * p2 + p3
    b = 2 * (p0 - 2 * p1 + p2)
    c = p1 - p0
    roots = []
    if abs(a) < 1e-12:
        if abs(b) > 1e-12:
            roots.append(-c / b)
    else:
        disc = b * b - 4 * a * c
        if disc >= 0:
            q = math.sqrt(disc)
            roots += [(-b - q) / (2 * a), (-b + q) / (2 * a)]
    for t in roots:
        if 0 < t < 1:
            m = 1 - t
            values.append(m * m * m * p0 + 3 * m * m * t * p1 + 3 * m * t * t * p2 + t * t * t * p3)
    return min(values), max(values)


def _segments_range(segs, k):
    ranges = [_cubic_range(*(p[k] for p in seg)) for seg in segs]
    return min(r[0] for r in ranges), max(r[1] for r in ranges)


# ---------------------------------------------------------------------------------------------
# Checks

def rule_problems(cut):
    """What is wrong with the rectangles of a cut (an empty list when every rule holds)."""
    problems = []
    for piece, (x, y, w, h) in cut.rects.items():
        c, r = piece_cell(cut.count, piece)
        cell = (c * cut.cell_w, r * cut.cell_h, (c + 1) * cut.cell_w, (r + 1) * cut.cell_h)
        sides = (x, y, x + w, y + h)
        name = f'{cut.count} pieces, piece {piece} {sides}'
        if w % 2 or h % 2:
            problems.append(f'{name}: odd size')
        cx, cy = 0.5 * (cell[0] + cell[2]), 0.5 * (cell[1] + cell[3])
        if not (x < cx < x + w and y < cy < y + h):
            problems.append(f'{name}: cell centre outside')
        borders = (c == 0, r == 0, c == cut.cols - 1, r == cut.rows - 1)
        edges = (0, 0, PICTURE_WIDTH, PICTURE_HEIGHT)
        for k in range(4):
            outwards = -1 if k < 2 else 1
            beyond = outwards * (sides[k] - cell[k])
            if borders[k] and sides[k] != edges[k]:
                problems.append(f'{name}: side {k} misses the border')
            elif not borders[k] and beyond < -SHORTFALL_LIMIT:
                problems.append(f'{name}: side {k} falls {-beyond:.1f} short of the cell')
            elif beyond > REACH_LIMIT[cut.count]:
                problems.append(f'{name}: side {k} reaches {beyond:.1f} beyond the cell')
        fixed = FIXED_RECTS.get(cut.count, {}).get(piece)
        if fixed and fixed != (x, y, w, h):
            problems.append(f'{name}: should be {fixed}')
    return problems
