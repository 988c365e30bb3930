#!/usr/bin/env python3
"""Writes the boss templates (data/resources/Enemies/<Boss>.json) and one arena scene per boss
(data/scenes/BossArena_<Boss>.json: a flat stretch, the boss's spawn point as the zone's last
enemy, and the course runner that walks up and shoots it down).

    tools/enemy_art/make_boss_art.py && tools/enemy_art/make_boss_templates.py

A zone places a boss in Tiled with a Level/EnemySpawn whose "EnableEnemy.name" is the boss's
name and "EnableEnemy.isLastEnemy" true; the level's enemy pool lists "Enemies/<Boss>".
"""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_enemy_templates import RES, ROOT, body, box, obj, sprite, write  # noqa: E402

B = "art/enemies/bosses/"
K = "anim/enemies/bosses/"
BOSSES = []


def shot(name, art, size, mass, position, gravity=0.0, life=4.0, scale=1.0, effect="UnitExplosion", hit_sound="",
         fire_sound="", homing=False, speed=4.0, turn=120.0, damage=1, end_on_ground=True, kinematic=False, rotation=0):
    o = obj(name, [
        {"type": "Rigidbody2D", "bodyType": "Kinematic" if kinematic else "Dynamic", "gravityScale": gravity, "mass": mass,
         "isBullet": True},
        {"type": "CircleCollider2D", "radius": max(size) * 0.4, "isTrigger": True},
        sprite(art, size, order=6),
        {"type": "EnemyShot", "damage": damage, "lifeTime": life, "homing": homing, "speed": speed, "turnSpeed": turn,
         "hitEffect": effect, "hitSound": hit_sound, "fireSound": fire_sound, "endOnGround": end_on_ground},
    ], position=list(position), layer="EnemyBullet", active=False)
    if scale != 1.0:
        o["scale"] = [scale, scale]
    if rotation:
        o["rotation"] = rotation
    return o


def health_bar(y, width=3.2):
    fill_w = width * 0.925
    return obj("HealthBar", [sprite(B + "common/bar_frame.svg", (width, width * 36 / 320), order=20)],
               [obj("Fill", [sprite(B + "common/bar_fill.svg", (fill_w, width * 20 / 320), order=21, pivot=(0.0, 0.5))],
                    position=[-fill_w / 2, 0])], position=[0, y])


def smoke(at):
    return obj("Smoke", [sprite("art/enemies/effects/smoke_0.svg", (1.2, 1.6), order=8),
                         {"type": "Animator", "controller": "anim/enemies/smoke.json"}], position=list(at), active=False)


def blast(at, size):
    return obj("Explosion", [sprite("art/enemies/effects/explosion_2.svg", (size, size), order=9),
                             {"type": "Animator", "controller": "anim/enemies/explosion.json"}], position=list(at), active=False)


def skeleton(asset, anim, order=0):
    return obj("Body", [{"type": "SkeletonAnimation", "skeletonDataAsset": K + asset, "animationName": anim, "loop": True,
                         "sortingLayerName": "Characters", "sortingOrder": order}])


def boss(name, cls, collider, fields, children, kind="Kinematic", gravity=0.0):
    f = {"type": cls, "skeletonAnim": "Body", "isBoss": True, "destroyedOnOutOfScreen": False, "dieSound": "BossDeath",
         "hitSound": "HitMetal", "appearSound": "BossSiren", "phaseSound": "BossAlarm", "healthBar": "HealthBar/Fill",
         "damageEffect": "Smoke", "explosionEffect": "Explosion", "blastSound": "ExplosionSmall", "delayDieAnimTime": 3.5}
    f.update(fields)
    doc = obj(name, [body(kind, gravity, mass=20), box(*collider), f], children, tag="Enemy", layer="Enemy")
    write("Enemies/" + name, doc)
    BOSSES.append(name)
    return doc


