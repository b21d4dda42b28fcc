#!/usr/bin/env bash
# The real program on a virtual X display: its window has the class the desktop entry names, it
# opens the board, a click on d3 plays there, the computer replies (seen on a screenshot), and
# Escape ends it with status 0.
# Usage: play_and_quit.sh path/to/korvalo window-class
set -euo pipefail

# shellcheck source=/dev/null
source "$(dirname "$0")/game_window.sh"
run_on_virtual_display "$@"

game=$1
window_class=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# A state folder of the test's own: the game it keeps is never the user's.
export XDG_STATE_HOME="$work/state"

KORVALO_SCALE=2 "$game" >"$work/out.txt" 2>&1 &
pid=$!

fail() {
  echo "FAIL: $*"
  cat "$work/out.txt"
  kill "$pid" 2>/dev/null || true
  exit 1
}

window=$(game_windows | head -n 1) || fail "no window"

# A dock matches the window to the desktop entry (and its icon) by this class.
class=$(xprop -id "$window" WM_CLASS)
[ "$class" = "WM_CLASS(STRING) = \"$window_class\", \"$window_class\"" ] || fail "window class: $class"

# Classifies the centre of every square of the window's screenshot: 'o' a disc or marker, '.' felt
# or a hint dot.
squares() {
  import -window "$window" "$work/shot.png" 2>/dev/null || return 1
  local args=()
  for row in 0 1 2 3 4 5 6 7; do
    for column in 0 1 2 3 4 5 6 7; do
      args+=("%[pixel:p{$((2 * (22 + 28 * column))),$((2 * (22 + 28 * row)))}]\n")
    done
  done
  convert "$work/shot.png" -format "$(printf '%s' "${args[@]}")" info: |
    sed -E 's/[^0-9,]//g' |
    awk -F, '{ r=$1; g=$2; b=$3;
               felt = (g > r + 30 && g > b + 10); hint = (b > r + 40 && b > g);
               printf "%s", (felt || hint) ? "." : "o" } END { print "" }'
}

count_discs() { tr -cd 'o' <<<"$1" | wc -c; }

# Waits up to ten seconds for the board to hold $1 discs; the last look is left in $board.
board=""
wait_for_discs() {
  for _ in $(seq 1 100); do
    board=$(squares || true)
    [ "$(count_discs "$board")" -eq "$1" ] && return 0
    sleep 0.1
  done
  return 1
}

wait_for_discs 4 || fail "the starting position did not show: $board"

# d3 is column 3, row 2: logical (106, 78), device (212, 156) at scale 2.
xdotool mousemove --window "$window" 212 156 click 1

wait_for_discs 6 || fail "no move and reply seen: $board"
cp "$work/shot.png" "${KORVALO_E2E_SHOT:-/dev/null}" 2>/dev/null || true

xdotool key --window "$window" Escape
ended_within_ten_seconds "$pid" || fail "Escape did not end the program"
wait "$pid" && status=0 || status=$?
[ "$status" -eq 0 ] || fail "exit status $status"
echo "PASS: moved on d3, saw the reply, quit with Escape"
