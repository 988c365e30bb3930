#!/usr/bin/env bash
# The whole loop of the game on this build, headless from an empty data folder
# (scripts/meta_loop.sh): Start, zone 1 won by the autoplay pilot, mission 2 open, a weapon level
# bought, zone 2 started with it.
set -euo pipefail
build="$1"
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
bash "$(dirname "$0")/../../scripts/meta_loop.sh" "$build" "$out"
