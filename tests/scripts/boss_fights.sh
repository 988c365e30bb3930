#!/usr/bin/env bash
# Each boss in its arena, headless: the course runner walks up, watches the boss attack, and
# shoots it down; the boss must attack, die, and win the level as the zone's last enemy.
set -euo pipefail
build="$1"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail=0
for boss in Boss_01 Boss3 EggBoss EggBoss_02 BattleTank FlyingFortress; do
  log="$work/$boss.txt"
  "$build/brassfang" --headless --scene "BossArena_$boss" --seconds 70 --seed 7 --data-dir "$work/saves_$boss" \
    --target editor --lang 1 > "$log" 2>&1 || { echo "$boss: the run failed" >&2; tail -5 "$log" >&2; fail=1; continue; }
  ok=1
  grep -q "\[course\] $boss (Clone) attacks" "$log" || { echo "$boss never attacked" >&2; ok=0; }
  grep -q "\[course\] $boss (Clone) dies" "$log" || { echo "$boss never died" >&2; ok=0; }
  grep -q "\[course\] the last enemy fell: level won" "$log" || { echo "$boss: the level was not won" >&2; ok=0; }
  if grep -qi "error" "$log"; then echo "$boss: errors in the log" >&2; grep -i "error" "$log" | head -5 >&2; ok=0; fi
  if [ "$ok" = 1 ]; then
    echo "$boss: $(grep "\[course\] $boss (Clone) dies" "$log" | sed 's/.*dies at //'), $(grep -c 'the runner is hit' "$log") hits on the runner"
  else
    grep "\[course\]" "$log" | head -20 >&2
    fail=1
  fi
done
exit "$fail"
