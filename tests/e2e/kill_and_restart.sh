#!/usr/bin/env bash
# The real program killed with SIGKILL at many moments of a game (while discs turn, while the
# computer is to reply, right after a move, after PASS, undo or redo) and started again each
# time, always with the same state folder. After every kill the kept game is a whole record and
# is this game as the round's keys may have left it: no turn lost beyond the undos made, none
# gained beyond the keys that add one, the untouched turns the same moves. After every restart
# the game comes back without complaint and without a record set aside, no half-written file is
# left, the kept record is the one the kill left (with the computer's reply when it was to
# reply), and the screen at rest shows exactly that record's position.
# Usage: kill_and_restart.sh path/to/korvalo path/to/korvalo-engine [rounds [seed]]
set -euo pipefail

# shellcheck source=/dev/null
source "$(dirname "$0")/game_window.sh"
run_on_virtual_display "$@"

game=$1
engine=$2
rounds=${3:-56}
RANDOM=${4:-2718}

work=$(mktemp -d)
pid=""
trap 'kill_at_once "$pid"; rm -rf "$work"' EXIT
# One state folder for the whole run: every start finds what the last kill left.
export XDG_STATE_HOME="$work/state"
folder="$XDG_STATE_HOME/korvalo"
kept="$folder/game"
shopt -s nullglob dotglob

round=0
window=""
fail() {
  echo "FAIL in round $round: $*"
  if [ -f "$kept" ]; then
    echo "--- kept record:"
    cat "$kept"
  fi
  if [ -f "$work/err.txt" ]; then
    echo "--- program's output:"
    cat "$work/err.txt"
  fi
  if [ -n "${KORVALO_E2E_SHOT:-}" ] && [ -n "$window" ]; then
    import -window "$window" "$KORVALO_E2E_SHOT" 2>/dev/null || true
  fi
  exit 1
}

# The rounds run hundreds of short steps on a machine that may be busy: waits and the record's
# reading are done without starting a process. A read from a pipe nobody writes is a sleep.
mkfifo "$work/never"
exec {never}<>"$work/never"
pause_ms() {
  local seconds
  printf -v seconds '%d.%03d' $(($1 / 1000)) $(($1 % 1000))
  read -r -t "$seconds" -u "$never" || true
}

# --- Records -------------------------------------------------------------------------------

# Reads the kept record into text (its last newline included) and sets present.
read_kept() {
  text="" present=""
  [ -f "$kept" ] || return 0
  # The game replaces the record by renaming a new file over it: one open reads one version.
  if { IFS= read -r -d '' text || true; } 2>/dev/null <"$kept"; then present=1; fi
}

