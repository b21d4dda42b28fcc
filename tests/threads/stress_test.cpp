// A seeded storm of input at random moments against the running program: taps anywhere, NEW and
// every level, PASS, the keyboard's keys with undo and redo, focus lost and regained. After every
// step the game must still be whole.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <random>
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

void ExpectWhole(CGame& game, int step) {
  CBoard board;
  const GameProbe::Counts counts = GameProbe::Snapshot(game, &board);
  int discs = 0;
  for (int column = 0; column < 8; ++column) {
    for (int row = 0; row < 8; ++row) {
      const int value = board.GetDisc(column, row);
      ASSERT_TRUE(value == -1 || value == 0 || value == 1) << "step " << step;
      discs += value != 0;
    }
  }
  ASSERT_EQ(discs, 4 + counts.user + counts.reply + counts.pass) << "step " << step;
  ASSERT_LE(counts.reply, counts.user) << "step " << step;
  ASSERT_GE(counts.level, 1);
  ASSERT_LE(counts.level, 6);
}

TEST(StressTest, RandomInputAtRandomMomentsKeepsTheGameWhole) {
  Screen_Reset();
  Random_Seed(1234);
  CaptureHostOptions options;
  options.scale = 2;
  CCaptureHost host(options);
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
  // Some replies are held inside their search while PASS, taps and NEW arrive.
  HeldPlayer held(GameProbe::Computer(game));
  GameProbe::SetChooser(game, &held);
  GameProbe::Counts atHold{};

  std::mt19937 random(20261216);
  auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  const auto end = steady_clock::now() + seconds(StressSeconds());
  int step = 0;
  bool focused = true;
  while (steady_clock::now() < end) {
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
        ASSERT_TRUE(answered) << "input waited for the search, step " << step;
        while (GameProbe::ReplyPending(game) == 1) std::this_thread::sleep_for(milliseconds(1));
        const GameProbe::Counts after = GameProbe::MoveCounts(game);
        ASSERT_EQ(after.user, atHold.user) << "a tap was played after the search, step " << step;
        ASSERT_EQ(after.pass, atHold.pass) << "PASS was played after the search, step " << step;
        ASSERT_LE(after.reply, atHold.reply + 1) << "step " << step;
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
    }
    std::this_thread::sleep_for(milliseconds(pick(30)));
    if (finished.load()) {
      ADD_FAILURE() << "the program ended at step " << step;
      break;
    }
    ExpectWhole(game, step);
    if (HasFatalFailure()) break;
    if (++step % 50 == 0) host.DropFrames();
  }
  if (!focused) host.FocusGained();
  host.KeyDown(VK_ESCAPE);
  loop.join();
  EXPECT_TRUE(finished.load());
  EXPECT_EQ(exitCode, 0);
  EXPECT_GT(step, 100);
}

}  // namespace
