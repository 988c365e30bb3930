#!/usr/bin/env python3
"""Draws the zone bosses as skeletons of flat SVG parts in the game's palette:

    data/art/enemies/bosses/<boss>/*.svg     parts (a "damaged" twin of each armoured part)
    data/anim/enemies/bosses/<boss>.json     bones, slots, the default and damaged skins, animations
    data/art/enemies/bosses/common/*.svg     health bar, shells, marks, fire poles, beam
    data/anim/enemies/bosses/*.json          frame controllers of the guns, fire poles and beam

    tools/enemy_art/make_boss_art.py

Bosses wear the enemies' brick red and olive over steel, larger and busier than anything else in
their zone; at half health the game swaps in the damaged skin (torn plates, bare wiring, sparks).
All face left. Skeleton units are world units, the origin between the boss's feet (or under its
hull). The output is the same on every run.
"""
import json
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_enemy_art import (NAVY, NAVY2, NAVY3, STEEL, STEEL2, STEEL3, BRASS, BRASS2, BRASS3, BRASS4, DUSK,  # noqa: E402
                            BRICK, BRICK2, CREAM, OLIVE, OLIVE2, circle, flash, group, path, poly, rect, svg)

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
ART = os.path.join(ROOT, "data", "art", "enemies", "bosses")
ANIM = os.path.join(ROOT, "data", "anim", "enemies", "bosses")
PPU = 100  # SVG pixels per world unit


def write_svg(rel, w, h, items):
    p = os.path.join(ART, rel)
    os.makedirs(os.path.dirname(p), exist_ok=True)
    with open(p, "w") as f:
        f.write(svg(w, h, items))
    return "art/enemies/bosses/" + rel


def write_json(rel, doc):
    p = os.path.join(ANIM, rel)
    os.makedirs(os.path.dirname(p), exist_ok=True)
    with open(p, "w") as f:
        json.dump(doc, f, indent=1)
        f.write("\n")
    return "anim/enemies/bosses/" + rel


def line(x1, y1, x2, y2, colour, width, extra=""):
    return ('<line x1="%.1f" y1="%.1f" x2="%.1f" y2="%.1f" stroke="%s" stroke-width="%.1f" stroke-linecap="round" %s/>'
            % (x1, y1, x2, y2, colour, width, extra))


def rivets(xs, ys, r=3.2):
    return [circle(x, y, r, BRASS, 'stroke-width="1.2"') for x in xs for y in ys]


def crack(points, width=3):
    d = "M" + " L".join("%.1f %.1f" % p for p in points)
    return path(d, "none", 'stroke="%s" stroke-width="%.1f"' % (NAVY, width))


def hole(cx, cy, r):
    """A torn hole: a ragged navy opening with a glowing rim and wires."""
    pts = []
    for i in range(10):
        a = i / 10 * 2 * math.pi
        k = 1.0 if i % 2 == 0 else 0.62
        pts.append((cx + math.cos(a) * r * k, cy + math.sin(a) * r * k * 0.8))
    return [poly(pts, NAVY3), poly([(x * 0.6 + cx * 0.4, y * 0.6 + cy * 0.4) for x, y in pts], NAVY, 'stroke="%s" stroke-width="2"' % DUSK),
            path("M%.1f %.1f q%.1f %.1f %.1f %.1f" % (cx - r * 0.4, cy, r * 0.3, r * 0.7, r * 0.8, r * 0.3), "none",
                 'stroke="%s" stroke-width="2.4"' % BRASS2)]


def sparks_svg(rel):
    items = []
    for i, (x, y, s) in enumerate(((30, 30, 1.0), (14, 50, 0.7), (46, 52, 0.6))):
        items.append(poly([(x - 12 * s, y), (x - 3 * s, y - 4 * s), (x, y - 13 * s), (x + 3 * s, y - 4 * s), (x + 12 * s, y),
                           (x + 3 * s, y + 4 * s), (x, y + 13 * s), (x - 3 * s, y + 4 * s)], BRASS if i else CREAM,
                          'stroke-width="1.6"'))
    return write_svg(rel, 60, 70, items)


def smoke_svg(rel):
    return write_svg(rel, 80, 100, [circle(40, 74, 20, NAVY2, 'opacity="0.75" stroke-width="0"'),
                                     circle(30, 48, 16, STEEL3, 'opacity="0.7" stroke-width="0"'),
                                     circle(48, 24, 13, NAVY2, 'opacity="0.6" stroke-width="0"')])


class Skeleton:
    """Bones, slots, the two skins and the animations of one boss."""

    def __init__(self, name):
        self.name = name
        self.bones = [{"name": "root"}]
        self.slots = []
        self.skins = {"default": {}, "damaged": {}}
        self.anims = {}

    def bone(self, name, parent, x=0.0, y=0.0, rotation=0.0, length=0.0):
        b = {"name": name, "parent": parent, "x": round(x, 3), "y": round(y, 3)}
        if rotation:
            b["rotation"] = rotation
        if length:
            b["length"] = length
        self.bones.append(b)

    def slot(self, name, bone, art, size, at=(0.0, 0.0), damaged=None, hidden=False, color=None, rotation=0.0):
        """`art` and `damaged` are art paths; a slot with only a damaged art shows from half health."""
        s = {"name": name, "bone": bone, "attachment": name}
        if color:
            s["color"] = color
        self.slots.append(s)
        att = {"x": round(at[0], 3), "y": round(at[1], 3), "rotation": rotation, "width": round(size[0], 3),
               "height": round(size[1], 3)}
        if art and not hidden:
            self.skins["default"][name] = {name: dict(att, path=art)}
        if damaged:
            self.skins["damaged"][name] = {name: dict(att, path=damaged)}

    def anim(self, name, duration, bones=None, slots=None):
        doc = {"duration": duration, "bones": {}, "slots": {}}
        for bone, tl in (bones or {}).items():
            out = {}
            if "rotate" in tl:
                out["rotate"] = [{"time": t, "angle": a} for t, a in tl["rotate"]]
            if "translate" in tl:
                out["translate"] = [{"time": t, "x": x, "y": y} for t, x, y in tl["translate"]]
            if "scale" in tl:
                out["scale"] = [{"time": t, "x": x, "y": y} for t, x, y in tl["scale"]]
            doc["bones"][bone] = out
        for slot, tl in (slots or {}).items():
            out = {}
            if "color" in tl:
                out["color"] = [{"time": t, "color": c} for t, c in tl["color"]]
            if "attachment" in tl:
                out["attachment"] = [{"time": t, "name": n} for t, n in tl["attachment"]]
            doc["slots"][slot] = out
        if not doc["slots"]:
            del doc["slots"]
        self.anims[name] = doc

    def save(self):
        skins = {k: v for k, v in self.skins.items()}
        return write_json(self.name + ".json", {"bones": self.bones, "slots": self.slots, "skins": skins,
                                               "animations": self.anims})


