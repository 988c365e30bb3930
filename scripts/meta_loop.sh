#!/usr/bin/env bash
# The whole loop of the game from an empty data folder, headless, by clicks in a 1280x720 view:
# Start, Play on the zone map, zone 1 played to the win by the autoplay pilot, the map back on
# mission 2 and open, the shop, one level of the first weapon bought, zone 2 started with that
# weapon at its new level. The store is read back with prefs_tool after every step.
#   scripts/meta_loop.sh [BUILD] [OUT]     (BUILD default build/release; OUT keeps the dumps)
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build/release}"
out="${2:-$(mktemp -d)}"
mkdir -p "$out"
saves="$out/saves"
rm -rf "$saves"
store="$saves/preferences.json"
fail() { echo "FAIL: $*" >&2; exit 1; }
get() { "$build/prefs_tool" "$store" get "$1" 2>/dev/null || echo "(absent)"; }
show() { echo "  store: $(for k in "$@"; do printf '%s=%s ' "$k" "$(get "$k")"; done)"; }
expect() { [ "$(get "$1")" = "$2" ] || fail "$1 is $(get "$1"), not $2"; }

# Window pixels (y down) at 1280x720: the start screen's Play, the map's Play and weapon shop
# button, the weapon page's upgrade button and the shop's Back.
start_play="[640,387]"; map_play="[860,587]"; daily_claim="[640,527]"; map_shop="[1167,683]"; upgrade="[960,573]"; shop_back="[107,40]"
click() { echo "{\"frame\":$1,\"pointer\":$2,\"down\":true},{\"frame\":$(($1 + 1)),\"pointer\":$2,\"down\":false}"; }
# The daily board covers the map on the first visit of a day: Claim at frame $1, Close 20 frames
# later. Where no board is open the spot is bare map, so the taps change nothing.
daily() { echo "$(click "$1" "$daily_claim"),$(click $(($1 + 20)) "$daily_claim")"; }
script() { local name="$1"; shift; local IFS=,; echo "{\"events\":[$*]}" > "$out/$name.json"; }
run() {  # name args...
  local name="$1"; shift
  "$build/brassfang" --headless --size 1280x720 --lang 1 --data-dir "$saves" "$@" > "$out/$name.log" 2>&1 \
    || { tail -20 "$out/$name.log" >&2; fail "run $name failed"; }
}
scene_of() { python3 -c 'import json,sys; print(json.load(open(sys.argv[1]))["scene"])' "$1"; }
field() {  # dump object component field
  python3 - "$@" <<'PY'
import json, sys
dump, obj, comp, name = sys.argv[1:5]
for o in json.load(open(dump))["objects"]:
    if o.get("name") == obj or (obj == "Player" and o.get("tag") == "Player"):
        for c in o.get("components", []):
            if c.get("type") == comp and name in c:
                print(c[name]); sys.exit(0)
print("(none)")
PY
}

echo "1. Start, Play, Play on mission 1"
script start "$(click 10 "$start_play")" "$(daily 100)" "$(click 170 "$map_play")"
run start --scene Start --frames 300 --input "$out/start.json" --dump "$out/start.dump.json"
[ "$(scene_of "$out/start.dump.json")" = MainGame ] || fail "Start and Play did not reach MainGame"
show zone0 zone2 Czone GoldChest
expect zone0 1
expect Czone 0

echo "2. Zone 1 played to the win by the autoplay pilot"
run zone1 --scene MainGame --autoplay --dt 0.05 --seed 1
grep '^autoplay: ' "$out/zone1.log" || fail "no autoplay line"
grep -q '^autoplay: .*outcome won' "$out/zone1.log" || fail "the pilot did not win zone 1"
show MISSIONPROGRESS zone2 Czone USER_DATA_DOLLAR
expect MISSIONPROGRESS 1
expect zone2 1
expect Czone 1  # a won level moves the map on to the next mission
coins=$(get USER_DATA_DOLLAR)

echo "3. Back on the map: mission 2 centred and open"
script map
run map --scene MainMenu --frames 80 --input "$out/map.json" --dump "$out/map.dump.json"
python3 - "$out/map.dump.json" <<'PY' || fail "the map does not show mission 2 open"
import json, sys
def find(o, name):
    if isinstance(o, dict):
        if o.get("name") == name:
            return o
        for v in o.values():
            r = find(v, name)
            if r: return r
    elif isinstance(o, list):
        for v in o:
            r = find(v, name)
            if r: return r
dump = json.load(open(sys.argv[1]))
title = find(dump, "ZoneName")
text = next((c.get("text") for c in title.get("components", []) if c.get("type") == "Label"), None)
play = find(dump, "PlayButton")
lock = find(find(dump, "Zone2"), "Lock")
print("  title %r, Play shown %s, padlock on the card %s" % (text, play.get("active", True), lock.get("active", True)))
sys.exit(0 if text == "MISSION 2" and play.get("active", True) and not lock.get("active", True) else 1)
PY
echo "  map on mission 2, Play shown"
show zone2 Czone KeyCharacter

echo "4. The shop: one level of the first weapon"
script shop "$(daily 80)" "$(click 140 "$map_shop")" "$(click 230 "$upgrade")"
run shop --scene MainMenu --frames 280 --input "$out/shop.json" --dump "$out/shop.dump.json"
[ "$(scene_of "$out/shop.dump.json")" = Shop ] || fail "the map's weapon button did not open the shop"
show GUN_LEVEL_BulletN USER_DATA_DOLLAR FirstTimeGoShop
expect GUN_LEVEL_BulletN 1
echo "  coins before the shop $coins (a first visit tops up to 200), after $(get USER_DATA_DOLLAR)"

echo "5. Back to the map and Play on mission 2"
script zone2 "$(daily 80)" "$(click 150 "$map_play")"
run zone2 --scene MainMenu --frames 290 --input "$out/zone2.json" --dump "$out/zone2.dump.json"
[ "$(scene_of "$out/zone2.dump.json")" = MainGame_zone2 ] || fail "Play on mission 2 did not reach MainGame_zone2"
life=$(field "$out/zone2.dump.json" Player PlayerControl _autodestroyTimeOfBullet)
want=$(python3 -c 'import json; d=json.load(open("data/resources/Data/GunDatabase.json")); print(next(g for g in d["gunList"] if g["id"]=="BulletN")["gunList"][1]["range"])')
show GUN_LEVEL_BulletN Czone GoldChest
chest=$(field "$out/zone2.dump.json" Level GameController maxGoldChest)
want_chest=$(python3 -c 'import json; d=json.load(open("data/resources/Prefabs/Meta/TryCharacter.json")); print(d["components"][0]["SumGoldChest"][1])')
echo "  the level's star target: $chest coins (mission 2's in the map's data: $want_chest)"
[ "$chest" = "$want_chest" ] || fail "the level of mission 2 does not have its star target"
echo "  the soldier's normal gun: shot lifetime $life s (level 1 of the data: $want s)"
python3 -c "import sys; sys.exit(0 if abs(float('$life') - float('$want')) < 1e-4 else 1)" \
  || fail "the weapon in zone 2 is not at its new level"
echo "the loop is closed: zone 2 plays with the weapon bought in the shop"
