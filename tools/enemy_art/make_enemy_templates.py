#!/usr/bin/env python3
"""Writes the enemy, shot, effect and level-object templates (data/resources/Enemies, Effects,
Objects) and the enemy test course scene (data/scenes/EnemyCourse.json) from one table of
tuning values, so that the zones only place spawn points and objects in Tiled.

    tools/enemy_art/make_enemy_templates.py

Run make_enemy_art.py first: the templates name its art and animation controllers.
"""
import json
import os

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
RES = os.path.join(ROOT, "data", "resources")
A = "art/enemies/"
C = "anim/enemies/"
SOLID = {"friction": 0.2, "bounciness": 0}


def obj(name, components, children=(), **kw):
    o = {"name": name}
    o.update(kw)
    o["components"] = components
    if children:
        o["children"] = list(children)
    return o


def sprite(path, size, order=0, pivot=(0.5, 0.5), layer="Characters"):
    return {"type": "SpriteRenderer", "sprite": path, "size": list(size), "pivot": list(pivot),
            "sortingLayerName": layer, "sortingOrder": order}


def body(kind="Kinematic", gravity=1.0, mass=1.0):
    return {"type": "Rigidbody2D", "bodyType": kind, "gravityScale": gravity, "mass": mass, "fixedRotation": True}


def box(size, offset=(0, 0), trigger=False, material=True):
    c = {"type": "BoxCollider2D", "size": list(size), "offset": list(offset), "isTrigger": trigger}
    if material and not trigger:
        c["sharedMaterial"] = SOLID
    return c


def shot(name, art, size, mass, gravity=0.0, life=3.0, homing=False, speed=4.0, effect="", hit_sound="",
         fire_sound="", position=(-0.5, 0.75), end_on_ground=True):
    """A hidden shot template child: a light dynamic body with a trigger that hurts the player."""
    return obj(name, [
        {"type": "Rigidbody2D", "bodyType": "Dynamic", "gravityScale": gravity, "mass": mass, "isBullet": True},
        {"type": "CircleCollider2D", "radius": max(size) * 0.4, "isTrigger": True},
        sprite(art, size, order=5),
        {"type": "EnemyShot", "lifeTime": life, "homing": homing, "speed": speed, "hitEffect": effect,
         "hitSound": hit_sound, "fireSound": fire_sound, "endOnGround": end_on_ground},
    ], position=list(position), layer="EnemyBullet", active=False)


def enemy(name, cls, art, controller, size, collider, fields, children=(), pivot=(0.5, 0.0), kind="Kinematic",
          gravity=1.0, extra=()):
    comps = [body(kind, gravity), box(*collider), sprite(A + art, size, pivot=pivot),
             {"type": "Animator", "controller": C + controller}]
    comps += list(extra)
    f = {"type": cls, "_anim": ".", "spriteRen": ".", "dieSound": "EnemyDeath", "hitSound": "HitFlesh"}
    f.update(fields)
    comps.append(f)
    return obj(name, comps, children, tag="Enemy", layer="Enemy")


def write(rel, doc):
    p = os.path.join(RES, rel + ".json")
    os.makedirs(os.path.dirname(p), exist_ok=True)
    with open(p, "w") as f:
        json.dump(doc, f, indent=1)
        f.write("\n")


HUMAN = (1.25, 1.5)
HUMAN_BOX = ((0.6, 1.35), (0, 0.7))
BULLET = A + "shots/enemy_bullet.svg"


