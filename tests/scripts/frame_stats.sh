#!/usr/bin/env bash
# Frame statistics of a headless level run: the file's shape, its frame count, the summary line;
# a statistics file that cannot be written ends the run at once with exit 1.
set -euo pipefail
build="$1"
game="$build/brassfang"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

"$game" --headless --scene MainGame --frames 90 --data-dir "$work/saves" --stats "$work/stats.json" \
  > "$work/out.txt" 2>&1 < /dev/null || { cat "$work/out.txt" >&2; fail "the level run with --stats failed"; }
grep -qE '^stats: 90 frames, simulation p50 [0-9.]+ p99 [0-9.]+ max [0-9.]+ us, physics p99 .*peak [0-9]+ kB$' \
  "$work/out.txt" || { cat "$work/out.txt" >&2; fail "no summary line"; }
python3 - "$work/stats.json" <<'PY'
import json, sys
stats = json.load(open(sys.argv[1]))
assert stats["frames"] == 90, stats["frames"]
assert isinstance(stats["peak_rss_kb"], int) and stats["peak_rss_kb"] > 0, stats["peak_rss_kb"]
steps = stats["steps"]
assert sorted(steps) == sorted(["simulation", "physics", "scripts", "animation", "rendering", "ui"]), sorted(steps)
for name, s in steps.items():
    assert sorted(s) == ["max_us", "p50_us", "p99_us"], (name, s)
    assert 0 <= s["p50_us"] <= s["p99_us"] <= s["max_us"], (name, s)
# A level steps its physics and runs its scripts every frame; headless draws nothing, so its
# rendering is a small part of the frame.
assert steps["physics"]["p50_us"] > 0 and steps["scripts"]["p50_us"] > 0, steps
assert steps["rendering"]["p50_us"] < steps["simulation"]["p50_us"], steps
# The simulation holds physics, scripts and animation.
for part in ("physics", "scripts", "animation"):
    assert steps["simulation"]["max_us"] >= steps[part]["p50_us"], (part, steps)
PY

code=0
"$game" --headless --scene MainGame --frames 5 --data-dir "$work/saves" --stats "$work/missing/dir/stats.json" \
  > "$work/out.txt" 2>&1 < /dev/null || code=$?
[ "$code" = 1 ] || { cat "$work/out.txt" >&2; fail "an unwritable statistics file exited $code, not 1"; }
grep -qF "Frame statistics \"$work/missing/dir/stats.json\" cannot be written" "$work/out.txt" \
  || { cat "$work/out.txt" >&2; fail "no clear line about the unwritable statistics file"; }
! grep -q "^stats:" "$work/out.txt" || fail "a run that could not write its statistics still summed them up"

code=0
"$game" --headless --frames 1 --stats > "$work/out.txt" 2>&1 < /dev/null || code=$?
[ "$code" = 2 ] && grep -qF "option --stats needs a value" "$work/out.txt" || fail "--stats without a file exited $code"
"$game" --help | grep -qF -- "--stats FILE.json" || fail "--help misses --stats"
echo "frame stats: ok"
