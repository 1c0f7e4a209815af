"""Outline geometry for make_font.py: filled shapes, holes and stroked centre
lines turned into TrueType (quadratic) contours.

Coordinates are font units, y up. A Shape is a list of contours, each a list
of (x, y, on_curve) points and a role, "fill" or "hole". Drawing orients fills
clockwise and holes counter-clockwise, as TrueType expects, so overlapping
fills stay filled and holes cut counters under the non-zero rule.
"""

import math


class Shape(list):
    """A list of (role, points) contours."""

    def __add__(self, other):
        return Shape(list(self) + list(other))

    def __iadd__(self, other):
        self.extend(other)
        return self

    def draw(self, pen):
        """Draws the contours on a fontTools segment pen. Returns True when
        the shape has more than one filled contour (they may overlap)."""
        fills = 0
        for role, pts in self:
            pts = _clean([(round(x), round(y), on) for x, y, on in pts])
            if len(pts) < 3:
                continue
            clockwise = _area(pts) < 0
            if (role == "fill") != clockwise:
                pts = pts[::-1]
            fills += role == "fill"
            _emit(pen, pts)
        return fills > 1


def _clean(pts):
    out = []
    for p in pts:
        if out and out[-1][:2] == p[:2] and out[-1][2] == p[2]:
            continue
        out.append(p)
    while len(out) > 1 and out[0][:2] == out[-1][:2] and out[-1][2]:
        out.pop()
    return out


def _area(pts):
    a = 0.0
    for i, (x0, y0, _) in enumerate(pts):
        x1, y1, _ = pts[(i + 1) % len(pts)]
        a += x0 * y1 - x1 * y0
    return a / 2


def _emit(pen, pts):
    start = next(i for i, p in enumerate(pts) if p[2])
    pts = pts[start:] + pts[:start]
    pen.moveTo(pts[0][:2])
    offs = []
    for x, y, on in pts[1:]:
        if on:
            if offs:
                pen.qCurveTo(*offs, (x, y))
                offs = []
            else:
                pen.lineTo((x, y))
        else:
            offs.append((x, y))
    if offs:
        pen.qCurveTo(*offs, pts[0][:2])
    pen.closePath()


# ---------------------------------------------------------------------------
# Curves to quadratic points
# ---------------------------------------------------------------------------


def _unit(dx, dy):
    n = math.hypot(dx, dy)
    return (dx / n, dy / n) if n else (1.0, 0.0)


def _intersect(p, d, q, e):
    """Intersection of the lines p + s d and q + t e, or None if parallel."""
    den = d[0] * e[1] - d[1] * e[0]
    if abs(den) < 1e-9:
        return None
    s = ((q[0] - p[0]) * e[1] - (q[1] - p[1]) * e[0]) / den
    return (p[0] + s * d[0], p[1] + s * d[1])


def _quad_points(samples, offset=0.0):
    """Quadratic points through samples [(point, unit tangent)], offset to the
    left of the direction of travel by `offset`. Each control point is where
    the tangents of neighbouring samples meet."""
    moved = [((p[0] - d[1] * offset, p[1] + d[0] * offset), d) for p, d in samples]
    out = [(moved[0][0][0], moved[0][0][1], True)]
    for (p, d), (q, e) in zip(moved, moved[1:]):
        c = _intersect(p, d, q, e)
        chord = math.hypot(q[0] - p[0], q[1] - p[1])
        if c is not None and chord > 1e-6:
            # Keep only controls that lie ahead of p and behind q.
            a = (c[0] - p[0]) * d[0] + (c[1] - p[1]) * d[1]
            b = (q[0] - c[0]) * e[0] + (q[1] - c[1]) * e[1]
            if 0 < a < chord and 0 < b < chord:
                out.append((c[0], c[1], False))
        out.append((q[0], q[1], True))
    return out


