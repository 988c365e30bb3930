#!/usr/bin/env bash
# Sets up, builds (release) and starts the game. Extra arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DBRASS_TESTS=OFF -DBRASS_BENCH=OFF >/dev/null
cmake --build build/release --target brassfang
exec ./build/release/brassfang "$@"