def boss01():
    guns = [obj("Gun%d" % i, [sprite(B + "boss01/gun_0.svg", (1.1, 0.44), order=3, pivot=(0.85, 0.5)),
                              {"type": "Animator", "controller": K + "boss01_gun.json"}], position=list(at))
            for i, at in ((1, (-1.55, 2.05)), (2, (-1.75, 1.2)))]
    cannon = obj("Cannon", [sprite(B + "boss01/cannon.svg", (2.4, 0.7), order=4, pivot=(0.15, 0.5))], position=[-0.1, 3.0])
    boss("Boss_01", "Boss_01", ((3.0, 3.0), (0, 1.5)), {
        "hp": 80, "dollarRewared": 300, "attackRange": 14, "runSpeed": 0,
        "gun1_anim": "Gun1", "gun_1": "Gun1", "bullet_1": "Bullet1", "maxBulletGun_1": 4, "attackSpeed_1": 2.4,
        "ExplosionSound": "ExplosionBig", "miniExp": "ExplosionSmall",
        "gun2_anim": "Gun2", "gun_2": "Gun2", "bullet_2": "Bullet2", "maxBulletGun_2": 3, "attackSpeed_2": 3.1,
        "bullet_3": "Shell", "maxBulletGun_3": 2, "attackSpeed_3": 5.5, "gun": "Cannon", "_delayAttackTime": 0.35,
        "Body": "Body", "_boxs": ["."], "deathBlasts": 9, "blastArea": [3.4, 2.6], "blastCentre": [0, 1.6]},
        [skeleton("boss01.json", "normal_idle"), guns[0], guns[1], cannon,
         shot("Bullet1", B + "common/gun_bullet.svg", (0.5, 0.25), 1.0, (-2.25, 1.95), fire_sound="EnemyMachineGun", effect=""),
         shot("Bullet2", B + "common/gun_bullet.svg", (0.5, 0.25), 1.0, (-2.45, 1.16), fire_sound="EnemyMachineGun", effect=""),
         shot("Shell", B + "common/cannon_shell.svg", (0.6, 0.4), 1.25, (-2.1, 3.0), gravity=0.35, scale=0.4,
              fire_sound="BossCannon", hit_sound="ExplosionSmall", damage=2),
         health_bar(4.0), smoke((0.9, 3.2)), blast((0, 1.6), 3.6)])


def hazard(name, art, size, controller, box_size, box_offset, sound, position, pivot=(0.5, 1.0)):
    """A hanging fire pole or beam: a trigger that hurts the player while shown."""
    return obj(name, [sprite(art, size, order=2, pivot=pivot), {"type": "Animator", "controller": controller},
                      box(box_size, box_offset, trigger=True, material=False),
                      {"type": "Laze", "isAutoDisable": False, "hitSound": sound}],
               position=list(position), layer="EnemyBullet", active=False)


def boss3():
    gun = obj("Gun", [sprite(B + "boss3/gun.svg", (1.5, 0.5), order=3, pivot=(0.15, 0.5))], position=[-1.55, -0.75])
    boss("Boss3", "Boss3", ((4.6, 1.5), (0, 0)), {
        "hp": 110, "dollarRewared": 400, "attackRange": 16, "runSpeed": 1.4, "maxBomb": 3, "attackspeed": 4,
        "bomb": "Bomb", "gun": "Gun", "rightFire": "RightFire", "leftFire": "LeftFire", "ExplosionSound": "ExplosionBig",
        "miniExp": "ExplosionSmall", "firePoleSound": "FireRoar", "deathBlasts": 10, "blastArea": [4.8, 1.6], "blastCentre": [0, 0]},
        [skeleton("boss3.json", "idle"),
         hazard("LeftFire", B + "common/fire_pole_0.svg", (0.8, 5.0), K + "fire_pole.json", (0.45, 4.8), (0, -2.4), "FireRoar", (-2.2, -0.5)),
         hazard("RightFire", B + "common/fire_pole_1.svg", (0.8, 5.0), K + "fire_pole.json", (0.45, 4.8), (0, -2.4), "FireRoar", (2.2, -0.5)),
         gun, shot("Bomb", B + "common/heavy_shell.svg", (0.4, 0.6), 0.5, (-1.8, -0.9), gravity=0.25, rotation=90,
                   fire_sound="BossCannon", hit_sound="ExplosionSmall", damage=1),
         health_bar(1.4, 3.6), smoke((0.6, 0.8)), blast((0, 0), 4.0)])


