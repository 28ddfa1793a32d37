#!/usr/bin/env python3
"""Draws the game's icon: a red cash box with a carrying handle, a large green
dollar sign on its front and green banknotes sticking out at its sides.

The design is a list of vector shapes on a 32-unit canvas, rendered with
supersampling at any size. Writes program.ico (one 32 x 32 image, 4 bits per
pixel in the VGA palette, with a transparency mask) and zvonkopad-N.png for the
desktop sizes. Needs nothing beyond the Python standard library.

    icon.py PROGRAM_ICO ICON_DIR
"""

import math
import struct
import sys
import zlib
from pathlib import Path

# The standard 16-colour VGA palette in its usual order.
VGA = [
    (0x00, 0x00, 0x00), (0x80, 0x00, 0x00), (0x00, 0x80, 0x00), (0x80, 0x80, 0x00),
    (0x00, 0x00, 0x80), (0x80, 0x00, 0x80), (0x00, 0x80, 0x80), (0xC0, 0xC0, 0xC0),
    (0x80, 0x80, 0x80), (0xFF, 0x00, 0x00), (0x00, 0xFF, 0x00), (0xFF, 0xFF, 0x00),
    (0x00, 0x00, 0xFF), (0xFF, 0x00, 0xFF), (0x00, 0xFF, 0xFF), (0xFF, 0xFF, 0xFF),
]
BLACK, MAROON, GREEN, RED, LIME, WHITE, SILVER = (VGA[i] for i in (0, 1, 2, 9, 10, 15, 7))

DESKTOP_SIZES = (32, 48, 64, 128, 256)


# Shapes are signed distance functions on the 32-unit canvas (negative inside),
# so that an outline is just the same shape grown by the pen width.
def rounded_rect(x0, y0, x1, y1, r):
    cx, cy, hx, hy = (x0 + x1) / 2, (y0 + y1) / 2, (x1 - x0) / 2 - r, (y1 - y0) / 2 - r

    def sdf(x, y):
        dx, dy = abs(x - cx) - hx, abs(y - cy) - hy
        outside = math.hypot(max(dx, 0.0), max(dy, 0.0))
        return outside + min(max(dx, dy), 0.0) - r

    return sdf


def rotated(sdf, cx, cy, degrees):
    c, s = math.cos(math.radians(degrees)), math.sin(math.radians(degrees))

    def turned(x, y):
        dx, dy = x - cx, y - cy
        return sdf(cx + c * dx + s * dy, cy - s * dx + c * dy)

    return turned


def stroke(points, width):
    """A polyline drawn with a round pen."""
    segments = list(zip(points, points[1:]))
    half = width / 2

    def sdf(x, y):
        best = float("inf")
        for (ax, ay), (bx, by) in segments:
            vx, vy, wx, wy = bx - ax, by - ay, x - ax, y - ay
            t = max(0.0, min(1.0, (wx * vx + wy * vy) / (vx * vx + vy * vy)))
            best = min(best, math.hypot(wx - t * vx, wy - t * vy))
        return best - half

    return sdf


def arc(cx, cy, r, start, end, steps=24):
    """Points on a circle, angles in degrees, 90 at the top (y grows downwards)."""
    return [
        (cx + r * math.cos(math.radians(a)), cy - r * math.sin(math.radians(a)))
        for a in (start + (end - start) * i / steps for i in range(steps + 1))
    ]


def union(*sdfs):
    return lambda x, y: min(f(x, y) for f in sdfs)


def grown(sdf, by):
    return lambda x, y: sdf(x, y) - by


def banknote(cx, cy, degrees):
    """A green note with a lighter frame and a round seal."""
    paper = rotated(rounded_rect(cx - 5.6, cy - 3.4, cx + 5.6, cy + 3.4, 0.6), cx, cy, degrees)
    frame = rotated(rounded_rect(cx - 4.5, cy - 2.3, cx + 4.5, cy + 2.3, 0.4), cx, cy, degrees)
    inner = rotated(rounded_rect(cx - 3.7, cy - 1.5, cx + 3.7, cy + 1.5, 0.3), cx, cy, degrees)
    seal = rotated(lambda x, y: math.hypot(x - cx, y - cy) - 1.3, cx, cy, degrees)
    return [
        (grown(paper, 0.8), BLACK),
        (paper, GREEN),
        (frame, LIME),
        (inner, GREEN),
        (seal, LIME),
    ]


