// The analysis's view of a position: the discs of the side to move and of its opponent as
// square sets, and what the searches need of them (a move played, the final margin, the
// quadrants' parity, stable discs).
#pragma once

#include <cstdint>

#include "rules/colour.h"
#include "rules/move_record.h"
#include "rules/square_set.h"

namespace analysis {

// Beyond every margin a game can end with (64 discs): the bounds of a search's open window.
constexpr int kInfinity = 65;

// The side to move's discs and its opponent's.
struct Discs {
  SquareSet own = 0;
  SquareSet opp = 0;
};

inline Discs DiscsOf(const GamePosition& position) {
  SquareSet black = 0;
  SquareSet white = 0;
  position.board.GetColourSets(&black, &white);
  return position.side == kBlack ? Discs{black, white} : Discs{white, black};
}

inline SquareSet EmptyOf(const Discs& discs) { return ~(discs.own | discs.opp); }
inline int EmptyCount(const Discs& discs) { return 64 - squares::Count(discs.own | discs.opp); }

// The position after the side to move plays `square` turning `flips`: the opponent to move.
inline Discs Played(const Discs& discs, int square, SquareSet flips) {
  return Discs{discs.opp & ~flips, discs.own | flips | squares::Bit(square)};
}

// The final margin for the owner of `own` when the game ends here: the empty squares go to the
// winner.
inline int FinalMargin(SquareSet own, SquareSet opp) {
  const int mine = squares::Count(own);
  const int theirs = squares::Count(opp);
  const int empty = 64 - mine - theirs;
  if (mine > theirs) return mine - theirs + empty;
  if (mine < theirs) return mine - theirs - empty;
  return 0;
}

// The four quadrants of the board (columns 0-3 or 4-7, rows 0-3 or 4-7).
constexpr SquareSet kQuadrant[4] = {0x000000000F0F0F0Full, 0x00000000F0F0F0F0ull,
                                    0x0F0F0F0F00000000ull, 0xF0F0F0F000000000ull};

// The quadrants holding an odd number of the empty squares, as one set: in the last moves a
// move into such a region tends to leave the opponent the last word there less often.
inline SquareSet OddQuadrants(SquareSet empty) {
  SquareSet odd = 0;
  for (const SquareSet quadrant : kQuadrant) {
    if (squares::Count(empty & quadrant) & 1) odd |= quadrant;
  }
  return odd;
}

// The discs of `own` that no sequence of moves can turn any more (a safe undercount): along each
// of the four lines through a disc, the line is full, or the disc has the board's edge or one
// of the stable discs next to it on one side.
SquareSet StableDiscs(SquareSet own, SquareSet opp);

}  // namespace analysis
