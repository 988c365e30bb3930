#!/usr/bin/env python3
"""Draws the enemies, level objects and hazards as flat SVG frames in the game's palette, and
writes the frame-animation controllers that play them.

    tools/enemy_art/make_enemy_art.py            # writes data/art/enemies and data/anim/enemies

Every enemy wears brick red or olive (colours the player never wears) over a dark navy outline;
each has a silhouette of its own (headgear, weapon, body shape) so they read apart at phone size.
All figures face left, the way enemies start. The output is the same on every run.
"""
import json
import math
import os

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
ART = os.path.join(ROOT, "data", "art", "enemies")
ANIM = os.path.join(ROOT, "data", "anim", "enemies")

# Palette of the shipped art (CONTENT.md).
NAVY, NAVY2, NAVY3 = "#1B2230", "#26303F", "#1C2236"
STEEL, STEEL2, STEEL3 = "#8896A8", "#5E7690", "#3C5068"
BRASS, BRASS2, BRASS3, BRASS4 = "#E8C36A", "#d9a441", "#B07F2C", "#7A5420"
DUSK, BRICK, CREAM = "#E0894A", "#A8432C", "#f2e6c9"
OLIVE, OLIVE2 = "#6b7f3a", "#4f5f2c"
BRICK2 = "#7d2f1f"  # the brick's shade (two-tone shading)
SKIN, SKIN2 = "#d9a77a", "#b07f5a"


def attrs(fill, extra):
    """The outline defaults, overridden by any attribute named in `extra`."""
    import re
    given = dict(re.findall(r'([a-z-]+)="([^"]*)"', extra))
    base = {"fill": fill, "stroke": NAVY, "stroke-width": "2.6", "stroke-linejoin": "round", "stroke-linecap": "round"}
    base.update(given)
    return " ".join('%s="%s"' % kv for kv in base.items())


def svg(w, h, body):
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">\n%s\n</svg>\n'
            % (w, h, w, h, "\n".join(body)))


def rect(x, y, w, h, fill, rx=2, extra=""):
    return '<rect x="%.1f" y="%.1f" width="%.1f" height="%.1f" rx="%.1f" %s/>' % (x, y, w, h, rx, attrs(fill, extra))


def circle(cx, cy, r, fill, extra=""):
    return '<circle cx="%.1f" cy="%.1f" r="%.1f" %s/>' % (cx, cy, r, attrs(fill, extra))


def poly(points, fill, extra=""):
    pts = " ".join("%.1f,%.1f" % p for p in points)
    return '<polygon points="%s" %s/>' % (pts, attrs(fill, extra))


def path(d, fill, extra=""):
    return '<path d="%s" %s/>' % (d, attrs(fill, extra))


def group(items, transform=""):
    return '<g transform="%s">%s</g>' % (transform, "".join(items))


def limb(x1, y1, angle_deg, length, width, fill):
    """A rounded limb from (x1, y1) pointing at angle (0 = down, positive = toward the back)."""
    a = math.radians(angle_deg)
    x2, y2 = x1 + math.sin(a) * length, y1 + math.cos(a) * length
    return ('<line x1="%.1f" y1="%.1f" x2="%.1f" y2="%.1f" stroke="%s" stroke-width="%.1f" stroke-linecap="round"/>'
            '<line x1="%.1f" y1="%.1f" x2="%.1f" y2="%.1f" stroke="%s" stroke-width="%.1f" stroke-linecap="round"/>'
            % (x1, y1, x2, y2, NAVY, width + 5.2, x1, y1, x2, y2, fill, width)), (x2, y2)


def flash(x, y, s=1.0):
    pts = [(x - 14 * s, y), (x - 4 * s, y - 5 * s), (x, y - 12 * s), (x + 3 * s, y - 4 * s), (x + 6 * s, y),
           (x + 3 * s, y + 4 * s), (x, y + 12 * s), (x - 4 * s, y + 5 * s)]
    return poly(pts, BRASS) + circle(x - 2 * s, y, 3.5 * s, CREAM, 'stroke-width="0"')


# ---------------------------------------------------------------------------------------------
# Foot soldiers: one body, dressed per type. Canvas 100 x 120, feet at y 116, facing left.

HUMANS = {
    # name: shirt, shirt shade, trousers, headgear, weapon, build
    "soldier01": dict(shirt=OLIVE, shade=OLIVE2, legs=OLIVE2, head="helmet", weapon="rifle"),
    "grenadier": dict(shirt=OLIVE, shade=OLIVE2, legs=NAVY2, head="beret", weapon="grenade"),
    "soldier03": dict(shirt=BRICK, shade=BRICK2, legs=NAVY2, head="bandana", weapon="knife"),
    "pistol": dict(shirt=BRICK, shade=BRICK2, legs=OLIVE2, head="cap", weapon="pistol"),
    "soldier05": dict(shirt=OLIVE2, shade=NAVY2, legs=NAVY2, head="spike", weapon="club", big=True),
    "captain": dict(shirt=BRICK, shade=BRICK2, legs=NAVY2, head="officer", weapon="pistol", coat=True),
    "hostage": dict(shirt=CREAM, shade="#cdbf9f", legs=STEEL3, head="bare", weapon="none"),
}


