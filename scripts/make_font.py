#!/usr/bin/python3
"""Generates resources/fonts/Lanetly.ttf, the symbol font of the score sheet.

Every mark the program stores is a single letter; this font draws the letters
as score-sheet pictures (strike, spare, split circles, counts, hit positions,
pin states) and a few decorative bowling pictures for the banners.

Run with Debian's interpreter, which has python3-fonttools:

    /usr/bin/python3 scripts/make_font.py [output.ttf]

The output is deterministic: running the script again gives the same bytes.
"""

import math
import os
import sys

try:
    from fontTools.fontBuilder import FontBuilder
    from fontTools.pens.ttGlyphPen import TTGlyphPen
except ImportError:
    sys.exit(
        "make_font.py needs fontTools, which this interpreter (%s) lacks.\n"
        "Run it as: /usr/bin/python3 scripts/make_font.py "
        "(Debian package python3-fonttools)." % sys.executable
    )

from font_geometry import (  # noqa: E402  (after the fontTools check)
    Shape,
    band,
    circle,
    clip_polygon,
    ellipse,
    polygon,
    profile_outline,
    rect,
    ring,
    rotate,
    round_rect,
    stroke,
    transform,
)

UPM = 1000
ASCENT = 850
DESCENT = -150  # line centre at y = 350, the middle of the digits
CAP = 700
MID = 350
FIXED_TIME = 3786825600  # 2024-01-01 00:00:00 in seconds since 1904-01-01

# ---------------------------------------------------------------------------
# Digits and letters (centre lines stroked with a uniform pen)
# ---------------------------------------------------------------------------

DIGIT_W = 480  # ink width of a digit
DIGIT_ADV = 600


def digit_paths(d, w):
    """Centre-line strokes of digit d in a DIGIT_W by CAP box, pen width w."""
    h = w / 2
    L, R, B, T = h, DIGIT_W - h, h, CAP - h
    cx = DIGIT_W / 2
    if d == 0:
        return [([("arc", (cx, MID), R - cx, T - MID, 0, 360)], True)]
    if d == 1:
        sx = 300
        return [
            ([("line", (sx, 0), (sx, CAP))], False),
            ([("line", (sx, CAP - h * 1.2), (70, 500))], False),
        ]
    if d == 2:
        ry = 150
        cy = T - ry
        rx = R - cx - 5
        return [
            (
                [
                    ("arc", (cx, cy), rx, ry, 165, -10),
                    ("cubic", None, 120, (L + 40, 230), (L, B)),
                    ("line", (L, B), (DIGIT_W, B)),
                ],
                False,
            )
        ]
    if d == 3:
        mid = 360
        ry1 = (T - mid) / 2
        ry2 = (mid - B) / 2
        c1, c2 = mid + ry1, B + ry2
        return [
            ([("arc", (cx, c1), R - cx - 20, ry1, 155, -90), ("line", None, (cx - 70, mid))], False),
            ([("line", (cx - 70, mid), (cx, mid)), ("arc", (cx, c2), R - cx, ry2, 90, -155)], False),
        ]
    if d == 4:
        sx = R - 70
        bar = 220
        return [
            ([("line", (sx, CAP - 60), (L - 10, bar)), ("line", None, (DIGIT_W, bar))], False),
            ([("line", (sx, 0), (sx, CAP))], False),
        ]
    if d == 5:
        ry = 180
        cy = B + ry
        top = cy + ry
        return [
            (
                [
                    ("line", (R - 10, T), (L + 25, T)),
                    ("line", None, (L + 15, top)),
                    ("line", None, (cx - 20, top)),
                    ("arc", (cx - 20, cy), R - cx + 20, ry, 90, -145),
                ],
                False,
            )
        ]
    if d == 6:
        ry = 180
        cy = B + ry
        return [
            ([("arc", (cx, cy), R - cx, ry, 0, 360)], True),
            ([("line", (L, cy), (L, cy + 20)), ("cubic", None, (L, T - 30), (R - 170, T + 5), (R - 40, T - 25))], False),
        ]
    if d == 7:
        return [([("line", (0, T), (R, T)), ("line", None, (150, 0))], False)]
    if d == 8:
        ry1, ry2 = 140, 160
        c1 = T - ry1
        c2 = B + ry2
        return [
            ([("arc", (cx, c1), R - cx - 25, ry1, 0, 360)], True),
            ([("arc", (cx, c2), R - cx, ry2, 0, 360)], True),
        ]
    if d == 9:
        # A six turned half round.
        paths = digit_paths(6, w)
        out = []
        for segs, closed in paths:
            out.append(([_turn_segment(s) for s in segs], closed))
        return out
    raise ValueError(d)


