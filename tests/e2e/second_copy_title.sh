#!/usr/bin/env bash
# The real program on a virtual X display, twice in one state folder: the second copy, which
# cannot keep its game while the first keeps its own, says so in its window's title.
# Usage: second_copy_title.sh path/to/korvalo
set -euo pipefail

# shellcheck source=/dev/null
source "$(dirname "$0")/game_window.sh"
run_on_virtual_display "$@"

game=$1
work=$(mktemp -d)
export XDG_STATE_HOME="$work/state"
export LC_ALL=C.UTF-8  # a desktop's character set, which carries the title's dash
pids=()
trap 'kill "${pids[@]}" 2>/dev/null || true; wait; rm -rf "$work"' EXIT

"$game" >"$work/first.txt" 2>&1 &
pids+=($!)
game_windows >/dev/null || {
  echo "FAIL: no first window"
  exit 1
}
"$game" >"$work/second.txt" 2>&1 &
second=$!
pids+=("$second")
# The window's name as a desktop reads it (UTF-8), up to twenty seconds.
for _ in $(seq 1 200); do
  for window in $(xdotool search --pid "$second" --onlyvisible --class '.' 2>/dev/null); do
    if xprop -id "$window" _NET_WM_NAME | grep -q '"Korvalo – game not kept"$'; then
      echo "PASS: the second copy's title says that it keeps nothing"
      exit 0
    fi
  done
  sleep 0.1
done
echo "FAIL: no window titled 'Korvalo – game not kept'"
xwininfo -root -tree | grep -i korvalo || true
cat "$work/second.txt"
exit 1