def headgear(kind, cx, cy):
    if kind == "helmet":
        return [path("M%.1f %.1f a15 13 0 0 1 30 0 z" % (cx - 15, cy - 2), OLIVE2),
                rect(cx - 18, cy - 4, 36, 5, OLIVE, 2)]
    if kind == "beret":
        return [path("M%.1f %.1f q14 -16 30 -2 z" % (cx - 16, cy - 5), BRICK), circle(cx + 12, cy - 9, 3, BRICK2)]
    if kind == "bandana":
        return [path("M%.1f %.1f q16 -14 28 0 z" % (cx - 14, cy - 4), BRICK2),
                poly([(cx + 13, cy - 5), (cx + 24, cy - 1), (cx + 22, cy + 4)], BRICK2)]
    if kind == "cap":
        return [rect(cx - 13, cy - 13, 26, 9, NAVY2, 3), rect(cx - 21, cy - 6, 14, 4, NAVY2, 2)]
    if kind == "spike":
        return [path("M%.1f %.1f a17 15 0 0 1 34 0 z" % (cx - 17, cy - 1), STEEL3),
                poly([(cx - 3, cy - 15), (cx, cy - 27), (cx + 3, cy - 15)], STEEL)]
    if kind == "officer":
        return [rect(cx - 14, cy - 17, 28, 11, BRICK2, 3), rect(cx - 22, cy - 8, 30, 4, NAVY2, 2),
                circle(cx, cy - 12, 2.8, BRASS, 'stroke-width="1.4"')]
    return [path("M%.1f %.1f q13 -12 26 0 z" % (cx - 13, cy - 4), BRASS4)]  # hair


def weapon(kind, hand, aim, firing):
    """Drawn in the front hand; `aim` is the arm angle in degrees from straight ahead (left)."""
    x, y = hand
    a = math.radians(aim)
    dx, dy = -math.cos(a), -math.sin(a)
    out = []
    if kind == "rifle":
        tip = (x + dx * 34, y + dy * 34)
        out += ['<line x1="%.1f" y1="%.1f" x2="%.1f" y2="%.1f" stroke="%s" stroke-width="10" stroke-linecap="round"/>'
                % (x - dx * 10, y - dy * 10, tip[0], tip[1], NAVY),
                '<line x1="%.1f" y1="%.1f" x2="%.1f" y2="%.1f" stroke="%s" stroke-width="4.6" stroke-linecap="round"/>'
                % (x - dx * 10, y - dy * 10, tip[0], tip[1], STEEL3)]
        if firing: out.append(flash(tip[0] - 8, tip[1], 1.1))
    elif kind == "pistol":
        tip = (x + dx * 14, y + dy * 14)
        out += [rect(min(x, tip[0]) - 2, y - 4, abs(tip[0] - x) + 4, 7, STEEL3, 2)]
        if firing: out.append(flash(tip[0] - 6, tip[1], 0.8))
    elif kind == "knife":
        out += [poly([(x, y - 3), (x + dx * 22, y + dy * 22 - 1), (x, y + 3)], STEEL)]
    elif kind == "club":
        tip = (x + dx * 28, y + dy * 28)
        out += ['<line x1="%.1f" y1="%.1f" x2="%.1f" y2="%.1f" stroke="%s" stroke-width="14" stroke-linecap="round"/>'
                % (x, y, tip[0], tip[1], NAVY),
                '<line x1="%.1f" y1="%.1f" x2="%.1f" y2="%.1f" stroke="%s" stroke-width="8" stroke-linecap="round"/>'
                % (x, y, tip[0], tip[1], BRASS4), circle(tip[0], tip[1], 7, STEEL3)]
    elif kind == "grenade":
        if not firing: out.append(circle(x - 2, y - 2, 6, OLIVE2) + rect(x - 4, y - 11, 5, 4, STEEL3, 1))
    return out


