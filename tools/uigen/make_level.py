#!/usr/bin/env python3
"""Writes the shared level template, its HUD art, the flying coin, the five level scenes and the
test course scene.

Every level scene is the same template (camera, controller, pools, HUD, pause and win panels)
with its zone's name and its map (data/levels/zoneN.tmj); this script keeps them from drifting
apart. The "TestCourse" scene is zone 1 on the short course data/levels/courses/course1.tmj,
which the level tests play whatever the zones look like. Edit and rerun:
    python3 tools/uigen/make_level.py
"""
import functools
import os

import make_layout_panel as layout
import uikit
from uikit import BRASS_A as BRASS, CREAM_A as CREAM, DATA, INK
from uikit import caption_colour, full, image, map_objects, node, rect, star_points, svg, write_json, write_text

# The level's labels leave their wrapping to the label's own default.
label = functools.partial(uikit.label, wrap=None)
caption = functools.partial(uikit.text, fixed=True, wrap=None)

TEMPLATE = "Prefabs/Level/Level"
TEST_SCENE = "TestCourse"
TEST_COURSE = "levels/courses/course1.tmj"

# Weapon numbers of the soldier (BulletM 0 .. BulletC 6) and the letter stamped on each icon.
WEAPONS = [("BulletM", "M"), ("BulletS", "S"), ("BulletD", "D"), ("Geranade", "G"), ("BulletN", "N"),
           ("BulletL", "L"), ("BulletC", "C")]
# The soldier's hit effects (data/resources/Players/Effects) and the level's effects of enemies and
# obstacles (data/resources/Effects).
PLAYER_EFFECTS = ["NormalExplosion", "RocketExplosion", "GrenadeExplosion"]
LEVEL_EFFECTS = ["UnitExplosion", "BreakBoxEffect", "Debris", "Plank", "Splinter", "Scrap"]


# Art ---------------------------------------------------------------------------------------------

HEART = "M50 86 C20 64 8 48 8 32 C8 18 19 9 31 9 C40 9 46 14 50 21 C54 14 60 9 69 9 C81 9 92 18 92 32 C92 48 80 64 50 86 Z"


