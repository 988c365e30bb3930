#!/usr/bin/env bash
# Headless runs of the WeChat target against the local analytics collector: the collector's
# lines show the login of the first run (with the WeChat login code) and of the second (with the
# user id the first one got, and no code), every report in the wire form. The first run clicks
# its way from the start screen (Play) through the zone map (Play on zone 1) into the first level, whose
# play screen reports the level start.
set -euo pipefail
build="$1"
work=$(mktemp -d)
collector_pid=""
cleanup() {
  if [ -n "$collector_pid" ]; then kill "$collector_pid" 2>/dev/null || true; wait "$collector_pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT

"$build/analytics_collector" --port 0 --out "$work/reports.jsonl" > "$work/collector.out" 2> "$work/collector.log" &
collector_pid=$!
url=""
for _ in $(seq 200); do
  url=$(sed -n 's/^listening on //p' "$work/collector.out")
  [ -n "$url" ] && break
  sleep 0.05
done
[ -n "$url" ] || { echo "the collector did not start"; cat "$work/collector.log"; exit 1; }

run() {
  "$build/brassfang" --headless --target wechat --analytics-url "$url" --data-dir "$work/saves" "$@" \
    >> "$work/run.log" 2>&1 || { echo "brassfang failed: $*"; tail -40 "$work/run.log"; exit 1; }
}
# Window pixels (y down) at 1280x720 of the start screen's Play, the daily board's Claim (a second
# tap closes the board, which covers the map on the first visit of a day) and the zone map's Play
# (zone 1).
play="[640,387]"; claim="[640,527]"; zone1="[860,587]"
cat > "$work/to_level.json" <<JSON
{"events":[{"frame":10,"pointer":$play,"down":true},{"frame":11,"pointer":$play,"down":false},
           {"frame":100,"pointer":$claim,"down":true},{"frame":101,"pointer":$claim,"down":false},
           {"frame":120,"pointer":$claim,"down":true},{"frame":121,"pointer":$claim,"down":false},
           {"frame":170,"pointer":$zone1,"down":true},{"frame":171,"pointer":$zone1,"down":false}]}
JSON
# The start screen starts the SDK, which logs in; then the first level is played for a while.
run --scene Start --frames 400 --size 1280x720 --lang 1 --input "$work/to_level.json" --dump "$work/first.dump.json"
run --scene Start --seconds 5 --dt 0.05

fail() { echo "$1"; echo "--- collector"; cat "$work/collector.log"; echo "--- reports"; cat "$work/reports.jsonl" 2>/dev/null; exit 1; }
grep -q '"path":"as/login/v2"' "$work/reports.jsonl" 2>/dev/null || fail "no login reached the collector"
grep '"path":"as/login/v2"' "$work/reports.jsonl" | head -1 | grep -q '"wx_code":"' || fail "the first login carries no login code"
if grep -q 'rejected:' "$work/collector.log"; then fail "the collector turned reports away"; fi
grep -q '"scene": "MainGame"' "$work/first.dump.json" || fail "clicking Play and Play did not reach MainGame (were the buttons moved?)"
grep -q '"path":"ae/glevel".*"level_id":1,"status":1,' "$work/reports.jsonl" || fail "no level start of level 1"
[ "$(grep -c '"path":"as/login/v2"' "$work/reports.jsonl")" = 2 ] || fail "expected one login per run"
grep '"path":"as/login/v2"' "$work/reports.jsonl" | sed -n 2p | grep -q '"uid":1001,' || fail "the second login carries no user id"
if grep '"path":"as/login/v2"' "$work/reports.jsonl" | sed -n 2p | grep -q '"wx_code"'; then fail "the second login asked for a code again"; fi
echo "ok"
