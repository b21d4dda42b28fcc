// CComputerPlayer::Search: depth-limited minimax with alpha-beta pruning in the fixed scan order,
// run on two bit sets per position: the maximising colour's discs and the minimising colour's.
#include <algorithm>
#include <climits>
#include <type_traits>

#include "ai/computer_player.h"
#include "ai/evaluation.h"
#include "rules/board.h"

namespace {

// One search: its depth limit and what it has cost.
struct Tree {
  int depthLimit;
  int searches;
  int evaluations;
};

// The evaluation for the maximising colour, as CComputerPlayer::Evaluate gives it. A corner
// can be the computer's move only where the frontier finds an empty square beside the other
// side's discs, so the frontier's squares are its candidates.
template <int CornerMover>
inline int Leaf(SquareSet maxDiscs, SquareSet minDiscs) {
  const evaluation::FrontierSquares beside =
      evaluation::Beside(minDiscs, maxDiscs, ~(maxDiscs | minDiscs));
  int legalCorners = 0;
  if constexpr (CornerMover > 0) {
    legalCorners = squares::LegalCornersAmong(beside.BesideOther(), maxDiscs, minDiscs);
  }
  if constexpr (CornerMover < 0) {
    legalCorners = squares::LegalCornersAmong(beside.BesideOwn(), minDiscs, maxDiscs);
  }
  return 40 * legalCorners + evaluation::DiscTerms(maxDiscs, minDiscs) + beside.Difference();
}

// The position after the side owning `own` plays `square`, as the maximising colour's discs
// and the minimising colour's.
template <bool Minimising>
inline void Play(int square, SquareSet own, SquareSet opp, SquareSet ownMirror, SquareSet oppMirror,
                 SquareSet* maxDiscs, SquareSet* minDiscs) {
  const SquareSet flips = squares::Flips(square, own, opp, ownMirror, oppMirror);
  const SquareSet childOwn = own | flips | squares::Bit(square);
  const SquareSet childOpp = opp & ~flips;
  *maxDiscs = Minimising ? childOpp : childOwn;
  *minDiscs = Minimising ? childOwn : childOpp;
}

// Only a strict improvement moves best, so equal values keep the earliest square; the cut-offs
// include equality, since a child that reaches the bound cannot change the result. True when
// the node is cut off.
template <bool Minimising>
inline bool Improve(int value, int square, int alpha, int beta, int* best, int* bestSquare) {
  const bool better = Minimising ? value < *best : value > *best;
  *best = better ? value : *best;
  *bestSquare = better ? square : *bestSquare;
  return Minimising ? alpha >= *best : *best >= beta;
}

// A node whose children are leaves: each child is evaluated where it is made. `CornerMover` is
// the computer's side for its corner mobility: +1 when it plays the maximising colour, -1 when
// it plays the minimising one, 0 when it plays neither and so has no move at all.
template <bool Minimising, int CornerMover>
int LeafParent(Tree& tree, SquareSet maxDiscs, SquareSet minDiscs, int alpha, int beta,
               int* bestSquare) {
  const SquareSet own = Minimising ? minDiscs : maxDiscs;
  const SquareSet opp = Minimising ? maxDiscs : minDiscs;
  const SquareSet ownMirror = squares::MirrorColumns(own);
  const SquareSet oppMirror = squares::MirrorColumns(opp);
  int best = Minimising ? INT_MAX : INT_MIN;
  int bestAt = *bestSquare;
  int children = 0;
  for (SquareSet moves = squares::LegalMoves(own, opp); moves != 0; moves &= moves - 1) {
    const int square = squares::Lowest(moves);
    SquareSet childMax;
    SquareSet childMin;
    Play<Minimising>(square, own, opp, ownMirror, oppMirror, &childMax, &childMin);
    ++children;
    const int value = Leaf<CornerMover>(childMax, childMin);
    if (Improve<Minimising>(value, square, alpha, beta, &best, &bestAt)) break;
  }
  *bestSquare = bestAt;
  tree.searches += children;
  tree.evaluations += children;
  return best;
}

// A node above the depth limit, already counted by its parent. Odd plies are the user's
// replies (minimising), even plies the computer's moves. Writes its best square to `bestSquare`
// when it returns, and leaves it as it was when no child improved on the starting value.
template <bool Minimising, int CornerMover>
int Node(Tree& tree, SquareSet maxDiscs, SquareSet minDiscs, int alpha, int beta, int depth,
         int* bestSquare) {
  if (depth + 1 >= tree.depthLimit) {
    return LeafParent<Minimising, CornerMover>(tree, maxDiscs, minDiscs, alpha, beta, bestSquare);
  }
  const SquareSet own = Minimising ? minDiscs : maxDiscs;
  const SquareSet opp = Minimising ? maxDiscs : minDiscs;
  const SquareSet ownMirror = squares::MirrorColumns(own);
  const SquareSet oppMirror = squares::MirrorColumns(opp);
  // A side with no move visits no child: the position counts as won for the computer when the
  // user is stuck and as lost when the computer is.
  int best = Minimising ? INT_MAX : INT_MIN;
  int bestAt = *bestSquare;
  int childSquare = squares::kNoSquare;
  // Children in scan order, column outer and row inner: the lowest bit first.
  for (SquareSet moves = squares::LegalMoves(own, opp); moves != 0; moves &= moves - 1) {
    const int square = squares::Lowest(moves);
    SquareSet childMax;
    SquareSet childMin;
    Play<Minimising>(square, own, opp, ownMirror, oppMirror, &childMax, &childMin);
    ++tree.searches;
    // A minimising node narrows only beta for the children that follow, a maximising one
    // only alpha.
    const int value = Minimising
                          ? Node<false, CornerMover>(tree, childMax, childMin, alpha,
                                                     std::min(beta, best), depth + 1, &childSquare)
                          : Node<true, CornerMover>(tree, childMax, childMin, std::max(alpha, best),
                                                    beta, depth + 1, &childSquare);
    if (Improve<Minimising>(value, square, alpha, beta, &best, &bestAt)) break;
  }
  *bestSquare = bestAt;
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
  if (!IsColour(m_maximisingColour)) return minimising ? INT_MAX : INT_MIN;

  SquareSet black;
  SquareSet white;
  board.GetColourSets(&black, &white);
  const SquareSet maxDiscs = m_maximisingColour == kWhite ? white : black;
  const SquareSet minDiscs = m_maximisingColour == kWhite ? black : white;
  // The side the computer plays decides whose corners count at every leaf (see LeafParent);
  // each case has its own tree.
  const int mover = GetColour();
  const int cornerMover = mover == m_maximisingColour ? 1 : mover == m_minimisingColour ? -1 : 0;
  Tree tree{m_depthLimit, 0, 0};
  int bestSquare = squares::kNoSquare;
  const auto search = [&](auto corners) {
    constexpr int kCornerMover = decltype(corners)::value;
    return minimising
               ? Node<true, kCornerMover>(tree, maxDiscs, minDiscs, alpha, beta, depth, &bestSquare)
               : Node<false, kCornerMover>(tree, maxDiscs, minDiscs, alpha, beta, depth,
                                           &bestSquare);
  };
  const int value = cornerMover > 0   ? search(std::integral_constant<int, 1>())
                    : cornerMover < 0 ? search(std::integral_constant<int, -1>())
                                      : search(std::integral_constant<int, 0>());
  m_searchCount += tree.searches;
  m_evaluationCount += tree.evaluations;
  if (bestSquare != squares::kNoSquare) {
    *column = squares::ColumnOf(bestSquare);
    *row = squares::RowOf(bestSquare);
  }
  return value;
}