def art():
    a = {}
    a["coin"] = svg(100, 100,
                    '<circle cx="50" cy="54" r="42" fill="#000" opacity="0.3"/>'
                    f'<circle cx="50" cy="50" r="42" fill="#D9A441" stroke="{INK}" stroke-width="7"/>'
                    '<circle cx="50" cy="50" r="28" fill="none" stroke="#B07F2C" stroke-width="6"/>'
                    '<path d="M40 30 Q34 44 40 70" fill="none" stroke="#F2E6C9" stroke-width="6" stroke-linecap="round"/>'
                    f'<path d="M56 34 L56 66 M46 40 L66 40 M46 60 L66 60" stroke="{INK}" stroke-width="6" stroke-linecap="round"/>')
    a["heart"] = svg(100, 96,
                     f'<path d="{HEART}" transform="translate(0 4)" fill="#000" opacity="0.3"/>'
                     f'<path d="{HEART}" fill="#A8432C" stroke="{INK}" stroke-width="7" stroke-linejoin="round"/>'
                     '<path d="M26 24 Q18 30 20 40" fill="none" stroke="#E0894A" stroke-width="7" stroke-linecap="round"/>')
    a["heart_empty"] = svg(100, 96,
                           f'<path d="{HEART}" fill="#26303F" stroke="{INK}" stroke-width="7" stroke-linejoin="round"/>')
    a["star_empty"] = svg(100, 100,
                          f'<polygon points="{star_points(50, 53, 44, 19)}" fill="#26303F" stroke="{INK}" stroke-width="7" stroke-linejoin="round"/>')
    a["star_full"] = svg(100, 100,
                         f'<polygon points="{star_points(50, 53, 44, 19)}" fill="#E8C36A" stroke="{INK}" stroke-width="7" stroke-linejoin="round"/>'
                         f'<polygon points="{star_points(50, 53, 24, 10)}" fill="#F2E6C9" opacity="0.55"/>')
    a["button_pause"] = svg(110, 110,
                            '<circle cx="55" cy="59" r="48" fill="#000" opacity="0.35"/>'
                            f'<circle cx="55" cy="55" r="47" fill="#5E7690" stroke="{INK}" stroke-width="7"/>'
                            '<circle cx="55" cy="48" r="34" fill="#8896A8"/>'
                            f'<rect x="36" y="32" width="14" height="46" rx="4" fill="#F2E6C9" stroke="{INK}" stroke-width="5"/>'
                            f'<rect x="60" y="32" width="14" height="46" rx="4" fill="#F2E6C9" stroke="{INK}" stroke-width="5"/>')

    def round_button(fill, light, icon):
        return svg(200, 200,
                   '<circle cx="100" cy="106" r="90" fill="#000" opacity="0.3"/>'
                   f'<circle cx="100" cy="100" r="90" fill="{fill}" fill-opacity="0.8" stroke="{INK}" stroke-width="8"/>'
                   f'<circle cx="100" cy="88" r="66" fill="{light}" fill-opacity="0.55"/>' + icon)

    a["button_jump"] = round_button("#5E7690", "#8896A8",
                                    f'<path d="M100 44 L148 104 L120 104 L120 152 L80 152 L80 104 L52 104 Z" fill="#F2E6C9" stroke="{INK}" stroke-width="7" stroke-linejoin="round"/>')
    a["button_fire"] = round_button("#A8432C", "#E0894A",
                                    f'<circle cx="100" cy="100" r="44" fill="none" stroke="#F2E6C9" stroke-width="12"/>'
                                    f'<path d="M100 36 L100 72 M100 128 L100 164 M36 100 L72 100 M128 100 L164 100" stroke="#F2E6C9" stroke-width="12" stroke-linecap="round"/>'
                                    f'<circle cx="100" cy="100" r="10" fill="#F2E6C9"/>')
    a["button_grenade"] = round_button("#4f5f2c", "#6b7f3a",
                                       f'<ellipse cx="96" cy="112" rx="38" ry="44" fill="#F2E6C9" stroke="{INK}" stroke-width="7"/>'
                                       f'<rect x="82" y="52" width="28" height="20" rx="4" fill="#8896A8" stroke="{INK}" stroke-width="6"/>'
                                       f'<path d="M110 58 Q138 46 134 76" fill="none" stroke="{INK}" stroke-width="6" stroke-linecap="round"/>'
                                       f'<path d="M72 104 L120 104 M72 124 L120 124" stroke="{INK}" stroke-width="5"/>')
    a["joystick_base"] = svg(300, 300,
                             f'<circle cx="150" cy="150" r="140" fill="#1B2230" fill-opacity="0.55" stroke="#F2E6C9" stroke-opacity="0.8" stroke-width="8"/>'
                             '<path d="M150 28 L168 56 L132 56 Z M150 272 L168 244 L132 244 Z M28 150 L56 132 L56 168 Z M272 150 L244 132 L244 168 Z" fill="#E8C36A"/>')
    a["joystick_knob"] = svg(140, 140,
                             '<circle cx="70" cy="76" r="60" fill="#000" opacity="0.3"/>'
                             f'<circle cx="70" cy="70" r="60" fill="#D9A441" stroke="{INK}" stroke-width="8"/>'
                             '<circle cx="70" cy="62" r="40" fill="#E8C36A"/>')
    a["grenade_icon"] = svg(90, 100,
                            f'<ellipse cx="44" cy="60" rx="30" ry="34" fill="#6b7f3a" stroke="{INK}" stroke-width="6"/>'
                            f'<rect x="32" y="14" width="24" height="16" rx="3" fill="#8896A8" stroke="{INK}" stroke-width="5"/>'
                            f'<path d="M56 20 Q80 10 76 36" fill="none" stroke="{INK}" stroke-width="5" stroke-linecap="round"/>'
                            f'<path d="M22 54 L66 54 M22 70 L66 70" stroke="{INK}" stroke-width="4"/>')
    # Each weapon's badge carries its own mark, so the icons tell apart at a glance.
    marks = {
        "M": f'<path d="M82 56 L102 56 M82 64 L102 64 M82 72 L102 72" stroke="{INK}" stroke-width="4" stroke-linecap="round"/>',
        "S": f'<path d="M80 64 L104 54 M80 64 L104 64 M80 64 L104 74" stroke="{INK}" stroke-width="4" stroke-linecap="round"/>',
        "D": f'<circle cx="86" cy="64" r="6" fill="{INK}"/><circle cx="99" cy="64" r="6" fill="{INK}"/>',
        "G": f'<ellipse cx="92" cy="66" rx="8" ry="10" fill="{INK}"/><rect x="88" y="52" width="8" height="5" fill="{INK}"/>',
        "N": f'<circle cx="92" cy="64" r="7" fill="{INK}"/>',
        "L": f'<path d="M96 50 L86 66 L94 66 L88 78 L100 60 L92 60 Z" fill="{INK}"/>',
        "C": f'<circle cx="92" cy="64" r="9" fill="none" stroke="{INK}" stroke-width="4"/><circle cx="92" cy="64" r="3" fill="{INK}"/>',
    }
    badge = {"M": "#E8C36A", "S": "#E0894A", "D": "#D9A441", "G": "#6b7f3a", "N": "#F2E6C9", "L": "#8896A8",
             "C": "#B07F2C"}
    for name, letter in WEAPONS:
        a["weapon_" + name] = svg(160, 90,
                                  f'<path d="M8 30 L118 30 L118 24 L150 24 L150 44 L118 44 L118 48 L64 48 L56 78 L34 78 L40 48 L8 48 Z" '
                                  f'fill="#8896A8" stroke="{INK}" stroke-width="6" stroke-linejoin="round"/>'
                                  f'<circle cx="92" cy="64" r="22" fill="{badge[letter]}" stroke="{INK}" stroke-width="5"/>'
                                  + marks[letter])
    for name, text in a.items():
        write_text(os.path.join(DATA, "art", "hud", name + ".svg"), text)


