#!/usr/bin/env python3
"""Writes the soldier's art and skeleton:

  data/art/soldier/<skin>/{head,torso,arm_front,arm_back,thigh,shin}.svg   one set per character
  data/art/soldier/parts/*.svg                                              gun, flash, knife, grenade
  data/anim/soldier/Soldier.json                                            bones, slots, skins, 39 animations

Run from anywhere: python3 tools/soldier_art/make_soldier.py. The output is the same on every run.

The figure is about 1.6 units tall with its origin between the feet, facing right. Every bone's
setup rotation is 0, so a rotate key is the angle of that part from its rest direction
(counter-clockwise, degrees): a positive thigh angle swings the foot forward, a positive aim
angle raises the gun.
"""
import json
import math
import os

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
ART = os.path.join(ROOT, "data", "art", "soldier")
ANIM = os.path.join(ROOT, "data", "anim", "soldier")

PPU = 100  # SVG pixels per world unit
OUTLINE = "#1B2230"

# Palette of the shipped art (see CONTENT.md) plus the soldier's skin tones.
NAVY, NAVY2, NAVY3 = "#1B2230", "#26303F", "#1C2236"
STEEL, STEEL2, STEEL3 = "#8896A8", "#5E7690", "#3C5068"
BRASS, BRASS2, BRASS3, BRASS4 = "#E8C36A", "#d9a441", "#B07F2C", "#7A5420"
DUSK, CREAM = "#E0894A", "#f2e6c9"
SKIN_LIGHT, SKIN_MID, SKIN_DARK = "#F0C9A0", "#D9A26E", "#9C6B43"


def shade(hex_color, k):
    """The colour darkened (k < 1) or lightened (k > 1), for two-tone shading."""
    h = hex_color.lstrip("#")
    r, g, b = (int(h[i:i + 2], 16) for i in (0, 2, 4))
    if k < 1:
        r, g, b = (int(c * k) for c in (r, g, b))
    else:
        r, g, b = (int(c + (255 - c) * (k - 1)) for c in (r, g, b))
    return "#%02X%02X%02X" % (r, g, b)


# ---------------------------------------------------------------------------------------------
# Characters: uniform, trousers, headgear and its colour, skin and hair. Each reads apart from
# the others by its headgear's outline and its two main colours.

SKINS = {
    # id: (jacket, trousers, headgear, headgear colour, skin, hair, accent)
    "default":     (BRASS2, STEEL2, "helmet", STEEL3, SKIN_LIGHT, BRASS4, CREAM),
    "condor":      (BRASS2, STEEL2, "helmet", STEEL3, SKIN_LIGHT, BRASS4, CREAM),
    "red_shark":   (DUSK, STEEL3, "bandana", DUSK, SKIN_MID, NAVY, CREAM),
    "white_wolf":  (CREAM, STEEL2, "beret", STEEL, SKIN_LIGHT, CREAM, BRASS2),
    "barber":      (STEEL2, BRASS4, "cap", BRASS3, SKIN_MID, BRASS4, BRASS),
    "matrix":      (NAVY2, STEEL3, "shades", NAVY, SKIN_LIGHT, NAVY, STEEL),
    "armour":      (STEEL, STEEL3, "visor", STEEL2, SKIN_MID, NAVY, BRASS),
    "liara":       (STEEL3, BRASS3, "ponytail", DUSK, SKIN_LIGHT, DUSK, BRASS),
    "black_crown": (BRASS4, STEEL2, "crown", BRASS, SKIN_DARK, NAVY, BRASS),
    "perry_queen": (BRASS, STEEL3, "tiara", CREAM, SKIN_MID, BRASS4, DUSK),
    "joker":       (DUSK, STEEL2, "mohawk", BRASS, SKIN_LIGHT, BRASS, STEEL),
    "courier":     (BRASS3, STEEL2, "goggles", BRASS4, SKIN_DARK, NAVY, CREAM),
}


def svg(w, h, body):
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">\n'
            '<g stroke="%s" stroke-width="3" stroke-linejoin="round" stroke-linecap="round">\n%s\n</g>\n</svg>\n'
            % (w, h, w, h, OUTLINE, body))