def blink(duration, on=CREAM + "FF", off=DUSK + "FF", n=2):
    keys = []
    for i in range(n):
        keys.append((round(duration * i / n, 3), on))
        keys.append((round(duration * (i + 0.5) / n, 3), off))
    keys.append((duration, on))
    return {"color": keys}


def frame_controller(rel, clips, default):
    doc = {"clips": [], "states": [], "defaultState": default, "transitions": []}
    for state, (frames, fps, loop) in clips.items():
        doc["clips"].append({"name": state, "frames": frames, "fps": fps, "loop": loop})
        doc["states"].append({"name": state, "clip": state})
    return doc


# ---------------------------------------------------------------------------------------------
# Common pieces: health bar, shells, marks, fire poles, the beam.

def common():
    out = {}
    out["bar_frame"] = write_svg("common/bar_frame.svg", 320, 36, [
        rect(3, 3, 314, 30, NAVY, 8, 'stroke="%s" stroke-width="3"' % BRASS3),
        poly([(4, 18), (16, 6), (16, 30)], BRASS2, 'stroke-width="1.5"'), poly([(316, 18), (304, 6), (304, 30)], BRASS2, 'stroke-width="1.5"')])
    out["bar_fill"] = write_svg("common/bar_fill.svg", 296, 20, [
        rect(1, 1, 294, 18, BRICK, 5, 'stroke-width="0"'), rect(1, 1, 294, 6, DUSK, 3, 'stroke-width="0"')])
    out["gun_bullet"] = write_svg("common/gun_bullet.svg", 48, 24, [rect(3, 4, 42, 16, DUSK, 8), rect(22, 7, 18, 10, CREAM, 5, 'stroke-width="0"')])
    out["cannon_shell"] = write_svg("common/cannon_shell.svg", 60, 40, [
        path("M6 20 Q6 6 24 6 L52 6 L52 34 L24 34 Q6 34 6 20 z", STEEL3), rect(40, 6, 12, 28, BRASS3, 2),
        circle(18, 16, 4, STEEL, 'stroke-width="0"')])
    out["heavy_shell"] = write_svg("common/heavy_shell.svg", 40, 60, [
        path("M20 56 Q4 46 6 26 Q8 6 20 4 Q32 6 34 26 Q36 46 20 56 z", NAVY2), rect(8, 4, 24, 10, BRICK, 3),
        poly([(6, 6), (20, -2), (34, 6)], STEEL3), circle(20, 34, 6, DUSK)])
    out["toxic_bomb"] = write_svg("common/toxic_bomb.svg", 44, 44, [
        circle(22, 22, 17, OLIVE), circle(22, 22, 10, OLIVE2, 'stroke-width="0"'), circle(16, 16, 4, CREAM, 'stroke-width="0"'),
        path("M22 5 q6 -6 12 -2", "none", 'stroke="%s" stroke-width="3"' % BRASS)])
    out["toxic_homing"] = write_svg("common/toxic_homing.svg", 48, 32, [
        path("M4 16 Q14 2 30 6 L44 16 L30 26 Q14 30 4 16 z", OLIVE), circle(16, 16, 6, BRASS, 'stroke-width="1.6"'),
        poly([(30, 6), (44, 0), (40, 16)], OLIVE2), poly([(30, 26), (44, 32), (40, 16)], OLIVE2)])
    out["mark"] = [write_svg("common/mark_%d.svg" % i, 120, 40, [
        path("M8 24 Q60 %d 112 24 Q60 38 8 24 z" % (10 - i * 4), BRICK, 'opacity="0.85"'),
        poly([(50, 22), (60, 8 - i * 3), (70, 22)], DUSK if i else BRASS, 'stroke-width="2"')]) for i in range(2)]
    out["fire"] = []
    for i in range(3):
        items = [rect(10, 0, 60, 500, BRICK, 26, 'opacity="0.85" stroke-width="0"')]
        for k in range(9):
            y = k * 56 + (i * 19) % 56
            w = 44 - (k % 3) * 8
            items.append(path("M%.1f %.1f q%.1f -28 %.1f -56 q%.1f 28 %.1f 56 z" % (40 - w / 2, y + 56, w / 4, w / 2, w / 4, w / 2),
                              DUSK if (k + i) % 2 else BRASS, 'stroke-width="0"'))
        items.append(rect(30, 0, 20, 500, CREAM, 10, 'opacity="0.8" stroke-width="0"'))
        out["fire"].append(write_svg("common/fire_pole_%d.svg" % i, 80, 500, items))
    out["beam"] = [write_svg("common/beam_%d.svg" % i, 120, 600, [
        rect(10 - i * 4, 0, 100 + i * 8, 600, OLIVE, 40, 'opacity="0.55" stroke-width="0"'),
        rect(36, 0, 48, 600, "#a9c45a", 24, 'opacity="0.85" stroke-width="0"'),
        rect(52, 0, 16, 600, CREAM, 8, 'stroke-width="0"')]) for i in range(2)]
    out["smoke"] = smoke_svg("common/smoke.svg")
    out["sparks"] = sparks_svg("common/sparks.svg")
    write_json("fire_pole.json", frame_controller("fire_pole", {"idle": (out["fire"], 12, True)}, "idle"))
    write_json("beam.json", frame_controller("beam", {"idle": (out["beam"], 10, True)}, "idle"))
    write_json("mark.json", frame_controller("mark", {"idle": (out["mark"], 6, True)}, "idle"))
    return out


# ---------------------------------------------------------------------------------------------
# Boss_01: the harbour battery. A brick-armoured gun tower on a concrete quay block, two machine
# guns in sponsons on its face, a heavy cannon on top, a funnel and a pennant.

