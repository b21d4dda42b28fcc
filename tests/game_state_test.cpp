// What the game tells its host beside the screen after each change: the level, the discs, whether
// undo and redo can act and whether the computer thinks; driven frame by frame on the test's
// thread.
#include <gtest/gtest.h>

#include <vector>

#include "platform/threads/threads.h"
#include "support/capture_host.h"
#include "support/game_probe.h"

namespace {

class GameStateTest : public ::testing::Test {
 protected:
  GameStateTest() {
    Random_Seed(7);
    SetHost(&host);
  }
  ~GameStateTest() override { SetHost(nullptr); }

  // The state shown matches the board as it stands, with the given level and flags.
  void ExpectShown(int level, bool canUndo, bool canRedo, bool thinking, const char* when) {
    const HostGameState state = host.GameState();
    const CBoard board = GameProbe::SnapshotBoard(game);
    EXPECT_EQ(state.level, level) << when;
    EXPECT_EQ(state.black, board.CountDiscs(-1)) << when;
    EXPECT_EQ(state.white, board.CountDiscs(1)) << when;
    EXPECT_EQ(state.canUndo, canUndo) << when;
    EXPECT_EQ(state.canRedo, canRedo) << when;
    EXPECT_EQ(state.thinking, thinking) << when;
    EXPECT_FALSE(state.paused) << when;
  }

  CCaptureHost host;
  CGame game;
  FrameDriver frames{game};
};

TEST_F(GameStateTest, EachCompletedChangeIsShownAsItLeavesTheGame) {
  ExpectShown(2, false, false, false, "the first game");

  game.UserMove(3, 2);
  ExpectShown(2, false, false, true, "the user's move, the computer to reply");
  EXPECT_EQ(host.GameState().black, 4);
  EXPECT_EQ(host.GameState().white, 1);

  frames.UntilIdle();
  ExpectShown(2, true, false, false, "the reply made");
  EXPECT_EQ(host.GameState().black + host.GameState().white, 6);

  game.Undo();
  ExpectShown(2, false, true, false, "undone");
  EXPECT_EQ(host.GameState().black, 2);

  game.Redo();
  ExpectShown(2, true, false, false, "redone");

  game.PassTurn();
  ExpectShown(2, true, false, false, "the computer moved on PASS");
  EXPECT_EQ(host.GameState().black + host.GameState().white, 7);

  game.NewGame(5);
  ExpectShown(5, false, false, false, "a new game at level 5");
}

TEST_F(GameStateTest, AStateIsShownOnlyWhenItChanged) {
  const size_t before = host.GameStatesShown();
  for (int i = 0; i < 5; ++i) frames.Frame();
  game.UserMove(0, 0);  // not a legal square: nothing changes
  game.Undo();          // nothing to undo
  EXPECT_EQ(host.GameStatesShown(), before);
}

// The moment the host hears of the game, the game takes input: a page shows its board and its
// sound switch from that state, and a press on them at once is not dropped.
TEST(GameStateStart, TheGameTakesInputFromTheFirstStateItShows) {
  struct ReadyHost : CCaptureHost {
    CGame* game = nullptr;
    std::vector<int> readyAtEachState;
    void ShowGameState(const HostGameState& state) override {
      readyAtEachState.push_back(GameProbe::Ready(*game));
      CCaptureHost::ShowGameState(state);
    }
  } host;
  SetHost(&host);
  {
    CGame game;
    host.game = &game;
    FrameDriver frames{game};
    ASSERT_FALSE(host.readyAtEachState.empty());
    EXPECT_EQ(host.readyAtEachState.front(), 1) << "ready when the first state was shown";
  }
  SetHost(nullptr);
}

}  // namespace
