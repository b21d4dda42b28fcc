// Taking turns back and replaying them: what the board, the status line, the sprites and the
// score bar show after each undo or redo, driven frame by frame on the test's thread.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "control/game_history.h"
#include "control/game_status.h"
#include "control/turn_rules.h"
#include "platform/threads/threads.h"
#include "rules/move_record.h"
#include "support/game_probe.h"
#include "support/random_game.h"

namespace {

// What the screen must show: a position, its status, and the square tinted as the last move.
struct Shown {
  CBoard board;
  int status = StatusLevel;
  int lastColumn = -1, lastRow = -1;
};

class Play {
 public:
  Play() { Random_Seed(5); }

  Shown Now(int lastColumn = -1, int lastRow = -1) {
    Shown shown;
    GameProbe::Board(game).CopyTo(shown.board);
    shown.status = GameProbe::Status(game);
    shown.lastColumn = lastColumn;
    shown.lastRow = lastRow;
    return shown;
  }
  // The user's move and the computer's reply, played out; the reply's square is the last move.
  Shown MoveAndReply(int column, int row) {
    const CBoard before = GameProbe::SnapshotBoard(game);
    game.UserMove(column, row);
    return Replied(before, column, row);
  }
  // Lets the pending reply to the user's move on (column, row) play out.
  Shown Replied(const CBoard& before, int column, int row) {
    frames.UntilIdle();
    return WithNewDisc(before, column, row);
  }
  // A position of the test's own, with the status the user would have seen.
  void SetUp(const char* rows, int status) {
    GameProbe::SetBoard(game, rows);
    GameProbe::SetStatus(game, status);
  }

  CGame game;
  FrameDriver frames{game};

