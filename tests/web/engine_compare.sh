#!/usr/bin/env bash
# The rules, the evaluation and the search built for Node give the native engine tool's answers:
# perft to depth 9 from the start, and on a fixed set of positions the move of each level for
# either colour with its numbers of searches and evaluations, and the evaluation for each side;
# the analysis's exact solves of the public endgame set's positions of up to 20 empty squares,
# its hints on the fixed positions, and its reviews of a few whole games.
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
  same "$what" "$a" "$b"
}
same() {  # what, the native answer, the WebAssembly one
  local what=$1 a=$2 b=$3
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
compare "hint" hint
endgames=$(grep -v '^#' "$(dirname "$0")/../../bench/data/endgame_set.txt" | head -34)
same "solve --stats (endgame set, up to 20 empties)" "$("$native" solve --stats <<<"$endgames")" \
  "$(wasm solve --stats <<<"$endgames")"
# Two whole games of the computer player against itself, and the start of one.
for record in "d3c3c4e3f2c5f4g3" \
  "c4c5d6c3e6d7c6c7d8e7e8f7b5b6a5a6c2b4f6f8g8a4a3f5a7c1g5b3d2h5d1a2a1e1d3e3e2f3f1g1b2g6h6h7h4h3f4g4f2g3h2h1g7b8b7h8g2a8c8b1" \
  "c4c3d3c5b3c2b4a3c1d2a2a1e3b2a5a4d6e1c6d1f1c7c8f3e2f2g4e6g3h3h4h5f4g2h1b6b5f5g1a6h2g5h6d8e8f6d7e7b1--b8b7a8a7f8f7g8g7h8g6h7"; do
  same "review --moves $record" "$("$native" review --moves "$record")" \
    "$(wasm review --moves "$record")"
done
exit "$failed"
