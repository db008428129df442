#!/usr/bin/env bash
# Sets everything up (scripts/setup.sh) and starts Orvel against the embedded databases.
set -euo pipefail
ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
BUILD=${ORVEL_BUILD_DIR:-$ROOT/build}
"$ROOT/scripts/setup.sh"
export ORVEL_SETTINGS="$ROOT/.orvel/Perivo.ini"
APP="$BUILD/src/app/orvel"
if [ -x "$APP" ]; then
  exec "$APP" "$@"
fi
echo "Os bancos de dados estão prontos; o programa de mesa ainda não faz parte desta versão."
echo "Experimente: scripts/pg.sh psql -d dbperivo -c 'select intnumeroprotocolo, strsetordestino from viewprocesso limit 5'"
