#!/usr/bin/env bash
# Rewrites the reference frames of the reference-screens test (tests/data/reference_screens/)
# from what the current build draws. Run it on the code whose look is the reference, before a
# change that must keep the pixels, or after a change of look that is meant.
#   tools/capture_reference_screens.sh [build dir, default build/release] [gtest filter]
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
repo="$(cd "$here/.." && pwd)"
build="${1:-$repo/build/release}"
filter="${2:-*}"
test="$build/tests/test_reference"
[ -x "$test" ] || { echo "capture_reference_screens: no $test (build first)" >&2; exit 1; }
MUNCHLANE_WRITE_REFERENCES=1 SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
  "$test" --gtest_filter="EveryScreen/ReferenceScreens.DrawsThePixelsOfTheReference/$filter"
if command -v optipng >/dev/null; then
  optipng -quiet -o2 "$repo"/tests/data/reference_screens/*.png
fi
du -ch "$repo"/tests/data/reference_screens/*.png | tail -1
