// The words of the review, the hints and the statistics, word for word in English.
#include "control/review_words.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rules/colour.h"
#include "rules/square_set.h"

namespace {

using analysis::ValueKind;

// Square takes the column and then the row, both counted from zero: C4 is column 2, row 3.
const Move kC4 = squares::Square(2, 3);
const Move kF7 = squares::Square(5, 6);
const Move kC8 = squares::Square(2, 7);
const Move kD3 = squares::Square(3, 2);
const Move kE6 = squares::Square(4, 5);

// Both values are from the mover's own side, whichever colour that is, so a move's cost is
// bestValue minus value: -2 and -3 make 1 disc lost.
analysis::MoveReview Reviewed(int number, int colour, Move move, int value, Move best,
                              int bestValue, ValueKind kind = ValueKind::kExact) {
  analysis::MoveReview m;
  m.number = number;
  m.colour = colour;
  m.move = move;
  m.value = value;
  m.best = best;
  m.bestValue = bestValue;
  m.kind = kind;
  return m;
}

// For an exact value the sign picks the sentence: a win, the draw or a loss. An estimate has one
// form that keeps its sign, and zero is written +0. A pass is told before its value is looked at,
// so an exact 0 there is not called a draw.
TEST(ReviewWords, AHintSaysItsValueAndWhetherItIsExact) {
  const struct {
    analysis::ValuedMove best;
    const char* said;
  } cases[] = {
      {{kC4, 2, ValueKind::kExact}, "C4 keeps a win by 2."},
      {{kC4, 0, ValueKind::kExact}, "C4 keeps the draw."},
      {{kC4, -4, ValueKind::kExact}, "C4 loses by 4 at best."},
      {{kC4, 3, ValueKind::kEstimate}, "C4, about +3"},
      {{kC4, -3, ValueKind::kEstimate}, "C4, about -3"},
      {{kC4, 0, ValueKind::kEstimate}, "C4, about +0"},
      {{kPass, 0, ValueKind::kExact}, "You have no move."},
  };
  for (const auto& c : cases) EXPECT_EQ(HintSentence(c.best), c.said);
}

// The colour decides between "You" and "Computer". The costs here step through the marks: 0 is
// best, 1 an inaccuracy, 6 a mistake, and 4 - (-20) = 24 a blunder.
TEST(ReviewWords, EachRowNamesTheMoveItsMarkWhatItCostAndWhetherItIsExact) {
  const struct {
    analysis::MoveReview move;
    const char* row;
  } cases[] = {
      {Reviewed(1, kBlack, kD3, 0, kD3, 0, ValueKind::kEstimate), "1. You, D3: best, estimated."},
      {Reviewed(2, kWhite, kC4, -3, kE6, -2, ValueKind::kEstimate),
       "2. Computer, C4: inaccuracy, 1 disc lost, estimated."},
      {Reviewed(41, kBlack, kF7, -6, kC8, 0), "41. You, F7: mistake, 6 discs lost, exact."},
      {Reviewed(43, kBlack, kF7, -20, kC8, 4), "43. You, F7: blunder, 24 discs lost, exact."},
      {Reviewed(44, kWhite, kPass, 8, kPass, 8), "44. Computer, pass: best, exact."},
  };
  for (const auto& c : cases) EXPECT_EQ(ReviewRowText(c.move), c.row);
  // These two pick rows of the table by position, so a row put in before them shifts what they
  // check. The better move is added after the row's own text, and a pass with no better move adds
  // nothing.
  EXPECT_EQ(ChosenMoveSentence(cases[2].move, kC8),
            "41. You, F7: mistake, 6 discs lost, exact. Your best move here: C8.");
  EXPECT_EQ(ChosenMoveSentence(cases[4].move, kPass), "44. Computer, pass: best, exact.");
}

// A board with 24 black and 40 white discs: a lost game at its end.
CBoard LostBoard() {
  CBoard board;
  for (int square = 0; square < 64; ++square) {
    // Only the counts matter here: squares 0 to 23 are black and the other 40 white, which agrees
    // with the result of -16 below.
    board.PlaceDisc(squares::ColumnOf(square), squares::RowOf(square),
                    square < 24 ? kBlack : kWhite);
  }
  return board;
}

TEST(ReviewWords, TheVerdictTellsTheEndTheTurningPointTheMistakesAndForAWinTheClosestCall) {
  analysis::GameReview lost;
  lost.moves = {Reviewed(39, kBlack, kD3, 0, kD3, 0), Reviewed(40, kWhite, kE6, 0, kE6, 0),
                Reviewed(41, kBlack, kF7, -6, kC8, 0), Reviewed(42, kWhite, kC4, 6, kC4, 6),
                Reviewed(43, kBlack, kC4, -8, kD3, -7)};
  lost.result = -16;
  // The turning point and the mistakes are move numbers, not places in the list: the list starts
  // at move 39, so 41 is its third entry. Its best value of 0 gives "kept the draw".
  lost.turning = 41;
  lost.mistakes = {41, 43};
  EXPECT_EQ(VerdictLines(lost, LostBoard(), true),
            (std::vector<std::string>{
                "You lost, 24 to 40.",
                "The game turned at move 41: F7 lost 6 discs; C8 kept the draw.",
                "Your biggest mistakes:",
                "Move 41, F7: 6 discs lost; C8 was best.",
                "Move 43, C4: 1 disc lost; D3 was best.",
            }));

  analysis::GameReview won;
  won.moves = {Reviewed(1, kBlack, kD3, 4, kC4, 6, ValueKind::kEstimate),
               Reviewed(3, kBlack, kF7, 2, kF7, 2)};
  won.result = 10;
  // Zero stands for no turning point. The unfinished game's first line counts the board's discs
  // and leaves the result of 10 unsaid.
  won.turning = 0;
  won.mistakes = {1};
  won.closestCall = 3;
  CBoard board;
  board.Reset();
  EXPECT_EQ(VerdictLines(won, board, false),
            (std::vector<std::string>{
                "The game is not over yet. Black 2, white 2.",
                "No move of yours turned the game.",
                "Your biggest mistakes:",
                "Move 1, D3: 2 discs lost; C4 was best.",
                "Your closest call was move 3, F7: your expected margin fell to +2.",
            }));

  analysis::GameReview clean;
  clean.moves = {Reviewed(1, kBlack, kD3, 4, kC4, 4)};
  clean.turning = 1;
  // The move now costs 4 - 2 = 2 discs, and its positive best value is worded as a win kept.
  clean.moves[0].value = 2;
  clean.moves[0].bestValue = 4;
  EXPECT_EQ(VerdictLines(clean, board, false)[1],
            "The game turned at move 1: D3 lost 2 discs; C4 kept a win by 4.");
  clean.mistakes.clear();
  // This line follows the list of mistakes alone, even where a turning point cost discs.
  EXPECT_EQ(VerdictLines(clean, board, false)[2], "You made no mistake.");
}

TEST(ReviewWords, StatisticsAreSaidLevelByLevel) {
  Statistics statistics;
  EXPECT_EQ(StatisticsSentences(statistics), "No game has been counted yet.");
  // In order: played, won, lost, tied, current streak, longest streak, best margin, helped.
  statistics.Of(2) = LevelStatistics{5, 3, 1, 1, 2, 3, 12, 2};
  // A helped game is counted apart from those played, yet it is enough for its level to be listed;
  // levels with nothing counted are left out.
  statistics.Of(5).helped = 1;
  EXPECT_EQ(StatisticsSentences(statistics),
            "Level 2: played 5, won 3, lost 1, tied 1; winning streak 2, longest 3; best margin "
            "12; helped 2. Level 5: played 0, won 0, lost 0, tied 0; winning streak 0, longest "
            "0; best margin 0; helped 1.");
  EXPECT_EQ(ReviewProgressText(40), "Reviewing the game: 40 %.");
  EXPECT_EQ(DiscsText(6, 2), "Black 6, white 2.");
}

}  // namespace
