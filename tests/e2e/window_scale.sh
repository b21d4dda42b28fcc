#!/usr/bin/env bash
# The real program on a virtual X display asked for a scale it does not offer (KORVALO_SCALE=5
# would open a window larger than the desktop): one line on standard error says so, and the
# window opens at the scale that fits the desktop (twice the screen's size on 800 x 1000).
# Usage: window_scale.sh path/to/korvalo
set -euo pipefail

# shellcheck source=/dev/null
source "$(dirname "$0")/game_window.sh"
run_on_virtual_display "$@"

game=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_STATE_HOME="$work/state"

KORVALO_SCALE=5 "$game" >"$work/out.txt" 2>"$work/err.txt" &
pid=$!

fail() {
  echo "FAIL: $*"
  cat "$work/out.txt" "$work/err.txt"
  kill "$pid" 2>/dev/null || true
  exit 1
}

window=$(game_windows | head -n 1) || fail "no window"
size=$(xdotool getwindowgeometry "$window" | sed -n 's/^ *Geometry: //p')
[ "$size" = "480x640" ] || fail "window size $size, not the scale that fits (480x640)"

xdotool key --window "$window" Escape
ended_within_ten_seconds "$pid" || fail "Escape did not end the program"
wait "$pid" || fail "exit status $?"
expected="korvalo: KORVALO_SCALE must be 1, 2 or 3; the window takes the scale that fits"
[ "$(cat "$work/err.txt")" = "$expected" ] || fail "standard error: $(cat "$work/err.txt")"
echo "PASS: KORVALO_SCALE=5 refused in one line; the window took the scale that fits"
