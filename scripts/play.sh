#!/usr/bin/env bash
# Installs what is missing, builds the release game and starts it. Extra arguments go to
# munchlane (see README.md), e.g. scripts/play.sh --lang ar
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release --target munchlane -j "$(nproc)"
exec ./build/release/munchlane "$@"