def boss01():
    d = "boss01/"
    W = 440

    def base(damaged):
        items = [path("M10 96 L30 20 L410 20 L430 96 z", STEEL3), rect(30, 20, 380, 16, STEEL2, 2)]
        for i in range(8):
            x = 40 + i * 46
            items.append(poly([(x, 50), (x + 22, 50), (x + 10, 84), (x - 12, 84)], BRICK if i % 2 else NAVY2, 'stroke-width="1.5"'))
        items += rivets(range(50, 400, 50), [28])
        if damaged:
            items += [crack([(120, 22), (132, 50), (124, 70), (140, 94)]), crack([(300, 22), (290, 44), (306, 60)])]
            items.append(poly([(370, 20), (410, 20), (420, 56), (392, 44)], NAVY3))
        return items

    def tower(damaged):
        items = [path("M20 220 L36 40 Q40 14 70 12 L250 12 Q284 14 290 40 L300 220 z", BRICK),
                 path("M20 220 L36 40 Q40 14 70 12 L90 12 L70 220 z", BRICK2, 'stroke-width="0"'),
                 rect(60, 60, 200, 16, BRICK2, 3), rect(60, 150, 200, 16, BRICK2, 3),
                 rect(130, 88, 110, 40, NAVY3, 6), rect(136, 94, 98, 10, NAVY, 3, 'stroke-width="0"')]
        items += rivets([48, 100, 160, 220, 276], [30, 200])
        items += rivets([70, 250], [90, 120])
        if damaged:
            items += hole(210, 176, 26) + hole(86, 70, 18)
            items += [crack([(160, 14), (150, 40), (168, 58)]), crack([(40, 130), (70, 142), (80, 170)])]
            items.append(poly([(250, 12), (290, 40), (294, 88), (264, 60)], NAVY3))
        return items

    def sponson(damaged):
        items = [path("M6 40 Q6 8 40 6 L110 6 L110 74 L40 74 Q6 72 6 40 z", STEEL2), rect(60, 6, 14, 68, STEEL3, 2)]
        items += rivets([90], [18, 40, 62], 3)
        if damaged:
            items += [crack([(20, 20), (34, 40), (26, 60)])]
        return items

    def funnel(damaged):
        items = [rect(10, 10, 40, 110, STEEL3, 4), rect(4, 4, 52, 16, BRASS3, 4), rect(10, 60, 40, 10, BRICK, 0)]
        if damaged:
            items += [poly([(10, 30), (26, 44), (10, 56)], NAVY3)]
        return items

    parts = {}
    for name, fn, w, h in (("base", base, W, 100), ("tower", tower, 320, 230), ("sponson", sponson, 116, 80),
                           ("funnel", funnel, 60, 124)):
        parts[name] = write_svg(d + name + ".svg", w, h, fn(False))
        parts[name + "_d"] = write_svg(d + name + "_damaged.svg", w, h, fn(True))
    parts["eye"] = write_svg(d + "eye.svg", 100, 30, [rect(4, 4, 92, 22, DUSK, 6, 'stroke-width="2"'),
                                                      rect(40, 8, 30, 14, CREAM, 4, 'stroke-width="0"')])
    parts["pennant"] = write_svg(d + "pennant.svg", 90, 120, [rect(4, 4, 6, 116, BRASS4, 2),
                                                             path("M10 8 L86 24 L10 44 z", BRICK),
                                                             circle(34, 26, 6, BRASS, 'stroke-width="1.4"')])
    parts["smoke"] = smoke_svg(d + "smoke.svg")
    parts["sparks"] = sparks_svg(d + "sparks.svg")
    # The machine gun (frame animated by its own controller) and the aiming cannon barrel.
    for i, firing in enumerate((False, True)):
        items = [rect(30, 10, 70, 22, STEEL3, 6), rect(4, 12, 36, 7, STEEL, 3), rect(4, 23, 36, 7, STEEL, 3),
                 circle(92, 21, 12, NAVY2)]
        if firing:
            items += [flash(6, 16, 0.9), flash(6, 27, 0.9)]
        parts["gun_%d" % i] = write_svg(d + "gun_%d.svg" % i, 110, 44, items)
    gun = frame_controller("gun", {"idle": ([parts["gun_0"]], 1, True),
                                   "Gun1_Attack": ([parts["gun_1"], parts["gun_0"]], 12, False)}, "idle")
    gun["transitions"].append({"from": "Gun1_Attack", "to": "idle", "hasExitTime": True, "exitTime": 1})
    write_json("boss01_gun.json", gun)
    # Pivot near the left end (the mount); the muzzle points right, the way the aim turns it.
    parts["cannon"] = write_svg(d + "cannon.svg", 240, 70, [
        rect(30, 20, 180, 30, STEEL2, 8), rect(120, 16, 18, 38, BRASS3, 3), rect(200, 12, 36, 46, STEEL3, 6),
        rect(212, 24, 24, 22, NAVY, 4, 'stroke-width="0"'), circle(36, 35, 30, STEEL3), circle(36, 35, 12, BRICK)])
    s = Skeleton("boss01")
    s.bone("base", "root")
    s.bone("tower", "base", 0.15, 0.8)
    s.bone("funnel", "tower", 1.0, 1.85)
    s.bone("pennant", "tower", 1.25, 2.1)
    s.bone("sponson1", "tower", -1.3, 1.25)
    s.bone("sponson2", "tower", -1.5, 0.4)
    s.bone("eye", "tower", 0.3, 1.3)
    s.slot("funnel", "funnel", parts["funnel"], (0.6, 1.24), (0, 0.3), damaged=parts["funnel_d"])
    s.slot("smoke", "funnel", None, (0.8, 1.0), (-0.1, 1.3), damaged=parts["smoke"])
    s.slot("pennant", "pennant", parts["pennant"], (0.9, 1.2), (0.4, 0.55))
    s.slot("base", "base", parts["base"], (4.4, 1.0), (0, 0.5), damaged=parts["base_d"])
    s.slot("tower", "tower", parts["tower"], (3.2, 2.3), (0, 1.15), damaged=parts["tower_d"])
    s.slot("sponson1", "sponson1", parts["sponson"], (1.16, 0.8), (0.2, 0), damaged=parts["sponson_d"])
    s.slot("sponson2", "sponson2", parts["sponson"], (1.16, 0.8), (0.2, 0), damaged=parts["sponson_d"])
    s.slot("eye", "eye", parts["eye"], (1.0, 0.3), (0.0, 0.0), color=CREAM + "FF")
    s.slot("sparks", "tower", None, (0.6, 0.7), (0.6, 0.6), damaged=parts["sparks"])
    wave = {"rotate": [(0, 0), (0.4, 8), (0.8, -4), (1.2, 0)]}
    s.anim("start", 1.6, bones={"tower": {"translate": [(0, 0, -0.2), (0.3, 0.04, -0.1), (0.6, -0.04, -0.05), (1.0, 0, 0.06),
                                                  (1.2, 0, 0), (1.6, 0, 0)]},
                                "pennant": {"rotate": [(0, -30), (1.2, -30), (1.4, 10), (1.6, 0)]}},
           slots={"eye": {"color": [(0, NAVY2 + "FF"), (1.1, NAVY2 + "FF"), (1.2, CREAM + "FF"), (1.3, NAVY2 + "FF"),
                                    (1.4, CREAM + "FF")]}})
    s.anim("normal_idle", 1.2, bones={"tower": {"translate": [(0, 0, 0), (0.6, 0, 0.03), (1.2, 0, 0)]}, "pennant": wave},
           slots={"eye": blink(1.2, n=1)})
    s.anim("normal_attack", 0.9, bones={"tower": {"translate": [(0, 0, 0), (0.2, 0.12, -0.04), (0.5, 0, 0), (0.9, 0, 0)]},
                                        "pennant": wave}, slots={"eye": blink(0.9, on=DUSK + "FF", off=CREAM + "FF", n=3)})
    s.anim("hurt_idle", 1.0, bones={"tower": {"rotate": [(0, 2.5), (0.5, 3.5), (1.0, 2.5)],
                                              "translate": [(0, 0, -0.05), (0.1, 0.02, -0.03), (0.2, -0.02, -0.05), (1.0, 0, -0.05)]},
                                    "pennant": {"rotate": [(0, -40), (0.5, -34), (1.0, -40)]}},
           slots={"eye": blink(1.0, on=BRICK + "FF", off=NAVY2 + "FF", n=4)})
    s.anim("hurt_attack", 0.9, bones={"tower": {"rotate": [(0, 2.5), (0.2, 5), (0.9, 2.5)],
                                                "translate": [(0, 0, -0.05), (0.2, 0.16, -0.1), (0.5, 0, -0.05), (0.9, 0, -0.05)]},
                                      "pennant": {"rotate": [(0, -40), (0.9, -40)]}},
           slots={"eye": blink(0.9, on=BRICK + "FF", off=CREAM + "FF", n=4)})
    s.anim("die", 1.8, bones={"tower": {"rotate": [(0, 3), (0.6, 9), (1.8, 14)],
                                        "translate": [(0, 0, 0), (0.6, 0.1, -0.3), (1.8, 0.3, -1.0)]},
                              "funnel": {"rotate": [(0, 0), (1.0, -25), (1.8, -40)]},
                              "sponson1": {"rotate": [(0, 0), (1.2, 20)]}, "pennant": {"rotate": [(0, 0), (1.0, -70)]}},
           slots={"eye": {"color": [(0, BRICK + "FF"), (0.4, NAVY2 + "FF")]}})
    return {"skeleton": s.save(), "gun": "anim/enemies/bosses/boss01_gun.json", "gun_art": parts["gun_0"],
            "cannon": parts["cannon"]}


