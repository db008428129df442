#!/usr/bin/env bash
# Builds Orvel and runs every test. The tests start the private PostgreSQL cluster themselves and
# work in throwaway copies of databases built from db/. GUI tests run offscreen.
set -euo pipefail
ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
BUILD=${ORVEL_BUILD_DIR:-$ROOT/build}
cd "$ROOT"

"$ROOT/scripts/build.sh"

export QT_QPA_PLATFORM=offscreen
JOBS=$(( $(nproc) * 2 ))
ctest --test-dir "$BUILD" --output-on-failure -j"$JOBS" "$@"
