#!/usr/bin/env python3
"""Draws the high-score panel's skill pictures: one 16 x 16 picture per skill, stacked top to bottom
in the skill index order of the lite high-score page (1 Attack to 23 Construction) into one
picture, src/panels/pictures/skills.rgba: plain 8-bit RGBA rows, which the program takes as they
are (no image decoder to start); --png FILE also writes the same picture as a PNG to look at.

Each picture is a few flat shapes in bright colours (the panels are dark), drawn on a 16-unit
grid, rendered 8 times larger and averaged down so the edges are smooth. Run it again after
changing a drawing; the picture file and this script are committed together.

    python3 scripts/draw-skill-pictures.py
"""

import math
import os
import struct
import sys
import zlib

SIZE = 16
SCALE = 8
OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "src", "panels", "pictures")


def rgb(text):
    return tuple(int(text[i:i + 2], 16) for i in (1, 3, 5))


# ---- Shapes: predicates on a point of the 16-unit grid ----

def circle(cx, cy, r):
    return lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def ellipse(cx, cy, rx, ry, degrees=0.0):
    a = math.radians(degrees)
    c, s = math.cos(a), math.sin(a)

    def inside(x, y):
        dx, dy = x - cx, y - cy
        u, v = dx * c + dy * s, -dx * s + dy * c
        return (u / rx) ** 2 + (v / ry) ** 2 <= 1.0
    return inside


def rect(x0, y0, w, h):
    return lambda x, y: x0 <= x <= x0 + w and y0 <= y <= y0 + h


def polygon(points):
    def inside(x, y):
        hit = False
        n = len(points)
        for i in range(n):
            (x1, y1), (x2, y2) = points[i], points[(i + 1) % n]
            if (y1 > y) != (y2 > y) and x < (x2 - x1) * (y - y1) / (y2 - y1) + x1:
                hit = not hit
        return hit
    return inside


def line(x1, y1, x2, y2, width):
    """A stroke with round ends."""
    dx, dy = x2 - x1, y2 - y1
    length2 = dx * dx + dy * dy

    def inside(x, y):
        t = 0.0 if length2 == 0 else max(0.0, min(1.0, ((x - x1) * dx + (y - y1) * dy) / length2))
        px, py = x1 + t * dx, y1 + t * dy
        return (x - px) ** 2 + (y - py) ** 2 <= (width / 2) ** 2
    return inside


def polyline(points, width):
    parts = [line(*points[i], *points[i + 1], width) for i in range(len(points) - 1)]
    return lambda x, y: any(p(x, y) for p in parts)


def arc(cx, cy, r, width, start, end):
    """A stroke along a circle, from start to end degrees (counter-clockwise, y down)."""
    def inside(x, y):
        d = math.hypot(x - cx, y - cy)
        if abs(d - r) > width / 2:
            return False
        a = math.degrees(math.atan2(cy - y, x - cx)) % 360
        return (a - start) % 360 <= (end - start) % 360
    return inside


def star(cx, cy, outer, inner, points, degrees=-90.0):
    corners = []
    for i in range(points * 2):
        r = outer if i % 2 == 0 else inner
        a = math.radians(degrees + i * 180.0 / points)
        corners.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return polygon(corners)


def both(a, b):
    return lambda x, y: a(x, y) and b(x, y)


CLEAR = None  # paints transparency (holes)


# ---- The pictures: (file name, [(shape, colour), ...]) painted in order ----

STEEL, STEEL_DARK, GOLD, WOOD = "#dfe6ee", "#98a4b2", "#e8b530", "#b07a3a"

