#!/usr/bin/env bash
# Builds Orvel and runs every test. The tests start the private PostgreSQL cluster themselves and
# work in throwaway copies of databases built from db/. GUI tests run offscreen.
# ORVEL_PGDATA / ORVEL_PGPORT set here choose the tests' cluster (see scripts/test-db.sh).
set -euo pipefail
ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
BUILD=${ORVEL_BUILD_DIR:-$ROOT/build}
cd "$ROOT"

"$ROOT/scripts/build.sh"

export QT_QPA_PLATFORM=offscreen
JOBS=$(( $(nproc) * 2 ))
# Written by the tests' database set-up (db_templates) when it runs.
CLUSTER_FILE="$BUILD/tests/test-cluster.env"
rm -f "$CLUSTER_FILE"
status=0
ctest --test-dir "$BUILD" --output-on-failure -j"$JOBS" "$@" || status=$?
if [ -f "$CLUSTER_FILE" ]; then
  port=$(sed -n 's/^port=//p' "$CLUSTER_FILE")
  data=$(sed -n 's/^data=//p' "$CLUSTER_FILE")
  echo "test.sh: the tests used the PostgreSQL cluster on port $port, data in $data"
fi
exit "$status"
