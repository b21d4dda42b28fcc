// What the game tells its host beside the screen after each change: the level, the discs, whether
// undo and redo can act and whether the computer thinks; driven frame by frame on the test's
// thread.
#include <gtest/gtest.h>

#include <vector>

#include "control/announcements.h"
#include "platform/core/translate.h"
#include "platform/threads/threads.h"
#include "rules/square_set.h"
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

// The board beside the screen names each square in the words the cursor finds it in, and the
// score is said in the game's words: after each change, with the last move, and again in the
// player's language when it changes.
TEST_F(GameStateTest, EachSquareIsWordedAsTheCursorFindsItAndTheScoreAsTheGameSaysIt) {
  const auto words = [&](int column, int row) {
    return host.GameState().squareWords[squares::Square(column, row)];
  };
  game.UserMove(3, 2);
  EXPECT_EQ(host.GameState().scoreWords, "Level 2. Black 4, white 1.");
  EXPECT_EQ(words(3, 2), "D3, black, your last move.");
  EXPECT_EQ(words(2, 3), "C4, empty.") << "no dots while the computer is to reply";
  frames.UntilIdle();
  const HostGameState state = host.GameState();
  ASSERT_GE(state.lastMove, 0);
  EXPECT_EQ(state.squareWords[state.lastMove],
            SquareName(state.lastMove) + ", white, the computer's last move.");
  for (int square = 0; square < 64; ++square) {
    EXPECT_EQ(state.squareWords[square],
              SquareAnswer(square, state.squares[square], (state.hints >> square) & 1,
                           square == state.lastMove))
        << square;
  }
  game.Undo();  // the start
  EXPECT_EQ(words(0, 0), "A1, empty.");
  EXPECT_EQ(words(3, 2), "D3, empty, you may move here.");
  EXPECT_EQ(words(3, 3), "D4, white.");
  EXPECT_EQ(words(4, 3), "E4, black.");
  // Worded again by the next frame in the language chosen anew.
  SetLanguage({"de"});
  frames.Frame();
  EXPECT_EQ(words(0, 0), "A1, leer.");
  EXPECT_EQ(host.GameState().scoreWords, "Stufe 2. Schwarz 2, Weiß 2.");
  SetLanguage({});
  frames.Frame();
  EXPECT_EQ(words(0, 0), "A1, empty.");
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
