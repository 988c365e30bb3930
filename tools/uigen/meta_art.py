"""The art of the zone map and the shop, drawn in the game's palette: the five zone cards (one
look per zone), the map and shop backdrops, the lock, arrows, milestone discs, shop tabs, weapon
cards, level pips and the upgrade badge. Written by make_meta.py into data/art/meta."""
import math
import random

import uikit
from uikit import BRASS, BRASS3, BRASS4, BRICK, DUSK, INK, NAVY, NAVY2, NAVY3, STEEL, STEEL2, STEEL3, svg

# These pictures were first written with four of the colours in lower case; kept so the files
# stay the same.
BRASS2, CREAM, OLIVE, OLIVE2 = (c.lower() for c in (uikit.BRASS2, uikit.CREAM, uikit.OLIVE, uikit.OLIVE2))


def lerp_hex(a, b, t):
    a = [int(a[i:i + 2], 16) for i in (1, 3, 5)]
    b = [int(b[i:i + 2], 16) for i in (1, 3, 5)]
    return "#" + "".join(f"{round(x + (y - x) * t):02X}" for x, y in zip(a, b))


def bands(x, y, w, h, stops, n=18):
    """A sky in flat bands (no gradients): `stops` are (t, colour) pairs from the top."""
    out = []
    for i in range(n):
        t = i / (n - 1)
        for k in range(len(stops) - 1):
            if stops[k][0] <= t <= stops[k + 1][0]:
                u = (t - stops[k][0]) / max(1e-6, stops[k + 1][0] - stops[k][0])
                c = lerp_hex(stops[k][1], stops[k + 1][1], u)
                break
        bh = h / n
        out.append(f'<rect x="{x}" y="{y + i * bh:.1f}" width="{w}" height="{bh + 1:.1f}" fill="{c}"/>')
    return "".join(out)


def rivets(pts, r=7):
    return "".join(f'<circle cx="{x}" cy="{y}" r="{r}" fill="{BRASS}" stroke="{BRASS4}" stroke-width="3"/>'
                   for x, y in pts)


# Zone cards ------------------------------------------------------------------------------------

CW, CH = 720, 440
IX, IY, IW, IH = 26, 26, 668, 388  # the picture inside the brass frame


def card_frame(inner, number):
    clip = f'<clipPath id="c"><rect x="{IX}" y="{IY}" width="{IW}" height="{IH}" rx="18"/></clipPath>'
    return svg(CW, CH, (
        f'<defs>{clip}</defs>'
        f'<rect x="8" y="16" width="{CW - 16}" height="{CH - 18}" rx="34" fill="#000" opacity="0.4"/>'
        f'<rect x="6" y="6" width="{CW - 12}" height="{CH - 16}" rx="32" fill="{BRASS2}" stroke="{BRASS4}" stroke-width="8"/>'
        f'<rect x="14" y="14" width="{CW - 28}" height="60" rx="24" fill="{BRASS}" opacity="0.7"/>'
        f'<g clip-path="url(#c)">{inner}</g>'
        f'<rect x="{IX}" y="{IY}" width="{IW}" height="{IH}" rx="18" fill="none" stroke="{INK}" stroke-width="6"/>'
        + rivets([(18, 18), (CW - 18, 18), (18, CH - 28), (CW - 18, CH - 28)])
        # the zone's number on a brass tag in the corner
        + f'<path d="M{IX} {IY + 18} Q{IX} {IY} {IX + 18} {IY} L{IX + 96} {IY} L{IX + 96} {IY + 64} '
          f'Q{IX + 96} {IY + 82} {IX + 78} {IY + 82} L{IX} {IY + 82} Z" fill="{NAVY}" stroke="{BRASS3}" stroke-width="4"/>'
        + number_glyph(IX + 48, IY + 41, number)
    ))


