// The exact endgame solver: the final margin under perfect play of both sides.
//
// Alpha-beta with null windows (principal variation search), fail-soft, in three tiers by the
// number of empty squares:
//   - the last few (kFewEmpties and fewer): no move generation, the empty squares tried in the
//     order of the quadrants' parity, the last two and the very last one by code of their own;
//   - up to kTableEmpties: legal moves ordered by the opponent's replies and the quadrants'
//     parity, no table;
//   - above: a transposition table of bounds and best moves (two places for each position),
//     moves ordered by the table's move, then by the fewest replies (corners counted twice) and,
//     from kShallowEmpties, a small search with the evaluation; cut-offs by the table's knowledge
//     of the positions after the moves (from kEtcEmpties) and by stable discs.
// A solve of the whole window starts with a narrow one around a small search's guess.
// What each part is worth is measured by bench/analysis_figures.cpp (`parts`), which turns them
// off one at a time (SolverOptions).
#pragma once

#include <atomic>
#include <cstdint>
#include <vector>

#include "analysis/bits.h"

namespace analysis {

// The solver's parts, each of which can be turned off to measure what it is worth.
struct SolverOptions {
  bool table = true;         // the transposition table
  bool fastestFirst = true;  // order by the opponent's replies (else by parity alone)
  bool nullWindows = true;   // PVS: every move after the first searched with a null window
  bool lastMoves = true;     // the code for the last few empties
  bool stability = true;     // stability cut-offs
  bool shallowOrder = true;  // with many empties, order by a small search with the evaluation
  bool aspiration = true;    // a whole-window solve first in a narrow window around a guess
  int tableBits = 18;        // at most 2^tableBits entries of 24 bytes
};

class CSolver {
 public:
  explicit CSolver(const SolverOptions& options = SolverOptions());

  // The exact value for the side to move in [alpha, beta] (fail-soft: outside it, a bound),
  // with its best move (kPass when it has none). False, with nothing written, when stopped.
  bool Solve(const Discs& discs, int alpha, int beta, int* value, Move* best);
  // The exact value of the position, within (alpha, beta) or a bound outside it, for the
  // estimate's search, which calls into the solver where the end is near. Sets Stopped().
  int Value(const Discs& discs, int alpha, int beta);

  void SetStop(const std::atomic<bool>* stop) { m_stop = stop; }
  bool Stopped() const { return m_stopped; }
  // Makes the solver work again after a stop (Solve does so itself).
  void ClearStopped() { m_stopped = false; }
  std::uint64_t Nodes() const { return m_nodes; }
  void ResetNodes() { m_nodes = 0; }
  // Forgets what the table holds.
  void Clear();

  static constexpr int kFewEmpties = 5;
  static constexpr int kTableEmpties = 7;
  static constexpr int kShallowEmpties = 12;
  static constexpr int kEtcEmpties = 12;

 private:
  struct Entry {
    SquareSet own;
    SquareSet opp;
    std::int8_t lower;
    std::int8_t upper;
    std::int8_t best;
    std::int8_t empties;
  };

  int Table(SquareSet own, SquareSet opp, int alpha, int beta, int empties, Move* bestMove);
  int Middle(SquareSet own, SquareSet opp, int alpha, int beta, int empties);
  int Few(SquareSet own, SquareSet opp, int alpha, int beta, int empties);
  int Plain(SquareSet own, SquareSet opp, int alpha, int beta, int empties);
  int Dispatch(SquareSet own, SquareSet opp, int alpha, int beta, int empties);
  int ChildValue(SquareSet childOwn, SquareSet childOpp, int alpha, int beta, int empties,
                 bool first);
  bool CheckStop();
  void FitTable(int empties);
  Entry* Slot(SquareSet own, SquareSet opp);

  SolverOptions m_options;
  std::vector<Entry> m_table;
  SquareSet m_mask = 0;
  const std::atomic<bool>* m_stop = nullptr;
  bool m_stopped = false;
  std::uint64_t m_nodes = 0;
};

}  // namespace analysis
