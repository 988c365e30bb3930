#!/usr/bin/env bash
# The autoplay pilot over all five zones, headless, each from a fresh save:
#   scripts/autoplay.sh [BUILD] [OUT]
# BUILD is the build folder (default build/release); OUT (default /tmp/brassfang-autoplay) gets
# each zone's frame statistics (zoneN.stats.json) and log. Prints the pilot's line per zone and
# exits 1 unless every zone was won.
# DT in the environment sets the frame: unset, a coarse 0.05 s keeps the run short (the physics
# keeps its own fixed step); DT= (empty) plays at the game's own frame of 1/60 s, the one the
# frame statistics are measured at; DT=0.02 and so on for any other.
set -uo pipefail
cd "$(dirname "$0")/.."
build="${1:-build/release}"
out="${2:-/tmp/brassfang-autoplay}"
mkdir -p "$out"
failed=0
dt="${DT-0.05}"
frame=()
[ -n "$dt" ] && frame=(--dt "$dt")
for n in 1 2 3 4 5; do
  scene=MainGame
  [ "$n" = 1 ] || scene="MainGame_zone$n"
  saves=$(mktemp -d)
  "$build/brassfang" --headless --autoplay --scene "$scene" "${frame[@]}" --seed "$n" --data-dir "$saves" \
    --stats "$out/zone$n.stats.json" > "$out/zone$n.log" 2>&1 < /dev/null
  code=$?
  rm -rf "$saves"
  line=$(grep '^autoplay: ' "$out/zone$n.log" || true)
  stats=$(grep '^stats: ' "$out/zone$n.log" || true)
  echo "${line:-autoplay: zone zone$n, no end line (exit $code)}"
  [ -n "$stats" ] && echo "  $stats"
  [[ "$code" = 0 && "$line" == *"outcome won"* ]] || failed=1
done
exit $failed
