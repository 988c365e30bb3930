#!/usr/bin/env bash
# Zone 1 played from a script on the test course (scene "TestCourse": zone 1's level on the short
# course map, whatever the zone's own map looks like): the soldier runs right, up the ramp and
# through the first checkpoint on the raised block to the second checkpoint. The store then holds the zone's
# checkpoint number and progress, read back with prefs_tool; a restart begins at that checkpoint.
set -euo pipefail
build="$1"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
store="$work/saves/preferences.json"

"$build/brassfang" --headless --scene TestCourse --frames 700 --dt 0.02 --seed 3 --data-dir "$work/saves" \
  --input tests/scripts/level_checkpoints_input.json --dump "$work/dump.json" > "$work/log.txt" 2>&1 \
  || { cat "$work/log.txt" >&2; fail "the level run failed"; }
checkpoint=$("$build/prefs_tool" "$store" get CHECKPOINT_NUMBER)
progress=$("$build/prefs_tool" "$store" get MISSIONPROGRESS)
[ "$checkpoint" = "1" ] || fail "CHECKPOINT_NUMBER is $checkpoint, not 1"
[ "$progress" = "0.5" ] || fail "MISSIONPROGRESS is $progress, not 0.5"
echo "zone 1: checkpoint $checkpoint, progress $progress"

# Standing still after a restart: the soldier is placed at the second checkpoint.
"$build/brassfang" --headless --scene TestCourse --frames 50 --dt 0.02 --data-dir "$work/saves" \
  --dump "$work/again.json" > "$work/log2.txt" 2>&1 || { cat "$work/log2.txt" >&2; fail "the restart failed"; }
python3 - "$work/again.json" <<'PY'
import json, sys
dump = json.load(open(sys.argv[1]))
player = next((o for o in dump["objects"] if o.get("tag") == "Player"), None)
if player is None:
    sys.exit("no soldier in the dump")
x = player["position"][0]
if abs(x - 48.64) > 0.5:
    sys.exit("the restarted soldier stands at x %.2f, not at the second checkpoint (48.64)" % x)
print("restart at x %.2f" % x)
PY
