#!/usr/bin/python3
"""Draw the window's kite picture and the program icon.

Run from the top of the source tree with the system interpreter, which has
Pillow (Debian package python3-pil):

    /usr/bin/python3 tools/make_pictures.py

It rewrites resources/kite.bmp and resources/appicon.ico. Both files are
committed; the build only compiles them in, so rerun this script and commit
its output whenever the drawing changes. The output is the same, byte for
byte, on every run: nothing random, no time stamps.

Pillow is used only to rasterise the kite (drawn four times larger and then
reduced, for smooth edges). Both files are written here with struct, so their
layout does not depend on the Pillow version: the bitmap is 24 bits per pixel,
uncompressed, with the two usual headers; the icon holds 4-bit images in the
16 standard colours, which Pillow's icon writer cannot produce.
"""

import math
import os
import struct
import sys

from PIL import Image, ImageDraw

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), os.pardir))
RESOURCES = os.path.join(ROOT, "resources")

# ---------------------------------------------------------------------------
# The kite picture
# ---------------------------------------------------------------------------

KITE_SIZE = 100
SUPERSAMPLE = 4

SKY_TOP = (38, 104, 196)
SKY_BOTTOM = (150, 196, 238)
RED = (214, 28, 30)
RED_SHADE = (132, 14, 20)  # the inside of the far side of the ring
RED_LIGHT = (238, 70, 60)  # sun on the upper rim
PATCH = (12, 12, 12)
PATCH_EDGE = (250, 250, 250)
LINE = (44, 44, 52)

# The ring, in picture pixels: centre, half axes of its front edge, and tilt.
RING_CX, RING_CY = 58.0, 44.0
RING_A, RING_B = 37.0, 25.0
RING_TILT = math.radians(-16.0)
BAND = 12.5  # how broad the band looks at the front
HOLE_SHIFT = (3.0, 5.0)  # the hole sits low: we look up into the ring


def _ellipse_point(cx, cy, a, b, tilt, t):
    x, y = a * math.cos(t), b * math.sin(t)
    c, s = math.cos(tilt), math.sin(tilt)
    return cx + x * c - y * s, cy + x * s + y * c


def _ellipse(cx, cy, a, b, tilt, steps=360):
    k = SUPERSAMPLE
    return [
        (px * k, py * k)
        for px, py in (_ellipse_point(cx, cy, a, b, tilt, 2 * math.pi * i / steps) for i in range(steps))
    ]


def _diamond(cx, cy, along, across, angle, grow=0.0):
    """A diamond centred on (cx, cy), its long axis at `angle`."""
    k = SUPERSAMPLE
    c, s = math.cos(angle), math.sin(angle)
    half_long, half_short = along / 2 + grow, across / 2 + grow
    corners = [(half_long, 0.0), (0.0, half_short), (-half_long, 0.0), (0.0, -half_short)]
    return [((cx + u * c - v * s) * k, (cy + u * s + v * c) * k) for u, v in corners]


def _sky(n):
    """A clear sky, deeper blue overhead."""
    img = Image.new("RGB", (n, n))
    d = ImageDraw.Draw(img)
    for y in range(n):
        f = y / (n - 1)
        d.line([(0, y), (n, y)], fill=tuple(round(a + (b - a) * f) for a, b in zip(SKY_TOP, SKY_BOTTOM)))
    return img


