// A first, plain search behind the interface, so that callers can build against it.
#include <algorithm>

#include "analysis/analysis.h"

namespace analysis {
namespace {

// Searches to the end of the game, trying every legal move without pruning or a table. BestMove
// takes this path through Solve when the empty squares number at most budget.exactFromEmpties;
// otherwise it names the lowest legal square, or a pass, without searching. ValueMoves hands on
// that one answer as its list.
int Empties(const GamePosition& p) { return p.board.CountDiscs(kEmpty); }

int Final(SquareSet own, SquareSet opp) {
  const int o = squares::Count(own), t = squares::Count(opp), e = 64 - o - t;
  return o > t ? o - t + e : o < t ? o - t - e : 0;
}

// `passed` says that the ply before was a pass, so a second one in a row ends the game. `best` is
// written only when there is a move to play.
int Plain(SquareSet own, SquareSet opp, bool passed, std::uint64_t* nodes, Move* best) {
  ++*nodes;
  SquareSet moves = squares::LegalMoves(own, opp);
  if (moves == 0) {
    // The same as Final(own, opp): with 40 discs against 20, Final(opp, own) is 20 - 40 - 4 = -24,
    // which becomes 24.
    if (passed) return Final(opp, own) * -1;
    return -Plain(opp, own, true, nodes, nullptr);
  }
  int value = -65;
  while (moves) {
    const int sq = squares::Lowest(moves);
    moves &= moves - 1;
    const SquareSet f = squares::Flips(sq, own, opp);
    const int v = -Plain(opp & ~f, own | f | squares::Bit(sq), false, nodes, nullptr);
    // Starting from -65, the first move always counts; on equal values the lowest square stays.
    if (v > value) {
      value = v;
      if (best) *best = sq;
    }
  }
  return value;
}

}  // namespace

Answer Solve(const GamePosition& position, const std::atomic<bool>*) {
  SquareSet black = 0, white = 0;
  position.board.GetColourSets(&black, &white);
  const SquareSet own = position.side == kBlack ? black : white;
  const SquareSet opp = position.side == kBlack ? white : black;
  Answer answer;
  answer.ok = true;
  answer.best.kind = ValueKind::kExact;
  // Set before the search, because Plain leaves it untouched when the side to move must pass.
  answer.best.move = kPass;
  answer.best.margin = Plain(own, opp, false, &answer.nodes, &answer.best.move);
  return answer;
}

Answer BestMove(const GamePosition& position, const Budget& budget, const std::atomic<bool>& stop) {
  if (Empties(position) <= budget.exactFromEmpties) return Solve(position, &stop);
  Answer answer;
  answer.ok = true;
  SquareSet moves = position.board.LegalMoves(position.side);
  answer.best.move = moves ? squares::Lowest(moves) : kPass;
  return answer;
}

bool ValueMoves(const GamePosition& position, const Budget& budget, const std::atomic<bool>& stop,
                std::vector<ValuedMove>* moves) {
  moves->clear();
  const Answer answer = BestMove(position, budget, stop);
  moves->push_back(answer.best);
  return answer.ok;
}

bool ReviewGame(const std::vector<Move>&, const Budget&, const std::atomic<bool>&,
                const std::function<void(int, int)>&, GameReview* review) {
  *review = GameReview();
  return true;
}

}  // namespace analysis