def rotor_blade(rel, span=300):
    return write_svg(rel, span, 24, [rect(4, 8, span - 8, 9, STEEL3, 4), rect(span / 2 - 14, 4, 28, 16, NAVY2, 4)])


def damaged_pair(d, name, w, h, fn):
    return (write_svg(d + name + ".svg", w, h, fn(False)), write_svg(d + name + "_damaged.svg", w, h, fn(True)))


# ---------------------------------------------------------------------------------------------
# Boss3: the mountain gunship. A long armoured hull on two rotors, a chin turret, stub wings with
# burner nozzles that hang two fire poles to the ground.

def boss3():
    d = "boss3/"

    def hull(damaged):
        items = [path("M30 120 Q20 70 70 56 L380 50 Q440 56 470 96 L470 120 Q440 160 380 164 L90 166 Q36 160 30 120 z", STEEL2),
                 path("M30 120 Q20 70 70 56 L140 54 L120 164 L90 166 Q36 160 30 120 z", BRICK),
                 path("M44 108 Q50 76 90 70 L104 112 z", NAVY3), path("M56 98 Q62 84 80 80", "none", 'stroke="%s" stroke-width="3"' % STEEL),
                 rect(150, 84, 250, 20, BRICK2, 4), rect(150, 120, 250, 14, STEEL3, 3),
                 poly([(440, 70), (500, 20), (520, 24), (490, 110)], BRICK), rect(470, 88, 40, 20, STEEL3, 4)]
        items += rivets(range(170, 400, 40), [94], 3.4) + rivets(range(170, 400, 40), [127], 2.6)
        if damaged:
            items += hole(260, 110, 30) + hole(380, 96, 18)
            items += [crack([(150, 60), (170, 86), (160, 110)]), crack([(420, 140), (400, 156), (410, 166)])]
            items.append(poly([(90, 56), (140, 54), (128, 84), (100, 78)], NAVY3))
        return items

    def wing(damaged):
        items = [path("M6 30 L200 14 L210 40 L10 54 z", OLIVE), rect(6, 40, 60, 30, STEEL3, 6), rect(144, 30, 60, 32, STEEL3, 6),
                 rect(14, 66, 44, 12, NAVY2, 3), rect(152, 58, 44, 12, NAVY2, 3)]
        items += rivets([40, 100, 170], [30], 3)
        if damaged:
            items += [crack([(80, 20), (96, 38), (88, 50)])]
        return items

    hull_a, hull_d = damaged_pair(d, "hull", 520, 180, hull)
    wing_a, wing_d = damaged_pair(d, "wing", 214, 82, wing)
    mast = write_svg(d + "mast.svg", 40, 70, [rect(10, 4, 20, 62, NAVY2, 4), rect(4, 50, 32, 14, STEEL3, 4)])
    blade = rotor_blade(d + "rotor.svg", 320)
    glow = write_svg(d + "nozzle_glow.svg", 60, 40, [circle(30, 16, 14, DUSK, 'stroke-width="0" opacity="0.9"'),
                                                     circle(30, 16, 7, CREAM, 'stroke-width="0"')])
    lamp = write_svg(d + "lamp.svg", 24, 24, [circle(12, 12, 8, BRICK, 'stroke-width="2"')])
    gun = write_svg(d + "gun.svg", 150, 50, [circle(22, 25, 20, STEEL3), rect(30, 15, 110, 20, STEEL2, 6), rect(118, 11, 22, 28, NAVY2, 4)])

    s = Skeleton("boss3")
    s.bone("hull", "root")
    s.bone("mastF", "hull", -1.2, 0.45)
    s.bone("mastB", "hull", 1.0, 0.5)
    s.bone("rotorF", "mastF", 0, 0.32)
    s.bone("rotorB", "mastB", 0, 0.32)
    s.bone("wing", "hull", 0, -0.1)
    s.bone("nozzleL", "wing", -2.2, -0.35)
    s.bone("nozzleR", "wing", 2.2, -0.35)
    s.bone("lamp", "hull", -1.9, 0.05)
    s.slot("mastF", "mastF", mast, (0.4, 0.7), (0, 0.1))
    s.slot("mastB", "mastB", mast, (0.4, 0.7), (0, 0.1))
    s.slot("hull", "hull", hull_a, (5.2, 1.8), (0.1, 0), damaged=hull_d)
    s.slot("wing", "wing", wing_a, (4.8, 0.9), (0, -0.1), damaged=wing_d)
    s.slot("rotorF", "rotorF", blade, (3.2, 0.24))
    s.slot("rotorB", "rotorB", blade, (3.2, 0.24))
    s.slot("glowL", "nozzleL", None, (0.6, 0.4))
    s.slot("glowR", "nozzleR", None, (0.6, 0.4))
    s.slots[-2]["attachment"] = "glow"
    s.slots[-1]["attachment"] = "glow"
    s.skins["default"]["glowL"] = {"glow": {"path": glow, "x": 0, "y": 0, "rotation": 0, "width": 0.6, "height": 0.4}}
    s.skins["default"]["glowR"] = {"glow": {"path": glow, "x": 0, "y": 0, "rotation": 0, "width": 0.6, "height": 0.4}}
    s.slot("lamp", "lamp", lamp, (0.24, 0.24), color=CREAM + "FF")
    s.slot("smoke", "hull", None, (0.9, 1.1), (0.6, 0.7), damaged=smoke_svg(d + "smoke.svg"))
    s.slot("sparks", "hull", None, (0.6, 0.7), (-0.2, 0.1), damaged=sparks_svg(d + "sparks.svg"))
    spin = {"scale": [(0, 1, 1), (0.08, 0.15, 1), (0.16, 1, 1)]}
    spin_b = {"scale": [(0, 0.15, 1), (0.08, 1, 1), (0.16, 0.15, 1)]}
    bob = {"translate": [(0, 0, 0), (0.8, 0, 0.08), (1.6, 0, 0)], "rotate": [(0, 0), (0.8, -1.5), (1.6, 0)]}

    def looped(duration, n=10):
        """Rotor spin repeated over `duration`."""
        f = [(round(i * duration / n, 3), 1 if i % 2 == 0 else 0.15, 1) for i in range(n + 1)]
        b = [(t, 1.15 - x, 1) for t, x, _ in f]
        return {"scale": f}, {"scale": b}

    rf, rb = looped(1.6)
    s.anim("start", 1.6, bones={"hull": {"translate": [(0, 0, 3.0), (1.3, 0, -0.1), (1.6, 0, 0)], "rotate": [(0, 8), (1.3, -2), (1.6, 0)]},
                                "rotorF": rf, "rotorB": rb},
           slots={"glowL": {"color": [(0, "#FFFFFF00"), (1.6, "#FFFFFF00")]}, "glowR": {"color": [(0, "#FFFFFF00"), (1.6, "#FFFFFF00")]}})
    s.anim("idle", 1.6, bones={"hull": bob, "rotorF": rf, "rotorB": rb},
           slots={"glowL": {"color": [(0, "#FFFFFF00")]}, "glowR": {"color": [(0, "#FFFFFF00")]}, "lamp": blink(1.6, on=CREAM + "FF", off=BRICK + "FF")})
    s.anim("attack", 1.6, bones={"hull": bob, "rotorF": rf, "rotorB": rb},
           slots={"glowL": {"color": [(0, "#FFFFFFFF"), (0.4, "#FFFFFF99"), (0.8, "#FFFFFFFF"), (1.2, "#FFFFFF99"), (1.6, "#FFFFFFFF")]},
                  "glowR": {"color": [(0, "#FFFFFF99"), (0.4, "#FFFFFFFF"), (0.8, "#FFFFFF99"), (1.2, "#FFFFFFFF"), (1.6, "#FFFFFF99")]},
                  "lamp": blink(1.6, on=BRICK + "FF", off=DUSK + "FF", n=4)})
    rf2, rb2 = looped(2.0, 6)
    s.anim("die", 2.0, bones={"hull": {"rotate": [(0, 0), (0.6, 10), (2.0, 24)], "translate": [(0, 0, 0), (2.0, 0.4, -1.6)]},
                              "rotorF": rf2, "rotorB": rb2, "mastB": {"rotate": [(0, 0), (1.0, 30)]}},
           slots={"lamp": {"color": [(0, BRICK + "FF"), (0.3, NAVY2 + "FF")]}})
    return {"skeleton": s.save(), "gun": gun}


