// Boards for tests: written out as text, or reached by seeded random play.
#pragma once

#include <cstdint>
#include <random>
#include <string>

#include "rules/board.h"

// A board from its eight rows, top row first: X black, O white, . or - empty; spaces ignored.
CBoard BoardFromRows(const std::string& rows);

// The position after `plies` uniformly random moves from the start (passes count as plies; the
// game may end sooner). `side` receives the colour to move.
CBoard RandomPlayedBoard(std::mt19937& random, int plies, int* side);

// Any mix of -1, 0 and +1 on every square, most of them not reachable in a game; `emptyShare`
// in percent.
CBoard RandomFilledBoard(std::mt19937& random, int emptyShare);

// Leaves of the game tree at `depth` through the board's own operations (HasLegalMove,
// IsLegalMove, CopyTo, ApplyFlips, PlaceDisc): a pass is a ply, a finished game one leaf.
std::uint64_t BoardPerft(const CBoard& board, int side, int depth);
