#!/usr/bin/env bash
# The real program speaks and sounds: on a virtual X display, with SDL's audio going to a file
# (SDL_AUDIODRIVER=disk) and speech going to a speech-dispatcher of the test's own whose output
# module writes each text to a file instead of a loudspeaker. The cursor's first square and the
# move played with Enter are spoken; the move is heard; after M the next move is silence, and
# the choice is kept in the settings file. Under LANGUAGE=de the cursor's square is spoken as the
# German catalogue words it, in a German voice. Without speech-dispatcher installed the speech
# part is skipped, and the program's one line on why nothing is said is checked instead.
# Usage: speech_and_sound.sh path/to/korvalo
set -euo pipefail

# shellcheck source=/dev/null
source "$(dirname "$0")/game_window.sh"
# shellcheck source=/dev/null
source "$(dirname "$0")/speech_service.sh"
run_on_virtual_display "$@"

game=$1
work=$(mktemp -d)
server=""
pid=""
cleanup() {
  if [ -n "$pid" ]; then kill "$pid" 2>/dev/null || true; fi
  if [ -n "$server" ]; then kill "$server" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT
export XDG_STATE_HOME="$work/state" XDG_CONFIG_HOME="$work/config"
export SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$work/audio.raw"

fail() {
  echo "FAIL: $*"
  cat "$work/out.txt" 2>/dev/null
  exit 1
}

speech=no
if command -v speech-dispatcher >/dev/null; then
  speech=yes
  start_speech_dispatcher || fail "speech-dispatcher did not start: $(cat "$work/speechd.txt")"
  server=${speech_server:?}
  export SPEECHD_ADDRESS="unix_socket:$work/speechd/socket"
else
  # Nowhere to reach: the program says why once and plays on.
  export SPEECHD_ADDRESS="unix_socket:$work/none"
fi

KORVALO_SCALE=1 "$game" --speak >"$work/out.txt" 2>&1 &
pid=$!
window=$(game_windows | head -n 1) || fail "no window"

size() { stat -c %s "$work/audio.raw" 2>/dev/null || echo 0; }
# Whether the samples from byte $1 on hold any sound at all.
# (grep reads to the end, so that od never meets a closed pipe.)
sounds_after() { tail -c +"$(($1 + 1))" "$work/audio.raw" | od -An -v -tx1 | grep '[1-9a-f]' >/dev/null; }

sleep 1
xdotool key --window "$window" Down
sleep 0.5
start=$(size)
xdotool key --window "$window" Return  # d3, where the cursor appeared
heard=no
for _ in $(seq 1 100); do
  if sounds_after "$start"; then
    heard=yes
    break
  fi
  sleep 0.1
done
[ "$heard" = yes ] || fail "no samples within ten seconds of the move"

if [ "$speech" = yes ]; then
  wait_for_text "$work/spoken.txt" "en You played D3, turning D4." || fail "the move was not spoken"
  grep -qF "en D3, empty, you may move here." "$work/spoken.txt" || fail "the cursor was not spoken"
else
  wait_for_text "$work/out.txt" "korvalo: nothing will be said:" || fail "no word on why"
fi

xdotool key --window "$window" m
sleep 0.5
grep -qx "sound off" "$work/config/korvalo/settings" || fail "sound off was not kept"
xdotool key --window "$window" Down Down Return  # the cursor moves on, and plays if it may
xdotool key --window "$window" p                  # PASS: the computer moves
sleep 1
muted=$(size)
sleep 1
sounds_after "$muted" && fail "samples after M"

xdotool key --window "$window" Escape
ended_within_ten_seconds "$pid" || fail "Escape did not end the program"

if [ "$speech" = yes ]; then
  # The German catalogue's words for the cursor's square, read by gettext's own tools.
  msgfmt -o "$work/de.mo" "$(dirname "$0")/../../po/de.po"
  german=$(python3 -c 'import gettext, sys
print(gettext.GNUTranslations(open(sys.argv[1], "rb")).gettext("%s, empty, you may move here.") % "D3")' \
    "$work/de.mo")
  [ "$german" != "D3, empty, you may move here." ] || fail "the German catalogue has no such text"
  # A game of its own, from the first screen.
  XDG_STATE_HOME="$work/state-de" LANGUAGE=de KORVALO_SCALE=1 "$game" --speak >"$work/out.txt" 2>&1 &
  pid=$!
  window=$(game_windows | head -n 1) || fail "no window in German"
  sleep 1
  xdotool key --window "$window" Down
  wait_for_text "$work/spoken.txt" "de $german" || fail "the cursor was not spoken in German"
  xdotool key --window "$window" Escape
  ended_within_ten_seconds "$pid" || fail "Escape did not end the German program"
fi
echo "PASS: sound after a move and silence after M; speech: $speech"
if [ "$speech" = yes ]; then
  echo "spoken:"
  cat "$work/spoken.txt"
fi
