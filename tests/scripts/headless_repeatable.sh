#!/usr/bin/env bash
# Two headless runs with the same binary, arguments and seed write byte-identical dumps, and a
# different seed gives a different one.
set -euo pipefail
build="$1"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
run() {
  "$build/brassfang" --headless --scene EngineDemo --frames 180 --seed "$1" --data-dir "$work/saves$2" \
    --dump "$work/dump$2.json" --target editor --lang 1 > "$work/log$2.txt" 2>&1
}
run 5 a
run 5 b
run 6 c
cmp "$work/dumpa.json" "$work/dumpb.json"
if cmp -s "$work/dumpa.json" "$work/dumpc.json"; then
  echo "different seeds gave the same dump" >&2
  exit 1
fi
grep -q '"scene": "EngineDemo"' "$work/dumpa.json"
echo "repeatable: $(wc -c < "$work/dumpa.json") bytes"
