#!/usr/bin/env python3
"""Writes the soldier's shots, effects and body templates:

  data/art/soldier/shots/*.svg, data/art/soldier/fx/*.svg      shot and effect art
  data/resources/Players/Bullets/<weapon>_<level>.json           one shot template per weapon level
  data/resources/Players/Effects/*.json                          hit sparks and explosions
  data/resources/Players/NewPlayer.json                          the soldier's body

Run from anywhere: python3 tools/soldier_art/make_shots.py. The tuning of each weapon level
(damage, flags) is the table WEAPONS below; ammunition and lifetimes are in
data/resources/Data/GunDatabase.json.
"""
import json
import os

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
ART = os.path.join(ROOT, "data", "art", "soldier")
RES = os.path.join(ROOT, "data", "resources", "Players")

OUTLINE = "#1B2230"
NAVY2 = "#26303F"
STEEL, STEEL3 = "#8896A8", "#3C5068"
BRASS, BRASS2, BRASS3 = "#E8C36A", "#d9a441", "#B07F2C"
DUSK, CREAM = "#E0894A", "#f2e6c9"

PLAYER_BULLET = 9


def svg(w, h, body, stroke=True):
    g = ('<g stroke="%s" stroke-width="2" stroke-linejoin="round" stroke-linecap="round">' % OUTLINE) if stroke else "<g>"
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">\n%s\n%s\n</g>\n</svg>\n'
            % (w, h, w, h, g, body))


SHOT_ART = {
    # basic gun: a brass slug with a cream hot tip
    "BulletN": svg(28, 12, '<path d="M2 3 L18 3 Q26 6 18 9 L2 9 Z" fill="%s"/>'
                           '<path d="M14 4 Q22 6 14 8 Z" fill="%s" stroke="none"/>' % (BRASS, CREAM)),
    # twin shots: a round glowing pellet
    "BulletN_twin": svg(16, 16, '<circle cx="8" cy="8" r="6" fill="%s"/><circle cx="9" cy="7" r="2.5" fill="%s" stroke="none"/>'
                        % (BRASS2, CREAM)),
    # rapid fire: a thin dusk tracer
    "BulletM": svg(30, 8, '<path d="M1 3 L24 2 Q29 4 24 6 L1 5 Z" fill="%s"/>'
                          '<path d="M12 3.2 L24 3 L24 5 L12 4.8 Z" fill="%s" stroke="none"/>' % (DUSK, CREAM)),
    # blast: a wide cone of fire from the muzzle
    "BulletS": svg(180, 90, '<path d="M4 45 L150 6 Q178 45 150 84 Z" fill="%s" fill-opacity="0.85"/>'
                            '<path d="M10 45 L120 22 Q138 45 120 68 Z" fill="%s" stroke="none"/>'
                            '<path d="M16 45 L80 36 Q88 45 80 54 Z" fill="%s" stroke="none"/>' % (DUSK, BRASS, CREAM)),
    # burst: a stubby rocket with fins
    "BulletD": svg(34, 16, '<path d="M6 4 L24 4 Q33 8 24 12 L6 12 Z" fill="%s"/>'
                           '<path d="M2 1 L9 4 L9 12 L2 15 Z" fill="%s"/>'
                           '<rect x="12" y="5" width="6" height="6" fill="%s" stroke="none"/>' % (STEEL, STEEL3, DUSK)),
    # laser: a long bright bolt
    "BulletL": svg(60, 10, '<rect x="1" y="2" width="58" height="6" rx="3" fill="%s"/>'
                           '<rect x="4" y="4" width="52" height="2" rx="1" fill="%s" stroke="none"/>' % (BRASS, CREAM)),
    # homing missile
    "BulletC": svg(40, 16, '<path d="M8 4 L30 4 Q39 8 30 12 L8 12 Z" fill="%s"/>'
                           '<path d="M3 0 L11 4 L11 12 L3 16 Z" fill="%s"/>'
                           '<path d="M28 5 Q35 8 28 11 Z" fill="%s" stroke="none"/>' % (CREAM, STEEL3, DUSK)),
    # grenade
    "Geranade": svg(24, 28, '<ellipse cx="12" cy="16" rx="9" ry="10" fill="%s"/>'
                            '<path d="M5 14 L19 14 M5 19 L19 19 M12 7 L12 26" fill="none" stroke="%s" stroke-width="1.5"/>'
                            '<rect x="8" y="2" width="8" height="6" fill="%s"/>' % (STEEL3, OUTLINE, BRASS3)),
}