def head_svg(skin, hair, gear, gear_color, accent):
    """50 x 50 px box; the face looks right. Headgear on top."""
    face = [
        '<path d="M14 20 Q14 8 26 8 Q38 8 38 20 L38 30 Q38 40 28 41 L22 41 Q15 40 14 32 Z" fill="%s"/>' % skin,
        '<path d="M22 41 L28 41 L27 46 L21 46 Z" fill="%s"/>' % shade(skin, 0.8),  # neck
        '<circle cx="33" cy="23" r="2" fill="%s" stroke="none"/>' % OUTLINE,  # eye
        '<path d="M31 33 L36 33" fill="none" stroke-width="2"/>',  # mouth
        '<path d="M38 24 L41 27 L38 29" fill="%s" stroke-width="2"/>' % skin,  # nose
        '<path d="M15 26 Q17 23 20 26 Q18 30 15 28 Z" fill="%s" stroke-width="2"/>' % shade(skin, 0.85),  # ear
    ]
    hair_back = '<path d="M12 22 Q11 8 24 6 Q36 5 39 16 L30 14 Q22 14 16 24 Z" fill="%s"/>' % hair
    g = gear_color
    dark = shade(g, 0.7)
    gears = {
        "helmet": ['<path d="M10 20 Q10 2 27 2 Q43 2 43 19 L46 21 L9 22 Z" fill="%s"/>' % g,
                   '<path d="M12 17 Q14 6 27 5" fill="none" stroke="%s" stroke-width="3"/>' % shade(g, 1.4),
                   '<rect x="20" y="13" width="10" height="4" rx="1" fill="%s"/>' % accent],
        "bandana": [hair_back,
                    '<path d="M12 16 Q14 4 27 4 Q40 4 40 16 L40 19 L12 20 Z" fill="%s"/>' % g,
                    '<path d="M12 18 L3 14 L5 22 L1 28 L12 22 Z" fill="%s"/>' % dark,
                    '<circle cx="24" cy="11" r="2" fill="%s" stroke="none"/>' % CREAM,
                    '<circle cx="32" cy="13" r="2" fill="%s" stroke="none"/>' % CREAM],
        "beret": [hair_back,
                  '<path d="M9 15 Q12 2 28 3 Q44 4 42 12 Q40 17 30 16 L12 19 Z" fill="%s"/>' % g,
                  '<circle cx="36" cy="9" r="3" fill="%s"/>' % accent],
        "cap": [hair_back,
                '<path d="M13 17 Q13 4 27 4 Q39 4 39 15 L40 17 Z" fill="%s"/>' % g,
                '<path d="M36 15 L49 17 L48 20 L36 19 Z" fill="%s"/>' % dark,
                '<rect x="22" y="8" width="6" height="5" fill="%s"/>' % accent],
        "shades": ['<path d="M12 22 Q10 4 27 5 Q40 6 40 18 Q30 11 14 24 Z" fill="%s"/>' % hair,
                   '<path d="M25 20 L42 19 L41 25 L34 26 L31 22 L27 24 Z" fill="%s"/>' % NAVY,
                   '<path d="M34 21 L39 20" fill="none" stroke="%s" stroke-width="2"/>' % STEEL],
        "visor": ['<path d="M10 23 Q9 2 27 2 Q44 2 44 21 L44 31 L38 31 L38 22 L12 24 Z" fill="%s"/>' % g,
                  '<path d="M26 15 L44 15 L44 26 L30 26 Q26 22 26 15 Z" fill="%s"/>' % BRASS,
                  '<path d="M30 17 L40 17" fill="none" stroke="%s" stroke-width="2"/>' % CREAM,
                  '<path d="M12 12 L6 4" fill="none" stroke-width="3"/>'],
        "ponytail": ['<path d="M12 24 Q10 4 27 5 Q40 6 40 17 Q28 12 16 26 Z" fill="%s"/>' % hair,
                     '<path d="M13 14 Q2 16 3 30 Q6 38 2 44 Q12 40 12 30 Q12 22 15 19 Z" fill="%s"/>' % hair,
                     '<path d="M12 13 L16 19" fill="none" stroke="%s" stroke-width="4"/>' % BRASS],
        "crown": [hair_back,
                  '<path d="M12 17 L12 5 L18 11 L22 1 L27 10 L32 1 L36 11 L41 5 L41 17 Z" fill="%s"/>' % g,
                  '<rect x="12" y="14" width="29" height="5" fill="%s"/>' % shade(g, 0.75),
                  '<circle cx="27" cy="16" r="2" fill="%s" stroke="none"/>' % DUSK],
        "tiara": ['<path d="M12 26 Q9 4 27 4 Q41 5 41 17 Q30 11 17 28 Z" fill="%s"/>' % hair,
                  '<path d="M11 21 Q4 30 7 44 L14 42 Q11 32 15 24 Z" fill="%s"/>' % hair,
                  '<path d="M16 10 L22 4 L27 9 L32 3 L37 10 L36 13 Q26 9 17 13 Z" fill="%s"/>' % g,
                  '<circle cx="32" cy="7" r="2" fill="%s" stroke="none"/>' % DUSK],
        "mohawk": ['<path d="M14 18 Q14 8 26 7 Q38 7 38 16 Z" fill="%s"/>' % shade(skin, 0.9),
                   '<path d="M15 10 L12 0 L20 6 L21 -2 L27 5 L30 -2 L32 6 L38 1 L36 11 Q26 4 15 10 Z" fill="%s"/>' % g,
                   '<path d="M24 29 Q30 31 37 29" fill="none" stroke="%s" stroke-width="2"/>' % DUSK],
        "goggles": [hair_back,
                    '<path d="M12 18 Q12 4 27 4 Q40 4 40 16 Z" fill="%s"/>' % g,
                    '<rect x="20" y="12" width="12" height="7" rx="3" fill="%s"/>' % STEEL,
                    '<rect x="33" y="12" width="9" height="7" rx="3" fill="%s"/>' % STEEL,
                    '<path d="M12 15 L20 15" fill="none" stroke="%s" stroke-width="3"/>' % NAVY],
    }
    return svg(50, 50, "\n".join(face + gears[gear]))