def enemies():
    t = {}
    t["Soldier01"] = enemy("Soldier01", "Soldier01", "soldier01/move_0.svg", "soldier01.json", HUMAN, HUMAN_BOX,
                           {"hp": 3, "runSpeed": 1.2, "attackRange": 5, "attackSpeed": 1.6, "dollarRewared": 20,
                            "autoFlip": True},
                           [shot("Bullet", BULLET, (0.3, 0.15), 2.5, fire_sound="EnemyRifle", position=(-0.7, 0.95))])
    t["Grenadier_Soldier"] = enemy("Grenadier_Soldier", "Soldier01", "grenadier/move_0.svg", "grenadier.json", HUMAN,
                                   HUMAN_BOX,
                                   {"hp": 3, "runSpeed": 1.0, "attackRange": 6, "attackSpeed": 2.2, "isThrowGrenade": True,
                                    "throwForce": 300, "throwUpForce": 330, "dollarRewared": 30, "autoFlip": True},
                                   [shot("Bullet", A + "shots/grenade.svg", (0.22, 0.26), 2.0, gravity=1, life=3,
                                         effect="UnitExplosion", hit_sound="GeranadeExplode", fire_sound="EnemyThrow",
                                         position=(-0.3, 1.3))])
    t["Soldier03"] = enemy("Soldier03", "Soldier03", "soldier03/move_0.svg", "soldier03.json", HUMAN, HUMAN_BOX,
                           {"hp": 2, "runSpeed": 1.6, "attackRange": 0.9, "attackSpeed": 1.0, "_isMelee": True,
                            "dollarRewared": 20, "autoFlip": True, "appearSound": "EnemyShout", "attackSound": "KnifeSwing"})
    t["Pistol_Soldier"] = enemy("Pistol_Soldier", "Soldier03", "pistol/move_0.svg", "pistol.json", HUMAN, HUMAN_BOX,
                                {"hp": 2, "runSpeed": 1.1, "attackRange": 5, "attackSpeed": 1.4, "_isMelee": False,
                                 "dollarRewared": 20, "autoFlip": True},
                                [shot("Bullet", BULLET, (0.24, 0.12), 0.6, fire_sound="EnemyPistol", position=(-0.55, 0.95))])
    t["Soldier05"] = enemy("Soldier05", "Soldier05", "soldier05/move_0.svg", "soldier05.json", (1.35, 1.65),
                           ((0.7, 1.5), (0, 0.75)),
                           {"hp": 4, "runSpeed": 2.2, "dollarRewared": 30, "appearSound": "EnemyShout",
                            "attackSound": "KnifeSwing"})
    t["Captain"] = enemy("Captain", "Captain", "captain/move_0.svg", "captain.json", (1.25, 2.375), HUMAN_BOX,
                         {"hp": 4, "attackSpeed": 2.4, "bulletNumber": 3, "bulletForce": 500, "delayAttackTime": 0.15,
                          "DieSpr": A + "captain/die_2.svg", "dollarRewared": 40, "autoFlip": True},
                         [shot("Bullet", BULLET, (0.3, 0.15), 1.25, fire_sound="EnemyPistol", position=(-0.55, 0.95))],
                         kind="Dynamic", gravity=0.2)
    gun = obj("Gun", [sprite(A + "masknell/gun.svg", (0.72, 0.24), order=1, pivot=(0.88, 0.5))], position=[-0.2, 0.15])
    t["Masknell"] = enemy("Masknell", "Masknell", "masknell/move_0.svg", "masknell.json", (3.0, 1.65),
                          ((2.2, 0.9), (0, 0.8)),
                          {"hp": 6, "runSpeed": 1.4, "maxBomb": 3, "attackspeed": 2.2, "bullet": "Bullet", "gun": "Gun",
                           "dollarRewared": 60, "destroyedOnOutOfScreen": False, "dieSound": "ExplosionSmall", "hitSound": "HitMetal",
                           "appearSound": "Rotor"},
                          [gun, shot("Bullet", BULLET, (0.3, 0.15), 0.75, fire_sound="EnemyMachineGun", position=(-0.7, 0.2))],
                          pivot=(0.5, 0.0), kind="Dynamic", gravity=0)
    t["Shobu"] = enemy("Shobu", "Shobu", "shobu/move_0.svg", "shobu.json", (3.0, 1.8), ((2.4, 1.0), (0, 0.85)),
                       {"hp": 6, "runSpeed": 1.5, "maxBomb": 3, "bomb": "Bomb", "dollarRewared": 60,
                        "destroyedOnOutOfScreen": False, "dieSound": "ExplosionSmall", "hitSound": "HitMetal", "appearSound": "Rotor",
                        "smoke": ["Smoke"]},
                       [shot("Bomb", A + "shots/bomb.svg", (0.26, 0.4), 1, gravity=1, life=4, effect="UnitExplosion",
                             hit_sound="ExplosionSmall", fire_sound="BombDrop", position=(0, 0)),
                        obj("Smoke", [sprite(A + "effects/smoke_0.svg", (0.9, 1.2), order=3),
                                      {"type": "Animator", "controller": C + "smoke.json"}], position=[0.3, 1.2], active=False)],
                       kind="Dynamic", gravity=0)
    t["Girida"] = enemy("Girida", "Girida", "girida/move_0.svg", "girida.json", (3.0, 1.8), ((2.6, 1.1), (0, 0.55)),
                        {"hp": 8, "runSpeed": 0.8, "attackRange": 8, "maxBomb": 3, "attackspeed": 4, "bomb": "Bomb",
                         "dollarRewared": 80, "dieSound": "ExplosionBig", "hitSound": "HitMetal"},
                        [shot("Bomb", A + "shots/shell.svg", (0.3, 0.3), 0.45, gravity=1, life=4, effect="UnitExplosion",
                              hit_sound="ExplosionSmall", fire_sound="MortarFire", position=(-0.5, 1.6))])
    t["Tara"] = enemy("Tara", "Tara", "tara/move_0.svg", "tara.json", (3.0, 1.8), ((2.7, 1.1), (0, 0.55)),
                      {"hp": 8, "runSpeed": 2.4, "maxBomb": 2, "bombPrefab": "Missile", "dollarRewared": 80,
                       "dieSound": "ExplosionBig", "hitSound": "HitMetal", "smoke": ["Smoke"]},
                      [shot("Missile", A + "shots/missile.svg", (0.6, 0.2), 1, homing=True, speed=4.5, life=4,
                            effect="UnitExplosion", hit_sound="ExplosionSmall", fire_sound="MissileLaunch", position=(-0.9, 1.15)),
                       obj("Smoke", [sprite(A + "effects/smoke_0.svg", (0.9, 1.2), order=3),
                                     {"type": "Animator", "controller": C + "smoke.json"}], position=[0.2, 1.5], active=False)])
    t["D-Cokka"] = enemy("D-Cokka", "DCokka", "dcokka/move_0.svg", "dcokka.json", (2.4, 1.65), ((2.0, 1.2), (0, 0.6)),
                         {"hp": 10, "attackRange": 9, "attackSpeed": 2.6, "bulletNumber": 3, "bulletForce": 500,
                          "rotateByTween": False, "dollarRewared": 80, "dieSound": "ExplosionBig", "hitSound": "HitMetal"},
                         [shot("Bullet", A + "shots/shell.svg", (0.26, 0.26), 1.25, fire_sound="CannonFire",
                               effect="UnitExplosion", position=(-1.1, 0.85))])
    t["Predator"] = enemy("Predator", "Predator", "predator/stand.svg", "predator.json", (0.8, 1.2), ((0.7, 1.1), (0, 0.55)),
                          {"hp": 5, "dollarRewared": 10, "dieSound": "HitMetal", "hitSound": "HitMetal"})
    barrel = obj("Gun", [sprite(A + "turret/barrel.svg", (0.8, 0.28), order=1, pivot=(0.85, 0.5))], position=[0, 0.85])
    t["AutomaticGun"] = obj("AutomaticGun", [
        body(), box((0.8, 1.0), (0, 0.5)), sprite(A + "turret/base.svg", (0.8, 1.0), pivot=(0.5, 0.0)),
        {"type": "AutomaticGun", "hp": 5, "maxBomb": 3, "attackspeed": 2.4, "bullet": "Bullet", "gun": "Gun",
         "spriteRen": ".", "damagedSprite": A + "turret/base_wreck.svg", "dollarRewared": 40, "dieSound": "ExplosionSmall", "hitSound": "HitMetal",
         "destroyedOnOutOfScreen": True, "canAttackOnOutOfScreen": False},
    ], [barrel, shot("Bullet", BULLET, (0.3, 0.15), 0.75, fire_sound="TurretFire", position=(-0.7, 0.85))],
        tag="Enemy", layer="Enemy")
    fire = obj("Fire", [sprite(A + "effects/explosion_2.svg", (1.6, 1.6), order=4),
                        {"type": "Animator", "controller": C + "explosion.json"}], position=[0, 1.2], active=False)
    t["Gate"] = obj("Gate", [
        body(), box((0.9, 2.0), (0, 1.0), trigger=True, material=False), sprite(A + "objects/gate_frame.svg", (1.2, 2.0), pivot=(0.5, 0)),
        {"type": "AutoDoor", "hp": 8, "doorObj": "Door", "invisibleObjt": "Wall", "explosionEffects": "Fire",
         "spriteRen": ".", "dieSound": "GateCrash", "dollarRewared": 50, "destroyedOnOutOfScreen": True},
    ], [obj("Door", [sprite(A + "objects/gate_door.svg", (1.0, 1.8), order=1, pivot=(0.5, 0))], position=[0, 0]),
        obj("Wall", [box((0.8, 4.0), (0, 2.0))], layer="Default"), fire], tag="Gate", layer="Enemy")
    for name, doc in t.items():
        write("Enemies/" + name, doc)
    return list(t)


