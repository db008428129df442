#!/usr/bin/env bash
# Prepares the databases the tests copy: starts the private cluster and builds the templates
# orvel_tpl_perivo, orvel_tpl_directory and orvel_tpl_quorim from db/ with orvel-admin (schema and
# demo data). Each test executable then works in copies of its own.
#   scripts/test-db.sh <path to orvel-admin> [cluster file]
# The cluster is the one ORVEL_PGDATA / ORVEL_PGPORT name when the tests run; when they are not
# set, ORVEL_DEFAULT_PGDATA / ORVEL_DEFAULT_PGPORT (the values the build was configured with),
# else scripts/pg.sh's own defaults. Where it ended up (socket folder, port, data directory) is
# written to the cluster file, from which the test executables read it.
set -euo pipefail
ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
ADMIN=${1:?usage: test-db.sh <orvel-admin> [cluster file]}
CLUSTER_FILE=${2:-}
for v in PGDATA PGPORT; do
  if [ -z "$(printenv "ORVEL_$v" || true)" ]; then
    default=$(printenv "ORVEL_DEFAULT_$v" || true)
    if [ -n "$default" ]; then export "ORVEL_$v=$default"; else unset "ORVEL_$v"; fi
  fi
done
"$ROOT/scripts/pg.sh" start
CONN=$("$ROOT/scripts/pg.sh" env)
SOCK=$(echo "$CONN" | sed -E 's/.*host=([^ ]+).*/\1/')
PORT=$(echo "$CONN" | sed -E 's/.*port=([^ ]+).*/\1/')
if [ -n "$CLUSTER_FILE" ]; then
  mkdir -p "$(dirname "$CLUSTER_FILE")"
  printf 'socket=%s\nport=%s\ndata=%s\n' "$SOCK" "$PORT" "$("$ROOT/scripts/pg.sh" datadir)" >"$CLUSTER_FILE"
fi
psql_su() { psql -X -q -v ON_ERROR_STOP=1 -h "$SOCK" -p "$PORT" -U postgres -d postgres "$@"; }

# Throwaway databases of earlier runs that were killed before they could clean up.
for db in $(psql_su -At -c "select datname from pg_database where datname like 't\_%' and not datistemplate"); do
  psql_su -c "drop database if exists \"$db\" with (force)" || true
done

for kind in perivo directory quorim; do
  db=orvel_tpl_$kind
  psql_su -c "update pg_database set datistemplate = false where datname = '$db'"
  psql_su -c "drop database if exists $db with (force)"
  psql_su -c "create database $db"
done
su_conn() { echo "host=$SOCK port=$PORT user=postgres dbname=$1"; }
"$ADMIN" install --conn "$(su_conn orvel_tpl_perivo)"
"$ADMIN" install-directory --conn "$(su_conn orvel_tpl_directory)"
"$ADMIN" install-quorim --conn "$(su_conn orvel_tpl_quorim)"
"$ADMIN" demo --conn "$(su_conn orvel_tpl_perivo)" --directory-conn "$(su_conn orvel_tpl_directory)" \
  --quorim-conn "$(su_conn orvel_tpl_quorim)"
for kind in perivo directory quorim; do
  psql_su -c "alter database orvel_tpl_$kind is_template true"
done
echo "test-db: templates ready on port $PORT"
