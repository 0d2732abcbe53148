#!/usr/bin/python3
"""Draw the usage notes that the help window shows.

Run from anywhere with the system interpreter, which has Pillow (Debian
package python3-pil):

    /usr/bin/python3 tools/make_usage_notes.py

It rewrites resources/usage-notes.bmp: 447 x 364 pixels, 24 bits per pixel,
uncompressed. The file is committed and the build only compiles it in, so
rerun the script and commit its output whenever the notes change. Nothing in
it is random or dated; the same fonts give the same bytes on every run.

The picture is a sky, lighter towards the horizon, with four ring kites, and
the notes in black over it. The help window's picture box shows all but the
lowest seven rows, so those rows hold sky only.
"""

import math
import os
import struct
import sys

from PIL import Image, ImageDraw, ImageFont

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), os.pardir))
OUTPUT = os.path.join(ROOT, "resources", "usage-notes.bmp")

WIDTH, HEIGHT = 447, 364
# Rows from here down are cut off by the picture box.
HIDDEN_ROWS = 7
# Kites are drawn this much larger and reduced, for smooth edges.
SUPERSAMPLE = 4

SKY_TOP = (52, 118, 204)
SKY_BOTTOM = (178, 212, 244)
INK = (0, 0, 0)

FONT_CANDIDATES = (
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    "/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf",
    "/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf",
)
FONT_PX = 14
LINE_PITCH = 19
# Top of the capitals of the first line; their antialiased edge falls a row
# higher, on row 33.
FIRST_ROW = 34

INTRO_X = 8 + 28
LEFT_X = 8
EXPLAIN_X = 158
CONTINUE_X = 190

# (x, text) per line; None is an empty line.
NOTES = (
    (INTRO_X, "A small program to take the pain out of working out"),
    (INTRO_X, "the bridle lengths of a ring kite.   Enjoy!"),
    None,
    (LEFT_X, "Just enter the values:"),
    None,
    ((LEFT_X, "Circumference"), (EXPLAIN_X, "1 to 20000 cm (up to 200 m)")),
    ((LEFT_X, "Hight"), (EXPLAIN_X, "height of the tow point over the")),
    (CONTINUE_X, "leading edge (where lines meet)"),
    ((LEFT_X, "Tow-points"), (EXPLAIN_X, "6 to 16 bridle lines")),
    ((LEFT_X, "Displacement"), (EXPLAIN_X, "ratio of circumference to tow")),
    (CONTINUE_X, "point, between 0 and 1"),
    None,
    (LEFT_X, "Displacement is best kept between 0.5 and 0.75, and"),
    (LEFT_X, "lower for bigger kites. Lots of help and advice is in the"),
    (LEFT_X, "archive of the Ring Kite Builders online discussion group."),
)


def load_font():
    for path in FONT_CANDIDATES:
        if os.path.exists(path):
            return ImageFont.truetype(path, FONT_PX)
    sys.exit("no DejaVu Sans or Liberation Sans under /usr/share/fonts")


def mix(a, b, t):
    return tuple(round(x + (y - x) * t) for x, y in zip(a, b))


def sky():
    img = Image.new("RGB", (WIDTH, HEIGHT))
    px = img.load()
    for y in range(HEIGHT):
        t = (y / (HEIGHT - 1)) ** 0.8
        for x in range(WIDTH):
            # A faint sideways drift, as a real sky is never one flat band.
            drift = 0.04 * math.sin(x / 70.0 + y / 160.0)
            px[x, y] = mix(SKY_TOP, SKY_BOTTOM, min(1.0, max(0.0, t + drift)))
    return img


def ring_points(cx, cy, rx, ry, tilt, start, stop, steps=96):
    """Points of an elliptic arc, angles in radians, tilt turns the ellipse."""
    ct, st = math.cos(tilt), math.sin(tilt)
    pts = []
    for i in range(steps + 1):
        a = start + (stop - start) * i / steps
        ex, ey = rx * math.cos(a), ry * math.sin(a)
        pts.append((cx + ex * ct - ey * st, cy + ex * st + ey * ct))
    return pts


def band(draw, cx, cy, rx, ry, depth, tilt, start, stop, fill, outline=None):
    """One piece of a ring's band: the arc of the leading edge and the arc
    of the trailing edge, which sits lower by the band's depth."""
    outer = ring_points(cx, cy, rx, ry, tilt, start, stop)
    inner = ring_points(cx, cy + depth, rx * 0.96, ry * 0.96, tilt, stop, start)
    draw.polygon(outer + inner, fill=fill, outline=outline)


