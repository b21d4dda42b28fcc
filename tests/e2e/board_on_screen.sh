# shellcheck shell=bash
# The board as the game's window shows it at scale 1, for the end-to-end scripts, which source
# this file: look sets screen to the 64 squares read from a screenshot of $window.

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
  # shellcheck disable=SC2154  # window: the script's, set once its window is found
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
