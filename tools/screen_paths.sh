#!/usr/bin/env bash
# Plays every scripted path of tools/paths/ headless and keeps what it shows: the final
# screenshot and the diagnostic log of each, in docs/paths/<path>.png and .log.
#   tools/screen_paths.sh [build/release/munchlane] [name ...]
# A script's first line "#options ..." holds its command-line options; "--returning" there
# starts from a returning player's preferences (best 5, throw guides done).
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
repo="$(cd "$here/.." && pwd)"
game="${1:-$repo/build/release/munchlane}"
shift || true
out="$repo/docs/paths"
mkdir -p "$out"
[ -x "$game" ] || { echo "screen_paths: no game binary at $game (build first)" >&2; exit 1; }

names=("$@")
if [ ${#names[@]} -eq 0 ]; then
  for f in "$here"/paths/*.txt; do names+=("$(basename "$f" .txt)"); done
fi

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
for name in "${names[@]}"; do
  script="$here/paths/$name.txt"
  [ -f "$script" ] || { echo "screen_paths: no path $script" >&2; exit 1; }
  read -r -a opts <<<"$(sed -n '1s/^#options//p' "$script")"
  data="$work/$name"
  mkdir -p "$data"
  args=()
  for o in "${opts[@]}"; do
    if [ "$o" = "--returning" ]; then
      printf 'munchlane-prefs 1\nint\tmaxScore\t5\nint\tfirstLeft\t0\nint\tfirstRight\t0\n' >"$data/prefs.txt"
    else
      args+=("$o")
    fi
  done
  SDL_AUDIODRIVER=dummy "$game" --headless --size 360x640 --data-dir "$data" --input "$script" \
    --log "$out/$name.log" --screenshot "$out/$name.png" "${args[@]}" 2>/dev/null
  command -v optipng >/dev/null && optipng -quiet -o2 "$out/$name.png"
  echo "screen_paths: $name -> docs/paths/$name.png, $name.log"
done
