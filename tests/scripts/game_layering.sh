#!/usr/bin/env bash
# The game's own arrows from ARCHITECTURE.md: the publisher SDK builds on the engine only, the
# shell never reaches into the adverts (ads build on the shell; register_game.cpp is where every
# area's registration is called from), and nothing below the game includes it.
set -u
cd "$(dirname "$0")/../.."

includes() {  # file -> its quoted includes
  sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\)".*/\1/p' "$1"
}

bad=0
while IFS= read -r file; do
  while IFS= read -r target; do
    case "$target" in
      engine/* | game/publisher_sdk/*) ;;
      *) echo "$file includes \"$target\" (the publisher SDK builds on the engine only)"; bad=1 ;;
    esac
  done < <(includes "$file")
done < <(find game/publisher_sdk -type f \( -name '*.h' -o -name '*.cpp' \) | sort)

while IFS= read -r file; do
  [[ "$file" == game/shell/register_game.cpp ]] && continue
  if includes "$file" | grep -q '^game/ads/'; then
    echo "$file includes game/ads/ (the adverts build on the shell, not the other way)"
    bad=1
  fi
done < <(find game/shell -type f \( -name '*.h' -o -name '*.cpp' \) | sort)

while IFS= read -r file; do
  if includes "$file" | grep -q '^game/'; then
    echo "$file includes game/ (the engine and its demo know nothing of the game)"
    bad=1
  fi
done < <(find engine demo -type f \( -name '*.h' -o -name '*.cpp' \) | sort)

if [[ $bad -ne 0 ]]; then
  echo "FAIL: includes against the game's layering"
  exit 1
fi
echo "game includes follow the layering"
