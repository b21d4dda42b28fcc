// A plain exact solver for the tests: negamax with alpha-beta over the board's own operations,
// no table, no ordering, no special cases. Slow, and simple enough to trust.
#pragma once

#include "rules/board.h"

// The final margin for `side` under perfect play (empty squares to the winner).
int ReferenceSolve(const CBoard& board, int side);