def number_glyph(cx, cy, n):
    """The zone number as simple strokes (no font in the art)."""
    s = f'stroke="{BRASS}" stroke-width="9" stroke-linecap="round" stroke-linejoin="round" fill="none"'
    paths = {
        1: f'M{cx - 8} {cy - 14} L{cx + 2} {cy - 22} L{cx + 2} {cy + 22}',
        2: f'M{cx - 14} {cy - 12} Q{cx - 10} {cy - 24} {cx} {cy - 23} Q{cx + 14} {cy - 22} {cx + 12} {cy - 8} '
           f'Q{cx + 8} {cy + 4} {cx - 14} {cy + 22} L{cx + 14} {cy + 22}',
        3: f'M{cx - 13} {cy - 20} L{cx + 12} {cy - 20} L{cx - 2} {cy - 3} Q{cx + 16} {cy - 2} {cx + 12} {cy + 12} '
           f'Q{cx + 6} {cy + 26} {cx - 14} {cy + 18}',
        4: f'M{cx + 6} {cy + 22} L{cx + 6} {cy - 22} L{cx - 15} {cy + 8} L{cx + 16} {cy + 8}',
        5: f'M{cx + 13} {cy - 21} L{cx - 10} {cy - 21} L{cx - 12} {cy - 2} Q{cx + 14} {cy - 8} {cx + 13} {cy + 8} '
           f'Q{cx + 10} {cy + 26} {cx - 14} {cy + 18}',
    }
    return f'<path d="{paths[n]}" {s}/>'


def harbour():
    r = random.Random(1)
    b = bands(IX, IY, IW, IH, [(0, "#1C2236"), (0.45, "#5B3F55"), (0.75, DUSK), (1, DUSK)])
    b += f'<circle cx="520" cy="250" r="70" fill="#F2C46D"/>'
    b += f'<rect x="{IX}" y="300" width="{IW}" height="120" fill="#2A3A52"/>'  # water
    for i in range(7):
        y = 312 + i * 14
        b += f'<rect x="{80 + r.randint(0, 400)}" y="{y}" width="{60 + r.randint(0, 120)}" height="4" fill="{STEEL}" opacity="0.45"/>'
    # warehouses
    b += f'<path d="M40 300 L40 220 L120 190 L200 220 L200 300 Z" fill="{NAVY}" stroke="{INK}" stroke-width="4"/>'
    b += f'<path d="M200 300 L200 240 L300 240 L300 300 Z" fill="{NAVY2}" stroke="{INK}" stroke-width="4"/>'
    b += f'<rect x="100" y="250" width="26" height="50" fill="{BRASS3}"/>'
    # crane
    b += (f'<g stroke="{INK}" stroke-width="4" fill="{STEEL3}"><rect x="400" y="120" width="22" height="180"/>'
          f'<path d="M360 120 L640 120 L640 136 L360 136 Z"/><rect x="380" y="100" width="60" height="30"/></g>'
          f'<line x1="600" y1="136" x2="600" y2="210" stroke="{INK}" stroke-width="3"/>'
          f'<rect x="582" y="210" width="36" height="28" fill="{BRICK}" stroke="{INK}" stroke-width="4"/>')
    # quay and crates
    b += f'<rect x="{IX}" y="296" width="{IW}" height="14" fill="{BRASS4}"/>'
    for x, y, s in [(470, 262, 34), (506, 262, 34), (488, 228, 34), (250, 270, 26)]:
        b += (f'<rect x="{x}" y="{y}" width="{s}" height="{s}" fill="{BRASS3}" stroke="{INK}" stroke-width="4"/>'
              f'<path d="M{x} {y} L{x + s} {y + s} M{x + s} {y} L{x} {y + s}" stroke="{BRASS4}" stroke-width="3"/>')
    return b