def _arc_samples(cx, cy, rx, ry, a0, a1):
    n = max(1, math.ceil(abs(a1 - a0) / 22.5))
    sign = 1 if a1 >= a0 else -1
    out = []
    for i in range(n + 1):
        a = math.radians(a0 + (a1 - a0) * i / n)
        p = (cx + rx * math.cos(a), cy + ry * math.sin(a))
        out.append((p, _unit(-rx * math.sin(a) * sign, ry * math.cos(a) * sign)))
    return out


def _cubic_samples(p0, c1, c2, p1, n=10):
    out = []
    for i in range(n + 1):
        t = i / n
        u = 1 - t
        p = tuple(u**3 * a + 3 * u * u * t * b + 3 * u * t * t * c + t**3 * d for a, b, c, d in zip(p0, c1, c2, p1))
        dv = tuple(3 * u * u * (b - a) + 6 * u * t * (c - b) + 3 * t * t * (d - c) for a, b, c, d in zip(p0, c1, c2, p1))
        out.append((p, _unit(*dv)))
    return out


# ---------------------------------------------------------------------------
# Filled shapes
# ---------------------------------------------------------------------------


def _role(hole):
    return "hole" if hole else "fill"


def ellipse(cx, cy, rx, ry, hole=False, start=0, end=360):
    """An ellipse, or the part between two angles closed by its chord."""
    pts = _quad_points(_arc_samples(cx, cy, rx, ry, start, end))
    if end - start >= 360:
        pts.pop()
    return Shape([(_role(hole), pts)])


def circle(cx, cy, r, hole=False):
    return ellipse(cx, cy, r, r, hole)


def ring(cx, cy, r_out, r_in):
    return circle(cx, cy, r_out) + circle(cx, cy, r_in, hole=True)


def polygon(points, hole=False):
    return Shape([(_role(hole), [(x, y, True) for x, y in points])])


def rect(x0, y0, x1, y1, hole=False):
    return polygon([(x0, y0), (x1, y0), (x1, y1), (x0, y1)], hole)


def round_rect(x0, y0, x1, y1, r, hole=False):
    pts = []
    for cx, cy, a in ((x1 - r, y0 + r, -90), (x1 - r, y1 - r, 0), (x0 + r, y1 - r, 90), (x0 + r, y0 + r, 180)):
        pts += _quad_points(_arc_samples(cx, cy, r, r, a, a + 90))
    return Shape([(_role(hole), pts)])


def clip_polygon(points, box):
    """Clips a convex polygon to the box (x0, y0, x1, y1)."""
    x0, y0, x1, y1 = box
    edges = [
        (lambda p: p[0] >= x0, lambda p, q: _cut_x(p, q, x0)),
        (lambda p: p[0] <= x1, lambda p, q: _cut_x(p, q, x1)),
        (lambda p: p[1] >= y0, lambda p, q: _cut_y(p, q, y0)),
        (lambda p: p[1] <= y1, lambda p, q: _cut_y(p, q, y1)),
    ]
    for inside, cut in edges:
        out = []
        for i, p in enumerate(points):
            q = points[(i + 1) % len(points)]
            if inside(p):
                out.append(p)
                if not inside(q):
                    out.append(cut(p, q))
            elif inside(q):
                out.append(cut(p, q))
        points = out
    return points


def _cut_x(p, q, x):
    t = (x - p[0]) / (q[0] - p[0])
    return (x, p[1] + t * (q[1] - p[1]))


def _cut_y(p, q, y):
    t = (y - p[1]) / (q[1] - p[1])
    return (p[0] + t * (q[0] - p[0]), y)


def band(p, q, width):
    """The rectangle a straight pen of the given width draws from p to q."""
    d = _unit(q[0] - p[0], q[1] - p[1])
    nx, ny = -d[1] * width / 2, d[0] * width / 2
    return [(p[0] + nx, p[1] + ny), (q[0] + nx, q[1] + ny), (q[0] - nx, q[1] - ny), (p[0] - nx, p[1] - ny)]


