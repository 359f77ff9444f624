#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, when any is missing.
set -euo pipefail
pakete=(cmake ninja-build g++ pkg-config ccache qt6-base-dev qt6-translations-l10n libgl1-mesa-dev
        libsqlite3-dev libxlsxwriter-dev libzip-dev mdbtools-dev
        libgtest-dev libgmock-dev libbenchmark-dev
        fonts-liberation fonts-dejavu-core poppler-utils)
# "--fuzz": clang and its sanitizer runtimes as well, for the libFuzzer targets of the file readers.
if [ "${1:-}" = "--fuzz" ]; then pakete+=(clang libclang-rt-14-dev); fi
fehlt=()
for p in "${pakete[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || fehlt+=("$p")
done
if [ ${#fehlt[@]} -gt 0 ]; then
  echo "Installiere: ${fehlt[*]}"
  sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${fehlt[@]}"
fi
