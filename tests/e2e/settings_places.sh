#!/usr/bin/env bash
# The real program with settings it cannot use at $XDG_CONFIG_HOME/korvalo/settings: a FIFO, a
# link to /dev/zero, a file it may not read (passed over as root, who reads it all the same).
# Each time the game shows its board at once, says on standard error once why the settings hold
# for this run only, takes M (sound off) without writing over what it found, and ends on Escape.
# Usage: settings_places.sh path/to/korvalo
set -euo pipefail

# shellcheck source=/dev/null
source "$(dirname "$0")/game_window.sh"
run_on_virtual_display "$@"

game=$1
work=$(mktemp -d)
pid=""
trap 'kill_at_once "$pid"; rm -rf "$work"' EXIT
export KORVALO_SCALE=1 SDL_AUDIODRIVER=dummy

failed=0
fail() {
  echo "FAIL: $*"
  failed=1
}

# The first board as look reads it, top row first.
start="---------------------------OX------XO---------------------------"

# What the settings' place is, without opening it.
describe() { stat -c '%F %s' "$1" 2>/dev/null; }

places=(fifo zero-link)
# Root reads a file whatever its mode.
[ "$(id -u)" -eq 0 ] || places+=(unreadable)
for place in "${places[@]}"; do
  folder="$work/$place/config/korvalo"
  mkdir -p "$folder"
  chmod 700 "$folder"
  case $place in
    fifo) mkfifo "$folder/settings" ;;
    zero-link) ln -s /dev/zero "$folder/settings" ;;
    unreadable)
      printf 'speech on\n' >"$folder/settings"
      chmod 000 "$folder/settings"
      ;;
  esac
  before=$(describe "$folder/settings")
  XDG_CONFIG_HOME="$work/$place/config" XDG_STATE_HOME="$work/$place/state" \
    "$game" >"$work/out.txt" 2>&1 &
  pid=$!
  if ! window=$(game_windows | head -n 1); then
    fail "$place: no window"
    kill_at_once "$pid"
    continue
  fi
  sleep 1
  look
  # shellcheck disable=SC2154  # set by look
  [ "$screen" = "$start" ] || fail "$place: not the first board on the screen: '$screen'"
  rss=$(ps -o rss= -p "$pid" | tr -d ' ')
  ((rss < 400000)) || fail "$place: the game holds $rss kB"
  xdotool key --window "$window" m
  sleep 0.5
  xdotool key --window "$window" Escape
  ended_within_ten_seconds "$pid" || fail "$place: Escape did not end the program"
  pid=""
  [ "$(describe "$folder/settings")" = "$before" ] || fail "$place: the settings' place was changed"
  said=$(grep -c "settings are kept for this run only" "$work/out.txt" || true)
  [ "$said" -eq 1 ] || fail "$place: said $said times: $(cat "$work/out.txt")"
done

[ "$failed" -eq 0 ] || exit 1
echo "PASS: settings that cannot be used hold nothing up and are left as they are"