def foundry():
    r = random.Random(2)
    b = bands(IX, IY, IW, IH, [(0, "#2A1A22"), (0.5, "#6B3027"), (0.85, "#C0582E"), (1, "#E0894A")])
    for x, w, h in [(90, 40, 200), (250, 34, 240), (470, 46, 210), (600, 30, 170)]:
        b += f'<rect x="{x}" y="{330 - h}" width="{w}" height="{h}" fill="{NAVY}" stroke="{INK}" stroke-width="4"/>'
        b += f'<rect x="{x - 6}" y="{322 - h}" width="{w + 12}" height="14" fill="{NAVY2}" stroke="{INK}" stroke-width="4"/>'
        for k in range(4):  # smoke
            b += f'<circle cx="{x + w / 2 + k * 16}" cy="{300 - h - k * 22}" r="{12 + k * 5}" fill="{STEEL3}" opacity="0.5"/>'
    b += f'<path d="M{IX} 330 L{IX} 250 L180 250 L180 210 L340 210 L340 330 Z" fill="{NAVY2}" stroke="{INK}" stroke-width="4"/>'
    b += f'<rect x="210" y="250" width="90" height="70" rx="40" fill="#F2A040" stroke="{INK}" stroke-width="4"/>'  # furnace
    b += f'<rect x="228" y="266" width="54" height="44" rx="24" fill="#FFE08A"/>'
    for i in range(26):  # sparks
        x, y = 255 + r.uniform(-90, 120), 240 - r.uniform(0, 110)
        b += f'<circle cx="{x:.0f}" cy="{y:.0f}" r="{r.uniform(2, 4):.1f}" fill="{BRASS}"/>'
    # conveyor
    b += f'<rect x="360" y="300" width="320" height="26" rx="13" fill="{STEEL3}" stroke="{INK}" stroke-width="4"/>'
    for i in range(8):
        b += f'<circle cx="{378 + i * 40}" cy="313" r="7" fill="{STEEL}" stroke="{INK}" stroke-width="2"/>'
    b += f'<rect x="420" y="270" width="40" height="30" fill="{BRICK}" stroke="{INK}" stroke-width="4"/>'
    b += f'<rect x="{IX}" y="330" width="{IW}" height="90" fill="#241A1A"/>'
    b += f'<rect x="{IX}" y="330" width="{IW}" height="10" fill="{BRASS4}"/>'
    return b


def marsh():
    r = random.Random(3)
    b = bands(IX, IY, IW, IH, [(0, "#25343A"), (0.55, "#56694A"), (1, "#8A9A66")])
    b += f'<path d="M{IX} 240 Q180 200 300 230 T560 220 T700 230 L700 420 L{IX} 420 Z" fill="{OLIVE2}" opacity="0.8"/>'
    # ruined arch
    b += (f'<path d="M420 330 L420 200 Q480 140 540 200 L540 330 L512 330 L512 210 Q480 176 448 210 L448 330 Z" '
          f'fill="{STEEL2}" stroke="{INK}" stroke-width="4"/>')
    b += f'<rect x="556" y="270" width="40" height="60" fill="{STEEL3}" stroke="{INK}" stroke-width="4"/>'
    # rope bridge
    b += f'<path d="M60 220 Q200 270 340 220" fill="none" stroke="{BRASS4}" stroke-width="5"/>'
    b += f'<path d="M60 200 Q200 250 340 200" fill="none" stroke="{BRASS4}" stroke-width="3"/>'
    for i in range(9):
        x = 70 + i * 32
        y = 220 + 50 * math.sin(math.pi * (x - 60) / 280) * 0.5
        b += f'<rect x="{x}" y="{y:.0f}" width="20" height="7" fill="{BRASS3}" stroke="{INK}" stroke-width="2"/>'
    b += f'<rect x="{IX}" y="320" width="{IW}" height="100" fill="#33422C"/>'
    b += f'<rect x="{IX}" y="330" width="{IW}" height="90" fill="#2C3A30" opacity="0.9"/>'  # marsh water
    for i in range(40):  # reeds
        x = r.uniform(IX, IX + IW)
        h = r.uniform(30, 70)
        b += f'<path d="M{x:.0f} 345 Q{x + 6:.0f} {345 - h / 2:.0f} {x + r.uniform(-8, 8):.0f} {345 - h:.0f}" stroke="{OLIVE}" stroke-width="4" fill="none"/>'
    for y in (250, 300):  # fog
        b += f'<rect x="{IX}" y="{y}" width="{IW}" height="22" fill="{CREAM}" opacity="0.16"/>'
    return b


