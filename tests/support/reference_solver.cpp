// A plain exact solver over CBoard.
#include "support/reference_solver.h"

namespace {

// Empty squares count for the side with more discs: 40 against 20 leaves 4 empty and gives 24, or
// -24 seen from the other side. Equal counts give 0, whatever is empty.
int Margin(const CBoard& board, int side) {
  const int mine = board.CountDiscs(side);
  const int theirs = board.CountDiscs(-side);
  const int empty = 64 - mine - theirs;
  if (mine > theirs) return mine - theirs + empty;
  if (mine < theirs) return mine - theirs - empty;
  return 0;
}

int Negamax(const CBoard& board, int side, int alpha, int beta) {
  if (!board.HasLegalMove(side)) {
    if (!board.HasLegalMove(-side)) return Margin(board, side);
    // A pass keeps the board; the window is negated and swapped for the other side.
    return -Negamax(board, -side, -beta, -alpha);
  }
  // One below the worst margin, -64, so the first move's value replaces it.
  int best = -65;
  CBoard child;
  for (SquareSet moves = board.LegalMoves(side); moves != 0; moves &= moves - 1) {
    const int square = squares::Lowest(moves);
    board.CopyTo(child);
    child.PlayMove(squares::ColumnOf(square), squares::RowOf(square), side);
    const int value = -Negamax(child, -side, -beta, -alpha);
    if (value > best) best = value;
    if (best > alpha) alpha = best;
    if (alpha >= beta) return best;
  }
  return best;
}

}  // namespace

int ReferenceSolve(const CBoard& board, int side) { return Negamax(board, side, -64, 64); }
