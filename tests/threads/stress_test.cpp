// A seeded storm of input at random moments against the running program: taps anywhere, NEW and
// every level, PASS, the keyboard's keys with undo and redo, focus lost and regained. After every
// step the game must still be whole, and after every frame at rest the screen must show it.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <mutex>
#include <random>
#include <string>
#include <thread>

#include "app/game_app.h"
#include "app/main_frame.h"
#include "platform/host/screen.h"
#include "platform/threads/threads.h"
#include "support/capture_host.h"
#include "support/game_probe.h"
#include "support/held_player.h"

namespace {

using namespace std::chrono;

// Seconds of input; KORVALO_STRESS_SECONDS sets another length.
int StressSeconds() {
  const char* text = std::getenv("KORVALO_STRESS_SECONDS");
  const int seconds = text != nullptr ? std::atoi(text) : 0;
  return seconds > 0 ? seconds : 12;
}

struct KeyPress {
  UINT key;
  int mods;
};

// The first way in which the board and the move counts do not fit together; empty when they do.
std::string WholeGameProblem(CGame& game) {
  CBoard board;
  const GameProbe::Counts counts = GameProbe::Snapshot(game, &board);
  int discs = 0;
  for (int column = 0; column < 8; ++column) {
    for (int row = 0; row < 8; ++row) {
      const int value = board.GetDisc(column, row);
      if (value != -1 && value != 0 && value != 1) return "a square holds " + std::to_string(value);
      discs += value != 0;
    }
  }
  const int moves = counts.user + counts.reply + counts.pass;
  if (discs != 4 + moves) {
    return std::to_string(discs) + " discs after " + std::to_string(moves) + " moves";
  }
  if (counts.reply > counts.user) return "more replies than moves of the user";
  if (counts.level < 1 || counts.level > 6) return "level " + std::to_string(counts.level);
  return "";
}

// The capture host, which at every flip, on the render thread once the frame is composed and
// before it is shown, checks that a screen at rest tells the game's truth. The render thread holds
// none of the game's locks there, so the check may take them. The first difference is kept.
class ScreenCheckingHost : public CCaptureHost {
 public:
  using CCaptureHost::CCaptureHost;
  void Watch(CGame* game) { m_game.store(game); }
  bool TakeDisplayLoss() override {
    if (CGame* game = m_game.load()) {
      bool atRest = false;
      const std::string mismatch = GameProbe::ScreenMismatch(*game, &atRest);
      std::lock_guard<std::mutex> guard(m_checkLock);
      m_framesAtRest += atRest;
      if (m_mismatch.empty() && !mismatch.empty()) m_mismatch = mismatch;
    }
    return CCaptureHost::TakeDisplayLoss();
  }
  std::string Mismatch() {
    std::lock_guard<std::mutex> guard(m_checkLock);
    return m_mismatch;
  }
  int FramesCheckedAtRest() {
    std::lock_guard<std::mutex> guard(m_checkLock);
    return m_framesAtRest;
  }

