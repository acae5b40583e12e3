#!/usr/bin/env bash
# Installs the Debian packages the build needs, or those named as arguments, when any is missing.
set -euo pipefail
if (($#)); then
  PKGS=("$@")
else
  PKGS=(cmake ninja-build g++ pkg-config libcairo2-dev libpango1.0-dev libpng-dev
        fonts-dejavu-core fonts-liberation2 fontconfig libgtest-dev libgmock-dev googletest
        libbenchmark-dev clang libclang-rt-dev)
fi
MISSING=()
for P in "${PKGS[@]}"; do
  dpkg-query -W -f='${Status}' "$P" 2>/dev/null | grep -q "install ok installed" || MISSING+=("$P")
done
if ((${#MISSING[@]})); then
  echo "installing: ${MISSING[*]}"
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq "${MISSING[@]}"
fi
