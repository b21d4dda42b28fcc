// The exact endgame solver.
#include "analysis/solver.h"

#include <algorithm>

#include "analysis/estimate.h"

namespace analysis {
namespace {

using squares::Bit;
using squares::Count;
using squares::Flips;
using squares::LegalMoves;
using squares::Lowest;

// The last empty square: played by the side to move if it can, else by the opponent if it can,
// else left to the winner. The board is then full but for it, so a count of one side's discs
// gives the margin.
int LastMove(SquareSet own, SquareSet opp, int square) {
  SquareSet flips = Flips(square, own, opp);
  if (flips != 0) return 2 * (Count(own | flips) + 1) - 64;
  flips = Flips(square, opp, own);
  if (flips != 0) return 64 - 2 * (Count(opp | flips) + 1);
  const int mine = Count(own);
  return mine > 31 ? 2 * mine - 62 : 2 * mine - 64;
}

// The last two empty squares, `first` and `second`: each side's moves tried in turn, the last
// square counted without playing it.
int LastTwo(SquareSet own, SquareSet opp, int first, int second, int alpha, int beta,
            std::uint64_t* nodes) {
  int best = -kInfinity;
  for (const int square : {first, second}) {
    const SquareSet flips = Flips(square, own, opp);
    if (flips == 0) continue;
    ++*nodes;
    const int value =
        -LastMove(opp & ~flips, own | flips | Bit(square), square == first ? second : first);
    if (value > best) {
      best = value;
      if (value >= beta) return value;
    }
  }
  if (best != -kInfinity) return best;
  // The side to move passes: the opponent picks the smaller of the values for the side to move.
  int worst = kInfinity;
  for (const int square : {first, second}) {
    const SquareSet flips = Flips(square, opp, own);
    if (flips == 0) continue;
    ++*nodes;
    const int value =
        LastMove(own & ~flips, opp | flips | Bit(square), square == first ? second : first);
    if (value < worst) {
      worst = value;
      if (value <= alpha) return value;
    }
  }
  return worst != kInfinity ? worst : FinalMargin(own, opp);
}

// A move with the discs it turns and its place in the order.
struct Child {
  int square;
  SquareSet flips;
  int key;
};

void SortChildren(Child* children, int count) {
  for (int i = 1; i < count; ++i) {
    const Child child = children[i];
    int j = i;
    for (; j > 0 && children[j - 1].key > child.key; --j) children[j] = children[j - 1];
    children[j] = child;
  }
}

// Lower keys are tried first. With fastestFirst, the opponent's replies after the move, corners
// counted twice; a move into a quadrant of odd parity wins ties. Without, the parity alone.
int OrderKey(SquareSet own, SquareSet opp, int square, SquareSet flips, SquareSet odd,
             bool fastestFirst) {
  const int parity = (odd & Bit(square)) != 0 ? 0 : 1;
  if (!fastestFirst) return parity;
  const SquareSet replies = LegalMoves(opp & ~flips, own | flips | Bit(square));
  return (Count(replies) + Count(replies & squares::kCorners)) * 4 + parity;
}

// A small search with the evaluation at its leaves, to order the moves of positions with many
// empty squares: full window, no table.
int ShallowValue(SquareSet own, SquareSet opp, int depth, int alpha, int beta) {
  if (depth == 0) return Evaluate(Discs{own, opp});
  const SquareSet moves = LegalMoves(own, opp);
  if (moves == 0) {
    if (LegalMoves(opp, own) == 0) return FinalMargin(own, opp);
    return -ShallowValue(opp, own, depth, -beta, -alpha);
  }
  Child children[32];
  int count = 0;
  for (SquareSet left = moves; left != 0; left &= left - 1) {
    const int square = Lowest(left);
    const SquareSet flips = Flips(square, own, opp);
    // Two plies or more from the leaves, the fewest replies first: the value is the same in any
    // order, but it is found with fewer leaves.
    const int key = depth >= 2 ? Count(LegalMoves(opp & ~flips, own | flips | Bit(square))) : 0;
    children[count++] = Child{square, flips, key};
  }
  if (depth >= 2) SortChildren(children, count);
  int best = -kInfinity;
  for (int i = 0; i < count; ++i) {
    const Child& child = children[i];
    const int value = -ShallowValue(opp & ~child.flips, own | child.flips | Bit(child.square),
                                    depth - 1, -beta, -alpha);
    if (value > best) {
      best = value;
      if (value > alpha) {
        if (value >= beta) break;
        alpha = value;
      }
    }
  }
  return best;
}

}  // namespace

CSolver::CSolver(const SolverOptions& options) : m_options(options) {}

void CSolver::Clear() {
  for (Entry& entry : m_table) entry = Entry{0, 0, -64, 64, -1, -1};
}

// The table grows with the positions asked about, up to the options' size: a small endgame
// does not pay for clearing a large table.
void CSolver::FitTable(int empties) {
  if (!m_options.table) return;
  const int bits = std::min(m_options.tableBits, std::max(10, empties + 2));
  if (m_table.size() >= (std::size_t(1) << bits)) return;
  m_table.assign(std::size_t(1) << bits, Entry{0, 0, -64, 64, -1, -1});
  m_mask = (SquareSet(1) << bits) - 1;
}

bool CSolver::CheckStop() {
  if (!m_stopped && (m_nodes & 1023) == 0 && m_stop != nullptr &&
      m_stop->load(std::memory_order_relaxed)) {
    m_stopped = true;
  }
  return m_stopped;
}

// Two places for each position: the one that holds it, else the one whose position had fewer
// empty squares (the cheaper to find again), which a new position takes.
CSolver::Entry* CSolver::Slot(SquareSet own, SquareSet opp) {
  SquareSet hash = own * 0x9E3779B97F4A7C15ull ^ opp * 0xC2B2AE3D27D4EB4Full;
  hash ^= hash >> 29;
  Entry* first = &m_table[static_cast<std::size_t>(hash & m_mask)];
  Entry* second = &m_table[static_cast<std::size_t>((hash & m_mask) ^ 1)];
  if (first->own == own && first->opp == opp) return first;
  if (second->own == own && second->opp == opp) return second;
  return second->empties < first->empties ? second : first;
}

bool CSolver::Solve(const Discs& discs, int alpha, int beta, int* value, Move* best) {
  m_stopped = false;
  Move move = kPass;
  const int empties = EmptyCount(discs);
  FitTable(empties);
  int result = 0;
  if (m_options.aspiration && empties >= kShallowEmpties && alpha <= -64 && beta >= 64) {
    // A window around a small search's guess first (margins are even: it holds the guess and
    // the even values next to it), then the side it failed on.
    const int guess = ShallowValue(discs.own, discs.opp, 2, -kInfinity, kInfinity) & ~1;
    const int low = std::max(-65, guess - 3);
    const int high = std::min(65, guess + 3);
    result = Table(discs.own, discs.opp, low, high, empties, &move);
    if (!m_stopped && result <= low) {
      result = Table(discs.own, discs.opp, -64, result + 1, empties, &move);
    } else if (!m_stopped && result >= high) {
      result = Table(discs.own, discs.opp, result - 1, 64, empties, &move);
    }
  } else {
    result = Table(discs.own, discs.opp, alpha, beta, empties, &move);
  }
  if (m_stopped) return false;
  *value = result;
  *best = move;
  return true;
}

int CSolver::Value(const Discs& discs, int alpha, int beta) {
  FitTable(EmptyCount(discs));
  return Dispatch(discs.own, discs.opp, alpha, beta, EmptyCount(discs));
}

int CSolver::Dispatch(SquareSet own, SquareSet opp, int alpha, int beta, int empties) {
  if (empties > kTableEmpties) return Table(own, opp, alpha, beta, empties, nullptr);
  if (empties > kFewEmpties || !m_options.lastMoves) return Middle(own, opp, alpha, beta, empties);
  return Few(own, opp, alpha, beta, empties);
}

int CSolver::Few(SquareSet own, SquareSet opp, int alpha, int beta, int empties) {
  ++m_nodes;
  const SquareSet empty = ~(own | opp);
  if (empties == 1) return LastMove(own, opp, Lowest(empty));
  if (empties == 2) {
    return LastTwo(own, opp, Lowest(empty), squares::Highest(empty), alpha, beta, &m_nodes);
  }
  const SquareSet odd = OddQuadrants(empty);
  int best = -kInfinity;
  for (const SquareSet part : {empty & odd, empty & ~odd}) {
    for (SquareSet left = part; left != 0; left &= left - 1) {
      const int square = Lowest(left);
      const SquareSet flips = Flips(square, own, opp);
      if (flips == 0) continue;
      const int value = -Few(opp & ~flips, own | flips | Bit(square), -beta, -alpha, empties - 1);
      if (value > best) {
        best = value;
        if (value > alpha) {
          if (value >= beta) return value;
          alpha = value;
        }
      }
    }
  }
  if (best != -kInfinity) return best;
  if (LegalMoves(opp, own) == 0) return FinalMargin(own, opp);
  return -Few(opp, own, -beta, -alpha, empties);
}

// The first move gets the whole window; the others first a null window, which only asks whether
// they beat the best so far, and the whole window again only when they do.
int CSolver::ChildValue(SquareSet childOwn, SquareSet childOpp, int alpha, int beta, int empties,
                        bool first) {
  if (first || !m_options.nullWindows || beta - alpha == 1) {
    return -Dispatch(childOwn, childOpp, -beta, -alpha, empties - 1);
  }
  const int value = -Dispatch(childOwn, childOpp, -alpha - 1, -alpha, empties - 1);
  if (value <= alpha || value >= beta) return value;
  return -Dispatch(childOwn, childOpp, -beta, -value, empties - 1);
}

int CSolver::Middle(SquareSet own, SquareSet opp, int alpha, int beta, int empties) {
  ++m_nodes;
  if (CheckStop()) return 0;
  // No margin lies outside -64 to 64: a window beyond it is decided already.
  if (alpha >= 64) return 64;
  if (beta <= -64) return -64;
  const SquareSet moves = LegalMoves(own, opp);
  if (moves == 0) {
    if (LegalMoves(opp, own) == 0) return FinalMargin(own, opp);
    return -Middle(opp, own, -beta, -alpha, empties);
  }
  const SquareSet odd = OddQuadrants(~(own | opp));
  Child children[32];
  int count = 0;
  for (SquareSet left = moves; left != 0; left &= left - 1) {
    const int square = Lowest(left);
    const SquareSet flips = Flips(square, own, opp);
    children[count++] =
        Child{square, flips, OrderKey(own, opp, square, flips, odd, m_options.fastestFirst)};
  }
  SortChildren(children, count);
  int best = -kInfinity;
  for (int i = 0; i < count; ++i) {
    const Child& child = children[i];
    const SquareSet childOwn = opp & ~child.flips;
    const SquareSet childOpp = own | child.flips | Bit(child.square);
    const int value = ChildValue(childOwn, childOpp, alpha, beta, empties, i == 0);
    if (m_stopped) return 0;
    if (value > best) {
      best = value;
      if (value > alpha) {
        if (value >= beta) return value;
        alpha = value;
      }
    }
  }
  return best;
}

int CSolver::Table(SquareSet own, SquareSet opp, int alpha, int beta, int empties, Move* bestMove) {
  ++m_nodes;
  if (CheckStop()) return 0;
  if (bestMove == nullptr && alpha >= 64) return 64;
  if (bestMove == nullptr && beta <= -64) return -64;
  const SquareSet moves = LegalMoves(own, opp);
  if (moves == 0) {
    if (bestMove != nullptr) *bestMove = kPass;
    if (LegalMoves(opp, own) == 0) return FinalMargin(own, opp);
    return -Table(opp, own, -beta, -alpha, empties, nullptr);
  }
  Entry* entry = m_table.empty() ? nullptr : Slot(own, opp);
  int tableMove = -1;
  if (entry != nullptr && entry->own == own && entry->opp == opp) {
    // The root is always searched: its answer names a move, which a bound alone does not.
    if (bestMove == nullptr) {
      if (entry->lower == entry->upper || entry->lower >= beta) return entry->lower;
      if (entry->upper <= alpha) return entry->upper;
    }
    tableMove = entry->best;
  }
  if (m_options.stability && alpha >= 64 - 2 * Count(opp)) {
    const int most = 64 - 2 * Count(StableDiscs(opp, own));
    if (most <= alpha) {
      if (bestMove == nullptr) return most;
    }
  }
  const SquareSet odd = OddQuadrants(~(own | opp));
  Child children[32];
  int count = 0;
  for (SquareSet left = moves; left != 0; left &= left - 1) {
    const int square = Lowest(left);
    const SquareSet flips = Flips(square, own, opp);
    int key = square == tableMove ? -100000
                                  : OrderKey(own, opp, square, flips, odd, m_options.fastestFirst);
    if (m_options.shallowOrder && empties >= kShallowEmpties && square != tableMove) {
      // The opponent's value after the move by a small search, in discs, then the replies.
      const int depth = empties >= 21   ? 4
                        : empties >= 19 ? 3
                        : empties >= 17 ? 2
                        : empties >= 14 ? 1
                                        : 0;
      key +=
          2 * ShallowValue(opp & ~flips, own | flips | Bit(square), depth, -kInfinity, kInfinity);
    }
    children[count++] = Child{square, flips, key};
  }
  SortChildren(children, count);
  if (entry != nullptr && bestMove == nullptr && empties >= kEtcEmpties) {
    // A move whose position the table already knows to be bad enough for the opponent decides
    // the node without a search.
    for (int i = 0; i < count; ++i) {
      const SquareSet childOwn = opp & ~children[i].flips;
      const SquareSet childOpp = own | children[i].flips | Bit(children[i].square);
      const Entry* known = Slot(childOwn, childOpp);
      if (known->own == childOwn && known->opp == childOpp && -known->upper >= beta) {
        return -known->upper;
      }
    }
  }
  const int originalAlpha = alpha;
  int best = -kInfinity;
  int bestSquare = children[0].square;
  for (int i = 0; i < count; ++i) {
    const Child& child = children[i];
    const SquareSet childOwn = opp & ~child.flips;
    const SquareSet childOpp = own | child.flips | Bit(child.square);
    const int value = ChildValue(childOwn, childOpp, alpha, beta, empties, i == 0);
    if (m_stopped) return 0;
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
  if (entry != nullptr) {
    entry = Slot(own, opp);  // the searches below may have moved it
    if (entry->own != own || entry->opp != opp) {
      *entry = Entry{own, opp, -64, 64, -1, static_cast<std::int8_t>(empties)};
    }
    if (best <= originalAlpha) {
      entry->upper = static_cast<std::int8_t>(std::min<int>(entry->upper, best));
      // The move that came nearest, to try first next time, unless a better one is known.
      if (entry->best < 0) entry->best = static_cast<std::int8_t>(bestSquare);
    } else if (best >= beta) {
      entry->lower = static_cast<std::int8_t>(std::max<int>(entry->lower, best));
      entry->best = static_cast<std::int8_t>(bestSquare);
    } else {
      entry->lower = entry->upper = static_cast<std::int8_t>(best);
      entry->best = static_cast<std::int8_t>(bestSquare);
    }
  }
  return best;
}

}  // namespace analysis