FX_ART = {
    "muzzle": svg(48, 36, '<path d="M2 18 L16 5 L20 13 L34 2 L31 14 L47 18 L31 22 L34 34 L20 23 L16 31 Z" fill="%s"/>'
                          '<path d="M8 18 L18 11 L24 16 L36 18 L24 20 L18 25 Z" fill="%s" stroke="none"/>' % (BRASS, CREAM)),
    "spark": svg(32, 32, '<path d="M16 1 L19 13 L31 16 L19 19 L16 31 L13 19 L1 16 L13 13 Z" fill="%s"/>'
                         '<circle cx="16" cy="16" r="4" fill="%s" stroke="none"/>' % (BRASS, CREAM)),
    "blast": svg(96, 96, '<path d="M48 2 L58 30 L88 16 L70 44 L94 56 L64 62 L72 92 L48 72 L24 92 L32 62 L2 56 L26 44 L8 16 L38 30 Z" fill="%s"/>'
                         '<path d="M48 22 L55 40 L74 36 L62 52 L72 66 L52 62 L48 78 L42 62 L24 66 L34 52 L22 36 L41 40 Z" fill="%s" stroke="none"/>'
                         '<circle cx="48" cy="52" r="10" fill="%s" stroke="none"/>' % (DUSK, BRASS, CREAM)),
    "smoke": svg(32, 32, '<circle cx="16" cy="16" r="14" fill="%s" stroke="none"/>' % STEEL, stroke=False),
    "ember": svg(16, 16, '<circle cx="8" cy="8" r="7" fill="%s" stroke="none"/>' % BRASS, stroke=False),
}


def color(hex_color, alpha=1.0):
    h = hex_color.lstrip("#")
    return "#%s%02X" % (h.upper(), int(alpha * 255))


def particles(**kw):
    d = {"type": "ParticleSystem", "sortingLayerName": "Characters", "sortingOrder": 30}
    d.update(kw)
    return d


def sprite(path, size, order=20, **kw):
    d = {"type": "SpriteRenderer", "sprite": path, "size": list(size), "sortingLayerName": "Characters",
         "sortingOrder": order}
    d.update(kw)
    return d


# Effects: taken from the effect pool at a contact; each hides itself after the shot's
# effectExistTime.
EFFECTS = {
    "NormalExplosion": {  # a bullet's hit: a star of sparks
        "components": [particles(loop=False, duration=0.3, emissionRate=0, bursts=[{"time": 0, "count": 10}],
                                 lifetimeMin=0.15, lifetimeMax=0.3, speedMin=2, speedMax=5, spread=360,
                                 startColor=color(CREAM), endColor=color(DUSK, 0), startSize=0.12, endSize=0.03,
                                 sprite="art/soldier/fx/ember.svg")],
        "children": [{"name": "Flash", "scale": [0.5, 0.5], "components": [sprite("art/soldier/fx/spark.svg", (0.5, 0.5))]}],
    },
    "RocketExplosion": {  # the burst weapon's and the homing shot's blast
        "components": [particles(loop=False, duration=0.5, emissionRate=0, bursts=[{"time": 0, "count": 18}],
                                 lifetimeMin=0.25, lifetimeMax=0.5, speedMin=1.5, speedMax=4, spread=360,
                                 gravity=[0, 2], startColor=color(BRASS), endColor=color(STEEL, 0),
                                 startSize=0.3, endSize=0.12, sprite="art/soldier/fx/smoke.svg")],
        "children": [{"name": "Flash", "components": [sprite("art/soldier/fx/blast.svg", (0.9, 0.9))]}],
    },
    "GrenadeExplosion": {  # a grenade: a big blast, smoke and embers
        "components": [particles(loop=False, duration=0.8, emissionRate=0, bursts=[{"time": 0, "count": 30}],
                                 lifetimeMin=0.4, lifetimeMax=0.8, speedMin=2, speedMax=6, spread=180, direction=90,
                                 gravity=[0, -6], startColor=color(BRASS), endColor=color(DUSK, 0),
                                 startSize=0.22, endSize=0.05, sprite="art/soldier/fx/ember.svg")],
        "children": [
            {"name": "Flash", "components": [sprite("art/soldier/fx/blast.svg", (2.0, 2.0))]},
            {"name": "Smoke", "components": [particles(loop=False, duration=0.8, emissionRate=0,
                                                       bursts=[{"time": 0.05, "count": 12}], lifetimeMin=0.6,
                                                       lifetimeMax=1.1, speedMin=0.5, speedMax=1.8, spread=140,
                                                       gravity=[0, 1.5], startColor=color(STEEL, 0.8),
                                                       endColor=color(STEEL3, 0), startSize=0.5, endSize=1.0,
                                                       sortingOrder=25, sprite="art/soldier/fx/smoke.svg")]},
        ],
    },
}