def human(spec, walk=0.0, aim=0.0, firing=False, pose="stand", t=0.0):
    """pose: stand, walk, attack, hurt, die (t 0..1 falls over), free (arms up), tied."""
    s = spec
    big = s.get("big", False)
    sc = 1.12 if big else 1.0
    items = []
    hip = (52, 74)
    swing = math.sin(walk * 2 * math.pi) * 28 if pose == "walk" else 0
    # back leg, back arm, body, head, front leg, front arm + weapon
    l1, _ = limb(hip[0] + 4, hip[1], swing, 40, 11, s["shade"] if s["legs"] == s["shirt"] else s["legs"])
    items.append(l1)
    if pose == "tied":
        items.append(rect(40, 95, 24, 8, BRASS4, 3))
    torso_w, torso_h = 30, 38
    body = [rect(hip[0] - torso_w / 2, hip[1] - torso_h, torso_w, torso_h + 4, s["shirt"], 7),
            rect(hip[0] - torso_w / 2 + 3, hip[1] - 12, torso_w - 6, 6, s["shade"], 2)]
    if s.get("coat"):
        body.append(poly([(hip[0] - 16, hip[1] - 6), (hip[0] + 16, hip[1] - 6), (hip[0] + 20, hip[1] + 18),
                          (hip[0] - 20, hip[1] + 18)], s["shirt"]))
        body.append(rect(hip[0] - 16, hip[1] - torso_h - 1, 10, 5, BRASS, 2))
        body.append(rect(hip[0] + 6, hip[1] - torso_h - 1, 10, 5, BRASS, 2))
    if s["weapon"] == "grenade":
        body.append(rect(hip[0] - 4, hip[1] - torso_h + 4, 8, torso_h - 6, BRASS4, 2))  # bandolier
    items += body
    head_c = (hip[0] - 2, hip[1] - torso_h - 12)
    items.append(circle(head_c[0], head_c[1], 12, SKIN))
    items.append(circle(head_c[0] - 6, head_c[1] - 1, 2.2, NAVY, 'stroke-width="0"'))
    if pose in ("hurt", "die"):
        items.append('<line x1="%.1f" y1="%.1f" x2="%.1f" y2="%.1f" stroke="%s" stroke-width="2.4"/>'
                     % (head_c[0] - 9, head_c[1] - 4, head_c[0] - 3, head_c[1] + 2, NAVY))
    items += headgear(s["head"], head_c[0], head_c[1] - 4)
    l2, _ = limb(hip[0] - 4, hip[1], -swing, 40, 11, s["legs"])
    items.append(l2)
    shoulder = (hip[0] - 4, hip[1] - torso_h + 8)
    if pose == "free":
        a1, _ = limb(shoulder[0], shoulder[1], 160, 26, 9, s["shirt"])
        a2, _ = limb(shoulder[0] + 8, shoulder[1], -160, 26, 9, s["shirt"])
        items += [a1, a2]
    elif pose == "tied":
        a1, _ = limb(shoulder[0] + 6, shoulder[1], 20, 24, 9, s["shirt"])
        items.append(a1)
        items.append(rect(hip[0] - 17, hip[1] - 24, 34, 7, BRASS4, 3))
    elif s["weapon"] == "none":
        a1, _ = limb(shoulder[0], shoulder[1], -swing * 0.8, 28, 9, s["shirt"])
        items.append(a1)
    else:
        if s["weapon"] == "grenade" and pose == "attack":
            arm_angle = 150 if not firing else 210  # wind up high behind, then throw forward
        elif s["weapon"] in ("knife", "club") and pose == "attack":
            arm_angle = 100 if not firing else 60
        else:
            arm_angle = 90 - aim
        arm, hand = limb(shoulder[0], shoulder[1], arm_angle, 24, 9, s["shirt"])
        items.append(arm)
        items.append(circle(hand[0], hand[1], 4.5, SKIN, 'stroke-width="2"'))
        items += weapon(s["weapon"], hand, aim if s["weapon"] in ("rifle", "pistol") else 0, firing)
    g = group(items, "translate(50 116) scale(%.2f) translate(-50 -116)" % sc)
    if pose == "die":
        k = min(1.0, t)  # falls on its back, laid out inside the frame
        g = group([g], "translate(%.1f %.1f) rotate(%.1f 50 114) scale(%.2f)" % (-50 * k, 10 * k, 84 * k, 1 - 0.12 * k))
    elif pose == "hurt":
        g = group([g], "rotate(8 50 116) translate(4 0)")
    return g


def write(rel, text):
    p = os.path.join(ART, rel)
    os.makedirs(os.path.dirname(p), exist_ok=True)
    with open(p, "w") as f:
        f.write(text)
    return "art/enemies/" + rel


def write_controller(name, clips, default="move", extra_params=(), transitions=()):
    """clips: state name -> (frames, fps, loop). Every state also answers the trigger "die"."""
    doc = {
        "parameters": [{"name": "die", "type": "trigger"}] + list(extra_params),
        "clips": [], "states": [], "defaultState": default,
        "transitions": [{"from": "Any", "to": "die", "conditions": [{"parameter": "die", "mode": "if"}]}]
                       + list(transitions),
    }
    for state, (frames, fps, loop) in clips.items():
        doc["clips"].append({"name": state, "frames": frames, "fps": fps, "loop": loop})
        doc["states"].append({"name": state, "clip": state})
    os.makedirs(ANIM, exist_ok=True)
    with open(os.path.join(ANIM, name + ".json"), "w") as f:
        json.dump(doc, f, indent=1)
        f.write("\n")