def torso_svg(jacket, accent):
    """46 x 58 px: from the hips (bottom) to the shoulders, front to the right."""
    j2 = shade(jacket, 0.75)
    return svg(46, 58, "\n".join([
        '<path d="M9 10 Q23 2 37 9 L39 48 L7 48 Z" fill="%s"/>' % jacket,
        '<path d="M9 10 Q12 30 8 48 L17 48 Q16 30 16 8 Z" fill="%s" stroke="none"/>' % j2,  # shade at the back
        '<path d="M9 10 Q23 2 37 9 L39 48 L7 48 Z" fill="none"/>',
        '<rect x="6" y="44" width="34" height="9" rx="2" fill="%s"/>' % NAVY2,  # belt
        '<rect x="27" y="44" width="8" height="9" rx="1" fill="%s"/>' % BRASS,  # buckle
        '<path d="M24 12 L34 14 L33 28 L24 27 Z" fill="%s"/>' % accent,  # chest pouch
        '<path d="M10 12 L34 40" fill="none" stroke="%s" stroke-width="4"/>' % shade(jacket, 0.55),  # strap
    ]))


def thigh_svg(trousers):
    """24 x 40 px: the hip joint near the top centre, the knee near the bottom."""
    t2 = shade(trousers, 0.75)
    return svg(24, 40, "\n".join([
        '<path d="M2 6 Q12 0 22 6 L20 36 Q12 40 4 36 Z" fill="%s"/>' % trousers,
        '<path d="M14 6 L21 6 L19 35 L14 36 Z" fill="%s" stroke="none"/>' % t2,
        '<path d="M2 6 Q12 0 22 6 L20 36 Q12 40 4 36 Z" fill="none"/>',
        '<rect x="5" y="15" width="10" height="10" rx="2" fill="%s"/>' % t2,  # pocket
    ]))


def shin_svg(trousers):
    """32 x 42 px: the knee at the top (x 12), the boot at the bottom pointing right."""
    return svg(32, 42, "\n".join([
        '<path d="M4 4 Q12 0 20 4 L19 28 L5 28 Z" fill="%s"/>' % trousers,
        '<path d="M3 25 L20 25 L20 30 L29 32 Q31 37 29 40 L3 40 Z" fill="%s"/>' % NAVY2,  # boot
        '<path d="M4 36 L29 36" fill="none" stroke="%s" stroke-width="2"/>' % STEEL,
    ]))


def arm_front_svg(jacket, skin):
    """36 x 20 px: shoulder at the left, the gloved hand on the grip at the right."""
    return svg(36, 20, "\n".join([
        '<path d="M3 6 Q6 1 12 4 L24 10 L22 17 L8 14 Q2 12 3 6 Z" fill="%s"/>' % jacket,
        '<path d="M20 9 L30 9 L30 17 L20 17 Z" fill="%s"/>' % shade(jacket, 0.8),
        '<rect x="27" y="7" width="8" height="11" rx="3" fill="%s"/>' % NAVY2,  # glove
    ]))