def hud(name):
    return "art/hud/" + name + ".svg"


# Objects -----------------------------------------------------------------------------------------

def button(name, pos, size, sprite, method, text=None, argument=None, children=()):
    b = {"type": "Button", "onClickTarget": ".", "onClickMethod": method}
    if argument is not None:
        b["onClickArgument"] = argument
    kids = list(children)
    if text:
        en, zh = text
        kids.append(caption("Text", en, zh, 44, (size[0] - 30, size[1] - 20), (0, 4),
                            caption_colour(sprite)))
    return node(name, pos, [rect(size), image(sprite), b], kids)


def hold_button(name, pos, box, sprite, press, release, press_arg="", release_arg=""):
    return node(name, pos, [box, image(sprite), {"type": "HoldButton"},
                            {"type": "HudButton", "pressMethod": press, "pressArgument": press_arg,
                             "releaseMethod": release, "releaseArgument": release_arg}])


def counter(name, pos, icon, icon_size, text):
    return node(name, pos, [rect((260, 80))], [
        node("Icon", (-90, 0), [rect(icon_size), image(icon, preserveAspect=True)]),
        # Pivot on the left edge: the coin count's pulse grows it away from its icon.
        node("Label", (-40, 0), [rect((160, 70), pivot=(0, 0.5)), label(text, 52, CREAM, "MiddleLeft")]),
    ])


