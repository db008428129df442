#!/usr/bin/env bash
# Sets up everything Orvel needs on this machine: Debian packages, the build, the private
# PostgreSQL cluster with the three databases (dbperivo, dba_comum, dbquorim) filled with demo
# data, and the workstation settings that point the program at them (.orvel/Perivo.ini).
# Safe to run again: existing databases are upgraded, demo data is not loaded twice.
set -euo pipefail
ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
BUILD=${ORVEL_BUILD_DIR:-$ROOT/build}
cd "$ROOT"

"$ROOT/scripts/build.sh"

"$ROOT/scripts/pg.sh" start
CONN=$("$ROOT/scripts/pg.sh" env)
SOCK=$(echo "$CONN" | sed -E 's/.*host=([^ ]+).*/\1/')
PORT=$(echo "$CONN" | sed -E 's/.*port=([^ ]+).*/\1/')
su_conn() { echo "host=$SOCK port=$PORT user=postgres dbname=$1"; }
for db in dbperivo dba_comum dbquorim; do
  if [ -z "$(psql -X -At -h "$SOCK" -p "$PORT" -U postgres -d postgres \
        -c "select 1 from pg_database where datname = '$db'")" ]; then
    psql -X -q -h "$SOCK" -p "$PORT" -U postgres -d postgres -c "create database $db"
  fi
done
ADMIN="$BUILD/src/tools/orvel-admin"
"$ADMIN" install --conn "$(su_conn dbperivo)"
"$ADMIN" install-directory --conn "$(su_conn dba_comum)"
"$ADMIN" install-quorim --conn "$(su_conn dbquorim)"
"$ADMIN" demo --conn "$(su_conn dbperivo)" --directory-conn "$(su_conn dba_comum)" \
  --quorim-conn "$(su_conn dbquorim)"

mkdir -p "$ROOT/.orvel"
SETTINGS="$ROOT/.orvel/Perivo.ini"
cat >"$SETTINGS" <<INI
[General]
Servidor=localhost
Porta=$PORT
Database=dbperivo
ServidorSQL=localhost
DatabaseSQL=dba_comum
PathAtualizacao=$ROOT/.orvel/atualizacao
TipoDiretorio=postgres
ServidorQuorim=localhost
PortaQuorim=$PORT
INI
echo
echo "Orvel pronto: PostgreSQL em localhost:$PORT (dados em $("$ROOT/scripts/pg.sh" datadir))"
echo "Configuração da estação: $SETTINGS"