def arm_back_svg(jacket):
    """38 x 16 px: shoulder at the left, the hand on the foregrip at the right."""
    j2 = shade(jacket, 0.7)
    return svg(38, 16, "\n".join([
        '<path d="M2 5 Q5 1 11 3 L30 5 L30 12 L10 13 Q2 12 2 5 Z" fill="%s"/>' % j2,
        '<rect x="28" y="3" width="9" height="11" rx="3" fill="%s"/>' % NAVY3,
    ]))


GUN = svg(76, 28, "\n".join([
    '<path d="M3 8 L46 8 L48 5 L66 5 L66 10 L74 10 L74 15 L46 16 L44 22 L34 22 L34 16 L14 16 L7 23 L2 22 Z" fill="%s"/>' % STEEL3,
    '<rect x="14" y="9" width="24" height="4" fill="%s" stroke="none"/>' % STEEL,
    '<rect x="48" y="7" width="14" height="3" fill="%s" stroke="none"/>' % BRASS,
    '<path d="M20 16 L24 25 L30 25 L28 16" fill="%s"/>' % NAVY2,  # magazine
]))

FLASH = svg(44, 32, "\n".join([
    '<path d="M2 16 L14 4 L18 12 L30 2 L28 13 L43 16 L28 19 L30 30 L18 20 L14 28 Z" fill="%s" stroke="%s" stroke-width="2"/>' % (BRASS, DUSK),
    '<path d="M8 16 L17 10 L22 15 L32 16 L22 17 L17 22 Z" fill="%s" stroke="none"/>' % CREAM,
]))

KNIFE = svg(34, 12, "\n".join([
    '<rect x="1" y="3" width="10" height="7" rx="2" fill="%s"/>' % NAVY2,
    '<path d="M11 2 L30 4 L33 6 L30 8 L11 10 Z" fill="%s"/>' % STEEL,
    '<path d="M13 4 L29 5" fill="none" stroke="%s" stroke-width="1.5"/>' % CREAM,
]))

GRENADE = svg(18, 22, "\n".join([
    '<ellipse cx="9" cy="13" rx="7" ry="8" fill="%s"/>' % STEEL3,
    '<path d="M4 11 L14 11 M4 15 L14 15" fill="none" stroke="%s" stroke-width="1.5"/>' % NAVY,
    '<rect x="6" y="2" width="6" height="5" fill="%s"/>' % BRASS3,
    '<path d="M12 4 Q17 3 16 8" fill="none" stroke="%s" stroke-width="2"/>' % BRASS,
]))


# ---------------------------------------------------------------------------------------------
# Skeleton

BONES = [
    {"name": "root"},
    {"name": "hip", "parent": "root", "y": 0.66},
    {"name": "torso", "parent": "hip", "y": 0.02, "length": 0.5},
    {"name": "head", "parent": "torso", "x": 0.03, "y": 0.5},
    {"name": "armB", "parent": "torso", "x": -0.02, "y": 0.42, "length": 0.34},
    {"name": "handB", "parent": "armB", "x": 0.34, "y": -0.02},
    {"name": "aim", "parent": "torso", "x": 0.05, "y": 0.40, "length": 0.34},
    {"name": "muzzle", "parent": "aim", "x": 0.74, "y": 0.05},
    {"name": "target", "parent": "aim", "x": 1.74, "y": 0.05},
    {"name": "thighB", "parent": "hip", "x": -0.05, "y": 0.0, "length": 0.3},
    {"name": "shinB", "parent": "thighB", "y": -0.3, "length": 0.34},
    {"name": "thighF", "parent": "hip", "x": 0.05, "y": 0.0, "length": 0.3},
    {"name": "shinF", "parent": "thighF", "y": -0.3, "length": 0.34},
]

# slot name, bone, setup attachment (draw order back to front)
SLOTS = [
    ("armB", "armB", "arm_back"),
    ("thighB", "thighB", "thigh"),
    ("shinB", "shinB", "shin"),
    ("torso", "torso", "torso"),
    ("thighF", "thighF", "thigh"),
    ("shinF", "shinF", "shin"),
    ("head", "head", "head"),
    ("gun", "aim", "gun"),
    ("armF", "aim", "arm_front"),
    ("flash", "muzzle", "flash"),
    # The knife and the grenade in the back hand are drawn in front of everything, so a strike
    # or a throw reads even while that arm passes behind the body.
    ("knife", "handB", None),
    ("grenade", "handB", None),
]


