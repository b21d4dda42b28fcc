// CComputerPlayer::Search: depth-limited minimax with alpha-beta pruning in the fixed scan order.
#include <algorithm>
#include <climits>

#include "ai/computer_player.h"
#include "rules/board.h"

int CComputerPlayer::Search(const CBoard& board, int alpha, int beta, int* column, int* row,
                            int depth) {
  ++m_searchCount;
  if (depth >= m_depthLimit) {
    ++m_evaluationCount;
    return Evaluate(board, m_maximisingColour);
  }

  // Odd plies are the user's replies, even plies the computer's moves.
  const bool minimising = depth % 2 == 1;
  const int side = minimising ? m_minimisingColour : m_maximisingColour;
  // A side with no move visits no child: the position counts as won for the computer when the
  // user is stuck and as lost when the computer is.
  int best = minimising ? INT_MAX : INT_MIN;
  CBoard scratch;
  int childColumn;
  int childRow;
  // Children in scan order, column outer and row inner: the lowest bit first.
  for (SquareSet moves = board.LegalMoves(side); moves != 0; moves &= moves - 1) {
    const int square = squares::Lowest(moves);
    const int moveColumn = square / 8;
    const int moveRow = square % 8;
    board.CopyTo(scratch);
    scratch.ApplyFlips(moveColumn, moveRow, side);
    scratch.PlaceDisc(moveColumn, moveRow, side);
    // Only a strict improvement moves best, so equal values keep the earliest square; the
    // cut-offs include equality, since a child that reaches the bound cannot change the result.
    if (minimising) {
      const int value =
          Search(scratch, alpha, std::min(beta, best), &childColumn, &childRow, depth + 1);
      if (value < best) {
        best = value;
        *column = moveColumn;
        *row = moveRow;
      }
      if (alpha >= best) return best;
    } else {
      const int value =
          Search(scratch, std::max(alpha, best), beta, &childColumn, &childRow, depth + 1);
      if (value > best) {
        best = value;
        *column = moveColumn;
        *row = moveRow;
      }
      if (best >= beta) return best;
    }
  }
  return best;
}
