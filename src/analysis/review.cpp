// The review of a game: every position analysed once, each move set against the best, and the
// verdict (the turning point, black's biggest mistakes, the closest call).
#include <algorithm>

#include "analysis/analysis.h"
#include "analysis/analyst.h"

namespace analysis {
namespace {

int Sign(int value) { return (value > 0) - (value < 0); }

// The first black move after which black's outcome fell below what it was before the move and
// never came back: `blackValues[k]` is black's value of the position after k moves.
int TurningPoint(const GameReview& review, const std::vector<int>& blackValues) {
  for (const MoveReview& move : review.moves) {
    if (move.colour != kBlack) continue;
    const int before = Sign(move.bestValue);
    bool forGood = true;
    for (std::size_t k = static_cast<std::size_t>(move.number); k < blackValues.size(); ++k) {
      if (Sign(blackValues[k]) >= before) {
        forGood = false;
        break;
      }
    }
    if (forGood) return move.number;
  }
  return 0;
}

std::vector<int> BiggestMistakes(const GameReview& review) {
  std::vector<const MoveReview*> marked;
  for (const MoveReview& move : review.moves) {
    if (move.colour == kBlack && MarkOf(move.Cost()) != Mark::kBest) marked.push_back(&move);
  }
  std::stable_sort(marked.begin(), marked.end(),
                   [](const MoveReview* a, const MoveReview* b) { return a->Cost() > b->Cost(); });
  std::vector<int> numbers;
  for (std::size_t i = 0; i < marked.size() && i < 3; ++i) numbers.push_back(marked[i]->number);
  return numbers;
}

int ClosestCall(const GameReview& review) {
  int closest = 0;
  int smallest = 0;
  for (const MoveReview& move : review.moves) {
    if (move.colour != kBlack) continue;
    if (closest == 0 || move.value < smallest) {
      closest = move.number;
      smallest = move.value;
    }
  }
  return closest;
}

}  // namespace

bool ReviewGame(const std::vector<Move>& moves, const Budget& budget, const std::atomic<bool>& stop,
                const std::function<void(int done, int total)>& progress, GameReview* review) {
  GamePosition last;
  MoveFault fault;
  if (!ReplayMoves(moves, &last, &fault)) return false;
  *review = GameReview();
  CAnalyst analyst(&stop);
  const int total = static_cast<int>(moves.size());

  GamePosition position = StartPosition();
  Answer before = analyst.Best(DiscsOf(position), budget);
  if (!before.ok) return false;
  // Black's value of each position of the game, from the start.
  std::vector<int> blackValues{position.side == kBlack ? before.best.margin : -before.best.margin};
  for (int i = 0; i < total; ++i) {
    const Move move = moves[static_cast<std::size_t>(i)];
    const int colour = position.side;
    if (move != kPass) {
      position.board.PlayMove(squares::ColumnOf(move), squares::RowOf(move), colour);
    }
    position.side = -colour;
    const Answer after = analyst.Best(DiscsOf(position), budget);
    if (!after.ok) return false;
    MoveReview line;
    line.number = i + 1;
    line.colour = colour;
    line.move = move;
    line.value = position.side == colour ? after.best.margin : -after.best.margin;
    line.best = before.best.move;
    line.bestValue = before.best.margin;
    line.kind = before.best.kind == ValueKind::kExact && after.best.kind == ValueKind::kExact
                    ? ValueKind::kExact
                    : ValueKind::kEstimate;
    // Estimates of two positions need not agree: a move the search valued above its own choice
    // is taken as the best.
    if (line.value > line.bestValue) {
      line.best = move;
      line.bestValue = line.value;
    }
    review->moves.push_back(line);
    blackValues.push_back(colour == kBlack ? line.value : -line.value);
    before = after;
    if (progress) progress(i + 1, total);
  }

  const Discs end = DiscsOf(position);
  const SquareSet black = position.side == kBlack ? end.own : end.opp;
  const SquareSet white = position.side == kBlack ? end.opp : end.own;
  const bool over = GameHasEnded(position.board);
  review->result = over ? FinalMargin(black, white) : squares::Count(black) - squares::Count(white);
  review->turning = TurningPoint(*review, blackValues);
  review->mistakes = BiggestMistakes(*review);
  review->closestCall = over && review->result > 0 ? ClosestCall(*review) : 0;
  return true;
}

}  // namespace analysis
