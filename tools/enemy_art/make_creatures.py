#!/usr/bin/env python3
"""Draws the creatures and flyers (the bomb dog, the frogman, the saucer, the crawler and the
flying worm) as flat SVG frames, writes their frame controllers and their templates:

    data/art/enemies/<creature>/*.svg, data/anim/enemies/<creature>.json,
    data/resources/Enemies/{Dog,FrogMan,UFO1,Bug_1,FlyWorm}.json

    tools/enemy_art/make_creatures.py

Like the infantry they wear brick red and olive over a navy outline and face left; each has a
shape of its own (four legs and a bomb on its back, goggles and flippers, a disc with a dome, a
low shell on six legs, a long body with wings). The output is the same on every run.
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_enemy_art import (NAVY, NAVY2, NAVY3, STEEL, STEEL2, STEEL3, BRASS, BRASS2, BRASS4, DUSK, BRICK, BRICK2,  # noqa: E402
                            CREAM, OLIVE, OLIVE2, SKIN, circle, flash, group, limb, path, poly, rect, svg, write,
                            write_controller)
from make_enemy_templates import A, C, body, box, enemy, obj, shot, sprite  # noqa: E402
from make_enemy_templates import write as write_template  # noqa: E402


def leg(x, y, angle, length, width, fill):
    return limb(x, y, angle, length, width, fill)[0]


# ---------------------------------------------------------------------------------------------
# Dog: a lean olive hound with a brick harness; carrying, a bomb rides on its back. 100 x 70.

def dog(walk=0.0, pose="run", carrying=True, t=0.0):
    swing = math.sin(walk * 2 * math.pi) * 26 if pose == "run" else 0
    items = [leg(70, 40, -swing, 24, 8, OLIVE2), leg(34, 40, swing, 24, 8, OLIVE2)]
    items += [path("M22 44 Q18 24 40 22 L72 22 Q86 24 86 38 Q84 50 70 50 L34 50 Q22 50 22 44 z", OLIVE),
              rect(40, 26, 30, 8, BRICK, 3),  # harness
              path("M86 30 Q96 22 98 12", "none", 'stroke="%s" stroke-width="5"' % NAVY),  # tail
              path("M28 30 Q10 22 6 30 Q4 40 16 42 L30 40 z", OLIVE),  # head, facing left
              poly([(20, 22), (26, 8), (32, 24)], OLIVE2),  # ear
              circle(14, 30, 2.2, NAVY, 'stroke-width="0"'), rect(2, 34, 10, 5, NAVY2, 2)]
    items += [leg(64, 42, swing * 0.8, 24, 8, OLIVE), leg(30, 42, -swing * 0.8, 24, 8, OLIVE)]
    if carrying:
        items += [path("M55 24 Q44 14 48 4 Q55 -2 62 4 Q66 14 55 24 z", NAVY2), rect(50, 6, 10, 4, BRICK, 1)]
    g = group(items, "translate(0 6)")
    if pose == "drop":
        g = group([g], "rotate(%.1f 50 66) translate(0 %.1f)" % (-10 * t, 4 * t))
    elif pose == "hurt":
        g = group([g], "rotate(6 50 66)")
    elif pose == "die":
        g = group([g], "rotate(%.1f 50 66) translate(0 %.1f)" % (160 * t, -10 * t))
    return svg(100, 70, [g])


# Frogman: a diver in an olive wetsuit with brass goggles, flippers and a harpoon gun. 100 x 120.

def frogman(pose="stand", firing=False, t=0.0):
    items = []
    tuck = 30 if pose == "leap" else 0
    items.append(leg(56, 74, 10 + tuck, 36, 11, OLIVE2))
    items.append(poly([(48 + tuck * 0.8, 108 - tuck * 0.8), (70 + tuck * 0.8, 112 - tuck * 0.8), (58 + tuck * 0.8, 100 - tuck * 0.8)], NAVY2))
    items += [rect(37, 36, 30, 42, OLIVE, 8), rect(40, 60, 24, 6, OLIVE2, 2),
              rect(58, 40, 14, 30, STEEL3, 5),  # air tank
              circle(50, 24, 13, OLIVE2), rect(36, 17, 18, 10, BRASS, 4), rect(39, 19, 12, 6, STEEL2, 2, 'stroke-width="1"'),
              path("M64 18 Q76 10 74 0", "none", 'stroke="%s" stroke-width="4"' % STEEL3)]  # snorkel
    items.append(leg(46, 74, -10 - tuck, 36, 11, OLIVE))
    items.append(poly([(26 - tuck * 0.6, 112 - tuck * 0.8), (50 - tuck * 0.6, 112 - tuck * 0.8), (42 - tuck * 0.6, 100 - tuck * 0.8)], NAVY2))
    aim = -20 if pose == "attack" else 10
    arm, hand = limb(46, 44, 90 - aim, 22, 9, OLIVE)
    items.append(arm)
    items.append(circle(hand[0], hand[1], 4.5, SKIN, 'stroke-width="2"'))
    a = math.radians(aim)
    tip = (hand[0] - math.cos(a) * 30, hand[1] - math.sin(a) * 30)
    items.append(rect(min(hand[0], tip[0]) - 2, min(hand[1], tip[1]) - 4, abs(tip[0] - hand[0]) + 4, abs(tip[1] - hand[1]) + 8, STEEL3, 3))
    if pose != "attack" or not firing:
        items.append(poly([(tip[0] - 10, tip[1]), (tip[0], tip[1] - 4), (tip[0], tip[1] + 4)], BRASS))
    if firing:
        items.append(flash(tip[0] - 6, tip[1], 0.8))
    g = group(items)
    if pose == "die":
        g = group([g], "translate(%.1f %.1f) rotate(%.1f 50 114)" % (-40 * t, 8 * t, 84 * t))
    elif pose == "hurt":
        g = group([g], "rotate(8 50 116)")
    return svg(100, 120, [g])


# Saucer: a steel disc with a brick rim, a glass dome and a running light ring. 140 x 80.

def saucer(phase=0.0, firing=False, wreck=0.0):
    items = [path("M20 50 Q70 22 120 50 Q70 72 20 50 z", STEEL2), rect(20, 46, 100, 8, BRICK, 4),
             path("M46 40 Q48 14 70 12 Q92 14 94 40 z", NAVY3, 'opacity="0.95"'),
             path("M56 30 Q60 20 70 18", "none", 'stroke="%s" stroke-width="3"' % STEEL),
             rect(54, 62, 32, 8, NAVY2, 3)]
    for i in range(5):
        x = 32 + i * 19
        on = (i + int(phase * 5)) % 2 == 0
        items.append(circle(x, 50, 3.6, BRASS if on else DUSK, 'stroke-width="1.2"'))
    if firing:
        items.append(circle(70, 72, 8, CREAM, 'opacity="0.8" stroke-width="0"'))
    if wreck:
        items += [circle(70, 40, 14, NAVY2, 'opacity="0.6"'), circle(58, 36, 8, DUSK)]
    g = group(items)
    if wreck:
        g = group([g], "rotate(%.1f 70 50)" % (14 * wreck))
    return svg(140, 80, [g])


def saucer_gun():
    return svg(60, 20, [rect(4, 5, 44, 10, STEEL3, 3), rect(40, 3, 16, 14, NAVY2, 3)])


# Crawler: a low brick beetle on six legs with steel mandibles. 80 x 48.

def crawler(walk=0.0, pose="walk", t=0.0):
    swing = math.sin(walk * 2 * math.pi) * 20 if pose in ("walk", "leap") else 0
    items = []
    for i, x in enumerate((22, 40, 58)):
        items.append(leg(x, 30, (swing if i % 2 else -swing) + 20, 16, 5, NAVY2))
    items += [path("M10 32 Q12 8 44 6 Q72 8 74 32 z", BRICK), path("M44 6 L44 32", "none", 'stroke="%s" stroke-width="2.6"' % NAVY),
              path("M16 26 Q22 14 38 12", "none", 'stroke="%s" stroke-width="3"' % DUSK),
              circle(10, 28, 8, BRICK2), poly([(4, 30), (-2, 36), (6, 36)], STEEL), poly([(8, 34), (4, 42), (12, 38)], STEEL),
              circle(8, 25, 2, CREAM, 'stroke-width="0"')]
    for i, x in enumerate((26, 44, 62)):
        items.append(leg(x, 32, (-swing if i % 2 else swing) - 10, 16, 5, BRICK2))
    g = group(items, "translate(4 0)")
    if pose == "die":
        g = group([g], "rotate(%.1f 40 24) translate(0 %.1f)" % (180 * t, -20 * t))
    elif pose == "hurt":
        g = group([g], "rotate(-8 40 40)")
    return svg(80, 48, [g])


# Flying worm: a segmented olive worm with a brick maw and buzzing wings. 120 x 60.

def worm(phase=0.0, pose="fly", t=0.0):
    items = []
    wing_up = math.cos(phase * 2 * math.pi)
    items.append(path("M60 26 Q70 %.1f 92 %.1f Q80 28 60 26 z" % (4 - 14 * wing_up, 2 - 14 * wing_up), CREAM, 'opacity="0.85"'))
    for i in range(5):
        x = 100 - i * 17
        y = 32 + math.sin(phase * 2 * math.pi + i) * 4
        items.append(circle(x, y, 11 - i * 0.6 if i else 8, OLIVE if i % 2 else OLIVE2))
    items += [circle(22, 32, 14, OLIVE), path("M8 28 L18 32 L8 38 z", BRICK), circle(22, 26, 3, DUSK, 'stroke-width="0"')]
    items.append(path("M50 28 Q58 %.1f 80 %.1f Q70 30 50 28 z" % (6 - 12 * wing_up, 4 - 12 * wing_up), CREAM))
    g = group(items)
    if pose == "die":
        g = group([g], "rotate(%.1f 60 30) scale(%.2f)" % (90 * t, 1 - 0.3 * t))
    elif pose == "hurt":
        g = group([g], "translate(4 2)")
    return svg(120, 60, [g])


def art():
    made = {}
    d = "dog/"
    move = [write(d + "move_%d.svg" % i, dog(walk=i / 4)) for i in range(4)]
    idle = [write(d + "idle_%d.svg" % i, dog(pose="stand", carrying=bool(i))) for i in range(2)]
    attack = [write(d + "attack_0.svg", dog(pose="stand"))]
    drop = [write(d + "drop_%d.svg" % i, dog(pose="drop", carrying=i == 0, t=(i + 1) / 2)) for i in range(2)]
    hurt = [write(d + "hurt.svg", dog(pose="hurt"))]
    write(d + "dead.svg", dog(pose="die", carrying=False, t=1))
    # Its "die" state is also its drop: a crouch that sets the bomb down.
    write_controller("dog", dict(move=(move, 10, True), idle=(idle, 2, True), attack=(attack, 4, False),
                                 hurt=(hurt, 4, False), die=(drop, 4, False)))
    d = "frogman/"
    write_controller("frogman", dict(
        move=([write(d + "leap_0.svg", frogman(pose="leap")), write(d + "leap_1.svg", frogman(pose="stand"))], 3, False),
        idle=([write(d + "idle_0.svg", frogman())], 1, True),
        attack=([write(d + "attack_0.svg", frogman(pose="attack")), write(d + "attack_1.svg", frogman(pose="attack", firing=True)),
                 write(d + "attack_2.svg", frogman(pose="attack"))], 6, False),
        hurt=([write(d + "hurt.svg", frogman(pose="hurt"))], 4, False),
        die=([write(d + "die_%d.svg" % i, frogman(pose="die", t=(i + 1) / 3)) for i in range(3)], 8, False)))
    d = "ufo/"
    fly = [write(d + "move_%d.svg" % i, saucer(phase=i / 4)) for i in range(4)]
    write_controller("ufo", dict(move=(fly, 8, True), idle=(fly, 8, True),
                                 attack=([write(d + "attack_%d.svg" % i, saucer(phase=i / 2, firing=bool(i))) for i in range(2)], 8, True),
                                 hurt=([write(d + "hurt.svg", saucer(wreck=0.3))], 4, False),
                                 die=([write(d + "die_%d.svg" % i, saucer(wreck=(i + 1) / 2)) for i in range(2)], 4, False)))
    write(d + "gun.svg", saucer_gun())
    d = "bug/"
    walk = [write(d + "move_%d.svg" % i, crawler(walk=i / 4)) for i in range(4)]
    write_controller("bug", dict(move=(walk, 12, True), idle=(walk[:1], 1, True), attack=(walk, 16, True),
                                 hurt=([write(d + "hurt.svg", crawler(pose="hurt"))], 4, False),
                                 die=([write(d + "die_%d.svg" % i, crawler(pose="die", t=(i + 1) / 2)) for i in range(2)], 6, False)))
    d = "worm/"
    flap = [write(d + "move_%d.svg" % i, worm(phase=i / 4)) for i in range(4)]
    write_controller("worm", dict(move=(flap, 14, True), idle=(flap, 14, True), attack=(flap, 14, True),
                                  hurt=([write(d + "hurt.svg", worm(pose="hurt"))], 4, False),
                                  die=([write(d + "die_%d.svg" % i, worm(pose="die", t=(i + 1) / 2)) for i in range(2)], 6, False)))
    made["bomb"] = write("shots/dog_bomb.svg", svg(22, 30, [path("M11 28 Q2 20 4 11 Q11 2 18 11 Q20 20 11 28 z", NAVY2),
                                                          rect(6, 4, 10, 4, BRICK, 1), circle(11, 16, 3, DUSK, 'stroke-width="0"')]))
    made["harpoon"] = write("shots/harpoon.svg", svg(40, 12, [rect(8, 4, 30, 4, STEEL, 2), poly([(0, 6), (10, 1), (10, 11)], BRASS)]))
    made["zap"] = write("shots/zap.svg", svg(24, 24, [circle(12, 12, 9, DUSK, 'stroke-width="2"'), circle(12, 12, 4, CREAM, 'stroke-width="0"')]))
    return made


def templates():
    t = {}
    t["Dog"] = enemy("Dog", "Dog", "dog/move_0.svg", "dog.json", (1.0, 0.7), ((0.8, 0.5), (0, 0.25)),
                     {"hp": 2, "runSpeed": 2.6, "attackRange": 7, "attackSpeed": 1, "groundChecker": "Feet", "dollarRewared": 25,
                      "appearSound": "DogBark", "attackSound": "DogBark"},
                     [obj("Feet", [], position=[0, -0.15]),
                      shot("Bomb", A + "shots/dog_bomb.svg", (0.22, 0.3), 1, gravity=1, life=4, effect="UnitExplosion",
                           hit_sound="ExplosionSmall", fire_sound="", position=(0.1, 0.55))],
                     kind="Dynamic", gravity=1)
    t["FrogMan"] = enemy("FrogMan", "FrogMan", "frogman/idle_0.svg", "frogman.json", (1.25, 1.5), ((0.6, 1.3), (0, 0.65)),
                         {"hp": 2, "runSpeed": 0, "attackRange": 8, "dollarRewared": 25, "destroyedOnOutOfScreen": True,
                          "appearSound": "FrogCroak", "attackSound": "FrogCroak"},
                         [shot("Bullet", A + "shots/harpoon.svg", (0.4, 0.12), 1, life=3, fire_sound="EnemyThrow",
                               position=(-0.7, 0.9))],
                         kind="Dynamic", gravity=1)
    gun = obj("Gun", [sprite(A + "ufo/gun.svg", (0.6, 0.2), order=-1, pivot=(0.1, 0.5))], position=[0, 0.12])
    t["UFO1"] = enemy("UFO1", "UFO1", "ufo/move_0.svg", "ufo.json", (1.4, 0.8), ((1.2, 0.45), (0, 0.4)),
                      {"hp": 4, "runSpeed": 1.5, "maxBomb": 3, "bullet": "Bullet", "gun": "Gun", "dollarRewared": 40,
                       "destroyedOnOutOfScreen": False, "dieSound": "ExplosionSmall", "hitSound": "HitMetal", "appearSound": "SaucerZap"},
                      [gun, shot("Bullet", A + "shots/zap.svg", (0.24, 0.24), 1, life=3, fire_sound="SaucerZap", position=(0, 0.02))],
                      pivot=(0.5, 0.0), kind="Kinematic", gravity=0)
    bug_body = obj("Body", [sprite(A + "bug/move_0.svg", (0.8, 0.48), pivot=(0.5, -0.08)),
                            {"type": "Animator", "controller": C + "bug.json"}], position=[0, -0.122])
    # The crawler's object stands 0.04 above its feet, so the 0.05 ground probe under it reaches
    # the ground, and its wall probe (0.25 ahead of it, 0.03 up) finds a wall before the body
    # touches it. The body is a round collider without friction: at the top of a wall, when the
    # probe clears the edge, the lowest part of the body is still below it, and a smooth round
    # body slides over the edge where a box, or any friction, would hold it there. The art hangs 0.04 into the ground while it walks so that
    # it lies against the wall while it climbs (the code sets the art child's place and turn).
    bug = obj("Bug_1", [body("Dynamic", 2.7),
                        {"type": "CircleCollider2D", "radius": 0.2, "offset": [0, 0.16],
                         "sharedMaterial": {"friction": 0, "bounciness": 0}},
                        {"type": "Bug_1", "_anim": "Body", "spriteRen": "Body", "hp": 2, "runSpeed": 1.6, "attackRange": 2.5,
                         "attackSpeed": 3, "dollarRewared": 20, "dieSound": "EnemyDeath2", "hitSound": "HitFlesh",
                         "attackSound": "BugSkitter"}],
              [bug_body], tag="Enemy", layer="Enemy")
    t["Bug_1"] = bug
    t["FlyWorm"] = enemy("FlyWorm", "FlyWorm", "worm/move_0.svg", "worm.json", (1.2, 0.6), ((0.9, 0.4), (0, 0.3)),
                         {"hp": 1, "runSpeed": 0, "chasingVelocity": 2.2, "dollarRewared": 15, "destroyedOnOutOfScreen": True,
                          "appearSound": "WormScreech", "dieSound": "EnemyDeath2"},
                         pivot=(0.5, 0.0), kind="Kinematic", gravity=0)
    for name, doc in t.items():
        write_template("Enemies/" + name, doc)
    return list(t)


def lineup():
    """The five creatures at work against a runner that stands still (the picture)."""
    import json
    from make_enemy_templates import ROOT
    roots = [
        obj("Main Camera", [{"type": "Camera", "orthographicSize": 3.0, "backgroundColor": "#26303FFF"}],
            [obj("Backdrop", [sprite("art/shell/level_background.svg", (10.7, 6.0), order=-10, layer="Background")])],
            tag="MainCamera", position=[0, 2.4]),
        obj("Ground", [box((40, 1), (0, 0))], [
            obj("Tile%d" % i, [sprite(A + "objects/ground.svg", (10, 1), order=5, layer="Background")], position=[-15 + 10 * i, 0])
            for i in range(4)], position=[0, -0.5], layer="Ground"),
        obj("Wall", [box((0.6, 3), (0, 0))], [obj("Tile", [sprite(A + "objects/ground.svg", (3, 0.6), order=5, layer="Background")],
                                                    rotation=90)], position=[4.0, 1.5], layer="Ground"),
        obj("Runner", [{"type": "Rigidbody2D", "bodyType": "Kinematic"}, box((0.6, 1.4), (0, 0.7)),
                       sprite("art/demo/soldier.svg", (1.0, 1.5), order=2, pivot=(0.5, 0)),
                       {"type": "CourseRunner", "speed": 0, "watchSeconds": 1000}],
            tag="Player", layer="Character", position=[-4.6, 0]),
        obj("Level", [{"type": "CourseLevel", "effectPooler": "Level/EffectPool"}], [
            obj("EffectPool", [{"type": "ObjectPooler", "pooledObjects": ["Effects/UnitExplosion"], "numberObject": 2,
                                "willGrow": True}], position=[-50, -20])], position=[0, 1.5]),
    ]
    for name, x, y in (("Dog", -2.6, 0), ("FrogMan", -1.0, 0), ("Bug_1", 4.5, 0.05), ("UFO1", 1.2, 3.2), ("FlyWorm", 2.8, 3.6)):
        roots.append({"name": name, "template": "Enemies/" + name, "position": [x, y]})
    with open(os.path.join(ROOT, "data", "scenes", "CreatureLineup.json"), "w") as f:
        json.dump({"objects": roots}, f, indent=1)
        f.write("\n")


def course():
    """A straight stretch with a spawn point per creature, a wall for the crawler to climb, and the
    gate as the last enemy: the course runner walks up to each, watches it attack, shoots it down."""
    import json
    from make_enemy_templates import ROOT
    order = [("Dog", 10, 0), ("FrogMan", 22, 0), ("Bug_1", 34, 0.2), ("UFO1", 46, 3.0), ("FlyWorm", 58, 3.4),
             ("Gate", 68, 0)]
    roots = [
        obj("Main Camera", [{"type": "Camera", "orthographicSize": 4.5, "backgroundColor": "#26303FFF"},
                            {"type": "FollowCamera", "target": "Runner", "offset": [4, 2.8], "followY": False,
                             "smoothTime": 0}],
            [obj("Backdrop", [sprite("art/shell/level_background.svg", (16.0, 9.0), order=-10, layer="Background")])],
            tag="MainCamera", position=[4, 2.8]),
        obj("Ground", [box((120, 1), (0, 0))], [
            obj("Tile%d" % i, [sprite(A + "objects/ground.svg", (10, 1), order=5, layer="Background")], position=[-55 + 10 * i, 0])
            for i in range(12)], position=[50, -0.5], layer="Ground"),
        # The crawler walks into this wall on its way to the runner and climbs it.
        obj("Wall", [box((0.6, 2.4), (0, 0))], [obj("Tile", [sprite(A + "objects/ground.svg", (2.4, 0.6), order=5,
                                                                     layer="Background")], rotation=90)],
            position=[31.5, 1.2], layer="Ground"),
        obj("Runner", [{"type": "Rigidbody2D", "bodyType": "Kinematic"}, box((0.6, 1.4), (0, 0.7)),
                       sprite("art/demo/soldier.svg", (1.0, 1.5), order=2, pivot=(0.5, 0)),
                       {"type": "CourseRunner", "speed": 2.5, "watchSeconds": 8, "fireInterval": 0.3, "sight": 6.5}],
            tag="Player", layer="Character", position=[0, 0]),
        obj("Level", [{"type": "CourseLevel", "enemyPooler": "Level/EnemyPool", "effectPooler": "Level/EffectPool",
                       "zoneName": "zone3"}], [
            obj("EnemyPool", [{"type": "ObjectPooler", "pooledObjects": ["Enemies/" + n for n, _, _ in order],
                               "numberObject": 1, "willGrow": False}], position=[-50, -20]),
            obj("EffectPool", [{"type": "ObjectPooler", "pooledObjects": ["Effects/UnitExplosion"], "numberObject": 4,
                                "willGrow": True}], position=[-50, -20]),
        ]),
    ]
    for name, x, y in order:
        roots.append(obj("Spawn_" + name, [{"type": "EnableEnemy", "name": name, "number": 1, "delaySpawnTime": 0.2,
                                            "distanceToPlayer": 9, "isLastEnemy": name == "Gate"}],
                         position=[x, y]))
    with open(os.path.join(ROOT, "data", "scenes", "CreatureCourse.json"), "w") as f:
        json.dump({"objects": roots}, f, indent=1)
        f.write("\n")


def main():
    art()
    templates()
    lineup()
    course()


if __name__ == "__main__":
    main()
