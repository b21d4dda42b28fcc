#!/usr/bin/env bash
# The rules, the evaluation and the search built for Node give the native engine tool's answers:
# perft to depth 9 from the start, and on a fixed set of positions the move of each level for
# either colour with its numbers of searches and evaluations, and the evaluation for each side.
#   engine_compare.sh NATIVE_ENGINE WASM_ENGINE_JS
set -euo pipefail
native=$1
wasm_js=$2
positions="$(dirname "$0")/engine_positions.txt"
wasm() { node --no-experimental-fetch "$wasm_js" "$@"; }

failed=0
compare() {  # what, then the engine's arguments; the positions go to standard input
  local what=$1
  shift
  local a b
  a=$("$native" "$@" <"$positions")
  b=$(wasm "$@" <"$positions")
  if [ -z "$a" ] || [ "$a" != "$b" ]; then
    echo "DIFFERENT: $what"
    diff <(echo "$a") <(echo "$b") | head -5
    failed=1
  else
    echo "same: $what ($(wc -l <<<"$a") lines)"
  fi
}

compare "perft 9" perft 9
for colour in white black; do
  for level in 1 2 3 4 5 6; do
    compare "move --level $level --colour $colour --stats" move --level "$level" --colour "$colour" --stats
  done
  compare "eval --as $colour" eval --as "$colour"
done
exit "$failed"