def design():
    """Painter's order: later shapes cover earlier ones."""
    shapes = []
    # Notes first, so the box covers their inner ends.
    shapes += banknote(6.6, 19.0, 24)
    shapes += banknote(25.6, 16.5, -18)
    shapes += banknote(25.9, 22.8, 8)

    # A flat carrying handle with rounded corners, like a cash box's.
    handle = stroke([(11.0, 11.0)] + arc(13.2, 8.2, 2.2, 180, 90, 8)
                    + arc(18.8, 8.2, 2.2, 90, 0, 8) + [(21.0, 11.0)], 2.0)
    shapes += [(grown(handle, 0.9), BLACK), (handle, MAROON)]

    box = rounded_rect(5.5, 10.5, 26.5, 29.5, 2.2)
    shapes += [(grown(box, 0.9), BLACK), (box, RED)]
    # The lid's edge and the shaded bottom give the box its depth.
    shapes += [(rounded_rect(6.5, 13.0, 25.5, 13.9, 0.3), MAROON)]
    shapes += [(rounded_rect(6.0, 27.4, 26.0, 29.0, 1.0), MAROON)]
    shapes += [(rounded_rect(7.2, 11.3, 15.5, 12.2, 0.4), WHITE)]

    # The dollar sign: an S from two arcs and a bar through it.
    s_curve = arc(16, 17.0, 3.4, 25, 270) + arc(16, 23.8, 3.4, 90, -155)[1:]
    dollar = union(stroke(s_curve, 2.7), rounded_rect(15.0, 12.2, 17.0, 28.6, 0.5))
    shapes += [(grown(dollar, 0.9), BLACK), (dollar, LIME)]
    return shapes


def render(size, shapes, samples):
    """Returns rows of (r, g, b, a) floats, colours not premultiplied."""
    scale = 32.0 / size
    offsets = [(i + 0.5) / samples for i in range(samples)]
    rows = []
    for py in range(size):
        row = []
        for px in range(size):
            r = g = b = covered = 0
            for oy in offsets:
                y = (py + oy) * scale
                for ox in offsets:
                    x = (px + ox) * scale
                    colour = None
                    for sdf, c in reversed(shapes):
                        if sdf(x, y) <= 0:
                            colour = c
                            break
                    if colour is not None:
                        r, g, b, covered = r + colour[0], g + colour[1], b + colour[2], covered + 1
            n = samples * samples
            if covered:
                row.append((r / covered, g / covered, b / covered, covered / n))
            else:
                row.append((0.0, 0.0, 0.0, 0.0))
        rows.append(row)
    return rows


def nearest_vga(r, g, b):
    return min(range(16), key=lambda i: (VGA[i][0] - r) ** 2 + (VGA[i][1] - g) ** 2 + (VGA[i][2] - b) ** 2)


def write_png(path, rows):
    size = len(rows)
    raw = bytearray()
    for row in rows:
        raw.append(0)
        for r, g, b, a in row:
            raw += bytes((round(r), round(g), round(b), round(a * 255)))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

    png = b"\x89PNG\r\n\x1a\n"
    png += chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(bytes(raw), 9))
    png += chunk(b"IEND", b"")
    Path(path).write_bytes(png)


def write_ico(path, rows):
    """One 32 x 32 image, 4 bits per pixel, with a 1-bit AND mask."""
    size = len(rows)
    xor, mask = bytearray(), bytearray()
    # Bitmaps are stored bottom row first; every row is padded to 4 bytes.
    for row in reversed(rows):
        indices = [nearest_vga(r, g, b) if a >= 0.5 else 0 for r, g, b, a in row]
        xor_row = bytearray((indices[i] << 4) | indices[i + 1] for i in range(0, size, 2))
        xor += xor_row + bytes(-len(xor_row) % 4)
        bits = [1 if a < 0.5 else 0 for *_, a in row]
        mask_row = bytearray(
            sum(bit << (7 - j) for j, bit in enumerate(bits[i:i + 8])) for i in range(0, size, 8))
        mask += mask_row + bytes(-len(mask_row) % 4)
    palette = b"".join(bytes((b, g, r, 0)) for r, g, b in VGA)
    # The header's height counts the colour bitmap and the mask together.
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 4, 0, len(xor) + len(mask), 0, 0, 16, 0)
    image = header + palette + bytes(xor) + bytes(mask)
    directory = struct.pack("<HHH", 0, 1, 1)
    entry = struct.pack("<BBBBHHII", size, size, 16, 0, 1, 4, len(image), 6 + 16)
    Path(path).write_bytes(directory + entry + image)


def main(argv):
    if len(argv) != 3:
        sys.exit(__doc__)
    ico_path, icon_dir = Path(argv[1]), Path(argv[2])
    icon_dir.mkdir(parents=True, exist_ok=True)
    shapes = design()
    for size in DESKTOP_SIZES:
        # Small sizes get more samples per pixel: their edges matter most.
        rows = render(size, shapes, 8 if size <= 64 else (3 if size <= 128 else 2))
        write_png(icon_dir / f"zvonkopad-{size}.png", rows)
        if size == 32:
            write_ico(ico_path, rows)


if __name__ == "__main__":
    main(sys.argv)
