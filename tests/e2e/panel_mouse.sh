#!/usr/bin/env bash
# The real program on a virtual X display with the panel beside the screen (room for it at
# scale 1): the window is the screen and the panel side by side, the screen is still the stylus
# (a click on d3 plays there), and the panel's controls work by mouse: Undo, dimmed at the start,
# lights up after the move and takes it back; the sound switch turns off and on again; F2 hides
# the panel and the window gives its width back, and shows it again. Without
# any font the panel shows no words, one line on standard error says so, and the game plays on.
# Usage: panel_mouse.sh path/to/korvalo
set -euo pipefail

# shellcheck source=/dev/null
source "$(dirname "$0")/game_window.sh"
run_on_virtual_display "$@"

game=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_STATE_HOME="$work/state" XDG_CONFIG_HOME="$work/config"

KORVALO_SCALE=1 "$game" >"$work/out.txt" 2>&1 &
pid=$!

fail() {
  echo "FAIL: $*"
  cat "$work/out.txt"
  kill "$pid" 2>/dev/null || true
  exit 1
}

window=$(game_windows | head -n 1) || fail "no window"
size=$(xdotool getwindowgeometry "$window" | sed -n 's/^ *Geometry: //p')
[ "$size" = "400x320" ] || fail "window size $size, not the screen and the panel (400x320)"

# The panel's colours (platform/host/sdl/panel_paint.cpp): an enabled control's frame, a
# disabled one's, a switch that is on.
border="112,120,132"
dim="120,124,128"
on="96,184,112"

# Prints the top edges of the panel's frames, "y x0 x1 colour" (window pixels), from a
# screenshot: a run of a frame's colour at least $1 pixels long with no such run right above.
frames() {
  import -window "$window" "$work/panel.png" 2>/dev/null || return 1
  convert "$work/panel.png" -crop 160x320+240+0 +repage txt:- |
    awk -v min="$1" -v border="$border" -v dim="$dim" '
      /^#/ { next }
      { split($1, p, "[,:]"); x = p[1]; y = p[2]
        c = $2; gsub(/[() ]/, "", c); split(c, v, ","); colour[x, y] = v[1] "," v[2] "," v[3]
        if (x > maxx) maxx = x; if (y > maxy) maxy = y }
      END {
        for (y = 0; y <= maxy; y++) {
          x = 0
          while (x <= maxx) {
            c = colour[x, y]
            if (c != border && c != dim) { x++; continue }
            s = x
            while (x <= maxx && colour[x, y] == c) x++
            if (x - s >= min && colour[s, y - 1] != c && colour[s + 1, y - 1] != c)
              print y, s + 240, x - 1 + 240, c
          }
        }
      }'
}

# The first row of buttons, waited for up to ten seconds until its first button (Undo) has the
# frame's colour $1; sets button to "y x0 x1 colour".
button=""
wait_for_undo() {
  for _ in $(seq 1 100); do
    button=$(frames 24 | sort -n -k1,1 -k2,2 | head -n 1 || true)
    [ "${button##* }" = "$1" ] && return 0
    sleep 0.1
  done
  return 1
}
click_in() {  # y x0 x1: the middle of the frame whose top edge this is
  read -r y x0 x1 _ <<<"$1"
  xdotool mousemove --window "$window" $(((x0 + x1) / 2)) $((y + 8)) click 1
}

wait_for_screen() {  # waits up to ten seconds for the screen's board to read $1
  for _ in $(seq 1 100); do
    look
    [ "$screen" = "$1" ] && return 0
    sleep 0.1
  done
  return 1
}
screen=""  # look's answer
start=---------------------------OX------XO---------------------------
wait_for_screen "$start" || fail "the starting position did not show: $screen"
wait_for_undo "$dim" || fail "no dimmed Undo in the panel at the start: ${button:-none}"

# d3 on the screen, as the stylus.
xdotool mousemove --window "$window" 106 78 click 1
wait_for_undo "$border" || fail "Undo did not light up after the move: ${button:-none}"
look
[ "$(tr -cd 'XO' <<<"$screen" | wc -c)" -ge 6 ] || fail "no move and reply on the screen: $screen"

click_in "$button"
wait_for_screen "$start" || fail "the panel's Undo did not take the move back: $screen"
wait_for_undo "$dim" || fail "Undo did not dim with nothing left to take back: ${button:-none}"