def human_set(name, parachute=False):
    spec = HUMANS[name]
    W, H = 100, 120

    def frame(tag, **kw):
        body = [human(spec, **kw)]
        if parachute and kw.get("pose") != "die":
            body = [canopy(), ] + body
        return write("%s/%s.svg" % (name, tag), svg(W, H if not parachute else H, body) if not parachute
                     else svg(W, 190, [group(body, "translate(0 70)")]))

    move = [frame("move_%d" % i, pose="walk", walk=i / 4) for i in range(4)]
    idle = [frame("idle_%d" % i, pose="stand", aim=4 * i) for i in range(2)]
    attack = [frame("attack_0", pose="attack", aim=0, firing=False), frame("attack_1", pose="attack", aim=0, firing=True)]
    hurt = [frame("hurt", pose="hurt")]
    die = [frame("die_%d" % i, pose="die", t=(i + 1) / 3) for i in range(3)]
    return dict(move=(move, 8, True), idle=(idle, 2, True), attack=(attack, 8, False), hurt=(hurt, 4, False),
                die=(die, 8, False))


def canopy():
    """The officer's parachute, above the 100 x 120 figure (drawn in a 100 x 190 frame)."""
    stripes = []
    for i in range(5):
        x0 = 4 + i * 18.4
        stripes.append(path("M%.1f 38 Q%.1f %.1f %.1f 38 z" % (x0, x0 + 9.2, 6 if i in (1, 2, 3) else 14, x0 + 18.4),
                            OLIVE if i % 2 == 0 else CREAM))
    lines = ['<line x1="%.1f" y1="38" x2="50" y2="%.1f" stroke="%s" stroke-width="1.6"/>' % (x, 112, NAVY)
             for x in (6, 28, 72, 94)]
    return group(lines + stripes, "translate(0 -70)")


# ---------------------------------------------------------------------------------------------
# Vehicles and guns.

def rotor(cx, cy, span, phase):
    w = span * abs(math.cos(phase * math.pi))
    return [rect(cx - w / 2, cy - 2.5, max(w, 6), 5, STEEL3, 2), rect(cx - 3, cy - 2, 6, 10, NAVY2, 1)]


def gunship(phase=0.0, firing=False, wreck=0.0):
    """Masknell: slim olive gunship with a long tail boom and a chin gun. 200 x 110."""
    items = rotor(96, 14, 150, phase)
    items += [poly([(120, 56), (196, 44), (196, 54), (128, 70)], OLIVE2),          # tail boom
              rect(184, 28, 10, 24, OLIVE, 2),                                        # fin
              circle(190, 40, 9 * abs(math.cos(phase * math.pi * 2)) + 1, STEEL3),    # tail rotor
              path("M30 62 Q34 24 90 22 L132 26 Q150 40 136 76 L52 80 Q30 78 30 62 z", OLIVE),
              path("M38 58 Q44 34 74 32 L76 58 z", NAVY3),                            # canopy glass
              path("M46 50 Q52 40 64 38", "none", 'stroke="%s" stroke-width="3"' % STEEL),
              rect(60, 78, 70, 6, NAVY2, 2), rect(56, 88, 84, 5, STEEL3, 2),          # skids
              rect(80, 50, 40, 10, OLIVE2, 3), circle(122, 48, 5, BRICK)]
    if wreck:
        items += [circle(100, 46, 14, NAVY2, 'opacity="0.6"'), circle(86, 40, 9, DUSK)]
    g = group(items)
    return g


def gunship_gun(firing=False):
    """The turning chin barrel, pivot at its right end (48 x 16)."""
    items = [rect(4, 5, 40, 6, STEEL3, 2), circle(42, 8, 6, NAVY2)]
    if firing: items.append(flash(4, 8, 0.8))
    return svg(48, 16, items)


def bomber(phase=0.0, open_bay=False, wreck=0.0):
    """Shobu: fat brick-red transport with two rotors and a bomb bay. 200 x 120."""
    items = rotor(48, 14, 90, phase) + rotor(152, 14, 90, phase + 0.5)
    items += [rect(40, 18, 16, 12, NAVY2, 2), rect(144, 18, 16, 12, NAVY2, 2),
              path("M16 64 Q18 30 60 28 L150 28 Q186 30 186 62 Q186 88 150 90 L50 90 Q16 88 16 64 z", BRICK),
              path("M24 60 Q28 40 52 38 L54 60 z", NAVY3),
              rect(64, 44, 96, 12, BRICK2, 3),
              rect(84, 88, 40, 10 if open_bay else 5, NAVY2, 2)]
    for x in (70, 92, 114, 136):
        items.append(circle(x, 50, 4, CREAM, 'stroke-width="1.6"'))
    if open_bay: items.append(circle(104, 102, 7, STEEL3))
    if wreck:
        items += [circle(110, 50, 16, NAVY2, 'opacity="0.6"'), circle(96, 44, 10, DUSK)]
    return group(items)


