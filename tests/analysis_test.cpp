// The analysis engine: the exact solver against the plain reference solver, the stable discs,
// the estimate's honesty about its kind, the marks, the review and its verdict (the turning
// point of a game lost by a known move, and one given back).
#include "analysis/analysis.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "analysis/bits.h"
#include "analysis/estimate.h"
#include "analysis/solver.h"
#include "rules/move_record.h"
#include "support/boards.h"
#include "support/random_game.h"
#include "support/reference_solver.h"

namespace {

using analysis::Answer;
using analysis::Budget;
using analysis::ValueKind;

// Positions of random play from the start with at most `maxEmpties` and at least `minEmpties`
// empty squares, the side to move with a legal move or the game over.
std::vector<GamePosition> RandomPositions(std::mt19937& random, int count, int minEmpties,
                                          int maxEmpties) {
  std::vector<GamePosition> positions;
  while (static_cast<int>(positions.size()) < count) {
    const int empties = minEmpties + static_cast<int>(random() % (maxEmpties - minEmpties + 1));
    GamePosition position;
    position.board = RandomPlayedBoard(random, 60 - empties, &position.side);
    if (position.board.CountDiscs(kEmpty) < minEmpties) continue;
    positions.push_back(position);
  }
  return positions;
}

// The solver's value equals the reference's, and its move, played, keeps that value.
void ExpectSolvedLikeTheReference(const GamePosition& position, const Answer& answer,
                                  const std::string& what) {
  ASSERT_TRUE(answer.ok) << what;
  EXPECT_EQ(answer.best.kind, ValueKind::kExact) << what;
  const int reference = ReferenceSolve(position.board, position.side);
  EXPECT_EQ(answer.best.margin, reference) << what;
  const bool canMove = position.board.LegalMoves(position.side) != 0;
  if (canMove) {
    ASSERT_NE(answer.best.move, kPass) << what;
    ASSERT_TRUE(position.board.IsLegalMove(squares::ColumnOf(answer.best.move),
                                           squares::RowOf(answer.best.move), position.side))
        << what;
    const GamePosition next = PositionAfter(position, answer.best.move);
    EXPECT_EQ(-ReferenceSolve(next.board, next.side), reference) << what << " best move";
  } else {
    EXPECT_EQ(answer.best.move, kPass) << what;
  }
}

TEST(AnalysisSolver, SolvesRandomPositionsLikeThePlainReference) {
  std::mt19937 random(3101);
  auto positions = RandomPositions(random, 300, 0, 12);
  for (const GamePosition& position : RandomPositions(random, 12, 13, 14)) {
    positions.push_back(position);
  }
  for (std::size_t i = 0; i < positions.size(); ++i) {
    ExpectSolvedLikeTheReference(positions[i], analysis::Solve(positions[i]),
                                 "position " + std::to_string(i));
  }
}

TEST(AnalysisSolver, EveryPartCanBeTurnedOffAndTheValueStaysExact) {
  // Each part off in turn, all of them off, and a table so small that positions collide.
  struct Case {
    const char* name;
    bool analysis::SolverOptions::*part;
  };
  const Case kCases[] = {
      {"all", nullptr},
      {"no table", &analysis::SolverOptions::table},
      {"parity order", &analysis::SolverOptions::fastestFirst},
      {"no small searches", &analysis::SolverOptions::shallowOrder},
      {"full windows", &analysis::SolverOptions::nullWindows},
      {"no last moves", &analysis::SolverOptions::lastMoves},
      {"no stability", &analysis::SolverOptions::stability},
      {"no aspiration", &analysis::SolverOptions::aspiration},
  };
  std::vector<std::pair<std::string, analysis::SolverOptions>> variants;
  analysis::SolverOptions none;
  analysis::SolverOptions tiny;
  tiny.tableBits = 4;
  for (const Case& c : kCases) {
    analysis::SolverOptions options;
    if (c.part != nullptr) {
      options.*c.part = false;
      none.*c.part = false;
    }
    variants.emplace_back(c.name, options);
  }
  variants.emplace_back("none", none);
  variants.emplace_back("tiny table", tiny);
  std::mt19937 random(3102);
  const auto positions = RandomPositions(random, 40, 4, 12);
  for (const auto& [name, options] : variants) {
    analysis::CSolver solver(options);
    for (std::size_t i = 0; i < positions.size(); ++i) {
      Answer answer;
      answer.best.kind = ValueKind::kExact;
      answer.ok = solver.Solve(analysis::DiscsOf(positions[i]), -64, 64, &answer.best.margin,
                               &answer.best.move);
      ExpectSolvedLikeTheReference(positions[i], answer, name + ", position " + std::to_string(i));
    }
  }
}

TEST(AnalysisSolver, NarrowWindowsGiveBoundsOnTheRightSide) {
  std::mt19937 random(3103);
  const auto positions = RandomPositions(random, 60, 6, 12);
  analysis::CSolver solver;
  for (const GamePosition& position : positions) {
    const int exact = ReferenceSolve(position.board, position.side);
    for (int alpha = -64; alpha < 64; alpha += 10) {
      int value = 0;
      Move move = kPass;
      ASSERT_TRUE(solver.Solve(analysis::DiscsOf(position), alpha, alpha + 1, &value, &move));
      if (exact <= alpha) {
        EXPECT_LE(value, alpha);
        EXPECT_GE(value, exact);
      } else {
        EXPECT_GE(value, alpha + 1);
        EXPECT_LE(value, exact);
      }
    }
  }
}

// A disc called stable stays its colour through any continuation of the game.
TEST(AnalysisBits, StableDiscsAreNeverTurned) {
  std::mt19937 random(3104);
  int stableSeen = 0;
  for (int game = 0; game < 300; ++game) {
    int side = kBlack;
    CBoard board = RandomPlayedBoard(random, 20 + static_cast<int>(random() % 40), &side);
    SquareSet black = 0;
    SquareSet white = 0;
    board.GetColourSets(&black, &white);
    const SquareSet stableBlack = analysis::StableDiscs(black, white);
    const SquareSet stableWhite = analysis::StableDiscs(white, black);
    stableSeen += squares::Count(stableBlack | stableWhite);
    for (int playout = 0; playout < 5; ++playout) {
      CBoard copy;
      board.CopyTo(copy);
      int toMove = side;
      for (;;) {
        SquareSet moves = copy.LegalMoves(toMove);
        if (moves == 0) {
          if (copy.LegalMoves(-toMove) == 0) break;
          toMove = -toMove;
          continue;
        }
        for (int skip = static_cast<int>(random() % squares::Count(moves)); skip > 0; --skip) {
          moves &= moves - 1;
        }
        const int square = squares::Lowest(moves);
        copy.PlayMove(squares::ColumnOf(square), squares::RowOf(square), toMove);
        toMove = -toMove;
        SquareSet nowBlack = 0;
        SquareSet nowWhite = 0;
        copy.GetColourSets(&nowBlack, &nowWhite);
        ASSERT_EQ(nowBlack & stableBlack, stableBlack) << "game " << game;
        ASSERT_EQ(nowWhite & stableWhite, stableWhite) << "game " << game;
      }
    }
  }
  EXPECT_GT(stableSeen, 1000);  // the check saw stable discs, not only empty sets
}

TEST(AnalysisBits, StableDiscsOfAFullBoardAreAllOfThem) {
  const CBoard board =
      BoardFromRows("XXXXXXXX OOOOOOOO XOXOXOXO OXOXOXOX XXXXOOOO OOOOXXXX XOOXXOOX OXXOOXXO");
  SquareSet black = 0;
  SquareSet white = 0;
  board.GetColourSets(&black, &white);
  EXPECT_EQ(analysis::StableDiscs(black, white), black);
  EXPECT_EQ(analysis::StableDiscs(white, black), white);
}

TEST(AnalysisEstimate, AnswersSayExactOnlyWhenSolved) {
  std::mt19937 random(3105);
  const std::atomic<bool> stop{false};
  Budget budget;
  budget.exactFromEmpties = 12;
  budget.estimateDepth = 4;
  for (const GamePosition& position : RandomPositions(random, 40, 8, 40)) {
    const Answer answer = analysis::BestMove(position, budget, stop);
    ASSERT_TRUE(answer.ok);
    const bool small = position.board.CountDiscs(kEmpty) <= budget.exactFromEmpties;
    EXPECT_EQ(answer.best.kind, small ? ValueKind::kExact : ValueKind::kEstimate);
    EXPECT_GE(answer.best.margin, -64);
    EXPECT_LE(answer.best.margin, 64);
    if (small) {
      EXPECT_EQ(answer.best.margin, ReferenceSolve(position.board, position.side));
    }
    if (position.board.LegalMoves(position.side) != 0) {
      EXPECT_TRUE(position.board.IsLegalMove(squares::ColumnOf(answer.best.move),
                                             squares::RowOf(answer.best.move), position.side));
    }
  }
}

// An estimate says what the game is worth whoever is to move: the position after the best move is
// worth as much to the side that made it, within a few discs, so that an opening played well is
// never reviewed as a string of blunders by the two sides in turn.
TEST(AnalysisEstimate, APositionAndTheOneAfterItsBestMoveAreWorthAlike) {
  const std::atomic<bool> stop{false};
  GamePosition position = StartPosition();
  std::vector<Move> opening;
  MoveFault fault;
  ASSERT_TRUE(ParseMoves("f5 d6 c3 d3 c4 f4 f6 f3 e6 e7 d7 g6", &opening, &fault));
  for (Move move : opening) {
    const Answer before = analysis::BestMove(position, Budget(), stop);
    const GamePosition after = PositionAfter(position, before.best.move);
    const Answer next = analysis::BestMove(after, Budget(), stop);
    ASSERT_TRUE(before.ok && next.ok);
    EXPECT_LE(std::abs(before.best.margin + next.best.margin), 4)
        << FormatMove(before.best.move) << ": " << before.best.margin << " then "
        << -next.best.margin;
    position = PositionAfter(position, move);
  }
  analysis::GameReview review;
  ASSERT_TRUE(analysis::ReviewGame(opening, Budget(), stop, nullptr, &review));
  for (const analysis::MoveReview& line : review.moves) {
    EXPECT_LT(line.Cost(), 5) << "move " << line.number << " " << FormatMove(line.move);
  }
}

TEST(AnalysisEstimate, ValuesOfEveryMoveAreSortedAndMatchTheSolve) {
  std::mt19937 random(3106);
  const std::atomic<bool> stop{false};
  for (const GamePosition& position : RandomPositions(random, 20, 6, 12)) {
    std::vector<analysis::ValuedMove> moves;
    ASSERT_TRUE(analysis::ValueMoves(position, Budget(), stop, &moves));
    ASSERT_FALSE(moves.empty());
    EXPECT_EQ(moves.front().margin, ReferenceSolve(position.board, position.side));
    for (std::size_t i = 0; i < moves.size(); ++i) {
      EXPECT_EQ(moves[i].kind, ValueKind::kExact);
      if (i > 0) {
        EXPECT_GE(moves[i - 1].margin, moves[i].margin);
      }
      if (moves[i].move == kPass) continue;
      const GamePosition next = PositionAfter(position, moves[i].move);
      EXPECT_EQ(moves[i].margin, -ReferenceSolve(next.board, next.side));
    }
  }
}

TEST(AnalysisReview, MarksFollowTheCostInDiscs) {
  const struct {
    int cost;
    analysis::Mark mark;
  } kCases[] = {
      {-3, analysis::Mark::kBest},      {0, analysis::Mark::kBest},
      {1, analysis::Mark::kInaccuracy}, {4, analysis::Mark::kInaccuracy},
      {5, analysis::Mark::kMistake},    {10, analysis::Mark::kMistake},
      {11, analysis::Mark::kBlunder},   {64, analysis::Mark::kBlunder},
  };
  for (const auto& c : kCases) EXPECT_EQ(analysis::MarkOf(c.cost), c.mark) << c.cost;
  EXPECT_EQ(analysis::SignedMargin(18), "+18");
  EXPECT_EQ(analysis::SignedMargin(-8), "-8");
  EXPECT_EQ(analysis::SignedMargin(0), "+0");
}

// Enough for a review whose turning point lies where the solve is exact.
Budget QuickBudget() {
  Budget budget;
  budget.estimateDepth = 2;
  return budget;
}

// The best move by the exact solve, for continuing a game perfectly.
Move PerfectMove(const GamePosition& position) { return analysis::Solve(position).best.move; }

// Plays the game to its end with perfect moves on both sides.
void PlayPerfectly(GamePosition* position, std::vector<Move>* moves) {
  while (!GameHasEnded(position->board)) {
    const Move move = PerfectMove(*position);
    moves->push_back(move);
    *position = PositionAfter(*position, move);
  }
}

struct Built {
  std::vector<Move> moves;
  int losingNumber = 0;  // the black move that throws the win away
};

// A random game up to a position of black's with few empty squares where black wins with best
// play and has a move that loses; that move, then (when `giveBack`) a white move that lets
// black win again, then perfect play to the end.
bool BuildGame(std::mt19937& random, bool giveBack, Built* built) {
  GamePosition position = StartPosition();
  std::vector<Move> moves;
  const int stopAt = 11 + static_cast<int>(random() % 3);
  PlayRandomlyDownTo(random, stopAt, &moves, &position);
  if (position.side != kBlack || analysis::Solve(position).best.margin <= 0) return false;
  for (SquareSet legal = position.board.LegalMoves(kBlack); legal != 0; legal &= legal - 1) {
    const Move losing = squares::Lowest(legal);
    GamePosition lost = PositionAfter(position, losing);
    if (analysis::Solve(lost).best.margin <= 0) continue;  // white's value: a loss for black
    std::vector<Move> line = moves;
    line.push_back(losing);
    built->losingNumber = static_cast<int>(line.size());
    if (giveBack) {
      bool found = false;
      for (SquareSet replies = lost.board.LegalMoves(kWhite); replies != 0;
           replies &= replies - 1) {
        const GamePosition back = PositionAfter(lost, squares::Lowest(replies));
        if (analysis::Solve(back).best.margin > 0) {  // black's value: black wins again
          line.push_back(squares::Lowest(replies));
          lost = back;
          found = true;
          break;
        }
      }
      if (!found) continue;
    }
    PlayPerfectly(&lost, &line);
    built->moves = line;
    return true;
  }
  return false;
}

TEST(AnalysisReview, TheMoveThatThrowsAWinAwayForGoodIsTheTurningPoint) {
  std::mt19937 random(3107);
  const std::atomic<bool> stop{false};
  int games = 0;
  for (int attempt = 0; attempt < 400 && games < 4; ++attempt) {
    Built built;
    if (!BuildGame(random, false, &built)) continue;
    ++games;
    analysis::GameReview review;
    ASSERT_TRUE(analysis::ReviewGame(built.moves, QuickBudget(), stop, nullptr, &review));
    EXPECT_EQ(review.turning, built.losingNumber) << FormatMoves(built.moves);
    EXPECT_LT(review.result, 0);
    EXPECT_EQ(review.closestCall, 0);
    ASSERT_FALSE(review.mistakes.empty());
    const analysis::MoveReview& losing = review.moves[built.losingNumber - 1];
    EXPECT_EQ(losing.kind, ValueKind::kExact);
    EXPECT_GT(losing.bestValue, 0);
    EXPECT_LT(losing.value, 0);
    // The mistakes are black's costliest moves: none costs less than the losing move.
    EXPECT_GE(review.moves[review.mistakes.front() - 1].Cost(), losing.Cost());
  }
  EXPECT_EQ(games, 4);
}

TEST(AnalysisReview, AWinThrownAwayAndGivenBackIsNoTurningPoint) {
  std::mt19937 random(3108);
  const std::atomic<bool> stop{false};
  int games = 0;
  for (int attempt = 0; attempt < 600 && games < 3; ++attempt) {
    Built built;
    if (!BuildGame(random, true, &built)) continue;
    ++games;
    analysis::GameReview review;
    ASSERT_TRUE(analysis::ReviewGame(built.moves, QuickBudget(), stop, nullptr, &review));
    EXPECT_GT(review.result, 0) << FormatMoves(built.moves);
    EXPECT_EQ(review.turning, 0) << FormatMoves(built.moves);
    // The closest call is the black move with the smallest value after it: the losing move's
    // value (below zero) or one still smaller.
    ASSERT_GT(review.closestCall, 0);
    EXPECT_LE(review.moves[review.closestCall - 1].value,
              review.moves[built.losingNumber - 1].value);
    EXPECT_LT(review.moves[built.losingNumber - 1].value, 0);
  }
  EXPECT_EQ(games, 3);
}

TEST(AnalysisReview, ReviewsAGameStillGoingAndRefusesARecordThatDoesNotReplay) {
  const std::atomic<bool> stop{false};
  std::vector<Move> moves;
  MoveFault fault;
  ASSERT_TRUE(ParseMoves("d3 c3 c4", &moves, &fault));
  analysis::GameReview review;
  int calls = 0;
  Budget budget;
  budget.estimateDepth = 3;
  ASSERT_TRUE(analysis::ReviewGame(
      moves, budget, stop,
      [&](int done, int total) {
        ++calls;
        EXPECT_EQ(done, calls);
        EXPECT_EQ(total, 3);
      },
      &review));
  EXPECT_EQ(calls, 3);
  ASSERT_EQ(review.moves.size(), 3u);
  EXPECT_EQ(review.moves[1].colour, kWhite);
  EXPECT_EQ(review.moves[2].move, squares::Square(2, 3));
  GamePosition now;
  ASSERT_TRUE(ReplayMoves(moves, &now, &fault));
  // Black's discs less white's on the board as it stands.
  EXPECT_EQ(review.result, now.board.CountDiscs(kBlack) - now.board.CountDiscs(kWhite));
  for (const auto& move : review.moves) EXPECT_EQ(move.kind, ValueKind::kEstimate);

  ASSERT_TRUE(ParseMoves("d3 d3", &moves, &fault));
  EXPECT_FALSE(analysis::ReviewGame(moves, budget, stop, nullptr, &review));
}

}  // namespace
