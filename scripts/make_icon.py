#!/usr/bin/python3
"""Generates the application icon: a bowling pin and a ball on a rounded tile.

Writes the scalable icon and its PNG renderings into the hicolor layout under
resources/icons/, which is both what `cmake --install` copies into
share/icons/hicolor/ and what the program compiles in as its fallback window
icon:

    resources/icons/hicolor/scalable/apps/<id>.svg
    resources/icons/hicolor/<n>x<n>/apps/<id>.png   for n in 16 32 48 64 128 256

Run it after changing the drawing (rsvg-convert comes from Debian's
librsvg2-bin, which scripts/install-deps.sh installs):

    /usr/bin/python3 scripts/make_icon.py [ICON_DIR]

The output is deterministic: running the script again gives the same bytes.
"""

import os
import shutil
import subprocess
import sys

APP_ID = "io.github.lanetally.Manager"
SIZES = (16, 32, 48, 64, 128, 256)
VIEW = 256  # the drawing is laid out on a 256 by 256 grid

# Colours: the lavender of the splash window, a white pin with red neck
# bands, a deep blue ball.
TILE = "#c0c0ff"
TILE_EDGE = "#8c8ce0"
INK = "#2b2b45"
PIN = "#ffffff"
PIN_SHADE = "#dcdcee"
BAND = "#d42020"
BALL = "#1f3f9f"
BALL_DARK = "#142a6e"
BALL_SHINE = "#5a7ad6"
HOLE = "#0b1533"


def fmt(v):
    """A coordinate with at most two decimals and no trailing zeros."""
    text = "%.2f" % v
    text = text.rstrip("0").rstrip(".")
    return "0" if text in ("-0", "") else text


def smooth_path(points):
    """A Catmull-Rom curve through the points, as cubic Bezier segments."""
    out = []
    n = len(points)
    for i in range(n - 1):
        p0 = points[max(i - 1, 0)]
        p1 = points[i]
        p2 = points[i + 1]
        p3 = points[min(i + 2, n - 1)]
        c1 = (p1[0] + (p2[0] - p0[0]) / 6, p1[1] + (p2[1] - p0[1]) / 6)
        c2 = (p2[0] - (p3[0] - p1[0]) / 6, p2[1] - (p3[1] - p1[1]) / 6)
        out.append(
            "C %s %s %s %s %s %s"
            % (fmt(c1[0]), fmt(c1[1]), fmt(c2[0]), fmt(c2[1]), fmt(p2[0]), fmt(p2[1]))
        )
    return out


# The pin's profile: half-widths from the crown down to the foot, at its axis.
PIN_AXIS = 98
PIN_PROFILE = [  # (y, half-width)
    (26, 0),
    (29, 12),
    (38, 21),
    (54, 24),
    (72, 18),
    (92, 13),
    (112, 20),
    (145, 38),
    (180, 39),
    (210, 30),
    (228, 22),
]


def pin_outline():
    right = [(PIN_AXIS + w, y) for y, w in PIN_PROFILE]
    left = [(PIN_AXIS - w, y) for y, w in reversed(PIN_PROFILE)]
    crown = (PIN_AXIS, PIN_PROFILE[0][0])
    d = ["M %s %s" % (fmt(crown[0]), fmt(crown[1]))]
    # Right side down to the foot, a flat foot, the left side back up.
    d += smooth_path([crown] + right[1:])
    d.append("L %s %s" % (fmt(left[0][0]), fmt(left[0][1])))
    d += smooth_path(left[:-1] + [crown])
    d.append("Z")
    return " ".join(d)


def pin_band(y, height):
    """A red band across the neck, clipped to the pin outline."""
    return '<rect x="%s" y="%s" width="%s" height="%s" fill="%s" clip-path="url(#pin)"/>' % (
        fmt(PIN_AXIS - 40),
        fmt(y),
        80,
        fmt(height),
        BAND,
    )


def svg():
    outline = pin_outline()
    ball_cx, ball_cy, ball_r = 170, 176, 58
    holes = [(150, 150, 8.5), (172, 142, 8.5), (160, 176, 10)]
    parts = [
        '<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">'
        % (VIEW, VIEW, VIEW, VIEW),
        "<title>Lanetally Manager</title>",
        "<defs>",
        '<clipPath id="pin"><path d="%s"/></clipPath>' % outline,
        '<radialGradient id="ball" cx="0.38" cy="0.32" r="0.75">'
        '<stop offset="0" stop-color="%s"/><stop offset="0.55" stop-color="%s"/>'
        '<stop offset="1" stop-color="%s"/></radialGradient>' % (BALL_SHINE, BALL, BALL_DARK),
        '<linearGradient id="pinshade" x1="0" y1="0" x2="1" y2="0">'
        '<stop offset="0.55" stop-color="%s"/><stop offset="1" stop-color="%s"/>'
        "</linearGradient>" % (PIN, PIN_SHADE),
        "</defs>",
        # The tile.
        '<rect x="12" y="12" width="232" height="232" rx="44" fill="%s" '
        'stroke="%s" stroke-width="6"/>' % (TILE, TILE_EDGE),
        # The pin, its bands, its outline.
        '<path d="%s" fill="url(#pinshade)"/>' % outline,
        pin_band(64, 9),
        pin_band(80, 9),
        '<path d="%s" fill="none" stroke="%s" stroke-width="6" stroke-linejoin="round"/>'
        % (outline, INK),
        # The ball in front of the pin, with its finger holes.
        '<circle cx="%d" cy="%d" r="%d" fill="url(#ball)" stroke="%s" stroke-width="6"/>'
        % (ball_cx, ball_cy, ball_r, INK),
    ]
    for x, y, r in holes:
        parts.append('<circle cx="%d" cy="%d" r="%s" fill="%s"/>' % (x, y, fmt(r), HOLE))
    parts.append("</svg>")
    return "\n".join(parts) + "\n"


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    icon_dir = sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, "resources", "icons")
    renderer = shutil.which("rsvg-convert")
    if renderer is None:
        sys.exit("make_icon.py needs rsvg-convert (Debian package librsvg2-bin).")

    scalable = os.path.join(icon_dir, "hicolor", "scalable", "apps", APP_ID + ".svg")
    os.makedirs(os.path.dirname(scalable), exist_ok=True)
    with open(scalable, "w", encoding="utf-8", newline="\n") as f:
        f.write(svg())

    for n in SIZES:
        png = os.path.join(icon_dir, "hicolor", "%dx%d" % (n, n), "apps", APP_ID + ".png")
        os.makedirs(os.path.dirname(png), exist_ok=True)
        subprocess.run(
            [renderer, "--width", str(n), "--height", str(n), "--output", png, scalable],
            check=True,
        )
    print("wrote %s and %d PNG sizes" % (scalable, len(SIZES)))


if __name__ == "__main__":
    main()
