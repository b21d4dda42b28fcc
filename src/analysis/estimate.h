// The estimate: where the end is too far to solve, the likely final margin from a search a few
// plies deep with an evaluation calibrated in discs (a weighted sum of features of the
// position, one set of weights for each number of empty squares, fitted to exact and searched
// values by tools/analysis/fit_weights.cpp). Near the end the search hands over to the exact
// solver.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <vector>

#include "analysis/bits.h"
#include "analysis/solver.h"

namespace analysis {

// The features of a position for the side to move, each "own less the opponent's".
enum Feature {
  kBias,      // 1: the worth of having the move at this stage
  kParity,    // +1 when the number of empty squares is odd (the last move is the mover's), else -1
  kMobility,  // legal moves
  kCornerMoves,  // legal moves onto corners
  kXSquares,     // discs diagonally next to an empty corner
  kCSquares,     // discs on an edge next to an empty corner
  kPotential,    // empty squares next to the opponent's discs (own) less those next to own discs
  kFrontier,     // discs next to an empty square
  kStable,       // stable discs
  // Discs on each kind of square, the kinds alike under the board's turns and reflections:
  // by the distances to the nearest edges, (0, 0) a corner, (0, 1) beside one on the edge, ...
  kSquares00,
  kSquares01,
  kSquares02,
  kSquares03,
  kSquares11,
  kSquares12,
  kSquares13,
  kSquares22,
  kSquares23,
  kSquares33,
  kFeatureCount
};

using Features = std::array<int, kFeatureCount>;
Features FeaturesOf(const Discs& discs);

// Weights in 1/kWeightScale discs, for each number of empty squares 0 to 60.
constexpr int kWeightScale = 256;
using Weights = std::array<std::array<int, kFeatureCount>, 61>;
// The weights the analysis plays with (src/analysis/weights.cpp, written by the fit tool).
extern const Weights kWeights;

// The evaluation: the estimated final margin for the side to move, -64 to 64.
int Evaluate(const Discs& discs, const Weights& weights = kWeights);

// The estimate's search, with its own table. Fail-soft alpha-beta with null windows; at each
// node with no more empty squares than plies left, the exact solver takes over.
class CEstimator {
 public:
  explicit CEstimator(CSolver* solver, const Weights& weights = kWeights);

  // The value for the side to move from a search `depth` plies deep, with the best move (kPass
  // when there is none). False when stopped.
  bool Search(const Discs& discs, int depth, int* value, Move* best);
  // Its value within (alpha, beta), or a bound outside it.
  int Value(const Discs& discs, int depth, int alpha, int beta);

  void SetStop(const std::atomic<bool>* stop);
  bool Stopped() const { return m_stopped || m_solver->Stopped(); }
  std::uint64_t Nodes() const { return m_nodes + m_solver->Nodes(); }

 private:
  struct Entry {
    SquareSet own;
    SquareSet opp;
    std::int8_t lower;
    std::int8_t upper;
    std::int8_t best;
    std::int8_t depth;
  };

  int Node(SquareSet own, SquareSet opp, int depth, int alpha, int beta, Move* bestMove);
  bool CheckStop();
  void MakeTable();

  CSolver* m_solver;
  const Weights& m_weights;
  std::vector<Entry> m_table;
  const std::atomic<bool>* m_stop = nullptr;
  bool m_stopped = false;
  std::uint64_t m_nodes = 0;
};

}  // namespace analysis