# Parses the record text $1 into level, moves (an array), undone, and from them shown (the moves
# the player sees: those of the turns that are not undone) and turns (their count). A turn is a
# black move and white's reply, so turn k holds moves 2k and 2k+1. Status 1 when the text is
# not a whole record: the header, level, moves, undone, an optional styles line, an optional
# statistics line and the end line, each ended, nothing more.
parse() {
  local -a lines
  [[ $1 == *$'\n' ]] || return 1
  mapfile -t lines <<<"${1%$'\n'}"
  [ "${lines[0]-}" = "korvalo-game 1" ] || return 1
  [[ ${lines[1]-} =~ ^level\ ([1-6])$ ]] || return 1
  level=${BASH_REMATCH[1]}
  [[ ${lines[2]-} =~ ^moves(\ .*)?$ ]] || return 1
  read -r -a moves <<<"${lines[2]#moves}"
  [[ ${lines[3]-} =~ ^undone\ ([0-9]+)$ ]] || return 1
  undone=${BASH_REMATCH[1]}
  local last=4
  [[ ${lines[4]-} =~ ^styles\ [0-3]{64}$ ]] && last=5
  [[ ${lines[last]-} =~ ^statistics(\ counted)?(\ helped)?$ ]] && last=$((last + 1))
  [ "${#lines[@]}" -eq $((last + 1)) ] && [ "${lines[last]}" = end ] || return 1
  local all_turns=$(((${#moves[@]} + 1) / 2))
  ((undone <= all_turns)) || return 1
  turns=$((all_turns - undone))
  shown="${moves[*]:0:2*turns}"
}

# The first $2 turns of the move list $1.
first_turns() {
  local -a list
  read -r -a list <<<"$1"
  echo "${list[*]:0:2*$2}"
}

# The engine's answers, asked once per question: board_after sets board (64 squares, the top
# row first: X black, O white, - empty) and side (to move) after the moves $1, status 1 when the
# rules refuse them; move_for sets move to the square side $1 plays after the moves $2, or pass.
declare -A boards=() replies=()
board_after() {
  if [ -z "${boards[x$1]-}" ]; then
    boards[x$1]=$("$engine" board --moves "$1" 2>/dev/null) || boards[x$1]=refused
  fi
  [ "${boards[x$1]}" != refused ] || return 1
  board=${boards[x$1]% *} side=${boards[x$1]#* }
}
move_for() {
  [ -n "${replies[$1 $2]-}" ] ||
    replies[$1 $2]=$("$engine" move --level 1 --colour "$1" --moves "$2")
  move=${replies[$1 $2]}
}

# Whether the computer is to reply after the moves $1: white to move, and able to.
thinking() {
  board_after "$1" && [ "$side" = white ] && move_for white "$1" && [ "$move" != pass ]
}

# --- The screen ----------------------------------------------------------------------------

screen=""  # look's answer

# --- The program ---------------------------------------------------------------------------

# Now and then, right after a kill, the virtual X server turns a new client away: the program
# says it cannot open a display, before it has touched the kept game, and is started again.
display_refusals=0
start_game() {
  local attempt found
  for attempt in 1 2 3 4 5; do
    KORVALO_SCALE=1 "$game" >"$work/err.txt" 2>&1 &
    pid=$!
    for _ in {1..200}; do
      found=$(windows_of "$pid") || true
      window=${found%%$'\n'*}
      [ -z "$window" ] || return 0
      kill -0 "$pid" 2>/dev/null || break
      pause_ms 50
    done
    kill -0 "$pid" 2>/dev/null && fail "no window"
    wait "$pid" || true
    pid=""
    grep -q 'cannot open a display' "$work/err.txt" ||
      fail "the program ended at start: $(cat "$work/err.txt")"
    display_refusals=$((display_refusals + 1))
    echo "note: start $attempt of round $round: $(cat "$work/err.txt")"
    pause_ms 200
  done
  fail "the X server refused the program five times"
}

kill_game() {
  kill -KILL "$pid"
  wait "$pid" 2>/dev/null || true
  pid=""
}

key() { xdotool key --window "$window" "$@"; }

no_set_aside_game() { [ ! -e "$folder/game.bad" ] || fail "a refused game was set aside"; }

# --- The run -------------------------------------------------------------------------------

# The game as the last restart left it at rest.
settled_present="" settled_level=2 settled_shown="" settled_turns=0

kills=0
restarts_with_moves=0
kept_while_to_reply=0
kept_with_undone_turns=0
replied_after_restart=0
half_written=0
levels_played=""

# Each round restarts the program the last kill left; the one after the last round only looks.
for round in $(seq 1 $((rounds + 1))); do
  # --- The restart: the kept record comes back untouched, or with the computer's reply when it
  # was to reply, and the screen comes to rest on its position.
  read_kept
  left=$text left_present=$present
  start_game
  at_rest=""
  for _ in {1..300}; do
    read_kept
    if [ -n "$present" ]; then
      parse "$text" || fail "the kept record is not whole while the game runs"
      board_after "$shown" || fail "the rules refuse the kept moves: $shown"
      if thinking "$shown"; then
        pause_ms 50
        continue
      fi
    else
      level=2 shown="" turns=0
    fi
    board_after "$shown"
    look
    if [ "$screen" = "$board" ]; then
      at_rest=1
      break
    fi
    pause_ms 50
  done
  [ -n "$at_rest" ] ||
    fail "the screen never came to rest on the kept game: screen $screen, record $board"
  if [ "$text" != "$left" ] || [ "$present" != "$left_present" ]; then
    # Only the computer's reply to the move it was to answer may have been added.
    [ -n "$left_present" ] || fail "a record appeared at start"
    parse "$left"
    left_shown=$shown left_level=$level
    thinking "$left_shown" || fail "the restart changed a kept game that was at rest"
    parse "$text"
    if [ "$level" != "$left_level" ] || [ "$undone" -ne 0 ] ||
      [ "${moves[*]:0:${#moves[@]}-1}" != "$left_shown" ]; then
      fail "the restart changed the kept game beyond the computer's reply to '$left_shown'"
    fi
    replied_after_restart=$((replied_after_restart + 1))
  fi
  ! grep -q 'set aside' "$work/err.txt" || fail "a kept game was set aside"
  ! grep -q '^korvalo:' "$work/err.txt" || fail "the program complained at start"
  no_set_aside_game
  leftovers=("$folder"/.new-*)
  [ "${#leftovers[@]}" -eq 0 ] || fail "half-written files stayed after the restart"
  [ -n "$shown" ] && restarts_with_moves=$((restarts_with_moves + 1))
  settled_present=$present settled_level=$level settled_shown=$shown settled_turns=$turns
  case " $levels_played " in *" $level "*) ;; *) levels_played+=" $level" ;; esac
  if [ "$round" -gt "$rounds" ]; then
    kill_game
    break
  fi

  # --- The round's keys. What each may change is counted: forward (a move, PASS or redo adds a
  # turn) and back (an undo takes one away). Any of them may come to nothing: a key while the
  # computer is to reply is dropped, and the kill may come first.
  forward=0 back=0 new_level=""
  move_for black "$settled_shown" && black=$move
  move_for white "$settled_shown" && white=$move
  if [ $((round % 14)) -eq 7 ] || { [ "$black" = pass ] && [ "$white" = pass ]; }; then
    # A new game at the other level: at 6 the computer thinks longer.
    new_level=$([ "$settled_level" = 6 ] && echo 2 || echo 6)
    key n "$new_level"
    black=""
  fi
  if [ "$black" = pass ]; then
    key p
  else
    # The first arrow shows the cursor on the first square with a dot, where Enter plays.
    key Right Return
  fi
  forward=$((forward + 1))
  wait_ms=$((RANDOM % 701))
  [ $((RANDOM % 8)) -ne 0 ] || wait_ms=0  # right after the move
  before_key_ms=$((wait_ms * (RANDOM % 100) / 100))
  pause_ms "$before_key_ms"
  case $((RANDOM % 8)) in
    0 | 1) key p && forward=$((forward + 1)) ;;
    2 | 3) key BackSpace && back=$((back + 1)) ;;
    4) key BackSpace ctrl+y && back=$((back + 1)) && forward=$((forward + 1)) ;;
    *) ;;
  esac
  pause_ms $((wait_ms - before_key_ms))
  kill_game
  kills=$((kills + 1))

  # --- After the kill: the kept game is whole and is this game as the keys may have left it.
  no_set_aside_game
  leftovers=("$folder"/.new-*)
  [ "${#leftovers[@]}" -eq 0 ] || half_written=$((half_written + 1))
  read_kept
  if [ -z "$present" ]; then
    [ -z "$settled_present" ] || fail "the kept game is gone after a kill"
    continue
  fi
  parse "$text" || fail "the kept record is not whole after the kill"
  board_after "${moves[*]}" || fail "the rules refuse the kept moves: ${moves[*]}"
  ! thinking "$shown" || kept_while_to_reply=$((kept_while_to_reply + 1))
  [ "$undone" -eq 0 ] || kept_with_undone_turns=$((kept_with_undone_turns + 1))
  if [ -n "$new_level" ] && [ "$level" = "$new_level" ]; then
    # The new game was kept: at most the keys after it count.
    ((turns <= forward)) || fail "the new game holds $turns turns after $forward keys"
  else
    [ "$level" = "$settled_level" ] || fail "the level changed from $settled_level to $level"
    low=$((settled_turns > back ? settled_turns - back : 0))
    ((turns >= low)) || fail "$turns turns kept after $settled_turns and $back undo"
    ((turns <= settled_turns + forward)) ||
      fail "$turns turns kept after $settled_turns and $forward keys that add one"
    [ "$(first_turns "$shown" "$low")" = "$(first_turns "$settled_shown" "$low")" ] ||
      fail "the kept game's first $low turns changed: '$settled_shown' became '$shown'"
  fi
done

echo "kills: $kills; restarts that came back with moves: $restarts_with_moves;" \
  "kept while the computer was to reply: $kept_while_to_reply (replied after the restart:" \
  "$replied_after_restart); kept with undone turns: $kept_with_undone_turns;" \
  "kills that left a half-written file: $half_written;" \
  "levels:$levels_played; starts the X server refused: $display_refusals; ${SECONDS}s in all"
echo "PASS: every kill left a whole record of the game, and every restart showed it at rest"
