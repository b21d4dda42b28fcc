# shellcheck shell=bash
# What the end-to-end scripts that open the game's window share, sourced by them: the virtual X
# display they run on, the window found on it, the program's end, and the board as the window
# shows it at scale 1 (look sets screen to the 64 squares read from a screenshot of $window).

# The class of the game's window, as the desktop entry names it.
game_window_class='^io[.]github[.]korvalo[.]Korvalo$'
window=""  # the game's window, once the script has found it

# Runs the script again, with the same arguments, under xvfb-run on a virtual display of
# 800 x 1000 of its own; returns at once in the script so started.
run_on_virtual_display() {
  if [ -z "${KORVALO_E2E_INNER:-}" ]; then
    export KORVALO_E2E_INNER=1
    exec xvfb-run -a -s "-screen 0 800x1000x24" "$0" "$@"
  fi
}

# Prints the ids of the game's visible windows, waiting up to twenty seconds for one to show;
# status non-zero when none did.
game_windows() {
  timeout 20 xdotool search --sync --onlyvisible --class "$game_window_class"
}

# Prints the ids of the visible windows of the game running as process $1, at once.
windows_of() {
  xdotool search --all --pid "$1" --onlyvisible --class "$game_window_class" 2>/dev/null
}

# Ends the process $1 (none when empty) with SIGKILL, if it still runs, and waits for it.
kill_at_once() {
  [ -n "$1" ] || return 0
  kill -KILL "$1" 2>/dev/null || true
  wait "$1" 2>/dev/null || true
}

# Waits up to $2 seconds for the process $1 to end; status 1 when it still runs.
ended_within() {
  for _ in $(seq 1 $(($2 * 10))); do
    kill -0 "$1" 2>/dev/null || return 0
    sleep 0.1
  done
  ! kill -0 "$1" 2>/dev/null
}
ended_within_ten_seconds() { ended_within "$1" 10; }

# Waits up to ten seconds for the file $1 to hold the text $2; status 1 when it does not.
wait_for_text() {
  for _ in $(seq 1 100); do
    grep -qF -- "$2" "$1" 2>/dev/null && return 0
    sleep 0.1
  done
  return 1
}

square_pixels=""
for row in 0 1 2 3 4 5 6 7; do
  for column in 0 1 2 3 4 5 6 7; do
    square_pixels+="%[pixel:p{$((22 + 28 * column)),$((22 + 28 * row))}] "
  done
done
# Sets screen to the window's 64 squares, top row first, as the engine tool writes boards: X a
# black disc (or the red of black's last move), O a white one (or the pink of white's last
# move), - felt or a hint dot; empty when no screenshot could be taken. A disc in mid-turn reads
# as either: the screen is compared only at rest.
look() {
  local pixels pixel r g b
  screen=""
  pixels=$(import -window "$window" -format "$square_pixels" info: 2>/dev/null) || return 0
  for pixel in $pixels; do
    [[ $pixel =~ \(([0-9]+),([0-9]+),([0-9]+)\) ]] || return 0
    r=${BASH_REMATCH[1]} g=${BASH_REMATCH[2]} b=${BASH_REMATCH[3]}
    if ((g > r + 30 && g > b + 10)) || ((b > r + 40 && b > g)); then
      screen+=-
    elif ((g > 120)); then
      screen+=O
    else
      screen+=X
    fi
  done
}