def tank(phase=0.0, recoil=0.0, wreck=0.0):
    """Girida: olive mortar tank, the tube pointing high. 200 x 120."""
    items = [path("M20 90 L180 90 Q196 104 180 116 L20 116 Q4 104 20 90 z", NAVY2)]
    for i in range(6):
        x = 30 + i * 28
        items.append(circle(x, 104, 9, STEEL3))
        items.append('<line x1="%.1f" y1="104" x2="%.1f" y2="%.1f" stroke="%s" stroke-width="2"/>'
                     % (x, x + 7 * math.cos(phase * 6.28 + i), 104 + 7 * math.sin(phase * 6.28 + i), STEEL))
    items += [rect(22, 62, 156, 30, OLIVE, 6), rect(30, 80, 140, 8, OLIVE2, 2),
              '<line x1="100" y1="56" x2="%.1f" y2="%.1f" stroke="%s" stroke-width="20" stroke-linecap="round"/>'
              % (70 + recoil * 6, 10 + recoil * 8, NAVY),
              '<line x1="100" y1="56" x2="%.1f" y2="%.1f" stroke="%s" stroke-width="13" stroke-linecap="round"/>'
              % (70 + recoil * 6, 10 + recoil * 8, OLIVE2),
              path("M64 64 Q70 34 104 34 Q140 34 144 64 z", OLIVE), rect(118, 40, 14, 8, BRICK, 2)]
    if recoil: items.append(circle(66, 6, 10, CREAM, 'opacity="0.85"'))
    if wreck: items += [circle(100, 60, 18, NAVY2, 'opacity="0.6"'), circle(120, 50, 10, DUSK)]
    return group(items)


def truck(phase=0.0, raised=False, launching=False, wreck=0.0):
    """Tara: brick-red missile carrier with a launcher rack over the bed. 200 x 120."""
    items = []
    for x in (44, 150):
        items.append(circle(x, 102, 14, NAVY2))
        items.append(circle(x, 102, 6, STEEL3))
        items.append('<line x1="%.1f" y1="102" x2="%.1f" y2="%.1f" stroke="%s" stroke-width="2"/>'
                     % (x, x + 10 * math.cos(phase * 6.28), 102 + 10 * math.sin(phase * 6.28), STEEL))
    items += [path("M14 90 L14 60 Q16 44 34 44 L64 44 L70 90 z", BRICK),      # cab, facing left
              rect(24, 52, 30, 16, NAVY3, 3),
              rect(64, 70, 124, 22, BRICK2, 3)]
    rack = [rect(84, 46, 96, 24, STEEL3, 3)]
    for i in range(3):
        rack.append(poly([(78, 52 + i * 7), (88, 49 + i * 7), (88, 55 + i * 7)], BRICK))
    if launching: rack.append(flash(70, 56, 0.9))
    items.append(group(rack, "rotate(%d 170 70)" % (-12 if raised else 0)))
    if wreck: items += [circle(120, 60, 18, NAVY2, 'opacity="0.6"'), circle(100, 52, 10, DUSK)]
    return group(items)


def emplacement(recoil=0.0, firing=False, wreck=0.0):
    """DCokka: sandbagged steel gun emplacement with a heavy twin barrel. 160 x 110."""
    items = []
    for i in range(5):
        items.append(rect(6 + i * 30, 84, 30, 20, OLIVE2 if i % 2 else OLIVE, 9))
    for i in range(4):
        items.append(rect(20 + i * 30, 68, 30, 18, OLIVE if i % 2 else OLIVE2, 9))
    items += [path("M40 70 Q44 30 90 28 Q130 30 134 70 z", STEEL2), rect(60, 36, 50, 10, STEEL3, 3),
              rect(2 + recoil * 8, 40, 66, 9, STEEL3, 3), rect(2 + recoil * 8, 52, 66, 9, STEEL3, 3),
              circle(112, 48, 8, BRICK)]
    if firing: items += [flash(0 + recoil * 8, 44, 1.0), flash(0 + recoil * 8, 56, 1.0)]
    if wreck: items += [circle(88, 44, 16, NAVY2, 'opacity="0.6"'), circle(74, 40, 9, DUSK)]
    return group(items)


def dummy(hit=0.0, t=0.0):
    """Predator: a training target of sandbags with a brick bullseye. 80 x 120."""
    items = [rect(10, 92, 60, 24, OLIVE2, 10), rect(22, 74, 36, 22, OLIVE, 10),
             rect(36, 20, 8, 60, BRASS4, 2),
             circle(40, 34, 24, CREAM), circle(40, 34, 16, BRICK), circle(40, 34, 8, CREAM), circle(40, 34, 3, BRICK)]
    g = group(items)
    if t: g = group([g], "rotate(%.1f 40 116) translate(0 %.1f)" % (60 * t, 8 * t))
    return g


def turret_base(wreck=False):
    """AutomaticGun: steel post with brick warning bands (80 x 100); the barrel is its own art."""
    items = [rect(8, 84, 64, 14, STEEL3, 3), rect(24, 40, 32, 46, STEEL2, 3),
             rect(24, 52, 32, 7, BRICK, 0), rect(24, 66, 32, 7, BRICK, 0),
             circle(40, 36, 18, STEEL3)]
    if wreck: items += [circle(40, 40, 16, NAVY2, 'opacity="0.7"'), circle(30, 32, 8, DUSK)]
    return svg(80, 100, items)


def turret_barrel(firing=False):
    items = [rect(6, 6, 48, 10, STEEL, 3), rect(40, 2, 22, 18, STEEL3, 4)]
    if firing: items.append(flash(4, 11, 1.0))
    return svg(64, 22, items)


