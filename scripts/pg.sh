#!/usr/bin/env bash
# Manages Orvel's private PostgreSQL 15 cluster.
#   scripts/pg.sh init|start|stop|status|psql [args]|env|datadir
# Settings (environment):
#   ORVEL_PGDATA  data directory        (default: <checkout>/.pgdata, see below)
#   ORVEL_PGPORT  TCP port              (default: 54329, away from a system server's 5432)
# The cluster accepts TCP connections from localhost with passwords (scram-sha-256); the superuser
# "postgres" reaches it without a password only through the Unix socket inside the data directory.
#
# Run as root, the server runs as the postgres account, which must be able to enter the data
# directory. When it cannot enter the checkout (a clone in root's home, or in a mktemp -d folder,
# both mode 0700), the default data directory is /var/lib/orvel/<checkout name>-<hash of its path>
# instead, one per checkout; starting the cluster says so in one line.
set -euo pipefail

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

default_pgdata() {
  if [ "$(id -u)" -eq 0 ] && id postgres >/dev/null 2>&1 \
     && ! runuser -u postgres -- test -x "$ROOT" 2>/dev/null; then
    echo "/var/lib/orvel/$(basename "$ROOT")-$(printf '%s' "$ROOT" | sha256sum | cut -c1-12)"
  else
    echo "$ROOT/.pgdata"
  fi
}

PGDATA=${ORVEL_PGDATA:-$(default_pgdata)}
PGPORT=${ORVEL_PGPORT:-54329}
PGBIN=${ORVEL_PGBIN:-/usr/lib/postgresql/15/bin}
SOCKDIR=$PGDATA/socket
LOGFILE=$PGDATA/server.log

as_owner() {
  # initdb and the server refuse to run as root: use the postgres account then, from a folder it
  # can enter (the checkout may be closed to it).
  if [ "$(id -u)" -eq 0 ]; then
    (cd / && runuser -u postgres -- "$@")
  else
    "$@"
  fi
}

check_binaries() {
  if [ ! -x "$PGBIN/initdb" ]; then
    echo "pg.sh: PostgreSQL 15 server not found in $PGBIN (run scripts/install-deps.sh)" >&2
    exit 1
  fi
}

cmd_init() {
  check_binaries
  if [ -f "$PGDATA/PG_VERSION" ]; then
    return 0
  fi
  mkdir -p "$PGDATA"
  if [ -z "${ORVEL_PGDATA:-}" ] && [ "$PGDATA" != "$ROOT/.pgdata" ]; then
    chmod 755 "$(dirname "$PGDATA")"
  fi
  if [ "$(id -u)" -eq 0 ]; then
    chown postgres:postgres "$PGDATA"
    if ! runuser -u postgres -- test -x "$PGDATA"; then
      echo "pg.sh: the postgres account cannot reach $PGDATA; set ORVEL_PGDATA to a reachable folder" >&2
      exit 1
    fi
  fi
  chmod 700 "$PGDATA"
  as_owner "$PGBIN/initdb" -D "$PGDATA" -U postgres -E UTF8 --locale=C.UTF-8 \
    --auth-local=trust --auth-host=scram-sha-256 >"$PGDATA/../.pginit.log" 2>&1 || {
      cat "$PGDATA/../.pginit.log" >&2; exit 1; }
  rm -f "$PGDATA/../.pginit.log"
  as_owner mkdir -p "$SOCKDIR"
  cat >>"$PGDATA/postgresql.conf" <<CONF
# Orvel private cluster
listen_addresses = 'localhost'
port = $PGPORT
unix_socket_directories = '$SOCKDIR'
max_connections = 200
shared_buffers = 256MB
work_mem = 16MB
maintenance_work_mem = 256MB
fsync = on
synchronous_commit = off
datestyle = 'iso, dmy'
timezone = 'America/Sao_Paulo'
CONF
  if [ "$(id -u)" -eq 0 ]; then chown postgres:postgres "$PGDATA/postgresql.conf"; fi
}

is_running() {
  as_owner "$PGBIN/pg_ctl" -D "$PGDATA" status >/dev/null 2>&1
}

# One line when the data directory is not the one a reader of the README expects.
note_location() {
  if [ -z "${ORVEL_PGDATA:-}" ] && [ "$PGDATA" != "$ROOT/.pgdata" ]; then
    echo "pg.sh: the postgres account cannot enter $ROOT; the cluster's data is in $PGDATA" >&2
  fi
}

cmd_start() {
  cmd_init
  if is_running; then return 0; fi
  note_location
  # The port may have been changed since init.
  as_owner sed -i "s/^port = .*/port = $PGPORT/" "$PGDATA/postgresql.conf"
  as_owner "$PGBIN/pg_ctl" -D "$PGDATA" -l "$LOGFILE" -w -t 60 start >/dev/null || {
    tail -20 "$LOGFILE" >&2; exit 1; }
}

cmd_stop() {
  if [ -f "$PGDATA/PG_VERSION" ] && is_running; then
    as_owner "$PGBIN/pg_ctl" -D "$PGDATA" -m fast -w stop >/dev/null
  fi
}

cmd_status() {
  if [ -f "$PGDATA/PG_VERSION" ] && is_running; then
    echo "running: data $PGDATA, port $PGPORT, socket $SOCKDIR"
  else
    echo "stopped: data $PGDATA"
    return 3
  fi
}

case "${1:-}" in
  init) cmd_init ;;
  start) cmd_start ;;
  stop) cmd_stop ;;
  status) cmd_status ;;
  psql) shift; exec psql -h "$SOCKDIR" -p "$PGPORT" -U postgres "$@" ;;
  env)
    # Connection string of the superuser through the socket, for scripts and tests.
    echo "host=$SOCKDIR port=$PGPORT user=postgres dbname=postgres" ;;
  datadir) echo "$PGDATA" ;;
  *) echo "usage: $0 init|start|stop|status|psql [args]|env|datadir" >&2; exit 2 ;;
esac