# Weapon levels: damage per level, and the look of the shot.
WEAPONS = {
    "BulletN": {"damage": [1, 1, 2, 2, 2, 3], "sprite": "BulletN", "size": (0.28, 0.12), "radius": 0.08,
                "effect": "NormalExplosion", "blow": "HitFlesh"},
    "BulletM": {"damage": [1, 1, 1, 2, 2, 2], "sprite": "BulletM", "size": (0.32, 0.08), "radius": 0.06,
                "effect": "NormalExplosion", "blow": "HitFlesh"},
    "BulletS": {"damage": [3, 4, 4, 5, 6, 7], "sprite": "BulletS", "size": (1.8, 0.9), "box": (1.6, 0.8),
                "effect": "NormalExplosion", "blow": "HitFlesh"},
    "BulletD": {"damage": [2, 2, 3, 3, 4, 4], "sprite": "BulletD", "size": (0.36, 0.17), "radius": 0.1,
                "effect": "RocketExplosion", "blow": "ExplosionSmall", "aoe": 0.8},
    "BulletL": {"damage": [1, 1, 2, 2, 2, 3], "sprite": "BulletL", "size": (0.6, 0.1), "radius": 0.06,
                "effect": "NormalExplosion", "blow": "HitMetal"},
    "BulletC": {"damage": [2, 2, 3, 3, 4, 5], "sprite": "BulletC", "size": (0.4, 0.16), "radius": 0.1,
                "effect": "RocketExplosion", "blow": "ExplosionSmall"},
    "Geranade": {"damage": [5, 6, 7, 8, 9, 10], "sprite": "Geranade", "size": (0.8, 0.93), "radius": 0.35,
                 "effect": "GrenadeExplosion", "blow": "GeranadeExplode", "aoe": 2.0},
}


def shot_template(weapon, level):
    w = WEAPONS[weapon]
    name = "%s_%d" % (weapon, level)
    bullet = {"type": "Bullet", "damage": w["damage"][level], "particleExplosion": w["effect"],
              "effectExistTime": 1.0, "isDestroyed": False, "isDestroyedOnHit": True,
              "fireSound": "", "blowSound": w["blow"]}
    # Every shot is a trigger the engine sweeps itself (no Box2D body in the step), so
    # hundreds in flight stay cheap and a fast one cannot step over a thin wall.
    body = {"type": "Rigidbody2D", "gravityScale": 0, "isBullet": True, "fixedRotation": False,
            "sweptTrigger": True}
    if "box" in w:
        collider = {"type": "BoxCollider2D", "size": list(w["box"]), "offset": [w["box"][0] / 2, 0], "isTrigger": True}
    else:
        collider = {"type": "CircleCollider2D", "radius": w["radius"], "isTrigger": True}
    art = sprite("art/soldier/shots/%s.svg" % w["sprite"], w["size"])
    children = []
    if weapon == "BulletN" and level >= 4:
        # Twin shots: the pooled object flies straight (AddForceToBullet); the shot weaves on
        # its child. The first child carries the projectile.
        shot = dict(bullet, endsParent=True, particleExplosion="NormalExplosion")
        return {"name": name, "layer": PLAYER_BULLET, "components": [{"type": "AddForceToBullet", "speed": 20}],
                "children": [{"name": "Shot", "layer": PLAYER_BULLET, "components": [
                    {"type": "SinBullet", "m_amplitude": 0.22, "m_period": 0.28},
                    shot, {"type": "Rigidbody2D", "gravityScale": 0, "sweptTrigger": True},
                    {"type": "CircleCollider2D", "radius": 0.1, "isTrigger": True},
                    sprite("art/soldier/shots/BulletN_twin.svg", (0.18, 0.18))]}]}
    if weapon == "BulletS":
        bullet.update(isDestroyedOnHit=False, isBulletS=True, particleExplosion="NormalExplosion")
        art["pivot"] = [0.0, 0.5]
    if weapon == "BulletD":
        bullet.update(isAoeDamage=True, aoeRange=w["aoe"], layerMask=["Enemy"])
        body["gravityScale"] = 0.3
        children.append({"name": "tail", "active": False, "position": [-0.2, 0], "components": [
            particles(emissionRate=40, lifetimeMin=0.2, lifetimeMax=0.35, speedMin=0.2, speedMax=0.6, spread=40,
                      direction=180, startColor=color(STEEL, 0.8), endColor=color(STEEL3, 0), startSize=0.14,
                      endSize=0.3, sprite="art/soldier/fx/smoke.svg", sortingOrder=19)]})
    if weapon == "BulletL":
        # From level 3 the beam passes through what it hits (each enemy once per shot).
        bullet["isDestroyedOnHit"] = level < 3
    if weapon == "BulletC":
        bullet.update(isChasing=True, chasingVelocity=9, rotatingSpeed=600)
        children.append({"name": "trail", "position": [-0.22, 0], "components": [
            particles(emissionRate=50, lifetimeMin=0.15, lifetimeMax=0.3, speedMin=0.1, speedMax=0.4, spread=30,
                      direction=180, startColor=color(BRASS, 0.9), endColor=color(DUSK, 0), startSize=0.12,
                      endSize=0.04, sprite="art/soldier/fx/ember.svg", sortingOrder=19)]})
    if weapon == "Geranade":
        bullet.update(isAoeDamage=True, aoeRange=w["aoe"], layerMask=["Enemy"], isRotateOnFlying=False,
                      effectExistTime=1.2)
        body.update(gravityScale=1, isBullet=False, angularDrag=0.5)
        collider = {"type": "CircleCollider2D", "radius": w["radius"], "isTrigger": True}
    doc = {"name": name, "layer": PLAYER_BULLET, "components": [bullet, body, collider, art]}
    if children:
        doc["children"] = children
    return doc


