#!/usr/bin/env bash
# Regenerates the two sample ad videos of assets/OrvoAds/videos/ with FFmpeg's own encoders
# (MPEG-4 part 2 video, AAC audio, MP4 with the index up front), from the ad art that
# make_ad_art.sh renders (run that first after changing the art):
#   froghop_icon.mp4      200x200, 4 s loop, silent: the Frog Hop icon bobbing over a
#                         background whose hue turns once per loop
#   bossbites_reward.mp4  360x640, 6 s: the Boss Bites icon bouncing over moving stripes,
#                         its name and a "watch to win" line, with a little tune
# Needs ffmpeg with drawtext and the DejaVu fonts. The outputs are committed.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
repo="$(cd "$here/.." && pwd)"
ads="$repo/assets/OrvoAds"
command -v ffmpeg >/dev/null || { echo "make_ad_videos: ffmpeg not found" >&2; exit 1; }
font="$(fc-match -f '%{file}' 'DejaVu Sans:bold')"
mkdir -p "$ads/videos"
same=(-movflags +faststart -map_metadata -1 -fflags +bitexact -flags:v +bitexact -flags:a +bitexact)

ffmpeg -hide_banner -loglevel error -y \
  -f lavfi -i "color=c=0x3DB8FF:s=200x200:r=25:d=4" \
  -loop 1 -framerate 25 -t 4 -i "$ads/icons/froghop.png" \
  -filter_complex "[0:v]hue=h=90*t[bg];[1:v]scale=168:168[f];[bg][f]overlay=x=16:y='16+10*sin(2*PI*t/2)',format=yuv420p[v]" \
  -map "[v]" -an -c:v mpeg4 -b:v 100k -g 25 -bf 0 "${same[@]}" "$ads/videos/froghop_icon.mp4"

ffmpeg -hide_banner -loglevel error -y \
  -f lavfi -i "color=c=0x6D3FB8:s=360x640:r=25:d=6" \
  -loop 1 -framerate 25 -t 6 -i "$ads/icons/bossbites.png" \
  -f lavfi -i "sine=frequency=523:sample_rate=44100:duration=6,volume=0.3" \
  -filter_complex "[0:v]drawbox=x='mod(t*120,360)-60':y=0:w=60:h=640:color=0xB48AF0@0.5:t=fill,drawbox=x='mod(t*120+180,360)-60':y=0:w=60:h=640:color=0xB48AF0@0.5:t=fill,drawtext=fontfile=$font:text='Boss Bites':fontsize=52:fontcolor=white:borderw=6:bordercolor=0x4A3B52:x=(w-text_w)/2:y=70,drawtext=fontfile=$font:text='Watch to win!':fontsize=34:fontcolor=0xFFE07A:borderw=4:bordercolor=0x4A3B52:x=(w-text_w)/2:y=520[bg];[1:v]scale=240:240[b];[bg][b]overlay=x=60:y='200+40*abs(sin(PI*t))',format=yuv420p[v]" \
  -map "[v]" -map 2:a -c:v mpeg4 -b:v 200k -maxrate 260k -bufsize 520k -g 50 -bf 0 -c:a aac -b:a 32k -ac 1 "${same[@]}" \
  "$ads/videos/bossbites_reward.mp4"

ls -l "$ads/videos"