def effects():
    write("Effects/UnitExplosion", obj("UnitExplosion", [
        sprite(A + "effects/explosion_0.svg", (1.6, 1.6), order=6), {"type": "Animator", "controller": C + "explosion.json"},
        {"type": "AutoDisable", "autoDisableTime": 0.6}]))
    pieces = [obj("Piece%d" % i, [{"type": "Rigidbody2D", "bodyType": "Dynamic", "gravityScale": 1, "mass": 0.3},
                                  sprite(A + "objects/scrap.svg", (0.24, 0.2), order=2)], layer="Fragment")
              for i in range(4)]
    write("Effects/BreakBoxEffect", obj("BreakBoxEffect", [
        sprite(A + "effects/explosion_0.svg", (1.0, 1.0), order=6), {"type": "Animator", "controller": C + "explosion.json"},
        {"type": "AutoDisable", "autoDisableTime": 0.5}]))
    write("Effects/Debris", obj("Debris", [
        {"type": "UnitExplosion", "Fragment": ["Piece0", "Piece1", "Piece2", "Piece3"],
         "_imageItem": [A + "objects/scrap.svg", A + "objects/wheel.svg", A + "objects/splinter.svg"]},
        {"type": "AutoDisable", "autoDisableTime": 1.5}], pieces, layer="Fragment"))
    for name, art, size in (("Plank", "plank", (0.4, 0.12)), ("Splinter", "splinter", (0.2, 0.2)), ("Scrap", "scrap", (0.24, 0.2))):
        write("Effects/" + name, obj(name, [{"type": "Rigidbody2D", "bodyType": "Dynamic", "gravityScale": 1, "mass": 1},
                                            sprite(A + "objects/%s.svg" % art, size, order=2),
                                            {"type": "AutoDisable", "autoDisableTime": 1.5}], layer="Fragment"))


