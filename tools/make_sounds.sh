#!/usr/bin/env bash
# Regenerates every sound of Munch Lane with sox synth voices.
#   effects: 16-bit 44.1 kHz mono WAV, peak-normalised to -3 dBFS
#   music:   music_loop.ogg, 8 bars at 150 bpm (exactly 12.8 s), loops seamlessly
# Needs sox with Ogg Vorbis support (Debian: sox libsox-fmt-all). The outputs are
# committed, so building the game never runs this.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
repo="$(cd "$here/.." && pwd)"
out="$repo/assets/sounds"
command -v sox >/dev/null || { echo "make_sounds: sox not found" >&2; exit 1; }

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$out"

# Same random numbers on every run, so regenerating leaves unchanged files alone.
export SOX_OPTS="-R"
RATE=44100
# Every intermediate file shares one 32-bit format so sox can mix and join
# freely; only the finished files are dithered down to 16 bits.
FMT=(-r "$RATE" -c 1 -b 32 -e signed-integer)
gen() { sox -r "$RATE" -c 1 -n "${FMT[@]}" "$@"; }   # gen OUT.wav effects...
finish() {                                             # finish IN.wav NAME
  sox "$1" -r "$RATE" -c 1 -b 16 "$out/$2.wav" gain -n -3
}

# ---------------------------------------------------------------------------
# Effects
# ---------------------------------------------------------------------------

# Carrot crunch: three bright noise crunches with a little thump each.
crunch() { # crunch OUT centre_hz length
  gen "$work/n.wav" synth "$3" whitenoise band "$2" 1400 tremolo 55 85 fade q 0.002 "$3" "$(echo "$3*0.8" | bc -l)"
  gen "$work/t.wav" synth "$3" sine 170:70 fade q 0.001 "$3" "$(echo "$3*0.9" | bc -l)"
  sox -m -v 0.6 "$work/n.wav" -v 0.4 "$work/t.wav" "$1"
}
crunch "$work/c1.wav" 2600 0.085
crunch "$work/c2.wav" 2000 0.075
crunch "$work/c3.wav" 2900 0.07
gen "$work/gap.wav" trim 0 0.035
sox "$work/c1.wav" "$work/gap.wav" "$work/c2.wav" "$work/gap.wav" "$work/c3.wav" "$work/eat1.wav" pad 0 0.04
finish "$work/eat1.wav" eat_type1

# Blueberry munch: two soft squishy "blup" pops, lower and rounder than the carrot.
blup() { # blup OUT from_hz to_hz
  gen "$work/p.wav" synth 0.11 sine "$2:$3" fade q 0.004 0.11 0.08
  gen "$work/s.wav" synth 0.11 pinknoise lowpass 900 fade q 0.01 0.11 0.09
  sox -m -v 0.7 "$work/p.wav" -v 0.3 "$work/s.wav" "$1"
}
blup "$work/b1.wav" 260 620
blup "$work/b2.wav" 220 520
gen "$work/gap2.wav" trim 0 0.05
sox "$work/b1.wav" "$work/gap2.wav" "$work/b2.wav" "$work/eat2.wav" pad 0 0.05
finish "$work/eat2.wav" eat_type2

# Wrong piece, kind 1: a cartoon bonk that drops in pitch.
gen "$work/w1a.wav" synth 0.38 sine 620:150 fade q 0.002 0.38 0.32
gen "$work/w1b.wav" synth 0.38 square 620:150 vol 0.5 lowpass 1800 fade q 0.002 0.38 0.3
sox -m -v 0.75 "$work/w1a.wav" -v 0.25 "$work/w1b.wav" "$work/w1.wav"
finish "$work/w1.wav" wrong_type1

# Wrong piece, kind 2: a low double buzz.
gen "$work/w2a.wav" synth 0.42 sawtooth 110 vol 0.5 lowpass 1600 tremolo 11 90 fade q 0.005 0.42 0.12
gen "$work/w2b.wav" synth 0.42 sawtooth 116.5 vol 0.5 lowpass 1600 tremolo 11 90 fade q 0.005 0.42 0.12
sox -m -v 0.7 "$work/w2a.wav" -v 0.7 "$work/w2b.wav" "$work/w2.wav"
finish "$work/w2.wav" wrong_type2