def level_template():
    places = layout.default_places()
    hearts = [node(f"Heart{i}", (-890 + i * 64, 490), [rect((58, 56)), image(hud("heart"))]) for i in range(6)]
    stars_back = node("StarsBack", (0, 480), [rect((330, 100))], [
        node(f"Star{i}", (-110 + i * 110, 0), [rect((96, 96)), image(hud("star_empty"))]) for i in range(3)])
    stars = node("StarsPanel", (0, 480), [rect((330, 100)),
                                          {"type": "HorizontalLayoutGroup", "spacing": 14, "childAlignment": "MiddleCenter"}], [
        node(f"Star{i}", (-110 + i * 110, 0), [rect((96, 96)),
                                               image(hud("star_full"), imageType="filled", fillAmount=0, fillOrigin="left")])
        for i in range(3)])
    canvas = node("Canvas", (0, 0), [{"type": "Canvas", "sortingOrder": 10}, full(), {"type": "MyGameUI"}], [
        node("BloodyScreen", (0, 0), [full(), image("", "#A8432C55", False)], active=False),
        node("HUD", (0, 0), [full()], [
            *hearts,
            counter("Money", (-800, 405), hud("coin"), (64, 64), "0"),
            counter("Hearts", (-800, 330), hud("heart"), (60, 58), "0"),
            stars_back, stars,
            node("Weapon", (700, 480), [rect((150, 84)), image(hud("weapon_BulletN"), preserveAspect=True)]),
            node("Armor", (700, 410), [rect((200, 64)), label("\u221e", 50)]),
            node("GrenadeIcon", (540, 480), [rect((72, 80)), image(hud("grenade_icon"), preserveAspect=True)]),
            node("Grenades", (540, 410), [rect((120, 64)), label("0", 50)]),
            button("PauseButton", (880, 480), (110, 110), hud("button_pause"), "OnClickPause"),
        ]),
        # The on-screen controls at the layout panel's default places (the panel moves them to the
        # player's layout when the level starts).
        node("Controls", (0, 0), [full()], [
            node("Joystick", places[0], [layout.control_rect(0), image(hud("joystick_base")),
                                         {"type": "Joystick", "handle": "Canvas/Controls/Joystick/Knob"}], [
                node("Knob", (0, 0), [rect((140, 140)), image(hud("joystick_knob"), raycast=False)]),
            ]),
            hold_button("FireButton", places[2], layout.control_rect(2), hud("button_fire"), "OnPlayerFire",
                        "OnPlayerFire", "true", "false"),
            hold_button("JumpButton", places[3], layout.control_rect(3), hud("button_jump"), "OnJumpPlayer",
                        "OnUpJumpButton"),
            hold_button("GrenadeButton", places[1], layout.control_rect(1), hud("button_grenade"), "OnThrowGrenade",
                        "OnUpGrenadeButton"),
        ]),
        node("GoText", (560, 80), [rect((420, 200)), label("GO!", 150, BRASS)], scale=(0, 0), active=False),
        # The panels are their own templates (tools/uigen/make_screens.py): one layout for every
        # level, and their buttons hand the controller's methods on by name.
        {"name": "PauseBackground", "template": "Prefabs/Level/PauseBackground", "active": False},
        {"name": "PausePanel", "template": "Prefabs/Level/PausePanel", "active": False},
        {"name": "WinPanel", "template": "Prefabs/Level/WinPanel", "active": False},
        layout.layout_panel(),  # over the pause background it is opened from
        node("BackPanel", (0, 0), [full(), image("", "#000000FF", False)]),
    ])
    camera = node("Main Camera", (0, 0), [
        {"type": "Camera", "orthographicSize": 5.4, "backgroundColor": [0.106, 0.133, 0.188, 1]},
        {"type": "FollowCamera", "followY": False, "offset": [3, 0]},
    ], [
        # Screen-edge walls: tall, thin, kinematic so they follow the camera through the physics.
        node("LeftBounder", (-9.9, 0), [{"type": "Rigidbody2D", "bodyType": "Kinematic"},
                                        {"type": "BoxCollider2D", "size": [0.4, 30]}], layer=8),
        node("RightBounder", (9.9, 0), [{"type": "Rigidbody2D", "bodyType": "Kinematic"},
                                        {"type": "BoxCollider2D", "size": [0.4, 30]}], layer=8, active=False),
    ], tag="MainCamera")
    controller = {
        "type": "GameController",
        "zoneName": "zone1",
        "cameraObject": "Main Camera",
        "rightBounder": "Main Camera/RightBounder",
        "leftBounder": "Main Camera/LeftBounder",
        "buttonImages": ["Canvas/Controls/JumpButton", "Canvas/Controls/GrenadeButton"],
        "grenadeLbl": "Canvas/HUD/Grenades",
        "armorLbl": "Canvas/HUD/Armor",
        "moneyLbl": "Canvas/HUD/Money/Label",
        "HeartText": "Canvas/HUD/Hearts/Label",
        "heartSprites": [f"Canvas/HUD/Heart{i}" for i in range(6)],
        "bloodyScreen": "Canvas/BloodyScreen",
        "joyStickObj": "Canvas/Controls/Joystick",
        "enemyPooler": "Pools/EnemyPool",
        "bulletPooler": "Pools/BulletPool",
        "effectPooler": "Pools/EffectPool",
        "_AmmoSprt": "Canvas/HUD/Weapon",
        "_gunSpri": [hud("weapon_" + w) for w, _ in WEAPONS],
        "BackPanel": "Canvas/BackPanel",
        "musicBtnSprites": ["art/ui/switch_on.svg", "art/ui/switch_off.svg"],
        "musicBtnImage": "Canvas/PausePanel/Music/Switch",
        "soundBtnImage": "Canvas/PausePanel/Sound/Switch",
        "pausePanel": "Canvas/PausePanel",
        "pauseBackground": "Canvas/PauseBackground",
        "winPanel": "Canvas/WinPanel",
        "settingControlPanel": "Canvas/SettingControlPanel",
        "failedPanel": "LosePanel",
        "StarsPanel": "Canvas/HUD/StarsPanel",
        "goText": "Canvas/GoText",
        "clickedBtnSound": "Click",
    }
    # The soldier's shots (every weapon at every level) and effects, and the effects of enemies
    # and obstacles, are copied when the level starts, so a shot or a burst costs no template
    # copy in play. Each level scene lists the enemies its map's spawn points name.
    shots = [f"Players/Bullets/{w}_{level}" for w, _ in WEAPONS for level in range(6)]
    effects = ["Effects/Dollar"] + [f"Players/Effects/{e}" for e in PLAYER_EFFECTS] + [f"Effects/{e}" for e in LEVEL_EFFECTS]
    pools = node("Pools", (0, 0), [], [
        node("EnemyPool", (0, 0), [{"type": "ObjectPooler", "pooledObjects": [], "numberObject": 2}]),
        node("BulletPool", (0, 0), [{"type": "ObjectPooler", "pooledObjects": shots, "numberObject": 6}]),
        node("EffectPool", (0, 0), [{"type": "ObjectPooler", "pooledObjects": effects, "numberObject": 6}]),
    ])
    return node("Level", (0, 0), [
        controller,
        {"type": "AudioSource", "clip": "LevelTheme", "loop": True, "playOnAwake": True, "output": "Music"},
    ], [camera, node("CameraShake", (0, 0), [{"type": "Shake_Mobile"}]), pools, canvas,
        {"name": "LosePanel", "template": "Prefabs/Level/LosePanel", "active": False}])


