#!/usr/bin/env bash
# Installs what is missing, builds Korvalo and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh game
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DKORVALO_BUILD_TESTS=OFF -DKORVALO_BUILD_BENCH=OFF >/dev/null
cmake --build build -j"$(nproc)" --target korvalo korvalo-engine
exec ./build/korvalo "$@"
