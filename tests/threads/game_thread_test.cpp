// The render thread: starting, pausing, resuming and stopping it, and a new game made while it
// replies.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "control/game_status.h"
#include "platform/host/host.h"
#include "platform/host/screen.h"
#include "platform/threads/threads.h"
#include "support/capture_host.h"
#include "support/game_probe.h"
#include "support/test_kernel.h"

namespace {

using namespace std::chrono_literals;

// Polls until the condition holds or about five seconds pass.
template <class Condition>
bool Eventually(Condition condition) {
  for (int i = 0; i < 500; ++i) {
    if (condition()) return true;
    std::this_thread::sleep_for(10ms);
  }
  return condition();
}

class GameThreadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Screen_Reset();
    SetHost(&host);
    Random_Seed(21);
  }
  void TearDown() override {
    SetHost(nullptr);
  }
  CTestKernel kernel;  // outlives every game of a test, and with it the render thread
  CCaptureHost host;
};

TEST_F(GameThreadTest, RunsFramesUntilStoppedAndStopsAnyNumberOfTimes) {
  CGame game;
  ASSERT_EQ(game.Start(nullptr), 1);
  ASSERT_TRUE(Eventually([] { return Screen_FrameCount() >= 5; }));
  EXPECT_EQ(GameProbe::Ready(game), 1);
  game.Stop();
  EXPECT_EQ(GameProbe::Running(game), 0);
  const uint64_t frames = Screen_FrameCount();
  std::this_thread::sleep_for(100ms);
  EXPECT_EQ(Screen_FrameCount(), frames);
  game.Stop();
  game.Stop();
}

TEST_F(GameThreadTest, PausedDrawsNothingResumedDrawsAgainAndStopsWhilePaused) {
  CGame game;
  game.Start(nullptr);
  ASSERT_TRUE(Eventually([] { return Screen_FrameCount() >= 3; }));
  game.Pause();  // returns after its second of sleep, the loop idling
  const uint64_t paused = Screen_FrameCount();
  std::this_thread::sleep_for(300ms);
  EXPECT_EQ(Screen_FrameCount(), paused);
  game.Resume();
  EXPECT_TRUE(Eventually([&] { return Screen_FrameCount() > paused + 2; }));
  game.Pause();
  game.Stop();
  EXPECT_EQ(GameProbe::Running(game), 0);
}

TEST_F(GameThreadTest, APauseBeforeTheStartIsClearedByIt) {
  kernel.SkipSleeps(true);  // the pause's second of sleep is not what is tested here
  CGame game;
  game.Pause();
  EXPECT_EQ(GameProbe::Paused(game), 1);
  game.Start(nullptr);
  EXPECT_EQ(GameProbe::Paused(game), 0);
  kernel.SkipSleeps(false);
  EXPECT_TRUE(Eventually([] { return Screen_FrameCount() >= 2; }));
}

TEST_F(GameThreadTest, AFailedThreadStartLeavesTheGameStopped) {
  kernel.FailThreadStarts(1);
  CGame game;
  EXPECT_EQ(game.Start(nullptr), 0);
  EXPECT_EQ(GameProbe::Running(game), 0);
  game.Stop();
  EXPECT_EQ(Screen_FrameCount(), 0u);
}

// Stop waits for the frame in hand, the computer's search included: afterwards the reply is
// either wholly made or not begun.
TEST_F(GameThreadTest, StopDuringAReplyLeavesAWholeTurn) {
  for (int delayMs : {0, 150, 310, 320, 330, 340, 360}) {
    CGame game;
    game.Start(nullptr);
    ASSERT_TRUE(Eventually([&] { return GameProbe::Ready(game) == 1; }));
    game.NewGame(6);
    game.OnPointerDown(POINT{106, 78});
    std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
    game.Stop();
    const GameProbe::Counts counts = GameProbe::MoveCounts(game);
    const CBoard board = GameProbe::SnapshotBoard(game);
    EXPECT_EQ(board.CountDiscs(-1) + board.CountDiscs(1), 4 + counts.user + counts.reply);
    EXPECT_EQ(GameProbe::ReplyPending(game), counts.reply == 0 ? 1 : 0);
  }
}

// A new game made while the computer replies waits for the reply and then starts clean: the
// computer never moves in the new game before the user.
TEST_F(GameThreadTest, ANewGameDuringAReplyStartsWithTheUserToMove) {
  CGame game;
  game.Start(nullptr);
  ASSERT_TRUE(Eventually([&] { return GameProbe::Ready(game) == 1; }));
  for (int delayMs = 0; delayMs < 400; delayMs += 23) {
    game.NewGame(6);
    game.OnPointerDown(POINT{106, 78});
    std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
    game.NewGame(4);
    std::this_thread::sleep_for(20ms);
    const CBoard board = GameProbe::SnapshotBoard(game);
    EXPECT_EQ(board.CountDiscs(-1), 2) << delayMs;
    EXPECT_EQ(board.CountDiscs(1), 2) << delayMs;
    EXPECT_EQ(GameProbe::ReplyPending(game), 0);
    EXPECT_EQ(GameProbe::Status(game), StatusLevel);
  }
  game.Stop();
}

}  // namespace
