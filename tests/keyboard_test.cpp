// Keyboard play: the cursor and its keys, Enter and Space on the board, N and the digits for the
// level menu, P for PASS, Backspace for undo, and the cursor's ring on the screen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "control/game_status.h"
#include "gfx/assets.h"
#include "platform/host/screen.h"
#include "platform/threads/threads.h"
#include "support/game_probe.h"
#include "view/square_cursor.h"

namespace {

int Square(int column, int row) { return column * 8 + row; }

class KeyboardTest : public ::testing::Test {
 protected:
  void SetUp() override { Random_Seed(13); }
  void Keys(const std::vector<UINT>& keys) {
    for (UINT key : keys) game.OnKeyDown(key);
  }
  int Discs() {
    return GameProbe::Board(game).CountDiscs(-1) + GameProbe::Board(game).CountDiscs(1);
  }
  int Cursor() { return GameProbe::Cursor(game); }
  // A position of the test's own, shown as a new game would show it.
  void Position(const char* rows) {
    GameProbe::SetBoard(game, rows);
    game.ResetSprites();
    game.RefreshSprites(-1, -1);
  }

  CGame game;
  FrameDriver frames{game};
};

// The cursor appears on the first hint in reading order: row by row from the top, each row from
// the left. At the start that is d3 (row 2), though c4 lies in an earlier column.
TEST_F(KeyboardTest, TheFirstKeyShowsTheCursorOnTheFirstHintWithoutMovingIt) {
  EXPECT_EQ(Cursor(), -1);
  for (UINT key : {VK_RIGHT, VK_LEFT, VK_UP, VK_DOWN, VK_RETURN, VK_SPACE}) {
    SCOPED_TRACE(key);
    game.OnPointerDown(POINT{150, 250});  // a stylus-down where nothing is hides it
    ASSERT_EQ(Cursor(), -1);
    game.OnKeyDown(key);
    EXPECT_EQ(Cursor(), Square(3, 2));
    EXPECT_EQ(Discs(), 4);  // Enter and Space only showed it
  }
  Position((std::string(63, '-') + "X").c_str());  // black alone: no move anywhere
  game.OnPointerDown(POINT{150, 250});
  game.OnKeyDown(VK_DOWN);
  EXPECT_EQ(Cursor(), Square(0, 0));  // no hint anywhere: the top-left square
}

TEST_F(KeyboardTest, ArrowsMoveTheCursorAndStopAtTheEdges) {
  struct Case {
    std::vector<UINT> keys;  // after the first arrow has shown the cursor on d3
    int column, row;
  } cases[] = {
      {{VK_RIGHT}, 4, 2},
      {{VK_DOWN, VK_DOWN, VK_LEFT}, 2, 4},
      {std::vector<UINT>(5, VK_LEFT), 0, 2},
      {std::vector<UINT>(5, VK_UP), 3, 0},
      {std::vector<UINT>(9, VK_RIGHT), 7, 2},
      {std::vector<UINT>(9, VK_DOWN), 3, 7},
      {{VK_LEFT, VK_LEFT, VK_LEFT, VK_LEFT, VK_UP, VK_UP, VK_UP, VK_LEFT, VK_UP}, 0, 0},
  };
  for (const Case& c : cases) {
    game.OnPointerDown(POINT{150, 250});
    game.OnKeyDown(VK_UP);
    Keys(c.keys);
    EXPECT_EQ(Cursor(), Square(c.column, c.row)) << c.column << "," << c.row;
  }
}

TEST_F(KeyboardTest, EnterAndSpacePlayOnTheCursorsSquareAsTheStylusWould) {
  for (UINT key : {VK_RETURN, VK_SPACE}) {
    SCOPED_TRACE(key);
    game.NewGame(2);
    frames.UntilIdle();
    game.OnPointerDown(POINT{150, 250});
    Keys({VK_DOWN, VK_LEFT, key});  // shown on d3, moved to c3: not a legal square
    EXPECT_EQ(Discs(), 4);
    EXPECT_EQ(GameProbe::Status(game), StatusLevel);
    Keys({VK_RIGHT, key});  // d3
    EXPECT_EQ(GameProbe::Board(game).GetDisc(3, 2), -1);
    EXPECT_EQ(GameProbe::Status(game), StatusThinking);
    EXPECT_EQ(Cursor(), Square(3, 2));  // the cursor stays where it played
    frames.UntilIdle();
    EXPECT_EQ(Discs(), 6);
  }
}

TEST_F(KeyboardTest, NOpensTheMenuWhereADigitChoosesALevelAndAnyOtherKeyClosesIt) {
  struct Case {
    UINT key;
    int level;  // 0: the key only closes the menu
  } cases[] = {
      {'1', 1}, {'4', 4}, {'6', 6},     {'0', 0},   {'7', 0},       {'A', 0},
      {'N', 0}, {'P', 0}, {VK_BACK, 0}, {VK_UP, 0}, {VK_RETURN, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    game.NewGame(2);
    game.UserMove(3, 2);  // a move that a new game would undo
    frames.UntilIdle();
    game.OnKeyDown('N');
    ASSERT_EQ(GameProbe::MenuOpen(game), 1);
    EXPECT_EQ(GameProbe::NewButton(game).IsPressed(), 1);
    game.OnKeyDown(c.key);
    EXPECT_EQ(GameProbe::MenuOpen(game), 0);
    EXPECT_EQ(GameProbe::NewButton(game).IsPressed(), 0);
    EXPECT_EQ(GameProbe::Computer(game).GetLevel(), c.level ? c.level : 2);
    EXPECT_EQ(Discs(), c.level ? 4 : 6);  // a new game, or the same one untouched
    EXPECT_EQ(Cursor(), -1);              // nor did an arrow or Enter show the cursor
  }
}

TEST_F(KeyboardTest, PActsAsPass) {
  game.OnKeyDown('P');
  EXPECT_EQ(GameProbe::Board(game).CountDiscs(1), 4);
  EXPECT_EQ(GameProbe::Status(game), StatusYourTurn);
  EXPECT_EQ(GameProbe::PassButton(game).IsPressed(), 0);
  game.OnKeyDown(VK_BACK);  // Backspace takes it back
  EXPECT_EQ(GameProbe::Board(game).CountDiscs(1), 2);
  EXPECT_EQ(GameProbe::Status(game), StatusLevel);
}

// P while the stylus holds PASS down is that PASS: lifting the stylus afterwards does not make
// the computer move a second time.
TEST_F(KeyboardTest, PWhileTheStylusHoldsPassMakesTheComputerMoveOnce) {
  game.OnPointerDown(POINT{120, 290});
  ASSERT_EQ(GameProbe::PassButton(game).IsPressed(), 1);
  game.OnKeyDown('P');
  const CBoard& board = GameProbe::Board(game);
  ASSERT_TRUE(board.HasLegalMove(1));  // a second PASS would have a move to make
  EXPECT_EQ(GameProbe::PassButton(game).IsPressed(), 0);
  game.OnPointerUp(POINT{120, 290});
  EXPECT_EQ(GameProbe::MoveCounts(game).pass, 1);
  EXPECT_EQ(board.CountDiscs(1), 4);
  EXPECT_EQ(board.CountDiscs(-1), 1);
}

TEST_F(KeyboardTest, KeysAreIgnoredBeforeTheFirstFrame) {
  CGame fresh;
  for (UINT key : std::vector<UINT>{VK_DOWN, VK_RETURN, 'N', 'P', VK_BACK}) fresh.OnKeyDown(key);
  EXPECT_EQ(GameProbe::Cursor(fresh), -1);
  EXPECT_EQ(GameProbe::MenuOpen(fresh), 0);
  EXPECT_EQ(GameProbe::Status(fresh), StatusLevel);
}

// The ring on a small surface: two pixels wide just outside the 25 x 25 sprite, nothing else.
TEST(SquareCursorTest, IsATwoPixelRingAroundTheSprite) {
  const COLORREF kFloor = 0x123456;
  CGapiSurface target;
  target.CreateSurface(33, 33);
  target.FillRect(nullptr, kFloor, 0, nullptr);
  DrawSquareCursor(&target, 4, 4);  // the sprite covers 4 to 28
  for (int y = 0; y < 33; ++y) {
    for (int x = 0; x < 33; ++x) {
      const bool outer = x >= 2 && x <= 30 && y >= 2 && y <= 30;
      const bool sprite = x >= 4 && x <= 28 && y >= 4 && y <= 28;
      ASSERT_EQ(target.GetPixel(x, y), outer && !sprite ? kCursorColour : kFloor) << x << "," << y;
    }
  }
}

// On the screen the ring is drawn over the board and nothing else changes; once a stylus-down
// hides it the frame is again the one the game shows without the keyboard.
TEST_F(KeyboardTest, TheFrameShowsTheRingOnlyWhileTheCursorIsShown) {
  frames.UntilIdle();
  std::vector<uint32_t> plain, ringed, hidden;
  frames.Frame();
  ASSERT_TRUE(Screen_TakeFrame(&plain));
  game.OnKeyDown(VK_DOWN);  // on d3: sprite at (94, 66)
  frames.Frame();
  ASSERT_TRUE(Screen_TakeFrame(&ringed));
  for (int y = 0; y < 320; ++y) {
    for (int x = 0; x < 240; ++x) {
      const bool ring =
          x >= 92 && x <= 120 && y >= 64 && y <= 92 && !(x >= 94 && x <= 118 && y >= 66 && y <= 90);
      const uint32_t expected = ring ? kCursorColour : plain[y * 240 + x];
      ASSERT_EQ(ringed[y * 240 + x], expected) << x << "," << y;
    }
  }
  game.OnPointerDown(POINT{150, 250});
  frames.Frame();
  ASSERT_TRUE(Screen_TakeFrame(&hidden));
  EXPECT_TRUE(hidden == plain);
}

}  // namespace
