#!/usr/bin/env bash
# From an empty data folder, one headless run of the start screen records the first start:
# "isFirstPlayGame" = "false", "sound" = 1, "NEW_USER" = 90, and "CheckInternet" = 1 once the
# connectivity probe (pointed at a local page) has answered.
set -euo pipefail
build="$1"
work=$(mktemp -d)
server_pid=""
cleanup() {
  if [ -n "$server_pid" ]; then kill "$server_pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT

# A local page for the probe on a free port; the port is written to a file once listening.
python3 - "$work/port" > "$work/server.log" 2>&1 <<'PY' &
import http.server, sys
class Page(http.server.BaseHTTPRequestHandler):
    def do_GET(self):
        body = b"ok"
        self.send_response(200)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)
    def log_message(self, *args):
        pass
server = http.server.HTTPServer(("127.0.0.1", 0), Page)
with open(sys.argv[1] + ".tmp", "w") as f:
    f.write(str(server.server_address[1]))
import os
os.rename(sys.argv[1] + ".tmp", sys.argv[1])
server.serve_forever()
PY
server_pid=$!
for _ in $(seq 100); do [ -s "$work/port" ] && break; sleep 0.05; done
port=$(cat "$work/port")

saves="$work/saves"
start() {
  "$build/brassfang" --headless --scene Start --frames 600 --data-dir "$saves" \
    --target android --probe-url "http://127.0.0.1:$port/probe" > "$work/run.log" 2>&1 || {
    cat "$work/run.log" >&2
    exit 1
  }
}
start

store="$saves/preferences.json"
check() {
  local key="$1" want="$2" got
  got=$("$build/prefs_tool" "$store" get "$key") || { echo "key $key missing" >&2; exit 1; }
  if [ "$got" != "$want" ]; then
    echo "$key = $got, expected $want" >&2
    exit 1
  fi
}
check isFirstPlayGame false
check sound 1
check NEW_USER 90
# Headless frames do not wait for real time: 600 of them pass in a few milliseconds, which can
# be sooner than a busy machine answers the probe. Until it has answered, every start asks again
# ("CheckInternet" stays 0), so the game is started again, a few times at most.
for _ in $(seq 20); do
  [ "$("$build/prefs_tool" "$store" get CheckInternet)" = 1 ] && break
  start
done
check CheckInternet 1
echo "first start recorded in $store"