def airfield():
    b = bands(IX, IY, IW, IH, [(0, "#23324A"), (0.6, "#5E7690"), (1, "#9FB0C2")])
    b += f'<path d="M{IX} 260 L140 140 L230 230 L340 110 L470 240 L560 160 L700 250 L700 420 L{IX} 420 Z" fill="{STEEL3}" stroke="{INK}" stroke-width="4"/>'
    b += f'<path d="M300 150 L340 110 L372 142 L352 150 L336 138 Z" fill="{CREAM}"/>'
    b += f'<path d="M130 155 L140 140 L156 156 Z" fill="{CREAM}"/>'
    for y, a in ((300, 0.7), (330, 0.5)):  # clouds below
        for x in range(IX - 30, IX + IW, 90):
            b += f'<ellipse cx="{x + 40}" cy="{y}" rx="70" ry="24" fill="{CREAM}" opacity="{a}"/>'
    # rail bridge
    b += f'<rect x="{IX}" y="262" width="{IW}" height="14" fill="{NAVY}" stroke="{INK}" stroke-width="3"/>'
    for i in range(12):
        x = IX + i * 60
        b += f'<path d="M{x} 276 L{x + 30} 310 L{x + 60} 276" fill="none" stroke="{NAVY}" stroke-width="5"/>'
    b += f'<rect x="120" y="236" width="130" height="26" rx="8" fill="{BRICK}" stroke="{INK}" stroke-width="4"/>'  # train
    b += f'<rect x="250" y="240" width="90" height="22" rx="6" fill="{STEEL2}" stroke="{INK}" stroke-width="4"/>'
    # hangar on the right
    b += f'<path d="M480 262 L480 215 Q560 160 640 215 L640 262 Z" fill="{NAVY2}" stroke="{INK}" stroke-width="4"/>'
    b += f'<rect x="530" y="226" width="60" height="36" fill="{BRASS3}"/>'
    # a gunship in the sky
    b += (f'<g stroke="{INK}" stroke-width="3"><ellipse cx="560" cy="90" rx="40" ry="14" fill="{OLIVE2}"/>'
          f'<line x1="510" y1="72" x2="610" y2="72"/><rect x="556" y="72" width="8" height="6" fill="{INK}"/></g>')
    b += f'<rect x="{IX}" y="350" width="{IW}" height="70" fill="{CREAM}" opacity="0.35"/>'
    return b


