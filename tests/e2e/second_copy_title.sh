#!/usr/bin/env bash
# The real program on a virtual X display, twice in one state folder: the second copy, which
# cannot keep its game while the first keeps its own, says so in its window's title, and the
# first, which lost the focus to it, says that it is paused. Under LANG=C, C.UTF-8 and
# de_DE.UTF-8 (German words, whether or not that locale is installed) both of X's names of each
# window hold the title as the player reads it: _NET_WM_NAME, and the older WM_NAME, which
# xdotool and older window managers read.
# Usage: second_copy_title.sh path/to/korvalo
set -euo pipefail

# shellcheck source=/dev/null
source "$(dirname "$0")/game_window.sh"
run_on_virtual_display "$@"

game=$1
work=$(mktemp -d)
pids=()
trap 'kill "${pids[@]}" 2>/dev/null || true; wait; rm -rf "$work"' EXIT

failed=0
fail() {
  echo "FAIL: $*"
  failed=1
}

# Waits up to twenty seconds for both names of the window of process $1 to read "$2", as xprop
# prints them in UTF-8; status 1 when they do not.
names_read() {
  local window names
  for _ in $(seq 1 200); do
    for window in $(windows_of "$1"); do
      names=$(LC_ALL=C.UTF-8 xprop -id "$window" WM_NAME _NET_WM_NAME 2>/dev/null) || continue
      if grep -qE "^WM_NAME\((STRING|UTF8_STRING)\) = \"$2\"$" <<<"$names" &&
        grep -qx "_NET_WM_NAME(UTF8_STRING) = \"$2\"" <<<"$names"; then
        return 0
      fi
    done
    sleep 0.1
  done
  echo "$names"
  return 1
}

while IFS='|' read -r lang not_kept paused; do
  export XDG_STATE_HOME="$work/$lang"
  env -u LC_ALL -u LANGUAGE -u LC_MESSAGES LANG="$lang" "$game" >"$work/first.txt" 2>&1 &
  first=$!
  pids+=("$first")
  game_windows >/dev/null || fail "$lang: no first window"
  names_read "$first" "Korvalo" || fail "$lang: the first window is not named Korvalo"
  env -u LC_ALL -u LANGUAGE -u LC_MESSAGES LANG="$lang" "$game" >"$work/second.txt" 2>&1 &
  second=$!
  pids+=("$second")
  names_read "$second" "Korvalo – $not_kept" ||
    fail "$lang: the second window is not named 'Korvalo – $not_kept' $(cat "$work/second.txt")"
  names_read "$first" "Korvalo – $paused" ||
    fail "$lang: the first window is not named 'Korvalo – $paused'"
  [ -n "$(xdotool search --name "^Korvalo – $not_kept\$" 2>/dev/null)" ] ||
    fail "$lang: xdotool finds no window by the name 'Korvalo – $not_kept'"
  kill "$first" "$second"
  wait "$first" "$second" 2>/dev/null || true
done <<'LANGS'
C|game not kept|paused
C.UTF-8|game not kept|paused
de_DE.UTF-8|Partie nicht gespeichert|pausiert
LANGS

[ "$failed" -eq 0 ] || exit 1
echo "PASS: both names of each window say what its title says, in every locale"