 private:
  std::atomic<CGame*> m_game{nullptr};
  std::mutex m_checkLock;
  std::string m_mismatch;
  int m_framesAtRest = 0;
};

// Anything found wrong is recorded and ends the run; the program is then quit and its thread
// joined before the test fails, so a failure is reported, never an abort.
TEST(StressTest, RandomInputAtRandomMomentsKeepsTheGameWhole) {
  Screen_Reset();
  Random_Seed(1234);
  CaptureHostOptions options;
  options.scale = 2;
  ScreenCheckingHost host(options);
  CGameApp app;
  std::atomic<bool> finished{false};
  int exitCode = -1;
  std::thread loop([&] {
    exitCode = AfxWinMain(&app, &host);
    finished = true;
  });
  if (!host.WaitForPresents(1, 10000)) {
    ADD_FAILURE() << "no first frame";
    host.KeyDown(VK_ESCAPE);
    loop.join();
    return;
  }
  CGame& game = app.MainFrame()->Game();
  host.Watch(&game);
  // Some replies are held inside their search while PASS, taps and NEW arrive.
  HeldPlayer held(GameProbe::Computer(game));
  GameProbe::SetChooser(game, &held);
  GameProbe::Counts atHold{};

  std::mt19937 random(20261216);
  auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  const auto end = steady_clock::now() + seconds(StressSeconds());
  int step = 0;
  bool focused = true;
  std::string failure;  // the first thing found wrong, with its step
  auto fail = [&](const std::string& what) {
    if (failure.empty()) failure = "step " + std::to_string(step) + ": " + what;
  };
  while (failure.empty() && steady_clock::now() < end) {
    const int action = pick(100);
    if (action < 45) {  // a tap anywhere, inside the screen or a little outside it
      int x = pick(520) - 20;
      const int y = pick(680) - 20;
      // X pressed and released ends the program: that way out is tested on its own.
      if (x >= 2 * 195 && y >= 2 * 270) x -= 2 * 100;
      host.StylusDown(x, y);
      if (pick(4) == 0) std::this_thread::sleep_for(milliseconds(pick(40)));
      host.StylusUp(pick(3) == 0 ? pick(380) : x, y);
    } else if (action < 65) {  // a legal-looking tap on the board
      const int column = pick(8), row = pick(8);
      host.StylusDown(2 * (22 + 28 * column), 2 * (22 + 28 * row));
      host.StylusUp(2 * (22 + 28 * column), 2 * (22 + 28 * row));
    } else if (action < 78) {  // NEW, then a level or a tap elsewhere
      host.StylusDown(60, 580);
      host.StylusUp(60, 580);
      const int y = pick(7) == 0 ? pick(640) : 2 * (76 + pick(199));
      host.StylusDown(2 * (11 + pick(49)), y);
      host.StylusUp(2 * (11 + pick(49)), y);
    } else if (action < 82) {  // PASS
      host.StylusDown(240, 580);
      host.StylusUp(240, 580);
    } else if (action < 86) {  // undo and redo, by each of their keys
      const KeyPress undoRedo[] = {{'Z', HostEvent::Ctrl},
                                   {VK_BACK, 0},
                                   {VK_BACK, HostEvent::Alt},
                                   {'Y', HostEvent::Ctrl},
                                   {'Z', HostEvent::Ctrl | HostEvent::Shift}};
      const KeyPress& key = undoRedo[pick(5)];
      host.KeyDown(key.key, key.mods);
    } else if (action < 91 && focused) {  // a move, then PASS and taps while the reply searches
      held.Arm([&] {
        // On the searching thread, which holds the turn: the moves so far are settled.
        if (GameProbe::ReplyPending(game) == 0) return false;
        atHold = GameProbe::MoveCountsHeld(game);
        return true;
      });
      host.StylusDown(400, 500);  // closes an open menu, and touches nothing else
      host.StylusUp(400, 500);
      const CBoard board = GameProbe::SnapshotBoard(game);
      for (int square = 0; square < 64; ++square) {
        if (!board.IsLegalMove(square / 8, square % 8, -1)) continue;
        host.StylusDown(2 * (22 + 28 * (square / 8)), 2 * (22 + 28 * (square % 8)));
        host.StylusUp(2 * (22 + 28 * (square / 8)), 2 * (22 + 28 * (square % 8)));
        break;
      }
      if (held.WaitUntilHeld(3000)) {
        host.StylusDown(240, 580);  // PASS
        host.StylusUp(240, 580);
        for (int taps = 0; taps < 3; ++taps) {
          const int column = pick(8), row = pick(8);
          host.StylusDown(2 * (22 + 28 * column), 2 * (22 + 28 * row));
          host.StylusUp(2 * (22 + 28 * column), 2 * (22 + 28 * row));
        }
        host.StylusDown(60, 580);  // NEW: the menu opens once all the input before it is done
        host.StylusUp(60, 580);
        const steady_clock::time_point asked = steady_clock::now();
        while (GameProbe::MenuOpen(game) == 0 && steady_clock::now() - asked < seconds(5)) {
          std::this_thread::sleep_for(milliseconds(1));
        }
        const bool answered = GameProbe::MenuOpen(game) == 1;
        held.Release();
        if (!answered) fail("input waited for the search");
        const steady_clock::time_point released = steady_clock::now();
        while (GameProbe::ReplyPending(game) == 1 && steady_clock::now() - released < seconds(10)) {
          std::this_thread::sleep_for(milliseconds(1));
        }
        if (GameProbe::ReplyPending(game) == 1) fail("the reply never came");
        const GameProbe::Counts after = GameProbe::MoveCounts(game);
        if (after.user != atHold.user) fail("a tap was played after the search");
        if (after.pass != atHold.pass) fail("PASS was played after the search");
        if (after.reply > atHold.reply + 1) fail("more than one reply to one move");
        host.StylusDown(400, 500);  // closes the menu
        host.StylusUp(400, 500);
      } else {
        held.Disarm();
        if (held.WaitUntilHeld(0)) held.Release();
      }
    } else if (action < 96) {  // keyboard play, and any other letter or digit
      const UINT play[] = {VK_LEFT, VK_RIGHT, VK_UP, VK_DOWN, VK_RETURN, VK_SPACE, 'N', 'P'};
      const int which = pick(12);
      host.KeyDown(which < 8    ? play[which]
                   : which < 10 ? static_cast<UINT>('0' + pick(10))
                                : static_cast<UINT>('A' + pick(26)));
    } else if (action < 98 || !focused) {  // focus lost or regained
      focused ? host.FocusLost() : host.FocusGained();
      focused = !focused;
    } else {  // a moment without input: the game comes to rest, and its screen is checked
      const int checked = host.FramesCheckedAtRest();
      const steady_clock::time_point asked = steady_clock::now();
      while (host.FramesCheckedAtRest() == checked && steady_clock::now() - asked < seconds(10)) {
        std::this_thread::sleep_for(milliseconds(1));
      }
      if (host.FramesCheckedAtRest() == checked) fail("the game never came to rest");
    }
    std::this_thread::sleep_for(milliseconds(pick(30)));
    if (finished.load()) {
      fail("the program ended");
      break;
    }
    const std::string problem = WholeGameProblem(game);
    if (!problem.empty()) fail(problem);
    const std::string mismatch = host.Mismatch();
    if (!mismatch.empty()) fail("the screen at rest: " + mismatch);
    if (++step % 50 == 0) host.DropFrames();
  }
  // Whatever happened, the program is quit cleanly: no search is left held, the focus comes back
  // and the close key ends the message loop, which stops the render thread.
  held.Disarm();
  if (held.WaitUntilHeld(0)) held.Release();
  if (!focused) host.FocusGained();
  host.KeyDown(VK_ESCAPE);
  loop.join();
  EXPECT_EQ(failure, "");
  EXPECT_TRUE(finished.load());
  EXPECT_EQ(exitCode, 0);
  if (failure.empty()) {
    EXPECT_GT(step, 100);
  }
  EXPECT_GT(host.FramesCheckedAtRest(), 0);
}

}  // namespace
