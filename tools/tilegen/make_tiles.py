#!/usr/bin/env python3
"""Writes the harbour tileset and its three parallax backdrops into data/art (flat vector, dark
outline, two-tone shading, the start screen's palette). Edit and rerun:
    python3 tools/tilegen/make_tiles.py
Tiles are 64 px, 8 columns by 2 rows; their meaning is listed in TILES below and used by
make_courses.py.
"""
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "data", "art")
INK = "#10151F"
NAVY, NAVY2, NAVY3 = "#1B2230", "#26303F", "#1C2236"
STEEL, STEEL2, STEEL3 = "#8896A8", "#5E7690", "#3C5068"
BRASS, BRASS2, BRASS3, BRASS4 = "#E8C36A", "#D9A441", "#B07F2C", "#7A5420"
DUSK, BRICK, CREAM = "#E0894A", "#A8432C", "#F2E6C9"

T = 64

# Index -> (name, drawing function of x, y) ------------------------------------------------------


def rect(x, y, w, h, fill, stroke=None, sw=0, rx=0):
    s = f'<rect x="{x}" y="{y}" width="{w}" height="{h}" fill="{fill}"'
    if rx:
        s += f' rx="{rx}"'
    if stroke:
        s += f' stroke="{stroke}" stroke-width="{sw}"'
    return s + "/>"


