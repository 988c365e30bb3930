#!/usr/bin/env python3
"""Writes the harbour tileset file (data/levels/harbour.tsj) and the short test course
(data/levels/courses/course1.tmj): a stretch of dock with a raised block and its ramp, a one-way
girder, a player start, two checkpoints, then a stop zone with a spawn point in range and the
spawn point of the zone's last enemy, in front of three parallax backdrops. The course is what
the level tests walk (scene "TestCourse"), whatever the five zones' maps look like; the zones
(data/levels/zone1.tmj ... zone5.tmj) are laid out in the Tiled editor and not written here.
Edit and rerun:
    python3 tools/tilegen/make_courses.py
The maps open in the Tiled editor; make_tiles.py draws the tiles they use.
"""
import json
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "data", "levels")
COURSES = os.path.join(ROOT, "courses")
# Paths inside a course are relative to its folder, as the Tiled editor writes them.
UP = "../"
T = 64
W, H = 160, 17
GROUND_ROW = 13  # the dock's top row
# Tile ids in harbour.svg (make_tiles.py), + 1 for the map's first gid.
DOCK_L, DOCK, DOCK_R, STONE, STONE2, CRATE, WATER, POST = range(1, 9)
GIRDER_L, GIRDER, GIRDER_R, BRICK, WINDOW, BARREL, ROPE = range(9, 16)
BLOCK = (40, 48, 11)  # columns 40..47 raised to row 11
GIRDER_AT = (20, 26, 9)  # columns 20..25 at row 9
# Zone tints: each zone's tiles a little different until it has its own art.
TINTS = {1: None, 2: "#ffffd8c8", 3: "#ffd8ecd0", 4: "#ffd8e0f0", 5: "#ffe0d0d8"}


def prop(name, kind, value):
    return {"name": name, "type": kind, "value": value}


def tileset():
    return {"type": "tileset", "version": "1.8", "tiledversion": "1.8.2", "name": "harbour",
            "tilewidth": T, "tileheight": T, "tilecount": 16, "columns": 8, "margin": 0, "spacing": 0,
            "image": "../art/tiles/harbour.svg", "imagewidth": 8 * T, "imageheight": 2 * T}


def ground_tiles():
    data = [0] * (W * H)
    def put(c, r, g):
        data[r * W + c] = g
    for c in range(W):
        put(c, GROUND_ROW, DOCK_L if c == 0 else DOCK_R if c == W - 1 else DOCK)
        for r in range(GROUND_ROW + 1, H):
            put(c, r, STONE if (c + r) % 3 else STONE2)
    c0, c1, top = BLOCK
    for c in range(c0, c1):
        put(c, top, DOCK_L if c == c0 else DOCK_R if c == c1 - 1 else DOCK)
        for r in range(top + 1, GROUND_ROW + 1):
            put(c, r, STONE2 if (c + r) % 2 else STONE)
    g0, g1, gr = GIRDER_AT
    for c in range(g0, g1):
        put(c, gr, GIRDER_L if c == g0 else GIRDER_R if c == g1 - 1 else GIRDER)
    return data


def decor_tiles():
    data = [0] * (W * H)
    r = GROUND_ROW - 1
    for c, g in ((8, CRATE), (9, CRATE), (14, BARREL), (30, POST), (34, ROPE), (58, CRATE), (66, BARREL),
                 (90, POST), (96, CRATE), (97, BARREL), (120, ROPE), (132, CRATE), (150, POST)):
        data[r * W + c] = g
    data[(r - 1) * W + 9] = CRATE
    return data