def egg_boss(name, cls, art, fields, extra, bar_y=3.2):
    f = {"hp": 100, "dollarRewared": 350, "attackRange": 16, "runSpeed": 0, "attackspeed": 4, "deathBlasts": 9,
         "blastArea": [2.8, 2.4], "blastCentre": [0, 1.5]}
    f.update(fields)
    boss(name, cls, ((2.6, 2.4), (0, 1.5)), f,
         [skeleton(art, "idle")] + extra + [health_bar(bar_y, 3.0), smoke((0.6, 2.7)), blast((0, 1.5), 3.6)])


def eggs():
    mark = obj("Mark", [sprite(B + "common/mark_0.svg", (1.2, 0.4), order=1, pivot=(0.5, 0.2)),
                        {"type": "Animator", "controller": K + "mark.json"}], active=False)
    egg_boss("EggBoss", "EggBoss", "egg.json", {
        "dirtyBomb": "DirtyBomb", "toxicBomb": "Toxic", "markObj": "Mark", "skillSound_01": "BombDrop", "markSound": "TargetMark",
        "toxicSound": "ToxicLaunch"},
        [mark, shot("DirtyBomb", B + "common/heavy_shell.svg", (0.5, 0.75), 1, (0, 0.3), gravity=1, life=5,
                    hit_sound="ExplosionSmall", damage=1),
         shot("Toxic", B + "common/toxic_bomb.svg", (0.44, 0.44), 1, (0, 2.5), gravity=0.6, life=5, hit_sound="ToxicLaunch",
              effect="UnitExplosion")])
    egg_boss("EggBoss_02", "EggBoss_02", "egg02.json", {"hp": 70, "dollarRewared": 250, "attackspeed": 3, "toxicBomb": "Toxic"},
             [shot("Toxic", B + "common/toxic_homing.svg", (0.3, 0.2), 1, (-2.0, 1.05), homing=True, speed=3.2, turn=70, life=6,
                   fire_sound="ToxicLaunch", hit_sound="ExplosionSmall")])


def tank():
    muzzles = [obj("MuzzleL", [], position=[-2.7, 2.45]), obj("MuzzleR", [], position=[3.1, 2.45])]
    boss("BattleTank", "BattleTank", ((5.4, 2.2), (0, 1.1)), {
        "hp": 140, "dollarRewared": 450, "attackRange": 16, "runSpeed": 1.2, "flipDelayTime": 2, "attackSpeed": 4,
        "skillSounds": ["TankSalvo", "MortarFire", "RadioCall"], "bullet_1": "ShellR", "gun_1_r": "MuzzleR", "maxBulletGun_1": 4,
        "bullet_1_left": "ShellL", "gun_1_l": "MuzzleL", "bullet_2": "Lob", "maxBulletGun_2": 3, "bullet_3": "Rain",
        "maxBulletGun_3": 3, "deathBlasts": 12, "blastArea": [5.4, 2.4], "blastCentre": [0, 1.3]},
        [skeleton("tank.json", "move")] + muzzles +
        [shot("ShellR", B + "common/cannon_shell.svg", (0.6, 0.4), 1, (3.3, 2.45), rotation=180, fire_sound="", hit_sound="ExplosionSmall"),
         shot("ShellL", B + "common/cannon_shell.svg", (0.6, 0.4), 1, (-2.9, 2.45), fire_sound="", hit_sound="ExplosionSmall"),
         shot("Lob", "art/enemies/shots/shell.svg", (0.3, 0.3), 0.6, (2.0, 3.2), gravity=0.25, life=5, hit_sound="ExplosionSmall"),
         shot("Rain", B + "common/heavy_shell.svg", (0.4, 0.6), 1, (0, 8), gravity=1, life=6, kinematic=True,
              fire_sound="BombDrop", hit_sound="ExplosionBig", damage=1),
         health_bar(3.4, 4.0), smoke((1.2, 2.8)), blast((0, 1.2), 4.4)])


