#!/usr/bin/env python3
"""Writes the soldier's training course: its art (data/art/soldier/course/*.svg), the weapon
icons (data/art/soldier/icons/*.svg, shown by the shop and the HUD) and the scene
data/scenes/SoldierCourse.json, a harbour quay at dusk with platforms, weapon gates and
practice targets. Run from anywhere: python3 tools/soldier_art/make_course.py.
"""
import json
import os

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
ART = os.path.join(ROOT, "data", "art", "soldier")

OUTLINE = "#1B2230"
NAVY, NAVY2, NAVY3 = "#1B2230", "#26303F", "#1C2236"
STEEL, STEEL2, STEEL3 = "#8896A8", "#5E7690", "#3C5068"
BRASS, BRASS2, BRASS3, BRASS4 = "#E8C36A", "#d9a441", "#B07F2C", "#7A5420"
DUSK, CREAM = "#E0894A", "#f2e6c9"


def svg(w, h, body):
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">\n'
            '<g stroke="%s" stroke-width="3" stroke-linejoin="round">\n%s\n</g>\n</svg>\n' % (w, h, w, h, OUTLINE, body))


COURSE_ART = {
    # A quay slab: steel top edge, navy body with rivets.
    "quay": svg(200, 100, '<rect x="2" y="2" width="196" height="96" fill="%s"/>'
                          '<rect x="2" y="2" width="196" height="16" fill="%s"/>'
                          '<path d="M2 18 L198 18" fill="none"/>'
                          '<circle cx="30" cy="50" r="5" fill="%s"/><circle cx="100" cy="50" r="5" fill="%s"/>'
                          '<circle cx="170" cy="50" r="5" fill="%s"/>' % (STEEL3, STEEL2, STEEL, STEEL, STEEL)),
    # A crate platform.
    "crate": svg(100, 100, '<rect x="3" y="3" width="94" height="94" fill="%s"/>'
                           '<rect x="3" y="3" width="94" height="14" fill="%s"/>'
                           '<path d="M10 24 L90 90 M90 24 L10 90" fill="none" stroke="%s" stroke-width="6"/>'
                           '<rect x="3" y="3" width="94" height="94" fill="none"/>' % (BRASS3, BRASS2, BRASS4)),
    # A practice target: a brass plate with rings on a post.
    "target": svg(80, 160, '<rect x="34" y="80" width="12" height="78" fill="%s"/>'
                           '<rect x="18" y="148" width="44" height="10" rx="3" fill="%s"/>'
                           '<circle cx="40" cy="48" r="36" fill="%s"/>'
                           '<circle cx="40" cy="48" r="25" fill="%s"/>'
                           '<circle cx="40" cy="48" r="13" fill="%s"/>'
                           '<circle cx="40" cy="48" r="5" fill="%s" stroke="none"/>'
                           % (STEEL3, NAVY2, CREAM, STEEL2, CREAM, DUSK)),
    # A weapon gate: two posts and a brass lintel; the weapon's icon hangs under it.
    "gate": svg(120, 220, '<rect x="6" y="20" width="16" height="198" fill="%s"/>'
                          '<rect x="98" y="20" width="16" height="198" fill="%s"/>'
                          '<rect x="2" y="6" width="116" height="22" rx="4" fill="%s"/>'
                          '<path d="M30 17 L90 17" fill="none" stroke="%s" stroke-width="4"/>'
                          % (STEEL3, STEEL3, BRASS2, BRASS4)),
    # Backdrop pieces: a crane and a warehouse in low contrast, the water line.
    "crane": svg(300, 400, '<path d="M60 398 L80 120 L100 398 Z" fill="%s" stroke="none"/>'
                           '<path d="M70 130 L290 110 L290 126 L80 150 Z" fill="%s" stroke="none"/>'
                           '<path d="M250 126 L250 260" fill="none" stroke="%s" stroke-width="4"/>'
                           '<rect x="236" y="258" width="28" height="22" fill="%s" stroke="none"/>'
                           % (NAVY3, NAVY3, NAVY3, NAVY3)),
    "warehouse": svg(400, 220, '<path d="M2 218 L2 60 L200 4 L398 60 L398 218 Z" fill="%s" stroke="none"/>'
                               '<rect x="150" y="110" width="100" height="108" fill="%s" stroke="none"/>'
                               % (NAVY2, NAVY3)),
    "sky": svg(64, 256, '<rect x="0" y="0" width="64" height="140" fill="%s" stroke="none"/>'
                        '<rect x="0" y="140" width="64" height="60" fill="%s" stroke="none"/>'
                        '<rect x="0" y="200" width="64" height="56" fill="%s" stroke="none"/>'
                        % (STEEL3, STEEL2, DUSK)),
}