# ---------------------------------------------------------------------------------------------
# EggBoss and EggBoss_02: armoured egg pods hovering on propellers over the marsh (olive, with a
# bomb hatch on top and vents round the belly) and over the citadel (brick red, with a launcher).

def egg(name, shell, shade, band, launcher):
    d = name + "/"

    def body(damaged):
        items = [path("M150 20 Q250 24 270 150 Q270 250 150 256 Q30 250 30 150 Q50 24 150 20 z", shell),
                 path("M150 20 Q50 24 30 150 Q30 250 150 256 Q96 230 90 150 Q96 50 150 20 z", shade, 'stroke-width="0"'),
                 path("M30 150 Q30 250 150 256 Q270 250 270 150 Q270 175 150 182 Q30 175 30 150 z", "none", 'stroke="%s" stroke-width="2.6"' % NAVY),
                 rect(34, 136, 232, 26, band, 6), rect(92, 70, 116, 38, NAVY3, 16), rect(106, 80, 88, 14, DUSK, 6, 'stroke-width="0"')]
        items += rivets(range(56, 260, 34), [149], 3.4)
        for x in (70, 110, 150, 190, 230):
            items.append(rect(x - 10, 196, 20, 26, NAVY2, 5))
        if damaged:
            items += hole(200, 210, 26) + hole(96, 120, 18)
            items += [crack([(150, 24), (140, 50), (158, 66)]), crack([(250, 110), (232, 124), (244, 140)])]
        return items

    def hatch(damaged):
        items = [path("M10 40 Q60 -4 110 40 z", band), rect(50, 0, 20, 12, STEEL3, 3)]
        if damaged:
            items += [crack([(30, 34), (46, 22)])]
        return items

    body_a, body_d = damaged_pair(d, "body", 300, 270, body)
    hatch_a, hatch_d = damaged_pair(d, "hatch", 120, 44, hatch)
    prop = write_svg(d + "prop.svg", 200, 22, [rect(4, 7, 192, 9, STEEL3, 4), circle(100, 11, 9, NAVY2)])
    pod = write_svg(d + "pod.svg", 80, 60, [rect(6, 14, 68, 34, STEEL2, 12), rect(34, 4, 12, 14, NAVY2, 3)])
    eye = write_svg(d + "eye.svg", 90, 24, [rect(4, 4, 82, 16, DUSK, 6, 'stroke-width="2"'), rect(36, 7, 22, 10, CREAM, 4, 'stroke-width="0"')])
    parts = {}
    if launcher:
        parts["tube"] = write_svg(d + "tube.svg", 150, 56, [rect(10, 10, 126, 36, STEEL3, 10), rect(4, 6, 26, 44, BRICK2, 6),
                                                           rect(120, 14, 24, 28, NAVY2, 4), circle(70, 28, 7, BRASS, 'stroke-width="1.4"')])
    s = Skeleton(name)
    s.bone("body", "root", 0, 1.5)
    s.bone("hatch", "body", 0, 1.3)
    s.bone("podL", "body", -1.55, 0.2)
    s.bone("podR", "body", 1.55, 0.2)
    s.bone("propL", "podL", 0, 0.35)
    s.bone("propR", "podR", 0, 0.35)
    s.bone("eye", "body", 0, 0.55)
    if launcher:
        s.bone("tube", "body", -0.9, -0.3, rotation=15)
    s.slot("propL", "propL", prop, (1.6, 0.2))
    s.slot("propR", "propR", prop, (1.6, 0.2))
    s.slot("podL", "podL", pod, (0.8, 0.6))
    s.slot("podR", "podR", pod, (0.8, 0.6))
    if launcher:
        s.slot("tube", "tube", parts["tube"], (1.5, 0.56), (-0.5, 0))
    s.slot("body", "body", body_a, (3.0, 2.7), (0, 0), damaged=body_d)
    s.slot("hatch", "hatch", hatch_a, (1.2, 0.44), (0, 0.1), damaged=hatch_d)
    s.slot("eye", "eye", eye, (0.9, 0.24), color=CREAM + "FF")
    s.slot("smoke", "body", None, (0.9, 1.1), (0.7, 1.4), damaged=smoke_svg(d + "smoke.svg"))
    s.slot("sparks", "body", None, (0.6, 0.7), (0.5, -0.6), damaged=sparks_svg(d + "sparks.svg"))

    def spin(duration, n):
        return {"propL": {"scale": [(round(i * duration / n, 3), 1 if i % 2 == 0 else 0.12, 1) for i in range(n + 1)]},
                "propR": {"scale": [(round(i * duration / n, 3), 0.12 if i % 2 == 0 else 1, 1) for i in range(n + 1)]}}

    def anim(nm, duration, body_keys, extra_slots=None, extra_bones=None):
        bones = dict(spin(duration, int(duration * 12)))
        bones["body"] = body_keys
        bones.update(extra_bones or {})
        s.anim(nm, duration, bones=bones, slots=extra_slots)

    bob = {"translate": [(0, 0, 0), (0.75, 0, 0.1), (1.5, 0, 0)]}
    anim("idle", 1.5, bob, {"eye": blink(1.5, n=1)})
    anim("hurt", 1.0, {"translate": [(0, 0, 0.8), (0.5, 0, -0.1), (0.7, 0.05, 0.05), (0.85, -0.05, 0), (1.0, 0, 0)],
                       "rotate": [(0, -6), (0.5, 4), (1.0, 0)]}, {"eye": blink(1.0, on=BRICK + "FF", off=CREAM + "FF", n=4)})
    anim("attack", 1.0, {"translate": [(0, 0, 0), (0.5, 0, 0.15), (1.0, 0, 0)]}, {"eye": blink(1.0, on=DUSK + "FF", off=CREAM + "FF", n=3)},
         {"hatch": {"translate": [(0, 0, 0), (0.3, 0, 0.25), (0.7, 0, 0.25), (1.0, 0, 0)], "rotate": [(0, 0), (0.3, 25), (0.7, 25), (1.0, 0)]},
          **({"tube": {"rotate": [(0, 0), (0.2, 12), (0.5, -4), (1.0, 0)]}} if launcher else {})})
    anim("attack2", 0.8, {"translate": [(0, 0, 0), (0.2, 0, -0.08), (0.4, 0, 0.06), (0.8, 0, 0)],
                          "scale": [(0, 1, 1), (0.2, 1.06, 0.94), (0.4, 0.96, 1.05), (0.8, 1, 1)]},
         {"eye": blink(0.8, on=OLIVE + "FF", off=CREAM + "FF", n=4)})
    anim("die", 2.0, {"translate": [(0, 0, 0), (0.5, 0.1, -0.2), (2.0, 0.3, -1.4)], "rotate": [(0, 0), (0.5, 6), (2.0, 28)]},
         {"eye": {"color": [(0, BRICK + "FF"), (0.3, NAVY2 + "FF")]}})
    return {"skeleton": s.save()}