def citadel():
    b = bands(IX, IY, IW, IH, [(0, "#0E121C"), (0.6, "#2A2F44"), (1, "#4A4058")])
    # searchlights
    b += f'<path d="M180 250 L60 40 L140 40 Z" fill="{CREAM}" opacity="0.18"/>'
    b += f'<path d="M520 240 L620 40 L700 70 Z" fill="{CREAM}" opacity="0.15"/>'
    # lightning
    b += f'<path d="M360 40 L340 100 L362 100 L330 170" fill="none" stroke="{BRASS}" stroke-width="5" stroke-linejoin="round"/>'
    # walls and towers
    b += f'<rect x="{IX}" y="250" width="{IW}" height="170" fill="{NAVY}" stroke="{INK}" stroke-width="4"/>'
    for x in range(IX, IX + IW, 44):
        b += f'<rect x="{x}" y="236" width="26" height="18" fill="{NAVY}" stroke="{INK}" stroke-width="3"/>'
    for x, h in ((140, 190), (470, 220)):
        b += f'<rect x="{x}" y="{250 - h + 100}" width="90" height="{h}" fill="{NAVY2}" stroke="{INK}" stroke-width="4"/>'
        b += f'<path d="M{x - 10} {250 - h + 100} L{x + 45} {250 - h + 50} L{x + 100} {250 - h + 100} Z" fill="{BRICK}" stroke="{INK}" stroke-width="4"/>'
        b += f'<rect x="{x + 32}" y="{250 - h + 130}" width="26" height="36" fill="{BRASS}"/>'
    # gate and machinery
    b += f'<path d="M300 420 L300 320 Q350 280 400 320 L400 420 Z" fill="{STEEL3}" stroke="{INK}" stroke-width="4"/>'
    for x in range(310, 400, 20):
        b += f'<line x1="{x}" y1="318" x2="{x}" y2="420" stroke="{INK}" stroke-width="4"/>'
    b += f'<circle cx="600" cy="350" r="34" fill="none" stroke="{BRASS3}" stroke-width="10"/>'
    b += f'<circle cx="600" cy="350" r="10" fill="{BRASS3}"/>'
    return b


ZONES = [harbour, foundry, marsh, airfield, citadel]


def zone_cards():
    random.seed(0)
    return {f"zone_card_{i + 1}.svg": card_frame(f(), i + 1) for i, f in enumerate(ZONES)}


# Small pieces ---------------------------------------------------------------------------------

def lock():
    return svg(160, 190, (
        f'<path d="M40 90 L40 62 Q40 16 80 16 Q120 16 120 62 L120 90" fill="none" stroke="{INK}" stroke-width="26"/>'
        f'<path d="M40 90 L40 62 Q40 16 80 16 Q120 16 120 62 L120 90" fill="none" stroke="{STEEL}" stroke-width="14"/>'
        f'<rect x="14" y="82" width="132" height="100" rx="18" fill="{BRASS2}" stroke="{INK}" stroke-width="8"/>'
        f'<rect x="22" y="90" width="116" height="30" rx="12" fill="{BRASS}"/>'
        f'<circle cx="80" cy="126" r="14" fill="{INK}"/><rect x="73" y="130" width="14" height="30" rx="5" fill="{INK}"/>'))


def arrow(direction):
    pts = "30,12 100,80 30,148" if direction > 0 else "90,12 20,80 90,148"
    return svg(120, 160, (
        f'<polygon points="{pts}" transform="translate(0,6)" fill="#000" opacity="0.35"/>'
        f'<polygon points="{pts}" fill="{BRASS2}" stroke="{INK}" stroke-width="8" stroke-linejoin="round"/>'))


def milestone():
    return svg(110, 110, (
        f'<circle cx="55" cy="59" r="48" fill="#000" opacity="0.35"/>'
        f'<circle cx="55" cy="55" r="48" fill="{NAVY2}" stroke="{BRASS3}" stroke-width="7"/>'
        f'<circle cx="55" cy="55" r="36" fill="none" stroke="{BRASS4}" stroke-width="3"/>'))


def gift():
    return svg(120, 110, (
        f'<rect x="10" y="40" width="100" height="64" rx="8" fill="{BRICK}" stroke="{INK}" stroke-width="6"/>'
        f'<rect x="4" y="26" width="112" height="24" rx="6" fill="#C45A3C" stroke="{INK}" stroke-width="6"/>'
        f'<rect x="50" y="26" width="20" height="78" fill="{BRASS}" stroke="{INK}" stroke-width="4"/>'
        f'<path d="M60 26 Q30 0 26 18 Q30 30 60 26 Q90 0 94 18 Q90 30 60 26" fill="{BRASS}" stroke="{INK}" stroke-width="4"/>'))


