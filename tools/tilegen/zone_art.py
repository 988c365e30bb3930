#!/usr/bin/env python3
"""Draws the tilesets and three-layer backdrops of the five zones into data/art (flat vector, a
dark outline, two-tone shading, the start screen's palette plus at most three colours per zone).
    python3 tools/tilegen/zone_art.py
Every zone's tileset has the same layout (TILE_NAMES, 8 columns by 3 rows of 64 px), so the map
generator (make_zones.py) places tiles by name whatever the theme:
  row 0  the ground's top (left end, middle, right end), two fills, a platform (left, middle, right)
  row 1  the fill's left and right faces, a back wall, a lit back wall, a pillar, a platform strut,
         a hazard stripe, the liquid's surface
  row 2  eight props of the theme, standing on the tile's bottom edge
"""
import math
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "data", "art")
T = 64
INK = "#10151F"
NAVY, NAVY2, NAVY3 = "#1B2230", "#26303F", "#1C2236"
STEEL, STEEL2, STEEL3 = "#8896A8", "#5E7690", "#3C5068"
BRASS, BRASS2, BRASS3, BRASS4 = "#E8C36A", "#D9A441", "#B07F2C", "#7A5420"
DUSK, BRICK, CREAM = "#E0894A", "#A8432C", "#F2E6C9"
OLIVE, OLIVE2 = "#6B7F3A", "#4F5F2C"

TILE_NAMES = [
    "top_l", "top", "top_r", "fill", "fill2", "plat_l", "plat", "plat_r",
    "side_l", "side_r", "wall", "wall_lit", "pillar", "strut", "stripe", "liquid",
    "prop1", "prop2", "prop3", "prop4", "prop5", "prop6", "prop7", "prop8",
]


def gid(name):
    """The tile's id in a map whose zone tileset starts at gid 1."""
    return TILE_NAMES.index(name) + 1


# Drawing helpers -------------------------------------------------------------------------------

def rect(x, y, w, h, fill, stroke=None, sw=0, rx=0, op=None):
    s = f'<rect x="{x:g}" y="{y:g}" width="{w:g}" height="{h:g}" fill="{fill}"'
    if rx:
        s += f' rx="{rx:g}"'
    if stroke:
        s += f' stroke="{stroke}" stroke-width="{sw:g}"'
    if op is not None:
        s += f' opacity="{op:g}"'
    return s + "/>"


def poly(points, fill, stroke=None, sw=0, op=None):
    d = " ".join(f"{x:g},{y:g}" for x, y in points)
    s = f'<polygon points="{d}" fill="{fill}"'
    if stroke:
        s += f' stroke="{stroke}" stroke-width="{sw:g}" stroke-linejoin="round"'
    if op is not None:
        s += f' opacity="{op:g}"'
    return s + "/>"


def circle(cx, cy, r, fill, stroke=None, sw=0, op=None):
    s = f'<circle cx="{cx:g}" cy="{cy:g}" r="{r:g}" fill="{fill}"'
    if stroke:
        s += f' stroke="{stroke}" stroke-width="{sw:g}"'
    if op is not None:
        s += f' opacity="{op:g}"'
    return s + "/>"


def line(x1, y1, x2, y2, stroke, sw):
    return f'<line x1="{x1:g}" y1="{y1:g}" x2="{x2:g}" y2="{y2:g}" stroke="{stroke}" stroke-width="{sw:g}" stroke-linecap="round"/>'