def draw_kite():
    n = KITE_SIZE * SUPERSAMPLE
    img = _sky(n)
    d = ImageDraw.Draw(img)

    # Bridle lines first, so that the ring covers their ends: they run from
    # tow points along the left part of the leading edge to a meeting point
    # below and to the left, out of the picture.
    meet = (-14.0 * SUPERSAMPLE, 112.0 * SUPERSAMPLE)
    for deg in (120, 140, 160, 180, 200, 220):
        x, y = _ellipse_point(RING_CX, RING_CY, RING_A - 1.5, RING_B - 1.5, RING_TILT, math.radians(deg))
        d.line([meet, (x * SUPERSAMPLE, y * SUPERSAMPLE)], fill=LINE, width=3)

    # The band: front edge, the shaded inside of the far side, then the sky
    # seen through the ring.
    d.polygon(_ellipse(RING_CX, RING_CY, RING_A, RING_B, RING_TILT), fill=RED)
    d.polygon(_ellipse(RING_CX, RING_CY - 1.0, RING_A - 2.0, RING_B - 2.5, RING_TILT), fill=RED_LIGHT)
    d.polygon(_ellipse(RING_CX + 0.4, RING_CY + 0.6, RING_A - 3.2, RING_B - 3.4, RING_TILT), fill=RED)
    inner_a, inner_b = RING_A - BAND, RING_B - BAND * 0.78
    d.polygon(_ellipse(RING_CX, RING_CY, inner_a, inner_b, RING_TILT), fill=RED_SHADE)
    # The sky shows where the shifted hole and the inner edge overlap; the
    # rest of the inner edge is the shaded far side.
    hx, hy = RING_CX + HOLE_SHIFT[0], RING_CY + HOLE_SHIFT[1]
    hole = Image.new("L", (n, n), 0)
    ImageDraw.Draw(hole).polygon(_ellipse(hx, hy, inner_a - 1.0, inner_b - 1.0, RING_TILT), fill=255)
    inner_edge = Image.new("L", (n, n), 0)
    ImageDraw.Draw(inner_edge).polygon(_ellipse(RING_CX, RING_CY, inner_a, inner_b, RING_TILT), fill=255)
    through = Image.new("L", (n, n), 0)
    through.paste(hole, (0, 0), inner_edge)
    img.paste(_sky(n), (0, 0), through)

    # Black diamonds edged in white, spaced round the middle of the band and
    # turned to follow it.
    mid_a, mid_b = (RING_A + inner_a) / 2 - 0.4, (RING_B + inner_b) / 2 - 0.4
    for i in range(10):
        t = 2 * math.pi * (i + 0.5) / 10
        x, y = _ellipse_point(RING_CX, RING_CY, mid_a, mid_b, RING_TILT, t)
        # Direction of the band at this point.
        dx = -mid_a * math.sin(t)
        dy = mid_b * math.cos(t)
        c, s = math.cos(RING_TILT), math.sin(RING_TILT)
        angle = math.atan2(dx * s + dy * c, dx * c - dy * s)
        # The band looks narrower at the sides, where it is seen edge on.
        across = 4.0 + 2.6 * abs(math.sin(t))
        d.polygon(_diamond(x, y, 7.5, across, angle, grow=1.3), fill=PATCH_EDGE)
        d.polygon(_diamond(x, y, 7.5, across, angle), fill=PATCH)

    return img.resize((KITE_SIZE, KITE_SIZE), Image.LANCZOS)


def bmp_bytes(img):
    """A 24-bit uncompressed bitmap with BITMAPFILEHEADER and BITMAPINFOHEADER."""
    w, h = img.size
    stride = (w * 3 + 3) & ~3
    pixels = img.load()
    rows = []
    for y in range(h - 1, -1, -1):  # bottom-up
        row = bytearray()
        for x in range(w):
            r, g, b = pixels[x, y]
            row += bytes((b, g, r))
        row += b"\0" * (stride - len(row))
        rows.append(bytes(row))
    data = b"".join(rows)
    offset = 14 + 40
    file_header = struct.pack("<2sIHHI", b"BM", offset + len(data), 0, 0, offset)
    # 2835 pixels per metre is 72 dpi.
    info_header = struct.pack("<IiiHHIIiiII", 40, w, h, 1, 24, 0, len(data), 2835, 2835, 0, 0)
    return file_header + info_header + data


# ---------------------------------------------------------------------------
# The icon
# ---------------------------------------------------------------------------

# The 16 standard colours in their usual order.
VGA = [
    (0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0),
    (0, 0, 128), (128, 0, 128), (0, 128, 128), (192, 192, 192),
    (128, 128, 128), (255, 0, 0), (0, 255, 0), (255, 255, 0),
    (0, 0, 255), (255, 0, 255), (0, 255, 255), (255, 255, 255),
]
BLACK, YELLOW = 0, 11
CLEAR = None

