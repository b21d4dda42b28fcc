// The game's plain functions, without a display or a frame: how a finished game ends, the level
// line, where a point of the screen lands and what a square's sprite is asked to show.
#include <gtest/gtest.h>

#include "control/game_status.h"
#include "control/hit_tests.h"
#include "support/boards.h"
#include "view/disc_sprite.h"
#include "view/square_picture.h"

namespace {

// X is black and O white, and kBlack is passed throughout, so more X than O gives StatusYouWon.
// The full boards turn on one disc: 32 against 32 is a tie, 33 against 31 a win, 31 against 33 a
// loss. The sparse boards repeat this with 2, 3 and 1 black discs against 2 white ones. One side
// being able to move is enough for -1: in the "XO......" board black can take on the third square,
// while white has no move.
TEST(GameParts, AFinishedGameIsWonLostOrTiedByTheDiscsAndEmptySquaresCountForNobody) {
  struct Case {
    const char* rows;
    int status;
  } cases[] = {
      // Full boards.
      {"XXXXXXXX XXXXXXXX XXXXXXXX XXXXXXXX OOOOOOOO OOOOOOOO OOOOOOOO OOOOOOOO", StatusTie},
      {"XXXXXXXX XXXXXXXX XXXXXXXX XXXXXXXX XOOOOOOO OOOOOOOO OOOOOOOO OOOOOOOO", StatusYouWon},
      {"OXXXXXXX XXXXXXXX XXXXXXXX XXXXXXXX OOOOOOOO OOOOOOOO OOOOOOOO OOOOOOOO", StatusYouLost},
      // Neither side can move, with empty squares left: they count for nobody.
      {"XX...... ........ ........ ........ ........ ........ ........ ......OO", StatusTie},
      {"XXX..... ........ ........ ........ ........ ........ ........ ......OO", StatusYouWon},
      {"X....... ........ ........ ........ ........ ........ ........ ......OO", StatusYouLost},
      // A side that can still move: not finished, whatever the board's fill.
      {"XO...... ........ ........ ........ ........ ........ ........ ........", -1},
      {"........ ........ ........ ...OX... ...XO... ........ ........ ........", -1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FinishedGameStatus(BoardFromRows(c.rows), kBlack), c.status) << c.rows;
  }
}

// 1 and 6 are the lowest and highest levels.
TEST(GameParts, TheLevelLineNamesTheLevel) {
  EXPECT_EQ(LevelMessage(1), L"Level 1");
  EXPECT_EQ(LevelMessage(6), L"Level 6");
}

// The points sit in pairs on either side of an edge: y 4 misses the board and 5 hits it, x 59 is
// on the menu and 60 is not. Levels run downwards, 6 at the top and 1 at the bottom. Menu and
// board overlap and are judged independently: (58, 107) is column 1, row 3 and also level 6.
TEST(GameParts, PointsLandOnTheScreenTheBoardAndTheMenuBands) {
  struct Case {
    int x, y;
    bool onScreen;
    int square, column, row;  // SquareAt
    bool onMenu;
    int level;  // MenuLevelAt, where on the menu
  } cases[] = {
      {0, 0, true, 0, 0, 0, false, 0},      {239, 319, true, 0, 0, 0, false, 0},
      {240, 100, false, 0, 0, 0, false, 0}, {100, 320, false, 0, 0, 0, false, 0},
      {-1, 100, false, 0, 0, 0, false, 0},  {10, 10, true, 1, 0, 0, false, 0},
      {233, 229, true, 1, 7, 7, false, 0},  {234, 100, true, 0, 0, 0, false, 0},
      {100, 4, true, 0, 0, 0, false, 0},    {100, 5, true, 1, 3, 0, false, 0},
      {10, 100, true, 1, 0, 3, false, 0},   {11, 76, true, 1, 0, 2, true, 6},
      {58, 107, true, 1, 1, 3, true, 6},    {30, 109, true, 1, 0, 3, true, 5},
      {30, 240, true, 0, 0, 0, true, 1},    {30, 273, true, 0, 0, 0, true, 1},
      {30, 274, true, 0, 0, 0, true, 1},    {30, 275, true, 0, 0, 0, false, 0},
      {59, 100, true, 1, 1, 3, true, 6},    {60, 100, true, 1, 1, 3, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
    EXPECT_EQ(OnScreen(POINT{c.x, c.y}), c.onScreen);
    // No case expects -1, so a hit that leaves either output unwritten fails below.
    int column = -1, row = -1;
    EXPECT_EQ(SquareAt(c.x, c.y, &column, &row), c.square);
    if (c.square) {
      EXPECT_EQ(column, c.column);
      EXPECT_EQ(row, c.row);
    }
    EXPECT_EQ(OnLevelMenu(c.x, c.y), c.onMenu);
    // MenuLevelAt sees only y, so its answer counts only once OnLevelMenu has accepted the point;
    // the level 0 in the other rows is a filler.
    if (c.onMenu) {
      EXPECT_EQ(MenuLevelAt(c.y), c.level);
    }
  }
}

// A last move of -1, -1 matches no square. The tint needs both a disc and matching coordinates:
// (0, 0) named as last but empty stays ShowEmpty. Hints depend on the colour: (4, 2) is a move for
// white, which encloses the black disc at (4, 3), but not for black.
TEST(GameParts, ASquareShowsItsDiscTintedWhenLastAndAHintWhereTheUserMayMove) {
  const CBoard board =
      BoardFromRows("........ ........ ........ ...OX... ...XO... ........ ........ ........");
  struct Case {
    int column, row, lastColumn, lastRow, hintColour, request;
  } cases[] = {
      {4, 3, -1, -1, kBlack, ShowBlack}, {4, 3, 4, 3, kBlack, ShowLastBlack},
      {3, 3, -1, -1, kBlack, ShowWhite}, {3, 3, 3, 3, kBlack, ShowLastWhite},
      {3, 2, -1, -1, kBlack, ShowHint},  {4, 2, -1, -1, kBlack, ShowEmpty},
      {4, 2, -1, -1, kWhite, ShowHint},  {0, 0, 0, 0, kBlack, ShowEmpty},
      {4, 3, 3, 3, kBlack, ShowBlack},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SquareRequest(board, c.column, c.row, c.lastColumn, c.lastRow, c.hintColour),
              c.request)
        << c.column << "," << c.row;
  }
}

}  // namespace
