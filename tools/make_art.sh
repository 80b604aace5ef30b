#!/usr/bin/env bash
# Regenerates every sprite of Munch Lane.
#   1. tools/art/gen_svg.py writes the vector sources into tools/art/svg/
#   2. rsvg-convert renders each one to assets/sprites/<same path>.png
# Needs python3, rsvg-convert (Debian: librsvg2-bin), ffmpeg (only to keep the
# few opaque images RGBA) and, for the title logos, the DejaVu, Noto Sans CJK and
# Noto Kufi Arabic fonts.
# The PNGs are committed, so building the game never runs this.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
repo="$(cd "$here/.." && pwd)"
svg_dir="$here/art/svg"
out_dir="$repo/assets/sprites"

command -v rsvg-convert >/dev/null || { echo "make_art: rsvg-convert not found (package librsvg2-bin)" >&2; exit 1; }
command -v ffmpeg >/dev/null || { echo "make_art: ffmpeg not found" >&2; exit 1; }

rm -rf "$svg_dir"
python3 "$here/art/gen_svg.py" "$svg_dir"

count=0
while IFS= read -r -d '' svg; do
  rel="${svg#"$svg_dir"/}"
  png="$out_dir/${rel%.svg}.png"
  mkdir -p "$(dirname "$png")"
  # Size comes from the SVG's own width/height, so the PNG is pixel exact.
  rsvg-convert --format=png --output="$png" "$svg"
  # Fully opaque images come out as plain RGB; keep every sprite RGBA so the
  # engine can treat them all alike.
  if [ "$(od -An -tu1 -j25 -N1 "$png" | tr -d ' ')" != 6 ]; then
    ffmpeg -nostdin -loglevel error -y -i "$png" -pix_fmt rgba "$png.tmp.png"
    mv "$png.tmp.png" "$png"
  fi
  count=$((count + 1))
done < <(find "$svg_dir" -name '*.svg' -print0 | sort -z)

echo "make_art: rendered $count sprites into ${out_dir#"$repo"/}"