# The sound switch: the first box in the panel that is not a button, on at the start.
first_switch() {  # prints the top edge of the first switch's box, "y x0 x1 colour"
  frames 8 | awk '$3 - $2 < 24' | sort -n -k1,1 -k2,2 | head -n 1
}
switch_at=$(first_switch) || fail "no switch in the panel"
read -r y x0 _ <<<"$switch_at"
[ -n "$x0" ] || fail "no switch in the panel"
switch_state() {  # prints the colour inside the first switch's box
  import -window "$window" "$work/panel.png" 2>/dev/null || return 1
  convert "$work/panel.png" -format "%[pixel:p{$((x0 + 3)),$((y + 3))}]" info: |
    sed -E 's/[^0-9,]//g'
}
state=$(switch_state) || fail "no picture of the switch"
[ "$state" = "$on" ] || fail "the sound switch is not on at the start: $state"
xdotool mousemove --window "$window" $((x0 + 5)) $((y + 5)) click 1
for _ in $(seq 1 100); do
  state=$(switch_state || true)
  [ -n "$state" ] && [ "$state" != "$on" ] && break
  sleep 0.1
done
[ "$state" != "$on" ] || fail "the sound switch did not turn off"
grep -qx 'sound off' "$work/config/korvalo/settings" 2>/dev/null ||
  fail "the settings do not keep the sound off: $(cat "$work/config/korvalo/settings" 2>&1)"
xdotool mousemove --window "$window" $((x0 + 5)) $((y + 5)) click 1
for _ in $(seq 1 100); do
  state=$(switch_state || true)
  [ "$state" = "$on" ] && break
  sleep 0.1
done
[ "$state" = "$on" ] || fail "the sound switch did not turn on again"

# F2 hides the panel for the handheld's own look: the window gives its width back; F2 again
# shows it beside the screen.
window_size_becomes() {  # waits up to ten seconds for the window's size to be $1
  for _ in $(seq 1 100); do
    size=$(xdotool getwindowgeometry "$window" | sed -n 's/^ *Geometry: //p')
    [ "$size" = "$1" ] && return 0
    sleep 0.1
  done
  return 1
}
xdotool key --window "$window" F2
window_size_becomes 240x320 || fail "F2 did not hide the panel: the window is $size"
look
[ "$screen" = "$start" ] || fail "the screen moved or changed as the panel went: $screen"
xdotool key --window "$window" F2
window_size_becomes 400x320 || fail "F2 did not show the panel again: the window is $size"

xdotool key --window "$window" Escape
ended_within_ten_seconds "$pid" || fail "Escape did not end the program"
wait "$pid" || fail "exit status $?"

# Without a font the panel shows no words and says why in one line; the game plays on.
printf '<?xml version="1.0"?>\n<fontconfig></fontconfig>\n' >"$work/no-fonts.conf"
FONTCONFIG_FILE="$work/no-fonts.conf" KORVALO_SCALE=1 "$game" >"$work/out.txt" 2>&1 &
pid=$!
window=$(game_windows | head -n 1) || fail "no window without fonts"
wait_for_screen "$start" || fail "the board did not show without fonts: $screen"
xdotool mousemove --window "$window" 106 78 click 1
for _ in $(seq 1 100); do
  look
  [ "$(tr -cd 'XO' <<<"$screen" | wc -c)" -ge 6 ] && break
  sleep 0.1
done
[ "$(tr -cd 'XO' <<<"$screen" | wc -c)" -ge 6 ] || fail "no move and reply without fonts: $screen"
xdotool key --window "$window" Escape
ended_within_ten_seconds "$pid" || fail "Escape did not end the program without fonts"
wait "$pid" || fail "exit status $? without fonts"
said=$(grep -c 'panel' "$work/out.txt" || true)
grep -qx 'korvalo: the panel shows no text: no font was found.' "$work/out.txt" ||
  fail "no line on standard error for the missing fonts"
[ "$said" -eq 1 ] || fail "$said lines on standard error for the missing fonts"
echo "PASS: the screen and the panel side by side; d3 played on the screen; Undo and the sound switch by mouse; F2 hides and shows the panel; without fonts one line and the game plays on"