def avatar():
    return svg(100, 100, (
        f'<circle cx="50" cy="50" r="46" fill="{STEEL3}" stroke="{BRASS3}" stroke-width="6"/>'
        f'<path d="M22 90 Q24 62 50 60 Q76 62 78 90 Z" fill="{OLIVE}" stroke="{INK}" stroke-width="4"/>'
        f'<circle cx="50" cy="44" r="17" fill="#E8B890" stroke="{INK}" stroke-width="4"/>'
        f'<path d="M30 40 Q32 18 50 18 Q68 18 70 40 Z" fill="{OLIVE2}" stroke="{INK}" stroke-width="4"/>'))


def plate(w, h, fill=NAVY3, edge=BRASS3):
    return svg(w, h, (
        f'<rect x="6" y="12" width="{w - 12}" height="{h - 14}" rx="22" fill="#000" opacity="0.35"/>'
        f'<rect x="5" y="5" width="{w - 10}" height="{h - 12}" rx="22" fill="{fill}" stroke="{edge}" stroke-width="6"/>'
        f'<rect x="16" y="16" width="{w - 32}" height="{(h - 32) * 0.42:.0f}" rx="14" fill="#FFFFFF" opacity="0.04"/>'))


def tab(on):
    fill, edge, top = (BRASS2, BRASS4, BRASS) if on else (STEEL3, INK, STEEL2)
    return svg(340, 110, (
        f'<path d="M8 108 L8 36 Q8 8 36 8 L304 8 Q332 8 332 36 L332 108 Z" fill="{fill}" stroke="{edge}" stroke-width="6"/>'
        f'<path d="M20 50 L20 38 Q20 20 38 20 L302 20 Q320 20 320 38 L320 50 Z" fill="{top}" opacity="0.8"/>'))


def weapon_card(selected):
    edge = BRASS if selected else BRASS3
    return svg(260, 300, (
        f'<rect x="8" y="16" width="244" height="278" rx="26" fill="#000" opacity="0.35"/>'
        f'<rect x="6" y="6" width="248" height="280" rx="26" fill="{NAVY2}" stroke="{edge}" stroke-width="8"/>'
        f'<rect x="20" y="20" width="220" height="200" rx="18" fill="{NAVY3}" stroke="{BRASS4}" stroke-width="3"/>'
        f'<path d="M20 190 L240 190 L240 202 Q240 220 222 220 L38 220 Q20 220 20 202 Z" fill="{BRASS4}" opacity="0.5"/>'
        + rivets([(26, 256), (234, 256)], 6)))


def pip(on):
    if on:
        return svg(60, 60, f'<rect x="6" y="6" width="48" height="48" rx="10" fill="{BRASS}" stroke="{INK}" stroke-width="5"/>'
                           f'<rect x="14" y="12" width="32" height="12" rx="5" fill="#FFFFFF" opacity="0.35"/>')
    return svg(60, 60, f'<rect x="6" y="6" width="48" height="48" rx="10" fill="{NAVY}" stroke="{STEEL3}" stroke-width="5"/>')


def badge():
    return svg(80, 80, (
        f'<circle cx="40" cy="42" r="34" fill="#000" opacity="0.35"/>'
        f'<circle cx="40" cy="38" r="34" fill="{BRICK}" stroke="{INK}" stroke-width="5"/>'
        f'<path d="M40 20 L40 44" stroke="{CREAM}" stroke-width="10" stroke-linecap="round"/>'
        f'<circle cx="40" cy="57" r="6" fill="{CREAM}"/>'))


def upgrade_glow():
    return svg(200, 200, "".join(
        f'<path d="M100 100 L{100 + 95 * math.cos(a):.0f} {100 + 95 * math.sin(a):.0f} '
        f'L{100 + 95 * math.cos(a + 0.18):.0f} {100 + 95 * math.sin(a + 0.18):.0f} Z" fill="{BRASS}" opacity="0.5"/>'
        for a in [k * math.pi / 6 for k in range(12)]) + f'<circle cx="100" cy="100" r="30" fill="{BRASS}" opacity="0.6"/>')


