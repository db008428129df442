#!/usr/bin/env bash
# Sets up everything Orvel needs on this machine: Debian packages, the build, the private
# PostgreSQL cluster with the three databases (dbperivo, dba_comum, dbquorim) filled with demo
# data, and the workstation settings that point the program at them (.orvel/Perivo.ini).
# Safe to run again: existing databases are upgraded, demo data is not loaded twice.
# ORVEL_PROGRAM_PASSWORD, when set, gives the program's database login (orvelperfil) a password of
# this installation's own and writes it to the workstation settings (SenhaPrograma); without it
# the demo keeps the default one (or the one an earlier run set).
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
PROGRAM_PASSWORD=${ORVEL_PROGRAM_PASSWORD:-}
if [ -n "$PROGRAM_PASSWORD" ]; then
  "$ADMIN" install --conn "$(su_conn dbperivo)" --program-password "$PROGRAM_PASSWORD"
else
  "$ADMIN" install --conn "$(su_conn dbperivo)"
fi
"$ADMIN" install-directory --conn "$(su_conn dba_comum)"
"$ADMIN" install-quorim --conn "$(su_conn dbquorim)"
"$ADMIN" demo --conn "$(su_conn dbperivo)" --directory-conn "$(su_conn dba_comum)" \
  --quorim-conn "$(su_conn dbquorim)"

# A value as the settings reader gives it back unchanged: quoted, with \ and " escaped and a
# leading @ doubled.
ini_quote() {
  local v=${1//\\/\\\\}
  v=${v//\"/\\\"}
  case $v in @*) v="@$v" ;; esac
  printf '"%s"' "$v"
}

mkdir -p "$ROOT/.orvel"
SETTINGS="$ROOT/.orvel/Perivo.ini"
if [ -n "$PROGRAM_PASSWORD" ]; then
  PASSWORD_LINE="SenhaPrograma=$(ini_quote "$PROGRAM_PASSWORD")"
else
  # The server keeps a password an earlier run set; so does the workstation.
  PASSWORD_LINE=$(grep -E '^SenhaPrograma=' "$SETTINGS" 2>/dev/null || true)
fi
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
$PASSWORD_LINE
INI
echo
echo "Orvel pronto: PostgreSQL em localhost:$PORT (dados em $("$ROOT/scripts/pg.sh" datadir))"
echo "Configuração da estação: $SETTINGS"