# ---------------------------------------------------------------------------------------------
# BattleTank: the foundry's heavy tank. Wide treads, a brick hull, a turret with a side cannon at
# each end behind hatches, a mortar on the back and a radio mast that calls in the shell rain.

def tank():
    d = "tank/"

    def hull(damaged):
        items = [path("M20 110 L60 40 L500 40 L540 110 z", BRICK), path("M20 110 L60 40 L140 40 L110 110 z", BRICK2, 'stroke-width="0"'),
                 rect(70, 56, 420, 14, STEEL3, 3), rect(40, 92, 480, 16, NAVY2, 3)]
        items += rivets(range(90, 480, 40), [48], 3.2) + rivets(range(70, 500, 48), [100], 2.6)
        for i in range(6):
            x = 100 + i * 66
            items.append(poly([(x, 74), (x + 26, 74), (x + 14, 88), (x - 12, 88)], BRASS2 if i % 2 else NAVY2, 'stroke-width="1.4"'))
        if damaged:
            items += hole(200, 74, 26) + hole(420, 66, 20)
            items += [crack([(300, 42), (290, 62), (310, 86)])]
            items.append(poly([(500, 40), (540, 110), (500, 100), (488, 64)], NAVY3))
        return items

    def turret(damaged):
        items = [path("M20 130 Q20 40 110 26 L250 26 Q330 40 330 130 z", BRICK), rect(40, 54, 80, 40, NAVY3, 10),
                 rect(50, 64, 60, 14, DUSK, 5, 'stroke-width="0"'), rect(140, 40, 150, 18, BRICK2, 4), rect(26, 104, 298, 16, STEEL3, 3)]
        items += rivets(range(150, 300, 30), [49], 3)
        if damaged:
            items += hole(230, 90, 24)
            items += [crack([(120, 30), (134, 54), (126, 80)])]
        return items

    def tread(phase):
        items = [path("M30 10 L530 10 Q570 10 570 50 Q570 90 530 90 L30 90 Q-10 90 -10 50 Q-10 10 30 10 z", NAVY2,
                      'transform="translate(12 0)"')]
        for i in range(8):
            x = 52 + i * 66
            items.append(circle(x, 50, 28, STEEL3))
            items.append(circle(x, 50, 10, STEEL2))
            a = phase * 2 * math.pi + i
            items.append(line(x, 50, x + 22 * math.cos(a), 50 + 22 * math.sin(a), STEEL, 4))
        for i in range(18):
            x = 30 + ((i * 32 + phase * 32) % 540)
            items.append(rect(x, 4, 16, 10, STEEL3, 2, 'stroke-width="1.4"'))
            items.append(rect(570 - x, 86, 16, 10, STEEL3, 2, 'stroke-width="1.4"'))
        return items

    hull_a, hull_d = damaged_pair(d, "hull", 560, 116, hull)
    tur_a, tur_d = damaged_pair(d, "turret", 350, 136, turret)
    treads = [write_svg(d + "tread_%d.svg" % i, 600, 100, tread(i / 4)) for i in range(4)]
    hatch = write_svg(d + "hatch.svg", 70, 90, [rect(6, 6, 58, 78, STEEL2, 8), rect(18, 20, 34, 50, STEEL3, 4)] + rivets([35], [14, 76], 3))
    barrel = write_svg(d + "barrel.svg", 200, 50, [rect(40, 12, 150, 26, STEEL2, 6), rect(4, 8, 50, 34, STEEL3, 6), rect(170, 8, 24, 34, NAVY2, 4)])
    mortar = write_svg(d + "mortar.svg", 80, 170, [rect(22, 10, 36, 150, STEEL3, 8), rect(16, 4, 48, 22, NAVY2, 6), rect(10, 140, 60, 26, BRICK2, 6)])
    mast = write_svg(d + "mast.svg", 40, 200, [rect(16, 20, 8, 176, NAVY2, 2), circle(20, 16, 10, BRICK, 'stroke-width="2"'),
                                               rect(6, 60, 28, 6, STEEL3, 2), rect(9, 100, 22, 6, STEEL3, 2)])
    beacon = write_svg(d + "beacon.svg", 60, 60, [circle(30, 30, 24, DUSK, 'opacity="0.8" stroke-width="0"'), circle(30, 30, 10, CREAM, 'stroke-width="0"')])
    fire = write_svg(d + "fire.svg", 80, 40, [flash(66, 20, 2.4)])

    s = Skeleton("tank")
    s.bone("tread", "root", 0, 0.5)
    s.bone("hull", "root", 0, 1.25)
    s.bone("turret", "hull", 0.2, 0.55)
    s.bone("hatchF", "turret", -1.55, 0.65)
    s.bone("hatchB", "turret", 1.55, 0.65)
    s.bone("barrelF", "turret", -1.3, 0.65)
    s.bone("barrelB", "turret", 1.3, 0.65, rotation=180)
    s.bone("mortar", "hull", 1.7, 0.6, rotation=-30)
    s.bone("mast", "hull", 2.2, 0.5)
    s.slot("mast", "mast", mast, (0.4, 2.0), (0, 1.0))
    s.slot("beacon", "mast", None, (0.6, 0.6), (0, 1.85))
    s.slots[-1]["attachment"] = "beacon"
    s.skins["default"]["beacon"] = {"beacon": {"path": beacon, "x": 0, "y": 1.85, "rotation": 0, "width": 0.6, "height": 0.6}}
    s.slot("mortar", "mortar", mortar, (0.8, 1.7), (0, 0.5))
    s.slot("barrelB", "barrelB", barrel, (2.0, 0.5), (-0.2, 0))
    s.slot("barrelF", "barrelF", barrel, (2.0, 0.5), (-0.2, 0), rotation=180)
    s.slot("fireF", "barrelF", None, (0.8, 0.4), (-1.6, 0))
    s.slot("fireB", "barrelB", None, (0.8, 0.4), (-1.6, 0))
    for nm in ("fireF", "fireB"):
        s.slots[[x["name"] for x in s.slots].index(nm)]["attachment"] = "fire"
        s.skins["default"][nm] = {"fire": {"path": fire, "x": -1.6, "y": 0, "rotation": 0 if nm == "fireB" else 180, "width": 0.8, "height": 0.4}}
    s.slot("turret", "turret", tur_a, (3.5, 1.36), (0, 0.6), damaged=tur_d)
    s.slot("hull", "hull", hull_a, (5.6, 1.16), (0, 0), damaged=hull_d)
    s.slot("hatchF", "hatchF", hatch, (0.6, 0.78))
    s.slot("hatchB", "hatchB", hatch, (0.6, 0.78))
    s.slot("tread", "tread", treads[0], (6.0, 1.0))
    s.slot("smoke", "hull", None, (1.0, 1.3), (1.0, 1.4), damaged=smoke_svg(d + "smoke.svg"))
    s.slot("sparks", "hull", None, (0.6, 0.7), (-1.2, 0.4), damaged=sparks_svg(d + "sparks.svg"))
    # The tread's frames come through its attachment keys.
    for i, t in enumerate(treads):
        s.skins["default"]["tread"]["tread%d" % i] = {"path": t, "x": 0, "y": 0, "rotation": 0, "width": 6.0, "height": 1.0}
    hidden = {"fireF": {"attachment": [(0, None)]}, "fireB": {"attachment": [(0, None)]}, "beacon": {"attachment": [(0, None)]}}

    def roll(duration, n=8):
        return {"attachment": [(round(i * duration / n, 3), "tread%d" % (i % 4)) for i in range(n)]}

    closed = {"barrelF": {"translate": [(0, 0.9, 0)]}, "barrelB": {"translate": [(0, -0.9, 0)]}}
    s.anim("move", 0.8, bones=dict(closed, hull={"translate": [(0, 0, 0), (0.2, 0, 0.03), (0.4, 0, 0), (0.6, 0, 0.03), (0.8, 0, 0)]}),
           slots=dict(hidden, tread=roll(0.8)))
    s.anim("idle", 1.0, bones=dict(closed, hull={"translate": [(0, 0, 0), (0.5, 0, 0.02), (1.0, 0, 0)]}), slots=dict(hidden))
    s.anim("skill1_open", 0.5, bones={"hatchF": {"translate": [(0, 0, 0), (0.25, 0, 0.7)]}, "hatchB": {"translate": [(0, 0, 0), (0.25, 0, 0.7)]},
                                      "barrelF": {"translate": [(0, 0.9, 0), (0.25, 0.9, 0), (0.5, 0, 0)]},
                                      "barrelB": {"translate": [(0, -0.9, 0), (0.25, -0.9, 0), (0.5, 0, 0)]}}, slots=dict(hidden))
    s.anim("skill1_attack", 0.6, bones={"hatchF": {"translate": [(0, 0, 0.7)]}, "hatchB": {"translate": [(0, 0, 0.7)]},
                                        "barrelF": {"translate": [(0, 0.2, 0), (0.05, 0, 0), (0.1, 0.2, 0), (0.15, 0, 0), (0.2, 0.2, 0), (0.3, 0, 0)]},
                                        "barrelB": {"translate": [(0, -0.2, 0), (0.05, 0, 0), (0.1, -0.2, 0), (0.15, 0, 0), (0.2, -0.2, 0), (0.3, 0, 0)]},
                                        "hull": {"translate": [(0, 0, -0.04), (0.1, 0, 0), (0.2, 0, -0.04), (0.3, 0, 0)]}},
           slots={"fireF": {"attachment": [(0, "fire"), (0.05, None), (0.1, "fire"), (0.15, None), (0.2, "fire"), (0.25, None)]},
                  "fireB": {"attachment": [(0, "fire"), (0.05, None), (0.1, "fire"), (0.15, None), (0.2, "fire"), (0.25, None)]},
                  "beacon": {"attachment": [(0, None)]}})
    s.anim("skill1_close", 0.5, bones={"hatchF": {"translate": [(0, 0, 0.7), (0.25, 0, 0.7), (0.5, 0, 0)]},
                                       "hatchB": {"translate": [(0, 0, 0.7), (0.25, 0, 0.7), (0.5, 0, 0)]},
                                       "barrelF": {"translate": [(0, 0, 0), (0.25, 0.9, 0)]},
                                       "barrelB": {"translate": [(0, 0, 0), (0.25, -0.9, 0)]}}, slots=dict(hidden))
    s.anim("skill2", 0.5, bones=dict(closed, mortar={"rotate": [(0, 0), (0.08, 8), (0.3, 0)], "translate": [(0, 0, 0), (0.08, 0.1, -0.15), (0.3, 0, 0)]},
                                     hull={"translate": [(0, 0, 0), (0.08, 0, -0.06), (0.3, 0, 0)]}), slots=dict(hidden))
    s.anim("skill3", 3.0, bones=dict(closed, mast={"translate": [(0, 0, 0), (0.4, 0, 0.6), (2.6, 0, 0.6), (3.0, 0, 0)]}),
           slots={"fireF": hidden["fireF"], "fireB": hidden["fireB"],
                  "beacon": {"attachment": [(0, None), (0.4, "beacon"), (0.6, None), (0.8, "beacon"), (1.0, None), (1.2, "beacon"),
                                            (1.4, None), (1.6, "beacon"), (1.8, None), (2.0, "beacon"), (2.2, None), (2.4, "beacon"), (2.6, None)]}})
    s.anim("die", 2.0, bones={"turret": {"rotate": [(0, 0), (0.3, 8), (2.0, 14)], "translate": [(0, 0, 0), (0.3, 0.2, 0.5), (2.0, 0.4, 0.1)]},
                              "hull": {"translate": [(0, 0, 0), (2.0, 0, -0.3)], "rotate": [(0, 0), (2.0, -3)]},
                              "mast": {"rotate": [(0, 0), (1.0, 60)]}, "mortar": {"rotate": [(0, 0), (1.2, -30)]}}, slots=dict(hidden))
    return {"skeleton": s.save()}