def profile_outline(cx, base, height, profile, y_from=0.0, y_to=1.0):
    """A turned silhouette (a bowling pin) standing on `base`.

    profile lists (height fraction, half width fraction) from the base up to
    the widest point of the head; a half ellipse closes the crown. Only the
    slice between the height fractions y_from and y_to is drawn, cut
    straight across, so slices leave white bands between them."""
    right = _profile_samples(profile)
    head_y, head_r = profile[-1]
    crown = _arc_samples(0.0, head_y, head_r, 1.0 - head_y, 0, 90)
    right = right + crown[1:]

    def y_at(i):
        return right[i][0][1]

    # Cut the sampled right side to [y_from, y_to]; the samples are dense
    # enough that cutting at the nearest neighbours is exact to a unit.
    def cut(y):
        for i in range(len(right) - 1):
            if y_at(i) <= y <= y_at(i + 1):
                t = (y - y_at(i)) / (y_at(i + 1) - y_at(i)) if y_at(i + 1) > y_at(i) else 0
                (p, d), (q, e) = right[i], right[i + 1]
                pt = (p[0] + t * (q[0] - p[0]), y)
                return i, (pt, _unit(d[0] + t * (e[0] - d[0]), d[1] + t * (e[1] - d[1])))
        return len(right) - 1, right[-1]

    i0, first = cut(y_from)
    if y_to >= 1.0:
        part = [first] + right[i0 + 1 :]
    else:
        i1, last = cut(y_to)
        part = [first] + right[i0 + 1 : i1 + 1] + [last]
    pts = _quad_points(part)
    scaled = [(cx + x * height, base + y * height, on) for x, y, on in pts]
    mirrored = [(2 * cx - x, y, on) for x, y, on in reversed(scaled)]
    if y_to >= 1.0:
        mirrored = mirrored[1:]  # the crown point is shared
    return Shape([("fill", scaled + mirrored)])


def _profile_samples(profile, per_segment=4):
    pts = [(r, y) for y, r in profile]
    n = len(pts)
    # Tangents: Catmull-Rom inside, vertical at the head's widest point.
    tangents = []
    for i in range(n):
        if i == 0:
            t = (pts[1][0] - pts[0][0], pts[1][1] - pts[0][1])
        elif i == n - 1:
            t = (0.0, pts[i][1] - pts[i - 1][1])
        else:
            t = ((pts[i + 1][0] - pts[i - 1][0]) / 2, (pts[i + 1][1] - pts[i - 1][1]) / 2)
        tangents.append(t)
    out = []
    for i in range(n - 1):
        p0, p1, m0, m1 = pts[i], pts[i + 1], tangents[i], tangents[i + 1]
        for k in range(per_segment + (1 if i == n - 2 else 0)):
            s = k / per_segment
            h00, h10, h01, h11 = 2 * s**3 - 3 * s**2 + 1, s**3 - 2 * s**2 + s, -2 * s**3 + 3 * s**2, s**3 - s**2
            d00, d10, d01, d11 = 6 * s**2 - 6 * s, 3 * s**2 - 4 * s + 1, -6 * s**2 + 6 * s, 3 * s**2 - 2 * s
            p = tuple(h00 * a + h10 * b + h01 * c + h11 * d for a, b, c, d in zip(p0, m0, p1, m1))
            dv = tuple(d00 * a + d10 * b + d01 * c + d11 * d for a, b, c, d in zip(p0, m0, p1, m1))
            out.append((p, _unit(*dv)))
    return out


# ---------------------------------------------------------------------------
# Stroked centre lines
# ---------------------------------------------------------------------------


