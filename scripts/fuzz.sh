#!/usr/bin/env bash
# Builds the libFuzzer targets (fuzz/*.cpp) with clang and runs each for SECONDS (default 60).
#   scripts/fuzz.sh [SECONDS] [TARGET...]      e.g. scripts/fuzz.sh 600 prefs scene_file
# Environment:
#   FUZZ_SEED=N   libFuzzer's random seed (default 1, so that a run repeats)
#   FUZZ_JOBS=N   targets run at once, each single-threaded (default 1)
#   FUZZ_WORK=DIR keeps each target's grown corpus and crash files in DIR/<target> (default:
#                 a fresh temporary folder, removed afterwards unless something crashed)
# Exits non-zero when a target crashed, leaked, hung or broke one of its rules.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
shift || true
bash scripts/install-deps.sh
# What the system libraries keep for the life of the process (fontconfig's, for the targets
# that lay out text) is no leak of ours: the same suppressions as the test runs.
export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0"
build_log="$(mktemp)"
if ! { cmake --preset fuzz && cmake --build --preset fuzz -j "${FUZZ_BUILD_JOBS:-8}"; } >"$build_log" 2>&1; then
  tail -40 "$build_log"
  echo "fuzz: the build failed" >&2
  exit 1
fi
rm -f "$build_log"

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for f in fuzz/*.cpp; do targets+=("$(basename "$f" .cpp)"); done
fi

keep="${FUZZ_WORK:-}"
work="${keep:-$(mktemp -d /tmp/munchlane-fuzz.XXXXXX)}"
mkdir -p "$work"

run_one() {
  local t="$1" dir="$work/$1" bin="build/fuzz/fuzz/fuzz_$1"
  mkdir -p "$dir/corpus" "$dir/crashes"
  local args=(-max_total_time="$seconds" -seed="${FUZZ_SEED:-1}" -timeout=10 -rss_limit_mb=2048
              -print_final_stats=1 -artifact_prefix="$dir/crashes/")
  case "$t" in scene_file|template_file|anim_clip|field_values|ad_catalogue) args+=(-dict=fuzz/xml.dict) ;; esac
  local seeds=()
  [ -d "fuzz/corpus/$t" ] && seeds+=("fuzz/corpus/$t")
  if "$bin" "${args[@]}" "$dir/corpus" "${seeds[@]}" >"$dir/log.txt" 2>&1; then
    echo "fuzz $t: ok, $(grep -o 'stat::number_of_executed_units: *[0-9]*' "$dir/log.txt" | grep -o '[0-9]*$') runs, $(ls "$dir/corpus" | wc -l) corpus files"
  else
    echo "fuzz $t: FAILED, see $dir/log.txt and $dir/crashes/"
    grep -E '^(==[0-9]+==ERROR|SUMMARY|fuzz: rule broken|ALARM)' "$dir/log.txt" | head -5
    return 1
  fi
}

failed=0
pids=()
for t in "${targets[@]}"; do
  if [ ! -x "build/fuzz/fuzz/fuzz_$t" ]; then echo "fuzz: no target $t"; failed=1; continue; fi
  run_one "$t" &
  pids+=($!)
  if [ ${#pids[@]} -ge "${FUZZ_JOBS:-1}" ]; then
    wait "${pids[0]}" || failed=1
    pids=("${pids[@]:1}")
  fi
done
for p in "${pids[@]}"; do wait "$p" || failed=1; done

if [ $failed -eq 0 ] && [ -z "$keep" ]; then rm -rf "$work"; fi
exit $failed