def attachment(path, x, y, w_px, h_px, rotation=0):
    return {"path": path, "x": round(x, 3), "y": round(y, 3), "rotation": rotation,
            "width": w_px / PPU, "height": h_px / PPU}


def skin_attachments(skin_id):
    d = "art/soldier/%s/" % skin_id
    p = "art/soldier/parts/"
    # Centres in bone space (units): each box is placed so its joint sits on the bone's origin.
    return {
        "armB": {"arm_back": attachment(d + "arm_back.svg", 0.17, -0.03, 38, 16)},
        "knife": {"knife": attachment(p + "knife.svg", 0.12, 0.0, 34, 12)},
        "grenade": {"grenade": attachment(p + "grenade.svg", 0.04, 0.04, 18, 22)},
        "thighB": {"thigh": attachment(d + "thigh.svg", 0.0, -0.14, 24, 40)},
        "shinB": {"shin": attachment(d + "shin.svg", 0.04, -0.15, 32, 42)},
        "torso": {"torso": attachment(d + "torso.svg", 0.0, 0.24, 46, 58)},
        "thighF": {"thigh": attachment(d + "thigh.svg", 0.0, -0.14, 24, 40)},
        "shinF": {"shin": attachment(d + "shin.svg", 0.04, -0.15, 32, 42)},
        "head": {"head": attachment(d + "head.svg", 0.02, 0.16, 50, 50)},
        "gun": {"gun": attachment(p + "gun.svg", 0.36, 0.02, 76, 28)},
        "armF": {"arm_front": attachment(d + "arm_front.svg", 0.13, -0.05, 36, 20)},
        "flash": {"flash": attachment(p + "flash.svg", 0.0, 0.0, 44, 32)},
    }


# ---------------------------------------------------------------------------------------------
# Poses. A pose maps bone name to (rotation, dx, dy); a clip is a list of (time, pose) keys.

def pose(**bones):
    out = {}
    for name, v in bones.items():
        if isinstance(v, (int, float)):
            v = (v, 0, 0)
        elif len(v) == 2:
            v = (0, v[0], v[1])
        out[name] = v
    return out


def merge(*poses):
    out = {}
    for p in poses:
        for k, v in p.items():
            if k in out:
                a = out[k]
                out[k] = (a[0] + v[0], a[1] + v[1], a[2] + v[2])
            else:
                out[k] = v
    return out


# Legs -----------------------------------------------------------------------------------------
STAND = pose(thighF=6, shinF=-4, thighB=-6, shinB=-2)
CROUCH = pose(hip=(0, -0.3), torso=-6, thighF=86, shinF=-96, thighB=-42, shinB=-52)
TUCK = pose(thighF=55, shinF=-95, thighB=15, shinB=-75)
STRETCH = pose(thighF=20, shinF=-30, thighB=-20, shinB=-25)


def run_cycle(duration=0.5):
    a = pose(hip=(0, -0.03), thighF=38, shinF=-12, thighB=-32, shinB=-38)
    b = pose(hip=(0, 0.03), thighF=-4, shinF=-25, thighB=8, shinB=-88)
    c = pose(hip=(0, -0.03), thighF=-32, shinF=-38, thighB=38, shinB=-12)
    d = pose(hip=(0, 0.03), thighF=8, shinF=-88, thighB=-4, shinB=-25)
    q = duration / 4
    return [(0, a), (q, b), (2 * q, c), (3 * q, d), (duration, a)]


def crouch_walk(duration=0.5):
    base = CROUCH
    a = merge(base, pose(thighF=8, shinF=-6, thighB=-8, shinB=6))
    b = merge(base, pose(hip=(0, 0.02), thighF=-6, shinF=10, thighB=10, shinB=-12))
    h = duration / 2
    return [(0, a), (h, b), (duration, a)]


def still(p, duration):
    return [(0, p), (duration, p)]


def jump_arc(duration=0.6):
    return [(0, STRETCH), (0.18 * duration / 0.6, TUCK), (0.45 * duration / 0.6, TUCK), (duration, STRETCH)]


def jump_hold(duration):
    return [(0, TUCK), (duration, TUCK)]


# Upper body -----------------------------------------------------------------------------------
FORWARD = pose(aim=0, armB=0)
TOP = pose(aim=88, armB=88, head=12, torso=4)
BOT = pose(aim=-80, armB=-80, head=-14, torso=-6)
DIAG_DOWN = pose(aim=-35, armB=-35, head=-8)


