#!/usr/bin/env bash
# Installs every Debian package Orvel needs to build, test and run. Safe to run again.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build pkg-config git
  qt6-base-dev qt6-base-dev-tools libqt6printsupport6 libqt6network6 libgl-dev libx11-dev
  libpq-dev postgresql-15 postgresql-client-15
  freetds-dev freetds-bin
  libzint-dev zint
  googletest libgtest-dev libgmock-dev
  xvfb xauth poppler-utils zbar-tools
  libreoffice-writer-nogui
  fonts-dejavu-core fonts-liberation adwaita-icon-theme
  clang libclang-rt-14-dev
  sudo procps
)

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if [ "${#missing[@]}" -eq 0 ]; then
  echo "install-deps: all packages present"
  exit 0
fi

echo "install-deps: installing ${missing[*]}"
$SUDO apt-get update
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y --no-install-recommends "${missing[@]}"