 private:
  // The state now, with the last move on the disc that is new since `before` (the computer's),
  // or on the user's square when the computer did not move.
  Shown WithNewDisc(const CBoard& before, int userColumn, int userRow) {
    const CBoard& board = GameProbe::Board(game);
    for (int square = 0; square < 64; ++square) {
      const int column = square / 8, row = square % 8;
      if (before.GetDisc(column, row) == 0 && board.GetDisc(column, row) == 1)
        return Now(column, row);
    }
    return Now(userColumn, userRow);
  }
};

// The screen at rest on exactly this position: no flip runs in the next frame, every square
// shows its disc, tinted disc, hint dot or nothing, and the bar the user's share.
void ExpectShows(Play& play, const Shown& expected) {
  CGame& game = play.game;
  play.frames.Frame();
  EXPECT_EQ(GameProbe::ReplyPending(game), 0);
  EXPECT_EQ(GameProbe::Status(game), expected.status);
  const CBoard& board = GameProbe::Board(game);
  for (int column = 0; column < 8; ++column) {
    for (int row = 0; row < 8; ++row) {
      const int value = expected.board.GetDisc(column, row);
      ASSERT_EQ(board.GetDisc(column, row), value) << column << "," << row;
      const bool last = column == expected.lastColumn && row == expected.lastRow;
      int state = SpriteEmpty;
      if (value == -1) {
        state = last ? SpriteLastBlack : SpriteBlack;
      } else if (value == 1) {
        state = last ? SpriteLastWhite : SpriteWhite;
      } else if (expected.board.IsLegalMove(column, row, -1)) {
        state = SpriteHint;
      }
      EXPECT_EQ(GameProbe::Sprite(game, column, row).GetState(), state) << column << "," << row;
    }
  }
  EXPECT_FALSE(GameProbe::Animating(game));
  const int user = expected.board.CountDiscs(-1), total = user + expected.board.CountDiscs(1);
  EXPECT_DOUBLE_EQ(GameProbe::ScoreBar(game).GetShare(), static_cast<double>(user) / total);
}

// Black takes c1 and turns b1; white is left with b2 alone, and no run of black discs beside it
// ends on an empty square, so white has no move while black can still play c3.
const std::string kComputerMustPass = "XO------XO------" + std::string(48, '-');
// One empty square left, beside white's only disc: black's move there ends the game.
const std::string kLastSquare = std::string(62, 'X') + "O-";

TEST(UndoTest, EachCaseShowsThePositionItReturnsTo) {
  struct Case {
    const char* name;
    // Plays the case and returns what the screen must show after it.
    std::function<Shown(Play&)> run;
  } cases[] = {
      {"after a move and its reply",
       [](Play& p) {
         const Shown start = p.Now();
         p.MoveAndReply(3, 2);
         p.game.Undo();
         return start;
       }},
      {"after PASS",
       [](Play& p) {
         const Shown start = p.Now();
         p.game.PassTurn();
         EXPECT_EQ(GameProbe::Board(p.game).CountDiscs(1), 4);
         p.game.Undo();
         return start;
       }},
      {"after a move the computer answered with Passed.",
       [](Play& p) {
         p.SetUp(kComputerMustPass.c_str(), StatusYourTurn);
         const Shown before = p.Now();
         p.MoveAndReply(2, 0);
         EXPECT_EQ(GameProbe::Status(p.game), StatusPassed);
         p.game.Undo();
         return before;
       }},
      {"at the end of the game",
       [](Play& p) {
         p.SetUp(kLastSquare.c_str(), StatusYourTurn);
         const Shown before = p.Now();
         p.MoveAndReply(7, 7);
         EXPECT_EQ(GameProbe::Status(p.game), StatusYouWon);
         p.game.Undo();
         return before;
       }},
      {"at the start, with nothing to undo",
       [](Play& p) {
         p.frames.UntilIdle();  // the starting discs come to rest
         const Shown start = p.Now();
         p.game.Undo();
         p.game.Redo();
         return start;
       }},
      {"twice, back to the start",
       [](Play& p) {
         const Shown start = p.Now();
         p.MoveAndReply(3, 2);
         p.game.PassTurn();
         p.game.Undo();
         p.game.Undo();
         p.game.Undo();  // nothing further back
         return start;
       }},
      {"while Thinking...",
       [](Play& p) {
         const CBoard start = GameProbe::SnapshotBoard(p.game);
         p.game.UserMove(3, 2);
         p.game.Undo();
         p.game.Redo();
         EXPECT_EQ(GameProbe::ReplyPending(p.game), 1);
         EXPECT_EQ(GameProbe::Status(p.game), StatusThinking);
         EXPECT_EQ(GameProbe::Board(p.game).GetDisc(3, 2), -1);
         return p.Replied(start, 3, 2);  // the reply still comes, once
       }},
      {"with the level menu open",
       [](Play& p) {
         const Shown after = p.MoveAndReply(3, 2);
         p.game.OnPointerDown(POINT{30, 290});  // NEW
         p.game.Undo();
         EXPECT_EQ(GameProbe::MenuOpen(p.game), 0);
         EXPECT_EQ(GameProbe::NewButton(p.game).IsPressed(), 0);
         return after;
       }},
      {"redo after undo",
       [](Play& p) {
         const Shown after = p.MoveAndReply(3, 2);
         p.game.Undo();
         p.game.Redo();
         p.game.Redo();  // nothing further forward
         return after;
       }},
      {"redo of a move the computer answered with Passed.",
       [](Play& p) {
         p.SetUp(kComputerMustPass.c_str(), StatusYourTurn);
         const Shown after = p.MoveAndReply(2, 0);
         p.game.Undo();
         p.game.Redo();
         return after;
       }},
      {"a PASS the computer cannot answer is no turn",
       [](Play& p) {
         p.SetUp(kComputerMustPass.c_str(), StatusYourTurn);
         const Shown before = p.Now();
         p.MoveAndReply(2, 0);
         p.game.PassTurn();  // changes nothing
         p.game.Undo();      // so undo takes back the move on c1
         return before;
       }},
      {"a new move after undo drops redo",
       [](Play& p) {
         p.MoveAndReply(3, 2);
         p.game.Undo();
         const Shown other = p.MoveAndReply(2, 3);
         p.game.Redo();
         return other;
       }},
      {"a new game clears undo and redo",
       [](Play& p) {
         p.MoveAndReply(3, 2);
         p.game.PassTurn();
         p.game.Undo();
         p.game.NewGame(3);
         p.frames.UntilIdle();
         const Shown start = p.Now();
         p.game.Undo();
         p.game.Redo();
         return start;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Play play;
    const Shown expected = c.run(play);
    ExpectShows(play, expected);
  }
}

// The moves behind the discs go back and forth with them, so every disc on the board still
// has a move that made it.
TEST(UndoTest, TheMoveCountsFollowTheBoard) {
  Play p;
  p.MoveAndReply(3, 2);
  p.game.PassTurn();
  p.game.Undo();
  GameProbe::Counts counts = GameProbe::MoveCounts(p.game);
  EXPECT_EQ(counts.user, 1);
  EXPECT_EQ(counts.reply, 1);
  EXPECT_EQ(counts.pass, 0);
  p.game.Redo();
  counts = GameProbe::MoveCounts(p.game);
  EXPECT_EQ(counts.pass, 1);
  EXPECT_EQ(GameProbe::Board(p.game).CountDiscs(-1) + GameProbe::Board(p.game).CountDiscs(1),
            4 + counts.user + counts.reply + counts.pass);
}

TEST(UndoTest, IsIgnoredBeforeTheFirstFrameHasSetUpTheGame) {
  CGame game;
  game.Undo();
  game.Redo();
  EXPECT_EQ(GameProbe::Status(game), StatusLevel);
}

// The history on its own: the moves of the turns played, and undo and redo moving along them,
// each game rebuilt by playing the moves again.
TEST(GameHistoryTest, UndoAndRedoWalkTheTurnsPlayed) {
  const auto square = [](const char* name) {
    int move = 0;
    EXPECT_TRUE(ParseMove(name, &move)) << name;
    return move;
  };
  const auto same = [](const TurnRecord& a, const TurnRecord& b) {
    SquareSet blackA, whiteA, blackB, whiteB;
    a.board.GetColourSets(&blackA, &whiteA);
    b.board.GetColourSets(&blackB, &whiteB);
    return blackA == blackB && whiteA == whiteB && a.status == b.status &&
           a.lastColumn == b.lastColumn && a.lastRow == b.lastRow && a.moves.user == b.moves.user &&
           a.moves.reply == b.moves.reply && a.moves.pass == b.moves.pass &&
           a.replyPending == b.replyPending;
  };
  CGameHistory history;
  TurnRecord game = GameStart();
  const TurnRecord start = game;
  EXPECT_EQ(history.Undo(&game), 0);
  // Each step of the turn as the rules take it from the game before it.
  const auto take = [&](TurnStep (*play)(TurnRecord*, int), const char* move) {
    const TurnRecord before = game;
    history.Add(before, play(&game, square(move)));
  };
  // A move and its reply, then PASS and the computer's move.
  take(PlayUserMove, "d3");
  take(PlayReply, "c3");
  const TurnRecord afterMove = game;
  take(PlayPass, "d2");
  const TurnRecord afterPass = game;
  EXPECT_EQ(FormatMoves(history.Moves()), "d3 c3 -- d2");
  EXPECT_TRUE(same(history.Shown(), afterPass));

  ASSERT_EQ(history.Undo(&game), 1);
  EXPECT_TRUE(same(game, afterMove));
  ASSERT_EQ(history.Undo(&game), 1);
  EXPECT_TRUE(same(game, start));
  EXPECT_EQ(history.Undo(&game), 0);
  EXPECT_TRUE(same(game, start));
  EXPECT_EQ(history.Undone(), 2);
  ASSERT_EQ(history.Redo(&game), 1);
  EXPECT_TRUE(same(game, afterMove));
  EXPECT_EQ(FormatMoves(history.Moves()), "d3 c3 -- d2");  // the undone turn is kept for redo

  const TurnRecord before = game;
  take(PlayUserMove, "c4");  // a new turn: what was undone is gone
  EXPECT_EQ(history.Redo(&game), 0);
  EXPECT_EQ(FormatMoves(history.Moves()), "d3 c3 c4");
  EXPECT_EQ(history.Undone(), 0);
  take(PlayReply, "c5");
  ASSERT_EQ(history.Undo(&game), 1);
  EXPECT_TRUE(same(game, before));
  history.Clear();
  EXPECT_EQ(history.Undo(&game), 0);
  EXPECT_EQ(history.Redo(&game), 0);
}

}  // namespace
