// The answers of the analysis: the best move, the exact solve, the value of every move.
#include <algorithm>

#include "analysis/analysis.h"
#include "analysis/analyst.h"

namespace analysis {

CAnalyst::CAnalyst(const std::atomic<bool>* stop) : m_estimator(&m_solver) {
  m_estimator.SetStop(stop);
}

Answer CAnalyst::Exact(const Discs& discs) {
  Answer answer;
  const std::uint64_t before = m_estimator.Nodes();
  answer.best.kind = ValueKind::kExact;
  answer.ok = m_solver.Solve(discs, -64, 64, &answer.best.margin, &answer.best.move);
  answer.nodes = m_estimator.Nodes() - before;
  return answer;
}

Answer CAnalyst::Best(const Discs& discs, const Budget& budget) {
  // A finished game's value is its final margin, however many squares are empty.
  const bool over = squares::LegalMoves(discs.own, discs.opp) == 0 &&
                    squares::LegalMoves(discs.opp, discs.own) == 0;
  if (over || EmptyCount(discs) <= budget.exactFromEmpties) return Exact(discs);
  Answer answer;
  const std::uint64_t before = m_estimator.Nodes();
  answer.best.kind = ValueKind::kEstimate;
  // A search's value leans towards whichever side is to move where it stops: by several discs,
  // one way after an even number of plies and the other way after an odd one, so that a
  // position and the one after its best move would differ by a dozen discs. The mean of two
  // searches one ply apart cancels the lean; the move is the deeper search's.
  const int depth = std::max(budget.estimateDepth, 2);
  int shallower = 0;
  Move unused = kPass;
  answer.ok = m_estimator.Search(discs, depth - 1, &shallower, &unused) &&
              m_estimator.Search(discs, depth, &answer.best.margin, &answer.best.move);
  const int sum = answer.best.margin + shallower;
  answer.best.margin = sum >= 0 ? (sum + 1) / 2 : -((-sum + 1) / 2);
  answer.nodes = m_estimator.Nodes() - before;
  return answer;
}

Answer BestMove(const GamePosition& position, const Budget& budget, const std::atomic<bool>& stop) {
  CAnalyst analyst(&stop);
  return analyst.Best(DiscsOf(position), budget);
}

Answer Solve(const GamePosition& position, const std::atomic<bool>* stop) {
  CAnalyst analyst(stop);
  return analyst.Exact(DiscsOf(position));
}

bool ValueMoves(const GamePosition& position, const Budget& budget, const std::atomic<bool>& stop,
                std::vector<ValuedMove>* moves) {
  moves->clear();
  CAnalyst analyst(&stop);
  const Discs discs = DiscsOf(position);
  SquareSet legal = squares::LegalMoves(discs.own, discs.opp);
  if (legal == 0) {
    const Answer answer = analyst.Best(discs, budget);
    if (!answer.ok) return false;
    moves->push_back(answer.best);
    return true;
  }
  for (; legal != 0; legal &= legal - 1) {
    const int square = squares::Lowest(legal);
    const Discs after = Played(discs, square, squares::Flips(square, discs.own, discs.opp));
    const Answer answer = analyst.Best(after, budget);
    if (!answer.ok) return false;
    moves->push_back(ValuedMove{square, -answer.best.margin, answer.best.kind});
  }
  std::stable_sort(moves->begin(), moves->end(),
                   [](const ValuedMove& a, const ValuedMove& b) { return a.margin > b.margin; });
  return true;
}

}  // namespace analysis
