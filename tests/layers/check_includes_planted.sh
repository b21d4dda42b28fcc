#!/usr/bin/env bash
# The include check catches a planted include that breaks each rule of the game layer's folders:
# a copy of the sources gets one bad include at a time, and the check must fail naming it.
set -euo pipefail
root=$(cd "${1:-$(dirname "$0")/../..}" && pwd)
check="$root/tests/layers/check_includes.sh"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# file that gets the include | the include
planted=(
  "src/view/disc_sprite.cpp|game/game.h"
  "src/view/score_bar.cpp|app/main_frame.h"
  "src/view/image_button.cpp|control/game_status.h"
  "src/control/game_history.cpp|game/game.h"
  "src/control/game_status.cpp|view/disc_sprite.h"
  "src/game/game.cpp|app/game_app.h"
  "src/game/game_frame.cpp|platform/host/sdl/sdl_host.h"
  "src/rules/board.cpp|control/game_history.h"
  "src/analysis/analysis.cpp|ai/computer_player.h"
)

mkdir -p "$scratch/tree/tools"
cp -r "$root/src" "$root/platform" "$root/res" "$scratch/tree/"
cp -r "$root/tools/engine" "$scratch/tree/tools/"

failed=0
for case in "${planted[@]}"; do
  file=${case%%|*}
  include=${case#*|}
  cp "$root/$file" "$scratch/tree/$file"
  printf '#include "%s"\n' "$include" >>"$scratch/tree/$file"
  if output=$(bash "$check" "$scratch/tree"); then
    echo "not caught: $file including \"$include\""
    failed=1
  elif ! grep -qF "$file includes \"$include\"" <<<"$output"; then
    echo "caught, but not named: $file including \"$include\": $output"
    failed=1
  fi
  cp "$root/$file" "$scratch/tree/$file"
done
[ $failed -eq 0 ] && echo "Every planted include was caught."
exit $failed
