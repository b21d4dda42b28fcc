#!/usr/bin/env bash
# The real program with speech on, against speech services that fail it: none at all, one that
# takes the connection and never answers, one stopped with SIGSTOP while the game talks to it,
# one killed while the game speaks. The game never dies with its speech: Escape and SIGTERM end
# it within a few seconds however speech hangs, and a copy started right after keeps its game
# (the lock went first); a killed service is said once on standard error, the game plays on,
# and it is heard again once the service is back. With a slow voice the cursor's squares never
# queue up.
# Usage: speech_ends.sh path/to/korvalo
set -euo pipefail

# shellcheck source=/dev/null
source "$(dirname "$0")/game_window.sh"
# shellcheck source=/dev/null
source "$(dirname "$0")/speech_service.sh"
run_on_virtual_display "$@"

game=$1
work=$(mktemp -d)
pid=""
mute=""
cleanup() {
  kill_at_once "$pid"
  if [ -n "$speech_server" ]; then
    kill -CONT "$speech_server" 2>/dev/null || true
    kill_at_once "$speech_server"
  fi
  kill_at_once "$mute"
  rm -rf "$work"
}
trap cleanup EXIT
export XDG_STATE_HOME="$work/state" XDG_CONFIG_HOME="$work/config" KORVALO_SCALE=1

fail() {
  echo "FAIL: $*"
  cat "$work/out.txt" 2>/dev/null
  exit 1
}


# Starts the game with speech on, into $pid and $window.
start_game() {
  "$game" --speak >"$work/out.txt" 2>&1 &
  pid=$!
  window=$(game_windows | head -n 1) || fail "no window"
}

# A copy started now keeps its game: nothing on standard error says another copy holds it.
next_copy_keeps() {
  "$game" >"$work/next.txt" 2>&1 &
  local next=$!
  game_windows >/dev/null || fail "no window for the next copy"
  sleep 0.5
  kill -TERM "$next"
  ended_within "$next" 3 || fail "the next copy did not end"
  if grep -q "another copy" "$work/next.txt"; then
    fail "$1: the next copy found the lock still held: $(cat "$work/next.txt")"
  fi
}

# A service that takes the connection and never reads a word of it.
python3 - "$work/mute.socket" <<'PY' &
import socket
import sys
import time

server = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
server.bind(sys.argv[1])
server.listen(8)
held = []
while True:
    connection, _ = server.accept()
    held.append(connection)
PY
mute=$!
for _ in $(seq 1 50); do
  [ -S "$work/mute.socket" ] && break
  sleep 0.1
done
[ -S "$work/mute.socket" ] || fail "the mute service did not start"

for end in Escape TERM; do
  SPEECHD_ADDRESS="unix_socket:$work/mute.socket" start_game
  sleep 1
  xdotool key --window "$window" s  # the score, said into the silence
  sleep 0.5
  if [ "$end" = Escape ]; then
    xdotool key --window "$window" Escape
  else
    kill -TERM "$pid"
  fi
  ended_within "$pid" 3 || fail "$end: the program hangs in a service that never answers"
  pid=""
  next_copy_keeps "$end with a mute service"
done
kill_at_once "$mute"
mute=""

# No service at all: V off and on again, a question, and one line on standard error says why.
SPEECHD_ADDRESS="unix_socket:$work/none" start_game
sleep 1
for key in v v s; do
  xdotool key --window "$window" "$key"
  sleep 0.3
done
xdotool key --window "$window" Escape
ended_within "$pid" 3 || fail "Escape did not end the program without a service"
pid=""
if [ "$(wc -l <"$work/out.txt")" -ne 1 ] || ! grep -q "^korvalo: nothing will be said: " "$work/out.txt"; then
  fail "without a service, not one line on why"
fi

if ! command -v speech-dispatcher >/dev/null; then
  echo "PASS: a mute service holds up no end (speech-dispatcher is not installed: the rest is passed over)"
  exit 0
fi

# A service stopped in the middle of the game.
start_speech_dispatcher || fail "speech-dispatcher did not start: $(cat "$work/speechd.txt")"
start_game
wait_for_text "$work/spoken.txt" "en " || fail "nothing was spoken at the start"
kill -STOP "$speech_server"
xdotool key --window "$window" s
sleep 0.5
xdotool key --window "$window" Escape
ended_within "$pid" 3 || fail "the program hangs in a stopped service"
pid=""
next_copy_keeps "Escape with a stopped service"
kill -CONT "$speech_server"
kill_at_once "$speech_server"
speech_server=""

# A service killed while the game speaks, and started again.
rm -f "$work/spoken.txt"
start_speech_dispatcher || fail "speech-dispatcher did not start again"
start_game
wait_for_text "$work/spoken.txt" "en " || fail "nothing was spoken at the start"
kill -KILL "$speech_server"
wait "$speech_server" 2>/dev/null || true
speech_server=""
for key in s Down Down w; do
  xdotool key --window "$window" "$key" 2>/dev/null || true  # no window left: the game died
  sleep 0.3
done
kill -0 "$pid" 2>/dev/null || fail "the game died with its speech service"
wait_for_text "$work/out.txt" "korvalo: speech stopped" || fail "no word that speech stopped"
[ "$(grep -c "speech stopped" "$work/out.txt")" -eq 1 ] || fail "speech stopped was said more than once"
start_speech_dispatcher || fail "speech-dispatcher did not start a third time"
: >"$work/spoken.txt"
sleep 5  # the game tries the service again at the first text a few seconds after it went
xdotool key --window "$window" s
wait_for_text "$work/spoken.txt" "en " || fail "the game was not heard again once the service was back"
xdotool key --window "$window" Escape
ended_within "$pid" 3 || fail "Escape did not end the program"
pid=""
kill_at_once "$speech_server"
speech_server=""

# A slow voice (a second a text) and a held arrow key: the squares the cursor crosses never queue
# up, and the score asked for after them comes next, not after every square.
start_speech_dispatcher 1 || fail "the slow speech-dispatcher did not start"
start_game
wait_for_text "$work/spoken.txt" "en " || fail "nothing was spoken at the start"
sleep 2
: >"$work/spoken.txt"
for key in Right Right Right Right Right Right Right Right Down Down Down Down Left Left Left Left; do
  xdotool key --window "$window" "$key"
  sleep 0.1
done
xdotool key --window "$window" s
wait_for_text "$work/spoken.txt" "en Black 2, white 2." ||
  fail "the score did not come within ten seconds of the squares: $(cat "$work/spoken.txt")"
squares=$(grep -c ", empty\|, black\|, white" "$work/spoken.txt" || true)
[ "$squares" -le 2 ] || fail "$squares of the cursor's squares were said: $(cat "$work/spoken.txt")"
xdotool key --window "$window" Escape
ended_within "$pid" 3 || fail "Escape did not end the program with a slow voice"
pid=""
echo "PASS: no end waits for speech, a killed service is said once and heard again, and a slow voice hears no queue"
