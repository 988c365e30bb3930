#!/usr/bin/env bash
# The soldier's training course played from a script: it runs, takes every weapon from the gates
# and fires it, throws grenades and ends up on the last platform. The same script gives the same
# dump twice, and a recording of the run replays to that dump as well.
set -euo pipefail
build="$1"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
script=tests/scripts/soldier_course_input.json
run() {
  "$build/brassfang" --headless --scene SoldierCourse --frames 800 --dt 0.02 --seed 7 --data-dir "$work/saves$1" \
    --dump "$work/dump$1.json" --target editor --lang 1 "${@:2}" > "$work/log$1.txt" 2>&1
}
run a --input "$script" --record "$work/run.rec"
run b --input "$script"
run c --replay "$work/run.rec"
cmp "$work/dumpa.json" "$work/dumpb.json"
cmp "$work/dumpa.json" "$work/dumpc.json"
python3 - "$work/dumpa.json" <<'PY'
import json, sys
dump = json.load(open(sys.argv[1]))
player = next(o for o in dump["objects"] if o.get("name") == "Player")
pc = next(c for c in player["components"] if c.get("type") == "PlayerControl")
weapons = ["BulletM", "BulletS", "BulletD", "Geranade", "BulletN", "BulletL", "BulletC"]
fired = dict(zip(weapons, pc["shotsFired"]))
problems = [w for w, n in fired.items() if n < 1]
if problems:
    sys.exit("weapons never fired: %s (%s)" % (problems, fired))
if pc["grenadesThrown"] < 1:
    sys.exit("no grenade thrown")
x, y = player["position"]
if not (pc["grounded"] and y > 1.4 and 56 < x < 60):
    sys.exit("the soldier is not standing on the last platform: %s grounded %s" % (player["position"], pc["grounded"]))
print("course: %s, %d grenades, stands at (%.2f, %.2f)" % (fired, pc["grenadesThrown"], x, y))
PY
