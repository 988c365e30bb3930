#!/usr/bin/env bash
# The creature course, headless: the dog, the frogman, the crawler (over a wall on its way), the
# saucer and the worm are each seen attacking and dying, and the gate (the last enemy) wins it.
set -euo pipefail
build="$1"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$build/brassfang" --headless --scene CreatureCourse --seconds 90 --seed 3 --data-dir "$work/saves" \
  --target editor --lang 1 > "$work/log.txt" 2>&1
fail=0
for enemy in Dog FrogMan Bug_1 UFO1 FlyWorm; do
  grep -q "\[course\] $enemy (Clone) attacks" "$work/log.txt" || { echo "$enemy never attacked" >&2; fail=1; }
  grep -q "\[course\] $enemy (Clone) dies" "$work/log.txt" || { echo "$enemy never died" >&2; fail=1; }
done
grep -q "\[course\] Gate (Clone) dies" "$work/log.txt" || { echo "the gate never fell" >&2; fail=1; }
grep -q "\[course\] the last enemy fell: level won" "$work/log.txt" || { echo "the course was not won" >&2; fail=1; }
if grep -qi "error" "$work/log.txt"; then echo "errors in the log" >&2; grep -i "error" "$work/log.txt" | head -5 >&2; fail=1; fi
if [ "$fail" != 0 ]; then grep "\[course\]" "$work/log.txt" >&2; exit 1; fi
echo "creatures: $(grep -c '\[course\].* attacks' "$work/log.txt") attackers, $(grep -c '\[course\].* dies' "$work/log.txt") deaths"
