#!/usr/bin/env bash
# Installs what is missing, builds, and starts the program (arguments go to it, e.g. --ordner DIR).
set -euo pipefail
cd "$(dirname "$0")"
./scripts/abhaengigkeiten.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build --target tev7
exec ./build/src/app/tev7 "$@"