# Hand-placed pixels: at these sizes a drawn circle needs a pixel artist's
# touch more than anti-aliasing. '.' is transparent, 'Y' yellow, '#' black.
SMILEY_32 = """
...........##########...........
........####YYYYYYYY####........
......###YYYYYYYYYYYYYY###......
.....##YYYYYYYYYYYYYYYYYY##.....
....##YYYYYYYYYYYYYYYYYYYY##....
...##YYYYYYYYYYYYYYYYYYYYYY##...
..##YYYYYYYYYYYYYYYYYYYYYYYY##..
..#YYYYYYYYYYYYYYYYYYYYYYYYYY#..
.##YYYYYYYY##YYYYYY##YYYYYYYY##.
.#YYYYYYYY####YYYY####YYYYYYYY#.
.#YYYYYYYY####YYYY####YYYYYYYY#.
##YYYYYYYY####YYYY####YYYYYYYY##
#YYYYYYYYY####YYYY####YYYYYYYYY#
#YYYYYYYYY####YYYY####YYYYYYYYY#
#YYYYYYYYYY##YYYYYY##YYYYYYYYYY#
#YYYYYYYYYYYYYYYYYYYYYYYYYYYYYY#
#YYYYYYYYYYYYYYYYYYYYYYYYYYYYYY#
#YYYYYYYYYYYYYYYYYYYYYYYYYYYYYY#
#YYYYYY##YYYYYYYYYYYYYY##YYYYYY#
#YYYYYY##YYYYYYYYYYYYYY##YYYYYY#
##YYYYYY##YYYYYYYYYYYY##YYYYYY##
.#YYYYYYY##YYYYYYYYYY##YYYYYYY#.
.#YYYYYYYY###YYYYYY###YYYYYYYY#.
.##YYYYYYYYY########YYYYYYYYY##.
..#YYYYYYYYYYY####YYYYYYYYYYY#..
..##YYYYYYYYYYYYYYYYYYYYYYYY##..
...##YYYYYYYYYYYYYYYYYYYYYY##...
....##YYYYYYYYYYYYYYYYYYYY##....
.....##YYYYYYYYYYYYYYYYYY##.....
......###YYYYYYYYYYYYYY###......
........####YYYYYYYY####........
...........##########...........
"""

SMILEY_16 = """
.....######.....
...##YYYYYY##...
..#YYYYYYYYYY#..
.#YYYYYYYYYYYY#.
.#YYYY#YY#YYYY#.
#YYYYY#YY#YYYYY#
#YYYYY#YY#YYYYY#
#YYYYYYYYYYYYYY#
#YYYYYYYYYYYYYY#
#YYY#YYYYYY#YYY#
#YYYY#YYYY#YYYY#
.#YYYY####YYYY#.
.#YYYYYYYYYYYY#.
..#YYYYYYYYYY#..
...##YYYYYY##...
.....######.....
"""


def parse(art, size):
    rows = [line for line in art.strip().splitlines()]
    assert len(rows) == size and all(len(r) == size for r in rows), "icon art must be square"
    key = {".": CLEAR, "Y": YELLOW, "#": BLACK}
    return [[key[ch] for ch in row] for row in rows]


def icon_image_bytes(pixels):
    """BITMAPINFOHEADER, palette, 4-bit colour bitmap and 1-bit mask."""
    size = len(pixels)
    xor_stride = ((size * 4 + 31) // 32) * 4
    and_stride = ((size + 31) // 32) * 4
    xor = bytearray()
    mask = bytearray()
    for row in reversed(pixels):  # bottom-up
        line = bytearray(xor_stride)
        bits = bytearray(and_stride)
        for x, index in enumerate(row):
            if index is CLEAR:
                # Transparent: keep the screen (mask 1) and add nothing (colour 0).
                bits[x // 8] |= 0x80 >> (x % 8)
                index = 0
            line[x // 2] |= index << (4 if x % 2 == 0 else 0)
        xor += line
        mask += bits
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 4, 0, len(xor) + len(mask), 0, 0, 0, 0)
    palette = b"".join(struct.pack("<BBBB", b, g, r, 0) for r, g, b in VGA)
    return header + palette + bytes(xor) + bytes(mask)


def ico_bytes(images):
    count = len(images)
    out = struct.pack("<HHH", 0, 1, count)
    offset = 6 + 16 * count
    blobs = []
    for pixels in images:
        blob = icon_image_bytes(pixels)
        size = len(pixels)
        out += struct.pack("<BBBBHHII", size, size, 16, 0, 1, 4, len(blob), offset)
        offset += len(blob)
        blobs.append(blob)
    return out + b"".join(blobs)


# ---------------------------------------------------------------------------


def write(name, data, expected):
    if len(data) != expected:
        sys.exit(f"{name}: {len(data)} bytes, expected {expected}")
    with open(os.path.join(RESOURCES, name), "wb") as f:
        f.write(data)
    print(f"wrote resources/{name} ({len(data)} bytes)")


def main():
    write("kite.bmp", bmp_bytes(draw_kite()), 30054)
    write("appicon.ico", ico_bytes([parse(SMILEY_32, 32), parse(SMILEY_16, 16)]), 1078)


if __name__ == "__main__":
    main()
