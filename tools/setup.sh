#!/usr/bin/env bash
# Installs what the build, the demo, the tests and CI's checks need on a Debian 12 machine, when missing.
set -euo pipefail
packages=(cmake ninja-build g++ qt6-base-dev firebird-dev libfbclient2 firebird3.0-server-core
          firebird3.0-utils xvfb xauth fonts-dejavu-core poppler-utils
          libxlsxwriter-dev xlsx2csv qt6-translations-l10n libxml2-utils git clang-format clang-tidy)
missing=()
for p in "${packages[@]}"; do
  dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
fi
