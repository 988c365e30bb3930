#!/usr/bin/env python3
"""Writes the five zone maps (data/levels/zone1.tmj ... zone5.tmj) and their tilesets
(data/levels/<theme>.tsj) from the section lists below. The maps are plain Tiled JSON: open them
in the Tiled editor to look or to touch up; rerunning this script rewrites them from the lists.
    python3 tools/tilegen/zone_art.py      # the tiles and backdrops the maps use
    python3 tools/tilegen/make_zones.py

A zone is a run of sections from left to right. A section is `S(width, ground, *things)`: its
width in tiles, the height of its ground in tiles above the map's bottom, and what stands in it,
each at `dx` tiles from the section's left edge:
    start(dx)                         where the soldier begins
    check(dx) / stop(dx)              a checkpoint / a stop zone (holds the screen for a fight)
    foe(dx, "Soldier01", n=1, up=0, delay=1, near=13.5, last=False)
                                      a spawn point: n enemies one after another, `up` tiles above
                                      the ground, released when the soldier is `near` units away
    boss(dx, "Captain", up=0)         the zone's last enemy (its death wins the level)
    crate(dx) / barrel(dx)            obstacles to shoot or jump
    hostage(dx, up=0)                 a prisoner to free
    item(dx, "Heart", up=0)           a pickup (Items/Heart, Grenade, BulletS ...)
    video(dx, up=0)                   a video crate
    zap(dx) / mine(dx) / beam(dx) / gust(dx)
                                      an electric trap / a bomb lying about / a laser rising from
                                      the floor / a whirlwind that cuts down enemies near it
    ledge(dx, up, w)                  a one-way platform `up` tiles above the ground, w tiles long
    block(dx, up, w)                  a solid block standing on the ground
    prop(dx, "prop1", up=0)           a decoration tile on the ground (or on a block or ledge)
    back(dx, w, h, lit=())            a back wall of w x h tiles (lit: the columns with a window)
The generator refuses (and writes nothing) a zone a player could not finish or would find unfair:
a rise or ledge beyond the soldier's jump (see JUMP_*), a stop zone whose held screen is not
flat or holds a pickup, an enemy released into the first screen at the start or a checkpoint,
an enemy released or standing at a laser fence while the soldier crosses it, and an enemy that
stands its ground (STANDING) on a ledge or where the soldier comes at it from above or below.
tests/scripts/zone_content.sh checks the shipped maps: every enemy and object placed, the
checkpoints, hearts and video crates, the boss in its stop, the fights growing zone by zone.
"""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "uigen"))
from zone_art import THEMES, TILE_NAMES, gid  # noqa: E402
import make_level  # noqa: E402  (the level scenes, whose enemy pools follow the maps)

LEVELS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "data", "levels")
T = 64          # tile size in map pixels
PPU = 100       # map pixels per world unit
H = 17          # map height in tiles: the camera's 10.8 units show the whole height
# The soldier's jump (Players/NewPlayer: jumpForce 1000 for one 0.02 s step, mass 2.2, gravity
# 20): 9.1 units/s upwards, 2.07 units high, about 4 units across at 4.5 units/s. Kept a
# margin under: steps of two tiles, ledges three tiles above what the soldier stands on.
JUMP_STEP_TILES = 2
JUMP_LEDGE_TILES = 3
# Enemies that never walk to the soldier: gun emplacements, the gate, the stone idol, the frogman
# in his pool, the officer who drops in and holds his spot, the first zone's emplacement.
STANDING = {"AutomaticGun", "D-Cokka", "Gate", "Predator", "FrogMan", "Captain", "Boss_01"}
NEAR = 13.5     # units: spawn points release just off the screen's right edge
# The screen a stop zone holds, in tiles from the zone: the camera looks 3 units ahead of the
# soldier over a view 19.2 units wide.
HELD_LEFT_TILES, HELD_RIGHT_TILES = 10, 20


# Things a section holds -------------------------------------------------------------------------

def start(dx):
    return ("start", dx, {})


def check(dx):
    return ("check", dx, {})


def stop(dx):
    return ("stop", dx, {})


def foe(dx, enemy, n=1, up=0, delay=1.0, near=NEAR, last=False):
    return ("foe", dx, {"enemy": enemy, "n": n, "up": up, "delay": delay, "near": near, "last": last})


def boss(dx, enemy, up=0):
    return foe(dx, enemy, 1, up, 1.5, NEAR, True)


def crate(dx, up=0):
    return ("obj", dx, {"cls": "Objects/Crate", "up": up})


def barrel(dx, up=0):
    return ("obj", dx, {"cls": "Objects/Barrel", "up": up})


def hostage(dx, up=0):
    return ("obj", dx, {"cls": "Objects/Hostage", "up": up})


def zap(dx):
    return ("obj", dx, {"cls": "Objects/ElectricTrap", "up": 0})


def mine(dx):
    return ("obj", dx, {"cls": "Objects/DirtyBomb", "up": 0.3})


def beam(dx):
    return ("obj", dx, {"cls": "Objects/Laser", "up": 0, "rotation": 180})


def gust(dx, up=0.8):
    return ("obj", dx, {"cls": "Objects/Typhoon", "up": up})


def item(dx, name, up=0):
    return ("obj", dx, {"cls": "Items/" + name, "up": up})


def video(dx, up=0):
    return ("obj", dx, {"cls": "Items/ItemVR", "up": up})


def ledge(dx, up, w):
    return ("ledge", dx, {"up": up, "w": w})


def block(dx, up, w):
    return ("block", dx, {"up": up, "w": w})


def prop(dx, tile, up=0):
    return ("prop", dx, {"tile": tile, "up": up})