def stone(x, y, variant):
    out = [rect(x, y, T, T, NAVY2)]
    # Two courses of blocks, offset by half a block on the second.
    for row, dx in ((0, 0), (1, 16 if variant else 32)):
        yy = y + row * 32
        for bx in range(-32, T, 32):
            x0 = max(x, x + bx + dx)
            x1 = min(x + T, x + bx + dx + 32)
            if x1 - x0 > 2:
                out.append(rect(x0 + 1, yy + 1, x1 - x0 - 2, 30, STEEL3 if (bx // 32 + row + variant) % 2 else NAVY2))
                out.append(rect(x0 + 1, yy + 24, x1 - x0 - 2, 7, NAVY))
    return out


def dock_top(x, y, edge):
    out = stone(x, y, 0)
    # Planks on top, a brass rim.
    out.append(rect(x, y, T, 18, BRASS3))
    out.append(rect(x, y, T, 6, BRASS))
    for px in range(0, T, 16):
        out.append(rect(x + px, y + 6, 1.5, 12, BRASS4))
    out.append(rect(x, y + 17, T, 3, INK))
    if edge == "left":
        out.append(rect(x, y, 5, T, INK))
    if edge == "right":
        out.append(rect(x + T - 5, y, 5, T, INK))
    return out


def crate(x, y):
    return [rect(x + 3, y + 3, T - 6, T - 6, BRASS2, INK, 4, 3), rect(x + 11, y + 11, T - 22, T - 22, BRASS3, BRASS4, 3),
            f'<path d="M{x+12} {y+T-12} L{x+T-12} {y+12}" stroke="{BRASS4}" stroke-width="6"/>']


def girder(x, y, part):
    out = [rect(x, y + 6, T, 20, STEEL2, INK, 3), rect(x, y + 6, T, 6, STEEL)]
    for k in range(0, T, 16):
        out.append(f'<circle cx="{x + k + 8}" cy="{y + 18}" r="3" fill="{INK}"/>')
    if part == "left":
        out.append(rect(x, y + 6, 6, 20, INK))
    if part == "right":
        out.append(rect(x + T - 6, y + 6, 6, 20, INK))
    return out


def water(x, y):
    return [rect(x, y, T, T, NAVY3), rect(x, y + 10, T, 4, STEEL3), rect(x + 10, y + 34, 30, 3, STEEL3)]


def brick(x, y):
    out = [rect(x, y, T, T, BRICK)]
    for row in range(4):
        yy = y + row * 16
        out.append(rect(x, yy + 14, T, 2, "#6E2A1C"))
        off = 0 if row % 2 else 16
        for bx in range(off, T, 32):
            out.append(rect(x + bx, yy, 2, 14, "#6E2A1C"))
    return out


def window(x, y):
    return brick(x, y) + [rect(x + 14, y + 10, 36, 44, INK), rect(x + 18, y + 14, 28, 36, BRASS), rect(x + 31, y + 14, 2, 36, BRASS3)]


def barrel(x, y):
    return [rect(x + 12, y + 6, 40, T - 8, BRICK, INK, 4, 8), rect(x + 12, y + 18, 40, 5, "#6E2A1C"),
            rect(x + 12, y + 40, 40, 5, "#6E2A1C")]


def post(x, y):
    return [rect(x + 24, y, 16, T, BRASS4, INK, 3), rect(x + 20, y, 24, 8, BRASS3, INK, 3)]


def rope(x, y):
    return [f'<circle cx="{x+32}" cy="{y+40}" r="20" fill="{CREAM}" stroke="{INK}" stroke-width="4"/>',
            f'<circle cx="{x+32}" cy="{y+40}" r="10" fill="none" stroke="{BRASS3}" stroke-width="3"/>']


TILES = [
    ("dock_left", lambda x, y: dock_top(x, y, "left")),
    ("dock", lambda x, y: dock_top(x, y, "")),
    ("dock_right", lambda x, y: dock_top(x, y, "right")),
    ("stone", lambda x, y: stone(x, y, 0)),
    ("stone2", lambda x, y: stone(x, y, 1)),
    ("crate", crate),
    ("water", water),
    ("post", post),
    ("girder_left", lambda x, y: girder(x, y, "left")),
    ("girder", lambda x, y: girder(x, y, "")),
    ("girder_right", lambda x, y: girder(x, y, "right")),
    ("brick", brick),
    ("window", window),
    ("barrel", barrel),
    ("rope", rope),
    ("empty", lambda x, y: []),
]


def tileset():
    parts = [f'<svg xmlns="http://www.w3.org/2000/svg" width="{8*T}" height="{2*T}" viewBox="0 0 {8*T} {2*T}">']
    for i, (_, draw) in enumerate(TILES):
        parts += draw((i % 8) * T, (i // 8) * T)
    parts.append("</svg>")
    return "\n".join(parts) + "\n"


def sky():
    # Bands from the top down. Each one stops a little past the top of the next (pad, enough
    # for the next band's soft top row down to a 96-pixel-wide picture) instead of running to
    # the bottom: the same pixels, but the rasteriser fills each row about once, not three times.
    w, h = 1920, 1080
    pad = 20
    p = [f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">',
         rect(0, 0, w, 260 + pad, NAVY3), rect(0, 260, w, 170 + pad, NAVY2), rect(0, 430, w, 90 + pad, DUSK),
         f'<circle cx="1380" cy="520" r="120" fill="{BRASS}"/>', rect(0, 520, w, 560, DUSK)]
    for i in range(9):
        p.append(rect(100 + i * 210, 120 + (i * 53) % 180, 4, 4, CREAM))
    p.append("</svg>")
    return "\n".join(p) + "\n"


def far():
    # Water and cranes in the distance: low contrast, repeats sideways.
    w, h = 1920, 420
    p = [f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">']
    for cx in (200, 860, 1500):
        p.append(rect(cx, 20, 22, 320, STEEL3))
        p.append(f'<path d="M{cx-120} 30 L{cx+260} 30 L{cx+260} 46 L{cx-120} 46 Z" fill="{STEEL3}"/>')
        p.append(rect(cx + 200, 46, 4, 110, STEEL3))
        p.append(rect(cx + 186, 156, 32, 22, STEEL3))
    for i in range(12):
        p.append(rect(i * 160, 250 - (i * 37) % 60, 150, 100 + (i * 37) % 60, NAVY2))
    p.append(rect(0, 340, w, 80, NAVY3))
    p.append(rect(0, 352, w, 4, STEEL3))
    p.append("</svg>")
    return "\n".join(p) + "\n"


def mid():
    # Warehouses with lit windows, repeats sideways.
    w, h = 1920, 560
    p = [f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">']
    x = 0
    k = 0
    while x < w:
        bw = 300 + (k * 71) % 160
        top = 250 + (k * 53) % 120
        p.append(f'<path d="M{x} {h} L{x} {top} L{x + bw/2} {top - 50} L{x + bw} {top} L{x + bw} {h} Z" fill="{NAVY}" stroke="{INK}" stroke-width="4"/>')
        for wx in range(int(x) + 30, int(x + bw) - 40, 60):
            for wy in range(top + 40, h - 60, 90):
                p.append(rect(wx, wy, 24, 34, BRASS3 if (wx + wy) % 3 else NAVY2))
        x += bw + 40
        k += 1
    p.append("</svg>")
    return "\n".join(p) + "\n"


def main():
    os.makedirs(os.path.join(ROOT, "tiles"), exist_ok=True)
    os.makedirs(os.path.join(ROOT, "backdrops"), exist_ok=True)
    files = {"tiles/harbour.svg": tileset(), "backdrops/harbour_sky.svg": sky(), "backdrops/harbour_far.svg": far(),
             "backdrops/harbour_mid.svg": mid()}
    for name, text in files.items():
        with open(os.path.join(ROOT, name), "w") as f:
            f.write(text)


if __name__ == "__main__":
    main()
