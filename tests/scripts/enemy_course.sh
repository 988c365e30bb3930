#!/usr/bin/env bash
# The enemy test course, headless: every infantry type, the turret and the gun emplacement is
# seen attacking and dying, the dummy dies, and the gate (the course's last enemy) wins it.
set -euo pipefail
build="$1"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$build/brassfang" --headless --scene EnemyCourse --seconds 140 --seed 3 --data-dir "$work/saves" \
  --target editor --lang 1 > "$work/log.txt" 2>&1
fail=0
for enemy in Soldier01 Grenadier_Soldier Soldier03 Pistol_Soldier Soldier05 Captain AutomaticGun Masknell Shobu \
             Girida Tara D-Cokka; do
  grep -q "\[course\] $enemy (Clone) attacks" "$work/log.txt" || { echo "$enemy never attacked" >&2; fail=1; }
  grep -q "\[course\] $enemy (Clone) dies" "$work/log.txt" || { echo "$enemy never died" >&2; fail=1; }
done
for enemy in Predator Gate; do
  grep -q "\[course\] $enemy (Clone) dies" "$work/log.txt" || { echo "$enemy never died" >&2; fail=1; }
done
grep -q "\[course\] the last enemy fell: level won" "$work/log.txt" || { echo "the course was not won" >&2; fail=1; }
if [ "$fail" != 0 ]; then grep "\[course\]" "$work/log.txt" >&2; exit 1; fi
echo "course: $(grep -c '\[course\].* attacks' "$work/log.txt") attackers, $(grep -c '\[course\].* dies' "$work/log.txt") deaths"
