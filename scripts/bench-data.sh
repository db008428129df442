#!/usr/bin/env bash
# Fills a benchmark database with a large synthetic court and times the hot statements.
#   scripts/bench-data.sh [processes]        (default 1000000; documents = processes / 10)
# The databases orvel_bench and orvel_bench_dir are created (again) in the private cluster;
# ORVEL_BENCH_REUSE=1 keeps the ones a previous run filled and only times again.
set -euo pipefail
ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
BUILD=${ORVEL_BUILD_DIR:-$ROOT/build}
N=${1:-1000000}
say() { echo "bench-data: $*"; }
say "starting the private PostgreSQL cluster"
"$ROOT/scripts/pg.sh" start
CONN=$("$ROOT/scripts/pg.sh" env)
SOCK=$(echo "$CONN" | sed -E 's/.*host=([^ ]+).*/\1/')
PORT=$(echo "$CONN" | sed -E 's/.*port=([^ ]+).*/\1/')
psql_su() { psql -X -q -v ON_ERROR_STOP=1 -h "$SOCK" -p "$PORT" -U postgres -d postgres "$@"; }
su_conn() { echo "host=$SOCK port=$PORT user=postgres dbname=$1"; }
if [ "${ORVEL_BENCH_REUSE:-0}" != 1 ]; then
  say "creating the databases orvel_bench and orvel_bench_dir on port $PORT (dropping earlier ones)"
  for db in orvel_bench orvel_bench_dir; do
    psql_su -c "drop database if exists $db with (force)"
    psql_su -c "create database $db"
  done
  ADMIN="$BUILD/src/tools/orvel-admin"
  say "installing the schemas"
  "$ADMIN" install --conn "$(su_conn orvel_bench)"
  "$ADMIN" install-directory --conn "$(su_conn orvel_bench_dir)"
  say "generating a court of $N processes and $((N / 10)) documents (progress below)"
  "$ADMIN" generate --conn "$(su_conn orvel_bench)" --directory-conn "$(su_conn orvel_bench_dir)" --processes "$N"
else
  say "reusing the databases of an earlier run (ORVEL_BENCH_REUSE=1)"
fi
say "timing the statements as the program's login orvelperfil"
"$BUILD/bench/data/bench_data" --conn "host=localhost port=$PORT user=orvelperfil password=&mwQ8vRPzu2093! dbname=orvel_bench"
say "done"
