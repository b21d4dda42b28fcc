// Stylus input of the game screen: squares, the level menu and its bands, and the buttons.
#include <gtest/gtest.h>

#include "control/game_status.h"
#include "platform/threads/threads.h"
#include "support/game_probe.h"

namespace {

POINT At(int x, int y) { return POINT{x, y}; }

class InputTest : public ::testing::Test {
 protected:
  void SetUp() override { Random_Seed(11); }
  void Tap(int x, int y) {
    game.OnPointerDown(At(x, y));
    game.OnPointerUp(At(x, y));
  }
  int Discs() {
    return GameProbe::Board(game).CountDiscs(-1) + GameProbe::Board(game).CountDiscs(1);
  }

  CGame game;
  FrameDriver frames{game};
};

TEST_F(InputTest, PointsMapToSquaresWithTheBoardsOddEdges) {
  struct Case {
    int x, y;
    int hit, column, row;
  } cases[] = {
      {10, 10, 1, 0, 0}, {233, 229, 1, 7, 7}, {234, 100, 0, 0, 0}, {100, 230, 0, 0, 0},
      {100, 5, 1, 3, 0}, {100, 4, 0, 0, 0},   {9, 100, 0, 0, 0},   {37, 37, 1, 0, 0},
      {38, 38, 1, 1, 1}, {106, 78, 1, 3, 2},
  };
  for (const Case& c : cases) {
    int column = -1, row = -1;
    EXPECT_EQ(game.TapToSquare(c.x, c.y, &column, &row), c.hit) << c.x << "," << c.y;
    if (c.hit) {
      EXPECT_EQ(column, c.column) << c.x << "," << c.y;
      EXPECT_EQ(row, c.row) << c.x << "," << c.y;
    }
  }
}

TEST_F(InputTest, AMoveIsMadeAtStylusDown) {
  game.OnPointerDown(At(106, 78));  // d3
  EXPECT_EQ(GameProbe::Board(game).GetDisc(3, 2), -1);
  EXPECT_EQ(GameProbe::Status(game), StatusThinking);
  game.OnPointerUp(At(106, 78));
  EXPECT_EQ(Discs(), 5);
}

TEST_F(InputTest, NewOpensTheMenuAndASecondTapClosesIt) {
  game.OnPointerDown(At(30, 290));
  EXPECT_EQ(GameProbe::MenuOpen(game), 1);
  EXPECT_EQ(GameProbe::NewButton(game).IsPressed(), 1);
  game.OnPointerUp(At(30, 290));
  EXPECT_EQ(GameProbe::MenuOpen(game), 1);
  EXPECT_EQ(GameProbe::NewButton(game).IsPressed(), 1);
  Tap(30, 290);
  EXPECT_EQ(GameProbe::MenuOpen(game), 0);
  EXPECT_EQ(GameProbe::NewButton(game).IsPressed(), 0);
}

TEST_F(InputTest, TheMenuBandsChooseTheLevel) {
  struct Case {
    int x, y;
    int level;  // 0: the tap only closes the menu
  } cases[] = {
      {30, 76, 6},  {30, 90, 6},  {30, 107, 6}, {30, 108, 5}, {30, 140, 5},  {30, 141, 4},
      {30, 173, 4}, {30, 174, 3}, {30, 206, 3}, {30, 207, 2}, {30, 239, 2},  {30, 240, 1},
      {30, 260, 1}, {30, 272, 1}, {30, 273, 1}, {30, 274, 1}, {11, 90, 6},   {59, 90, 6},
      {10, 90, 0},  {60, 90, 0},  {30, 75, 0},  {30, 275, 0}, {150, 150, 0},
  };
  for (const Case& c : cases) {
    game.NewGame(2);
    game.UserMove(3, 2);  // a move that a new game would undo
    frames.UntilIdle();
    game.OnPointerDown(At(30, 290));
    game.OnPointerUp(At(30, 290));
    ASSERT_EQ(GameProbe::MenuOpen(game), 1);
    Tap(c.x, c.y);
    EXPECT_EQ(GameProbe::MenuOpen(game), 0);
    EXPECT_EQ(GameProbe::NewButton(game).IsPressed(), 0);
    if (c.level) {
      EXPECT_EQ(GameProbe::Computer(game).GetLevel(), c.level) << c.x << "," << c.y;
      EXPECT_EQ(Discs(), 4) << c.x << "," << c.y;
    } else {
      EXPECT_EQ(GameProbe::Computer(game).GetLevel(), 2) << c.x << "," << c.y;
      EXPECT_EQ(Discs(), 6) << c.x << "," << c.y;  // no new game, and no move either
    }
  }
}

TEST_F(InputTest, PassActsOnlyWhenPressedAndReleasedOnIt) {
  game.OnPointerDown(At(120, 290));
  EXPECT_EQ(GameProbe::PassButton(game).IsPressed(), 1);
  game.OnPointerUp(At(20, 100));  // slid off: cancelled
  EXPECT_EQ(GameProbe::PassButton(game).IsPressed(), 0);
  EXPECT_EQ(Discs(), 4);
  game.OnPointerUp(At(120, 290));  // up on PASS without a press
  EXPECT_EQ(Discs(), 4);
  Tap(120, 290);
  EXPECT_EQ(Discs(), 5);
  EXPECT_EQ(GameProbe::PassButton(game).IsPressed(), 0);
}

TEST_F(InputTest, ExitIsHitOnlyWhenPressedAndReleasedOnIt) {
  EXPECT_EQ(game.HitsExitButton(At(210, 290)), 0);
  game.OnPointerDown(At(210, 290));
  EXPECT_EQ(GameProbe::ExitButton(game).IsPressed(), 1);
  EXPECT_EQ(game.HitsExitButton(At(100, 100)), 0);
  EXPECT_EQ(game.HitsExitButton(At(210, 290)), 1);
  game.OnPointerUp(At(100, 100));
  EXPECT_EQ(game.HitsExitButton(At(210, 290)), 0);
}

// The buttons' hit areas reach below the screen's bottom edge, but the stylus touches only the
// screen: on its last row (y 319) it presses a button, one row below (y 320) nothing, and a
// stylus lifted there has left the screen.
TEST_F(InputTest, TheRowBelowTheScreenPressesNoButton) {
  struct Case {
    int x, y;
    bool pressed;
  } cases[] = {
      {30, 319, true},   {30, 320, false}, {120, 319, true},
      {120, 320, false}, {210, 319, true}, {210, 320, false},
  };
  for (const Case& c : cases) {
    game.OnPointerDown(At(c.x, c.y));
    const int pressed = GameProbe::NewButton(game).IsPressed() +
                        GameProbe::PassButton(game).IsPressed() +
                        GameProbe::ExitButton(game).IsPressed();
    EXPECT_EQ(pressed, c.pressed ? 1 : 0) << c.x << "," << c.y;
    EXPECT_EQ(GameProbe::MenuOpen(game), c.pressed && c.x == 30 ? 1 : 0) << c.x << "," << c.y;
    Tap(150, 150);  // closes the menu, if it opened, and lets go of PASS and X
  }
  game.OnPointerDown(At(120, 319));
  game.OnPointerUp(At(120, 320));
  EXPECT_EQ(GameProbe::PassButton(game).IsPressed(), 0);
  EXPECT_EQ(Discs(), 4);  // PASS lifted off the screen did not act
}

TEST(InputBeforeSetUpTest, IsIgnoredUntilTheFirstFrameHasSetUpTheGame) {
  CGame game;
  game.OnPointerDown(At(106, 78));
  game.OnPointerDown(At(30, 290));
  game.OnPointerUp(At(120, 290));
  EXPECT_EQ(game.HitsExitButton(At(210, 290)), 0);
  EXPECT_EQ(GameProbe::MenuOpen(game), 0);
  EXPECT_EQ(GameProbe::ReplyPending(game), 0);
  EXPECT_EQ(GameProbe::Status(game), StatusLevel);
}

}  // namespace
