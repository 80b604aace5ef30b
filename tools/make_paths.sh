#!/usr/bin/env bash
# Plays the full-screen ad paths headless with the scripted input in tools/paths/ and writes
# their logs and screenshots to docs/paths/ (small 360x640 frames, for looking at).
#   tools/make_paths.sh [path/to/munchlane]      (default: build/release/munchlane)
# Each run starts as a returning player (best score 5, the throw guides done).
set -euo pipefail
repo="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bin="${1:-$repo/build/release/munchlane}"
out="$repo/docs/paths"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$out"

# run NAME SECONDS [SCREENSHOT]: one headless run of tools/paths/NAME.txt on a fresh folder.
run() {
  local name="$1" seconds="$2" shot="${3:-}"
  local data="$work/$name-$seconds"
  mkdir -p "$data"
  printf 'munchlane-prefs 1\nint\tmaxScore\t5\nint\tfirstLeft\t0\nint\tfirstRight\t0\n' >"$data/prefs.txt"
  local args=(--headless --size 360x640 --scene play --data-dir "$data" --input "$repo/tools/paths/$name.txt"
              --seconds "$seconds" --log "$data/log.txt")
  [ -n "$shot" ] && args+=(--screenshot "$out/$shot")
  "$bin" "${args[@]}" 2>/dev/null
  if [ -z "$shot" ]; then cp "$data/log.txt" "$out/$name.log"; fi
}

# The interstitial shown on resume: held under the ad, then closed by its close button.
run ad-on-resume 7
run ad-on-resume 4 ad-on-resume-held.png
run ad-on-resume 4.6 ad-on-resume-closed.png
# The game-over interstitial: it closes by itself; the continue offer opens after it.
run ad-at-game-over 20
run ad-at-game-over 14 ad-at-game-over-offer.png
command -v optipng >/dev/null && optipng -quiet -o2 "$out"/*.png
echo "make_paths: wrote $(ls "$out" | wc -l) files into ${out#"$repo"/}"