def _turn(p):
    return None if p is None else (DIGIT_W - p[0], CAP - p[1])


def _turn_segment(seg):
    kind = seg[0]
    if kind == "line":
        return ("line", _turn(seg[1]), _turn(seg[2]))
    if kind == "cubic":
        return ("cubic",) + tuple(_turn(p) for p in seg[1:])
    _, c, rx, ry, a0, a1 = seg
    return ("arc", _turn(c), rx, ry, a0 + 180, a1 + 180)


def digit_shape(d, w, scale=1.0, dx=0.0, dy=0.0):
    shape = Shape()
    for segs, closed in digit_paths(d, w):
        shape += stroke(segs, w, closed=closed)
    return transform(shape, lambda x, y: (dx + x * scale, dy + y * scale))


def letter_G(w):
    h = w / 2
    cx, rx, ry = 330, 330 - h, MID - h
    bar = 330
    ex = cx + rx * math.cos(math.radians(-12))
    shape = stroke(
        [
            ("arc", (cx, MID), rx, ry, 38, 348),
            ("line", None, (ex, bar)),
            ("line", None, (cx + 20, bar)),
        ],
        w,
    )
    return shape


def letter_F(w):
    h = w / 2
    return stroke([("line", (500, CAP - h), (h, CAP - h)), ("line", None, (h, 0))], w) + stroke(
        [("line", (h, 375), (440, 375))], w
    )


# ---------------------------------------------------------------------------
# Score-sheet marks
# ---------------------------------------------------------------------------

BOX_L, BOX_R, BOX_B, BOX_T = 125, 875, -25, 725


def strike():
    """A bow tie: the X of the strike with its left and right wedges filled."""
    w = 100  # pen of the diagonals
    s = Shape()
    s += polygon([(BOX_L, BOX_B), (BOX_L, BOX_T), (500, MID)])
    s += polygon([(BOX_R, BOX_T), (BOX_R, BOX_B), (500, MID)])
    box = (BOX_L, BOX_B, BOX_R, BOX_T)
    for p, q in (((BOX_L, BOX_B), (BOX_R, BOX_T)), ((BOX_L, BOX_T), (BOX_R, BOX_B))):
        p = (2 * p[0] - q[0], 2 * p[1] - q[1])
        s += polygon(clip_polygon(band(p, q, w), box))
    return s


def spare():
    """The slash of the spare with the triangle below it filled."""
    return polygon([(BOX_L, BOX_B), (BOX_R, BOX_B), (BOX_R, BOX_T)])


RING_R = 400
RING_PEN = 58


def split(d):
    s = ring(500, MID, RING_R, RING_R - RING_PEN)
    scale = 0.65
    w = 115
    dx = 500 - DIGIT_W * scale / 2
    dy = MID - CAP * scale / 2
    return s + digit_shape(d, w, scale, dx, dy)


def dash():
    return round_rect(140, MID - 50, 460, MID + 50, 20)


# ---------------------------------------------------------------------------
# Hit positions: the head pin seen from the bowler, the ball below it
# ---------------------------------------------------------------------------

PIN_X, PIN_Y, PIN_R, PIN_PEN = 500, 535, 180, 75
BALL_R = 225
GAP = 55


def head_pin(x=PIN_X, y=PIN_Y):
    return ring(x, y, PIN_R, PIN_R - PIN_PEN)


def hit(angle_deg):
    a = math.radians(angle_deg)
    d = PIN_R + BALL_R + GAP
    bx = PIN_X + d * math.cos(a)
    by = PIN_Y + d * math.sin(a)
    return head_pin() + circle(bx, by, BALL_R)


def miss(side):
    """The head pin with the ball's path going past it on one side."""
    px = 500 + side * 170
    s = ring(px, MID, PIN_R, PIN_R - PIN_PEN)
    tip = 500 - side * 390
    root = 500 - side * 30
    head = 190
    shaft = 60
    s += polygon(
        [
            (root, MID - shaft),
            (tip + side * head, MID - shaft),
            (tip + side * head, MID - 170),
            (tip, MID),
            (tip + side * head, MID + 170),
            (tip + side * head, MID + shaft),
            (root, MID + shaft),
        ]
    )
    return s


# ---------------------------------------------------------------------------
# Pin states of the remaining-pins dialog
# ---------------------------------------------------------------------------

STATE_R = 300


def pin_open():
    return ring(500, MID, STATE_R, STATE_R - 70)


def pin_first():
    return circle(500, MID, STATE_R)


