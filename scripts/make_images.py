#!/usr/bin/env python3
"""Draws the plug-in's button images and writes them as PNG files into data/.

Ribbon: batch, runtime (status), reset and export, each 32 x 32 and as
*_small 16 x 16; category window: open and save, 16 x 16. The pictures are
simple shapes in a unit square, rendered with 4 x 4 supersampling; the PNG
writer needs nothing beyond the standard library. Run from anywhere:
    python3 scripts/make_images.py
"""
import math
import os
import struct
import zlib

SAMPLES = 4


def png_bytes(width, height, rgba):
    raw = b"".join(b"\x00" + bytes(rgba[y * width * 4:(y + 1) * width * 4]) for y in range(height))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")


# Shapes: functions (x, y) -> inside, in the unit square (y downwards).
def rect(x0, y0, x1, y1):
    return lambda x, y: x0 <= x <= x1 and y0 <= y <= y1


def circle(cx, cy, r):
    return lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def arc(cx, cy, r0, r1, a0, a1):
    """A ring between radii r0 and r1 from angle a0 to a1 (degrees, clockwise from east)."""
    def inside(x, y):
        d = math.hypot(x - cx, y - cy)
        if not r0 <= d <= r1:
            return False
        a = math.degrees(math.atan2(y - cy, x - cx)) % 360
        return (a0 <= a <= a1) if a0 <= a1 else (a >= a0 or a <= a1)
    return inside


def polygon(points):
    def inside(x, y):
        hit = False
        j = len(points) - 1
        for i, (xi, yi) in enumerate(points):
            xj, yj = points[j]
            if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
                hit = not hit
            j = i
        return hit
    return inside


def line(x0, y0, x1, y1, width):
    def inside(x, y):
        dx, dy = x1 - x0, y1 - y0
        t = max(0.0, min(1.0, ((x - x0) * dx + (y - y0) * dy) / (dx * dx + dy * dy)))
        return math.hypot(x - (x0 + t * dx), y - (y0 + t * dy)) <= width / 2
    return inside


def render(size, layers):
    """layers: (shape, (r, g, b)) painted in order over a transparent ground."""
    out = bytearray(size * size * 4)
    for py in range(size):
        for px in range(size):
            r = g = b = a = 0.0
            for shape, colour in layers:
                cover = 0
                for sy in range(SAMPLES):
                    for sx in range(SAMPLES):
                        if shape((px + (sx + 0.5) / SAMPLES) / size, (py + (sy + 0.5) / SAMPLES) / size):
                            cover += 1
                if not cover:
                    continue
                f = cover / (SAMPLES * SAMPLES)
                # Source over, premultiplied.
                r = colour[0] * f + r * (1 - f)
                g = colour[1] * f + g * (1 - f)
                b = colour[2] * f + b * (1 - f)
                a = f + a * (1 - f)
            i = (py * size + px) * 4
            if a > 0:
                out[i:i + 4] = bytes((round(r / a), round(g / a), round(b / a), round(a * 255)))
    return out


OUTLINE = (60, 60, 70)

PICTURES = {
    # Three stacked crates: a batch of elements.
    "batch": [
        (rect(0.06, 0.56, 0.48, 0.94), OUTLINE), (rect(0.10, 0.60, 0.44, 0.90), (230, 140, 40)),
        (rect(0.52, 0.56, 0.94, 0.94), OUTLINE), (rect(0.56, 0.60, 0.90, 0.90), (70, 150, 220)),
        (rect(0.29, 0.14, 0.71, 0.52), OUTLINE), (rect(0.33, 0.18, 0.67, 0.48), (90, 180, 90)),
    ],
    # A green disc with a check mark: the status of an element.
    "runtime": [
        (circle(0.5, 0.5, 0.45), (40, 120, 60)), (circle(0.5, 0.5, 0.39), (80, 180, 90)),
        (line(0.28, 0.52, 0.44, 0.68, 0.11), (255, 255, 255)), (line(0.44, 0.68, 0.74, 0.34, 0.11), (255, 255, 255)),
    ],
    # A circular arrow: back to the model's own colours.
    "reset": [
        (arc(0.5, 0.52, 0.24, 0.38, 300, 210), (50, 100, 190)),
        (polygon([(0.02, 0.36), (0.40, 0.36), (0.21, 0.62)]), (50, 100, 190)),
    ],
    # A sheet with lines and an arrow leaving it: the export.
    "export": [
        (polygon([(0.10, 0.06), (0.52, 0.06), (0.66, 0.20), (0.66, 0.94), (0.10, 0.94)]), OUTLINE),
        (polygon([(0.14, 0.10), (0.50, 0.10), (0.62, 0.22), (0.62, 0.90), (0.14, 0.90)]), (255, 255, 255)),
        (rect(0.20, 0.32, 0.54, 0.37), (150, 150, 160)), (rect(0.20, 0.46, 0.54, 0.51), (150, 150, 160)),
        (rect(0.20, 0.74, 0.54, 0.79), (150, 150, 160)),
        (rect(0.40, 0.55, 0.74, 0.69), (200, 70, 50)),
        (polygon([(0.72, 0.44), (0.98, 0.62), (0.72, 0.80)]), (200, 70, 50)),
    ],
    # A yellow folder: open a file.
    "open": [
        (polygon([(0.04, 0.18), (0.38, 0.18), (0.46, 0.28), (0.92, 0.28), (0.92, 0.88), (0.04, 0.88)]), (150, 110, 20)),
        (polygon([(0.08, 0.22), (0.36, 0.22), (0.44, 0.32), (0.88, 0.32), (0.88, 0.84), (0.08, 0.84)]), (240, 200, 80)),
        (polygon([(0.16, 0.46), (0.98, 0.46), (0.86, 0.88), (0.04, 0.88)]), (150, 110, 20)),
        (polygon([(0.19, 0.50), (0.93, 0.50), (0.83, 0.84), (0.09, 0.84)]), (250, 220, 110)),
    ],
    # A floppy disk: save a file.
    "save": [
        (polygon([(0.06, 0.06), (0.80, 0.06), (0.94, 0.20), (0.94, 0.94), (0.06, 0.94)]), (40, 70, 140)),
        (rect(0.22, 0.06, 0.72, 0.36), (225, 230, 240)), (rect(0.56, 0.12, 0.66, 0.32), (40, 70, 140)),
        (rect(0.18, 0.52, 0.82, 0.94), (255, 255, 255)), (rect(0.26, 0.62, 0.74, 0.66), (160, 160, 170)),
        (rect(0.26, 0.74, 0.74, 0.78), (160, 160, 170)),
    ],
}

FILES = [
    ("batch.png", "batch", 32), ("batch_small.png", "batch", 16),
    ("runtime.png", "runtime", 32), ("runtime_small.png", "runtime", 16),
    ("reset.png", "reset", 32), ("reset_small.png", "reset", 16),
    ("export.png", "export", 32), ("export_small.png", "export", 16),
    ("open.png", "open", 16), ("save.png", "save", 16),
]


def main():
    data = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "data")
    for name, picture, size in FILES:
        with open(os.path.join(data, name), "wb") as f:
            f.write(png_bytes(size, size, render(size, PICTURES[picture])))
        print(name, size, "x", size)


if __name__ == "__main__":
    main()