def backdrop(kind):
    """The map table (zone map) or the armoury wall (shop): dusk bands, a faint grid, brass gears."""
    w, h = 1920, 1080
    b = bands(0, 0, w, h, [(0, "#141C2B"), (0.55, "#2A2A46"), (0.85, "#6B4450"), (1, "#985C4F")], 30)
    step = 120
    grid = "".join(f'<line x1="{x}" y1="0" x2="{x}" y2="{h}"/>' for x in range(0, w, step))
    grid += "".join(f'<line x1="0" y1="{y}" x2="{w}" y2="{y}"/>' for y in range(0, h, step))
    b += f'<g stroke="{STEEL3}" stroke-width="2" opacity="0.25">{grid}</g>'
    if kind == "map":
        # a compass rose and a dashed route over the grid
        b += f'<g transform="translate(1700,860)" opacity="0.5"><circle r="110" fill="none" stroke="{BRASS3}" stroke-width="6"/>'
        b += f'<path d="M0 -140 L22 0 L0 140 L-22 0 Z M-140 0 L0 22 L140 0 L0 -22 Z" fill="{BRASS3}"/></g>'
        b += (f'<path d="M120 980 C400 860 560 1000 860 900 S1300 760 1500 820" fill="none" stroke="{BRASS4}" '
              f'stroke-width="8" stroke-dasharray="26 18" opacity="0.6"/>')
    else:
        for y in (300, 640):  # racks
            b += f'<rect x="0" y="{y}" width="{w}" height="22" fill="{BRASS4}" opacity="0.55"/>'
            for x in range(60, w, 180):
                b += f'<rect x="{x}" y="{y - 50}" width="14" height="60" fill="{BRASS4}" opacity="0.4"/>'
    b += f'<rect x="0" y="{h - 110}" width="{w}" height="110" fill="{NAVY}" opacity="0.85"/>'
    b += f'<rect x="0" y="{h - 114}" width="{w}" height="8" fill="{BRASS3}"/>'
    b += f'<rect x="0" y="0" width="{w}" height="120" fill="{NAVY}" opacity="0.85"/>'
    b += f'<rect x="0" y="114" width="{w}" height="8" fill="{BRASS3}"/>'
    return svg(w, h, b)


def counter_plate():
    return svg(300, 90, (
        f'<rect x="4" y="10" width="292" height="76" rx="38" fill="#000" opacity="0.35"/>'
        f'<rect x="4" y="4" width="292" height="76" rx="38" fill="{NAVY}" stroke="{BRASS3}" stroke-width="6"/>'))


def plus_button():
    return svg(80, 80, (
        f'<circle cx="40" cy="43" r="34" fill="#000" opacity="0.35"/>'
        f'<circle cx="40" cy="40" r="34" fill="{OLIVE}" stroke="{INK}" stroke-width="5"/>'
        f'<path d="M40 24 L40 56 M24 40 L56 40" stroke="{CREAM}" stroke-width="10" stroke-linecap="round"/>'))


def all_art():
    art = zone_cards()
    art.update({
        "lock.svg": lock(), "arrow_left.svg": arrow(-1), "arrow_right.svg": arrow(1),
        "milestone.svg": milestone(), "gift.svg": gift(), "avatar.svg": avatar(),
        "detail_plate.svg": plate(760, 200), "request_plate.svg": plate(560, 150, NAVY, BRICK),
        "page_plate.svg": plate(1000, 640), "tab_on.svg": tab(True), "tab_off.svg": tab(False),
        "weapon_card.svg": weapon_card(False), "weapon_card_on.svg": weapon_card(True),
        "pip_on.svg": pip(True), "pip_off.svg": pip(False), "badge.svg": badge(), "upgrade_glow.svg": upgrade_glow(),
        "map_background.svg": backdrop("map"), "shop_background.svg": backdrop("shop"),
        "counter_plate.svg": counter_plate(), "plus_button.svg": plus_button(),
    })
    return art