def ring_kite(layer, cx, cy, rx, ry, depth, tilt, colours, inside=None, lines=True):
    """A ring kite seen from below at an angle: the far half of the band
    first, then the hollow, then the near half over it. colours cycles
    round the band, so two colours give stripes."""
    s = SUPERSAMPLE
    cx, cy, rx, ry, depth = cx * s, cy * s, rx * s, ry * s, depth * s
    draw = ImageDraw.Draw(layer)
    n = len(colours) * (6 if len(colours) > 1 else 1)
    far = [(math.pi + math.pi * i / n, math.pi + math.pi * (i + 1) / n) for i in range(n)]
    near = [(math.pi * i / n, math.pi * (i + 1) / n) for i in range(n)]
    for i, (a, b) in enumerate(far):
        band(draw, cx, cy, rx, ry, depth, tilt, a, b, shade(colours[i % len(colours)], 0.78))
    if inside is not None:
        draw.polygon(ring_points(cx, cy + depth, rx * 0.9, ry * 0.9, tilt, 0, 2 * math.pi),
                     fill=inside)
    for i, (a, b) in enumerate(near):
        band(draw, cx, cy, rx, ry, depth, tilt, a, b, colours[i % len(colours)])
    if lines:
        # A few bridle lines run down from the leading edge towards the flyer.
        for a in (2.6, 2.9, 3.3):
            x, y = ring_points(cx, cy, rx, ry, tilt, a, a, 1)[0]
            draw.line((x, y, x - 30 * s, y + 70 * s), fill=(96, 106, 124), width=max(1, s // 2))


def shade(colour, f):
    return tuple(round(c * f) for c in colour)


def kites(img):
    s = SUPERSAMPLE
    layer = img.resize((WIDTH * s, HEIGHT * s), Image.NEAREST)
    # Silver, high up at the left, small and far away.
    ring_kite(layer, 58, 14, 30, 9, 5, -0.12, [(196, 200, 206), (222, 226, 232)])
    # Red and white stripes, right of the centre.
    # Its lines would cross the notes, so they are left out.
    ring_kite(layer, 292, 16, 42, 11, 8, 0.10, [(206, 24, 30), (246, 246, 246)], lines=False)
    # Pale, with the sun through its yellowish sail, behind the middle of the notes.
    ring_kite(layer, 238, 232, 74, 26, 16, -0.06, [(236, 234, 222)],
              inside=(244, 226, 150), lines=False)
    # Orange, turned almost edge-on, at the right.
    ring_kite(layer, 428, 78, 7, 30, 4, 0.08, [(236, 120, 24)], lines=False)
    return layer.resize((WIDTH, HEIGHT), Image.LANCZOS)


def notes(img):
    draw = ImageDraw.Draw(img)
    font = load_font()
    # Place the baseline so the capitals start at FIRST_ROW.
    cap_top = font.getbbox("H", anchor="ls")[1]
    baseline = FIRST_ROW - cap_top
    for line in NOTES:
        if line is not None:
            pieces = line if isinstance(line[0], tuple) else (line,)
            for x, text in pieces:
                draw.text((x, baseline), text, font=font, fill=INK, anchor="ls")
        baseline += LINE_PITCH


def write_bmp(img, path):
    """24-bit uncompressed bitmap, written by hand so its headers do not
    depend on the Pillow version."""
    w, h = img.size
    stride = (w * 3 + 3) & ~3
    pad = b"\0" * (stride - w * 3)
    raw = img.tobytes("raw", "BGR")
    rows = [raw[y * w * 3:(y + 1) * w * 3] + pad for y in range(h - 1, -1, -1)]
    pixels = b"".join(rows)
    offset = 14 + 40
    header = struct.pack("<2sIHHI", b"BM", offset + len(pixels), 0, 0, offset)
    # 2835 pixels per metre is 72 dpi.
    info = struct.pack("<IiiHHIIiiII", 40, w, h, 1, 24, 0, len(pixels), 2835, 2835, 0, 0)
    with open(path, "wb") as f:
        f.write(header + info + pixels)


def main():
    img = kites(sky())
    notes(img)
    write_bmp(img, OUTPUT)


if __name__ == "__main__":
    main()