PICTURES = [
    ("attack", [  # a sword
        (line(4.6, 11.4, 13.6, 2.4, 2.4), STEEL),
        (line(5.2, 10.8, 13.0, 3.0, 0.6), STEEL_DARK),
        (line(2.8, 8.8, 7.2, 13.2, 1.7), GOLD),
        (line(4.2, 11.8, 2.2, 13.8, 1.5), WOOD),
        (circle(1.9, 14.1, 1.2), GOLD),
    ]),
    ("defence", [  # a shield with a cross
        (polygon([(2.2, 2.2), (13.8, 2.2), (13.8, 7.6), (12.6, 10.4), (8.0, 14.8), (3.4, 10.4), (2.2, 7.6)]), "#c8d6ee"),
        (polygon([(3.4, 3.4), (12.6, 3.4), (12.6, 7.5), (11.6, 9.8), (8.0, 13.2), (4.4, 9.8), (3.4, 7.5)]), "#3f74c8"),
        (rect(7.3, 3.4, 1.4, 9.4), "#c8d6ee"),
        (rect(3.4, 6.3, 9.2, 1.4), "#c8d6ee"),
    ]),
    ("strength", [  # a dumbbell
        (line(3.0, 8.0, 13.0, 8.0, 1.4), "#c8c8c8"),
        (rect(2.6, 3.6, 2.6, 8.8), "#d0503c"),
        (rect(10.8, 3.6, 2.6, 8.8), "#d0503c"),
        (rect(0.8, 5.6, 1.8, 4.8), "#e88a6a"),
        (rect(13.4, 5.6, 1.8, 4.8), "#e88a6a"),
    ]),
    ("hitpoints", [  # a heart
        (circle(5.3, 5.9, 3.3), "#e23b3b"),
        (circle(10.7, 5.9, 3.3), "#e23b3b"),
        (polygon([(2.2, 7.0), (13.8, 7.0), (8.0, 14.2)]), "#e23b3b"),
        (circle(4.6, 4.9, 1.0), "#ffa0a0"),
    ]),
    ("ranged", [  # a bow with an arrow
        (arc(1.6, 8.0, 7.2, 1.5, -62, 62), WOOD),
        (line(5.0, 1.7, 5.0, 14.3, 0.5), "#e8e8e8"),
        (line(3.0, 8.0, 13.0, 8.0, 0.9), "#e0e0e0"),
        (polygon([(15.2, 8.0), (12.4, 6.3), (12.4, 9.7)]), STEEL),
        (polygon([(1.6, 6.4), (4.2, 8.0), (1.6, 9.6), (2.6, 8.0)]), "#e04a4a"),
    ]),
    ("prayer", [  # a shining star
        (star(8.0, 8.0, 7.6, 1.9, 4), "#fff2a8"),
        (star(8.0, 8.0, 4.6, 1.5, 4, -45.0), "#e8c84a"),
        (circle(8.0, 8.0, 1.6), "#ffffff"),
    ]),
    ("magic", [  # a wizard's hat with stars
        (polygon([(8.6, 0.8), (3.6, 12.0), (12.4, 12.0)]), "#9060e0"),
        (ellipse(8.0, 12.4, 7.0, 2.0), "#b48cf0"),
        (star(8.2, 7.2, 1.9, 0.7, 4), "#ffe060"),
        (circle(6.6, 10.0, 0.7), "#ffe060"),
        (circle(9.8, 4.6, 0.6), "#ffe060"),
    ]),
    ("cooking", [  # a steaming pot
        (polyline([(5.2, 4.6), (6.0, 3.2), (5.2, 1.6)], 0.8), "#d8d8d8"),
        (polyline([(8.0, 4.6), (8.8, 3.2), (8.0, 1.6)], 0.8), "#d8d8d8"),
        (polyline([(10.8, 4.6), (11.6, 3.2), (10.8, 1.6)], 0.8), "#d8d8d8"),
        (rect(3.0, 7.0, 10.0, 4.6), "#c8783a"),
        (ellipse(8.0, 11.6, 5.0, 2.6), "#c8783a"),
        (rect(2.0, 5.8, 12.0, 1.8), "#f0a868"),
        (line(0.8, 8.2, 2.8, 8.2, 1.3), "#f0a868"),
        (line(13.2, 8.2, 15.2, 8.2, 1.3), "#f0a868"),
    ]),
    ("woodcutting", [  # a tree
        (rect(6.9, 9.0, 2.2, 6.2), "#9a6530"),
        (circle(8.0, 6.0, 4.4), "#3fae4a"),
        (circle(4.8, 8.2, 2.9), "#3fae4a"),
        (circle(11.2, 8.2, 2.9), "#3fae4a"),
        (circle(6.6, 4.6, 1.4), "#74d47c"),
    ]),
    ("fletching", [  # an arrow with feathers
        (line(3.4, 12.6, 12.6, 3.4, 1.1), "#d0a060"),
        (polygon([(15.0, 1.0), (10.8, 2.6), (13.4, 5.2)]), STEEL),
        (polygon([(5.4, 10.6), (3.0, 9.2), (1.2, 11.2), (3.4, 12.6)]), "#e04a4a"),
        (polygon([(5.4, 10.6), (6.8, 13.0), (4.8, 14.8), (3.4, 12.6)]), "#e04a4a"),
    ]),
    ("fishing", [  # a fish
        (polygon([(10.6, 8.0), (15.2, 4.2), (15.2, 11.8)]), "#3a88c8"),
        (ellipse(6.8, 8.0, 5.6, 3.4), "#5ab4ec"),
        (polygon([(5.2, 5.0), (8.8, 3.0), (9.0, 5.4)]), "#3a88c8"),
        (circle(3.8, 7.2, 0.9), "#0c1a24"),
    ]),
    ("firemaking", [  # a flame
        (circle(8.0, 10.6, 4.4), "#f0781e"),
        (polygon([(3.7, 10.2), (12.3, 10.2), (8.8, 0.8)]), "#f0781e"),
        (polygon([(11.4, 8.0), (13.2, 4.6), (12.4, 10.0)]), "#f0781e"),
        (circle(8.0, 11.4, 2.6), "#ffd84a"),
        (polygon([(5.5, 11.2), (10.5, 11.2), (8.4, 5.0)]), "#ffd84a"),
    ]),
    ("crafting", [  # a cut gem
        (polygon([(4.0, 5.6), (6.2, 2.8), (9.8, 2.8), (12.0, 5.6), (8.0, 14.2)]), "#38c8c0"),
        (polygon([(4.0, 5.6), (12.0, 5.6), (8.0, 14.2)]), "#24a29c"),
        (polygon([(6.2, 2.8), (9.8, 2.8), (8.8, 5.6), (7.2, 5.6)]), "#a8f4ee"),
        (line(4.2, 5.6, 11.8, 5.6, 0.5), "#a8f4ee"),
    ]),
    ("smithing", [  # an anvil
        (polygon([(0.6, 5.4), (4.0, 4.6), (4.0, 7.4)]), "#aab3bd"),
        (polygon([(3.6, 4.6), (14.6, 4.6), (14.6, 7.2), (11.4, 8.0), (10.2, 10.6), (12.6, 13.4), (3.4, 13.4),
                  (5.8, 10.6), (4.8, 8.0), (3.6, 7.2)]), "#aab3bd"),
        (rect(3.6, 4.6, 11.0, 1.0), "#e0e6ec"),
    ]),
    ("mining", [  # a pickaxe
        (line(8.0, 4.0, 8.0, 15.0, 1.5), WOOD),
        (arc(8.0, 12.0, 9.0, 1.8, 40, 140), "#c8ced6"),
    ]),
    ("herblore", [  # a potion flask
        (rect(6.4, 1.4, 3.2, 4.2), "#cfe8f0"),
        (circle(8.0, 10.3, 4.8), "#cfe8f0"),
        (circle(8.0, 10.3, 3.8), "#27444e"),
        (both(circle(8.0, 10.3, 3.8), rect(0, 9.4, 16, 7)), "#4ac060"),
        (rect(7.2, 2.4, 1.6, 3.6), "#27444e"),
        (circle(6.6, 11.2, 0.7), "#9aeaa6"),
    ]),
    ("agility", [  # a runner
        (circle(10.4, 2.8, 1.8), "#f0c060"),
        (line(9.6, 5.0, 7.6, 9.4, 1.8), "#f0c060"),
        (polyline([(5.2, 7.0), (9.0, 6.0), (12.0, 7.8)], 1.2), "#f0c060"),
        (polyline([(7.6, 9.4), (10.6, 11.4), (11.2, 14.6)], 1.3), "#f0c060"),
        (polyline([(7.6, 9.4), (5.6, 12.2), (2.6, 12.4)], 1.3), "#f0c060"),
    ]),
    ("thieving", [  # a robber's mask
        (ellipse(4.9, 8.0, 4.2, 3.1), "#d8d8d8"),
        (ellipse(11.1, 8.0, 4.2, 3.1), "#d8d8d8"),
        (ellipse(4.9, 8.0, 3.4, 2.3), "#5a4a78"),
        (ellipse(11.1, 8.0, 3.4, 2.3), "#5a4a78"),
        (rect(7.0, 6.4, 2.0, 2.2), "#5a4a78"),
        (ellipse(4.9, 8.0, 1.5, 0.9), CLEAR),
        (ellipse(11.1, 8.0, 1.5, 0.9), CLEAR),
    ]),
    ("slayer", [  # a skull
        (circle(8.0, 6.8, 5.4), "#ece6d6"),
        (rect(5.2, 9.0, 5.6, 4.8), "#ece6d6"),
        (circle(5.9, 7.4, 1.4), "#1c1c1c"),
        (circle(10.1, 7.4, 1.4), "#1c1c1c"),
        (polygon([(8.0, 9.0), (7.1, 10.8), (8.9, 10.8)]), "#1c1c1c"),
        (line(6.8, 12.0, 6.8, 13.8, 0.6), "#1c1c1c"),
        (line(8.0, 12.0, 8.0, 13.8, 0.6), "#1c1c1c"),
        (line(9.2, 12.0, 9.2, 13.8, 0.6), "#1c1c1c"),
    ]),
    ("farming", [  # a sprout in the soil
        (ellipse(8.0, 13.6, 6.2, 1.9), "#9a6530"),
        (line(8.0, 13.0, 8.0, 6.2, 1.1), "#4ab84a"),
        (ellipse(5.2, 6.4, 3.2, 1.6, 30), "#5ad05a"),
        (ellipse(10.8, 5.0, 3.2, 1.6, -30), "#5ad05a"),
    ]),
    ("runecrafting", [  # a rune stone
        (circle(8.0, 8.0, 6.8), "#b4b4c6"),
        (circle(8.0, 8.0, 5.6), "#6c6c88"),
        (line(8.0, 3.6, 8.0, 12.4, 1.2), "#8ae6ff"),
        (line(8.0, 4.2, 11.0, 7.0, 1.2), "#8ae6ff"),
        (line(8.0, 8.2, 5.2, 11.0, 1.2), "#8ae6ff"),
    ]),
    ("hunter", [  # a paw print
        (ellipse(8.0, 10.6, 3.6, 3.0), "#dcae7c"),
        (circle(3.8, 6.6, 1.5), "#dcae7c"),
        (circle(6.5, 3.8, 1.6), "#dcae7c"),
        (circle(9.5, 3.8, 1.6), "#dcae7c"),
        (circle(12.2, 6.6, 1.5), "#dcae7c"),
    ]),
    ("construction", [  # a house
        (rect(3.4, 7.6, 9.2, 7.0), "#e6cc94"),
        (polygon([(8.0, 1.2), (0.8, 8.2), (15.2, 8.2)]), "#d05040"),
        (rect(6.8, 10.2, 2.4, 4.4), "#8a5426"),
        (rect(10.0, 9.4, 1.8, 1.8), "#7ab0e0"),
    ]),
]


