// The position evaluation: the worked positions, the corner adjustments, the quadrant test,
// and the fast evaluation against the plain one.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>

#include "ai/computer_player.h"
#include "ai/evaluation.h"
#include "rules/board.h"
#include "support/baseline_bridge.h"
#include "support/boards.h"

namespace {

const char kEmpty[] = "........ ........ ........ ........ ........ ........ ........ ........";

struct EvaluationCase {
  const char* name;
  const char* board;
  int scoredFor;  // a
  int player;     // p, the computer player's own colour
  int expected;
};

// Every quadrant whose ratio is greater than 2 earns 15, so at most one does.
const EvaluationCase kCases[] = {
    // Every ratio is 0 / 0.1: no bonus, nothing else.
    {"EmptyBoard", kEmpty, 1, 1, 0},
    // Weights 1 + 1, frontier 10 - 10, ratios 1, 0, 0, 1.
    {"StartPosition", "........ ........ ........ ...OX... ...XO... ........ ........ ........", 1,
     1, 2},
    // Weights 11 + 7 (an own corner's edge neighbour), frontier 0 - 4, ratio 20 in the top left.
    {"OwnCornerAndItsEdgeNeighbour",
     "O....... O....... ........ ........ ........ ........ ........ ........", 1, 1, 14 + 15},
    // The diagonal neighbour of an opposing corner weighs -6; frontier 2 - 7; ratio 10.
    {"DiagonalNeighbourOfAnOpposingCorner",
     "X....... .O...... ........ ........ ........ ........ ........ ........", 1, 1, -11 + 15},
    // The corner is legal for white, the player, though the score is black's: 40 + 2 + 4 - 4.
    {"CornerMobilityIsThePlayers",
     "........ X....... O....... ........ ........ ........ ........ ........", -1, 1, 42 + 15},
    // Scored for white: 40 + 6 + 4 - 4.
    {"CornerMobilityScoredForWhite",
     "........ X....... O....... ........ ........ ........ ........ ........", 1, 1, 46 + 15},
    // The same for a black player: the corner is not legal for black.
    {"NoCornerMobilityForABlackPlayer",
     "........ X....... O....... ........ ........ ........ ........ ........", 1, -1, 6 + 15},
    // All four corners legal for white: 160; black's four edge discs weigh 2 each; 16 empty
    // squares touch white and 16 touch black; one disc per quadrant.
    {"FourLegalCorners", ".XO..OX. ........ ........ ........ ........ ........ ........ .XO..OX.",
     -1, 1, 160 + 8},
    // Two discs in the top left against one elsewhere: a ratio of exactly 2 earns nothing.
    // Weights 11 + 7 + 11, frontier 0 - 7.
    {"RatioOfExactlyTwoEarnsNothing",
     "O....... O....... ........ ........ ........ ........ ........ .......O", 1, 1, 29 - 7},
    // Three against one: 3 is more than 2. Weights 11 + 7 + 7 + 11, frontier 0 - 8.
    {"RatioAboveTwoEarnsTheBonus",
     "OO...... O....... ........ ........ ........ ........ ........ .......O", 1, 1, 36 + 15 - 8},
};

class Evaluation : public ::testing::TestWithParam<EvaluationCase> {};

TEST_P(Evaluation, WorkedPositions) {
  const EvaluationCase& c = GetParam();
  CComputerPlayer player;
  player.SetColour(c.player);
  const CBoard board = BoardFromRows(c.board);
  EXPECT_EQ(player.Evaluate(board, c.scoredFor), c.expected);
  baseline::ComputerPlayer plain(c.player);
  EXPECT_EQ(plain.Evaluate(ToBaseline(board), c.scoredFor), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Evaluate, Evaluation, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<EvaluationCase>& info) {
                           return info.param.name;
                         });

// A corner's three neighbours, all held by the scored colour, weigh 2 + 2 + 1 while the corner
// is empty, -7 - 7 - 6 when the other colour holds it and 7 + 7 + 6 (and 11 for the corner)
// when the scored colour does. The discs sit in one quadrant (+15); the empty squares around
// them count against the colour: six, or five once the corner is taken.
TEST(Evaluate, CornerNeighboursFollowTheCorner) {
  const int kCorners[4][2] = {{0, 0}, {7, 0}, {0, 7}, {7, 7}};
  const int kNeighbours[4][3][2] = {{{0, 1}, {1, 0}, {1, 1}},
                                    {{7, 1}, {6, 0}, {6, 1}},
                                    {{1, 7}, {0, 6}, {1, 6}},
                                    {{6, 7}, {7, 6}, {6, 6}}};
  CComputerPlayer player;
  player.SetColour(-1);  // no empty corner closes a line here, so corner mobility stays 0
  for (int corner = 0; corner < 4; ++corner) {
    for (int scored : {-1, 1}) {
      SCOPED_TRACE(testing::Message() << "corner " << corner << " scored for " << scored);
      CBoard board;
      for (const auto& n : kNeighbours[corner]) board.PlaceDisc(n[0], n[1], scored);
      EXPECT_EQ(player.Evaluate(board, scored), 5 + 15 - 6);
      board.PlaceDisc(kCorners[corner][0], kCorners[corner][1], -scored);
      EXPECT_EQ(player.Evaluate(board, scored), -20 + 15 - 5);
      board.PlaceDisc(kCorners[corner][0], kCorners[corner][1], scored);
      EXPECT_EQ(player.Evaluate(board, scored), 31 + 15 - 5);
    }
  }
}

// The fast evaluation against the plain one, for every colour it may be asked about and every
// colour of the player, on played and on randomly filled boards.
TEST(Evaluate, AgreesWithThePlainEvaluation) {
  std::mt19937 random(2202);
  CComputerPlayer player;
  for (int trial = 0; trial < 2000; ++trial) {
    int side = 0;
    const CBoard board = trial % 2
                             ? RandomPlayedBoard(random, static_cast<int>(random() % 64), &side)
                             : RandomFilledBoard(random, static_cast<int>(random() % 100));
    const baseline::Board plain = ToBaseline(board);
    for (int mover : {1, -1, 0}) {
      player.SetColour(mover);
      baseline::ComputerPlayer reference(mover);
      for (int scored : {1, -1, 0, 2}) {
        ASSERT_EQ(player.Evaluate(board, scored), reference.Evaluate(plain, scored))
            << "trial " << trial << " player " << mover << " scored for " << scored;
      }
    }
  }
}

// The evaluation on bit sets, as the search calls it at its leaves (the scored colour's discs
// against the other's, the computer's corners counted for either of them), against the plain
// evaluation: both scored colours and both colours of the computer.
TEST(Evaluate, ScoreOnBitSetsAgreesWithThePlainEvaluation) {
  std::mt19937 random(2203);
  for (int trial = 0; trial < 3000; ++trial) {
    int side = 0;
    const CBoard board = trial % 2
                             ? RandomPlayedBoard(random, static_cast<int>(random() % 64), &side)
                             : RandomFilledBoard(random, static_cast<int>(random() % 100));
    SquareSet black;
    SquareSet white;
    board.GetColourSets(&black, &white);
    const baseline::Board plain = ToBaseline(board);
    for (int scored : {1, -1}) {
      const SquareSet discs = scored == 1 ? white : black;
      const SquareSet other = scored == 1 ? black : white;
      for (int mover : {1, -1}) {
        const int legalCorners = mover == scored ? squares::LegalCorners(discs, other)
                                                 : squares::LegalCorners(other, discs);
        baseline::ComputerPlayer reference(mover);
        ASSERT_EQ(evaluation::Score(discs, other, ~(discs | other), discs, legalCorners),
                  reference.Evaluate(plain, scored))
            << "trial " << trial << " scored for " << scored << " player " << mover;
      }
      // The frontier without SSE2 (the fallback) counts as the paired one does.
      const SquareSet empty = ~(discs | other);
      ASSERT_EQ(evaluation::FrontierScalar(other, discs, empty),
                evaluation::Frontier(other, discs, empty))
          << "trial " << trial << " scored for " << scored;
    }
  }
}

// Every split of a colour's discs between the top left quadrant and the rest scores as the
// plain evaluation's single-precision ratio test does (n / m, or n / 0.1 when m is 0).
TEST(Evaluate, QuadrantBonusForEverySplit) {
  CComputerPlayer player;
  player.SetColour(1);
  const SquareSet kTopLeftSquares = 0x000000000F0F0F0Full;  // columns 0-3, rows 0-3
  for (int inside = 0; inside <= 16; ++inside) {
    for (int outside = 0; outside <= 48; ++outside) {
      // Inside discs fill the top left quadrant, outside discs the others, in scan order.
      CBoard board;
      int placedInside = 0;
      int placedOutside = 0;
      for (int square = 0; square < 64; ++square) {
        const bool topLeft = (kTopLeftSquares >> square) & 1;
        if (topLeft && placedInside < inside) {
          board.PlaceDisc(square / 8, square % 8, 1);
          ++placedInside;
        } else if (!topLeft && placedOutside < outside) {
          board.PlaceDisc(square / 8, square % 8, 1);
          ++placedOutside;
        }
      }
      baseline::ComputerPlayer plain(1);
      ASSERT_EQ(player.Evaluate(board, 1), plain.Evaluate(ToBaseline(board), 1))
          << inside << " inside, " << outside << " outside";
    }
  }
}

// The bonus test on the four quadrants at once, one byte each, holds exactly when the fullest
// quadrant holds more than two thirds of the discs, for every split of up to 16 per quadrant.
TEST(Evaluate, QuadrantBonusOfTheFourQuadrantsAtOnce) {
  for (std::uint32_t a = 0; a <= 16; ++a) {
    for (std::uint32_t b = 0; b <= 16; ++b) {
      for (std::uint32_t c = 0; c <= 16; ++c) {
        for (std::uint32_t d = 0; d <= 16; ++d) {
          const std::uint32_t fullest = std::max(std::max(a, b), std::max(c, d));
          ASSERT_EQ(evaluation::QuadrantBonusHoldsInAny(a | b << 8 | c << 16 | d << 24),
                    3 * fullest > 2 * (a + b + c + d))
              << a << " " << b << " " << c << " " << d;
        }
      }
    }
  }
}

}  // namespace