def dollar():
    return node("Dollar", (0, 0), [
        {"type": "SpriteRenderer", "sprite": hud("coin"), "size": [0.36, 0.36], "sortingLayerName": "Foreground"},
        {"type": "Coin", "speed": 14, "sound": "Coin"},
    ])


def map_enemies(level_map):
    """The enemy templates that the spawn points of a map name, sorted."""
    names = {p["value"] for o in map_objects(level_map) for p in o.get("properties", [])
             if p.get("name") == "EnableEnemy.name"}
    return sorted("Enemies/" + n for n in names)


def scene(zone, level_map, scene_name=None, enemies=True):
    """A level scene: the shared template with its zone's name, and the map it plays on. A scene
    that is not the zone's own (the test course) names itself, so a restart comes back to it.
    Its enemy pool holds every enemy the map's spawn points name: a spawn point whose enemy the
    pool cannot give never releases, and its stop zone never opens."""
    controller = {"type": "GameController", "zoneName": zone}
    if scene_name:
        controller["levelScene"] = scene_name
    level = {"template": TEMPLATE, "components": [controller]}
    pool = map_enemies(level_map) if enemies else []
    if pool:
        level["overrides"] = {"Pools/EnemyPool": {"components": [{"type": "ObjectPooler", "pooledObjects": pool}]}}
    return {"map": level_map, "objects": [level]}


def main():
    art()
    layout.art()
    res = os.path.join(DATA, "resources")
    write_json(os.path.join(res, TEMPLATE + ".json"), level_template())
    write_json(os.path.join(res, "Effects", "Dollar.json"), dollar())
    write_scenes()


def write_scenes():
    """The five level scenes and the test course's (make_zones.py calls this after the maps)."""
    for i in range(1, 6):
        name = "MainGame" if i == 1 else f"MainGame_zone{i}"
        write_json(os.path.join(DATA, "scenes", name + ".json"), scene(f"zone{i}", f"levels/zone{i}.tmj"))
    # The short course the level tests play, with zone 1's data, apart from the real zones; its
    # spawn points stay empty, so the tests walk it undisturbed.
    write_json(os.path.join(DATA, "scenes", TEST_SCENE + ".json"), scene("zone1", TEST_COURSE, TEST_SCENE, enemies=False))


if __name__ == "__main__":
    main()