def render(shapes):
    big = SIZE * SCALE
    pixels = [[None] * big for _ in range(big)]
    for shape, colour in shapes:
        paint = "clear" if colour is CLEAR else rgb(colour)
        for j in range(big):
            y = (j + 0.5) / SCALE
            row = pixels[j]
            for i in range(big):
                if shape((i + 0.5) / SCALE, y):
                    row[i] = None if paint == "clear" else paint
    # Average each SCALE x SCALE block; colour weighted by coverage, alpha by coverage.
    out = []
    for y in range(SIZE):
        row = bytearray()
        for x in range(SIZE):
            r = g = b = n = 0
            for j in range(y * SCALE, (y + 1) * SCALE):
                for i in range(x * SCALE, (x + 1) * SCALE):
                    p = pixels[j][i]
                    if p is not None:
                        r, g, b, n = r + p[0], g + p[1], b + p[2], n + 1
            if n:
                row += bytes((r // n, g // n, b // n, round(255 * n / (SCALE * SCALE))))
            else:
                row += bytes(4)
        out.append(bytes(row))
    return out


def png(rows, width, height):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    raw = b"".join(b"\x00" + r for r in rows)
    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")


def main():
    rows = []
    for _name, shapes in PICTURES:
        rows += render(shapes)
    os.makedirs(OUT, exist_ok=True)
    with open(os.path.join(OUT, "skills.rgba"), "wb") as f:
        f.write(b"".join(rows))
    if len(sys.argv) == 3 and sys.argv[1] == "--png":
        with open(sys.argv[2], "wb") as f:
            f.write(png(rows, SIZE, SIZE * len(PICTURES)))
    print("%d pictures in %s" % (len(PICTURES), os.path.normpath(os.path.join(OUT, "skills.rgba"))))


if __name__ == "__main__":
    main()
