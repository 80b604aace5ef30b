#!/usr/bin/env bash
# Regenerates the sample videos with FFmpeg's own encoders (MPEG-4 part 2 video, AAC audio,
# MP4 container with the index up front), which every FFmpeg build decodes.
#   assets/videos/bars_small.mp4   320x180, 3 s, 30 fps
#   assets/videos/bars_720p.mp4    1280x720, 3 s, 30 fps
#   tests/data/video/tone_only.m4a 1 s of the tone and no picture at all
# Picture: eight colour bars over the top two thirds (white, yellow, cyan, green, magenta,
# red, blue, black, left to right), a dark strip below with a white square that crosses it
# once per loop. Sound: a 440 Hz tone. The outputs are committed: building never runs this.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
repo="$(cd "$here/.." && pwd)"
command -v ffmpeg >/dev/null || { echo "make_videos: ffmpeg not found" >&2; exit 1; }
mkdir -p "$repo/assets/videos" "$repo/tests/data/video"

SECONDS_LONG=3
BARS=(FFFFFF FFFF00 00FFFF 00FF00 FF00FF FF0000 0000FF 000000)

# make W H VIDEO_BITRATE OUT
make() {
  local w=$1 h=$2 rate=$3 out=$4
  local bar=$((w / 8)) top=$((h * 2 / 3)) side=$((h / 4))
  # The square's left edge runs from 0 to the right edge over one pass of the video.
  local chain="" i=0
  for c in "${BARS[@]}"; do
    chain+="drawbox=x=$((i * bar)):y=0:w=$bar:h=$top:color=0x$c:t=fill,"
    i=$((i + 1))
  done
  chain=${chain%,}
  ffmpeg -hide_banner -loglevel error -y \
    -f lavfi -i "color=c=0x202838:s=${w}x${h}:r=30:d=$SECONDS_LONG" \
    -f lavfi -i "sine=frequency=440:sample_rate=44100:duration=$SECONDS_LONG" \
    -f lavfi -i "color=c=white:s=${side}x${side}:r=30:d=$SECONDS_LONG" \
    -filter_complex "[0:v]$chain[bars];[bars][2:v]overlay=x='(W-w)*t/$SECONDS_LONG':y=$((top + (h - top - side) / 2)),format=yuv420p[v]" \
    -map "[v]" -map 1:a \
    -c:v mpeg4 -b:v "$rate" -g 30 -bf 0 -c:a aac -b:a 48k -ac 1 \
    -movflags +faststart -map_metadata -1 -fflags +bitexact -flags:v +bitexact -flags:a +bitexact \
    "$out"
}

make 320 180 120k "$repo/assets/videos/bars_small.mp4"
make 1280 720 450k "$repo/assets/videos/bars_720p.mp4"

ffmpeg -hide_banner -loglevel error -y \
  -f lavfi -i "sine=frequency=440:sample_rate=44100:duration=1" \
  -c:a aac -b:a 24k -ac 1 -movflags +faststart -map_metadata -1 -fflags +bitexact -flags:a +bitexact \
  "$repo/tests/data/video/tone_only.m4a"

ls -l "$repo/assets/videos" "$repo/tests/data/video"