def breathe(base, duration=1.2):
    up = merge(base, pose(torso=(0, 0.012), head=2))
    return [(0, base), (duration / 2, up), (duration, base)]


def with_flash(keys, on_times, duration):
    """Attachment keys for the muzzle flash: shown at each time in `on_times` for 0.05 s."""
    flash = []
    for t in on_times:
        flash.append((t, "flash"))
        flash.append((min(t + 0.05, duration), None))
    return flash


def shoot_cycle(base, duration=0.25, shotgun=False):
    """One shot: recoil back along the gun and return; the shotgun kicks harder and pumps."""
    if shotgun:
        kick = merge(base, pose(aim=(14, -0.09, 0.01), armB=(10, -0.07, 0), torso=-4, head=-3))
        pump = merge(base, pose(armB=(0, -0.1, 0), aim=4))
        keys = [(0, base), (0.05, kick), (0.22, merge(base, pose(aim=6))), (0.32, pump), (0.42, base), (duration, base)]
    else:
        kick = merge(base, pose(aim=(4, -0.05, 0), armB=(3, -0.04, 0), torso=-2))
        keys = [(0, base), (0.04, kick), (0.12, base), (duration, base)]
    return keys


def melee_cycle(base, duration=0.4):
    """The knife in the back hand: raised over the shoulder, then a downward cut forward."""
    raised = merge(base, pose(armB=130 - base.get("armB", (0,))[0], aim=-30 - base.get("aim", (0,))[0],
                              torso=6))
    cut = merge(base, pose(armB=-50 - base.get("armB", (0,))[0], aim=-30 - base.get("aim", (0,))[0],
                           torso=-10, head=-6))
    return [(0, base), (0.1, raised), (0.2, cut), (0.38, cut), (duration, base)]


def throw_cycle(base, duration=0.45):
    """Wind-up behind the head and an overhand throw; the grenade leaves the hand at 0.26 s."""
    wind = merge(base, pose(armB=160 - base.get("armB", (0,))[0], aim=-20 - base.get("aim", (0,))[0], torso=8,
                            head=6))
    release = merge(base, pose(armB=35 - base.get("armB", (0,))[0], aim=-10 - base.get("aim", (0,))[0], torso=-8))
    return [(0, base), (0.16, wind), (0.26, release), (0.36, release), (duration, base)]


def repeat(keys, duration):
    """Repeats a clip to fill `duration` (the clip's own length is its last key)."""
    length = keys[-1][0]
    if length <= 0 or length >= duration - 1e-6:
        return keys
    out = []
    t0 = 0
    while t0 < duration - 1e-6:
        for t, p in keys:
            if t0 > 0 and t == 0:
                continue
            if t0 + t <= duration + 1e-6:
                out.append((round(t0 + t, 4), p))
        t0 += length
    return out


def sample(keys, t):
    """The pose of a clip at time t (linear between keys)."""
    if t <= keys[0][0]:
        return keys[0][1]
    for (ta, pa), (tb, pb) in zip(keys, keys[1:]):
        if ta <= t <= tb:
            f = 0 if tb == ta else (t - ta) / (tb - ta)
            out = {}
            for k in set(pa) | set(pb):
                a = pa.get(k, (0, 0, 0))
                b = pb.get(k, (0, 0, 0))
                out[k] = tuple(a[i] + (b[i] - a[i]) * f for i in range(3))
            return out
    return keys[-1][1]


def combine(legs, upper, duration, flash_times=(), knife=False, grenade=False, extra=None):
    """One animation from a legs clip and an upper-body clip, both filled to `duration`."""
    legs = repeat(legs, duration)
    upper = repeat(upper, duration)
    times = sorted({round(t, 4) for t, _ in legs} | {round(t, 4) for t, _ in upper} | {0.0, round(duration, 4)})
    bones = {}
    for t in times:
        p = merge(sample(legs, t), sample(upper, t), extra or {})
        for name, (rot, dx, dy) in p.items():
            b = bones.setdefault(name, {"rotate": [], "translate": []})
            b["rotate"].append({"time": t, "angle": round(rot, 2)})
            b["translate"].append({"time": t, "x": round(dx, 4), "y": round(dy, 4)})
    # Drop timelines that never move.
    for name in list(bones):
        for kind in ("rotate", "translate"):
            keys = bones[name][kind]
            vals = [tuple(v for k, v in key.items() if k != "time") for key in keys]
            if all(v == vals[0] for v in vals) and all(abs(x) < 1e-9 for x in vals[0]):
                del bones[name][kind]
        if not bones[name]:
            del bones[name]
    slots = {"flash": {"attachment": [{"time": 0, "name": None}]}}
    if flash_times:
        keys = [{"time": 0, "name": None}]
        for t in flash_times:
            keys.append({"time": round(t, 4), "name": "flash"})
            keys.append({"time": round(min(t + 0.06, duration), 4), "name": None})
        slots["flash"]["attachment"] = keys
    if knife:
        slots["knife"] = {"attachment": [{"time": 0, "name": "knife"}, {"time": round(duration, 4), "name": "knife"}]}
    if grenade:
        slots["grenade"] = {"attachment": [{"time": 0, "name": "grenade"}, {"time": 0.26, "name": None}]}
    return {"duration": round(duration, 4), "bones": bones, "slots": slots}