def pin_second():
    """A filled pin crossed out in white."""
    s = circle(500, MID, STATE_R)
    arm, half = 190, 42
    cross = []
    for k in range(4):
        base = math.radians(45 + 90 * k)
        ux, uy = math.cos(base), math.sin(base)
        vx, vy = -uy, ux
        cross += [
            (half * ux - half * vx, half * uy - half * vy),
            (arm * ux - half * vx, arm * uy - half * vy),
            (arm * ux + half * vx, arm * uy + half * vy),
        ]
    s += polygon([(500 + x, MID + y) for x, y in cross], hole=True)
    return s


# ---------------------------------------------------------------------------
# Decorative bowling pictures
# ---------------------------------------------------------------------------

# Half widths of a pin along its height (fractions of the height), from the
# base up to the crown.
PIN_PROFILE = [
    (0.00, 0.10),
    (0.12, 0.17),
    (0.32, 0.205),
    (0.52, 0.16),
    (0.66, 0.088),
    (0.74, 0.09),
    (0.86, 0.115),
]


# White bands round the neck (height fractions).
PIN_STRIPES = [(0.645, 0.675), (0.715, 0.745)]


def bowling_pin(cx, base, height, stripes=True):
    if not stripes:
        return profile_outline(cx, base, height, PIN_PROFILE)
    s = Shape()
    y = 0.0
    for y0, y1 in PIN_STRIPES:
        s += profile_outline(cx, base, height, PIN_PROFILE, y, y0)
        y = y1
    return s + profile_outline(cx, base, height, PIN_PROFILE, y, 1.0)


def bowling_ball(cx, cy, r, holes=True):
    s = circle(cx, cy, r)
    if holes:
        hr = r * 0.14
        for hx, hy in ((-0.30, 0.42), (0.05, 0.50), (-0.02, 0.08)):
            s += circle(cx + hx * r, cy + hy * r, hr, hole=True)
    return s


def pic_pin():
    return bowling_pin(500, -100, 900)


def pic_ball():
    return bowling_ball(500, MID, 400)


def pic_rolling_ball():
    s = bowling_ball(640, MID, 300)
    for y, x0 in ((MID + 170, 170), (MID, 60), (MID - 170, 170)):
        s += round_rect(x0, y - 35, 300, y + 35, 35)
    return s


def pic_rack():
    """The ten pins seen from the bowler: head pin at the bottom."""
    s = Shape()
    dx, dy, r = 200, 195, 78
    for row in range(4):
        for k in range(row + 1):
            x = 500 + (k - row / 2) * dx
            y = MID - 1.5 * dy + row * dy
            s += circle(x, y, r)
    return s


def pic_lane_arrows():
    s = Shape()
    for x, y in ((180, 0), (500, 200), (820, 0)):
        s += polygon([(x - 160, y), (x, y + 420), (x + 160, y), (x, y + 110)])
    return s


def pic_pin_pair():
    return bowling_pin(300, -100, 880) + bowling_pin(700, -100, 880)


def pic_star():
    pts = []
    for k in range(10):
        r = 450 if k % 2 == 0 else 185
        a = math.radians(90 + 36 * k)
        pts.append((500 + r * math.cos(a), 330 + r * math.sin(a)))
    return polygon(pts)


def pic_trophy():
    s = Shape()
    # Cup: a flat rim on top of a half ellipse.
    s += ellipse(500, 780, 250, 390, start=180, end=360)
    # Handles.
    for side in (-1, 1):
        s += ring(500 + side * 255, 600, 105, 55)
    s += rect(465, 180, 535, 420)
    s += polygon([(330, 70), (670, 70), (580, 190), (420, 190)])
    s += rect(280, -80, 720, 70)
    return s


def pic_strike_scene():
    s = bowling_ball(235, 60, 190)
    s += rotate(bowling_pin(560, -100, 850), 560, -100, -22)
    return s


def chevrons(direction):
    s = Shape()
    for k in range(2):
        x0 = 250 + k * 300
        pts = [(x0, MID + 330), (x0 + 150, MID + 330), (x0 + 370, MID), (x0 + 150, MID - 330), (x0, MID - 330), (x0 + 220, MID)]
        if direction < 0:
            pts = [(1000 - x, y) for x, y in pts]
        s += polygon(pts)
    return s


def notdef():
    return rect(100, 0, 600, CAP) + rect(170, 70, 530, CAP - 70, hole=True)


# ---------------------------------------------------------------------------
# Assembly
# ---------------------------------------------------------------------------