ICON_COLORS = {"BulletN": BRASS, "BulletM": DUSK, "BulletS": BRASS2, "BulletD": STEEL, "BulletL": CREAM,
               "BulletC": BRASS3, "Geranade": STEEL2}


GLYPHS = {
    # Drawn shapes (the art loader draws no text): the weapon's shot inside the badge.
    "BulletN": '<path d="M24 40 L58 40 Q74 48 58 56 L24 56 Z" fill="%s"/>',
    "BulletM": '<path d="M20 32 L64 30 Q72 34 64 38 L20 36 Z M26 46 L70 44 Q78 48 70 52 L26 50 Z '
               'M20 60 L64 58 Q72 62 64 66 L20 64 Z" fill="%s"/>',
    "BulletS": '<path d="M18 48 L70 24 Q84 48 70 72 Z" fill="%s"/>',
    "BulletD": '<path d="M30 38 L62 38 Q76 48 62 58 L30 58 Z M20 30 L32 38 L32 58 L20 66 Z" fill="%s"/>',
    "BulletL": '<rect x="14" y="42" width="68" height="12" rx="6" fill="%s"/>',
    "BulletC": '<path d="M22 66 Q40 30 70 30 L66 22 L82 32 L68 42 L68 36 Q44 38 30 70 Z" fill="%s"/>',
    "Geranade": '<ellipse cx="48" cy="54" rx="18" ry="20" fill="%s"/><rect x="40" y="24" width="16" height="12" fill="%s"/>',
}


def icon(weapon):
    """A round badge with the weapon's shot in its colour."""
    c = ICON_COLORS[weapon]
    glyph = GLYPHS[weapon] % ((c, c) if weapon == "Geranade" else (c,))
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="96" height="96" viewBox="0 0 96 96">\n'
            '<circle cx="48" cy="48" r="44" fill="%s" stroke="%s" stroke-width="4"/>\n'
            '<g stroke="%s" stroke-width="3" stroke-linejoin="round">%s</g>\n</svg>\n'
            % (NAVY2, BRASS3, OUTLINE, glyph))


def sprite(path, size, layer="Default", order=0, **kw):
    d = {"type": "SpriteRenderer", "sprite": path, "size": list(size), "sortingLayerName": layer,
         "sortingOrder": order}
    d.update(kw)
    return d


def ground(name, x, y, w, h, art="quay", layer=8):
    """A solid block whose top is at y + h / 2, drawn by tiles of its art."""
    tiles = []
    tile_w = 2.0 if art == "quay" else 1.0
    n = max(1, int(round(w / tile_w)))
    for i in range(n):
        tiles.append({"name": "Tile%d" % i, "position": [-w / 2 + tile_w * (i + 0.5), 0],
                      "components": [sprite("art/soldier/course/%s.svg" % art, (tile_w + 0.03, h), "Characters", -5)]})
    return {"name": name, "layer": layer, "position": [x, y],
            "components": [{"type": "BoxCollider2D", "size": [w, h]}], "children": tiles}


