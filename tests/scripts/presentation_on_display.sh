#!/usr/bin/env bash
# The two window presentations on a virtual X display: the software one loads no GL library,
# both show the same picture, and the game logs its choice once.
set -euo pipefail
BUILD=$1
command -v xvfb-run >/dev/null || { echo "xvfb-run is missing (scripts/setup.sh installs it)"; exit 1; }
ondisplay() { env -u SDL_VIDEODRIVER BRASS_DISPLAY_TESTS=1 xvfb-run -a -s "-screen 0 1280x800x24" "$@"; }
for t in PresentationOnDisplay.SoftwareLoadsNoGl PresentationOnDisplay.GlAndSoftwareLookTheSame; do
  ondisplay "$BUILD/test_render" --gtest_filter="$t" --gtest_brief=1
done
for p in software gl; do
  log=$(ondisplay "$BUILD/brassfang" --renderer "$p" --frames 3 --silent --data-dir "$(mktemp -d)" 2>&1)
  n=$(grep -c "presentation through" <<<"$log" || true)
  [ "$n" = 1 ] || { echo "--renderer $p: the choice was logged $n times:"; echo "$log"; exit 1; }
  grep -q ", $p presentation through" <<<"$log" || { echo "--renderer $p not taken:"; echo "$log"; exit 1; }
done
echo "presentation_on_display: ok"
