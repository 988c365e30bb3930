#!/usr/bin/env bash
# Every include inside engine/ points down the layering written in ARCHITECTURE.md: a folder may
# include itself and the folders listed for it, nothing upward (game/, demo/, app/) or sideways.
set -u
cd "$(dirname "$0")/../.."

declare -A allowed=(
  [runtime]="runtime ui anim tilemap render tween audio physics input platform core"
  [tilemap]="tilemap render physics core"
  [ui]="ui anim render input core"
  [anim]="anim render core"
  [render]="render core"
  [tween]="tween core"
  [audio]="audio core"
  [physics]="physics core"
  [input]="input core"
  [platform]="platform core"
  [core]="core"
)

bad=0
while IFS= read -r file; do
  folder=$(echo "$file" | cut -d/ -f2)
  if [[ -z "${allowed[$folder]+x}" ]]; then
    echo "engine/$folder is not in the layering table (ARCHITECTURE.md and this script)"
    bad=1
    continue
  fi
  while IFS= read -r target; do
    top=$(echo "$target" | cut -d/ -f1)
    if [[ "$top" != engine ]]; then
      echo "$file includes \"$target\" (outside the engine)"
      bad=1
      continue
    fi
    sub=$(echo "$target" | cut -d/ -f2)
    if [[ " ${allowed[$folder]} " != *" $sub "* ]]; then
      echo "$file includes \"$target\" (engine/$folder may include: ${allowed[$folder]})"
      bad=1
    fi
  done < <(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\)".*/\1/p' "$file")
done < <(find engine -type f \( -name '*.h' -o -name '*.cpp' \) | sort)

if [[ $bad -ne 0 ]]; then
  echo "FAIL: includes against the engine's layering"
  exit 1
fi
echo "engine includes follow the layering"
