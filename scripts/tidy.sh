#!/usr/bin/env bash
# Runs clang-tidy (Debian package clang-tidy) with the checks of .clang-tidy over Orvel's own
# sources, two at a time, through the build's compilation database. Prints every finding once and
# exits non-zero when there is any.
#   scripts/tidy.sh [folder or file ...]     default: src tests bench
# Settings (environment): ORVEL_BUILD_DIR (default build), ORVEL_TIDY_JOBS (default 2).
# The build must have been configured (and built once, for the generated moc files).
set -euo pipefail
ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
BUILD=${ORVEL_BUILD_DIR:-$ROOT/build}
JOBS=${ORVEL_TIDY_JOBS:-2}
DB="$BUILD/compile_commands.json"
if ! command -v clang-tidy >/dev/null; then
  echo "tidy.sh: clang-tidy not found (apt-get install clang-tidy)" >&2
  exit 2
fi
if [ ! -f "$DB" ]; then
  echo "tidy.sh: $DB not found; configure the build first (cmake -S . -B build -G Ninja)" >&2
  exit 2
fi
cd "$ROOT"
[ $# -gt 0 ] || set -- src tests bench

# Our sources under the given paths that the compilation database knows.
mapfile -t FILES < <(git ls-files -- "$@" | grep -E '\.(cpp|cc|cxx)$' | while read -r f; do
  if grep -qF "\"file\": \"$ROOT/$f\"" "$DB"; then echo "$ROOT/$f"; fi
done)
if [ ${#FILES[@]} -eq 0 ]; then
  echo "tidy.sh: no compiled sources under: $*" >&2
  exit 2
fi

OUT=$(mktemp)
trap 'rm -f "$OUT"' EXIT
# Findings in our headers are reported with every file that includes them: keep each once.
printf '%s\n' "${FILES[@]}" \
  | xargs -P "$JOBS" -n 1 clang-tidy -p "$BUILD" --quiet --header-filter="^$ROOT/(src|tests|bench)/" \
      2>/dev/null >"$OUT" || true
# Only findings located in our own files count; the analyzer's paths that end inside a library's
# header (Qt's single-shot slot objects, owned by the timer) are not ours to fix.
FINDINGS=$(grep -E "^$ROOT/(src|tests|bench)/[^:]+:[0-9]+:[0-9]+: (warning|error):" "$OUT" | sort -u || true)
if [ -z "$FINDINGS" ]; then
  echo "tidy.sh: ${#FILES[@]} files, no findings"
  exit 0
fi
# Each finding with the lines clang-tidy printed under it.
awk -v list="$(printf '%s\n' "$FINDINGS")" '
  BEGIN { n = split(list, keep, "\n"); for (i = 1; i <= n; i++) wanted[keep[i]] = 1 }
  /^\/[^:]+:[0-9]+:[0-9]+: (warning|error):/ { show = ($0 in wanted) && !($0 in seen); seen[$0] = 1 }
  show { print }
' "$OUT"
COUNT=$(printf '%s\n' "$FINDINGS" | wc -l)
echo "tidy.sh: ${#FILES[@]} files, $COUNT findings" >&2
exit 1