def _path_samples(segments):
    """Sample lists of a path. Segments:
    ("line", p0 or None, p1); ("arc", centre, rx, ry, a0, a1) in degrees,
    counter-clockwise when a1 > a0; ("cubic", p0 or None, c1, c2, p1) where
    c1 may be a distance along the previous segment's end tangent.
    A gap between segments is bridged with a straight line."""
    parts = []
    for seg in segments:
        kind = seg[0]
        prev = parts[-1][-1] if parts else None
        if kind == "line":
            p0 = seg[1] if seg[1] is not None else prev[0]
            d = _unit(seg[2][0] - p0[0], seg[2][1] - p0[1])
            s = [(p0, d), (seg[2], d)]
        elif kind == "arc":
            _, (cx, cy), rx, ry, a0, a1 = seg
            s = _arc_samples(cx, cy, rx, ry, a0, a1)
        elif kind == "cubic":
            p0 = seg[1] if seg[1] is not None else prev[0]
            c1 = seg[2]
            if not isinstance(c1, tuple):
                c1 = (p0[0] + prev[1][0] * c1, p0[1] + prev[1][1] * c1)
            s = _cubic_samples(p0, c1, seg[3], seg[4])
        else:
            raise ValueError(kind)
        if prev is not None and math.hypot(s[0][0][0] - prev[0][0], s[0][0][1] - prev[0][1]) > 0.5:
            d = _unit(s[0][0][0] - prev[0][0], s[0][0][1] - prev[0][1])
            parts.append([(prev[0], d), (s[0][0], d)])
        parts.append(s)
    return parts


def _side(parts, offset, closed, miter_limit=2.2):
    """One side of a stroke: the offset curves joined at the corners."""
    sides = [_quad_points(s, offset) for s in parts]
    joins = range(len(parts)) if closed else range(len(parts) - 1)
    for i in joins:
        j = (i + 1) % len(parts)
        p, d = parts[i][-1]
        e = parts[j][0][1]
        cross = d[0] * e[1] - d[1] * e[0]
        dot = d[0] * e[0] + d[1] * e[1]
        a = sides[i][-1]
        b = sides[j][0]
        if abs(math.atan2(cross, dot)) < math.radians(2):
            # Smooth: both pieces share the point; keep one copy.
            if j == 0:
                sides[i] = sides[i][:-1]
            else:
                sides[j] = sides[j][1:]
            continue
        x = _intersect(a[:2], d, b[:2], e)
        if x is None:
            continue
        inner = (cross > 0) == (offset > 0)
        if inner:
            sides[i][-1] = (x[0], x[1], True)
            sides[j][0] = (x[0], x[1], True)
        elif math.hypot(x[0] - p[0], x[1] - p[1]) <= miter_limit * abs(offset):
            sides[i].append((x[0], x[1], True))
    out = []
    for s in sides:
        if out and s and out[-1][:2] == s[0][:2]:
            s = s[1:]
        out += s
    return out


def stroke(segments, width, closed=False, cap="butt"):
    """The outline a pen of the given width draws along the path, with flat
    (butt) or round ends; a closed path gives an outer and an inner contour."""
    parts = _path_samples(segments)
    h = width / 2
    left = _side(parts, h, closed)
    right = _side(parts, -h, closed)
    if closed:
        a, b = abs(_area(left)), abs(_area(right))
        return Shape([("fill", left), ("hole", right)] if a > b else [("fill", right), ("hole", left)])
    contour = list(left)
    if cap == "round":
        p, d = parts[-1][-1]
        ang = math.degrees(math.atan2(d[1], d[0]))
        contour += _quad_points(_arc_samples(p[0], p[1], h, h, ang + 90, ang - 90))[1:-1]
    contour += list(reversed(right))
    if cap == "round":
        p, d = parts[0][0]
        ang = math.degrees(math.atan2(d[1], d[0]))
        contour += _quad_points(_arc_samples(p[0], p[1], h, h, ang - 90, ang - 270))[1:-1]
    return Shape([("fill", contour)])


# ---------------------------------------------------------------------------
# Transforms
# ---------------------------------------------------------------------------


def transform(shape, fn):
    return Shape([(role, [fn(x, y) + (on,) for x, y, on in pts]) for role, pts in shape])


def rotate(shape, cx, cy, degrees):
    a = math.radians(degrees)
    c, s = math.cos(a), math.sin(a)
    return transform(shape, lambda x, y: (cx + (x - cx) * c - (y - cy) * s, cy + (x - cx) * s + (y - cy) * c))
