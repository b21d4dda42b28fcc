#!/usr/bin/env bash
# The real program's options with no display at all: --help and --version answer on standard
# output and exit 0 (so no window was tried, which would fail here with status 1); an unknown
# option gets one line naming it on standard error and status 2.
# Usage: options.sh path/to/korvalo version
set -uo pipefail

game=$1
version=$2
failed=0
errors=$(mktemp)
trap 'rm -f "$errors"' EXIT

check() {  # expected status, expected stdout (a grep pattern), expected stderr, arguments...
  local status=$1 out=$2 err=$3
  shift 3
  local actual_out actual_err actual_status
  actual_out=$(env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "$game" "$@" 2>"$errors")
  actual_status=$?
  actual_err=$(cat "$errors")
  if [ "$actual_status" -ne "$status" ] || ! grep -qx -- "$out" <<<"${actual_out:-}" ||
     [ "$actual_err" != "$err" ]; then
    echo "FAIL: korvalo $*: status $actual_status, stdout '$actual_out', stderr '$actual_err'"
    failed=1
  fi
}

check 0 "korvalo $version" "" --version
check 0 "Usage: korvalo \[--speak\] \[--help | --version\]" "" --help
check 2 "" "korvalo: unknown option '--fullscreen' (try --help)" --fullscreen
[ "$failed" -eq 0 ] && echo "PASS: --version, --help and an unknown option, without a display"
exit "$failed"