# ---------------------------------------------------------------------------------------------
# FlyingFortress: the citadel's flying fortress. A broad armoured hull with four propellers, gun
# galleries, a bomb bay, and under it the beam emitter.

def fortress():
    d = "fortress/"

    def hull(damaged):
        items = [path("M20 150 Q30 70 120 56 L500 56 Q590 70 600 150 Q590 220 500 230 L120 230 Q30 220 20 150 z", STEEL2),
                 path("M20 150 Q30 70 120 56 L200 56 L170 230 L120 230 Q30 220 20 150 z", STEEL3, 'stroke-width="0"'),
                 rect(60, 106, 500, 30, BRICK, 6), rect(60, 166, 500, 20, BRICK2, 4),
                 path("M230 56 L260 10 L360 10 L390 56 z", BRICK), rect(270, 22, 80, 20, NAVY3, 6), rect(280, 27, 60, 9, DUSK, 4, 'stroke-width="0"')]
        for x in range(90, 540, 52):
            items.append(rect(x, 112, 22, 18, NAVY3, 4))
        items += rivets(range(80, 560, 40), [176], 3) + rivets(range(140, 500, 60), [80], 3.4)
        items += [rect(260, 220, 100, 22, NAVY2, 5), circle(310, 238, 12, OLIVE)]
        if damaged:
            items += hole(180, 150, 30) + hole(460, 120, 22) + hole(330, 196, 18)
            items += [crack([(110, 60), (130, 90), (118, 120)]), crack([(520, 200), (500, 220)])]
            items.append(poly([(500, 56), (580, 80), (600, 150), (560, 120)], NAVY3))
        return items

    hull_a, hull_d = damaged_pair(d, "hull", 620, 250, hull)
    prop = write_svg(d + "prop.svg", 24, 180, [rect(7, 4, 10, 172, STEEL3, 4), circle(12, 90, 10, NAVY2)])
    nacelle = write_svg(d + "nacelle.svg", 110, 60, [rect(6, 10, 98, 40, STEEL3, 18), rect(80, 16, 24, 28, BRASS3, 6), rect(6, 22, 30, 16, NAVY2, 6)])
    gunp = write_svg(d + "gallery.svg", 80, 40, [rect(30, 8, 46, 24, STEEL3, 6), rect(4, 14, 34, 10, STEEL, 3)])
    emitter = write_svg(d + "emitter.svg", 90, 60, [path("M6 8 L84 8 L64 52 L26 52 z", NAVY2), circle(45, 40, 11, "#a9c45a", 'stroke-width="2"')])
    s = Skeleton("fortress")
    s.bone("hull", "root")
    for i, x in enumerate((-2.4, -1.1, 1.1, 2.4)):
        s.bone("nac%d" % i, "hull", x, 1.05 if i in (1, 2) else 0.6)
        s.bone("prop%d" % i, "nac%d" % i, -0.55, 0)
    s.bone("gallery0", "hull", -2.7, -0.2)
    s.bone("gallery1", "hull", -2.4, -0.75)
    s.bone("emitter", "hull", 0, -1.2)
    # A staff on the tower with an empty "flag" slot: the template dresses it with the brass and
    # brick pennant of the harbour emplacement (a Chimera), the army's standard over its last fort.
    s.bone("flagstaff", "hull", 0.5, 1.1)
    for i in range(4):
        s.slot("nac%d" % i, "nac%d" % i, nacelle, (1.1, 0.6))
    s.slot("flag", "flagstaff", None, (0.9, 1.2), (0.4, 0.55))
    s.slot("hull", "hull", hull_a, (6.2, 2.5), (0, 0), damaged=hull_d)
    for i in range(4):
        s.slot("prop%d" % i, "prop%d" % i, prop, (0.24, 1.8))
    s.slot("gallery0", "gallery0", gunp, (0.8, 0.4))
    s.slot("gallery1", "gallery1", gunp, (0.8, 0.4))
    s.slot("emitter", "emitter", emitter, (0.9, 0.6))
    s.slot("smoke", "hull", None, (1.1, 1.4), (1.6, 1.3), damaged=smoke_svg(d + "smoke.svg"))
    s.slot("smoke2", "hull", None, (1.1, 1.4), (-1.4, 1.2), damaged=smoke_svg(d + "smoke2.svg"))
    s.slot("sparks", "hull", None, (0.6, 0.7), (0.3, -0.2), damaged=sparks_svg(d + "sparks.svg"))

    def props(duration, n):
        out = {}
        for i in range(4):
            out["prop%d" % i] = {"scale": [(round(k * duration / n, 3), 1, 1 if (k + i) % 2 == 0 else 0.12) for k in range(n + 1)]}
        return out

    idle = props(1.2, 12)
    idle["hull"] = {"rotate": [(0, 0), (0.6, 1.2), (1.2, 0)]}
    idle["flagstaff"] = {"rotate": [(0, 0), (0.3, -5), (0.9, 3), (1.2, 0)]}
    s.anim("idle", 1.2, bones=idle, slots={"emitter": {"color": [(0, "#FFFFFFFF"), (0.6, "#FFFFFFAA"), (1.2, "#FFFFFFFF")]}})
    s.anim("move", 1.2, bones=idle)
    die = props(2.0, 8)
    die["hull"] = {"rotate": [(0, 0), (0.5, -6), (2.0, -18)], "translate": [(0, 0, 0), (2.0, -0.4, -1.8)]}
    s.anim("die", 2.0, bones=die)
    return {"skeleton": s.save()}


def main():
    made = {"common": common(), "Boss_01": boss01(), "Boss3": boss3(),
            "EggBoss": egg("egg", OLIVE, OLIVE2, BRASS3, False), "EggBoss_02": egg("egg02", BRICK, BRICK2, STEEL3, True),
            "BattleTank": tank(), "FlyingFortress": fortress()}
    return made


if __name__ == "__main__":
    main()
