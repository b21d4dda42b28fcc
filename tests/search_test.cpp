// The computer's move choice: the corner rule, the alpha-beta search against a plain minimax
// and against the plain engine, ties, a shut-out user, the no-move mend, and the level.
#include <gtest/gtest.h>

#include <climits>
#include <random>
#include <vector>

#include "ai/computer_player.h"
#include "rules/board.h"
#include "support/baseline_bridge.h"
#include "support/boards.h"

namespace {

struct Choice {
  int found;
  int column;
  int row;
};

Choice Choose(CComputerPlayer& player, const CBoard& board) {
  Choice choice{0, -1, -1};
  choice.found = player.GetMove(board, &choice.column, &choice.row);
  return choice;
}

// Minimax without pruning over the plain board and evaluation: the same node kinds, scan order
// and strict-improvement ties, every child searched.
int Minimax(const baseline::Board& board, const baseline::ComputerPlayer& scorer, int maximising,
            int depth, int limit, int* column, int* row) {
  if (depth >= limit) return scorer.Evaluate(board, maximising);
  const bool minimising = depth % 2 == 1;
  const int side = minimising ? -maximising : maximising;
  int best = minimising ? INT_MAX : INT_MIN;
  for (int c = 0; c < 8; ++c) {
    for (int r = 0; r < 8; ++r) {
      if (!board.IsLegalMove(c, r, side)) continue;
      baseline::Board child = board;
      child.ApplyFlips(c, r, side);
      child.PlaceDisc(c, r, side);
      int ignoredColumn;
      int ignoredRow;
      const int value =
          Minimax(child, scorer, maximising, depth + 1, limit, &ignoredColumn, &ignoredRow);
      if (minimising ? value < best : value > best) {
        best = value;
        *column = c;
        *row = r;
      }
    }
  }
  return best;
}

// Positions with `colour` to move and at least one legal move, from seeded random play.
std::vector<CBoard> PositionsToMove(unsigned seed, int count, int colour, int minPlies) {
  std::mt19937 random(seed);
  std::vector<CBoard> positions;
  while (static_cast<int>(positions.size()) < count) {
    int side = 0;
    const CBoard board =
        RandomPlayedBoard(random, minPlies + static_cast<int>(random() % (61 - minPlies)), &side);
    if (side == colour && board.HasLegalMove(colour)) positions.push_back(board);
  }
  return positions;
}

struct CornerCase {
  const char* board;
  int column;
  int row;
};

// White may take the corners on the rows that read .XO..OX. (both ends) or ..O..OX. (the right).
const CornerCase kCornerCases[] = {
    {".XO..OX. ........ ........ ........ ........ ........ ........ .XO..OX.", 0, 0},
    {"..O..OX. ........ ........ ........ ........ ........ ........ .XO..OX.", 7, 0},
    {"........ ........ ........ ........ ........ ........ ........ .XO..OX.", 0, 7},
    {"........ ........ ........ ........ ........ ........ ........ ..O..OX.", 7, 7},
};

TEST(Search, LegalCornerIsTakenWithoutSearchingInCornerOrder) {
  for (const CornerCase& c : kCornerCases) {
    for (int level = 1; level <= 6; ++level) {
      SCOPED_TRACE(testing::Message() << c.board << " level " << level);
      CComputerPlayer player;
      player.SetColour(1);
      player.SetLevel(level);
      const Choice choice = Choose(player, BoardFromRows(c.board));
      EXPECT_EQ(choice.found, 1);
      EXPECT_EQ(choice.column, c.column);
      EXPECT_EQ(choice.row, c.row);
      EXPECT_EQ(player.GetSearchCount(), 0);
      EXPECT_EQ(player.GetEvaluationCount(), 0);
      EXPECT_EQ(player.GetDepthLimit(), -1);  // not configured
    }
  }
}

TEST(Search, NoLegalMoveAnswersZeroAndLeavesTheOutputs) {
  // White alone on the board: nobody can move.
  const CBoard board =
      BoardFromRows("........ ........ ...O.... ...OO... ........ ........ ........ ........");
  for (int level = 1; level <= 6; ++level) {
    CComputerPlayer player;
    player.SetColour(1);
    player.SetLevel(level);
    int column = 11;
    int row = 12;
    EXPECT_EQ(player.GetMove(board, &column, &row), 0);
    EXPECT_EQ(column, 11);
    EXPECT_EQ(row, 12);
  }
}

TEST(Search, EqualValuesKeepTheFirstSquareInScanOrder) {
  // From the start, white's four moves mirror each other and score alike; level 1 takes the
  // lowest column, c5.
  CBoard start;
  start.Reset();
  CComputerPlayer player;
  player.SetColour(1);
  const int kMoves[4][2] = {{2, 4}, {3, 5}, {4, 2}, {5, 3}};
  int values[4];
  for (int i = 0; i < 4; ++i) {
    CBoard child;
    start.CopyTo(child);
    child.ApplyFlips(kMoves[i][0], kMoves[i][1], 1);
    child.PlaceDisc(kMoves[i][0], kMoves[i][1], 1);
    values[i] = player.Evaluate(child, 1);
  }
  ASSERT_TRUE(values[0] == values[1] && values[1] == values[2] && values[2] == values[3]);
  const Choice choice = Choose(player, start);
  EXPECT_EQ(choice.column, 2);
  EXPECT_EQ(choice.row, 4);
  EXPECT_EQ(player.GetSearchCount(), 5);
  EXPECT_EQ(player.GetEvaluationCount(), 4);
}

// The alpha-beta search finds the minimax value and, among equal values, the first square.
TEST(Search, MatchesPlainMinimax) {
  struct Batch {
    int level;
    int positions;
  };
  const Batch kBatches[] = {{1, 80}, {2, 80}, {3, 50}, {4, 25}};
  for (const Batch& batch : kBatches) {
    for (int colour : {1, -1}) {
      const std::vector<CBoard> positions = PositionsToMove(
          static_cast<unsigned>(300 + batch.level * 7 + colour), batch.positions, colour, 0);
      for (std::size_t i = 0; i < positions.size(); ++i) {
        SCOPED_TRACE(testing::Message()
                     << "level " << batch.level << " colour " << colour << " position " << i);
        CComputerPlayer player;
        player.SetColour(colour);
        player.Configure(batch.level, colour);
        int column = -1;
        int row = -1;
        const int value = player.Search(positions[i], INT_MIN, INT_MAX, &column, &row, 0);
        baseline::ComputerPlayer scorer(colour);
        int expectedColumn = -1;
        int expectedRow = -1;
        const int expected = Minimax(ToBaseline(positions[i]), scorer, colour, 0, batch.level,
                                     &expectedColumn, &expectedRow);
        ASSERT_EQ(value, expected);
        ASSERT_EQ(column, expectedColumn);
        ASSERT_EQ(row, expectedRow);
      }
    }
  }
}

// Ours and the plain engine choose the same square with the same numbers of searches and
// evaluations: the node structure and the order of children are the same.
TEST(Search, MatchesThePlainEngineNodeForNode) {
  const std::vector<CBoard> positions = PositionsToMove(404, 60, 1, 0);
  for (int level = 1; level <= 5; ++level) {
    const std::size_t count = level == 5 ? 10 : positions.size();
    for (std::size_t i = 0; i < count; ++i) {
      SCOPED_TRACE(testing::Message() << "level " << level << " position " << i);
      CComputerPlayer player;
      player.SetColour(1);
      player.SetLevel(level);
      const Choice ours = Choose(player, positions[i]);
      baseline::ComputerPlayer plain(1, level);
      Choice expected{0, -1, -1};
      expected.found = plain.ChooseMove(ToBaseline(positions[i]), &expected.column, &expected.row);
      ASSERT_EQ(ours.found, expected.found);
      ASSERT_EQ(ours.column, expected.column);
      ASSERT_EQ(ours.row, expected.row);
      ASSERT_EQ(player.GetSearchCount(), plain.GetSearchCount());
      ASSERT_EQ(player.GetEvaluationCount(), plain.GetEvaluationCount());
    }
  }
}

// The search itself against the plain one, node for node, whichever colour it maximises and
// whatever the player's own colour (whose corners the evaluation counts): the value, the best
// square, and the numbers of searches and evaluations.
TEST(Search, SearchMatchesThePlainSearchForEveryColourSetting) {
  struct Setting {
    int player;
    int configured;
  };
  const Setting kSettings[] = {{1, 1}, {-1, -1}, {1, -1}, {-1, 1}, {0, 1}, {0, -1}};
  for (const Setting& setting : kSettings) {
    for (int level = 1; level <= 4; ++level) {
      const std::vector<CBoard> positions = PositionsToMove(
          static_cast<unsigned>(440 + level), level == 4 ? 12 : 30, setting.configured, 0);
      for (std::size_t i = 0; i < positions.size(); ++i) {
        SCOPED_TRACE(testing::Message()
                     << "player " << setting.player << " configured " << setting.configured
                     << " level " << level << " position " << i);
        CComputerPlayer player;
        player.SetColour(setting.player);
        player.Configure(level, setting.configured);
        int column = -1;
        int row = -1;
        const int value = player.Search(positions[i], INT_MIN, INT_MAX, &column, &row, 0);
        baseline::ComputerPlayer plain(setting.player, level);
        plain.Configure(level, setting.configured);
        int expectedColumn = -1;
        int expectedRow = -1;
        const int expected = plain.Search(ToBaseline(positions[i]), INT_MIN, INT_MAX,
                                          &expectedColumn, &expectedRow, 0);
        ASSERT_EQ(value, expected);
        ASSERT_EQ(column, expectedColumn);
        ASSERT_EQ(row, expectedRow);
        ASSERT_EQ(player.GetSearchCount(), plain.GetSearchCount());
        ASSERT_EQ(player.GetEvaluationCount(), plain.GetEvaluationCount());
      }
    }
  }
}

// The white moves after which black cannot move, in scan order.
std::vector<int> ShutOutMoves(const CBoard& board) {
  std::vector<int> moves;
  for (SquareSet left = board.LegalMoves(1); left != 0; left &= left - 1) {
    const int square = squares::Lowest(left);
    CBoard child;
    board.CopyTo(child);
    child.ApplyFlips(square / 8, square % 8, 1);
    child.PlaceDisc(square / 8, square % 8, 1);
    if (!child.HasLegalMove(-1)) moves.push_back(square);
  }
  return moves;
}

// A move that leaves the user without a move is worth the most there is: at levels 2 and 3 the
// first such move is played whatever the others evaluate to. Deeper searches value the position
// at the maximum too, though an earlier move may reach it as well by a shut-out further ahead.
TEST(Search, ShuttingTheUserOutBeatsAnyEvaluation) {
  std::mt19937 random(505);
  int positions = 0;
  int overruledLevelOne = 0;
  for (int trial = 0; trial < 4000 && positions < 40; ++trial) {
    const CBoard board = RandomFilledBoard(random, 3 + static_cast<int>(random() % 10));
    const SquareSet whiteMoves = board.LegalMoves(1);
    if (whiteMoves == 0 || (whiteMoves & squares::kCorners) != 0) continue;
    const std::vector<int> shutOuts = ShutOutMoves(board);
    if (shutOuts.empty()) continue;
    ++positions;
    CComputerPlayer player;
    player.SetColour(1);
    player.SetLevel(1);
    const Choice levelOne = Choose(player, board);
    if (levelOne.column * 8 + levelOne.row != shutOuts[0]) ++overruledLevelOne;
    for (int level = 2; level <= 4; ++level) {
      SCOPED_TRACE(testing::Message() << "trial " << trial << " level " << level);
      player.SetLevel(level);
      const Choice choice = Choose(player, board);
      player.Configure(level, 1);
      int column;
      int row;
      EXPECT_EQ(player.Search(board, INT_MIN, INT_MAX, &column, &row, 0), INT_MAX);
      if (level <= 3) {
        EXPECT_EQ(choice.column * 8 + choice.row, shutOuts[0]);
      }
    }
  }
  EXPECT_EQ(positions, 40);
  EXPECT_GT(overruledLevelOne, 0);
}

// When every computer move lets the user shut the computer out within the horizon, the search
// keeps no move; the computer still plays its first legal square instead of passing.
TEST(Search, SearchWithNoRecordedMoveStillPlaysTheFirstLegalSquare) {
  std::mt19937 random(606);
  int found = 0;
  for (int trial = 0; trial < 20000 && found < 10; ++trial) {
    const CBoard board = RandomFilledBoard(random, 3 + static_cast<int>(random() % 8));
    const SquareSet whiteMoves = board.LegalMoves(1);
    if (whiteMoves == 0 || (whiteMoves & squares::kCorners) != 0) continue;
    CComputerPlayer player;
    player.SetColour(1);
    player.Configure(3, 1);
    int column = -1;
    int row = -1;
    if (player.Search(board, INT_MIN, INT_MAX, &column, &row, 0) != INT_MIN) continue;
    ++found;
    SCOPED_TRACE(testing::Message() << "trial " << trial);
    CBoard before;
    board.CopyTo(before);
    player.SetLevel(3);
    const Choice choice = Choose(player, board);
    EXPECT_EQ(choice.found, 1);
    EXPECT_EQ(choice.column * 8 + choice.row, squares::Lowest(whiteMoves));
    EXPECT_TRUE(board.IsLegalMove(choice.column, choice.row, 1));
    EXPECT_TRUE(SameSquares(board, before));
    baseline::ComputerPlayer plain(1, 3);
    Choice expected{0, -1, -1};
    expected.found = plain.ChooseMove(ToBaseline(board), &expected.column, &expected.row);
    EXPECT_EQ(choice.found, expected.found);
    EXPECT_EQ(choice.column, expected.column);
    EXPECT_EQ(choice.row, expected.row);
  }
  EXPECT_EQ(found, 10);
}

TEST(Search, BoardIsLeftAsItWasAtEveryLevel) {
  const std::vector<CBoard> positions = PositionsToMove(707, 3, 1, 16);
  for (const CBoard& board : positions) {
    for (int level = 1; level <= 6; ++level) {
      CBoard before;
      board.CopyTo(before);
      CComputerPlayer player;
      player.SetColour(1);
      player.SetLevel(level);
      Choose(player, board);
      EXPECT_TRUE(SameSquares(board, before)) << "level " << level;
    }
  }
}

TEST(Search, LevelChangeTakesEffectAtTheNextSearch) {
  const std::vector<CBoard> positions = PositionsToMove(808, 12, 1, 8);
  CComputerPlayer player;
  player.SetColour(1);
  player.SetLevel(2);
  CBoard cornerBoard = BoardFromRows(kCornerCases[0].board);
  for (const CBoard& board : positions) {
    if (board.LegalMoves(1) & squares::kCorners) continue;
    Choose(player, board);
    EXPECT_EQ(player.GetDepthLimit(), 2);
    player.SetLevel(4);
    EXPECT_EQ(player.GetDepthLimit(), 2);
    // A corner answers without a search and leaves the settings of the last one.
    Choose(player, cornerBoard);
    EXPECT_EQ(player.GetDepthLimit(), 2);
    const Choice deeper = Choose(player, board);
    EXPECT_EQ(player.GetDepthLimit(), 4);
    CComputerPlayer fresh;
    fresh.SetColour(1);
    fresh.SetLevel(4);
    const Choice expected = Choose(fresh, board);
    EXPECT_EQ(deeper.column, expected.column);
    EXPECT_EQ(deeper.row, expected.row);
    EXPECT_EQ(player.GetSearchCount(), fresh.GetSearchCount());
    player.SetLevel(2);
  }
}

}  // namespace