def objects():
    write("Objects/Crate", obj("Crate", [box((0.8, 0.8), (0, 0.4)), sprite(A + "objects/crate.svg", (0.8, 0.8), pivot=(0.5, 0)),
                                         {"type": "Obstacle", "Hp": 2, "fragmentsName": ["Plank", "Plank", "Splinter"],
                                          "damagedSprite": A + "objects/crate_broken.svg", "breakSound": "ObstacleBreak"}],
                                   layer="Ground"))
    write("Objects/Barrel", obj("Barrel", [box((0.64, 0.86), (0, 0.43)), sprite(A + "objects/barrel.svg", (0.64, 0.86), pivot=(0.5, 0)),
                                           {"type": "Obstacle", "Hp": 3, "fragmentsName": ["Scrap", "Scrap", "Scrap"],
                                            "damagedSprite": A + "objects/barrel_broken.svg", "breakSound": "ObstacleBreak"}],
                                    layer="Ground"))
    write("Objects/ElectricTrap", obj("ElectricTrap", [
        box((1.2, 0.5), (0, 0.25), trigger=True, material=False), sprite(A + "objects/electric_idle.svg", (1.2, 0.6), pivot=(0.5, 0)),
        {"type": "Animator", "controller": C + "electric_trap.json"}, {"type": "ElectricTrap", "electrictSound": "Electric"}],
        tag="Trap"))
    write("Objects/DirtyBomb", obj("DirtyBomb", [
        {"type": "Rigidbody2D", "bodyType": "Dynamic", "gravityScale": 0.6, "mass": 1},
        {"type": "CircleCollider2D", "radius": 0.18}, sprite(A + "objects/dirty_bomb_0.svg", (0.4, 0.6)),
        {"type": "Animator", "controller": C + "dirty_bomb.json"}, {"type": "DirtyBomb", "disisableAfterTime": 3}],
        tag="Trap", layer="EnemyBullet"))
    write("Objects/Laser", obj("Laser", [
        box((0.16, 2.0), (0, -1.0), trigger=True, material=False), sprite(A + "objects/laser_beam_0.svg", (0.2, 2.0), pivot=(0.5, 1.0)),
        {"type": "Animator", "controller": C + "laser_beam.json"},
        {"type": "Laze", "isAutoDisable": False, "hitSound": "LaserHit"}],
        [obj("Emitter", [sprite(A + "objects/laser_emitter.svg", (0.4, 0.4), order=1)])], tag="Trap"))
    write("Objects/Typhoon", obj("Typhoon", [
        sprite(A + "objects/whirlwind_0.svg", (1.2, 1.3), order=3), {"type": "Animator", "controller": C + "whirlwind.json"},
        {"type": "Typhoon", "gustSound": "Whirlwind"}]))
    write("Objects/Hostage", obj("Hostage", [
        {"type": "Rigidbody2D", "bodyType": "Dynamic", "gravityScale": 1, "mass": 1, "fixedRotation": True},
        box((0.6, 1.3), (0, 0.65)), sprite(A + "hostage/tied_0.svg", HUMAN, pivot=(0.5, 0)),
        {"type": "Animator", "controller": C + "hostage.json"}, {"type": "Victim", "freeSound": "HostageFree"}],
        layer="Enemy"))
    write("Objects/SpawnPoint", obj("SpawnPoint", [
        sprite("art/demo/check.svg", (0.5, 0.5)),
        {"type": "EnableEnemy", "name": "Soldier01", "number": 1, "delaySpawnTime": 1, "distanceToPlayer": 9}]))


