// A move made while the computer's discs are still turning: every disc comes to rest showing what
// its square holds, whatever frame the move lands in, and the screen at rest tells the board.
#include <gtest/gtest.h>

#include "control/game_status.h"
#include "platform/threads/threads.h"
#include "support/game_probe.h"

namespace {

POINT SquarePoint(int column, int row) { return POINT{10 + 28 * column + 12, 10 + 28 * row + 12}; }

// Black plays (5, 2); white's only reply, (4, 2), turns (3, 3), (4, 4) and (4, 6) white; black's
// (6, 6) turns all three back and fills the board.
const char* const kEndgame =
    "OOOXOXOO"
    "XXXXXOOO"
    "XXOO--OX"
    "XOXXXXXX"
    "OOOOXOXX"
    "OXXXXOOX"
    "XOXOXO-X"
    "XXXOOOXX";

// The last move comes this many frames after the frame in which the computer replied: from while
// its flips have just begun to long after they came to rest.
TEST(MoveDuringFlipsTest, DiscsTurnedBackWhileTurningComeToRestShowingTheBoard) {
  for (int offset : {0, 1, 3, 7, 8, 9, 20}) {
    SCOPED_TRACE("last move " + std::to_string(offset) + " frames after the reply");
    Random_Seed(17);
    CGame game;
    FrameDriver frames(game);
    GameProbe::SetBoard(game, kEndgame);
    game.ResetSprites();
    game.RefreshSprites(-1, -1);
    GameProbe::SetStatus(game, StatusYourTurn);
    frames.WatchScreen();
    frames.UntilIdle();

    game.OnPointerDown(SquarePoint(5, 2));
    game.OnPointerUp(SquarePoint(5, 2));
    for (int i = 0; i < 30 && GameProbe::ReplyPending(game); ++i) frames.Frame();
    const CBoard afterReply = GameProbe::SnapshotBoard(game);
    ASSERT_EQ(afterReply.GetDisc(4, 2), 1);
    ASSERT_EQ(afterReply.GetDisc(3, 3), 1);
    ASSERT_EQ(afterReply.GetDisc(4, 4), 1);
    ASSERT_EQ(afterReply.GetDisc(4, 6), 1);
    ASSERT_TRUE(GameProbe::Animating(game));  // the reply's flips are to run

    for (int i = 0; i < offset; ++i) frames.Frame();
    game.OnPointerDown(SquarePoint(6, 6));
    game.OnPointerUp(SquarePoint(6, 6));
    const CBoard full = GameProbe::SnapshotBoard(game);
    ASSERT_EQ(full.CountDiscs(0), 0);
    frames.UntilIdle();
    for (int i = 0; i < 20; ++i) frames.Frame();

    EXPECT_EQ(GameProbe::Status(game), StatusYouWon);
    for (auto square : {std::pair<int, int>{3, 3}, {4, 4}, {4, 6}}) {
      EXPECT_EQ(full.GetDisc(square.first, square.second), -1);
      EXPECT_EQ(GameProbe::Sprite(game, square.first, square.second).GetState(), SpriteBlack)
          << square.first << "," << square.second;
    }
    EXPECT_EQ(frames.ScreenMismatch(), "");
    EXPECT_GT(frames.FramesCheckedAtRest(), 20);
  }
}

}  // namespace