# ---------------------------------------------------------------------------------------------
# Shots, effects, level objects, hazards.

def shots():
    out = {}
    out["enemy_bullet"] = write("shots/enemy_bullet.svg", svg(24, 12, [rect(2, 2, 20, 8, DUSK, 4), rect(12, 3.5, 8, 5, CREAM, 2)]))
    out["grenade"] = write("shots/grenade.svg", svg(20, 24, [circle(10, 14, 8, OLIVE2), rect(7, 2, 6, 6, STEEL3, 1)]))
    out["bomb"] = write("shots/bomb.svg", svg(22, 34, [path("M11 32 Q2 22 4 12 Q11 2 18 12 Q20 22 11 32 z", NAVY2),
                                                        poly([(4, 8), (11, 0), (18, 8)], STEEL3), rect(6, 18, 10, 4, BRICK, 1)]))
    out["missile"] = write("shots/missile.svg", svg(48, 16, [rect(8, 4, 34, 8, STEEL, 4), poly([(2, 8), (10, 3), (10, 13)], BRICK),
                                                            poly([(38, 2), (46, 0), (46, 16), (38, 14)], BRICK2),
                                                            circle(46, 8, 3, DUSK, 'stroke-width="0"')]))
    out["shell"] = write("shots/shell.svg", svg(20, 20, [circle(10, 10, 8, STEEL3), circle(8, 8, 3, STEEL, 'stroke-width="0"')]))
    return out


def explosion_frames(prefix, n=4):
    frames = []
    for i in range(n):
        r = 16 + i * 10
        items = [circle(50, 50, r, DUSK, 'opacity="%.2f"' % (1 - i * 0.18)), circle(50, 50, r * 0.6, BRASS, 'stroke-width="0"'),
                 circle(50, 50, r * 0.3, CREAM, 'stroke-width="0"')]
        if i >= 2: items += [circle(34, 36, 10 + i * 2, NAVY2, 'opacity="0.5"'), circle(68, 30, 8 + i * 2, NAVY2, 'opacity="0.5"')]
        frames.append(write("effects/%s_%d.svg" % (prefix, i), svg(100, 100, items)))
    return frames