def fortress():
    boss("FlyingFortress", "FlyingFortress", ((5.6, 2.2), (0, 1.2)), {
        "hp": 160, "dollarRewared": 600, "attackRange": 18, "runSpeed": 0.8, "flipDelayTime": 1.5, "toxicBomb": "Toxic",
        "laze": "Beam", "skills_AttackSpeed": [7, 8, 5], "numberBullet_Of_Skill": [7, 3, 3], "skill_BulletForces": [500, 500, 500],
        "beamSound": "BeamCharge", "deathBlasts": 14, "blastArea": [6.0, 2.4], "blastCentre": [0, 1.2]},
        [obj("Body", [{"type": "SkeletonAnimation", "skeletonDataAsset": K + "fortress.json", "animationName": "idle", "loop": True,
                       "sortingLayerName": "Characters", "sortingOrder": 0},
                      {"type": "Chimera", "skeletonDataSource": K + "boss01.json", "attachmentPath": "pennant",
                       "targetSlot": "flag"}], position=[0, 1.2]),
         hazard("Beam", B + "common/beam_0.svg", (1.2, 7.0), K + "beam.json", (0.6, 6.8), (0, -3.4), "LaserHit", (0, 0.0)),
         shot("Toxic", B + "common/toxic_bomb.svg", (0.44, 0.44), 2, (-2.6, 1.4), gravity=0.5, life=5, fire_sound="ToxicLaunch",
              hit_sound="ExplosionSmall"),
         health_bar(3.7, 4.4), smoke((1.6, 2.4)), blast((0, 1.2), 5.0)])


def arena(name, boss_y=0.0, runner_sight=7.5, seconds_hint=0):
    """A flat stretch 40 units long; the runner walks in from the left and halts in front of the boss."""
    A = "art/enemies/"
    roots = [
        obj("Main Camera", [{"type": "Camera", "orthographicSize": 4.5, "backgroundColor": "#26303FFF"},
                            {"type": "FollowCamera", "target": "Runner", "offset": [5, 3.2], "followY": False, "smoothTime": 0}],
            [obj("Backdrop", [sprite("art/shell/level_background.svg", (16.0, 9.0), order=-10, layer="Background")])],
            tag="MainCamera", position=[5, 3.2]),
        obj("Ground", [box((80, 1), (0, 0))], [
            obj("Tile%d" % i, [sprite(A + "objects/ground.svg", (10, 1), order=5, layer="Background")], position=[-35 + 10 * i, 0])
            for i in range(8)], position=[20, -0.5], layer="Ground"),
        obj("Runner", [{"type": "Rigidbody2D", "bodyType": "Kinematic"}, box((0.6, 1.4), (0, 0.7)),
                       sprite("art/demo/soldier.svg", (1.0, 1.5), order=2, pivot=(0.5, 0)),
                       {"type": "CourseRunner", "speed": 2.5, "watchSeconds": 6, "fireInterval": 0.25, "sight": runner_sight}],
            tag="Player", layer="Character", position=[0, 0]),
        obj("Level", [{"type": "CourseLevel", "enemyPooler": "Level/EnemyPool", "effectPooler": "Level/EffectPool"}], [
            obj("EnemyPool", [{"type": "ObjectPooler", "pooledObjects": ["Enemies/" + name], "numberObject": 1,
                               "willGrow": False}], position=[-50, -20]),
            obj("EffectPool", [{"type": "ObjectPooler", "pooledObjects": ["Effects/UnitExplosion"], "numberObject": 8,
                                "willGrow": True}], position=[-50, -20]),
        ], position=[14, 0]),
        obj("Spawn_" + name, [{"type": "EnableEnemy", "name": name, "number": 1, "delaySpawnTime": 0.2,
                               "distanceToPlayer": 14, "isLastEnemy": True}], position=[16, boss_y]),
    ]
    with open(os.path.join(ROOT, "data", "scenes", "BossArena_%s.json" % name), "w") as f:
        json.dump({"objects": roots}, f, indent=1)
        f.write("\n")


def main():
    boss01()
    boss3()
    eggs()
    tank()
    fortress()
    for name, y in (("Boss_01", 0), ("Boss3", 4.6), ("EggBoss", 2.2), ("EggBoss_02", 2.0), ("BattleTank", 0),
                    ("FlyingFortress", 2.0)):
        arena(name, y)


if __name__ == "__main__":
    main()