def course(names):
    """A straight stretch with one spawn point per enemy and the objects between them."""
    order = ["Soldier01", "Grenadier_Soldier", "Soldier03", "Pistol_Soldier", "Soldier05", "Captain", "Predator",
             "AutomaticGun", "Masknell", "Shobu", "Girida", "Tara", "D-Cokka", "Gate"]
    height = {"Masknell": 3.6, "Shobu": 3.9, "Captain": 5.5}
    roots = [
        obj("Main Camera", [{"type": "Camera", "orthographicSize": 4.5, "backgroundColor": "#26303FFF"},
                            {"type": "FollowCamera", "target": "Runner", "offset": [4, 2.8], "followY": False,
                             "smoothTime": 0}],
            [obj("Backdrop", [sprite("art/shell/level_background.svg", (16.0, 9.0), order=-10, layer="Background")])],
            tag="MainCamera", position=[4, 2.8]),
        obj("Ground", [box((260, 1), (0, 0))], [
            obj("Tile%d" % i, [sprite(A + "objects/ground.svg", (10, 1), order=5, layer="Background")], position=[-125 + 10 * i, 0])
            for i in range(26)], position=[120, -0.5], layer="Ground"),
        obj("Runner", [{"type": "Rigidbody2D", "bodyType": "Kinematic"}, box((0.6, 1.4), (0, 0.7)),
                       sprite("art/demo/soldier.svg", (1.0, 1.5), order=2, pivot=(0.5, 0)),
                       {"type": "CourseRunner", "speed": 2.5, "watchSeconds": 4.5, "fireInterval": 0.3, "sight": 6.5}],
            tag="Player", layer="Character", position=[0, 0]),
        obj("Level", [{"type": "CourseLevel", "enemyPooler": "Level/EnemyPool", "effectPooler": "Level/EffectPool"}], [
            obj("EnemyPool", [{"type": "ObjectPooler", "pooledObjects": ["Enemies/" + n for n in order], "numberObject": 1,
                               "willGrow": False}], position=[-50, -20]),
            obj("EffectPool", [{"type": "ObjectPooler",
                                "pooledObjects": ["Effects/UnitExplosion", "Effects/BreakBoxEffect", "Effects/Debris",
                                                  "Effects/Plank", "Effects/Splinter", "Effects/Scrap"],
                                "numberObject": 4, "willGrow": True}], position=[-50, -20]),
        ]),
    ]
    x = 10
    for i, n in enumerate(order):
        roots.append(obj("Spawn_" + n, [{"type": "EnableEnemy", "name": n, "number": 1, "delaySpawnTime": 0.2,
                                         "distanceToPlayer": 11, "isLastEnemy": n == "Gate"}],
                         position=[x, height.get(n, 0)]))
        if n in ("Soldier05",):
            x += 2
        x += 9 if n not in ("Masknell", "Shobu", "Girida", "Tara") else 12
    roots += [
        {"name": "Crate", "template": "Objects/Crate", "position": [6, 0]},
        {"name": "Barrel", "template": "Objects/Barrel", "position": [7, 0]},
        {"name": "Hostage", "template": "Objects/Hostage", "position": [3.5, 0]},
        {"name": "ElectricTrap", "template": "Objects/ElectricTrap", "position": [30, 0]},
        {"name": "Typhoon", "template": "Objects/Typhoon", "position": [48, 0.7]},
    ]
    doc = {"objects": roots}
    with open(os.path.join(ROOT, "data", "scenes", "EnemyCourse.json"), "w") as f:
        json.dump(doc, f, indent=1)
        f.write("\n")