# Swap: a filtered-noise whoosh that sweeps up then down.
gen "$work/sw.wav" synth 0.8 pinknoise band -n 900 500 \
  bend 0.04,1400,0.2 0.25,-1100,0.18 trim 0.04 0.55 fade h 0.2 0.55 0.3
finish "$work/sw.wav" swap

# Boss full: a long low grumbling burp.
gen "$work/bf1.wav" synth 0.9 sawtooth 92:58 vol 0.5 tremolo 17 70 lowpass 520 fade q 0.03 0.9 0.45
gen "$work/bf2.wav" synth 0.9 square 46:30 vol 0.5 lowpass 300 fade q 0.03 0.9 0.5
gen "$work/bf3.wav" synth 0.9 brownnoise lowpass 400 tremolo 9 60 fade q 0.05 0.9 0.5
sox -m -v 0.6 "$work/bf1.wav" -v 0.3 "$work/bf2.wav" -v 0.25 "$work/bf3.wav" "$work/bf.wav" overdrive 6 vol 0.7
finish "$work/bf.wav" boss_full

# Eater full: a happy rising four-note chime.
i=0
chimes=()
for n in C5 E5 G5 C6; do
  gen "$work/ch_a$i.wav" synth 0.5 sine "$n" fade q 0.003 0.5 0.46
  gen "$work/ch_b$i.wav" synth 0.5 pluck "$n" fade q 0.001 0.5 0.4
  sox -m -v 0.55 "$work/ch_a$i.wav" -v 0.4 "$work/ch_b$i.wav" "$work/ch$i.wav" pad "$(echo "$i*0.085" | bc -l)" "$(echo "(3-$i)*0.085" | bc -l)"
  chimes+=("$work/ch$i.wav")
  i=$((i + 1))
done
sox -m "${chimes[@]}" "$work/chime.wav" vol 0.6 pad 0 0.15 reverb 30 50 60
sox "$work/chime.wav" "$work/chime_t.wav" trim 0 0.85 fade q 0 0.85 0.2
finish "$work/chime_t.wav" eater_full

# Burst: a pop with a sprinkle of high sparkles.
gen "$work/pop1.wav" synth 0.16 sine 190:55 fade q 0.001 0.16 0.14
gen "$work/pop2.wav" synth 0.06 whitenoise band 1300 900 fade q 0.001 0.06 0.05 pad 0 0.1
sox -m -v 0.55 "$work/pop1.wav" -v 0.45 "$work/pop2.wav" "$work/pop.wav" pad 0 0.54
sparks=("$work/pop.wav")
k=0
for spark in "0.05 2637" "0.12 3520" "0.19 3136" "0.27 4186" "0.34 3951" "0.43 4699"; do
  set -- $spark
  gen "$work/sp$k.wav" synth 0.09 sine "$2" fade q 0.001 0.09 0.08 pad "$1" "$(echo "0.61-$1" | bc -l)"
  sox "$work/sp$k.wav" "$work/spv$k.wav" vol 0.35
  sparks+=("$work/spv$k.wav")
  k=$((k + 1))
done
sox -m "${sparks[@]}" "$work/burst.wav" vol 0.6 reverb 20 50 40 fade q 0 0.7 0.15
finish "$work/burst.wav" burst

# UI click: a short soft tick.
gen "$work/ck1.wav" synth 0.02 sine 1700 fade q 0.0005 0.02 0.018
gen "$work/ck2.wav" synth 0.01 whitenoise vol 0.5 highpass 3000 fade q 0 0.01 0.009 pad 0 0.01
sox -m -v 0.7 "$work/ck1.wav" -v 0.3 "$work/ck2.wav" "$work/ck.wav" pad 0 0.08
finish "$work/ck.wav" click

