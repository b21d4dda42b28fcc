#!/usr/bin/env bash
# The real program on a virtual X display, started again and again in one state folder: a FIFO
# where the game is kept does not hold up the start (the first screen shows, one line says why
# nothing is kept, Escape quits, the FIFO is left as it was); Escape with the level menu open
# only closes the menu and the game goes on; the X button ends the program and the next start
# shows the game again; a new game, then Escape, and the next start shows the new game.
# Usage: every_end_keeps.sh path/to/korvalo
set -euo pipefail

# shellcheck source=/dev/null
source "$(dirname "$0")/game_window.sh"
run_on_virtual_display "$@"

game=$1
work=$(mktemp -d)
pid=""
trap 'kill_at_once "$pid"; rm -rf "$work"' EXIT
export XDG_STATE_HOME="$work/state"
folder="$XDG_STATE_HOME/korvalo"
kept="$folder/game"

step=""
window=""
fail() {
  echo "FAIL ($step): $*"
  echo "--- program's output:"
  cat "$work/out.txt" 2>/dev/null || true
  if [ -f "$kept" ] && [ ! -p "$kept" ]; then
    echo "--- kept record:"
    cat "$kept"
  fi
  exit 1
}

# Starts the program at scale 1 and waits up to twenty seconds for its window.
start_game() {
  KORVALO_SCALE=1 "$game" >"$work/out.txt" 2>&1 &
  pid=$!
  window=""
  for _ in $(seq 1 200); do
    window=$(windows_of "$pid" | head -n 1) || true
    [ -n "$window" ] && return 0
    kill -0 "$pid" 2>/dev/null || fail "the program ended at start"
    sleep 0.1
  done
  fail "no window within twenty seconds"
}

# Waits up to ten seconds for the program to end, and checks that it ended with status 0.
wait_for_end() {
  ended_within_ten_seconds "$pid" || fail "$1 did not end the program within ten seconds"
  local status=0
  wait "$pid" || status=$?
  pid=""
  [ "$status" -eq 0 ] || fail "$1 ended the program with status $status"
}

screen=""  # look's answer

# Waits up to ten seconds for the window to show $1 discs.
wait_for_discs() {
  local discs=""
  for _ in $(seq 1 100); do
    look
    discs=${screen//-/}
    [ -n "$screen" ] && [ "${#discs}" -eq "$1" ] && return 0
    sleep 0.1
  done
  fail "the board shows ${#discs} discs, not $1: $screen"
}

# Waits up to ten seconds for the kept record to hold a line that matches $1 whole.
wait_for_record_line() {
  for _ in $(seq 1 100); do
    grep -qxE -- "$1" "$kept" 2>/dev/null && return 0
    sleep 0.1
  done
  fail "the kept record never held '$1'"
}

click() { xdotool mousemove --window "$window" "$1" "$2" click 1; }
key() { xdotool key --window "$window" "$@"; }

step="a FIFO where the game is kept"
mkdir -p "$folder"
chmod 700 "$folder"
mkfifo "$kept"
start_game
wait_for_discs 4
key Escape
wait_for_end Escape
[ -p "$kept" ] || fail "the FIFO is gone"
expected="korvalo: games are not kept this run: $kept is not a plain file, and is left as it is"
[ "$(cat "$work/out.txt")" = "$expected" ] || fail "the program did not say just: $expected"
rm "$kept"

step="Escape with the level menu open"
start_game
wait_for_discs 4
key n
sleep 0.5
key Escape
sleep 0.5
kill -0 "$pid" 2>/dev/null || fail "Escape with the menu open ended the program"
# d3 at scale 1: a tap that an open menu would take only to close itself.
click 106 78
wait_for_discs 6
wait_for_record_line "moves d3 [a-h][1-8]"

step="X, then a restart"
record=$(cat "$kept")
click 215 290
wait_for_end "the X button"
[ "$(cat "$kept")" = "$record" ] || fail "the X button changed the kept game"
start_game
wait_for_discs 6
[ "$(cat "$kept")" = "$record" ] || fail "the restart changed the kept game"

step="a new game, Escape, then a restart"
key n 3
wait_for_record_line "level 3"
wait_for_discs 4
key Escape
wait_for_end Escape
start_game
wait_for_discs 4
grep -qx "moves" "$kept" || fail "the new game's record holds moves"
key Escape
wait_for_end Escape
[ ! -s "$work/out.txt" ] || fail "the program said something"
echo "PASS: a FIFO did not hold the start; Escape closed the menu; X and Escape kept the game"
