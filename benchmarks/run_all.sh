#!/usr/bin/env bash
# Runs every performance figure of the game and prints them as one table, each next to its
# bare-SDL baseline measured in the same run, with the goal beside it.
#   benchmarks/run_all.sh [build dir, default build/release]
# Window figures need a display: without DISPLAY an Xvfb of our own is started (package xvfb).
# $MUNCHLANE_GAME may name another build of the game for the whole-run figures.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
repo="$(cd "$here/.." && pwd)"
bench="${1:-$repo/build/release}/benchmarks"
[ -x "$bench/bench_play_frame" ] || { echo "run_all: no benchmarks in $bench (build first)" >&2; exit 1; }
out="$(mktemp -d)"
xvfb=""
cleanup() {
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null
  rm -rf "$out"
}
trap cleanup EXIT
if [ -z "${DISPLAY:-}" ] && command -v Xvfb >/dev/null; then
  for n in $(seq 90 120); do
    [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] || { display=":$n"; break; }
  done
  Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
  xvfb=$!
  export DISPLAY="$display"
  sleep 1
fi
export SDL_AUDIODRIVER=dummy

for b in play_frame showcase_frame present_paths start_first_frame exec_to_menu autoplay_hour allocations_per_frame run_footprint; do
  echo "run_all: $b ..." >&2
  "$bench/bench_$b" --benchmark_repetitions="${REPETITIONS:-3}" --benchmark_out="$out/$b.json" \
    --benchmark_out_format=json >/dev/null 2>"$out/$b.err" || echo "run_all: $b failed (see its output)" >&2
done

python3 - "$out" <<'PY'
import json, os, statistics, sys
out = sys.argv[1]
runs = {}
for f in os.listdir(out):
    if not f.endswith(".json"):
        continue
    try:
        data = json.load(open(os.path.join(out, f)))
    except ValueError:
        continue
    for b in data.get("benchmarks", []):
        if b.get("run_type") != "iteration" or b.get("error_occurred"):
            continue
        runs.setdefault(b["run_name"].split("/")[0], []).append(b)

def med(name, key="real_time"):
    rs = runs.get(name)
    if not rs:
        return None
    return statistics.median(r[key] for r in rs)

def ms(name):
    return med(name)

rows = [
    ("drawn play frame 720x1280 (ms)", ms("BM_PlayFrame"), ms("BM_PlayFrameReplayedBare"), "same SDL calls bare", "<= 1.6"),
    ("drawn play frame 720x1280 (ms)", ms("BM_PlayFrame"), ms("BM_PlayFrameStretchedEachDraw"), "without scaled copies", ""),
    ("drawn play frame 542x942, a window's size (ms)", ms("BM_WindowSizedPlayFrame"), ms("BM_WindowSizedPlayFrameReplayedBare"), "same SDL calls bare", ""),
    ("drawn play frame 542x942, a window's size (ms)", ms("BM_WindowSizedPlayFrame"), ms("BM_WindowSizedPlayFrameStretchedEachDraw"), "without scaled copies", ""),
    ("showcase frame (ms)", ms("BM_ShowcaseFrame"), ms("BM_ShowcaseReplayedBare"), "same SDL calls bare", "<= 7"),
    ("showcase frame (ms)", ms("BM_ShowcaseFrame"), ms("BM_ShowcaseFrameStretchedEachDraw"), "without scaled copies", ""),
    ("present 720x1280, window surface vs GL (ms)", ms("BM_PresentThroughWindowSurface"), ms("BM_PresentThroughGl"), "GL texture path", ""),
    ("start to first frame, headless (ms)", ms("BM_StartToFirstFrame"), ms("BM_BareSdlTtfFontconfigStart"), "SDL+ttf+fontconfig start", "<= 1.5x bare"),
    ("exec to the menu on screen, window (ms)", ms("BM_ExecToMenuOnScreen"), ms("BM_ExecToBareSdlWindowOnScreen"), "bare SDL window, one PNG", "<= 150"),
    ("exec to the menu on screen, silent sound server (ms)", ms("BM_ExecToMenuWithASoundServerThatNeverAnswers"), ms("BM_ExecToBareSdlWindowOnScreen"), "bare SDL window, one PNG", "no slow probe"),
    ("exec to a plain start's first frame, window (ms)", ms("BM_ExecToFirstFrameOfAPlainStart"), ms("BM_ExecToBareSdlWindowOnScreen"), "bare SDL window, one PNG", ""),
    ("one hour of headless autoplay (ms)", ms("BM_OneHourOfAutoplay"), None, "", "<= 360"),
    ("our new per drawn frame", med("BM_AllocationsPerDrawnFrame", "new_per_frame"), None, "", "0"),
    ("malloc in SDL/C libs per drawn frame", med("BM_AllocationsPerDrawnFrame", "c_malloc_per_frame"), None, "", "reported"),
    ("our new per headless frame", med("BM_SteadyStateFrameOfPlay", "allocs_per_frame"), None, "", "0"),
    ("malloc in SDL/C libs per headless frame", med("BM_SteadyStateFrameOfPlay", "c_malloc_per_frame"), None, "", "reported"),
    ("idle menu frame, drawn (ms)", ms("BM_IdleMenuFrame"), None, "", ""),
    ("window menu, CPU % of a core", med("BM_WindowMenu", "cpu_percent"), med("BM_BareSdlWindow", "cpu_percent"), "bare SDL window", "<= 3"),
    ("window play, CPU % of a core", med("BM_WindowPlay", "cpu_percent"), med("BM_BareSdlWindow", "cpu_percent"), "bare SDL window", "<= 30"),
    ("window menu, peak RSS (MiB)", med("BM_WindowMenu", "peak_MiB"), med("BM_BareSdlWindow", "peak_MiB"), "bare SDL window", "<= 80"),
    ("window play, peak RSS (MiB)", med("BM_WindowPlay", "peak_MiB"), med("BM_BareSdlWindow", "peak_MiB"), "bare SDL window", "<= 80"),
    ("headless 300 s play, peak RSS (MiB)", med("BM_Headless300s", "peak_MiB"), None, "", ""),
    ("headless menu, drawn once, peak RSS (MiB)", med("BM_HeadlessMenu", "peak_MiB"), None, "", ""),
    ("--help, peak RSS (MiB)", med("BM_HelpOnly", "peak_MiB"), None, "", ""),
]
def fmt(v):
    return "-" if v is None else ("%.3f" % v if abs(v) < 10 else "%.1f" % v)
print("| figure | ours | baseline | ratio | baseline is | goal |")
print("|---|---|---|---|---|---|")
for name, ours, base, what, goal in rows:
    ratio = "%.2fx" % (ours / base) if ours is not None and base else "-"
    print("| %s | %s | %s | %s | %s | %s |" % (name, fmt(ours), fmt(base), ratio, what, goal))
PY