def back(dx, w, h, lit=()):
    return ("back", dx, {"w": w, "h": h, "lit": lit})


class S:
    def __init__(self, width, ground, *things):
        self.width, self.ground, self.things = width, ground, list(things)


# The zones ----------------------------------------------------------------------------------------
# Zone 1, the harbour docks: a few enemies at a time, a turret, a gate and hostages to free.
# Stop zones stand 10 tiles into their section, which stays flat for the 30 tiles the held
# screen shows; the boss stands 11 tiles behind the last one. Pickups lie before the fights,
# never in a held screen; the video crates sit off the path, up on a ledge.

ZONE1 = dict(theme="docks", sections=[
    S(36, 4, start(11), prop(1, "prop5"), prop(7, "prop1"), prop(8, "prop1"), prop(8, "prop1", 1), prop(13, "prop4"),
      back(15, 8, 3, lit=(2, 5)), crate(20), prop(26, "prop3"), foe(33, "Soldier01"), prop(34, "prop2")),
    S(18, 5, prop(2, "prop7"), ledge(8, 3, 5), foe(14, "Soldier01"), prop(16, "prop5")),
    S(30, 4, prop(3, "prop3"), hostage(8), barrel(14), foe(22, "Pistol_Soldier"), prop(26, "prop6"), back(18, 10, 4, lit=(1, 4, 7))),
    S(30, 4, prop(2, "prop8"), foe(12, "Soldier01"), ledge(16, 3, 5), video(18, 3), prop(26, "prop1")),
    S(28, 4, check(1), prop(6, "prop4"), ledge(9, 3, 4), item(12, "Grenade"), item(15, "Heart"), foe(24, "Soldier03"), prop(25, "prop2")),
    # First stop: two riflemen and a knife-man hold the quay.
    S(36, 4, stop(10), foe(16, "Soldier01", 2), foe(20, "Soldier03", delay=2), prop(4, "prop5"), prop(26, "prop1"), crate(30),
      back(20, 10, 3, lit=(3, 6))),
    S(22, 6, prop(1, "prop1"), foe(12, "Pistol_Soldier"), prop(16, "prop3"), prop(20, "prop2")),
    S(26, 4, ledge(2, 3, 5), hostage(4, 3), foe(14, "Pistol_Soldier"), crate(18), prop(22, "prop7"),
      back(10, 12, 4, lit=(2, 5, 9))),
    S(24, 4, foe(10, "Gate"), foe(16, "Soldier01"), prop(20, "prop6")),
    S(30, 5, prop(3, "prop4"), foe(12, "Soldier03", 2), barrel(20), prop(26, "prop5"), back(6, 10, 3, lit=(2, 7))),
    S(30, 4, check(1), prop(6, "prop4"), barrel(8), barrel(9), item(14, "Heart"), foe(24, "Soldier01"), prop(27, "prop5")),
    # Second stop: a turret on the quay and its guards.
    S(40, 4, stop(10), foe(17, "AutomaticGun"), foe(19, "Soldier01"), foe(21, "Pistol_Soldier", 2, delay=2),
      prop(4, "prop1"), prop(5, "prop1"), prop(27, "prop8"), hostage(34), prop(37, "prop3"), back(22, 12, 4, lit=(2, 6, 10))),
    S(24, 5, prop(2, "prop8"), foe(14, "Pistol_Soldier"), ledge(16, 3, 5), prop(20, "prop5")),
    S(30, 4, crate(4), foe(12, "Soldier03", 2), foe(22, "Pistol_Soldier"), prop(26, "prop6"), back(14, 10, 3, lit=(2, 7))),
    S(30, 4, prop(3, "prop6"), foe(14, "Soldier01"), ledge(18, 3, 6), hostage(20, 3), prop(26, "prop3"), back(4, 10, 3, lit=(2, 6))),
    S(26, 4, check(1), prop(8, "prop4"), hostage(10), item(14, "Heart"), foe(24, "Soldier01"), prop(22, "prop2")),
    # Third stop: riflemen, a pistoleer and a knife-man together.
    S(36, 4, stop(10), foe(16, "Soldier01", 2), foe(19, "Pistol_Soldier"), foe(21, "Soldier03", delay=2), prop(4, "prop7"),
      barrel(30), prop(33, "prop7"), back(18, 12, 4, lit=(1, 5, 9))),
    S(30, 4, prop(2, "prop1"), foe(12, "Soldier03", 2), crate(20), prop(26, "prop4"), back(8, 12, 4, lit=(3, 8))),
    S(26, 6, foe(12, "Soldier01"), prop(18, "prop2"), video(22)),
    S(28, 4, check(2), prop(10, "prop7"), item(12, "Heart"), item(14, "Grenade"), foe(26, "Soldier01"), prop(24, "prop5")),
    # The boss's quay: held by the last stop, the emplacement behind it.
    S(40, 4, prop(2, "prop5"), stop(10), boss(21, "Boss_01"), prop(28, "prop3"), prop(34, "prop1"), prop(35, "prop1"),
      back(14, 20, 5, lit=(3, 8, 13, 18))),
])


# Zone 2, the foundry: more infantry, grenades and runners, bombs from the air, electric traps.

