#!/usr/bin/env bash
# The autoplay pilot on zone 1, headless: it wins the zone by itself with the player's own
# controls and ends the run with its one line.
set -euo pipefail
build="$1"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

"$build/brassfang" --headless --autoplay --dt 0.05 --seed 1 --data-dir "$work/saves" --dump "$work/dump.json" \
  > "$work/log.txt" 2>&1 < /dev/null || { tail -30 "$work/log.txt" >&2; fail "the autoplay run failed"; }
line=$(grep '^autoplay: ' "$work/log.txt") || { tail -30 "$work/log.txt" >&2; fail "no autoplay line"; }
echo "$line"
[[ "$line" =~ ^autoplay:\ zone\ zone1,\ outcome\ (won|lost|timeout),\ play\ time\ [0-9]+\.[0-9]\ s,\ deaths\ [0-9]+,\ continues\ [0-9]+,\ coins\ -?[0-9]+$ ]] \
  || fail "the line does not read as it should"
[[ "$line" == *"outcome won"* ]] || { tail -30 "$work/log.txt" >&2; fail "the pilot did not win zone 1"; }
python3 - "$work/dump.json" <<'PY'
import json, sys
dump = json.load(open(sys.argv[1]))
player = next((o for o in dump["objects"] if o.get("tag") == "Player"), None)
if player is None:
    sys.exit("no soldier in the dump")
pilot = next(o for o in dump["objects"] if o["name"] == "AutoplayPilot")
state = next(c for c in pilot["components"] if c["type"] == "AutoplayPilot")
assert state["finished"], state
assert state["outcome"] == "won", state
assert state["continues"] <= 2, state
assert state["playSeconds"] <= 600.5, state
# The pilot moved the soldier on by the controls alone, to the boss at the far end.
assert player["position"][0] > 300, player["position"]
print("soldier at x %.1f" % player["position"][0])
PY
