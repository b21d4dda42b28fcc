// The review, the hint and the statistics beside the frame loop: the analysis runs on a thread of
// its own while the render thread draws and replies and the window's thread takes keys, and a new
// game stops it; run under ThreadSanitizer too.
#include <gtest/gtest.h>

#include <chrono>
#include <random>
#include <thread>

#include "control/game_record.h"
#include "platform/host/screen.h"
#include "platform/threads/threads.h"
#include "support/capture_host.h"
#include "support/game_probe.h"
#include "support/memory_store.h"
#include "support/random_game.h"
#include "support/test_kernel.h"

namespace {

using namespace std::chrono_literals;

template <class Condition>
bool Eventually(Condition condition, int tenths = 600) {
  for (int i = 0; i < tenths * 10; ++i) {
    if (condition()) return true;
    std::this_thread::sleep_for(10ms);
  }
  return condition();
}

bool Ready(const HostPanel& panel) { return panel.review == HostReviewState::Ready; }

TEST(ReviewThreads, AReviewWorksWhileFramesRepliesAndKeysGoOnAndANewGameStopsIt) {
  Screen_Reset();
  CTestKernel kernel;
  CCaptureHost host;
  SetHost(&host);
  CMemoryGameStore store;
  ScopedGameStore scoped(&store);
  // Forty moves of a seeded game, the player to move: a review of some length, and a game that
  // goes on.
  std::mt19937 random(17);
  RandomGame played = PlayRandomGame(random, 40, 0);
  GameRecord record;
  record.level = 1;
  record.moves.assign(played.moves.begin(), played.moves.end());
  if (record.moves.size() % 2 != 0) record.moves.pop_back();
  store.Put(FormatGameRecord(record));
  {
    CGame game;
    ASSERT_EQ(game.Start(nullptr), 1);
    ASSERT_TRUE(Eventually([&] { return GameProbe::Ready(game) == 1; })) << "the first frame";
    for (int round = 0; round < 3; ++round) {
      game.OnKeyDown('R');
      const uint64_t frames = Screen_FrameCount();
      // The window's thread plays on at once: the player's move, and the computer's reply on the
      // render thread, whatever the review is doing.
      const CBoard board = GameProbe::SnapshotBoard(game);
      const SquareSet legal = board.LegalMoves(kBlack);
      if (legal != 0) {
        const int square = squares::Lowest(legal);
        game.UserMove(squares::ColumnOf(square), squares::RowOf(square));
        EXPECT_TRUE(Eventually([&] { return GameProbe::ReplyPending(game) == 0; }))
            << "the computer's reply";
      }
      game.OnKeyDown('B');
      game.OnKeyDown('T');
      EXPECT_TRUE(Eventually([&] { return Screen_FrameCount() >= frames + 5; })) << "frames";
      if (round == 1) {
        game.NewGame(1);  // stops the review of the game before
        EXPECT_FALSE(GameProbe::Analysing(game));
        EXPECT_EQ(host.Panel().review, HostReviewState::Idle);
        game.UserMove(3, 2);
        EXPECT_TRUE(Eventually([&] { return GameProbe::ReplyPending(game) == 0; }));
      }
    }
    game.OnKeyDown('R');
    EXPECT_TRUE(host.WaitForPanel(Ready, 120000)) << "the last review";
    game.Stop();
  }
  SetHost(nullptr);
}

}  // namespace
