#!/usr/bin/env bash
# Sets up, builds with AddressSanitizer and UndefinedBehaviorSanitizer, and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake -S . -B build/asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DBRASS_SANITIZE=ON -DBRASS_BENCH=ON >/dev/null
cmake --build build/asan
ctest --test-dir build/asan --output-on-failure -j "$(nproc)"