def shots(duration, period):
    t, out = 0.0, []
    while t < duration - 1e-6:
        out.append(t)
        t += period
    return out


def build_animations():
    A = {}
    run = run_cycle(0.5)
    walk = crouch_walk(0.5)
    stand = still(STAND, 0.5)
    crouch = still(CROUCH, 0.5)
    jump = jump_arc(0.6)
    hold = jump_hold(0.5)
    # Aiming while crouched points the gun forward and a little low; running with the gun up
    # leans back a touch.
    for name, legs, base, d in [
        ("stand_idle", still(STAND, 1.2), FORWARD, 1.2),
        ("stand_idle_top", still(STAND, 1.2), TOP, 1.2),
        ("sit_idle", still(CROUCH, 1.2), FORWARD, 1.2),
    ]:
        A[name] = combine(legs, breathe(base, d), d)
    A["run"] = combine(run, [(0, FORWARD), (0.125, merge(FORWARD, pose(aim=-3, armB=-3))), (0.25, FORWARD),
                             (0.375, merge(FORWARD, pose(aim=-3, armB=-3))), (0.5, FORWARD)], 0.5,
                       extra=pose(torso=-6))
    A["run_top"] = combine(run, still(TOP, 0.5), 0.5)
    A["sit_move"] = combine(walk, still(FORWARD, 0.5), 0.5)
    A["jump"] = combine(jump, still(FORWARD, 0.6), 0.6)
    A["jump_top"] = combine(hold, still(TOP, 0.5), 0.5)
    A["jump_bot"] = combine(hold, still(BOT, 0.5), 0.5)

    shoot_rows = [
        ("stand_shoot", stand, FORWARD, {}),
        ("stand_shoot_top", stand, TOP, {}),
        ("sit_shoot", crouch, FORWARD, {}),
        ("sit_move_shoot", walk, FORWARD, {}),
        ("run_shoot", run, FORWARD, pose(torso=-6)),
        ("run_shoot_top", run, TOP, {}),
        ("jump_shoot", hold, FORWARD, {}),
        ("jump_shoot_top", hold, TOP, {}),
        ("jump_shoot_bot", hold, BOT, {}),
    ]
    for name, legs, base, extra in shoot_rows:
        A[name] = combine(legs, shoot_cycle(base, 0.25), 0.5, flash_times=shots(0.5, 0.25), extra=extra)
        r_name = name + ("_R" if name == "jump_shoot_bot" else "R")
        A[r_name] = combine(legs, shoot_cycle(base, 0.5, shotgun=True), 0.5, flash_times=[0.0], extra=extra)

    for name, legs, base in [
        ("melee", still(STAND, 0.4), FORWARD),
        ("run_melee", run_cycle(0.4), FORWARD),
        ("sit_melee", still(CROUCH, 0.4), FORWARD),
        ("sit_move_melee", crouch_walk(0.4), FORWARD),
        ("jump_melee", jump_hold(0.4), FORWARD),
    ]:
        A[name] = combine(legs, melee_cycle(base, 0.4), 0.4, knife=True)

    for name, legs, base in [
        ("stand_throw_grenade", still(STAND, 0.45), FORWARD),
        ("run_throw", run_cycle(0.45), FORWARD),
        ("sit_throw", still(CROUCH, 0.45), FORWARD),
        ("sit_move_throw", crouch_walk(0.45), FORWARD),
        ("jump_throw", jump_hold(0.45), FORWARD),
    ]:
        A[name] = combine(legs, throw_cycle(base, 0.45), 0.45, grenade=True)

    # Deaths: thrown back onto the shoulders, or down on the knees and forward onto the face.
    die = [
        (0, merge(STAND, FORWARD)),
        (0.12, merge(pose(hip=(12, -0.02, 0.06)), STRETCH, pose(aim=40, armB=60, head=20))),
        (0.45, merge(pose(hip=(70, -0.12, -0.38)), pose(thighF=30, shinF=-20, thighB=10, shinB=-10),
                     pose(aim=70, armB=110, head=15))),
        (0.6, merge(pose(hip=(88, -0.16, -0.5)), pose(thighF=20, shinF=-8, thighB=6, shinB=-4),
                    pose(aim=60, armB=120, head=8))),
        (0.9, merge(pose(hip=(90, -0.16, -0.52)), pose(thighF=18, shinF=-6, thighB=4, shinB=-4),
                    pose(aim=55, armB=125, head=5))),
    ]
    die2 = [
        (0, merge(STAND, FORWARD)),
        (0.2, merge(pose(hip=(0, 0, -0.3)), pose(thighF=70, shinF=-150, thighB=-10, shinB=-150),
                    pose(torso=-10, aim=-60, armB=-60, head=-10))),
        (0.5, merge(pose(hip=(-40, 0.05, -0.35)), pose(thighF=80, shinF=-150, thighB=0, shinB=-150),
                    pose(torso=-30, aim=-90, armB=-70, head=-20))),
        (0.75, merge(pose(hip=(-85, 0.02, -0.5)), pose(thighF=30, shinF=-30, thighB=10, shinB=-20),
                     pose(torso=-5, aim=-95, armB=-95, head=-5))),
        (0.9, merge(pose(hip=(-88, 0.04, -0.52)), pose(thighF=25, shinF=-20, thighB=8, shinB=-15),
                    pose(torso=-4, aim=-95, armB=-95, head=-5))),
    ]
    A["die"] = combine(die, still({}, 0.9), 0.9)
    A["die2"] = combine(die2, still({}, 0.9), 0.9)
    return A


