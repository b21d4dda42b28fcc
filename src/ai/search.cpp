// CComputerPlayer::Search: depth-limited minimax with alpha-beta pruning in the fixed scan order,
// run on two bit sets per position: the maximising colour's discs and the minimising colour's.
#include <algorithm>
#include <climits>

#include "ai/computer_player.h"
#include "ai/evaluation.h"
#include "rules/board.h"

namespace {

// One search: its depth limit, whose corners count in the evaluation, and what it has cost.
struct Tree {
  int depthLimit;
  // The computer's corner mobility: +1 when it plays the maximising colour, -1 when it plays
  // the minimising one, 0 when it plays neither and so has no move at all.
  int cornerMover;
  int searches;
  int evaluations;
};

// The evaluation for the maximising colour, as CComputerPlayer::Evaluate gives it.
inline int Leaf(Tree& tree, SquareSet maxDiscs, SquareSet minDiscs) {
  ++tree.evaluations;
  int legalCorners = 0;
  if (tree.cornerMover > 0) legalCorners = squares::LegalCorners(maxDiscs, minDiscs);
  if (tree.cornerMover < 0) legalCorners = squares::LegalCorners(minDiscs, maxDiscs);
  return evaluation::Score(maxDiscs, minDiscs, ~(maxDiscs | minDiscs), maxDiscs, legalCorners);
}

// A node above the depth limit, already counted by its parent. Odd plies are the user's
// replies (minimising), even plies the computer's moves. Writes its best square to `bestSquare`
// as best improves.
template <bool Minimising>
int Node(Tree& tree, SquareSet maxDiscs, SquareSet minDiscs, int alpha, int beta, int depth,
         int* bestSquare) {
  const SquareSet own = Minimising ? minDiscs : maxDiscs;
  const SquareSet opp = Minimising ? maxDiscs : minDiscs;
  const bool childrenAreLeaves = depth + 1 >= tree.depthLimit;
  // A side with no move visits no child: the position counts as won for the computer when the
  // user is stuck and as lost when the computer is.
  int best = Minimising ? INT_MAX : INT_MIN;
  int childSquare;
  // Children in scan order, column outer and row inner: the lowest bit first.
  for (SquareSet moves = squares::LegalMoves(own, opp); moves != 0; moves &= moves - 1) {
    const int square = squares::Lowest(moves);
    const SquareSet flips = squares::Flips(square, own, opp);
    const SquareSet childOwn = own | flips | squares::Bit(square);
    const SquareSet childOpp = opp & ~flips;
    const SquareSet childMax = Minimising ? childOpp : childOwn;
    const SquareSet childMin = Minimising ? childOwn : childOpp;
    ++tree.searches;
    // Only a strict improvement moves best, so equal values keep the earliest square; the
    // cut-offs include equality, since a child that reaches the bound cannot change the result.
    if (Minimising) {
      const int value =
          childrenAreLeaves
              ? Leaf(tree, childMax, childMin)
              : Node<false>(tree, childMax, childMin, alpha, std::min(beta, best), depth + 1,
                            &childSquare);
      if (value < best) {
        best = value;
        *bestSquare = square;
      }
      if (alpha >= best) return best;
    } else {
      const int value =
          childrenAreLeaves
              ? Leaf(tree, childMax, childMin)
              : Node<true>(tree, childMax, childMin, std::max(alpha, best), beta, depth + 1,
                           &childSquare);
      if (value > best) {
        best = value;
        *bestSquare = square;
      }
      if (best >= beta) return best;
    }
  }
  return best;
}

}  // namespace

int CComputerPlayer::Search(const CBoard& board, int alpha, int beta, int* column, int* row,
                            int depth) {
  ++m_searchCount;
  if (depth >= m_depthLimit) {
    ++m_evaluationCount;
    return Evaluate(board, m_maximisingColour);
  }
  // Before the first Configure neither side has a colour, so neither has a move.
  const bool minimising = depth % 2 == 1;
  if (m_maximisingColour != 1 && m_maximisingColour != -1) return minimising ? INT_MAX : INT_MIN;

  SquareSet black;
  SquareSet white;
  board.GetColourSets(&black, &white);
  const SquareSet maxDiscs = m_maximisingColour == 1 ? white : black;
  const SquareSet minDiscs = m_maximisingColour == 1 ? black : white;
  const int mover = GetColour();
  Tree tree{m_depthLimit, mover == m_maximisingColour ? 1 : mover == m_minimisingColour ? -1 : 0,
            0, 0};
  int bestSquare = -1;
  const int value =
      minimising ? Node<true>(tree, maxDiscs, minDiscs, alpha, beta, depth, &bestSquare)
                 : Node<false>(tree, maxDiscs, minDiscs, alpha, beta, depth, &bestSquare);
  m_searchCount += tree.searches;
  m_evaluationCount += tree.evaluations;
  if (bestSquare >= 0) {
    *column = bestSquare / 8;
    *row = bestSquare % 8;
  }
  return value;
}
