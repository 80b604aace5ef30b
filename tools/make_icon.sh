#!/usr/bin/env bash
# Regenerates the application icon from the game's own vector art.
#   1. tools/icon/gen_icon.py writes packaging/icons/munchlane.svg (installed as the scalable icon)
#   2. rsvg-convert renders it at each hicolor size into packaging/icons/munchlane-<N>.png
#   3. the 256 px one is copied to assets/icons/munchlane-256.png, where the game finds its window icon
# Needs python3, rsvg-convert (Debian: librsvg2-bin) and optipng. The outputs are committed.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
repo="$(cd "$here/.." && pwd)"
out="$repo/packaging/icons"

for tool in rsvg-convert optipng; do
  command -v "$tool" >/dev/null || { echo "make_icon: $tool not found" >&2; exit 1; }
done

mkdir -p "$out" "$repo/assets/icons"
python3 "$here/icon/gen_icon.py" "$out/munchlane.svg"
for size in 16 24 32 48 64 128 256 512; do
  rsvg-convert --width="$size" --height="$size" --output="$out/munchlane-$size.png" "$out/munchlane.svg"
  optipng -quiet -o5 -strip all "$out/munchlane-$size.png"
done
cp "$out/munchlane-256.png" "$repo/assets/icons/munchlane-256.png"
echo "make_icon: wrote packaging/icons/ and assets/icons/munchlane-256.png"
