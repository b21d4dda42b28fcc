// Players and colours: the computer player's fields, its level, its search settings, and the
// move request of a plain player.
#include <gtest/gtest.h>

#include "ai/computer_player.h"
#include "rules/board.h"

namespace {

TEST(ComputerPlayer, StartsBlackAtLevelOneWithNoDepthLimit) {
  const CComputerPlayer player;
  EXPECT_EQ(player.GetColour(), -1);
  EXPECT_EQ(player.GetLevel(), 1);
  EXPECT_EQ(player.GetDepthLimit(), -1);
}

TEST(ComputerPlayer, SetLevelKeepsOnlyOneToSix) {
  struct Case {
    int requested;
    int expected;
  };
  // One player goes through all the rows, so an expected value depends on the rows before it: 0, 7
  // and -3 are refused and leave the 6 of the first row, and 2147483647 leaves the 1 set just
  // before. Reordering the rows changes the expected levels.
  const Case kCases[] = {{6, 6}, {0, 6}, {7, 6}, {-3, 6}, {1, 1}, {2147483647, 1}, {4, 4}};
  CComputerPlayer player;
  for (const Case& c : kCases) {
    player.SetLevel(c.requested);
    EXPECT_EQ(player.GetLevel(), c.expected) << "after SetLevel(" << c.requested << ")";
  }
}

TEST(ComputerPlayer, ConfigureMaximisesWhiteOnlyForWhite) {
  struct Case {
    int depthLimit;
    int colour;
    int maximising;
    int minimising;
  };
  // Only colour 1 makes white the maximising side. The values 0 and 7, which are no colour, give
  // the same pair as black, and the depth limit is kept as given, 0 included.
  const Case kCases[] = {{3, 1, 1, -1}, {5, -1, -1, 1}, {0, 0, -1, 1}, {6, 7, -1, 1}};
  CComputerPlayer player;
  for (const Case& c : kCases) {
    player.Configure(c.depthLimit, c.colour);
    EXPECT_EQ(player.GetDepthLimit(), c.depthLimit) << "colour " << c.colour;
    EXPECT_EQ(player.GetMaximisingColour(), c.maximising) << "colour " << c.colour;
    EXPECT_EQ(player.GetMinimisingColour(), c.minimising) << "colour " << c.colour;
  }
}

TEST(Player, ColourAndOpponentColour) {
  struct Case {
    int colour;
    int opponent;
  };
  // SetColour keeps what it is given, even 0 or 5, and the opponent of anything but black is
  // black. CBoard::Opponent differs: it answers 0 for values that are no colour.
  const Case kCases[] = {{-1, 1}, {1, -1}, {0, -1}, {5, -1}};
  CPlayer player;
  EXPECT_EQ(player.GetColour(), -1);
  for (const Case& c : kCases) {
    player.SetColour(c.colour);
    EXPECT_EQ(player.GetColour(), c.colour);
    EXPECT_EQ(player.OpponentColour(), c.opponent) << "colour " << c.colour;
  }
}

TEST(Player, PlainPlayerHasNoMoveAndLeavesTheOutputs) {
  CBoard board;
  board.Reset();
  CPlayer player;
  // Neither 42 nor -7 is a board coordinate, so a player that wrote a square, or cleared the
  // outputs to 0, would be noticed.
  int column = 42;
  int row = -7;
  EXPECT_EQ(player.GetMove(board, &column, &row), 0);
  EXPECT_EQ(column, 42);
  EXPECT_EQ(row, -7);
}

// GetMove hands its arguments unchanged to the move choice of the most derived player.
class ScriptedPlayer : public CPlayer {
 public:
  int ChooseMove(const CBoard& board, int* column, int* row) override {
    // Keeps the addresses rather than the values, so the test can tell the caller's own board and
    // variables from copies of them.
    seenBoard = &board;
    seenColumn = column;
    seenRow = row;
    *column = 5;
    *row = 6;
    return 1;
  }
  const CBoard* seenBoard = nullptr;
  int* seenColumn = nullptr;
  int* seenRow = nullptr;
};

TEST(Player, GetMoveForwardsToTheMoveChoice) {
  CBoard board;
  board.Reset();
  ScriptedPlayer scripted;
  // The call goes through the base type: GetMove is the base's, and only virtual dispatch takes it
  // to the override above.
  CPlayer& player = scripted;
  int column = 0;
  int row = 0;
  EXPECT_EQ(player.GetMove(board, &column, &row), 1);
  EXPECT_EQ(scripted.seenBoard, &board);
  EXPECT_EQ(scripted.seenColumn, &column);
  EXPECT_EQ(scripted.seenRow, &row);
  EXPECT_EQ(column, 5);
  EXPECT_EQ(row, 6);
}

}  // namespace