ZONE2 = dict(theme="foundry", sections=[
    S(34, 4, start(11), prop(1, "prop8"), prop(6, "prop4"), back(13, 10, 4, lit=(2, 5, 8)), prop(16, "prop1"),
      prop(26, "prop6"), crate(29), foe(33, "Soldier01")),
    # The grenadier, first seen alone on the furnace deck.
    S(24, 5, prop(2, "prop3"), ledge(8, 3, 6), video(10, 3), foe(14, "Grenadier_Soldier"), prop(20, "prop5")),
    S(30, 4, zap(6), prop(10, "prop2"), foe(18, "Soldier01"), barrel(22), back(14, 12, 3, lit=(3, 8)), prop(26, "prop7")),
    # The runner, first met on an open stretch.
    S(30, 4, prop(2, "prop6"), foe(16, "Soldier05"), prop(22, "prop3"), crate(26)),
    S(26, 4, check(1), prop(6, "prop1"), hostage(8), item(12, "Heart"), prop(22, "prop4"), foe(24, "Pistol_Soldier")),
    # First stop: a grenadier, riflemen and a runner in the casting hall.
    S(38, 4, stop(10), foe(16, "Grenadier_Soldier"), foe(19, "Soldier01", 2), foe(22, "Soldier05", delay=2), prop(4, "prop6"),
      prop(26, "prop3"), zap(31), back(18, 14, 4, lit=(2, 6, 10))),
    # The bomber flies over the yard.
    S(30, 4, prop(2, "prop6"), foe(12, "Shobu", up=6), mine(18), crate(22), prop(26, "prop8")),
    # The stationary gun waits on the upper deck.
    S(30, 6, prop(4, "prop1"), foe(12, "D-Cokka"), prop(18, "prop2"), ledge(20, 3, 6), foe(26, "Pistol_Soldier")),
    S(28, 4, zap(5), foe(14, "Soldier01", 2), prop(20, "prop7"), back(8, 12, 3, lit=(2, 6, 10))),
    S(26, 4, check(1), prop(6, "prop4"), barrel(8), item(12, "Heart"), hostage(16), foe(24, "Soldier03", 2)),
    # Second stop: the gun emplacement and its crew.
    S(40, 4, stop(10), foe(18, "D-Cokka"), foe(20, "Grenadier_Soldier"), foe(22, "Soldier01", 2, delay=2), prop(4, "prop5"),
      prop(28, "prop5"), mine(33), prop(37, "prop3"), back(22, 14, 4, lit=(2, 6, 10))),
    S(28, 5, prop(2, "prop7"), foe(10, "Shobu", up=5), ledge(14, 3, 5), foe(18, "Soldier05", 2), prop(24, "prop1")),
    # The officer, first met dropping into the slag yard.
    S(30, 4, foe(12, "Captain", up=5), ledge(16, 3, 6), prop(24, "prop3"), back(4, 10, 3, lit=(2, 6))),
    S(30, 4, zap(4), crate(10), foe(16, "AutomaticGun"), foe(22, "Grenadier_Soldier"), mine(26), back(12, 12, 3, lit=(3, 9))),
    S(26, 4, check(1), prop(8, "prop4"), hostage(10), item(13, "Heart"), item(14, "Grenade"), foe(24, "Soldier01")),
    # Third stop: bombs from above while the runners and the officer come in.
    S(38, 4, stop(10), foe(16, "Shobu", up=6), foe(19, "Soldier05", 2), foe(21, "Captain", up=5), foe(22, "Soldier01", delay=2),
      prop(4, "prop3"), barrel(31), prop(34, "prop3"), back(20, 14, 4, lit=(1, 5, 9, 13))),
    S(30, 4, foe(12, "Grenadier_Soldier"), mine(18), crate(22), back(6, 12, 4, lit=(2, 6, 10))),
    S(26, 6, foe(10, "Shobu", up=5), zap(16), prop(22, "prop6"), video(20)),
    S(28, 4, check(2), hostage(8), item(12, "Heart"), item(13, "BulletS"), prop(20, "prop1"), foe(26, "Soldier05")),
    # The furnace hall: the tank rolls in behind the last stop.
    S(40, 4, prop(2, "prop1"), stop(10), boss(21, "BattleTank"), prop(28, "prop5"), prop(34, "prop2"), prop(35, "prop2"),
      back(14, 22, 5, lit=(2, 7, 12, 17))),
])


# Zone 3, marshland and jungle ruins: creatures from the ground and the air, rope bridges.