def lineup():
    """Every enemy on one screen, at work against a runner that stands still (the picture)."""
    # Each one far enough from its neighbours to be told apart, and held in place (speed 0) so
    # the picture stays that way while they shoot: the patrolling vehicles and flyers would
    # otherwise drive into each other within seconds.
    spots = [("Soldier01", -6.6, 0), ("Grenadier_Soldier", -5.4, 0), ("Soldier03", -4.2, 0),
             ("Pistol_Soldier", -3.0, 0), ("Soldier05", -1.8, 0), ("Predator", -0.5, 0), ("AutomaticGun", 0.8, 0),
             ("D-Cokka", 2.5, 0), ("Girida", 5.0, 0), ("Captain", 7.3, 3.4),
             ("Tara", -4.4, 3.0), ("Masknell", -3.6, 5.5), ("Shobu", 3.6, 5.5)]
    roots = [
        obj("Main Camera", [{"type": "Camera", "orthographicSize": 4.5, "backgroundColor": "#26303FFF"}],
            [obj("Backdrop", [sprite("art/shell/level_background.svg", (16.0, 9.0), order=-10, layer="Background")])],
            tag="MainCamera", position=[0, 3.5]),
        obj("Ground", [box((40, 1), (0, 0))], [
            obj("Tile%d" % i, [sprite(A + "objects/ground.svg", (10, 1), order=5, layer="Background")], position=[-15 + 10 * i, 0])
            for i in range(4)], position=[0, -0.5], layer="Ground"),
        obj("Runner", [{"type": "Rigidbody2D", "bodyType": "Kinematic"}, box((0.6, 1.4), (0, 0.7)),
                       sprite("art/demo/soldier.svg", (1.0, 1.5), order=2, pivot=(0.5, 0)),
                       {"type": "CourseRunner", "speed": 0, "watchSeconds": 1000}],
            tag="Player", layer="Character", position=[-8.5, 0]),
        obj("Level", [{"type": "CourseLevel", "effectPooler": "Level/EffectPool"}], [
            obj("EffectPool", [{"type": "ObjectPooler", "pooledObjects": ["Effects/UnitExplosion"], "numberObject": 2,
                                "willGrow": True}], position=[-50, -20])]),
    ]
    for name, x, y in spots:
        node = {"name": name, "template": "Enemies/" + name, "position": [x, y]}
        with open(os.path.join(ROOT, "data", "resources", "Enemies", name + ".json")) as f:
            kind = next(c["type"] for c in json.load(f)["components"] if "hp" in c)
        node["components"] = [{"type": kind, "runSpeed": 0}]
        roots.append(node)
    roots += [{"name": "Crate", "template": "Objects/Crate", "position": [-7.6, 3.0]},
              {"name": "Hostage", "template": "Objects/Hostage", "position": [-6.6, 3.0]},
              {"name": "ElectricTrap", "template": "Objects/ElectricTrap", "position": [-1.6, 3.0]},
              {"name": "Typhoon", "template": "Objects/Typhoon", "position": [2.6, 3.6]},
              {"name": "Shelf", "layer": "Ground", "position": [-4, 2.8], "components": [box((9, 0.4), (0, 0))],
               "children": [obj("Tile", [sprite(A + "objects/ground.svg", (9, 0.4), order=5, layer="Background")])]}]
    with open(os.path.join(ROOT, "data", "scenes", "EnemyLineup.json"), "w") as f:
        json.dump({"objects": roots}, f, indent=1)
        f.write("\n")


def main():
    names = enemies()
    effects()
    objects()
    course(names)
    lineup()


if __name__ == "__main__":
    main()
