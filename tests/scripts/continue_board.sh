#!/usr/bin/env bash
# The continue board played from a script on the Android target: the soldier keeps running right
# on the defeat course, falls into the pit and dies; on the continue board the video button is
# tapped and the native SDK's stand-in answers that the video was watched to the end, so he plays
# on; he falls in again, this time nothing is tapped, the countdown runs out and the failed board
# shows. The store then holds one continue ("countTimeDie") and one video continue ("Ads"), read
# back with prefs_tool.
set -euo pipefail
build="$1"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
store="$work/saves/preferences.json"

"$build/brassfang" --headless --scene DefeatCourse --target android --size 1920x1080 --frames 1000 --dt 0.02 \
  --seed 3 --data-dir "$work/saves" --input tests/scripts/continue_board_input.json --dump "$work/dump.json" \
  > "$work/log.txt" 2>&1 || { cat "$work/log.txt" >&2; fail "the defeat course run failed"; }
grep -q "RewardedVideoAdClosedEvent" "$work/log.txt" || fail "no rewarded video was shown"
deaths=$("$build/prefs_tool" "$store" get DeadTime)
continues=$("$build/prefs_tool" "$store" get countTimeDie)
videos=$("$build/prefs_tool" "$store" get Ads)
[ "$deaths" = "2" ] || fail "DeadTime is $deaths, not 2"
[ "$continues" = "1" ] || fail "countTimeDie is $continues, not 1"
[ "$videos" = "1" ] || fail "Ads is $videos, not 1"
python3 - "$work/dump.json" <<'PY'
import json, sys
dump = json.load(open(sys.argv[1]))
def find(nodes, path):
    head, _, rest = path.partition("/")
    for n in nodes:
        if n["name"] == head:
            return n if not rest else find(n.get("children", []), rest)
    return None
panel = find(dump["objects"], "Level/LosePanel")
board = find(dump["objects"], "Level/LosePanel/Board")
if panel is None or board is None or not panel["active"]:
    sys.exit("the defeat panel is not shown")
shown = {g: find(board["children"], g)["active"] for g in ("ContinueGroup", "FailedGroup")}
if shown != {"ContinueGroup": False, "FailedGroup": True}:
    sys.exit("the defeat panel does not show the failed board: %s" % shown)
print("two deaths, one video continue, the failed board")
PY
