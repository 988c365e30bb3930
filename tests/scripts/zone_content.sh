#!/usr/bin/env bash
# The five zone maps as shipped (whether written by tools/tilegen/make_zones.py or touched up in
# Tiled): together they place every enemy, boss, vehicle boss, obstacle, hazard and pickup the
# game has; each is laid out to be finished (checkpoints along the way, a heart before every stop, the
# zone's last enemy inside the screen its last stop holds) and the fights grow from zone to zone.
# Prints which zone places what.
set -euo pipefail
src="$(cd "$(dirname "$0")/../.." && pwd)"
python3 - "$src/data" <<'PY'
import glob, json, os, sys

data = sys.argv[1]
PPU = 100
HELD_RIGHT = 11.6     # units right of a stop zone still inside the screen it holds
CHECK_GAP = 120       # units: longest stretch between the start, the checkpoints and the last stop

def template_names(folder):
    return {os.path.splitext(os.path.basename(f))[0] for f in glob.glob(os.path.join(data, "resources", folder, "*.json"))}

def hit_points(name):
    def comps(o):
        yield from o.get("components", [])
        for c in o.get("children", []):
            yield from comps(c)
    doc = json.load(open(os.path.join(data, "resources", "Enemies", name + ".json")))
    return next(c["hp"] for c in comps(doc) if "hp" in c)

enemies = template_names("Enemies")
# Every placeable object but the bare spawn point (a stand-in for tests and demos).
objects = template_names("Objects") - {"SpawnPoint"}
# Every pickup but the video crates' spawner (the zones place their crates themselves).
pickups = template_names("Items") - {"ItemVRSpawner"}
faults = []
used = {}
load = []
for zone in range(1, 6):
    doc = json.load(open(os.path.join(data, "levels", f"zone{zone}.tmj")))
    things = [o for layer in doc["layers"] if layer.get("name") == "Things" for o in layer["objects"]]
    def xs(cls):
        return sorted(o["x"] / PPU for o in things if o["type"] == cls)
    spawns = []
    for o in things:
        if o["type"] == "Level/EnemySpawn":
            p = {q["name"].split(".")[-1]: q["value"] for q in o.get("properties", [])}
            spawns.append((o["x"] / PPU, p["name"], p.get("number", 1), p.get("isLastEnemy", False)))
    for _, name, _, _ in spawns:
        used.setdefault(name, set()).add(zone)
    for o in things:
        cls = o["type"].split("/", 1)
        if cls[0] in ("Objects", "Items"):
            used.setdefault(cls[1], set()).add(zone)
    where = f"zone{zone}"
    # Nothing stands inside the ground or a block, where it could not be reached or seen.
    solid = [o for layer in doc["layers"] if layer.get("name") == "Ground" for o in layer["objects"]]
    for o in things:
        for g in solid:
            if g["x"] < o["x"] < g["x"] + g["width"] and g["y"] < o["y"] < g["y"] + g["height"]:
                faults.append(f"{where}: {o['name']} stands inside {g['name']}")
    start, checks, stops = xs("Level/PlayerStart"), xs("Level/CheckPoint"), xs("Level/StopZone")
    lasts = [x for x, _, _, last in spawns if last]
    if len(start) != 1 or len(lasts) != 1 or not 2 <= len(stops) <= 4 or len(checks) < 3:
        faults.append(f"{where}: {len(start)} starts, {len(lasts)} last enemies, {len(stops)} stop zones, {len(checks)} checkpoints")
        continue
    boss, last_stop = lasts[0], stops[-1]
    if not last_stop < boss < last_stop + HELD_RIGHT:
        faults.append(f"{where}: the last enemy at {boss:.1f} is not in the screen held by the last stop zone at {last_stop:.1f}")
    if checks[-1] > last_stop:
        faults.append(f"{where}: a checkpoint past the last stop zone")
    marks = start + checks + [last_stop]
    for a, b in zip(marks, marks[1:]):
        if b - a > CHECK_GAP:
            faults.append(f"{where}: {b - a:.0f} units without a checkpoint from {a:.1f}")
    hearts = xs("Items/Heart")
    for a, b in zip(start + stops, stops):
        if not any(a < h < b for h in hearts):
            faults.append(f"{where}: no heart on the way to the stop zone at {b:.1f}")
    videos = xs("Items/ItemVR")
    if not 1 <= len(videos) <= 2:
        faults.append(f"{where}: {len(videos)} video crates")
    # The fights: the hit points of the enemies a zone sends, its boss apart.
    load.append(sum(hit_points(name) * n for _, name, n, last in spawns if not last))

for name in sorted(enemies | objects | pickups):
    if name not in used:
        faults.append(f"{name} is placed in no zone")
for name in sorted(set(used) - enemies - objects - pickups):
    faults.append(f"the zones place an unknown {name}")
if load != sorted(set(load)):
    faults.append(f"the fights do not grow from zone to zone (enemy hit points {load})")

for name in sorted(used):
    kind = "enemy" if name in enemies else "pickup" if name in pickups else "object"
    print(f"{name:18s} {kind:6s} zones {','.join(str(z) for z in sorted(used[name]))}")
print("enemy hit points per zone (boss apart):", load)
if faults:
    sys.exit("FAIL:\n" + "\n".join(faults))
print("zones: every enemy and object placed, every zone laid out to be finished")
PY
