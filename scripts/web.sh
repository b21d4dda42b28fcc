#!/usr/bin/env bash
# The browser version of Korvalo.
#   bash scripts/web.sh build         installs what is missing, builds into build-web/; the site
#                                     is the one folder build-web/site/
#   bash scripts/web.sh serve [PORT]  builds, then serves the site on 127.0.0.1 (port 8080)
#   bash scripts/web.sh test          builds, plays the site in Chromium, and compares the engine
#                                     built for Node with the native one, built again in build-test/
#   bash scripts/web.sh bench         level-6 move times and the analysis's review times: native
#                                     and WebAssembly, same positions
set -euo pipefail
cd "$(dirname "$0")/.."

# Debian's emscripten finds its own modules only through NODE_PATH, and its output under Node 20
# needs the experimental fetch switched off to load its .wasm from a file.
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
node_run() { node --no-experimental-fetch "$@"; }
jobs=${KORVALO_JOBS:-$(nproc)}

build() {
  bash scripts/setup.sh web
  # Debian's emscripten keeps its prebuilt libraries in a frozen cache that it only reads, so
  # the build writes nothing outside build-web/, as root or not.
  if [ ! -f build-web/CMakeCache.txt ]; then
    # stb's headers are the same source for every target; emscripten's own searches look only
    # inside its system root, so the folder comes from the build machine's pkg-config.
    emcmake cmake -S . -B build-web -DCMAKE_BUILD_TYPE=Release \
      -DSTB_INCLUDE_DIR="$(pkg-config --variable=includedir stb)" >/dev/null
  fi
  cmake --build build-web -j"$jobs" --target korvalo-site korvalo-engine level6_times \
    analysis_figures minimal_web
  echo "The site: $(pwd)/build-web/site"
}

case "${1:-}" in
  build)
    build
    ;;
  serve)
    build
    exec node tools/web/serve.mjs build-web/site "${2:-8080}"
    ;;
  test)
    build
    (cd tests/web && npm ci --no-audit --no-fund --loglevel=error)
    echo "=== browser: the site in Chromium"
    node --test tests/web/
    echo "=== browser: the engine under Node against the native one"
    # Built every time, so that the native tool compared is the one of these sources.
    if [ ! -f build-test/CMakeCache.txt ]; then
      cmake -S . -B build-test -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
    fi
    cmake --build build-test -j"$jobs" --target korvalo-engine
    bash tests/web/engine_compare.sh build-test/korvalo-engine build-web/korvalo-engine.js
    ;;
  bench)
    build
    cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DKORVALO_BUILD_TESTS=OFF \
      -DKORVALO_BUILD_GAME=OFF >/dev/null
    cmake --build build-bench -j"$jobs" --target level6_times
    rounds=${KORVALO_BENCH_ROUNDS:-3}
    native=$(./build-bench/bench/level6_times "$rounds")
    wasm=$(node_run build-web/level6_times.js "$rounds")
    echo "native: $native"
    echo "wasm:   $wasm"
    field() { sed -n "s/.*$1=\([0-9.a-f]*\).*/\1/p" <<<"$2"; }
    [ "$(field answers "$native")" = "$(field answers "$wasm")" ] || {
      echo "the two builds chose different moves" >&2
      exit 1
    }
    awk -v nm="$(field median_ms "$native")" -v wm="$(field median_ms "$wasm")" \
      -v np="$(field p99_ms "$native")" -v wp="$(field p99_ms "$wasm")" \
      'BEGIN { printf "wasm/native: median %.2fx, p99 %.2fx\n", wm / nm, wp / np }'
    cmake --build build-bench -j"$jobs" --target analysis_figures
    for figure in review twenty; do
      native=$(./build-bench/bench/analysis_figures "$figure")
      wasm=$(node_run build-web/analysis_figures.js "$figure")
      echo "native: $native"
      echo "wasm:   $wasm"
      [ "$(field answers "$native")" = "$(field answers "$wasm")" ] || {
        echo "the two builds' analysis differs ($figure)" >&2
        exit 1
      }
    done
    ;;
  *)
    echo "usage: bash scripts/web.sh build | serve [PORT] | test | bench" >&2
    exit 2
    ;;
esac
