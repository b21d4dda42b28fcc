#!/usr/bin/env bash
# Every folder includes only its own headers and those of the layers below it:
#   rules < ai                                    (the engine: no platform)
#   rules < analysis                              (beside ai, sharing nothing with it)
#   platform core < threads, host < gapi < framework; store over core; host/sdl over host and
#   store (the settings file is read and written through the careful store);
#   host/web over host and store (the browser's store talks to the page through the host)
#   the game's building blocks (gfx < control, view) over the engine and the platform but the
#   desktop host (control also over the store, whose failures it words); the game object (game)
#   over the blocks and the store; the shell (app) over the game;
#   main.cpp, which picks the host; test support, tests, benchmarks and tools over everything.
# Prints every include that points up or sideways and fails when there is one.
set -euo pipefail
root=${1:-$(dirname "$0")/../..}
cd "$root"

engine='rules/|ai/|analysis/'
platform='platform/(core|threads|gapi|framework)/'
parts="$engine|gfx/|control/|view/|$platform"
rules=(
  "src/rules/|rules/"
  "src/ai/|rules/|ai/"
  "src/analysis/|rules/|analysis/"
  "platform/core/|platform/core/"
  "platform/threads/|platform/(core|threads)/"
  "platform/host/sdl/|platform/(core|host|host/sdl|store)/"
  "platform/host/web/|platform/(core|host|host/web|store)/"
  "platform/host/|platform/(core|host)/"
  "platform/gapi/|platform/(core|threads|host|gapi)/"
  "platform/framework/|platform/(core|host|gapi|framework)/"
  "platform/store/|platform/(core|store)/"
  "src/app/main.cpp|$parts|game/|app/|platform/(host|store)/"
  "src/app/|$parts|game/|app/|platform/store/"
  "src/game/|$parts|game/|platform/store/"
  "src/control/|$engine|gfx/|control/|$platform|platform/store/"
  "src/view/|$engine|gfx/|view/|$platform"
  "src/gfx/|gfx/|platform/core/"
  "res/|platform/(core|framework)/"
  "tools/engine/|rules/|ai/|analysis/|tools/engine/"
)

bad=0
while IFS= read -r file; do
  allowed=""
  for rule in "${rules[@]}"; do
    folder=${rule%%|*}
    if [[ $file == "$folder"* ]]; then
      allowed=${rule#*|}
      break
    fi
  done
  [ -n "$allowed" ] || continue
  while IFS= read -r included; do
    # A file's own header sits beside it.
    [[ $included == */* ]] || continue
    if ! [[ $included =~ ^($allowed) ]]; then
      echo "$file includes \"$included\""
      bad=1
    fi
  done < <(sed -n 's/^#include "\(.*\)".*/\1/p' "$file")
done < <(git ls-files 'src/*' 'platform/*' 'res/*.cpp' 'tools/engine/*' 2>/dev/null ||
         find src platform res tools/engine -name '*.cpp' -o -name '*.h')

[ "$bad" -eq 0 ] && echo "Every include points down the layers."
exit "$bad"
