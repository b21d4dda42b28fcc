#!/usr/bin/env bash
# The real program on a virtual X display, ended by the system: SIGTERM (shutdown) and SIGHUP
# (logout, a closed terminal) each end it promptly with status 0, the way that is not the
# player's quit. (A job started in the background ignores SIGINT, so Ctrl+C is left to the
# host's own test.)
# Usage: end_signals.sh path/to/korvalo
set -euo pipefail

# shellcheck source=/dev/null
source "$(dirname "$0")/game_window.sh"
run_on_virtual_display "$@"

game=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_STATE_HOME="$work/state"

for signal in TERM HUP; do
  KORVALO_SCALE=1 "$game" >"$work/out.txt" 2>&1 &
  pid=$!
  if ! game_windows >/dev/null; then
    echo "FAIL: no window before SIG$signal"
    cat "$work/out.txt"
    kill -KILL "$pid" 2>/dev/null || true
    exit 1
  fi
  kill -"$signal" "$pid"
  if ! ended_within_ten_seconds "$pid"; then
    echo "FAIL: SIG$signal did not end the program"
    kill -KILL "$pid" 2>/dev/null || true
    exit 1
  fi
  wait "$pid" && status=0 || status=$?
  if [ "$status" -ne 0 ]; then
    echo "FAIL: SIG$signal ended the program with status $status"
    cat "$work/out.txt"
    exit 1
  fi
done
echo "PASS: SIGTERM and SIGHUP each ended the program with status 0"