ZONE3 = dict(theme="marsh", sections=[
    S(36, 4, start(11), prop(1, "prop1"), prop(6, "prop5"), prop(9, "prop4"), back(14, 6, 3, lit=(2,)), prop(28, "prop1"),
      prop(30, "prop6", 3), foe(33, "Soldier01")),
    # The carved idol: a stone beast that only stands and takes hits.
    S(24, 5, prop(2, "prop2"), foe(10, "Predator"), ledge(14, 3, 6), video(16, 3), prop(20, "prop1")),
    # The frogman leaps out of the pool.
    S(20, 6, prop(3, "prop3"), foe(12, "FrogMan"), prop(17, "prop8")),
    S(30, 4, prop(4, "prop1"), foe(14, "Pistol_Soldier"), prop(20, "prop5"), crate(24), back(6, 8, 3, lit=(3,))),
    S(28, 4, check(1), prop(6, "prop1"), hostage(8), item(12, "Heart"), foe(24, "Soldier01"), prop(25, "prop5")),
    # First stop: ambush in the reeds.
    S(38, 5, stop(10), foe(16, "Grenadier_Soldier"), foe(19, "Soldier05", 2), foe(22, "Soldier01", delay=2), prop(4, "prop1"),
      prop(26, "prop1"), prop(27, "prop1"), back(30, 8, 4, lit=(3,))),
    # The helicopter hunts over the swamp.
    S(30, 4, prop(2, "prop4"), foe(12, "Masknell", up=6), prop(18, "prop5"), foe(24, "Soldier01")),
    # The half-track lobs bombs from the ruins.
    S(30, 6, prop(4, "prop2"), foe(12, "Girida"), ledge(18, 3, 6), hostage(20, 3), prop(26, "prop8")),
    # The dog fetches bombs from its kennel and drops them at the soldier's feet.
    S(28, 4, prop(3, "prop7"), foe(12, "Dog"), barrel(20), prop(24, "prop1")),
    S(34, 4, check(1), prop(6, "prop1"), item(10, "Heart"), foe(24, "Predator"), foe(30, "Soldier03", 2)),
    # Second stop: the idols' court.
    S(40, 5, stop(10), foe(16, "Predator"), foe(18, "Soldier01", 2), foe(21, "Masknell", up=5), foe(23, "FrogMan", delay=2),
      foe(26, "Girida", delay=3), prop(4, "prop3"), prop(30, "prop3"), prop(36, "prop7"), back(20, 16, 5, lit=(3, 8, 13))),
    S(28, 6, prop(2, "prop6"), ledge(8, 3, 6), foe(16, "Grenadier_Soldier", 2), prop(22, "prop1")),
    S(30, 4, crate(4), foe(12, "Girida"), foe(20, "Pistol_Soldier", 2), prop(26, "prop4"), back(14, 10, 3, lit=(4,))),
    # Worms come flying out of the canopy.
    S(30, 5, prop(2, "prop8"), foe(14, "FlyWorm", 3, up=5), ledge(18, 3, 6), prop(26, "prop2")),
    S(26, 5, check(1), prop(8, "prop5"), hostage(10), item(13, "Heart"), item(14, "Grenade"), foe(24, "Soldier01", 2)),
    # Third stop: the helicopter and the half-track together.
    S(38, 4, stop(10), foe(16, "Masknell", up=6), foe(19, "Girida"), foe(22, "Soldier03", 2, delay=2), foe(24, "Grenadier_Soldier"),
      foe(26, "Dog", delay=2), prop(4, "prop2"),
      barrel(30), prop(34, "prop3"), back(22, 12, 4, lit=(2, 7))),
    # Crawlers come over the ruined wall.
    S(30, 4, prop(3, "prop1"), foe(12, "Bug_1", 3), foe(22, "FrogMan"), back(8, 10, 4, lit=(4,))),
    S(26, 6, foe(10, "Pistol_Soldier", 2), video(18), prop(22, "prop8")),
    S(28, 4, check(2), prop(8, "prop5"), item(12, "Heart"), item(13, "BulletD"), prop(22, "prop1"), foe(26, "Soldier01")),
    # The sunken temple: the beast's lair behind the last stop.
    S(40, 4, prop(2, "prop1"), stop(10), boss(21, "EggBoss", up=3.4), prop(28, "prop2"), prop(36, "prop8"),
      back(14, 22, 6, lit=(3, 9, 15, 19))),
])


# Zone 4, the mountain rail line and the airfield: flyers, missiles, laser beams, the whirlwind.
# A laser fence: a beam rising between two freight blocks, jumped from block to block.

ZONE4 = dict(theme="rail", sections=[
    S(34, 4, start(11), prop(1, "prop1"), prop(7, "prop2"), back(14, 10, 4, lit=(2, 6)), prop(16, "prop6"),
      prop(30, "prop3"), foe(33, "Soldier01", 2)),
    S(26, 4, block(4, 2, 6), beam(11), block(13, 2, 6), prop(6, "prop3", 2), video(15, 2)),
    # The missile carrier, first met on the open line.
    S(30, 5, prop(2, "prop4"), foe(16, "Pistol_Soldier"), prop(20, "prop5"), foe(25, "Tara")),
    S(30, 4, prop(3, "prop8"), foe(14, "Soldier05", 2), zap(20), prop(26, "prop2"), back(6, 10, 3, lit=(2, 7))),
    S(26, 4, check(1), prop(6, "prop6"), hostage(8), item(12, "Heart"), crate(16), foe(24, "Grenadier_Soldier")),
    # First stop: the whirlwind on the platform cuts down whoever walks into it.
    S(38, 4, stop(10), gust(18), foe(17, "Soldier05", 2), foe(20, "Soldier01", 2), foe(22, "Masknell", up=6, delay=2),
      prop(4, "prop8"), prop(28, "prop8"), back(24, 12, 4, lit=(2, 6, 10))),
    S(30, 4, prop(2, "prop1"), ledge(6, 3, 8), foe(12, "Shobu", up=6), foe(22, "Soldier03", 2), mine(26)),
    S(28, 6, block(6, 2, 6), beam(13), block(15, 2, 6), prop(8, "prop7", 2)),
    S(30, 4, prop(3, "prop4"), foe(16, "Captain", up=5), ledge(20, 3, 6), prop(24, "prop6"), foe(27, "Tara")),
    S(30, 4, check(1), prop(6, "prop2"), hostage(8), item(12, "Heart"), barrel(16), foe(24, "AutomaticGun")),
    # Second stop: missiles from both edges and a gunship overhead.
    S(40, 4, stop(10), foe(16, "Tara"), foe(18, "Masknell", up=6), foe(20, "Grenadier_Soldier", 2), foe(22, "Soldier01", delay=2),
      gust(28), prop(4, "prop5"), prop(34, "prop5"), back(22, 16, 5, lit=(3, 8, 13))),
    S(30, 5, prop(2, "prop4"), ledge(6, 3, 6), foe(14, "Shobu", up=5), zap(20), foe(26, "Soldier05", 2)),
    S(28, 4, block(4, 2, 6), beam(11), block(13, 2, 6), prop(26, "prop6")),
    S(32, 4, prop(3, "prop1"), foe(14, "Girida"), mine(20), foe(27, "D-Cokka"), prop(30, "prop7"), back(6, 12, 4, lit=(3, 8))),
    S(26, 4, check(1), prop(8, "prop1"), hostage(10), item(13, "Heart"), item(14, "Grenade"), foe(24, "Pistol_Soldier", 2)),
    # Third stop: the hangar's last defenders.
    S(40, 4, stop(10), foe(16, "Masknell", up=6), foe(18, "Shobu", up=5), foe(20, "Soldier01", 2), foe(22, "Tara", delay=3),
      gust(28), prop(4, "prop7"), prop(34, "prop8"), back(22, 14, 5, lit=(2, 7, 12))),
    # The saucer hops over the airfield.
    S(30, 4, prop(2, "prop3"), foe(12, "UFO1", up=5), foe(22, "Soldier03", 2), back(8, 10, 3, lit=(2, 7))),
    S(28, 4, block(4, 2, 6), beam(11), block(13, 2, 6), video(16, 2)),
    S(30, 4, check(2), prop(8, "prop5"), item(12, "Heart"), item(13, "BulletL"), prop(20, "prop1"), foe(24, "Pistol_Soldier"),
      foe(27, "Soldier01")),
    # The airfield: the gunship comes in behind the last stop.
    S(40, 4, prop(2, "prop5"), stop(10), boss(21, "Boss3", up=7), prop(28, "prop7"), prop(36, "prop2"),
      back(14, 22, 6, lit=(3, 9, 15, 19))),
])