# ---------------------------------------------------------------------------
# Music loop: melody + bass + soft drums, 150 bpm, one eighth note = 0.2 s.
# ---------------------------------------------------------------------------
E=0.2
# melody: NOTE:EIGHTHS, "r" is a rest
MELODY=(
  E5:1 G5:1 C6:2 G5:1 E5:1 G5:2
  A5:1 G5:1 E5:1 C5:1 D5:2 E5:2
  F5:1 A5:1 C6:2 A5:1 F5:1 A5:2
  G5:1 F5:1 E5:1 D5:1 B4:2 D5:2
  E5:1 G5:1 C6:2 D6:1 C6:1 G5:2
  A5:2 C6:1 A5:1 G5:2 E5:2
  F5:1 E5:1 F5:1 A5:1 G5:1 F5:1 E5:1 D5:1
  D5:2 G5:2 B4:2 r:2
)
# bass roots per bar (root, fifth below, octave above pattern)
BASS_ROOT=(C3 A2 F2 G2 C3 A2 F2 G2)
BASS_FIFTH=(G2 E2 C3 D3 G2 E2 C3 D3)
BASS_OCT=(C4 A3 F3 G3 C4 A3 F3 G3)

dur() { echo "$1*$E" | bc -l; }

mel=()
i=0
for item in "${MELODY[@]}"; do
  note="${item%%:*}"
  len="$(dur "${item##*:}")"
  f="$work/m$(printf %03d $i).wav"
  if [ "$note" = r ]; then
    gen "$f" trim 0 "$len"
  else
    gen "$work/ma.wav" synth "$len" pluck "$note" fade q 0.002 "$len" "$(echo "$len*0.5" | bc -l)"
    gen "$work/mb.wav" synth "$len" triangle "$note" fade q 0.004 "$len" "$(echo "$len*0.8" | bc -l)"
    sox -m -v 0.6 "$work/ma.wav" -v 0.25 "$work/mb.wav" "$f"
  fi
  mel+=("$f")
  i=$((i + 1))
done
sox "${mel[@]}" "$work/melody.wav"

bass=()
for bar in 0 1 2 3 4 5 6 7; do
  r="${BASS_ROOT[$bar]}"; v="${BASS_FIFTH[$bar]}"; o="${BASS_OCT[$bar]}"
  for note in "$r" "$o" "$v" "$o" "$r" "$o" "$v" "$o"; do
    f="$work/b${bar}_${#bass[@]}.wav"
    gen "$f" synth "$E" triangle "$note" vol 0.7 lowpass 900 fade q 0.004 "$E" 0.12
    bass+=("$f")
  done
done
sox "${bass[@]}" "$work/bass.wav"

gen "$work/kick.wav" synth "$E" sine 140:42 fade q 0.001 "$E" 0.18
gen "$work/snare.wav" synth 0.12 whitenoise band 1800 1400 fade q 0.001 0.12 0.1 pad 0 0.08
gen "$work/hat.wav" synth 0.04 whitenoise vol 0.5 highpass 7000 fade q 0 0.04 0.035 pad 0 0.16
drums=()
for bar in 0 1 2 3 4 5 6 7; do
  for slot in 0 1 2 3 4 5 6 7; do
    case $slot in
      0|4) drums+=("$work/kick.wav") ;;
      2|6) drums+=("$work/snare.wav") ;;
      *)   drums+=("$work/hat.wav") ;;
    esac
  done
done
sox "${drums[@]}" "$work/drums.wav"

sox -m -v 0.5 "$work/melody.wav" -v 0.45 "$work/bass.wav" -v 0.25 "$work/drums.wav" "$work/loop.wav"
# Play the loop twice through a light reverb and keep the second pass: its start
# already carries the tail of the end, so the file joins onto itself seamlessly.
sox "$work/loop.wav" "$work/loop.wav" "$work/loop2.wav"
sox "$work/loop2.wav" "${FMT[@]}" "$work/music.wav" vol 0.8 reverb 25 50 50 trim 12.8 gain -n -4
sox "$work/music.wav" -C 3 "$out/music_loop.ogg"

echo "make_sounds: wrote $(ls "$out" | wc -l) files into ${out#"$repo"/}"
