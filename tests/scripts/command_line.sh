#!/usr/bin/env bash
# The game's command line as a new player meets it: help, version, bad options and values, an
# unknown scene, no display, an unwritable recording, and log lines that reach a pipe at once.
set -euo pipefail
build="$1"
game="$build/brassfang"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# expect CODE TEXT ARGS...: exit code CODE and TEXT somewhere in the output.
expect() {
  local code="$1" text="$2"
  shift 2
  local got=0
  "$game" --data-dir "$work/saves" "$@" > "$work/out.txt" 2>&1 < /dev/null || got=$?
  [ "$got" = "$code" ] || { cat "$work/out.txt" >&2; fail "$* exited $got, not $code"; }
  grep -qF -- "$text" "$work/out.txt" || { cat "$work/out.txt" >&2; fail "$* did not print: $text"; }
}

expect 0 "--frames N" --help
grep -qF -- "--lang 0|1" "$work/out.txt" || fail "--help misses the game's options"
grep -qE "^Scenes: .*Start.*EngineDemo" "$work/out.txt" || fail "--help misses the scene names"
expect 0 "brassfang 0." --version

expect 2 "unknown option --framez" --headless --framez 3
grep -qF "usage: brassfang" "$work/out.txt" || fail "an unknown option shows no usage line"
expect 2 "option --frames needs a value" --headless --frames
expect 2 "usage: brassfang" --headless --frames
expect 2 "option --frames needs a whole number" --headless --frames 1e12
expect 2 "option --seed needs a whole number" --headless --seed -1
expect 2 "option --size needs WIDTHxHEIGHT" --headless --size 100000x100000
expect 2 "option --dt needs a number" --headless --dt nan
expect 2 "--lang expects 0" --headless --lang 7

expect 2 'no scene named "Nowhere"; the scenes are: ' --headless --scene Nowhere --frames 1
expect 2 'no scene named "Nowhere"' --scene Nowhere --frames 1

# No display: one clear line and exit 1, not a hidden process.
SDL_VIDEODRIVER=no_such_driver expect 1 "No display (video could not start" --scene EngineDemo --frames 1
[ "$(grep -c "No display\|Renderer:" "$work/out.txt")" = 1 ] || { cat "$work/out.txt" >&2; fail "more than one line about the display"; }

# No display server at all: SDL would fall back to a driver that shows nothing; that is no
# display too.
env -u DISPLAY -u WAYLAND_DISPLAY -u XDG_RUNTIME_DIR -u SDL_VIDEODRIVER \
  "$game" --data-dir "$work/saves" --scene EngineDemo --frames 1 > "$work/out.txt" 2>&1 < /dev/null && got=0 || got=$?
[ "$got" = 1 ] || { cat "$work/out.txt" >&2; fail "no display server: exit $got, not 1"; }
grep -qF "No display (" "$work/out.txt" || { cat "$work/out.txt" >&2; fail "no display server: no clear line"; }

expect 1 "Input recording cannot be written" --headless --scene EngineDemo --frames 1 --record "$work/missing/dir/rec.json"
expect 0 "" --headless --scene EngineDemo --frames 2 --record "$work/rec.json"
[ -s "$work/rec.json" ] || fail "the recording was not written"

# Log lines reach a pipe as they are written: a run killed early has still said something.
"$game" --headless --scene EngineDemo --seconds 1000000 --data-dir "$work/saves" 2>/dev/null > "$work/pipe.txt" &
pid=$!
sleep 3
kill -9 "$pid" 2>/dev/null || true
wait "$pid" 2>/dev/null || true
[ -s "$work/pipe.txt" ] || fail "no log line reached the pipe before the run was killed"
echo "command line: ok"
