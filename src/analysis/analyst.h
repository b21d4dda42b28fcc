// The solver and the estimator together, for a series of questions about one game: what the
// table learnt from one position helps with the next.
#pragma once

#include <atomic>

#include "analysis/analysis.h"
#include "analysis/estimate.h"
#include "analysis/solver.h"

namespace analysis {

class CAnalyst {
 public:
  explicit CAnalyst(const std::atomic<bool>* stop);
  // BestMove's answer for the position (the side to move's discs first).
  Answer Best(const Discs& discs, const Budget& budget);
  Answer Exact(const Discs& discs);

 private:
  CSolver m_solver;
  CEstimator m_estimator;
};

}  // namespace analysis
