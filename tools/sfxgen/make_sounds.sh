#!/bin/bash
# Regenerates the game's sounds in data/audio:
#   - every effect and both themes from sfxgen (seeded, so the files come out the same each run),
#   - the themes encoded to Ogg Vorbis with sox (a tenth of the WAV size),
#   - the voice lines "Go!" and "I'm ready" spoken by espeak-ng in two voices (index 0 male,
#     1 female, the "sex" preference), cleaned and levelled with sox,
# then prints the levels of everything it wrote. sox runs with -R (repeatable random numbers) and
# the voices with -D (no dither), so a rerun gives the same files.
#
#   tools/sfxgen/make_sounds.sh [path/to/sfxgen]
# Without an argument the generator is compiled on the fly (it needs nothing but the C++ library).
set -euo pipefail

root=$(cd "$(dirname "$0")/../.." && pwd)
out="$root/data/audio"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

sfxgen=${1:-}
if [ -z "$sfxgen" ]; then
  sfxgen="$work/sfxgen"
  c++ -std=c++20 -O2 "$root"/tools/sfxgen/*.cpp -o "$sfxgen"
fi
for tool in sox espeak-ng; do
  command -v "$tool" > /dev/null || { echo "make_sounds: $tool is needed" >&2; exit 1; }
done

mkdir -p "$out"
echo "== effects and themes"
"$sfxgen" --out "$out"

echo "== themes to Ogg Vorbis"
for theme in LevelTheme MenuTheme; do
  sox -R "$out/$theme.wav" -C 4 "$out/$theme.ogg"
  sox "$out/$theme.ogg" -b 16 "$work/$theme.decoded.wav"
  rm "$out/$theme.wav"
done

echo "== voice lines"
# espeak-ng voice, pitch (0-99) and speed (words per minute) per voice index.
voices=("en-us+m3 38 150" "en-us+f3 62 155")
speak() {  # index, text, file name
  read -r voice pitch speed <<< "${voices[$1]}"
  espeak-ng -v "$voice" -p "$pitch" -s "$speed" -w "$work/raw.wav" "$2"
  # Mono 22050 Hz 16-bit; no rumble; leading and trailing silence trimmed; a 5 ms fade at each
  # end; peak at -3 dBFS.
  sox -R -D "$work/raw.wav" -r 22050 -c 1 -b 16 "$out/$3.wav" highpass 90 \
    silence 1 0.005 0.3% fade t 0.005 reverse silence 1 0.005 0.3% fade t 0.005 reverse gain -n -3
}
for i in 0 1; do
  speak "$i" "Go!" "Go_$i"
  speak "$i" "I'm ready!" "ImReady_$i"
done

echo "== levels"
"$sfxgen" --analyse "$out"/*.wav "$work"/*.decoded.wav
du -ch "$out"/*.wav "$out"/*.ogg | tail -1