def level_objects():
    out = {}
    out["crate"] = write("objects/crate.svg", svg(80, 80, [rect(4, 4, 72, 72, BRASS3, 4), rect(10, 10, 60, 60, BRASS2, 2),
                                                            '<line x1="12" y1="12" x2="68" y2="68" stroke="%s" stroke-width="8"/>' % BRASS4,
                                                            rect(4, 34, 72, 12, BRASS4, 0)]))
    out["crate_broken"] = write("objects/crate_broken.svg", svg(80, 80, [poly([(4, 76), (10, 40), (30, 54), (46, 30), (62, 50), (76, 36), (76, 76)], BRASS4)]))
    out["barrel"] = write("objects/barrel.svg", svg(64, 86, [rect(6, 4, 52, 78, BRICK, 10), rect(6, 20, 52, 6, BRICK2, 0),
                                                             rect(6, 58, 52, 6, BRICK2, 0), circle(32, 42, 9, BRASS)]))
    out["barrel_broken"] = write("objects/barrel_broken.svg", svg(64, 86, [poly([(6, 82), (8, 50), (22, 58), (32, 44), (44, 60), (58, 48), (58, 82)], BRICK2)]))
    ground = [rect(0, 0, 200, 20, NAVY2, 0, 'stroke-width="0"'), rect(0, 0, 200, 5, STEEL3, 0, 'stroke-width="0"')]
    for x in range(0, 200, 40):
        ground.append(rect(x + 2, 7, 36, 10, NAVY3, 2, 'stroke="%s" stroke-width="1.5"' % STEEL3))
    out["ground"] = write("objects/ground.svg", svg(200, 20, ground))
    out["plank"] = write("objects/plank.svg", svg(40, 12, [rect(2, 2, 36, 8, BRASS3, 2)]))
    out["splinter"] = write("objects/splinter.svg", svg(20, 20, [poly([(2, 18), (8, 2), (18, 12)], BRASS4)]))
    out["scrap"] = write("objects/scrap.svg", svg(24, 20, [poly([(2, 16), (8, 2), (22, 6), (18, 18)], STEEL3)]))
    out["wheel"] = write("objects/wheel.svg", svg(24, 24, [circle(12, 12, 10, NAVY2), circle(12, 12, 4, STEEL3)]))
    out["smoke"] = [write("effects/smoke_%d.svg" % i, svg(60, 80, [circle(30, 64 - i * 10, 12 + i * 3, NAVY2, 'opacity="0.55" stroke-width="0"'),
                                                                   circle(22, 46 - i * 10, 9 + i * 2, STEEL3, 'opacity="0.5" stroke-width="0"')]))
                    for i in range(3)]
    # The gate: a brass-riveted steel door in a frame; the frame stays, the door sinks.
    out["gate_frame"] = write("objects/gate_frame.svg", svg(120, 200, [rect(4, 4, 18, 192, NAVY2, 2), rect(98, 4, 18, 192, NAVY2, 2),
                                                                      rect(4, 4, 112, 20, STEEL3, 2)]))
    door = [rect(4, 4, 92, 172, STEEL2, 3)]
    for y in (30, 90, 150):
        door.append(rect(4, y, 92, 10, BRICK, 0))
    for x in (14, 86):
        for y in range(16, 172, 28):
            door.append(circle(x, y, 3.5, BRASS, 'stroke-width="1.4"'))
    out["gate_door"] = write("objects/gate_door.svg", svg(100, 180, door))
    # Electric trap: two posts and an arc (two frames for the sparks).
    trap = lambda i: svg(120, 60, [rect(6, 20, 14, 38, STEEL3, 2), rect(100, 20, 14, 38, STEEL3, 2),
                                   circle(13, 18, 7, BRASS), circle(107, 18, 7, BRASS)] +
                         ([path("M13 18 L35 %d L52 12 L70 %d L86 14 L107 18" % (28 + i * 6, 26 - i * 8), "none",
                                'stroke="%s" stroke-width="4"' % CREAM)] if i >= 0 else []))
    out["trap_idle"] = write("objects/electric_idle.svg", trap(-1))
    out["trap_spark"] = [write("objects/electric_spark_%d.svg" % i, trap(i)) for i in range(2)]
    out["dirty_bomb"] = [write("objects/dirty_bomb_%d.svg" % i, svg(40, 60, [path("M20 58 Q4 42 8 22 Q20 6 32 22 Q36 42 20 58 z", OLIVE2),
                                                                            poly([(8, 14), (20, 2 + i * 3), (32, 14)], STEEL3),
                                                                            circle(20, 36, 6, BRASS if i else DUSK)]))
                         for i in range(2)]
    out["laser_emitter"] = write("objects/laser_emitter.svg", svg(40, 40, [rect(4, 4, 32, 32, STEEL3, 4), circle(20, 20, 8, BRICK)]))
    out["laser_beam"] = [write("objects/laser_beam_%d.svg" % i, svg(20, 200, [rect(4 - i, 0, 12 + 2 * i, 200, BRICK, 6, 'stroke-width="0" opacity="0.85"'),
                                                                             rect(8, 0, 4, 200, CREAM, 2, 'stroke-width="0"')]))
                         for i in range(2)]
    out["whirlwind"] = []
    for i in range(3):
        items = []
        for k in range(5):
            w = 20 + k * 14
            items.append(path("M%.1f %.1f a%.1f 7 0 1 0 %.1f 0" % (60 - w / 2 + (i * 4 if k % 2 else -i * 4), 18 + k * 22, w / 2, w),
                              "none", 'stroke="%s" stroke-width="5" opacity="0.9"' % (STEEL if k % 2 else CREAM)))
        out["whirlwind"].append(write("objects/whirlwind_%d.svg" % i, svg(120, 130, items[::-1])))
    return out


