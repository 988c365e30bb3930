#!/usr/bin/env bash
# Side-by-side measurement of the game against a genre peer (a C++ platformer on SDL, used only
# as a yardstick): first drawn frame, peak resident memory and CPU per drawn frame of the peer's
# title screen, our Start screen and our first level, each in a private virtual X server at
# 1280x800, round by round in a rotated order so machine noise hits all alike. Prints per
# configuration min/median/max and the paired ratios against the peer.
#
#   scripts/measure_peer.sh [ROUNDS]       (default 5; round 0 is a discarded warm-up)
#
# Environment: BF (the game; default build/release/brassfang, built when missing), OUT (the
# session folder; default a new temporary one), CONFIGS (default "ST BS BL": peer, Start, first
# level; BSs and BDs force the software presentation), PEER_DIR (the folder of run_session.sh,
# measure.sh and analyze.py; default ../shared/peer beside the checkout or its parent).
#
# It needs the peer, Xvfb, xdotool, gcc and the X11 and DAMAGE headers; it installs them when it
# runs as root, and otherwise names the command to run. The project's own setup does not need
# them, so they stay out of scripts/setup.sh.
set -euo pipefail
cd "$(dirname "$0")/.."
ROUNDS=${1:-${ROUNDS:-5}}
case "$ROUNDS" in ''|*[!0-9]*) echo "measure_peer: ROUNDS must be a whole number, not \"$ROUNDS\"" >&2; exit 2 ;; esac

if [ -z "${PEER_DIR:-}" ]; then
  for d in ../shared/peer ../../shared/peer; do
    if [ -f "$d/run_session.sh" ]; then PEER_DIR=$(cd "$d" && pwd); break; fi
  done
fi
if [ -z "${PEER_DIR:-}" ] || [ ! -f "$PEER_DIR/run_session.sh" ]; then
  echo "measure_peer: no run_session.sh found; set PEER_DIR to the peer measuring folder" >&2
  exit 2
fi

packages=(supertux xvfb xdotool gcc libx11-dev libxdamage-dev)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  if [ "$(id -u)" -eq 0 ]; then
    echo "measure_peer: installing ${missing[*]}"
    apt-get update -qq
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
  else
    echo "measure_peer: missing ${missing[*]}; run: sudo apt-get install -y ${missing[*]}" >&2
    exit 2
  fi
fi

BF=${BF:-build/release/brassfang}
if [ ! -x "$BF" ]; then
  echo "measure_peer: building $BF"
  cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
  cmake --build build/release --target brassfang
fi
BF=$(cd "$(dirname "$BF")" && pwd)/$(basename "$BF")
OUT=${OUT:-$(mktemp -d /tmp/peer-session.XXXXXX)}
echo "measure_peer: $ROUNDS rounds of ${CONFIGS:-ST BS BL} into $OUT"
BF=$BF ROUNDS=$ROUNDS OUT=$OUT CONFIGS=${CONFIGS:-ST BS BL} bash "$PEER_DIR/run_session.sh" >/dev/null
python3 "$PEER_DIR/analyze.py" "$OUT"