def course(zone):
    gy = GROUND_ROW * T
    c0, c1, top = BLOCK
    objects_ground = [
        {"id": 1, "name": "Dock", "type": "", "x": 0, "y": gy, "width": W * T, "height": (H - GROUND_ROW) * T,
         "rotation": 0, "visible": True},
        {"id": 2, "name": "Block", "type": "", "x": c0 * T, "y": top * T, "width": (c1 - c0) * T,
         "height": (GROUND_ROW - top) * T, "rotation": 0, "visible": True},
        {"id": 3, "name": "Ramp", "type": "", "x": (c0 - 3) * T, "y": gy, "width": 0, "height": 0, "rotation": 0,
         "visible": True, "polygon": [{"x": 0, "y": 0}, {"x": 3 * T, "y": -(GROUND_ROW - top) * T}, {"x": 3 * T, "y": 0}]},
        {"id": 4, "name": "LeftWall", "type": "", "x": 0, "y": 0, "width": 16, "height": gy, "rotation": 0,
         "visible": True},
    ]
    g0, g1, gr = GIRDER_AT
    objects_half = [
        {"id": 5, "name": "Girder", "type": "", "x": g0 * T, "y": gr * T + 6, "width": (g1 - g0) * T, "height": 20,
         "rotation": 0, "visible": True},
    ]
    zone_h = 7 * T

    def area(oid, name, cls, col):
        return {"id": oid, "name": name, "type": cls, "x": col * T, "y": gy - zone_h, "width": 2 * T,
                "height": zone_h, "rotation": 0, "visible": True}

    def spawn(oid, name, col, enemy, last):
        return {"id": oid, "name": name, "type": "Level/EnemySpawn", "x": col * T, "y": gy - T, "width": 0,
                "height": 0, "rotation": 0, "visible": True, "point": True,
                "properties": [prop("EnableEnemy.name", "string", enemy), prop("EnableEnemy.isLastEnemy", "bool", last)]}

    things = [
        {"id": 6, "name": "PlayerStart", "type": "Level/PlayerStart", "x": 3 * T, "y": gy - T, "width": 0,
         "height": 0, "rotation": 0, "visible": True, "point": True},
        area(7, "CheckPoint1", "Level/CheckPoint", 45),
        area(8, "CheckPoint2", "Level/CheckPoint", 75),
        area(9, "StopZone1", "Level/StopZone", 105),
        spawn(10, "Spawn1", 112, "Soldier01", False),
        spawn(11, "BossSpawn", 150, "Captain", True),
    ]
    tiles_layer = {"id": 4, "name": "Tiles", "type": "tilelayer", "width": W, "height": H, "x": 0, "y": 0,
                   "opacity": 1, "visible": True, "data": ground_tiles()}
    decor_layer = {"id": 5, "name": "Decor", "type": "tilelayer", "width": W, "height": H, "x": 0, "y": 0,
                   "opacity": 1, "visible": True, "data": decor_tiles()}
    if TINTS[zone]:
        tiles_layer["tintcolor"] = TINTS[zone]
        decor_layer["tintcolor"] = TINTS[zone]
    sky_y = H * T - 1080
    return {
        "type": "map", "version": "1.8", "tiledversion": "1.8.2", "orientation": "orthogonal",
        "renderorder": "right-down", "width": W, "height": H, "tilewidth": T, "tileheight": T,
        "infinite": False, "nextlayerid": 9, "nextobjectid": 12,
        # Layers line up as placed when the view is centred on the first screen: the sky fills it.
        "parallaxoriginx": 960, "parallaxoriginy": H * T - 540,
        "properties": [prop("pixelsPerUnit", "int", 100), prop("zone", "string", f"zone{zone}")],
        "tilesets": [{"firstgid": 1, "source": UP + "harbour.tsj"}],
        "layers": [
            {"id": 1, "name": "Sky", "type": "imagelayer", "image": UP + "../art/backdrops/harbour_sky.svg",
             "imagewidth": 1920, "imageheight": 1080, "offsetx": 0, "offsety": sky_y, "parallaxx": 0,
             "parallaxy": 0, "opacity": 1, "visible": True, "x": 0, "y": 0},
            {"id": 2, "name": "Far", "type": "imagelayer", "image": UP + "../art/backdrops/harbour_far.svg",
             "imagewidth": 1920, "imageheight": 420, "offsetx": 0, "offsety": gy - 420 + 40, "parallaxx": 0.2,
             "parallaxy": 0.6, "repeatx": True, "opacity": 1, "visible": True, "x": 0, "y": 0},
            {"id": 3, "name": "Mid", "type": "imagelayer", "image": UP + "../art/backdrops/harbour_mid.svg",
             "imagewidth": 1920, "imageheight": 560, "offsetx": 0, "offsety": gy - 560 + 32, "parallaxx": 0.5,
             "parallaxy": 0.8, "repeatx": True, "opacity": 1, "visible": True, "x": 0, "y": 0},
            tiles_layer,
            decor_layer,
            {"id": 6, "name": "Ground", "type": "objectgroup", "draworder": "topdown", "opacity": 1,
             "visible": True, "x": 0, "y": 0, "objects": objects_ground},
            {"id": 7, "name": "HalfGround", "type": "objectgroup", "draworder": "topdown", "opacity": 1,
             "visible": True, "x": 0, "y": 0, "objects": objects_half},
            {"id": 8, "name": "Things", "type": "objectgroup", "draworder": "topdown", "opacity": 1,
             "visible": True, "x": 0, "y": 0, "objects": things},
        ],
    }


def main():
    os.makedirs(ROOT, exist_ok=True)
    with open(os.path.join(ROOT, "harbour.tsj"), "w") as f:
        json.dump(tileset(), f, indent=1)
        f.write("\n")
    os.makedirs(COURSES, exist_ok=True)
    with open(os.path.join(COURSES, "course1.tmj"), "w") as f:
        f.write(json.dumps(course(1), indent=1) + "\n")


if __name__ == "__main__":
    main()
