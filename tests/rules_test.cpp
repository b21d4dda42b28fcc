// The board and its move rules: start position, legal squares, lines and flips, edges, counting,
// and the fast board checked square by square against the plain one.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <set>
#include <utility>
#include <vector>

#include "rules/board.h"
#include "support/baseline_bridge.h"
#include "support/boards.h"

namespace {

using Squares = std::set<std::pair<int, int>>;

// Asks IsLegalMove about all 64 squares. The result is a set of (column, row) pairs, so comparing
// it does not depend on the scan order, and a colour with no move gives an empty set.
Squares LegalSquares(const CBoard& board, int colour) {
  Squares legal;
  for (int column = 0; column < 8; ++column) {
    for (int row = 0; row < 8; ++row) {
      if (board.IsLegalMove(column, row, colour)) legal.insert({column, row});
    }
  }
  return legal;
}

TEST(Board, StartPosition) {
  CBoard board;
  board.Reset();
  EXPECT_EQ(board.CountDiscs(-1), 2);
  EXPECT_EQ(board.CountDiscs(1), 2);
  EXPECT_EQ(board.CountDiscs(0), 60);
  EXPECT_EQ(board.GetDisc(3, 3), 1);
  EXPECT_EQ(board.GetDisc(4, 4), 1);
  EXPECT_EQ(board.GetDisc(4, 3), -1);
  EXPECT_EQ(board.GetDisc(3, 4), -1);
  // Black's (2, 3) is legal because it encloses the white disc on (3, 3) against the black one on
  // (4, 3). White's (2, 4) likewise encloses (3, 4) against (4, 4).
  EXPECT_EQ(LegalSquares(board, -1), (Squares{{2, 3}, {3, 2}, {4, 5}, {5, 4}}));
  EXPECT_EQ(LegalSquares(board, 1), (Squares{{2, 4}, {3, 5}, {4, 2}, {5, 3}}));
}

TEST(Board, ConstructorClearsAndResetRestartsAfterPlay) {
  const CBoard empty;
  EXPECT_EQ(empty.CountDiscs(0), 64);
  // The board starts full, so Reset has to empty 60 squares and not merely set the four in the
  // middle.
  CBoard board =
      BoardFromRows("XXXXXXXX OOOOOOOO XXXXXXXX OOOOOOOO XXXXXXXX OOOOOOOO XXXXXXXX OOOOOOOO");
  board.Reset();
  EXPECT_EQ(board.CountDiscs(0), 60);
  EXPECT_EQ(board.GetDisc(0, 0), 0);
}

// The boards are eight rows from the top, each read from the left, with X for black (-1) and O for
// white (1). The played square is empty in every row of the table, which the checks in the test
// rely on.
struct LineCase {
  const char* name;
  const char* before;
  int column;
  int row;
  int colour;
  const char* after;  // the board after the flips and the disc; null when the move is illegal
};

// In the case with several directions black plays (3, 3). Upwards two white discs end at the black
// one on (3, 0) and turn; to the left (2, 3) turns, and (0, 3) beyond the black disc stays white;
// diagonally (4, 4) turns against (5, 5). To the right the run ends on an empty square and
// downwards it reaches the edge, so neither turns.
const LineCase kLineCases[] = {
    {"RunReachingTheEdgeClosesNothing",
     "........ ........ ........ OOO..... ........ ........ ........ ........", 3, 3, -1, nullptr},
    {"RunEndingOnAnEmptySquareClosesNothing",
     "........ ........ ........ ..OO.X.. ........ ........ ........ ........", 1, 3, -1, nullptr},
    {"OwnDiscNextToTheSquareClosesNothing",
     "........ ........ ........ .XOX.... ........ ........ ........ ........", 0, 3, -1, nullptr},
    {"NoNeighbouringOpponent",
     "........ ........ ........ ...X.O.. ........ ........ ........ ........", 7, 7, -1, nullptr},
    {"OneLine", "........ ........ ........ .OOX.... ........ ........ ........ ........", 0, 3, -1,
     "........ ........ ........ XXXX.... ........ ........ ........ ........"},
    {"SeveralDirectionsEachUpToTheFirstOwnDisc",
     "...X.... ...O.... ...O.... OXO.O... ...OO... ...O.X.. ...O..O. ...O....", 3, 3, -1,
     "...X.... ...X.... ...X.... OXXXO... ...OX... ...O.X.. ...O..O. ...O...."},
    {"DiagonalIntoACorner",
     "........ ......X. .....X.. ....O... ........ ........ ........ ........", 7, 0, 1,
     ".......O ......O. .....O.. ....O... ........ ........ ........ ........"},
    {"WhiteAlongTheBottomEdge",
     "........ ........ ........ ........ ........ ........ ........ OXXXXX..", 6, 7, 1,
     "........ ........ ........ ........ ........ ........ ........ OOOOOOO."},
};

class Lines : public ::testing::TestWithParam<LineCase> {};

// Plays the same move in two ways, as ApplyFlips followed by PlaceDisc and as one PlayMove, and
// expects the same board from both. Illegal rows go through the same steps, which pins down what
// these calls do when nothing can be turned.
TEST_P(Lines, LegalityAndFlips) {
  const LineCase& c = GetParam();
  const CBoard before = BoardFromRows(c.before);
  const bool legal = c.after != nullptr;
  EXPECT_EQ(before.IsLegalMove(c.column, c.row, c.colour), legal ? 1 : 0);

  CBoard board;
  before.CopyTo(board);
  EXPECT_EQ(board.ApplyFlips(c.column, c.row, c.colour), legal ? 1 : 0);
  // The flips never write the played square itself.
  EXPECT_EQ(board.GetDisc(c.column, c.row), 0);
  // PlaceDisc checks no move rules: it answers 1 on the illegal rows too. It must come after
  // ApplyFlips, which turns nothing once the square is taken.
  EXPECT_EQ(board.PlaceDisc(c.column, c.row, c.colour), 1);
  CBoard expected = BoardFromRows(c.before);
  if (legal) {
    expected = BoardFromRows(c.after);
  } else {
    // An illegal move turns no disc, but the disc itself has still been put down, so the expected
    // board is the old one plus that disc.
    expected.PlaceDisc(c.column, c.row, c.colour);
  }
  EXPECT_TRUE(SameSquares(board, expected));
  // Once the disc stands there, the square is taken: nothing more flips.
  CBoard again;
  board.CopyTo(again);
  EXPECT_EQ(again.ApplyFlips(c.column, c.row, c.colour), 0);
  EXPECT_TRUE(SameSquares(again, board));

  // The one operation that plays a move does the same, and names the discs it turned.
  CBoard played;
  before.CopyTo(played);
  // PlayMove puts the disc down even when it turns nothing, since the board must match the one
  // above on illegal rows as well. An empty result therefore means that the move was not legal,
  // not that the board is unchanged.
  const SquareSet turned = played.PlayMove(c.column, c.row, c.colour);
  EXPECT_TRUE(SameSquares(played, board));
  EXPECT_EQ(turned != 0, legal);
  for (int square = 0; square < 64; ++square) {
    const int column = squares::ColumnOf(square), row = squares::RowOf(square);
    // The played square was empty before, so it does not count as changed: the returned set holds
    // the turned discs without the new one.
    const bool changed = before.GetDisc(column, row) != 0 &&
                         before.GetDisc(column, row) != played.GetDisc(column, row);
    EXPECT_EQ((turned & squares::Bit(square)) != 0, changed) << column << "," << row;
  }
}

TEST(Board, PlayMoveOffTheBoardChangesNothing) {
  CBoard board;
  board.Reset();
  CBoard before;
  board.CopyTo(before);
  // Squares are numbered column * 8 + row, so without a bounds check (0, 8) would become 8, the
  // number of (1, 0), and the move would land on a real square.
  for (const auto& square : {std::pair{8, 3}, std::pair{-1, 0}, std::pair{0, 8}}) {
    EXPECT_EQ(board.PlayMove(square.first, square.second, kBlack), 0u);
    EXPECT_TRUE(SameSquares(board, before));
  }
}

INSTANTIATE_TEST_SUITE_P(Board, Lines, ::testing::ValuesIn(kLineCases),
                         [](const ::testing::TestParamInfo<LineCase>& info) {
                           // The case name becomes part of the test's name, so names in the table
                           // must be unique and made of letters, digits or underscores.
                           return info.param.name;
                         });

TEST(Board, ScanMoveIsTheTestOrTheMoveByItsFlag) {
  CBoard board;
  board.Reset();
  // With the flag 0 the scan only answers; with 1 it also turns the discs. Neither puts a disc on
  // (2, 3), which is still empty at the end.
  EXPECT_EQ(board.ScanMove(2, 3, -1, 0), 1);
  EXPECT_EQ(board.GetDisc(3, 3), 1);
  EXPECT_EQ(board.ScanMove(2, 3, -1, 1), 1);
  EXPECT_EQ(board.GetDisc(3, 3), -1);
  EXPECT_EQ(board.GetDisc(2, 3), 0);
}

TEST(Board, OffBoardCoordinatesAnswerZeroAndChangeNothing) {
  // The two extreme values catch a bounds check whose arithmetic would overflow. The smallest int
  // is written as a subtraction because 2147483648 does not fit in an int.
  const int kOutside[][2] = {{8, 0},         {0, -1}, {-1, 3}, {3, 8}, {8, 3}, {-2147483647 - 1, 0},
                             {0, 2147483647}};
  CBoard board;
  board.Reset();
  CBoard before;
  board.CopyTo(before);
  for (const auto& square : kOutside) {
    SCOPED_TRACE(testing::Message() << square[0] << ", " << square[1]);
    EXPECT_EQ(CBoard::InBounds(square[0], square[1]), 0);
    EXPECT_EQ(board.IsLegalMove(square[0], square[1], -1), 0);
    EXPECT_EQ(board.ScanMove(square[0], square[1], 1, 1), 0);
    EXPECT_EQ(board.ApplyFlips(square[0], square[1], -1), 0);
    EXPECT_EQ(board.PlaceDisc(square[0], square[1], 1), 0);
  }
  EXPECT_TRUE(SameSquares(board, before));
  EXPECT_EQ(CBoard::InBounds(0, 0), 1);
  EXPECT_EQ(CBoard::InBounds(7, 7), 1);
}

TEST(Board, TakenSquaresAndOtherColoursAreNeverLegal) {
  CBoard board;
  board.Reset();
  EXPECT_EQ(board.IsLegalMove(3, 3, -1), 0);  // white disc
  EXPECT_EQ(board.IsLegalMove(4, 3, 1), 0);   // black disc
  // 0 is the value of an empty square and the other two stand for nothing on a board; all three
  // must be answered with no moves rather than taken for one of the sides.
  for (int colour : {0, 2, -2}) {
    EXPECT_TRUE(LegalSquares(board, colour).empty()) << colour;
    EXPECT_EQ(board.HasLegalMove(colour), 0) << colour;
  }
}

TEST(Board, PlaceDiscOverwritesWithoutFlipping) {
  CBoard board;
  board.Reset();
  // Black takes over a white disc, so its count goes from 2 to 3, while the white disc on (4, 4)
  // stays.
  EXPECT_EQ(board.PlaceDisc(3, 3, -1), 1);
  EXPECT_EQ(board.GetDisc(3, 3), -1);
  EXPECT_EQ(board.GetDisc(4, 4), 1);
  EXPECT_EQ(board.CountDiscs(-1), 3);
}

TEST(Board, Opponent) {
  EXPECT_EQ(CBoard::Opponent(-1), 1);
  EXPECT_EQ(CBoard::Opponent(1), -1);
  EXPECT_EQ(CBoard::Opponent(0), 0);
  EXPECT_EQ(CBoard::Opponent(5), 0);
}

TEST(Board, FullBoardHasNoMoveForEitherColour) {
  // Both colours are on the board, so the lack of moves comes from the lack of empty squares and
  // not from a missing opponent.
  const CBoard board =
      BoardFromRows("XXXXXXXX XOOOOOOX XOXXXXOX XOXOOXOX XOXOOXOX XOXXXXOX XOOOOOOX XXXXXXXX");
  EXPECT_EQ(board.HasLegalMove(-1), 0);
  EXPECT_EQ(board.HasLegalMove(1), 0);
  EXPECT_EQ(board.CountDiscs(0), 0);
  EXPECT_EQ(board.CountDiscs(-1) + board.CountDiscs(1), 64);
}

TEST(Board, CopyIsIndependentOfItsSource) {
  CBoard source;
  source.Reset();
  CBoard copy;
  source.CopyTo(copy);
  EXPECT_TRUE(SameSquares(source, copy));
  // The flips come first, because they are found only while the played square is empty. They turn
  // (3, 3) in the copy, which must stay white in the source.
  copy.ApplyFlips(2, 3, -1);
  copy.PlaceDisc(2, 3, -1);
  EXPECT_EQ(source.GetDisc(3, 3), 1);
  EXPECT_EQ(source.GetDisc(2, 3), 0);
  EXPECT_EQ(copy.GetDisc(3, 3), -1);
}

TEST(Board, PerftFromTheStartMatchesThePublishedCounts) {
  // Entry depth - 1 is the number of move sequences of that length from the start: black has 4
  // first moves and white 3 replies to each, hence 12.
  const std::uint64_t kCounts[] = {4, 12, 56, 244, 1396, 8200, 55092};
  CBoard board;
  board.Reset();
  for (int depth = 1; depth <= 7; ++depth) {
    EXPECT_EQ(BoardPerft(board, -1, depth), kCounts[depth - 1]) << "depth " << depth;
  }
}

// The fast board against the plain one: every square, both colours and two invalid ones, on
// played and on randomly filled boards.
TEST(Board, AgreesWithThePlainBoardEverywhere) {
  // The fixed seed makes each run draw the same numbers, so a trial number in a failure message
  // can be found again.
  std::mt19937 random(1101);
  for (int trial = 0; trial < 300; ++trial) {
    int side = 0;
    // Odd trials take a board reached by play, asking for 0 to 61 moves; even trials take a
    // randomly filled one, which can hold arrangements that play would not produce.
    const CBoard board = trial % 2
                             ? RandomPlayedBoard(random, static_cast<int>(random() % 62), &side)
                             : RandomFilledBoard(random, static_cast<int>(random() % 100));
    const baseline::Board plain = ToBaseline(board);
    for (int colour : {-1, 1, 0, 2}) {
      SquareSet expectedMoves = 0;
      for (int square = 0; square < 64; ++square) {
        const int column = square / 8;
        const int row = square % 8;
        const int legal = plain.IsLegalMove(column, row, colour);
        ASSERT_EQ(board.IsLegalMove(column, row, colour), legal)
            << "trial " << trial << " colour " << colour << " square " << square;
        if (legal) expectedMoves |= squares::Bit(square);
        // Both boards are copied afresh for every square, since ApplyFlips changes them and the
        // flips of one square would spoil the test of the next.
        CBoard fast;
        board.CopyTo(fast);
        baseline::Board slow = plain;
        ASSERT_EQ(fast.ApplyFlips(column, row, colour), slow.ApplyFlips(column, row, colour));
        ASSERT_TRUE(SameSquares(fast, slow)) << "trial " << trial << " square " << square;
      }
      // The set must equal the one gathered square by square, so a missing move and an extra one
      // both fail. For the colours 0 and 2 it is compared in the same way.
      EXPECT_EQ(board.LegalMoves(colour), expectedMoves);
      EXPECT_EQ(board.HasLegalMove(colour), plain.HasLegalMove(colour));
    }
    for (int value : {-1, 0, 1}) EXPECT_EQ(board.CountDiscs(value), plain.CountDiscs(value));
  }
}

// The bit-set move rules the search runs on, against the plain board: every side's move set
// (directions in pairs and one at a time), the discs each move on an empty square turns, and
// the legal corners, on played and on randomly filled boards.
TEST(SquareSets, MovesFlipsAndCornersAgreeWithThePlainBoard) {
  const int kCorners[4][2] = {{0, 0}, {7, 0}, {0, 7}, {7, 7}};
  std::mt19937 random(1102);
  for (int trial = 0; trial < 400; ++trial) {
    int side = 0;
    const CBoard board = trial % 2
                             ? RandomPlayedBoard(random, static_cast<int>(random() % 62), &side)
                             : RandomFilledBoard(random, static_cast<int>(random() % 100));
    SquareSet black;
    SquareSet white;
    board.GetColourSets(&black, &white);
    const baseline::Board plain = ToBaseline(board);
    for (int colour : {-1, 1}) {
      SCOPED_TRACE(testing::Message() << "trial " << trial << " colour " << colour);
      // The set functions know no colours: they take the discs of the side to move first and the
      // other side's second, so white's turn is tested by swapping the two sets.
      const SquareSet own = colour == -1 ? black : white;
      const SquareSet opp = colour == -1 ? white : black;
      SquareSet expectedMoves = 0;
      for (int square = 0; square < 64; ++square) {
        const int column = square / 8;
        const int row = square % 8;
        if (plain.IsLegalMove(column, row, colour)) expectedMoves |= squares::Bit(square);
        // Flips is compared on empty squares only; what it returns for a taken square is not
        // pinned down here. Empty squares that are not legal stay in, and there the expected set
        // is empty.
        if (plain.GetDisc(column, row) != 0) continue;
        baseline::Board flipped = plain;
        flipped.ApplyFlips(column, row, colour);
        SquareSet expectedFlips = 0;
        // The expected flips are read off as the squares whose value differs before and after. The
        // played square is not among them, because ApplyFlips leaves it empty.
        for (int other = 0; other < 64; ++other) {
          if (flipped.GetDisc(other / 8, other % 8) != plain.GetDisc(other / 8, other % 8)) {
            expectedFlips |= squares::Bit(other);
          }
        }
        ASSERT_EQ(squares::Flips(square, own, opp), expectedFlips) << "square " << square;
      }
      ASSERT_EQ(squares::LegalMoves(own, opp), expectedMoves);
      ASSERT_EQ(squares::LegalMovesByDirection(own, opp), expectedMoves);
      int expectedCorners = 0;
      for (const auto& corner : kCorners) {
        // IsLegalMove answers 1 or 0, so the sum is the number of legal corners, from 0 to 4.
        expectedCorners += plain.IsLegalMove(corner[0], corner[1], colour);
      }
      ASSERT_EQ(squares::LegalCorners(own, opp), expectedCorners);
    }
  }
}

TEST(SquareSets, CountsAndEnds) {
  const SquareSet kSets[] = {0,
                             1,
                             squares::Bit(63),
                             0x8100000000000081ull,
                             ~SquareSet(0),
                             0x00F0F0F00F0F0F00ull,
                             0x123456789ABCDEF0ull};
  for (SquareSet plus : kSets) {
    int count = 0;
    for (int square = 0; square < 64; ++square) count += (plus >> square) & 1;
    EXPECT_EQ(squares::Count(plus), count) << std::hex << plus;
    // The lowest and highest members are asked for only when there are some: on an empty set the
    // two search loops below would find no bit to stop at.
    if (plus != 0) {
      int lowest = 0;
      while (!((plus >> lowest) & 1)) ++lowest;
      int highest = 63;
      while (!((plus >> highest) & 1)) --highest;
      EXPECT_EQ(squares::Lowest(plus), lowest) << std::hex << plus;
      EXPECT_EQ(squares::Highest(plus), highest) << std::hex << plus;
    }
    for (SquareSet minus : kSets) {
      // This is the difference of the two counts, not the size of a set difference, and it can be
      // negative: the empty set against the full one gives -64, and two different single squares
      // give 0.
      EXPECT_EQ(squares::CountDifference(plus, minus), count - squares::Count(minus))
          << std::hex << plus << " " << minus;
    }
  }
}

}  // namespace
