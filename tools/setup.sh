#!/usr/bin/env bash
# Installs what the build, the demo, the tests and CI's checks need on a Debian 12 machine, when missing.
# firebird3.0-server is the office's server that CI's server run starts (tools/server-test.sh); installed without
# questions, its SYSDBA password is a random one the run does not need.
set -euo pipefail
packages=(cmake ninja-build g++ qt6-base-dev firebird-dev libfbclient2 firebird3.0-server-core
          firebird3.0-server firebird3.0-utils xvfb xauth imagemagick fonts-dejavu-core poppler-utils
          libxlsxwriter-dev xlsx2csv qt6-translations-l10n libxml2-utils git clang-format clang-tidy)
missing=()
for p in "${packages[@]}"; do
  dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  # Waits for another install in progress instead of failing on its lock.
  $sudo apt-get -o DPkg::Lock::Timeout=600 update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get -o DPkg::Lock::Timeout=600 install -y -qq "${missing[@]}"
fi