def glyph_table():
    """(glyph name, code point or None, advance width, shape)."""
    table = [(".notdef", None, 700, notdef())]
    table.append(("space", 0x20, 500, Shape()))
    table.append(("uni3000", 0x3000, 1000, Shape()))
    names = ["zero", "one", "two", "three", "four", "five", "six", "seven", "eight", "nine"]
    for d in range(10):
        table.append((names[d], ord("0") + d, DIGIT_ADV, digit_shape(d, 100, 1.0, (DIGIT_ADV - DIGIT_W) / 2)))
    table += [
        ("hyphen", ord("-"), DIGIT_ADV, dash()),
        ("G", ord("G"), 720, transform(letter_G(100), lambda x, y: (x + 50, y))),
        ("F", ord("F"), 600, transform(letter_F(100), lambda x, y: (x + 80, y))),
        ("l", ord("l"), 1000, strike()),
        ("k", ord("k"), 1000, spare()),
    ]
    for i, ch in enumerate("defgh"):
        table.append((ch, ord(ch), 1000, split(4 + i)))
    table += [
        ("P", ord("P"), 1000, hit(-58)),
        ("B", ord("B"), 1000, hit(-122)),
        ("C", ord("C"), 1000, hit(-90)),
        ("bracketleft", ord("["), 1000, miss(1)),
        ("bracketright", ord("]"), 1000, miss(-1)),
        ("grave", ord("`"), 1000, pin_open()),
        ("underscore", ord("_"), 1000, pin_first()),
        ("asciicircum", ord("^"), 1000, pin_second()),
        ("m", ord("m"), 1000, pic_lane_arrows()),
        ("n", ord("n"), 1000, pic_rack()),
        ("o", ord("o"), 1000, pic_rolling_ball()),
        ("p", ord("p"), 1000, pic_pin()),
        ("q", ord("q"), 1000, pic_ball()),
        ("r", ord("r"), 1000, pic_pin_pair()),
        ("s", ord("s"), 1000, pic_star()),
        ("t", ord("t"), 1000, pic_trophy()),
        ("u", ord("u"), 1000, pic_strike_scene()),
        ("v", ord("v"), 1000, chevrons(1)),
        ("w", ord("w"), 1000, chevrons(-1)),
    ]
    return table


def draw(shape):
    pen = TTGlyphPen(None)
    overlapping = shape.draw(pen)
    glyph = pen.glyph()
    if overlapping and glyph.numberOfContours > 0:
        glyph.flags[0] |= 0x40  # OVERLAP_SIMPLE: contours overlap on purpose
    return glyph


def build(path):
    table = glyph_table()
    order = [name for name, _, _, _ in table]
    cmap = {cp: name for name, cp, _, _ in table if cp is not None}
    glyphs = {name: draw(shape) for name, _, _, shape in table}

    fb = FontBuilder(UPM, isTTF=True)
    fb.setupGlyphOrder(order)
    fb.setupCharacterMap(cmap)
    fb.setupGlyf(glyphs)
    glyf = fb.font["glyf"]
    metrics = {}
    y_min, y_max = 0, 0
    for name, _, advance, _ in table:
        g = glyf[name]
        g.recalcBounds(glyf)
        lsb = g.xMin if g.numberOfContours else 0
        metrics[name] = (advance, lsb)
        if g.numberOfContours:
            y_min = min(y_min, g.yMin)
            y_max = max(y_max, g.yMax)
    if y_max > ASCENT or y_min < DESCENT:
        sys.exit("glyph outside the line: %d..%d" % (y_min, y_max))
    fb.setupHorizontalMetrics(metrics)
    fb.setupHorizontalHeader(ascent=ASCENT, descent=DESCENT, lineGap=0)
    fb.setupNameTable(
        {
            "familyName": "Lanetly",
            "styleName": "Regular",
            "uniqueFontIdentifier": "Lanetly Regular 1.000",
            "fullName": "Lanetly",
            "psName": "Lanetly-Regular",
            "version": "Version 1.000",
            "description": "Score-sheet marks of Lanetally Manager",
        }
    )
    fb.setupOS2(
        sTypoAscender=ASCENT,
        sTypoDescender=DESCENT,
        sTypoLineGap=0,
        usWinAscent=ASCENT,
        usWinDescent=-DESCENT,
        version=4,
        sxHeight=500,
        sCapHeight=CAP,
        achVendID="LNTY",
        fsType=0,
        fsSelection=0x40 | 0x80,  # REGULAR, USE_TYPO_METRICS
        usWeightClass=400,
        usWidthClass=5,
    )
    fb.setupPost(keepGlyphNames=True)
    fb.updateHead(created=FIXED_TIME, modified=FIXED_TIME, fontRevision=1.0)
    fb.font.recalcTimestamp = False
    fb.save(path)


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, "resources", "fonts", "Lanetly.ttf")
    build(out)
    print("wrote", out)


if __name__ == "__main__":
    main()
