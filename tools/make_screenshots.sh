#!/usr/bin/env bash
# Makes docs/screenshots/<screen>-<W>x<H>.png: every screen of the game at a portrait, a
# landscape and a square size, from headless runs of the release build driven by the input
# scripts in tools/screenshots/ (one per screen; the file says how the screen is reached).
#   tools/make_screenshots.sh [path/to/munchlane]
# Each run starts from its own data folder as a returning player (best score 22, throw guides
# done). The PNGs are shrunk with pngquant (or optipng) to stay small enough to commit.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
repo="$(cd "$here/.." && pwd)"
game="${1:-$repo/build/release/munchlane}"
out_dir="$repo/docs/screenshots"
max_bytes=$((400 * 1024))
sizes=(720x1280 1280x720 1000x1000)
# screen:scene:options — the game's screens start in the game scene itself; logo and offline
# start where a plain launch does.
screens=(logo:logo: offline:start:--offline menu:play: interstitial:play: play:play:--autoplay
  pause:play: gameover:play: overview:play:)

[ -x "$game" ] || { echo "make_screenshots: $game not found (build the release preset first)" >&2; exit 1; }
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$out_dir"

shrink() {
  if command -v pngquant >/dev/null; then
    pngquant --quality=70-95 --speed 1 --strip --force --output "$1" "$1"
  elif command -v optipng >/dev/null; then
    optipng -quiet -o2 "$1"
  fi
}

for size in "${sizes[@]}"; do
  for entry in "${screens[@]}"; do
    IFS=: read -r screen scene options <<<"$entry"
    data="$work/$screen-$size"
    mkdir -p "$data"
    printf 'munchlane-prefs 1\nint\tmaxScore\t22\nint\tfirstLeft\t0\nint\tfirstRight\t0\n' >"$data/prefs.txt"
    png="$out_dir/$screen-$size.png"
    # shellcheck disable=SC2086  # options are whole words
    "$game" --headless --size "$size" --data-dir "$data" --scene "$scene" $options \
      --input "$here/screenshots/$screen.txt" --seconds 60 --screenshot "$png" --log "$data/log.txt" 2>/dev/null
    shrink "$png"
    bytes=$(stat -c %s "$png")
    if [ "$bytes" -gt "$max_bytes" ]; then
      echo "make_screenshots: $png is $bytes bytes, over $max_bytes" >&2
      exit 1
    fi
    echo "make_screenshots: ${png#"$repo"/} ($((bytes / 1024)) KB)"
  done
done
