#!/usr/bin/env bash
# Makes the window icon: the left eater's face, 64x64, from its committed sprite.
# Needs ffmpeg. The PNG is committed, so building the game never runs this.
set -euo pipefail
repo="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
out="$repo/assets/sprites/app/icon.png"
mkdir -p "$(dirname "$out")"
ffmpeg -nostdin -loglevel error -y -i "$repo/assets/sprites/game/eaterA_normal.png" \
  -vf "scale=64:64:flags=lanczos,format=rgba" "$out"
command -v optipng >/dev/null && optipng -quiet -o5 "$out"
echo "make_icon: wrote ${out#"$repo"/}"
