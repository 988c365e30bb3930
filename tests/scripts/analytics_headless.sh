#!/usr/bin/env bash
# Headless runs of the WeChat target against the local analytics collector: the collector's
# lines show the login of the first run (with the WeChat login code) and of the second (with the
# user id the first one got, and no code), every report in the wire form.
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
# The start screen starts the SDK, which logs in.
run --scene Start --seconds 5 --dt 0.05
run --scene Start --seconds 5 --dt 0.05

fail() { echo "$1"; echo "--- collector"; cat "$work/collector.log"; echo "--- reports"; cat "$work/reports.jsonl" 2>/dev/null; exit 1; }
grep -q '"path":"as/login/v2"' "$work/reports.jsonl" 2>/dev/null || fail "no login reached the collector"
grep '"path":"as/login/v2"' "$work/reports.jsonl" | head -1 | grep -q '"wx_code":"' || fail "the first login carries no login code"
if grep -q 'rejected:' "$work/collector.log"; then fail "the collector turned reports away"; fi
[ "$(grep -c '"path":"as/login/v2"' "$work/reports.jsonl")" = 2 ] || fail "expected one login per run"
grep '"path":"as/login/v2"' "$work/reports.jsonl" | sed -n 2p | grep -q '"uid":1001,' || fail "the second login carries no user id"
if grep '"path":"as/login/v2"' "$work/reports.jsonl" | sed -n 2p | grep -q '"wx_code"'; then fail "the second login asked for a code again"; fi
echo "ok"
