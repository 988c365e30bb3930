"""What the generators of this folder share: the game's palette, the SVG document and the shapes
more than one picture draws, the builders of scene objects (rect transforms, nodes, images,
labels, captions) and the writers of the files (UTF-8; JSON in the one indented form of the
game's data, so a rerun gives the same bytes)."""
import json
import math
import os

DATA = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "data")

# The palette of the art ("#RRGGBB"): the start screen's brass, navy and dusk with their shades.
INK = "#10151F"
NAVY = "#1B2230"
NAVY2 = "#26303F"
NAVY3 = "#1C2236"
STEEL = "#8896A8"
STEEL2 = "#5E7690"
STEEL3 = "#3C5068"
BRASS = "#E8C36A"
BRASS2 = "#D9A441"
BRASS3 = "#B07F2C"
BRASS4 = "#7A5420"
DUSK = "#E0894A"
BRICK = "#A8432C"
BRICK_HI = "#C25A3E"
BRICK_LO = "#6E2A1C"
CREAM = "#F2E6C9"
OLIVE = "#6B7F3A"
OLIVE2 = "#4F5F2C"

# The same colours as scene data writes them, with their alpha ("#RRGGBBAA").
CREAM_A, BRASS_A, DUSK_A, STEEL_A, NAVY_A = (c + "FF" for c in (CREAM, BRASS, DUSK, STEEL, NAVY))

FONT = "Fonts/SIMHEI"


# Pictures ----------------------------------------------------------------------------------------

def svg(w, h, body):
    return (f'<?xml version="1.0" encoding="UTF-8"?>\n<svg xmlns="http://www.w3.org/2000/svg" width="{w}" '
            f'height="{h}" viewBox="0 0 {w} {h}">\n{body}\n</svg>\n')


def star_points(cx, cy, r_out, r_in, n=5, rot=-90):
    """The points of an `n`-pointed star, its first point at `rot` degrees."""
    pts = []
    for i in range(n * 2):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(rot + i * 180 / n)
        pts.append(f"{cx + r * math.cos(a):.1f},{cy + r * math.sin(a):.1f}")
    return " ".join(pts)


def heart_path(cx, cy, s):
    """A heart about 2s wide, its point at cy + 0.95 s."""
    return (f"M{cx} {cy + 0.95 * s} C{cx - 0.2 * s} {cy + 0.7 * s} {cx - s} {cy + 0.25 * s} {cx - s} {cy - 0.3 * s} "
            f"C{cx - s} {cy - 0.85 * s} {cx - 0.3 * s} {cy - 1.0 * s} {cx} {cy - 0.5 * s} "
            f"C{cx + 0.3 * s} {cy - 1.0 * s} {cx + s} {cy - 0.85 * s} {cx + s} {cy - 0.3 * s} "
            f"C{cx + s} {cy + 0.25 * s} {cx + 0.2 * s} {cy + 0.7 * s} {cx} {cy + 0.95 * s} Z")


# Scene objects -----------------------------------------------------------------------------------

def rect(size=(100, 100), amin=(0.5, 0.5), amax=None, pivot=(0.5, 0.5)):
    return {"type": "RectTransform", "anchorMin": list(amin), "anchorMax": list(amax or amin),
            "pivot": list(pivot), "sizeDelta": list(size)}


def full():
    return rect((0, 0), (0, 0), (1, 1))


def node(name, pos=(0, 0), comps=(), children=(), active=True, scale=None, **extra):
    """An object; `extra` members (a tag, a layer) follow its components."""
    n = {"name": name, "position": list(pos), "components": list(comps)}
    n.update(extra)
    if children:
        n["children"] = list(children)
    if not active:
        n["active"] = False
    if scale is not None:
        n["scale"] = list(scale)
    return n


def image(sprite="", color=None, raycast=None, **extra):
    c = {"type": "Image", "sprite": sprite}
    if color:
        c["color"] = color
    if raycast is not None:
        c["raycastTarget"] = raycast
    c.update(extra)
    return c


def label(text, size=40, color=CREAM_A, align="MiddleCenter", wrap=True):
    """A label in the game's font; `wrap` None leaves the member out (the label's own default)."""
    c = {"type": "Label", "text": text, "fontSize": size, "color": color, "alignment": align, "font": FONT}
    if wrap is not None:
        c["wrap"] = wrap
    return c


def bilingual(zh, en):
    return {"type": "BilingualLabel", "zh": zh, "en": en}


def caption_colour(sprite):
    """The colour of a caption on a button picture: navy on brass, cream on anything else."""
    return NAVY_A if "brass" in sprite else CREAM_A


def text(name, en, zh, size=40, box=(300, 80), pos=(0, 0), color=CREAM_A, align="MiddleCenter", fixed=True,
         wrap=True):
    """A caption; `fixed` captions switch language by themselves, others are set by code."""
    comps = [rect(box), label(en, size, color, align, wrap)]
    if fixed:
        comps.append(bilingual(zh, en))
    return node(name, pos, comps)


# Level maps --------------------------------------------------------------------------------------

def map_objects(level_map):
    """Every object of the map `level_map` (a path under data/), through its groups of layers."""
    with open(os.path.join(DATA, level_map), encoding="utf-8") as f:
        doc = json.load(f)

    def objects(layers):
        for layer in layers:
            if layer.get("type") == "group":
                yield from objects(layer.get("layers", []))
            elif layer.get("type") == "objectgroup":
                yield from layer.get("objects", [])
    return list(objects(doc.get("layers", [])))


def properties(obj):
    """The custom properties of a map object as a dict."""
    return {p["name"]: p["value"] for p in obj.get("properties", []) if "name" in p}


# Files -------------------------------------------------------------------------------------------

def write_text(path, body):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        f.write(body)


def write_json(path, doc):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        json.dump(doc, f, ensure_ascii=False, indent=1)
        f.write("\n")
