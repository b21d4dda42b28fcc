// The render thread: starting, pausing, resuming and stopping it, and a new game made while it
// replies.
#include <gtest/gtest.h>
#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "control/announcements.h"
#include "control/game_status.h"
#include "gfx/assets.h"
#include "platform/core/translate.h"
#include "platform/host/host.h"
#include "platform/host/screen.h"
#include "platform/threads/threads.h"
#include "support/capture_host.h"
#include "support/game_probe.h"
#include "support/held_player.h"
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
    SetLanguage({});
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
  game.OnKeyDown(VK_RIGHT);  // something new to show: the cursor
  std::this_thread::sleep_for(300ms);
  EXPECT_EQ(Screen_FrameCount(), paused);
  game.Resume();
  EXPECT_TRUE(Eventually([&] { return Screen_FrameCount() > paused; }));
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

// The page may choose the player's language again while the game runs: the frames after it show
// the new language's NEW and PASS buttons, PASS still held down, and the level text tells the
// same level in the new language's words.
TEST_F(GameThreadTest, ALanguageChangeWhileTheGameRunsRewordsTheLevelAndSwapsTheButtons) {
  const EmbeddedResource* newButton = BitmapOfLanguage(IDB_NEW_BUTTON, "ru");
  const EmbeddedResource* passButton = BitmapOfLanguage(IDB_PASS_BUTTON, "ru");
  ASSERT_NE(newButton, nullptr);
  ASSERT_NE(passButton, nullptr);
  CGame game;
  game.Start(nullptr);
  ASSERT_TRUE(Eventually([&] { return GameProbe::Ready(game) == 1; }));
  game.NewGame(4);
  game.OnPointerDown(POINT{kPassButtonX + 20, kButtonY + 15});
  ASSERT_EQ(GameProbe::PassButton(game).IsPressed(), 1);
  const std::wstring english = GameProbe::LevelText(game);
  ASSERT_EQ(SetLanguage({"ru"}), "ru");
  std::vector<uint32_t> frame;
  EXPECT_TRUE(Eventually([&] {
    Screen_TakeFrame(&frame);
    return ButtonDifference(frame, newButton, kNewButtonX, false) == 0 &&
           ButtonDifference(frame, passButton, kPassButtonX, true) == 0;
  })) << "no frame in five seconds showed the Russian NEW up and the Russian PASS pressed";
  EXPECT_EQ(GameProbe::LevelText(game), LevelMessage(4));
  EXPECT_NE(GameProbe::LevelText(game), english);
  // And back: English again, PASS let go beside the screen.
  game.OnPointerUp(POINT{-5, -5});
  SetLanguage({});
  EXPECT_TRUE(Eventually([&] {
    Screen_TakeFrame(&frame);
    return ButtonDifference(frame, BitmapOfLanguage(IDB_PASS_BUTTON, nullptr), kPassButtonX,
                            false) == 0;
  })) << "no frame in five seconds showed the English PASS up";
  EXPECT_EQ(GameProbe::LevelText(game), english);
  game.Stop();
}

// Input given while the computer searches its reply to d3, from a stand-in for the window's
// thread. Returns whether that input came back without waiting for the search; the search is
// let go in any case, and the game has finished the reply when this returns.
bool InputDuringTheSearch(CGame& game, const std::function<void()>& input,
                          std::chrono::milliseconds patience = 3s) {
  HeldPlayer held(GameProbe::Computer(game));
  GameProbe::SetChooser(game, &held);
  held.Arm();
  game.OnPointerDown(POINT{106, 78});  // d3
  game.OnPointerUp(POINT{106, 78});
  EXPECT_TRUE(held.WaitUntilHeld(10000)) << "no search began";
  EXPECT_EQ(GameProbe::Status(game), StatusThinking);
  std::future<void> done = std::async(std::launch::async, input);
  const bool returned = done.wait_for(patience) == std::future_status::ready;
  held.Release();
  done.wait();
  EXPECT_TRUE(Eventually([&] { return GameProbe::ReplyPending(game) == 0; }));
  GameProbe::SetChooser(game, &GameProbe::Computer(game));
  return returned;
}

class HeldSearchTest : public GameThreadTest {
 protected:
  void SetUp() override {
    GameThreadTest::SetUp();
    game.Start(nullptr);
    ASSERT_TRUE(Eventually([&] { return GameProbe::Ready(game) == 1; }));
  }
  void TearDown() override {
    game.Stop();
    GameThreadTest::TearDown();
  }
  // After the one user's move d3 and the computer's one reply to it.
  void ExpectOneMoveAndOneReply() {
    CBoard board;
    const GameProbe::Counts counts = GameProbe::Snapshot(game, &board);
    EXPECT_EQ(counts.user, 1);
    EXPECT_EQ(counts.reply, 1);
    EXPECT_EQ(counts.pass, 0);
    EXPECT_EQ(board.CountDiscs(-1) + board.CountDiscs(1), 6);
    EXPECT_EQ(GameProbe::Status(game), StatusYourTurn);
  }
  CGame game;
};

// PASS while the computer searches is dropped at once: the computer moves once, not twice.
TEST_F(HeldSearchTest, PassDuringTheSearchIsDroppedAtOnce) {
  EXPECT_TRUE(InputDuringTheSearch(game, [&] {
    game.OnPointerDown(POINT{120, 290});
    game.OnPointerUp(POINT{120, 290});
  })) << "PASS waited for the search";
  ExpectOneMoveAndOneReply();
  EXPECT_EQ(GameProbe::PassButton(game).IsPressed(), 0);
}