ANIMATION_NAMES = [
    "die", "die2", "jump", "jump_bot", "jump_melee", "jump_shoot", "jump_shootR", "jump_shoot_bot",
    "jump_shoot_bot_R", "jump_shoot_top", "jump_shoot_topR", "jump_throw", "jump_top", "melee", "run",
    "run_melee", "run_shoot", "run_shootR", "run_shoot_top", "run_shoot_topR", "run_throw", "run_top",
    "sit_idle", "sit_melee", "sit_move", "sit_move_melee", "sit_move_shoot", "sit_move_shootR",
    "sit_move_throw", "sit_shoot", "sit_shootR", "sit_throw", "stand_idle", "stand_idle_top", "stand_shoot",
    "stand_shootR", "stand_shoot_top", "stand_shoot_topR", "stand_throw_grenade",
]


def write(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", newline="\n") as f:
        f.write(text)


def main():
    for skin_id, (jacket, trousers, gear, gear_color, skin, hair, accent) in SKINS.items():
        d = os.path.join(ART, skin_id)
        write(os.path.join(d, "head.svg"), head_svg(skin, hair, gear, gear_color, accent))
        write(os.path.join(d, "torso.svg"), torso_svg(jacket, accent))
        write(os.path.join(d, "thigh.svg"), thigh_svg(trousers))
        write(os.path.join(d, "shin.svg"), shin_svg(trousers))
        write(os.path.join(d, "arm_front.svg"), arm_front_svg(jacket, skin))
        write(os.path.join(d, "arm_back.svg"), arm_back_svg(jacket))
    parts = os.path.join(ART, "parts")
    write(os.path.join(parts, "gun.svg"), GUN)
    write(os.path.join(parts, "flash.svg"), FLASH)
    write(os.path.join(parts, "knife.svg"), KNIFE)
    write(os.path.join(parts, "grenade.svg"), GRENADE)

    anims = build_animations()
    assert sorted(anims) == sorted(ANIMATION_NAMES), set(ANIMATION_NAMES) ^ set(anims)
    doc = {
        "bones": BONES,
        "slots": [dict({"name": n, "bone": b}, **({"attachment": a} if a else {})) for n, b, a in SLOTS],
        "skins": {skin_id: skin_attachments(skin_id) for skin_id in SKINS},
        "animations": {name: anims[name] for name in ANIMATION_NAMES},
    }
    write(os.path.join(ANIM, "Soldier.json"), json.dumps(doc, indent=1, sort_keys=False) + "\n")
    print("soldier: %d skins, %d animations" % (len(SKINS), len(anims)))


if __name__ == "__main__":
    main()
