#!/usr/bin/env bash
# Walks the start screen's routes by clicking its buttons in a 1280x720 window: Play reaches
# "MainMenu", Shop reaches "Shop" and its Back returns to "Start", Settings opens the settings box.
# Headless runs check the scene reached; when xvfb-run is present each screen is also drawn and
# saved (into $SHELL_SHOTS when set) so it can be looked at.
set -euo pipefail
build="$1"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
shots="${SHELL_SHOTS:-$work/shots}"
mkdir -p "$shots"

# Window pixels (y down) of the buttons at 1280x720.
play="[640,387]"; shop="[640,487]"; settings="[640,587]"; shop_back="[107,40]"

click() {  # frame position
  echo "{\"frame\":$1,\"pointer\":$2,\"down\":true},{\"frame\":$(($1 + 1)),\"pointer\":$2,\"down\":false}"
}

walk() {  # name expected-scene frames events...
  local name="$1" want="$2" frames="$3"
  shift 3
  local events
  events=$(IFS=,; echo "$*")
  echo "{\"events\":[${events}]}" > "$work/$name.json"
  "$build/brassfang" --headless --scene Start --frames "$frames" --size 1280x720 --lang 1 \
    --data-dir "$work/saves_$name" --input "$work/$name.json" --dump "$work/$name.dump.json" \
    > "$work/$name.log" 2>&1 || { cat "$work/$name.log" >&2; exit 1; }
  if ! grep -q "\"scene\": \"$want\"" "$work/$name.dump.json"; then
    echo "$name: expected scene $want" >&2
    grep -m1 '"scene"' "$work/$name.dump.json" >&2 || true
    exit 1
  fi
  if command -v xvfb-run > /dev/null; then
    xvfb-run -a "$build/brassfang" --scene Start --frames "$frames" --size 1280x720 --lang 1 \
      --data-dir "$work/saves_x_$name" --input "$work/$name.json" --screenshot "$shots/$name.png" \
      > "$work/$name.x.log" 2>&1 || true
  fi
  echo "$name: $want"
}

walk start Start 20 "{\"frame\":1,\"pointer\":[0,0]}"
walk play MainMenu 40 "$(click 10 "$play")"
walk shop Shop 40 "$(click 10 "$shop")"
walk shop_back Start 90 "$(click 10 "$shop")" "$(click 40 "$shop_back")"
walk settings Start 40 "$(click 10 "$settings")"
# The settings box is open after the click (and absent without it).
box_active() {
  python3 -c '
import json, sys
def find(o):
    if isinstance(o, dict):
        if o.get("name") == "SettingBox":
            return o.get("active")
        for v in o.values():
            r = find(v)
            if r is not None:
                return r
    elif isinstance(o, list):
        for v in o:
            r = find(v)
            if r is not None:
                return r
    return None
print(find(json.load(open(sys.argv[1]))))' "$1"
}
[ "$(box_active "$work/settings.dump.json")" = "True" ] || { echo "settings box not shown" >&2; exit 1; }
[ "$(box_active "$work/start.dump.json")" = "None" ] || { echo "settings box shown unasked" >&2; exit 1; }
echo "settings box: shown on click"