def svg(w, h, parts):
    return "\n".join([f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">']
                     + parts + ["</svg>"]) + "\n"


def blocks(x, y, base, light, dark, variant):
    """Two courses of stone blocks, the second offset by half a block."""
    out = [rect(x, y, T, T, base)]
    for row, dx in ((0, 0), (1, 16 if variant else 32)):
        yy = y + row * 32
        for bx in range(-32, T, 32):
            x0 = max(x, x + bx + dx)
            x1 = min(x + T, x + bx + dx + 32)
            if x1 - x0 > 2:
                out.append(rect(x0 + 1, yy + 1, x1 - x0 - 2, 30, light if (bx // 32 + row + variant) % 2 else base))
                out.append(rect(x0 + 1, yy + 24, x1 - x0 - 2, 7, dark))
    return out


# A theme: colours and the drawings that differ per zone. -----------------------------------------

class Theme:
    name = ""
    backdrop = None  # the backdrops of another theme, else its own
    fill_base, fill_light, fill_dark = NAVY2, STEEL3, NAVY
    rim, rim_light, rim_dark = BRASS3, BRASS, BRASS4
    plat_main, plat_light = STEEL2, STEEL
    wall_main, wall_dark, wall_lit = BRICK, "#6E2A1C", BRASS
    liquid_top, liquid_body = STEEL3, NAVY3

    def fill(self, x, y, variant):
        return blocks(x, y, self.fill_base, self.fill_light, self.fill_dark, variant)

    def top(self, x, y, edge):
        out = self.fill(x, y, 0)
        out.append(rect(x, y, T, 18, self.rim))
        out.append(rect(x, y, T, 6, self.rim_light))
        for px in range(0, T, 16):
            out.append(rect(x + px, y + 6, 1.5, 12, self.rim_dark))
        out.append(rect(x, y + 17, T, 3, INK))
        out += self.edges(x, y, edge)
        return out

    def edges(self, x, y, edge):
        if edge == "left":
            return [rect(x, y, 5, T, INK)]
        if edge == "right":
            return [rect(x + T - 5, y, 5, T, INK)]
        return []

    def side(self, x, y, edge):
        return self.fill(x, y, 1) + self.edges(x, y, edge)

    def plat(self, x, y, part):
        out = [rect(x, y + 6, T, 20, self.plat_main, INK, 3), rect(x, y + 6, T, 6, self.plat_light)]
        for k in range(0, T, 16):
            out.append(circle(x + k + 8, y + 18, 3, INK))
        if part == "left":
            out.append(rect(x, y + 6, 6, 20, INK))
        if part == "right":
            out.append(rect(x + T - 6, y + 6, 6, 20, INK))
        return out

    def wall(self, x, y, lit):
        out = [rect(x, y, T, T, self.wall_main)]
        for row in range(4):
            yy = y + row * 16
            out.append(rect(x, yy + 14, T, 2, self.wall_dark))
            off = 0 if row % 2 else 16
            for bx in range(off, T, 32):
                out.append(rect(x + bx, yy, 2, 14, self.wall_dark))
        if lit:
            out += [rect(x + 14, y + 10, 36, 44, INK), rect(x + 18, y + 14, 28, 36, self.wall_lit),
                    rect(x + 31, y + 14, 2, 36, self.rim)]
        return out

    def pillar(self, x, y):
        return [rect(x + 18, y, 28, T, self.fill_light, INK, 3), rect(x + 18, y, 8, T, self.fill_base),
                rect(x + 14, y + 4, 36, 8, self.rim, INK, 3)]

    def strut(self, x, y):
        return [line(x + 8, y, x + 32, y + T, INK, 9), line(x + 56, y, x + 32, y + T, INK, 9),
                line(x + 8, y, x + 32, y + T, self.plat_main, 5), line(x + 56, y, x + 32, y + T, self.plat_main, 5)]

    def stripe(self, x, y):
        out = [rect(x, y + 20, T, 24, BRASS, INK, 3)]
        for k in range(0, T - 8, 16):
            out.append(poly([(x + k, y + 44), (x + k + 8, y + 44), (x + k + 20, y + 20), (x + k + 12, y + 20)], INK))
        out.append(rect(x, y + 20, T, 24, "none", INK, 3))
        return out

    def liquid(self, x, y):
        return [rect(x, y, T, T, self.liquid_body), rect(x, y + 10, T, 4, self.liquid_top),
                rect(x + 10, y + 34, 30, 3, self.liquid_top)]

    def props(self):
        return [lambda x, y: []] * 8

    # Backdrops: the sky (still), the far layer (lowest contrast) and the mid layer.
    def sky(self):
        return []

    def far(self):
        return []

    def mid(self):
        return []


# Zone 1: harbour docks at dusk ---------------------------------------------------------------------

class Docks(Theme):
    name = "docks"
    backdrop = "harbour"  # the harbour's backdrops (make_tiles.py)

    def props(self):
        def crate(x, y):
            return [rect(x + 4, y + 8, T - 8, T - 8, BRASS2, INK, 4, 3), rect(x + 12, y + 16, T - 24, T - 24, BRASS3, BRASS4, 3),
                    line(x + 13, y + T - 13, x + T - 13, y + 17, BRASS4, 6)]

        def barrel(x, y):
            return [rect(x + 12, y + 8, 40, T - 8, BRICK, INK, 4, 8), rect(x + 12, y + 20, 40, 5, "#6E2A1C"),
                    rect(x + 12, y + 42, 40, 5, "#6E2A1C")]

        def bollard(x, y):
            return [rect(x + 20, y + 28, 24, 36, STEEL3, INK, 3, 4), rect(x + 14, y + 24, 36, 10, STEEL2, INK, 3, 4),
                    rect(x + 24, y + 36, 6, 24, STEEL2)]

        def rope(x, y):
            return [f'<ellipse cx="{x+32}" cy="{y+52}" rx="26" ry="11" fill="{CREAM}" stroke="{INK}" stroke-width="4"/>',
                    f'<ellipse cx="{x+32}" cy="{y+48}" rx="16" ry="6" fill="none" stroke="{BRASS3}" stroke-width="3"/>']

        def lamp(x, y):
            return [rect(x + 29, y + 14, 6, 50, INK), rect(x + 22, y + 4, 20, 14, BRASS, INK, 3, 3),
                    circle(x + 32, y + 11, 10, BRASS, op=0.35)]

        def anchor(x, y):
            return [line(x + 32, y + 14, x + 32, y + 58, INK, 9), line(x + 32, y + 14, x + 32, y + 58, STEEL2, 5),
                    f'<path d="M{x+12} {y+44} Q{x+32} {y+66} {x+52} {y+44}" fill="none" stroke="{INK}" stroke-width="9"/>',
                    f'<path d="M{x+12} {y+44} Q{x+32} {y+66} {x+52} {y+44}" fill="none" stroke="{STEEL2}" stroke-width="5"/>',
                    circle(x + 32, y + 12, 7, "none", INK, 5), line(x + 20, y + 24, x + 44, y + 24, INK, 6)]

        def sacks(x, y):
            return [rect(x + 4, y + 40, 30, 24, CREAM, INK, 3, 9), rect(x + 30, y + 40, 30, 24, "#D8CBA8", INK, 3, 9),
                    rect(x + 17, y + 20, 30, 24, CREAM, INK, 3, 9)]

        def net(x, y):
            out = [poly([(x + 6, y + 64), (x + 20, y + 22), (x + 44, y + 22), (x + 58, y + 64)], NAVY, INK, 3)]
            for k in range(0, 5):
                out.append(line(x + 12 + k * 10, y + 62, x + 22 + k * 5, y + 24, STEEL3, 2))
            return out
        return [crate, barrel, bollard, rope, lamp, anchor, sacks, net]


# Zone 2: the foundry ---------------------------------------------------------------------------

EMBER, SOOT, MOLTEN = "#F2703A", "#2A2226", "#FFD98A"


class Foundry(Theme):
    name = "foundry"
    fill_base, fill_light, fill_dark = "#4A3A3C", "#5E4A48", SOOT
    rim, rim_light, rim_dark = STEEL2, STEEL, STEEL3
    plat_main, plat_light = BRASS4, BRASS3
    wall_main, wall_dark, wall_lit = "#7E3322", "#4E1E14", EMBER
    liquid_top, liquid_body = MOLTEN, EMBER

    def top(self, x, y, edge):
        # Riveted iron deck plates over soot-dark brick.
        out = self.fill(x, y, 0)
        out += [rect(x, y, T, 20, STEEL2), rect(x, y, T, 6, STEEL), rect(x, y + 19, T, 3, INK)]
        for k in (8, 40):
            out.append(circle(x + k + 8, y + 12, 3, INK))
        out.append(rect(x + 31, y + 2, 2, 18, INK))
        out += self.edges(x, y, edge)
        return out

    def plat(self, x, y, part):
        # A conveyor: a belt over rollers.
        out = [rect(x, y + 6, T, 22, INK), rect(x + 2, y + 8, T - 4, 6, BRASS3)]
        for k in range(0, T, 16):
            out.append(circle(x + k + 8, y + 20, 5, STEEL2, INK, 2))
        for k in range(4, T, 12):
            out.append(rect(x + k, y + 8, 3, 6, BRASS4))
        if part in ("left", "right"):
            cx = x + 10 if part == "left" else x + T - 10
            out.append(circle(cx, y + 17, 11, STEEL3, INK, 3))
        return out

    def props(self):
        def furnace(x, y):
            return [rect(x + 4, y + 14, 56, 50, "#3A2E30", INK, 4, 4), rect(x + 16, y + 30, 32, 24, INK, rx=10),
                    rect(x + 20, y + 34, 24, 20, EMBER, rx=8), rect(x + 24, y + 40, 16, 14, MOLTEN, rx=6)]

        def pipe(x, y):
            return [rect(x + 22, y, 20, T, STEEL2, INK, 3), rect(x + 22, y, 6, T, STEEL), rect(x + 16, y + 20, 32, 10, STEEL3, INK, 3),
                    circle(x + 32, y + 46, 7, BRICK, INK, 3)]

        def cog(x, y):
            out = []
            for k in range(8):
                a = k * math.pi / 4
                out.append(circle(x + 32 + 22 * math.cos(a), y + 38 + 22 * math.sin(a), 7, BRASS3, INK, 3))
            out += [circle(x + 32, y + 38, 20, BRASS3, INK, 4), circle(x + 32, y + 38, 7, INK)]
            return out

        def ingots(x, y):
            out = []
            for i, (ix, iy) in enumerate(((6, 50), (32, 50), (19, 36))):
                out.append(poly([(x + ix, y + iy + 14), (x + ix + 4, y + iy), (x + ix + 22, y + iy), (x + ix + 26, y + iy + 14)],
                                BRASS if i == 2 else BRASS2, INK, 3))
            return out

        def cart(x, y):
            return [poly([(x + 4, y + 26), (x + 60, y + 26), (x + 54, y + 54), (x + 10, y + 54)], STEEL3, INK, 4),
                    rect(x + 10, y + 18, 44, 10, INK, rx=4), circle(x + 18, y + 56, 7, INK), circle(x + 46, y + 56, 7, INK)]

        def valve(x, y):
            return [rect(x + 28, y + 30, 8, 34, STEEL2, INK, 3), circle(x + 32, y + 24, 16, "none", INK, 7),
                    circle(x + 32, y + 24, 16, "none", BRICK, 3), line(x + 18, y + 24, x + 46, y + 24, BRICK, 4)]

        def sparks(x, y):
            out = []
            for k in range(7):
                sx = x + 10 + (k * 23) % 44
                sy = y + 12 + (k * 17) % 40
                out.append(line(sx, sy, sx + 5, sy + 7, MOLTEN, 3))
            return out

        def sign(x, y):
            return [rect(x + 30, y + 30, 4, 34, INK), poly([(x + 32, y + 4), (x + 58, y + 42), (x + 6, y + 42)], BRASS, INK, 4),
                    rect(x + 30, y + 16, 4, 14, INK), rect(x + 30, y + 33, 4, 4, INK)]
        return [furnace, pipe, cog, ingots, cart, valve, sparks, sign]

    def sky(self):
        w, h = 1920, 1080
        p = [rect(0, 0, w, h, SOOT), rect(0, 240, w, 840, "#4E2A24"), rect(0, 420, w, 660, "#7E3322"),
             rect(0, 560, w, 520, DUSK), rect(0, 680, w, 400, EMBER)]
        for i in range(6):
            p.append(circle(150 + i * 330, 200 + (i * 71) % 160, 110 + (i * 31) % 60, "#3A2E30", op=0.6))
        return p

    def far(self):
        w, h = 1920, 420
        p = []
        for i, cx in enumerate(range(60, w, 240)):
            ch = 200 + (i * 47) % 120
            p.append(rect(cx, h - ch, 40, ch, "#3A2E30"))
            p.append(rect(cx - 6, h - ch, 52, 14, "#3A2E30"))
            p.append(circle(cx + 20, h - ch - 40, 34, "#4A3A3A", op=0.6))
        for i in range(10):
            p.append(rect(i * 200, 300 - (i * 29) % 50, 190, 120 + (i * 29) % 50, SOOT))
        return p

    def mid(self):
        w, h = 1920, 560
        p = []
        x, k = 0, 0
        while x < w:
            bw = 340 + (k * 83) % 140
            top = 230 + (k * 61) % 110
            p.append(rect(x, top, bw, h - top, "#3A2C30", INK, 4))
            p.append(poly([(x, top), (x + bw / 4, top - 40), (x + bw / 4, top), (x + bw / 2, top - 40), (x + bw / 2, top),
                           (x + 3 * bw / 4, top - 40), (x + 3 * bw / 4, top), (x + bw, top - 40), (x + bw, top)], "#3A2C30", INK, 4))
            p.append(rect(x + bw - 70, top - 160, 36, 160, "#3A2C30", INK, 4))
            for wx in range(int(x) + 30, int(x + bw) - 40, 70):
                p.append(rect(wx, top + 50, 30, 50, EMBER if (wx // 70 + k) % 3 else "#4E1E14", INK, 3))
            x += bw + 30
            k += 1
        return p


# Zone 3: marshland and jungle ruins -----------------------------------------------------------------

MOSS, MUD, FOG = "#8A9A4A", "#4A3B2C", "#8E9C94"


class Marsh(Theme):
    name = "marsh"
    fill_base, fill_light, fill_dark = MUD, "#5C4A36", "#33281E"
    rim, rim_light, rim_dark = OLIVE, MOSS, OLIVE2
    plat_main, plat_light = BRASS4, BRASS3
    wall_main, wall_dark, wall_lit = "#5E6A5E", "#3E4A40", MOSS
    liquid_top, liquid_body = MOSS, OLIVE2

    def top(self, x, y, edge):
        out = self.fill(x, y, 0)
        out += [rect(x, y + 6, T, 14, OLIVE), rect(x, y + 6, T, 5, MOSS), rect(x, y + 19, T, 3, INK)]
        for k in range(4, T - 4, 12):
            out.append(poly([(x + k, y + 8), (x + k + 3, y), (x + k + 6, y + 8)], MOSS))
        for k in range(10, T, 20):
            out.append(poly([(x + k, y + 20), (x + k + 4, y + 30), (x + k + 8, y + 20)], OLIVE))
        out += self.edges(x, y, edge)
        return out

    def plat(self, x, y, part):
        # A rope bridge: planks slung between two ropes.
        out = [line(x, y + 8, x + T, y + 8, INK, 5), line(x, y + 8, x + T, y + 8, CREAM, 2)]
        for k in range(2, T, 16):
            out.append(rect(x + k, y + 10, 13, 12, BRASS3, INK, 2, 2))
        out.append(line(x, y + 22, x + T, y + 22, INK, 3))
        if part == "left":
            out.append(rect(x, y, 8, 28, BRASS4, INK, 3))
        if part == "right":
            out.append(rect(x + T - 8, y, 8, 28, BRASS4, INK, 3))
        return out

    def wall(self, x, y, lit):
        # Ruined temple stone with a carved glyph.
        out = blocks(x, y, "#4E5A50", "#5E6A5E", "#3E4A40", 1)
        if lit:
            out += [rect(x + 16, y + 12, 32, 40, INK, rx=4), circle(x + 32, y + 30, 9, MOSS), rect(x + 29, y + 38, 6, 10, MOSS)]
        return out

    def pillar(self, x, y):
        return [rect(x + 16, y, 32, T, "#5E6A5E", INK, 3), rect(x + 16, y, 10, T, "#4E5A50"),
                line(x + 20, y + 10, x + 44, y + 50, OLIVE, 5)]

    def strut(self, x, y):
        return [line(x + 32, y, x + 32, y + T, INK, 5), line(x + 32, y, x + 32, y + T, CREAM, 2)]

    def props(self):
        def reeds(x, y):
            out = []
            for k, hgt in ((10, 44), (20, 56), (30, 40), (40, 60), (52, 46)):
                out.append(line(x + k, y + T, x + k + 3, y + T - hgt, OLIVE2, 4))
                out.append(rect(x + k, y + T - hgt, 5, 14, BRASS4, rx=2))
            return out

        def column(x, y):
            return [rect(x + 16, y + 18, 32, 46, "#5E6A5E", INK, 4), rect(x + 10, y + 10, 44, 10, "#4E5A50", INK, 3),
                    poly([(x + 48, y + 18), (x + 36, y + 32), (x + 48, y + 36)], MUD)]

        def head(x, y):
            return [rect(x + 10, y + 10, 44, 54, "#4E5A50", INK, 4, 8), rect(x + 18, y + 24, 10, 8, INK), rect(x + 36, y + 24, 10, 8, INK),
                    rect(x + 22, y + 42, 20, 6, INK), line(x + 12, y + 14, x + 30, y + 64, OLIVE, 4)]

        def stump(x, y):
            return [rect(x + 14, y + 30, 36, 34, BRASS4, INK, 4), f'<ellipse cx="{x+32}" cy="{y+30}" rx="18" ry="7" fill="{BRASS3}" stroke="{INK}" stroke-width="3"/>']

        def lily(x, y):
            return [f'<ellipse cx="{x+32}" cy="{y+58}" rx="26" ry="6" fill="{OLIVE}" stroke="{INK}" stroke-width="3"/>',
                    circle(x + 36, y + 52, 6, CREAM, INK, 2)]

        def vine(x, y):
            return [f'<path d="M{x+32} {y} Q{x+14} {y+20} {x+32} {y+34} T{x+32} {y+64}" fill="none" stroke="{OLIVE2}" stroke-width="5"/>',
                    f'<ellipse cx="{x+22}" cy="{y+22}" rx="8" ry="4" fill="{MOSS}"/>', f'<ellipse cx="{x+40}" cy="{y+46}" rx="8" ry="4" fill="{MOSS}"/>']

        def lantern(x, y):
            return [rect(x + 30, y + 26, 4, 38, INK), rect(x + 22, y + 8, 20, 20, BRASS2, INK, 3, 4), circle(x + 32, y + 18, 14, BRASS, op=0.3)]

        def arch(x, y):
            return [f'<path d="M{x+6} {y+64} L{x+6} {y+30} Q{x+32} {y+2} {x+58} {y+30} L{x+58} {y+64} L{x+46} {y+64} L{x+46} {y+34} Q{x+32} {y+18} {x+18} {y+34} L{x+18} {y+64} Z" fill="#5E6A5E" stroke="{INK}" stroke-width="4"/>']
        return [reeds, column, head, stump, lily, vine, lantern, arch]

    def sky(self):
        w, h = 1920, 1080
        p = [rect(0, 0, w, h, NAVY3), rect(0, 300, w, 780, "#2E3A3A"), rect(0, 560, w, 520, "#5A6A5E"),
             circle(520, 560, 90, CREAM, op=0.8), rect(0, 640, w, 440, FOG, op=0.7)]
        return p

    def far(self):
        w, h = 1920, 420
        p = []
        for i in range(14):
            cx = i * 140 + (i * 37) % 60
            th = 180 + (i * 53) % 140
            p.append(rect(cx + 26, h - th, 10, th, "#4E5A50"))
            p.append(circle(cx + 31, h - th, 46 + (i * 13) % 20, "#4E5A50"))
        p.append(poly([(700, h), (760, 180), (900, 120), (1040, 180), (1100, h)], "#4E5A50"))
        p.append(rect(0, 340, w, 80, FOG, op=0.6))
        return p

    def mid(self):
        w, h = 1920, 560
        p = []
        for i in range(9):
            cx = i * 220 + (i * 41) % 80
            th = 300 + (i * 67) % 160
            p.append(f'<path d="M{cx} {h} Q{cx+18} {h-th/2:g} {cx+8} {h-th}" fill="none" stroke="{INK}" stroke-width="26"/>')
            p.append(f'<path d="M{cx} {h} Q{cx+18} {h-th/2:g} {cx+8} {h-th}" fill="none" stroke="#33281E" stroke-width="18"/>')
            for k in range(5):
                a = -math.pi / 2 + (k - 2) * 0.6
                p.append(f'<path d="M{cx+8} {h-th} Q{cx+8+60*math.cos(a):g} {h-th-30+60*math.sin(a):g} {cx+8+120*math.cos(a):g} {h-th+40+90*math.sin(a)+40:g}" fill="none" stroke="{OLIVE2}" stroke-width="14"/>')
        for i in range(0, w, 160):
            p.append(rect(i + 20, h - 120, 70, 120, "#3E4A40", INK, 3))
            p.append(rect(i + 10, h - 132, 90, 16, "#4E5A50", INK, 3))
        return p


# Zone 4: mountain rail line and airfield --------------------------------------------------------------

SNOW, ROCK, SKYBLUE = "#DDE4EA", "#6A6E78", "#7A9CC0"


class Rail(Theme):
    name = "rail"
    fill_base, fill_light, fill_dark = ROCK, "#7C808A", "#4A4E58"
    rim, rim_light, rim_dark = STEEL3, STEEL, NAVY
    plat_main, plat_light = STEEL2, STEEL
    wall_main, wall_dark, wall_lit = STEEL3, NAVY2, BRASS
    liquid_top, liquid_body = SNOW, SKYBLUE

    def top(self, x, y, edge):
        # A rail on its sleepers over ballast, a lip of snow.
        out = self.fill(x, y, 0)
        out += [rect(x, y, T, 22, "#4A4E58"), rect(x, y, T, 4, SNOW)]
        for k in range(2, T, 16):
            out.append(rect(x + k, y + 8, 12, 8, BRASS4, INK, 2))
        out += [rect(x, y + 4, T, 5, STEEL, INK, 2), rect(x, y + 21, T, 3, INK)]
        out += self.edges(x, y, edge)
        return out

    def plat(self, x, y, part):
        # A steel truss girder.
        out = [rect(x, y + 4, T, 26, "none", INK, 4), rect(x, y + 4, T, 6, STEEL2, INK, 2), rect(x, y + 24, T, 6, STEEL2, INK, 2)]
        out += [line(x, y + 28, x + 32, y + 6, STEEL3, 4), line(x + 32, y + 6, x + T, y + 28, STEEL3, 4)]
        if part == "left":
            out.append(rect(x, y + 4, 6, 26, INK))
        if part == "right":
            out.append(rect(x + T - 6, y + 4, 6, 26, INK))
        return out

    def wall(self, x, y, lit):
        # A hangar's corrugated wall.
        out = [rect(x, y, T, T, STEEL3)]
        for k in range(0, T, 8):
            out.append(rect(x + k, y, 3, T, NAVY2))
        if lit:
            out += [rect(x + 10, y + 12, 44, 24, INK), rect(x + 14, y + 16, 36, 16, BRASS)]
        return out

    def props(self):
        def signal(x, y):
            return [rect(x + 29, y + 20, 6, 44, INK), rect(x + 20, y + 2, 24, 34, NAVY, INK, 3, 4),
                    circle(x + 32, y + 12, 6, BRICK), circle(x + 32, y + 26, 6, BRASS)]

        def sleepers(x, y):
            return [rect(x + 2, y + 50, 60, 12, BRASS4, INK, 3), rect(x + 6, y + 38, 52, 12, BRASS3, INK, 3), rect(x + 12, y + 26, 40, 12, BRASS4, INK, 3)]

        def drum(x, y):
            return [rect(x + 14, y + 14, 36, 50, OLIVE, INK, 4, 6), rect(x + 14, y + 28, 36, 4, OLIVE2), rect(x + 14, y + 46, 36, 4, OLIVE2)]

        def windsock(x, y):
            return [rect(x + 14, y + 4, 4, 60, INK), poly([(x + 18, y + 6), (x + 58, y + 12), (x + 58, y + 20), (x + 18, y + 22)], DUSK, INK, 3),
                    rect(x + 34, y + 8, 8, 13, CREAM)]

        def rock(x, y):
            return [poly([(x + 4, y + 64), (x + 14, y + 30), (x + 34, y + 16), (x + 54, y + 30), (x + 62, y + 64)], ROCK, INK, 4),
                    poly([(x + 14, y + 30), (x + 34, y + 16), (x + 54, y + 30), (x + 40, y + 28), (x + 30, y + 34)], SNOW)]

        def lamp(x, y):
            return [rect(x + 29, y + 10, 6, 54, INK), rect(x + 20, y + 4, 24, 8, STEEL2, INK, 3), circle(x + 32, y + 16, 12, BRASS, op=0.35)]

        def sandbags(x, y):
            out = []
            for k in range(3):
                out.append(rect(x + 2 + k * 20, y + 48, 22, 16, "#B8A878", INK, 3, 6))
            for k in range(2):
                out.append(rect(x + 12 + k * 20, y + 34, 22, 16, "#B8A878", INK, 3, 6))
            return out

        def cone(x, y):
            return [poly([(x + 16, y + 62), (x + 32, y + 16), (x + 48, y + 62)], DUSK, INK, 4), rect(x + 24, y + 36, 16, 6, CREAM),
                    rect(x + 10, y + 58, 44, 6, INK)]
        return [signal, sleepers, drum, windsock, rock, lamp, sandbags, cone]

    def sky(self):
        w, h = 1920, 1080
        p = [rect(0, 0, w, h, NAVY2), rect(0, 260, w, 820, "#3C5068"), rect(0, 560, w, 520, SKYBLUE), rect(0, 800, w, 280, "#A8BCD0")]
        for i in range(7):
            cx = 80 + i * 290
            p.append(f'<ellipse cx="{cx}" cy="{860 + (i*37)%60}" rx="210" ry="50" fill="{SNOW}" opacity="0.8"/>')
        return p

    def far(self):
        w, h = 1920, 420
        p = [poly([(0, h), (0, 260)] + [(x, 120 + ((x * 7) % 170)) for x in range(120, w, 200)] + [(w, 240), (w, h)], "#5E7690")]
        for x in range(120, w, 200):
            yy = 120 + ((x * 7) % 170)
            p.append(poly([(x - 40, yy + 40), (x, yy), (x + 40, yy + 40)], SNOW, op=0.8))
        p.append(rect(0, 360, w, 60, "#A8BCD0", op=0.7))
        return p

    def mid(self):
        w, h = 1920, 560
        p = []
        # Hangars with round roofs and a control tower.
        for i, x in enumerate((40, 700, 1320)):
            bw = 460
            p.append(f'<path d="M{x} {h} L{x} {h-170} Q{x+bw/2:g} {h-330} {x+bw} {h-170} L{x+bw} {h} Z" fill="{NAVY}" stroke="{INK}" stroke-width="4"/>')
            p.append(rect(x + 140, h - 140, 180, 140, NAVY2, INK, 3))
            for k in range(x + 150, x + 310, 30):
                p.append(rect(k, h - 130, 14, 130, NAVY))
        p.append(rect(560, h - 380, 70, 380, NAVY, INK, 4))
        p.append(rect(540, h - 420, 110, 50, NAVY2, INK, 4))
        p.append(rect(552, h - 410, 86, 24, BRASS3))
        return p


# Zone 5: the iron citadel ----------------------------------------------------------------------

STORM, BOLT, RUST = "#2E2842", "#C8D0FF", "#8A4A30"


class Citadel(Theme):
    name = "citadel"
    fill_base, fill_light, fill_dark = NAVY, NAVY2, "#12161F"
    rim, rim_light, rim_dark = STEEL2, STEEL, STEEL3
    plat_main, plat_light = RUST, BRICK
    wall_main, wall_dark, wall_lit = NAVY2, NAVY, BRASS
    liquid_top, liquid_body = BOLT, STORM

    def top(self, x, y, edge):
        out = self.fill(x, y, 1)
        out += [rect(x, y, T, 20, STEEL3), rect(x, y, T, 5, STEEL2), rect(x, y + 19, T, 3, INK)]
        for k in range(0, T, 32):
            out.append(poly([(x + k + 4, y + 19), (x + k + 16, y + 6), (x + k + 28, y + 19)], STEEL2, INK, 2))
        out += self.edges(x, y, edge)
        return out

    def plat(self, x, y, part):
        # A rusted iron catwalk with a grating.
        out = [rect(x, y + 6, T, 16, RUST, INK, 3)]
        for k in range(4, T, 10):
            out.append(rect(x + k, y + 9, 4, 10, INK))
        out.append(rect(x, y + 22, T, 4, INK))
        if part == "left":
            out.append(rect(x, y + 6, 6, 20, INK))
        if part == "right":
            out.append(rect(x + T - 6, y + 6, 6, 20, INK))
        return out

    def props(self):
        def searchlight(x, y):
            return [rect(x + 22, y + 40, 20, 24, STEEL3, INK, 3), poly([(x + 10, y + 40), (x + 22, y + 14), (x + 48, y + 22), (x + 40, y + 46)], STEEL2, INK, 4),
                    poly([(x + 22, y + 14), (x + 48, y + 22), (x + 44, y + 28), (x + 24, y + 20)], CREAM)]

        def machine(x, y):
            return [rect(x + 4, y + 16, 56, 48, STEEL3, INK, 4, 3), rect(x + 12, y + 24, 20, 14, INK), rect(x + 14, y + 26, 16, 10, BRASS),
                    circle(x + 46, y + 32, 7, BRICK, INK, 2), rect(x + 12, y + 46, 40, 6, NAVY)]

        def chain(x, y):
            out = []
            for k in range(0, T, 12):
                out.append(f'<ellipse cx="{x+32}" cy="{y+k+6}" rx="{5 if (k//12)%2 else 3}" ry="7" fill="none" stroke="{STEEL2}" stroke-width="3"/>')
            return out

        def banner(x, y):
            return [rect(x + 10, y + 2, 44, 6, INK), poly([(x + 14, y + 8), (x + 50, y + 8), (x + 50, y + 58), (x + 32, y + 46), (x + 14, y + 58)], BRICK, INK, 3),
                    circle(x + 32, y + 26, 8, BRASS, INK, 2)]

        def shells(x, y):
            out = []
            for k in range(3):
                out.append(rect(x + 10 + k * 16, y + 26, 12, 38, BRASS2, INK, 3, 5))
                out.append(rect(x + 10 + k * 16, y + 56, 12, 8, BRASS4))
            return out

        def spikes(x, y):
            return [poly([(x + 2, y + 64), (x + 12, y + 40), (x + 22, y + 64), (x + 32, y + 36), (x + 42, y + 64), (x + 52, y + 40), (x + 62, y + 64)], STEEL2, INK, 3)]

        def gear(x, y):
            out = []
            for k in range(10):
                a = k * math.pi / 5
                out.append(circle(x + 32 + 22 * math.cos(a), y + 40 + 22 * math.sin(a), 6, STEEL3, INK, 2))
            out += [circle(x + 32, y + 40, 20, STEEL3, INK, 4), circle(x + 32, y + 40, 6, INK)]
            return out

        def brazier(x, y):
            return [poly([(x + 14, y + 30), (x + 50, y + 30), (x + 42, y + 52), (x + 22, y + 52)], STEEL3, INK, 4), rect(x + 29, y + 52, 6, 12, INK),
                    poly([(x + 20, y + 30), (x + 28, y + 8), (x + 34, y + 20), (x + 40, y + 4), (x + 46, y + 30)], DUSK, INK, 2),
                    poly([(x + 28, y + 30), (x + 34, y + 18), (x + 40, y + 30)], BRASS)]
        return [searchlight, machine, chain, banner, shells, spikes, gear, brazier]

    def sky(self):
        w, h = 1920, 1080
        p = [rect(0, 0, w, h, "#161424"), rect(0, 280, w, 800, STORM), rect(0, 660, w, 420, "#3E3656")]
        for i in range(5):
            cx = 200 + i * 380
            p.append(f'<ellipse cx="{cx}" cy="{300 + (i*71)%120}" rx="260" ry="80" fill="#3E3656" opacity="0.8"/>')
        p.append(f'<polyline points="1300,200 1270,330 1310,330 1260,480" fill="none" stroke="{BOLT}" stroke-width="8" stroke-linejoin="round"/>')
        return p

    def far(self):
        w, h = 1920, 420
        p = []
        for i, x in enumerate(range(0, w, 320)):
            th = 220 + (i * 59) % 120
            p.append(rect(x + 40, h - th, 120, th, "#3E3656"))
            for k in range(x + 40, x + 160, 30):
                p.append(rect(k, h - th - 18, 18, 18, "#3E3656"))
            p.append(poly([(x + 100, h - th), (x + 300, h - th - 200), (x + 330, h - th - 180)], BOLT, op=0.12))
        p.append(rect(0, 360, w, 60, "#3E3656"))
        return p

    def mid(self):
        w, h = 1920, 560
        p = [rect(0, h - 240, w, 240, NAVY, INK, 4)]
        for k in range(0, w, 80):
            p.append(rect(k + 10, h - 270, 50, 34, NAVY, INK, 4))
        for i, x in enumerate((200, 900, 1550)):
            p.append(rect(x, h - 460, 150, 460, NAVY2, INK, 4))
            for k in range(x, x + 150, 38):
                p.append(rect(k + 4, h - 488, 26, 30, NAVY2, INK, 4))
            p.append(rect(x + 55, h - 400, 40, 60, BRASS3, INK, 3))
        for k in range(60, w, 240):
            p.append(rect(k, h - 180, 28, 40, BRASS4, INK, 3))
        return p


THEMES = {t.name: t for t in (Docks(), Foundry(), Marsh(), Rail(), Citadel())}


def tileset_svg(theme):
    draw = {
        "top_l": lambda x, y: theme.top(x, y, "left"), "top": lambda x, y: theme.top(x, y, ""),
        "top_r": lambda x, y: theme.top(x, y, "right"), "fill": lambda x, y: theme.fill(x, y, 0),
        "fill2": lambda x, y: theme.fill(x, y, 1), "plat_l": lambda x, y: theme.plat(x, y, "left"),
        "plat": lambda x, y: theme.plat(x, y, ""), "plat_r": lambda x, y: theme.plat(x, y, "right"),
        "side_l": lambda x, y: theme.side(x, y, "left"), "side_r": lambda x, y: theme.side(x, y, "right"),
        "wall": lambda x, y: theme.wall(x, y, False), "wall_lit": lambda x, y: theme.wall(x, y, True),
        "pillar": theme.pillar, "strut": theme.strut, "stripe": theme.stripe, "liquid": theme.liquid,
    }
    for i, p in enumerate(theme.props()):
        draw[f"prop{i + 1}"] = p
    parts = []
    for i, name in enumerate(TILE_NAMES):
        x, y = (i % 8) * T, (i // 8) * T
        # Every drawing keeps inside its own square: the art is read without clip paths.
        parts += draw[name](x, y)
    return svg(8 * T, 3 * T, parts)


def main():
    os.makedirs(os.path.join(ROOT, "tiles"), exist_ok=True)
    os.makedirs(os.path.join(ROOT, "backdrops"), exist_ok=True)
    for theme in THEMES.values():
        files = {f"tiles/{theme.name}.svg": tileset_svg(theme)}
        if not theme.backdrop:
            files.update({f"backdrops/{theme.name}_sky.svg": svg(1920, 1080, theme.sky()),
                          f"backdrops/{theme.name}_far.svg": svg(1920, 420, theme.far()),
                          f"backdrops/{theme.name}_mid.svg": svg(1920, 560, theme.mid())})
        for name, text in files.items():
            with open(os.path.join(ROOT, name), "w") as f:
                f.write(text)


if __name__ == "__main__":
    main()