def target(name, x, y, hp=5):
    return {"name": name, "layer": 11, "position": [x, y],
            "components": [{"type": "BoxCollider2D", "size": [0.7, 1.5], "offset": [0, 0.75], "isTrigger": True},
                           sprite("art/soldier/course/target.svg", (0.8, 1.6), "Characters", 5, pivot=[0.5, 0.0]),
                           {"type": "TargetDummy", "maxHp": hp}]}


def gate(name, x, weapon):
    return {"name": name, "position": [x, 0],
            "components": [{"type": "BoxCollider2D", "size": [0.5, 2.4], "offset": [0, 1.2], "isTrigger": True},
                           {"type": "WeaponGate", "weapon": weapon},
                           sprite("art/soldier/course/gate.svg", (1.2, 2.2), "Characters", 1, pivot=[0.5, 0.0])],
            "children": [{"name": "Icon", "position": [0, 1.6],
                          "components": [sprite("art/soldier/icons/%s.svg" % weapon, (0.6, 0.6), "Characters", 2)]}]}


def scene():
    objects = [
        {"name": "Main Camera", "tag": "MainCamera", "position": [4, 2.5],
         "components": [{"type": "Camera", "orthographicSize": 4.5, "backgroundColor": STEEL3},
                        {"type": "FollowCamera", "target": "Player", "offset": [3, 2.2], "followY": False,
                         "smoothTime": 0.15}]},
        {"name": "Sky", "position": [30, 4], "scale": [1, 1],
         "components": [sprite("art/soldier/course/sky.svg", (90, 12), "Default", -30)]},
    ]
    # Far layer: cranes and warehouses, low in contrast.
    for i, x in enumerate([2, 17, 33, 49, 63]):
        objects.append({"name": "Crane%d" % i, "position": [x, 2.2],
                        "components": [sprite("art/soldier/course/crane.svg", (4.5, 6), "Default", -20)]})
    for i, x in enumerate([9, 26, 42, 57]):
        objects.append({"name": "Warehouse%d" % i, "position": [x, 0.9],
                        "components": [sprite("art/soldier/course/warehouse.svg", (7, 3.8), "Default", -15)]})
    objects += [
        ground("Quay", 31, -1.5, 76, 3),
        # Crates overhead: a platform to jump up to, with a target on it.
        ground("CrateHigh", 11, 2.75, 3, 0.5, "crate"),
        ground("CrateTop", 40, 2.75, 4, 0.5, "crate"),
        {"name": "Player", "template": "Players/NewPlayer", "position": [0, 0.05]},
        gate("GateM", 4, "BulletM"),
        target("Target1", 7.5, 0.0),
        target("TargetHigh", 11, 3.0, 3),
        gate("GateS", 14, "BulletS"),
        target("Target2", 16.5, 0.0, 8),
        gate("GateD", 19, "BulletD"),
        target("Target3", 23, 0.0),
        gate("GateL", 29, "BulletL"),
        target("Target4", 33, 0.0),
        gate("GateC", 36, "BulletC"),
        target("Target5", 41, 0.0),
        target("Target6", 41, 3.0, 3),
        gate("GateG", 46, "Geranade"),
        gate("GateN", 50, "BulletN"),
        # The last platform: the soldier jumps up and stops on it.
        ground("Landing", 58, 0.75, 4, 1.5, "crate"),
        target("Target7", 63, 0.0, 10),
        # Walls at both ends.
        ground("WallLeft", -6.5, 3, 1, 8, "quay"),
        ground("WallRight", 68.5, 3, 1, 8, "quay"),
    ]
    return {"objects": objects}


def write(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", newline="\n") as f:
        f.write(text)


def main():
    for name, text in COURSE_ART.items():
        write(os.path.join(ART, "course", name + ".svg"), text)
    for weapon in ICON_COLORS:
        write(os.path.join(ART, "icons", weapon + ".svg"), icon(weapon))
    write(os.path.join(ROOT, "data", "scenes", "SoldierCourse.json"), json.dumps(scene(), indent=1) + "\n")
    print("course: %d art files, %d icons" % (len(COURSE_ART), len(ICON_COLORS)))


if __name__ == "__main__":
    main()