def main():
    made = {}
    for name in ("soldier01", "grenadier", "soldier03", "pistol", "soldier05"):
        clips = human_set(name)
        write_controller(name, clips)
        made[name] = clips
    write_controller("captain", human_set("captain", parachute=True),
                     extra_params=[{"name": "attack", "type": "trigger"}, {"name": "height", "type": "float"}],
                     transitions=[{"from": "move", "to": "attack", "conditions": [{"parameter": "attack", "mode": "if"}]},
                                  {"from": "idle", "to": "attack", "conditions": [{"parameter": "attack", "mode": "if"}]},
                                  {"from": "attack", "to": "move", "hasExitTime": True, "exitTime": 1}])
    # Hostage: tied, cheering when freed, running off.
    hs = HUMANS["hostage"]
    tied = [write("hostage/tied_%d.svg" % i, svg(100, 120, [human(hs, pose="tied", aim=i * 3)])) for i in range(2)]
    free = [write("hostage/free_%d.svg" % i, svg(100, 120, [group([human(hs, pose="free")], "translate(0 %d)" % (-4 * i))])) for i in range(2)]
    run = [write("hostage/run_%d.svg" % i, svg(100, 120, [human(hs, pose="walk", walk=i / 4)])) for i in range(4)]
    with open(os.path.join(ANIM, "hostage.json"), "w") as f:
        json.dump({"parameters": [{"name": "free", "type": "trigger"}, {"name": "run", "type": "trigger"}],
                   "clips": [{"name": "tied", "frames": tied, "fps": 2, "loop": True},
                             {"name": "free", "frames": free, "fps": 6, "loop": True},
                             {"name": "run", "frames": run, "fps": 12, "loop": True}],
                   "states": [{"name": "tied", "clip": "tied"}, {"name": "free", "clip": "free"}, {"name": "run", "clip": "run"}],
                   "defaultState": "tied",
                   "transitions": [{"from": "tied", "to": "free", "conditions": [{"parameter": "free", "mode": "if"}]},
                                   {"from": "free", "to": "run", "conditions": [{"parameter": "run", "mode": "if"}]}]},
                  f, indent=1)
        f.write("\n")

    def vehicle(name, draw, W, H, move_kw, attack_kw, wreck_kw):
        move = [write("%s/move_%d.svg" % (name, i), svg(W, H, [draw(**move_kw(i))])) for i in range(4)]
        attack = [write("%s/attack_%d.svg" % (name, i), svg(W, H, [draw(**attack_kw(i))])) for i in range(2)]
        hurt = [write("%s/hurt.svg" % name, svg(W, H, [group([draw(**move_kw(0))], "translate(4 2)")]))]
        die = [write("%s/die_%d.svg" % (name, i), svg(W, H, [group([draw(**wreck_kw(i))], "rotate(%d %d %d)" % (6 * i, W // 2, H))]))
               for i in range(3)]
        write_controller(name, dict(move=(move, 12, True), idle=(move[:2], 6, True), attack=(attack, 10, False),
                                    hurt=(hurt, 4, False), die=(die, 6, False)))

    vehicle("masknell", gunship, 200, 110, lambda i: dict(phase=i / 4), lambda i: dict(phase=i / 2, firing=bool(i)),
            lambda i: dict(phase=0.1, wreck=1))
    write("masknell/gun.svg", gunship_gun())
    write("masknell/gun_fire.svg", gunship_gun(True))
    vehicle("shobu", bomber, 200, 120, lambda i: dict(phase=i / 4), lambda i: dict(phase=i / 2, open_bay=True),
            lambda i: dict(phase=0.2, wreck=1))
    vehicle("girida", tank, 200, 120, lambda i: dict(phase=i / 4), lambda i: dict(phase=0, recoil=float(i)),
            lambda i: dict(wreck=1))
    vehicle("tara", truck, 200, 120, lambda i: dict(phase=i / 4), lambda i: dict(raised=True, launching=bool(i)),
            lambda i: dict(wreck=1))
    vehicle("dcokka", emplacement, 160, 110, lambda i: dict(recoil=0), lambda i: dict(recoil=float(i), firing=bool(i)),
            lambda i: dict(wreck=1))
    # The dummy does not move; its "move" is standing.
    stand = [write("predator/stand.svg", svg(80, 120, [dummy()]))]
    die = [write("predator/die_%d.svg" % i, svg(80, 120, [dummy(t=(i + 1) / 3)])) for i in range(3)]
    write_controller("predator", dict(move=(stand, 1, True), idle=(stand, 1, True), attack=(stand, 1, False),
                                      hurt=([write("predator/hurt.svg", svg(80, 120, [group([dummy()], "rotate(-6 40 116)")]))], 4, False),
                                      die=(die, 6, False)))
    write("turret/base.svg", turret_base())
    write("turret/base_wreck.svg", turret_base(True))
    write("turret/barrel.svg", turret_barrel())
    write("turret/barrel_fire.svg", turret_barrel(True))
    shots()
    boom = explosion_frames("explosion")
    with open(os.path.join(ANIM, "explosion.json"), "w") as f:
        json.dump({"clips": [{"name": "boom", "frames": boom, "fps": 10, "loop": False}],
                   "states": [{"name": "boom", "clip": "boom"}], "defaultState": "boom"}, f, indent=1)
        f.write("\n")
    objs = level_objects()
    for name, frames, fps, loop in (("electric_trap", objs["trap_spark"], 12, False), ("laser_beam", objs["laser_beam"], 10, True),
                                    ("whirlwind", objs["whirlwind"], 10, True), ("smoke", objs["smoke"], 4, True)):
        states = {"electric_trap": [("idle", [objs["trap_idle"]], 1, True), ("triggerDamage", frames, fps, loop)]}.get(
            name, [("idle", frames, fps, loop)])
        doc = {"clips": [], "states": [], "defaultState": "idle", "transitions": []}
        for st, fr, fp, lo in states:
            doc["clips"].append({"name": st, "frames": fr, "fps": fp, "loop": lo})
            doc["states"].append({"name": st, "clip": st})
        if name == "electric_trap":
            doc["transitions"].append({"from": "triggerDamage", "to": "idle", "hasExitTime": True, "exitTime": 1})
        with open(os.path.join(ANIM, name + ".json"), "w") as f:
            json.dump(doc, f, indent=1)
            f.write("\n")
    with open(os.path.join(ANIM, "dirty_bomb.json"), "w") as f:
        json.dump({"clips": [{"name": "idle", "frames": objs["dirty_bomb"][:1], "fps": 1, "loop": True},
                             {"name": "fall", "frames": objs["dirty_bomb"], "fps": 8, "loop": False},
                             {"name": "grounding", "frames": boom, "fps": 10, "loop": False}],
                   "states": [{"name": "idle", "clip": "idle"}, {"name": "fall", "clip": "fall"},
                              {"name": "grounding", "clip": "grounding"}], "defaultState": "idle"}, f, indent=1)
        f.write("\n")


if __name__ == "__main__":
    main()
