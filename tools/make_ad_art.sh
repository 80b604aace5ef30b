#!/usr/bin/env bash
# Regenerates the pictures of the sample ad folder assets/OrvoAds/ (icons and inserts).
#   1. tools/art/gen_ad_svg.py writes the vector sources, built from the game's characters
#   2. rsvg-convert renders each to assets/OrvoAds/<same path>.png; pngquant keeps them small
# Needs python3, rsvg-convert (librsvg2-bin), pngquant, the DejaVu fonts. The PNGs are
# committed, so building the game never runs this.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
repo="$(cd "$here/.." && pwd)"
out_dir="$repo/assets/OrvoAds"
command -v rsvg-convert >/dev/null || { echo "make_ad_art: rsvg-convert not found (package librsvg2-bin)" >&2; exit 1; }
command -v pngquant >/dev/null || { echo "make_ad_art: pngquant not found" >&2; exit 1; }

svg_dir="$(mktemp -d)"
trap 'rm -rf "$svg_dir"' EXIT
python3 "$here/art/gen_ad_svg.py" "$svg_dir"
count=0
while IFS= read -r -d '' svg; do
  rel="${svg#"$svg_dir"/}"
  png="$out_dir/${rel%.svg}.png"
  mkdir -p "$(dirname "$png")"
  rsvg-convert --format=png --output="$png" "$svg"
  pngquant --force --skip-if-larger --quality=70-95 --output "$png" -- "$png" || true
  count=$((count + 1))
done < <(find "$svg_dir" -name '*.svg' -print0 | sort -z)
echo "make_ad_art: rendered $count pictures into ${out_dir#"$repo"/}"