// A tap on a square that is legal for the user while the computer searches is dropped, not
// played later on a position the user has not seen.
TEST_F(HeldSearchTest, ATapDuringTheSearchIsDroppedNotQueued) {
  EXPECT_TRUE(InputDuringTheSearch(game, [&] {
    ASSERT_TRUE(GameProbe::Board(game).IsLegalMove(5, 5, -1));  // read only: the search holds
    game.OnPointerDown(POINT{10 + 28 * 5 + 12, 10 + 28 * 5 + 12});
    game.OnPointerUp(POINT{10 + 28 * 5 + 12, 10 + 28 * 5 + 12});
  })) << "the tap waited for the search";
  ExpectOneMoveAndOneReply();
}

// What the player means from beside the screen, while the computer searches: a pressed square
// (a legal one for the user, in the position the search holds), PASS, undo and redo each come
// back at once, change nothing and say why, in the game's words.
TEST_F(HeldSearchTest, IntentsDuringTheSearchAreRefusedAtOnceAndSaySo) {
  const std::string thinking = LegalMovesAnswer(CBoard(), true);
  for (const HostIntent intent :
       {HostIntent::PlaySquare, HostIntent::Pass, HostIntent::Undo, HostIntent::Redo}) {
    SCOPED_TRACE(static_cast<int>(intent));
    game.NewGame(2);
    std::vector<std::string> said;
    std::vector<HostSound> sounds;
    EXPECT_TRUE(InputDuringTheSearch(game, [&] {
      host.TakeSaid();
      host.TakeSounds();
      game.OnIntent(intent, squares::Square(5, 5));  // f6 for the pressed square
      said = host.TakeSaid();
      sounds = host.TakeSounds();
    })) << "it waited for the search";
    ExpectOneMoveAndOneReply();
    ASSERT_FALSE(said.empty());
    EXPECT_EQ(said.back(), thinking);
    EXPECT_EQ(sounds, std::vector<HostSound>{HostSound::Refused});
  }
}

// Undo and redo while the computer searches come back at once and change nothing: the turn is
// the computer's until its reply is made, and nothing waits for it to be undone afterwards.
TEST_F(HeldSearchTest, UndoAndRedoDuringTheSearchReturnAtOnceAndDoNothing) {
  const struct {
    const char* name;
    std::function<void()> press;
  } kPresses[] = {
      {"undo", [&] { game.Undo(); }},
      {"redo", [&] { game.Redo(); }},
      {"Backspace", [&] { game.OnKeyDown(VK_BACK); }},
  };
  for (const auto& press : kPresses) {
    SCOPED_TRACE(press.name);
    game.NewGame(2);
    EXPECT_TRUE(InputDuringTheSearch(game, press.press)) << "it waited for the search";
    ExpectOneMoveAndOneReply();
  }
}

// NEW and a level chosen while the computer searches: the new game waits for the reply and
// then starts clean, with the user to move and the computer silent.
TEST_F(HeldSearchTest, ANewGameDuringTheSearchStartsClean) {
  InputDuringTheSearch(
      game,
      [&] {
        game.OnPointerDown(POINT{30, 290});  // NEW opens the menu at once
        EXPECT_EQ(GameProbe::MenuOpen(game), 1);
        game.OnPointerDown(POINT{30, 150});  // level 4: waits for the reply in hand
      },
      200ms);
  // The new game's first picture settled: its discs entered and nothing more is to come.
  ASSERT_TRUE(Eventually([&] {
    return GameProbe::MoveCounts(game).level == 4 && !GameProbe::Animating(game) &&
           GameProbe::ReplyPending(game) == 0;
  }));
  CBoard board;
  const GameProbe::Counts counts = GameProbe::Snapshot(game, &board);
  EXPECT_EQ(counts.user + counts.reply + counts.pass, 0);
  EXPECT_EQ(counts.level, 4);
  EXPECT_EQ(board.CountDiscs(-1), 2);
  EXPECT_EQ(board.CountDiscs(1), 2);
  EXPECT_EQ(GameProbe::ReplyPending(game), 0);
  EXPECT_EQ(GameProbe::Status(game), StatusLevel);
  EXPECT_EQ(GameProbe::MenuOpen(game), 0);
}

// Takes from the calling thread, and from it alone, the right to raise a thread's priority.
void DropTheRightToRaise() {
  __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
  __user_cap_data_struct data[2] = {};
  if (syscall(SYS_capget, &header, data) != 0) return;
  data[CAP_SYS_NICE / 32].effective &= ~(1u << (CAP_SYS_NICE % 32));
  syscall(SYS_capset, &header, data);
}

// The render thread runs above the window's thread whether or not the process may raise it:
// where it may not, the window's thread steps down. Each round's window thread is a fresh one,
// so the level it ends at dies with it.
TEST_F(GameThreadTest, TheRenderThreadRunsAboveTheWindowsThreadWithOrWithoutTheRight) {
  for (bool mayRaise : {true, false}) {
    std::thread window([&] {
      if (!mayRaise) DropTheRightToRaise();
      CGame game;
      ASSERT_EQ(game.Start(nullptr), 1);
      EXPECT_LT(GetThreadPriority(GameProbe::Thread(game)), GetThreadPriority(GetCurrentThread()))
          << (mayRaise ? "with" : "without") << " the right to raise";
      game.Stop();
    });
    window.join();
  }
}

}  // namespace