# Zone 5, the iron citadel: everything mixed, the hardest stop zones; a boss at mid-zone.

ZONE5 = dict(theme="citadel", sections=[
    S(38, 4, start(11), prop(1, "prop8"), prop(6, "prop4"), back(13, 10, 4, lit=(2, 6)), zap(22), prop(28, "prop2"),
      foe(33, "Soldier01", 2)),
    S(30, 5, foe(8, "Gate"), foe(14, "Grenadier_Soldier", 2), ledge(16, 3, 6), video(18, 3), prop(23, "prop5"), foe(25, "AutomaticGun"),
      item(28, "Heart")),
    S(28, 4, block(4, 2, 6), beam(11), block(13, 2, 6), mine(24)),
    S(34, 4, check(1), prop(6, "prop1"), hostage(8), item(12, "Heart"), crate(16), foe(24, "Soldier05", 2), foe(30, "Pistol_Soldier", 2)),
    # First stop: the outer wall.
    S(40, 4, stop(10), foe(16, "D-Cokka"), foe(18, "Soldier01", 2), foe(20, "Shobu", up=6), foe(22, "FrogMan", 2, delay=2),
      zap(32), prop(4, "prop6"), prop(36, "prop6"), back(22, 16, 5, lit=(2, 7, 12))),
    S(30, 4, prop(2, "prop7"), ledge(4, 3, 6), foe(14, "Tara"), foe(20, "Captain", up=5), mine(26)),
    S(28, 5, prop(3, "prop2"), foe(12, "FlyWorm", 2, up=5), zap(18), foe(24, "Soldier03", 2)),
    S(26, 4, check(1), prop(6, "prop4"), item(10, "Heart"), item(11, "Grenade"), item(12, "BulletM"), barrel(14), gust(20),
      foe(24, "Soldier03", 3)),
    # The gatehouse: the mid-zone boss behind its own stop.
    S(40, 4, stop(10), foe(16, "Grenadier_Soldier", 2), foe(21, "EggBoss_02", up=3),
      prop(4, "prop3"), prop(30, "prop3"), prop(36, "prop5"), back(14, 24, 5, lit=(3, 9, 15, 21))),
    S(28, 5, prop(6, "prop1"), foe(14, "Pistol_Soldier", 2), ledge(16, 3, 6), hostage(18, 3), zap(24)),
    S(28, 4, block(4, 2, 6), beam(11), block(13, 2, 6)),
    S(34, 4, prop(3, "prop4"), foe(14, "Gate"), foe(20, "Dog"), mine(24), foe(30, "AutomaticGun"), back(6, 12, 4, lit=(3, 8))),
    S(32, 4, check(1), prop(8, "prop4"), hostage(10), item(13, "Heart"), item(14, "BulletC"), foe(24, "Soldier01", 2),
      foe(28, "Soldier05", 2)),
    # Third stop: everything at once.
    S(40, 4, stop(10), foe(16, "Tara"), foe(18, "UFO1", up=5), foe(20, "Soldier01", 3), foe(22, "Captain", up=5, delay=2),
      gust(28), mine(34), prop(4, "prop6"), prop(38, "prop6"), back(22, 18, 5, lit=(2, 8, 14))),
    S(30, 4, prop(2, "prop8"), foe(12, "D-Cokka"), foe(22, "Bug_1", 2), back(6, 10, 3, lit=(2, 6))),
    S(28, 4, block(4, 2, 6), beam(11), block(13, 2, 6), video(16, 2), barrel(25)),
    S(30, 4, check(2), hostage(8), item(12, "Heart"), item(13, "Heart"), prop(20, "prop1"), foe(24, "Grenadier_Soldier", 2),
      foe(27, "Pistol_Soldier")),
    # The keep: the fortress behind the last stop.
    S(40, 4, prop(2, "prop8"), stop(10), boss(21, "FlyingFortress", up=3), prop(28, "prop1"), prop(36, "prop3"),
      back(14, 24, 6, lit=(3, 9, 15, 21))),
])

ZONES = {1: ZONE1, 2: ZONE2, 3: ZONE3, 4: ZONE4, 5: ZONE5}


# Building a map -----------------------------------------------------------------------------------

def prop_(name, kind, value):
    return {"name": name, "type": kind, "value": value}


