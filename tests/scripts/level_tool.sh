#!/usr/bin/env bash
# level_tool check: every shipped map (the zones and the test courses) passes; each map of a table of broken ones is reported with
# its fault and exit code 1; misuse exits 2.
# The table's maps live in tests/tilemap/data/checks with a rules file of their own, in which a
# SpriteRenderer stands in for a spawn point (its sprite names the enemy template, flipY marks
# the zone's last enemy), so the rules are tested without the enemies of the game.
set -uo pipefail
build="$1"
src="$(cd "$(dirname "$0")/../.." && pwd)"
tool="$build/level_tool"
fail=0

shipped=("$src"/data/levels/*.tmj "$src"/data/levels/courses/*.tmj)
out=$("$tool" check "${shipped[@]}" 2>&1)
rc=$?
if [[ $rc -ne 0 ]]; then
  echo "shipped maps: exit $rc"
  echo "$out"
  fail=1
fi

data="$src/tests/tilemap/data"
check() {  # map, expected exit code, expected text
  local out rc
  out=$("$tool" check --data "$data" "$data/checks/$1.tmj" 2>&1)
  rc=$?
  if [[ $rc -ne $2 ]] || ! grep -qF -- "$3" <<< "$out"; then
    echo "$1: exit $rc, expected $2 and \"$3\" in:"
    echo "$out"
    fail=1
  fi
}
check clean 0 "checks/clean.tmj: ok"
check unknown_class 1 'checks/unknown_class.tmj: object 5 (Ghost): unknown class "Level/Nope" (no such template)'
check wrong_type 1 'checks/wrong_type.tmj: object 5 (CP): property "CheckHeadPlayer.isCheckPoint": expected'
check unknown_property 1 'checks/unknown_property.tmj: object 5 (CP): property "CheckHeadPlayer.radius": unknown field "radius" of CheckHeadPlayer'
check no_player_start 1 'checks/no_player_start.tmj: map: no player start (an object of class "Level/PlayerStart")'
check unknown_enemy 1 'checks/unknown_enemy.tmj: object 3 (Spawn): spawns an unknown enemy "Ghost" (no template Enemies/Ghost and no enemy type of that name)'
check outside 1 'checks/outside.tmj: object 5 (Lost): outside the map'
check stop_zone_alone 1 'checks/stop_zone_alone.tmj: object 4 (Hold): a stop zone with no spawn point in range'
check no_last_enemy 1 "checks/no_last_enemy.tmj: map: no enemy marked as the zone's last (SpriteRenderer.flipY)"
check missing_tileset 1 'checks/missing_tileset.tmj: tileset (../levels/gone.tsj): missing tileset levels/gone.tsj'
check broken_json 1 'checks/broken_json.tmj: map: broken JSON'

# Misuse: no map, an unknown command or option, a map outside the data folder.
for args in "check" "verify x.tmj" "check --nope $data/checks/clean.tmj" "check --data $data $src/data/levels/zone1.tmj"; do
  # shellcheck disable=SC2086
  "$tool" $args > /dev/null 2>&1
  rc=$?
  if [[ $rc -ne 2 ]]; then
    echo "level_tool $args: exit $rc, expected 2"
    fail=1
  fi
done
# Several maps at once: faults of each, exit 1.
out=$("$tool" check --data "$data" "$data/checks/clean.tmj" "$data/checks/outside.tmj" 2>&1)
rc=$?
if [[ $rc -ne 1 ]] || ! grep -q "clean.tmj: ok" <<< "$out" || ! grep -q "outside the map" <<< "$out"; then
  echo "two maps: exit $rc"; echo "$out"; fail=1
fi
[[ $fail -eq 0 ]] && echo "level_tool: shipped maps clean, every broken map reported"
exit $fail