def bone(name, bone_name):
    return {"name": name, "components": [{"type": "BoneFollower", "skeleton": "Character/Skeleton",
                                          "boneName": bone_name}]}


PLAYER = {
    "name": "Player",
    "tag": "Player",
    "layer": 10,
    "components": [
        {"type": "Rigidbody2D", "mass": 2.2, "fixedRotation": True, "isBullet": True},
        # The torso box and the head circle reshape when crouching; the feet circle rides slopes
        # and step edges smoothly.
        {"type": "BoxCollider2D", "size": [0.63, 0.94], "offset": [0, 0.8],
         "sharedMaterial": {"friction": 0, "bounciness": 0}},
        {"type": "CircleCollider2D", "radius": 0.28, "offset": [0, 1.25],
         "sharedMaterial": {"friction": 0, "bounciness": 0}},
        {"type": "CircleCollider2D", "radius": 0.3, "offset": [0, 0.3],
         "sharedMaterial": {"friction": 0.6, "bounciness": 0}},
        {"type": "PlayerHealth"},
        {"type": "PlayerControl", "speed": 4.5, "jumpForce": 1000, "MeleeRange": 0.55,
         "character": "Character", "bulletPos": "Character/bulletPos",
         "directionFirePos": "Character/directionFirePos", "Hand": "Character/Hand",
         "HandMelee": "Character/HandMelee", "gunFireEffect": "GunFire", "anim": "Character/Skeleton"},
    ],
    "children": [
        {"name": "groundCheck", "position": [0, -0.12]},
        {"name": "Character", "children": [
            {"name": "Skeleton", "components": [
                {"type": "SkeletonAnimation", "skeletonDataAsset": "anim/soldier/Soldier.json",
                 "initialSkinName": "condor", "animationName": "stand_idle", "loop": True,
                 "sortingLayerName": "Characters", "sortingOrder": 10}]},
            bone("bulletPos", "muzzle"),
            bone("directionFirePos", "target"),
            bone("Hand", "handB"),
            bone("HandMelee", "handB"),
        ]},
        # The muzzle flash: placed on the muzzle and turned along the shot by the controller.
        {"name": "GunFire", "active": False, "components": [
            sprite("art/soldier/fx/muzzle.svg", (0.48, 0.36), order=15, pivot=[0.1, 0.5]),
            particles(loop=False, duration=0.1, emissionRate=0, bursts=[{"time": 0, "count": 5}], lifetimeMin=0.08,
                      lifetimeMax=0.16, speedMin=2, speedMax=4, direction=0, spread=50,
                      startColor=color(CREAM), endColor=color(BRASS, 0), startSize=0.08, endSize=0.02,
                      sprite="art/soldier/fx/ember.svg")]},
    ],
}


def write(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", newline="\n") as f:
        f.write(text)


def main():
    for name, text in SHOT_ART.items():
        write(os.path.join(ART, "shots", name + ".svg"), text)
    for name, text in FX_ART.items():
        write(os.path.join(ART, "fx", name + ".svg"), text)
    for weapon in WEAPONS:
        for level in range(6):
            doc = shot_template(weapon, level)
            write(os.path.join(RES, "Bullets", doc["name"] + ".json"), json.dumps(doc, indent=1) + "\n")
    for name, body in EFFECTS.items():
        doc = dict({"name": name, "active": True}, **body)
        write(os.path.join(RES, "Effects", name + ".json"), json.dumps(doc, indent=1) + "\n")
    write(os.path.join(RES, "NewPlayer.json"), json.dumps(PLAYER, indent=1) + "\n")
    print("shots: %d templates, %d effects" % (len(WEAPONS) * 6, len(EFFECTS)))


if __name__ == "__main__":
    main()