class Map:
    def __init__(self, zone, spec):
        self.zone, self.theme, self.sections = zone, spec["theme"], spec["sections"]
        self.W = sum(s.width for s in self.sections)
        self.ground = []            # per column: ground height in tiles
        for s in self.sections:
            self.ground += [s.ground] * s.width
        self.tiles = [0] * (self.W * H)
        self.back = [0] * (self.W * H)
        self.decor = [0] * (self.W * H)
        self.solid, self.half, self.things = [], [], []
        self.next_id = 1
        self.surface = list(self.ground)   # what the soldier stands on, blocks included
        self.ledges = []
        self.faults = []

    def oid(self):
        self.next_id += 1
        return self.next_id - 1

    def put(self, layer, c, r, name):
        if 0 <= c < self.W and 0 <= r < H:
            layer[r * self.W + c] = gid(name)

    def top_px(self, col, up=0):
        """Map pixels (y down) of the ground's top at column col, `up` tiles higher."""
        return (H - self.ground[min(max(int(col), 0), self.W - 1)] - up) * T

    def build(self):
        x0 = 0
        for s in self.sections:
            for kind, dx, a in s.things:
                if kind == "block":
                    self.add_block(x0 + dx, a["up"], a["w"])
            x0 += s.width
        self.draw_ground()
        x0 = 0
        for s in self.sections:
            for kind, dx, a in s.things:
                if kind != "block":
                    getattr(self, "add_" + kind)(x0 + dx, **a)
            x0 += s.width
        self.check_reach()
        self.check_arenas()
        self.check_openings()
        self.check_fences()
        self.check_footing()
        assert not self.faults, "\n".join(self.faults)
        # The walls at both ends: nobody leaves the map sideways.
        self.solid.append(self.rect("LeftWall", 0, 0, 16, H * T))
        self.solid.append(self.rect("RightWall", self.W * T - 16, 0, 16, H * T))

    def rect(self, name, x, y, w, h, cls=""):
        return {"id": self.oid(), "name": name, "type": cls, "x": x, "y": y, "width": w, "height": h,
                "rotation": 0, "visible": True}

    def point(self, name, cls, x, y, props=None, rotation=0):
        o = {"id": self.oid(), "name": name, "type": cls, "x": x, "y": y, "width": 0, "height": 0,
             "rotation": rotation, "visible": True, "point": True}
        if props:
            o["properties"] = props
        return o

    # Ground and blocks ------------------------------------------------------------------------

    def draw_ground(self):
        g = self.ground
        c = 0
        while c < self.W:
            e = c
            while e < self.W and g[e] == g[c]:
                e += 1
            top = H - g[c]
            self.solid.append(self.rect(f"Ground{len(self.solid) + 1}", c * T, top * T, (e - c) * T, g[c] * T))
            left_higher = c > 0 and g[c - 1] > g[c]
            right_higher = e < self.W and g[e] > g[c]
            for col in range(c, e):
                name = "top"
                if col == c and not left_higher:
                    name = "top_l"
                if col == e - 1 and not right_higher:
                    name = "top_r" if name == "top" else "top"
                self.put(self.tiles, col, top, name)
                for r in range(top + 1, H):
                    self.put(self.tiles, col, r, "fill" if (col + r) % 3 else "fill2")
            # Faces where this run stands above its neighbour.
            if c > 0 and g[c - 1] < g[c]:
                for r in range(top + 1, H - g[c - 1] + 1):
                    self.put(self.tiles, c, r, "side_l")
            if e < self.W and g[e] < g[c]:
                for r in range(top + 1, H - g[e] + 1):
                    self.put(self.tiles, e - 1, r, "side_r")
            c = e

    def add_block(self, x, up, w):
        c0 = int(x)
        top = H - self.ground[c0] - up
        for c in range(c0, c0 + w):
            assert self.ground[c] == self.ground[c0], f"zone{self.zone}: block at {c0} crosses a step"
            self.surface[c] = self.ground[c] + up
        self.solid.append(self.rect(f"Block{len(self.solid) + 1}", c0 * T, top * T, w * T, up * T))
        # Blocks are drawn when the ground is: as a raised stretch of the same ground.
        self.blocks = getattr(self, "blocks", []) + [(c0, w, up)]

    def add_ledge(self, x, up, w):
        c0 = int(x)
        r = H - self.ground[c0] - up
        self.ledges.append((c0, w, self.ground[c0] + up))
        self.half.append(self.rect(f"Ledge{len(self.half) + 1}", c0 * T, r * T + 6, w * T, 20))
        for c in range(c0, c0 + w):
            self.put(self.tiles, c, r, "plat_l" if c == c0 else "plat_r" if c == c0 + w - 1 else "plat")
        for c in (c0, c0 + w - 1):
            for rr in range(r + 1, H - self.ground[c]):
                self.put(self.back, c, rr, "strut")

    def check_arenas(self):
        # A stop zone's held screen is flat: from a block or a ledge the soldier's level shots
        # would pass over the enemies on the ground, and the fight could not end.
        for o in self.things:
            if o["type"] != "Level/StopZone":
                continue
            c = o["x"] // T
            lo, hi = c - HELD_LEFT_TILES, c + HELD_RIGHT_TILES
            for c0, w, _ in self.ledges + [(b[0], b[1], 0) for b in getattr(self, "blocks", [])]:
                assert c0 + w <= lo or c0 >= hi, f"zone{self.zone}: a block or ledge at column {c0} in the screen held by {o['name']}"
            assert len(set(self.ground[lo:hi])) == 1, f"zone{self.zone}: a step in the screen held by {o['name']}"
            for t in self.things:
                if t["type"].startswith("Items/"):
                    assert not lo * T <= t["x"] < hi * T, f"zone{self.zone}: a pickup in the screen held by {o['name']}"

    def refuse(self, fault, text):
        if fault:
            self.faults.append(text)

    def spawns(self):
        for o in self.things:
            if o["type"] == "Level/EnemySpawn":
                p = {q["name"].split(".")[-1]: q["value"] for q in o["properties"]}
                yield o["x"] / PPU, p["name"], p["distanceToPlayer"], o["name"]

    def check_openings(self):
        # Where the soldier begins, at the start or back at a checkpoint after a fall, the first
        # screen is his: no enemy is released into plain view as he lands.
        for o in self.things:
            if o["type"] not in ("Level/PlayerStart", "Level/CheckPoint"):
                continue
            x0 = o["x"] / PPU
            for x, enemy, near, name in self.spawns():
                self.refuse(0 <= x - x0 < near, f"zone{self.zone}: {name} is released in the first screen at {o['name']}")

    def check_fences(self):
        # A laser fence is crossed with nobody coming: no spawn point is released while the
        # soldier is on its blocks or in its gap.
        for lo, hi in self.fences():
            for x, enemy, near, name in self.spawns():
                self.refuse(lo - 1 < x - near < hi + 0.5, f"zone{self.zone}: {name} is released at the fence at {lo:.1f}")
                self.refuse(lo - 1 < x < hi + 8, f"zone{self.zone}: {name} stands at the fence at {lo:.1f}")

    def fences(self):
        blocks = sorted(getattr(self, "blocks", []))
        for o in self.things:
            if o["type"] != "Objects/Laser":
                continue
            c = o["x"] / T
            left = [b for b in blocks if b[0] + b[1] <= c]
            right = [b for b in blocks if b[0] > c]
            assert left and right, f"zone{self.zone}: {o['name']} stands without its blocks"
            yield left[-1][0] * T / PPU, (right[0][0] + right[0][1]) * T / PPU

    def check_footing(self):
        # An enemy that stands its ground is met on its own level: for the 8 tiles before it the
        # soldier walks at its height, so his level shots reach it (from a block or a step above
        # they pass over its head, and from below they hit the step).
        for o in self.things:
            if o["type"] != "Level/EnemySpawn":
                continue
            enemy = next(q["value"] for q in o["properties"] if q["name"] == "EnableEnemy.name")
            if enemy not in STANDING:
                continue
            c = int(o["x"] // T)
            level = self.surface[c]
            self.refuse(any(s != level for s in self.surface[max(c - 8, 0):c + 1]),
                        f"zone{self.zone}: {o['name']} stands below or above the ground the soldier comes on")
            # Nor does it drop onto a ledge, where it stands over the soldier's shots.
            self.refuse(any(c0 - 1 <= c <= c0 + w for c0, w, _ in self.ledges),
                        f"zone{self.zone}: {o['name']} stands on or under a ledge")

    def check_reach(self):
        # Every rise the soldier must climb is within a jump, every ledge reachable from below.
        s = self.surface
        for c in range(1, self.W):
            assert s[c] - s[c - 1] <= JUMP_STEP_TILES, f"zone{self.zone}: a step of {s[c] - s[c - 1]} tiles at column {c}"
        for c0, w, h in self.ledges:
            below = min(s[c0:c0 + w])
            assert h - below <= JUMP_LEDGE_TILES, f"zone{self.zone}: ledge at column {c0} out of reach"

    # Things ----------------------------------------------------------------------------------

    def add_start(self, x):
        self.things.append(self.point("PlayerStart", "Level/PlayerStart", x * T, self.top_px(x) - T))

    def area(self, name, cls, x):
        top = self.top_px(x)
        self.things.append(self.rect(name, int(x * T), top - 7 * T, 2 * T, 7 * T, cls))

    def add_check(self, x):
        n = sum(1 for o in self.things if o["type"] == "Level/CheckPoint") + 1
        self.area(f"CheckPoint{n}", "Level/CheckPoint", x)

    def add_stop(self, x):
        n = sum(1 for o in self.things if o["type"] == "Level/StopZone") + 1
        self.area(f"StopZone{n}", "Level/StopZone", x)

    def add_foe(self, x, enemy, n, up, delay, near, last):
        k = sum(1 for o in self.things if o["type"] == "Level/EnemySpawn") + 1
        props = [prop_("EnableEnemy.name", "string", enemy), prop_("EnableEnemy.number", "int", n),
                 prop_("EnableEnemy.delaySpawnTime", "float", delay), prop_("EnableEnemy.distanceToPlayer", "float", near),
                 prop_("EnableEnemy.isLastEnemy", "bool", last)]
        name = ("Boss" if last else "Spawn") + f"{k}_{enemy}"
        self.things.append(self.point(name, "Level/EnemySpawn", int(x * T), self.top_px(x, up) - 4, props))

    def add_obj(self, x, cls, up, rotation=0):
        stand = self.surface_at(x) if up == 0 else None
        y = (H - stand) * T if stand is not None else self.top_px(x, up)
        name = cls.split("/")[-1]
        k = sum(1 for o in self.things if o["name"].startswith(name)) + 1
        self.things.append(self.point(f"{name}{k}", cls, int(x * T + T / 2), y - (2 if up == 0 else 0), rotation=rotation))

    def surface_at(self, x):
        return self.surface[int(x)]

    def add_prop(self, x, tile, up):
        c = int(x)
        base = self.surface[c] if up == 0 else self.ground[c] + up
        self.put(self.decor, c, H - base - 1, tile)

    def add_back(self, x, w, h, lit):
        c0 = int(x)
        for c in range(c0, c0 + w):
            g = self.ground[c]
            for k in range(h):
                r = H - g - 1 - k
                self.put(self.back, c, r, "wall_lit" if (c - c0) in lit and k == h - 2 else "wall")

    def paint_blocks(self):
        for c0, w, up in getattr(self, "blocks", []):
            g = self.ground[c0]
            top = H - g - up
            for c in range(c0, c0 + w):
                self.put(self.tiles, c, top, "top_l" if c == c0 else "top_r" if c == c0 + w - 1 else "top")
                for r in range(top + 1, H - g):
                    self.put(self.tiles, c, r, "side_l" if c == c0 else "side_r" if c == c0 + w - 1 else "fill")

    # The Tiled document ----------------------------------------------------------------------------

    def document(self):
        self.build()
        self.paint_blocks()
        gy = (H - 4) * T
        sky_y = H * T - 1080
        t = THEMES[self.theme].backdrop or self.theme
        layers = [
            {"id": 1, "name": "Sky", "type": "imagelayer", "image": f"../art/backdrops/{t}_sky.svg", "imagewidth": 1920,
             "imageheight": 1080, "offsetx": 0, "offsety": sky_y, "parallaxx": 0, "parallaxy": 0, "opacity": 1, "visible": True,
             "x": 0, "y": 0},
            {"id": 2, "name": "Far", "type": "imagelayer", "image": f"../art/backdrops/{t}_far.svg", "imagewidth": 1920,
             "imageheight": 420, "offsetx": 0, "offsety": gy - 420 + 40, "parallaxx": 0.2, "parallaxy": 0.6, "repeatx": True,
             "opacity": 1, "visible": True, "x": 0, "y": 0},
            {"id": 3, "name": "Mid", "type": "imagelayer", "image": f"../art/backdrops/{t}_mid.svg", "imagewidth": 1920,
             "imageheight": 560, "offsetx": 0, "offsety": gy - 560 + 32, "parallaxx": 0.5, "parallaxy": 0.8, "repeatx": True,
             "opacity": 1, "visible": True, "x": 0, "y": 0},
            self.tile_layer(4, "Back", self.back),
            self.tile_layer(5, "Tiles", self.tiles),
            # Props sit a shade darker than the ground, so nothing in them reads as a thing to shoot.
            dict(self.tile_layer(6, "Decor", self.decor), tintcolor="#ff98a0b0"),
            self.object_layer(7, "Ground", self.solid),
            self.object_layer(8, "HalfGround", self.half),
            self.object_layer(9, "Things", self.things),
        ]
        return {
            "type": "map", "version": "1.8", "tiledversion": "1.8.2", "orientation": "orthogonal",
            "renderorder": "right-down", "width": self.W, "height": H, "tilewidth": T, "tileheight": T,
            "infinite": False, "nextlayerid": len(layers) + 1, "nextobjectid": self.next_id,
            # Layers line up as placed when the view is centred on the first screen: the sky fills it.
            "parallaxoriginx": 960, "parallaxoriginy": H * T - 540,
            "properties": [prop_("pixelsPerUnit", "int", PPU), prop_("zone", "string", f"zone{self.zone}")],
            "tilesets": [{"firstgid": 1, "source": f"{self.theme}.tsj"}],
            "layers": layers,
        }

    def tile_layer(self, lid, name, data):
        return {"id": lid, "name": name, "type": "tilelayer", "width": self.W, "height": H, "x": 0, "y": 0,
                "opacity": 1, "visible": True, "data": data}

    @staticmethod
    def object_layer(lid, name, objects):
        return {"id": lid, "name": name, "type": "objectgroup", "draworder": "topdown", "opacity": 1, "visible": True,
                "x": 0, "y": 0, "objects": objects}


def tileset(theme):
    return {"type": "tileset", "version": "1.8", "tiledversion": "1.8.2", "name": theme, "tilewidth": T, "tileheight": T,
            "tilecount": len(TILE_NAMES), "columns": 8, "margin": 0, "spacing": 0, "image": f"../art/tiles/{theme}.svg",
            "imagewidth": 8 * T, "imageheight": 3 * T}


def dumps(doc, width):
    """JSON as Tiled writes it, with each row of a tile layer on one line (readable, small diffs)."""
    rows = {}
    for layer in doc["layers"]:
        if layer["type"] == "tilelayer":
            key = f"@rows{len(rows)}@"
            data = layer["data"]
            rows[key] = ",\n".join("   " + ",".join(str(v) for v in data[r * width:(r + 1) * width]) for r in range(H))
            layer["data"] = key
    text = json.dumps(doc, indent=1)
    for key, body in rows.items():
        text = text.replace(f'"{key}"', "[\n" + body + "\n  ]")
    return text + "\n"


def main():
    maps, refused = [], []
    for zone, spec in ZONES.items():
        m = Map(zone, spec)
        try:
            maps.append((zone, spec, m, m.document()))
        except AssertionError as e:
            refused.append(str(e))
    if refused:  # nothing is written until every zone passes
        sys.exit("refused:\n" + "\n".join(refused))
    for zone, spec, m, doc in maps:
        with open(os.path.join(LEVELS, f"{spec['theme']}.tsj"), "w") as f:
            json.dump(tileset(spec["theme"]), f, indent=1)
            f.write("\n")
        with open(os.path.join(LEVELS, f"zone{zone}.tmj"), "w") as f:
            f.write(dumps(doc, m.W))
        print(f"zone{zone}: {m.W} tiles ({m.W * T / PPU:.0f} units), {len(m.things)} things")
    make_level.write_scenes()


if __name__ == "__main__":
    main()
