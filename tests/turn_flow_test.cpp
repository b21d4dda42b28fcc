// The turn: the user's move, the computer's reply, PASS, new games and the end of the game,
// driven frame by frame on the test's thread.
#include <gtest/gtest.h>

#include <string>

#include "control/game_status.h"
#include "platform/threads/threads.h"
#include "support/game_probe.h"

namespace {

class TurnFlowTest : public ::testing::Test {
 protected:
  void SetUp() override { Random_Seed(7); }
  int Discs(int colour) { return GameProbe::Board(game).CountDiscs(colour); }
  int Status() { return GameProbe::Status(game); }

  CGame game;
  FrameDriver frames{game};
};

const char* const kStart =
    "--------"
    "--------"
    "--------"
    "---OX---"
    "---XO---"
    "--------"
    "--------"
    "--------";

TEST_F(TurnFlowTest, FirstFrameSetsUpTheFirstGameWithTheUserToMove) {
  CBoard& board = GameProbe::Board(game);
  EXPECT_EQ(board.CountDiscs(-1), 2);
  EXPECT_EQ(board.CountDiscs(1), 2);
  EXPECT_EQ(board.GetDisc(3, 3), 1);
  EXPECT_EQ(board.GetDisc(4, 3), -1);
  EXPECT_EQ(GameProbe::Computer(game).GetColour(), 1);
  EXPECT_EQ(GameProbe::Computer(game).OpponentColour(), -1);
  EXPECT_EQ(Status(), StatusLevel);
  EXPECT_EQ(GameProbe::LevelText(game), L"Level 2");
  EXPECT_EQ(GameProbe::ReplyPending(game), 0);
}

TEST_F(TurnFlowTest, AnIllegalSquareChangesNothing) {
  for (auto square : {std::pair<int, int>{0, 0}, {3, 3}, {2, 2}, {4, 1}}) {
    game.UserMove(square.first, square.second);
  }
  EXPECT_EQ(Discs(-1), 2);
  EXPECT_EQ(Discs(1), 2);
  EXPECT_EQ(Status(), StatusLevel);
  EXPECT_EQ(GameProbe::ReplyPending(game), 0);
}

TEST_F(TurnFlowTest, AMoveFlipsThenThinksAndTheReplyWaitsForTheFlips) {
  game.UserMove(3, 2);  // d3 flips d4
  CBoard& board = GameProbe::Board(game);
  EXPECT_EQ(board.GetDisc(3, 2), -1);
  EXPECT_EQ(board.GetDisc(3, 3), -1);
  EXPECT_EQ(Status(), StatusThinking);
  EXPECT_EQ(GameProbe::ReplyPending(game), 1);

  game.UserMove(2, 2);  // legal for black now, but the computer is to reply
  EXPECT_EQ(board.GetDisc(2, 2), 0);
  game.ReplyStep(1);  // a flip still animating holds the reply back
  EXPECT_EQ(Discs(1), 1);
  EXPECT_EQ(GameProbe::ReplyPending(game), 1);

  frames.UntilIdle();
  EXPECT_EQ(GameProbe::ReplyPending(game), 0);
  EXPECT_EQ(Discs(-1) + Discs(1), 6);  // exactly one reply
  EXPECT_EQ(Status(), StatusYourTurn);
}

TEST_F(TurnFlowTest, TheComputerWithoutAMovePassesAndTheUserMovesAgain) {
  GameProbe::SetBoard(game,
                      "XO------"
                      "--------"
                      "--------"
                      "--------"
                      "--------"
                      "--------"
                      "--------"
                      "--------");
  GameProbe::SetReplyPending(game, 1);
  GameProbe::SetStatus(game, StatusThinking);
  frames.UntilIdle();
  EXPECT_EQ(Status(), StatusPassed);
  EXPECT_EQ(GameProbe::ReplyPending(game), 0);
  game.UserMove(2, 0);
  EXPECT_EQ(Discs(-1), 3);
}

// The colour a sprite shows at rest: -1 black, 1 white, 0 none; 2 while it still turns.
int RestingColour(const CDiscSprite& sprite) {
  switch (sprite.GetState()) {
    case SpriteBlack:
    case SpriteLastBlack:
      return -1;
    case SpriteWhite:
    case SpriteLastWhite:
      return 1;
    case SpriteHint:
    case SpriteEmpty:
      return 0;
    default:
      return 2;
  }
}

// The frame decides "no flip running", then the user's move lands before its reply step: the
// reply must still wait for the user's flips. Here the computer's corner reply turns back the
// disc the user has just turned; had it run at once, that disc would come to rest black on a
// white square.
TEST_F(TurnFlowTest, AReplyStepThatMissedTheUsersMoveWaitsForItsFlips) {
  GameProbe::SetBoard(game,
                      "--------"
                      "XO------"
                      "--O-----"
                      "--------"
                      "--------"
                      "--------"
                      "--------"
                      "--------");
  game.ResetSprites();
  game.RefreshSprites(0, 0);
  frames.UntilIdle();
  ASSERT_FALSE(GameProbe::Animating(game));

  game.UserMove(2, 1);  // turns (1, 1) black
  game.ReplyStep(0);    // the frame's answer, taken before the move
  EXPECT_EQ(GameProbe::ReplyPending(game), 1);
  EXPECT_EQ(GameProbe::Board(game).GetDisc(0, 0), 0);
  EXPECT_EQ(GameProbe::MoveCounts(game).reply, 0);

  frames.UntilIdle();
  CBoard& board = GameProbe::Board(game);
  ASSERT_EQ(board.GetDisc(0, 0), 1);  // the corner, turning (1, 1) white again
  ASSERT_EQ(board.GetDisc(1, 1), 1);
  for (int column = 0; column < 8; ++column) {
    for (int row = 0; row < 8; ++row) {
      EXPECT_EQ(RestingColour(GameProbe::Sprite(game, column, row)), board.GetDisc(column, row))
          << column << "," << row;
    }
  }
}

TEST_F(TurnFlowTest, AMoveThatFillsTheBoardShowsTheResultInTheSameStep) {
  GameProbe::SetBoard(game,
                      "XXXXXXXX"
                      "XXXXXXXX"
                      "XXXXXXXX"
                      "XXXXXXXX"
                      "XXXXXXXX"
                      "XXXXXXXX"
                      "XXXXXXXX"
                      "XXXXXXO-");
  game.UserMove(7, 7);
  ASSERT_EQ(Discs(0), 0);
  frames.UntilIdle();
  EXPECT_EQ(Status(), StatusYouWon);
  EXPECT_EQ(GameProbe::ReplyPending(game), 0);
}

TEST_F(TurnFlowTest, TheGameEndsOnlyWhenNeitherSideCanMove) {
  struct Case {
    const char* board;
    int status;
  } cases[] = {
      // 33 against 31 on a full board.
      {"XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOO", StatusYouWon},
      {"OOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX", StatusYouLost},
      {"XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOO", StatusTie},
      // 20 against 20 with two empty rows between: nobody can move.
      {"XXXXXXXXXXXXXXXXXXXX------------------------OOOOOOOOOOOOOOOOOOOO", StatusTie},
  };
  for (const Case& c : cases) {
    GameProbe::SetBoard(game, c.board);
    GameProbe::SetStatus(game, StatusYourTurn);
    game.CheckGameOver();
    EXPECT_EQ(Status(), c.status) << c.board;
  }
  // One legal move left for either side keeps the game going.
  GameProbe::SetBoard(game, kStart);
  GameProbe::SetStatus(game, StatusYourTurn);
  game.CheckGameOver();
  EXPECT_EQ(Status(), StatusYourTurn);
}

TEST_F(TurnFlowTest, PassMakesTheComputerMoveEvenWhenTheUserCould) {
  game.PassTurn();
  EXPECT_EQ(Discs(1), 4);
  EXPECT_EQ(Discs(-1), 1);
  EXPECT_EQ(Status(), StatusYourTurn);
  EXPECT_EQ(GameProbe::ReplyPending(game), 0);
}

TEST_F(TurnFlowTest, PassWhenTheComputerCannotMoveLeavesTheStatus) {
  GameProbe::SetBoard(game, "XO--------------------------------------------------------------");
  game.PassTurn();
  EXPECT_EQ(Status(), StatusLevel);
  EXPECT_EQ(Discs(1), 1);
}

TEST_F(TurnFlowTest, PassWhileAReplyIsPendingIsIgnored) {
  game.UserMove(3, 2);
  game.PassTurn();
  EXPECT_EQ(Discs(1), 1);
  EXPECT_EQ(GameProbe::ReplyPending(game), 1);
  frames.UntilIdle();
  EXPECT_EQ(Discs(-1) + Discs(1), 6);  // one reply, not two
}

TEST_F(TurnFlowTest, ANewGameStartsAtTheChosenLevel) {
  game.UserMove(3, 2);
  frames.UntilIdle();
  game.NewGame(5);
  CBoard& board = GameProbe::Board(game);
  EXPECT_EQ(board.CountDiscs(-1), 2);
  EXPECT_EQ(board.CountDiscs(1), 2);
  EXPECT_EQ(board.GetDisc(3, 3), 1);
  EXPECT_EQ(GameProbe::Computer(game).GetLevel(), 5);
  EXPECT_EQ(GameProbe::Computer(game).GetColour(), 1);
  EXPECT_EQ(GameProbe::LevelText(game), L"Level 5");
  EXPECT_EQ(Status(), StatusLevel);
}

TEST_F(TurnFlowTest, ANewGameDropsAPendingReply) {
  game.UserMove(3, 2);
  ASSERT_EQ(GameProbe::ReplyPending(game), 1);
  game.NewGame(3);
  EXPECT_EQ(GameProbe::ReplyPending(game), 0);
  frames.UntilIdle();
  EXPECT_EQ(Discs(1), 2);  // the computer did not move in the new game
  EXPECT_EQ(Discs(-1), 2);
  EXPECT_EQ(Status(), StatusLevel);
}

// Seeded random games until the computer's reply leaves the user without a move; PASS then makes
// the computer move at once and the status follows that move.
TEST_F(TurnFlowTest, WhenTheUserMustPassPassLetsTheComputerMove) {
  bool found = false;
  for (unsigned seed = 1; seed < 400 && !found; ++seed) {
    Random_Seed(seed);
    game.NewGame(1);
    frames.UntilIdle();
    for (int ply = 0; ply < 60; ++ply) {
      CBoard& board = GameProbe::Board(game);
      int moves[64];
      int count = 0;
      for (int square = 0; square < 64; ++square) {
        if (board.IsLegalMove(square / 8, square % 8, -1)) moves[count++] = square;
      }
      if (count == 0) break;
      const int square = moves[Random() % count];
      game.UserMove(square / 8, square % 8);
      frames.UntilIdle();
      if (Status() == StatusYouMustPass) {
        found = true;
        break;
      }
      if (Status() != StatusYourTurn && Status() != StatusPassed) break;
    }
  }
  ASSERT_TRUE(found);
  const int before = Discs(-1) + Discs(1);
  game.PassTurn();
  CBoard& board = GameProbe::Board(game);
  const bool userCan = board.HasLegalMove(-1);
  if (!userCan && !board.HasLegalMove(1)) {
    EXPECT_LE(Status(), StatusTie);  // over, with its result
  } else {
    EXPECT_EQ(Discs(-1) + Discs(1), before + 1);
    EXPECT_EQ(Status(), userCan ? StatusYourTurn : StatusYouMustPass);
  }
}

}  // namespace
