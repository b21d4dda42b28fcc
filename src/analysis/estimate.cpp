// The evaluation in discs and the estimate's search.
#include "analysis/estimate.h"

#include <algorithm>

namespace analysis {
namespace {

using squares::Bit;
using squares::Count;
using squares::Flips;
using squares::LegalMoves;
using squares::Lowest;

// Values a position in discs for the side to move, by a weighted sum of features and by an
// alpha-beta search with that sum at its leaves. Search deepens one ply at a time and Value asks
// about one window; both go through Node, which calls the exact solver when the empty squares are
// no more than the plies left. Calls on one estimator share the table, the node count and the stop
// flag, and only Search clears that flag.
constexpr int kTableBits = 16;

// Each corner with the squares diagonally next to it (X) and beside it on the edges (C).
struct Corner {
  SquareSet corner;
  SquareSet x;
  SquareSet c;
};

constexpr Corner kCornerSquares[4] = {
    {Bit(0, 0), Bit(1, 1), Bit(0, 1) | Bit(1, 0)},
    {Bit(7, 0), Bit(6, 1), Bit(7, 1) | Bit(6, 0)},
    {Bit(0, 7), Bit(1, 6), Bit(0, 6) | Bit(1, 7)},
    {Bit(7, 7), Bit(6, 6), Bit(7, 6) | Bit(6, 7)},
};

// The squares of each kind of analysis::Feature's kSquares00 to kSquares33.
struct SquareKinds {
  SquareSet kind[10];
};

// Folds the board onto one triangle of ten squares. Column 6, row 2 has edge distances 1 and 2, so
// near = 1, far = 2 and the index is 3 + 2 = 5, the place of (1,2).
constexpr SquareKinds MakeSquareKinds() {
  SquareKinds kinds{};
  for (int column = 0; column < 8; ++column) {
    for (int row = 0; row < 8; ++row) {
      int near = column < 4 ? column : 7 - column;
      int far = row < 4 ? row : 7 - row;
      if (near > far) {
        const int swap = near;
        near = far;
        far = swap;
      }
      // (0,0) (0,1) (0,2) (0,3) (1,1) (1,2) (1,3) (2,2) (2,3) (3,3) in that order.
      const int index = near == 0 ? far : near == 1 ? 3 + far : near == 2 ? 5 + far : 9;
      kinds.kind[index] |= Bit(column, row);
    }
  }
  return kinds;
}

constexpr SquareKinds kSquareKinds = MakeSquareKinds();

int Difference(SquareSet own, SquareSet opp, SquareSet region) {
  return squares::CountDifference(own & region, opp & region);
}

}  // namespace

Features FeaturesOf(const Discs& discs) {
  const SquareSet own = discs.own;
  const SquareSet opp = discs.opp;
  const SquareSet empty = ~(own | opp);
  const SquareSet ownMoves = LegalMoves(own, opp);
  const SquareSet oppMoves = LegalMoves(opp, own);
  Features f{};
  f[kBias] = 1;
  f[kParity] = (Count(empty) & 1) != 0 ? 1 : -1;
  f[kMobility] = squares::CountDifference(ownMoves, oppMoves);
  f[kCornerMoves] = Difference(ownMoves, oppMoves, squares::kCorners);
  for (const Corner& corner : kCornerSquares) {
    // Once a corner is taken, the squares around it no longer count in these two features.
    if ((empty & corner.corner) == 0) continue;
    f[kXSquares] += Difference(own, opp, corner.x);
    f[kCSquares] += Difference(own, opp, corner.c);
  }
  const SquareSet nearEmpty = squares::Neighbours(empty);
  f[kPotential] =
      squares::CountDifference(empty & squares::Neighbours(opp), empty & squares::Neighbours(own));
  f[kFrontier] = Difference(own, opp, nearEmpty);
  f[kStable] = squares::CountDifference(StableDiscs(own, opp), StableDiscs(opp, own));
  for (int kind = 0; kind < 10; ++kind) {
    f[kSquares00 + kind] = Difference(own, opp, kSquareKinds.kind[kind]);
  }
  return f;
}

// The weights have rows for 0 to 60 empty squares, so the board must hold at least four discs.
// Integer division drops the fraction, hence the negation first: sums of 384 and -384 (1.5 discs)
// give 2 and -2.
int Evaluate(const Discs& discs, const Weights& weights) {
  const Features features = FeaturesOf(discs);
  const auto& w = weights[static_cast<std::size_t>(EmptyCount(discs))];
  int sum = 0;
  for (int i = 0; i < kFeatureCount; ++i) sum += w[i] * features[i];
  // Rounded to the nearest disc, halves away from zero.
  const int value = sum >= 0 ? (sum + kWeightScale / 2) / kWeightScale
                             : -((-sum + kWeightScale / 2) / kWeightScale);
  return std::clamp(value, -64, 64);
}

CEstimator::CEstimator(CSolver* solver, const Weights& weights)
    : m_solver(solver), m_weights(weights) {}

void CEstimator::SetStop(const std::atomic<bool>* stop) {
  m_stop = stop;
  m_solver->SetStop(stop);
}

bool CEstimator::CheckStop() {
  // The shared flag is read only when the node count is a multiple of 256; m_stopped then holds
  // the answer until the next Search.
  if (!m_stopped && (m_nodes & 255) == 0 && m_stop != nullptr &&
      m_stop->load(std::memory_order_relaxed)) {
    m_stopped = true;
  }
  return m_stopped || m_solver->Stopped();
}

bool CEstimator::Search(const Discs& discs, int depth, int* value, Move* best) {
  m_stopped = false;
  // Stopped() also reads the solver's flag, so one left from an earlier call would end this search
  // at its first node.
  m_solver->ClearStopped();
  MakeTable();
  if (EmptyCount(discs) <= depth) return m_solver->Solve(discs, -64, 64, value, best);
  int result = 0;
  Move move = kPass;
  // Deepening one ply at a time fills the table with the best moves that order the next pass.
  for (int ply = 1; ply <= depth; ++ply) {
    result = Node(discs.own, discs.opp, ply, -kInfinity, kInfinity, &move);
    // A stopped pass is dropped whole, and *value and *best stay unwritten.
    if (Stopped()) return false;
  }
  *value = result;
  *best = move;
  return true;
}

// The table is made at the first estimate: a series of exact solves never needs it.
void CEstimator::MakeTable() {
  // The empty sets match no position with discs on it, so a fresh entry is never taken for a hit.
  if (m_table.empty()) m_table.assign(std::size_t(1) << kTableBits, Entry{0, 0, -64, 64, -1, -1});
}

// A stop from an earlier call still holds here and makes the result 0, so it counts only while
// Stopped() is false.
int CEstimator::Value(const Discs& discs, int depth, int alpha, int beta) {
  MakeTable();
  return Node(discs.own, discs.opp, depth, alpha, beta, nullptr);
}

int CEstimator::Node(SquareSet own, SquareSet opp, int depth, int alpha, int beta, Move* bestMove) {
  ++m_nodes;
  if (CheckStop()) return 0;
  const int empties = 64 - Count(own | opp);
  // A move takes one from both the empties and the depth, a pass from neither. From 20 empties at
  // depth 6 the leaves have 14 empties and the solver is not called; from 6 empties it is called
  // at once.
  if (empties <= depth && bestMove == nullptr) {
    return m_solver->Value(Discs{own, opp}, std::max(alpha, -64), std::min(beta, 64));
  }
  const SquareSet moves = LegalMoves(own, opp);
  if (moves == 0) {
    if (bestMove != nullptr) *bestMove = kPass;
    if (LegalMoves(opp, own) == 0) return FinalMargin(own, opp);
    // A pass costs no depth. The opponent is known to have a move here, so two passes cannot
    // follow each other.
    return -Node(opp, own, depth, -beta, -alpha, nullptr);
  }
  // Tested after the pass and the end of the game, so a finished game gets its true margin even at
  // the last ply.
  if (depth == 0) return Evaluate(Discs{own, opp}, m_weights);

  SquareSet hash = own * 0x9E3779B97F4A7C15ull ^ opp * 0xC2B2AE3D27D4EB4Full;
  // Only the low 16 bits pick the entry, so the high bits are mixed into them.
  hash ^= hash >> 29;
  Entry& entry = m_table[static_cast<std::size_t>(hash & ((SquareSet(1) << kTableBits) - 1))];
  int tableMove = -1;
  if (entry.own == own && entry.opp == opp) {
    // Bounds from an equal or deeper search will do. The root goes on regardless, because it must
    // name a move.
    if (bestMove == nullptr && entry.depth >= depth) {
      if (entry.lower >= beta) return entry.lower;
      if (entry.upper <= alpha) return entry.upper;
      if (entry.lower == entry.upper) return entry.lower;
    }
    tableMove = entry.best;
  }

  struct Child {
    int square;
    SquareSet flips;
    int key;
  };
  Child children[32];
  int count = 0;
  for (SquareSet left = moves; left != 0; left &= left - 1) {
    const int square = Lowest(left);
    const SquareSet flips = Flips(square, own, opp);
    int key = 0;
    if (square == tableMove) {
      // Below every evaluation (-64 at least) and every reply count, so the table's move comes
      // first.
      key = -1000;
    } else if (depth >= 2) {
      // The opponent's view after the move: the lower, the better for the mover.
      key = Evaluate(Discs{opp & ~flips, own | flips | Bit(square)}, m_weights);
    } else {
      key = Count(LegalMoves(opp & ~flips, own | flips | Bit(square)));
    }
    Child child{square, flips, key};
    int j = count++;
    // Insertion sort, lowest key first; equal keys keep the order of their squares.
    for (; j > 0 && children[j - 1].key > key; --j) children[j] = children[j - 1];
    children[j] = child;
  }

  const int originalAlpha = alpha;
  int best = -kInfinity;
  int bestSquare = children[0].square;
  for (int i = 0; i < count; ++i) {
    const Child& child = children[i];
    const SquareSet childOwn = opp & ~child.flips;
    const SquareSet childOpp = own | child.flips | Bit(child.square);
    int value;
    if (i == 0 || beta - alpha == 1) {
      value = -Node(childOwn, childOpp, depth - 1, -beta, -alpha, nullptr);
    } else {
      // A null window only asks whether the move beats alpha. With alpha 4 and beta 10 the child
      // gets (-5, -4); an answer of 7 is searched again between 7 and 10.
      value = -Node(childOwn, childOpp, depth - 1, -alpha - 1, -alpha, nullptr);
      if (value > alpha && value < beta) {
        value = -Node(childOwn, childOpp, depth - 1, -beta, -value, nullptr);
      }
    }
    // Leaves before the table is written, so the 0 of a stopped child is never stored.
    if (Stopped()) return 0;
    if (value > best) {
      best = value;
      bestSquare = child.square;
      if (value > alpha) {
        if (value >= beta) break;
        alpha = value;
      }
    }
  }
  if (bestMove != nullptr) *bestMove = bestSquare;
  // The searches below may have put another position in this entry, and bounds from another depth
  // cannot be combined with this one's.
  if (entry.own != own || entry.opp != opp || entry.depth != depth) {
    entry = Entry{own, opp, -64, 64, -1, static_cast<std::int8_t>(depth)};
  }
  const int stored = std::clamp(best, -64, 64);
  // Every move failed low, so the values are only upper bounds and do not show which move is best;
  // entry.best is left alone.
  if (best <= originalAlpha) {
    entry.upper = static_cast<std::int8_t>(std::min<int>(entry.upper, stored));
  } else if (best >= beta) {
    entry.lower = static_cast<std::int8_t>(std::max<int>(entry.lower, stored));
    entry.best = static_cast<std::int8_t>(bestSquare);
  } else {
    entry.lower = entry.upper = static_cast<std::int8_t>(stored);
    entry.best = static_cast<std::int8_t>(bestSquare);
  }
  return best;
}

}  // namespace analysis
