// Keeping the game in progress: after every completed change the kept record replays to the game
// on the screen; a kept game comes back on the first frame as it was left, an ended one as it
// ended; a record the game cannot take back is set aside and the first screen shown, or, when it
// cannot be set aside, left as it is with nothing kept over it.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>

#include "control/game_replay.h"
#include "control/game_status.h"
#include "platform/threads/threads.h"
#include "support/capture_host.h"
#include "support/game_probe.h"
#include "support/memory_store.h"

namespace {

// Plays CGame against an in-memory store and compares what was kept with what the game holds, as
// text, so that a mismatch prints as a readable position. Each test puts its store in place with
// ScopedGameStore before it makes a CGame, then calls LoadKeptGame, and only then makes the
// FrameDriver, whose construction runs the first frame. The kept text is read after FlushKeeper,
// so that it reflects the last change. Tests that bring a game back make a second CGame over the
// same store.
std::string Describe(const TurnRecord& turn) {
  std::string text;
  // Rows run outside and columns inside, so the text reads as the board does: d3 (column 3, row 2)
  // is character 2 * 8 + 3 = 19.
  for (int row = 0; row < 8; ++row) {
    for (int column = 0; column < 8; ++column) {
      const int disc = turn.board.GetDisc(column, row);
      text += disc == kBlack ? 'X' : disc == kWhite ? 'O' : '-';
    }
  }
  // Status, last square and move counts belong to the text, so two turns with the same discs still
  // differ when they were reached differently.
  text += " status " + std::to_string(turn.status) + " last " + std::to_string(turn.lastColumn) +
          "," + std::to_string(turn.lastRow) + " moves " + std::to_string(turn.moves.user) + "/" +
          std::to_string(turn.moves.reply) + "/" + std::to_string(turn.moves.pass);
  return text;
}

// Every game undo reaches from here, the nearest first, then every game redo reaches from the
// farthest undone back.
std::string DescribeUndoAndRedo(CGameHistory history) {
  std::string text;
  // The history is taken by value: the walk to both ends moves this copy and leaves the game's own
  // place in its history alone.
  TurnRecord turn;
  while (history.Undo(&turn)) text += "undo " + Describe(turn) + "\n";
  while (history.Redo(&turn)) text += "redo " + Describe(turn) + "\n";
  return text;
}

// The kept record, replayed, is the game the player sees, with its undo and redo lists.
void ExpectKeptRecordIsTheGame(CMemoryGameStore& store, CGame& game) {
  GameProbe::FlushKeeper(game);
  std::string text;
  // A failed ASSERT returns from this helper only, not from the test that called it; a caller that
  // loops has to look at HasFailure itself.
  ASSERT_TRUE(store.Kept(&text));
  GameRecord record;
  ReplayedGame replayed;
  std::string why;
  // Parsing also replays the moves into replayed. A refused record stops here, before the
  // comparisons below read a game that was not filled in.
  ASSERT_TRUE(ParseGameRecord(text, &record, &why, &replayed)) << why << "\n" << text;
  EXPECT_EQ(Describe(replayed.now), Describe(GameProbe::CurrentTurn(game))) << text;
  EXPECT_EQ(DescribeUndoAndRedo(replayed.history), DescribeUndoAndRedo(GameProbe::History(game)))
      << text;
  EXPECT_EQ(replayed.replyPending, GameProbe::ReplyPending(game) == 1) << text;
  // The level is compared through the record, the other values through the replayed game.
  EXPECT_EQ(record.level, GameProbe::Computer(game).GetLevel());
}

// Squares where black, the user's side, may play, in ascending square number. The list is empty
// when black has no move, so a caller must not take a remainder by its size without checking.
std::vector<int> LegalSquares(CGame& game) {
  std::vector<int> squares;
  const CBoard board = GameProbe::SnapshotBoard(game);
  for (int square = 0; square < 64; ++square) {
    if (board.IsLegalMove(squares::ColumnOf(square), squares::RowOf(square), kBlack)) {
      squares.push_back(square);
    }
  }
  return squares;
}

TEST(Keeping, EveryCompletedChangeKeepsARecordThatReplaysToTheGameOnTheScreen) {
  for (unsigned seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
    SCOPED_TRACE(seed);
    // Two generators are seeded: the program's own through Random_Seed, and the test's, which
    // picks the actions. Both must be fixed for a failing seed to fail again in the same way.
    Random_Seed(seed);
    std::mt19937 random(seed);
    CMemoryGameStore store;
    ScopedGameStore scoped(&store);
    CGame game;
    GameProbe::LoadKeptGame(game);
    FrameDriver frames(game);
    // Seeds 1 to 6 play at levels 2, 3, 1, 2, 3, 1.
    game.NewGame(1 + static_cast<int>(seed % 3));
    ExpectKeptRecordIsTheGame(store, game);
    int games = 0;
    // HasFailure ends the walk at the first step that goes wrong, so the output shows that step
    // and not everything that follows from it. It covers the whole test, so later seeds then take
    // no steps either.
    for (int step = 0; step < 150 && !HasFailure(); ++step) {
      // Of the twenty values, 0 to 12 play a legal square, 13 and 14 pass, 15 to 17 undo, 18 and
      // 19 redo. When black has no legal square, 0 to 12 pass as well.
      const int action = static_cast<int>(random() % 20);
      const std::vector<int> legal = LegalSquares(game);
      if (action < 13 && !legal.empty()) {
        const int square = legal[random() % legal.size()];
        game.UserMove(squares::ColumnOf(square), squares::RowOf(square));
        // Kept while the computer is to reply; a move that ended the game comes back ended.
        if (!GameHasEnded(GameProbe::SnapshotBoard(game))) ExpectKeptRecordIsTheGame(store, game);
      } else if (action < 15 || (action < 13 && legal.empty())) {
        game.PassTurn();
      } else if (action < 18) {
        game.Undo();
      } else {
        game.Redo();
      }
      // The record is checked again once the game has come to rest, which covers the computer's
      // reply as well as the user's own action.
      frames.UntilIdle();
      ExpectKeptRecordIsTheGame(store, game);
      // The count goes up only when the game has ended. The first two ends start a new game; from
      // the third on the walk stays where it is, so passing, undo and redo are also tried on an
      // ended game.
      if (FinishedGameStatus(GameProbe::SnapshotBoard(game), kBlack) >= 0 && ++games < 3) {
        game.NewGame(1 + static_cast<int>(random() % 3));
        ExpectKeptRecordIsTheGame(store, game);
      }
    }
  }
}

// Plays a few turns, with one undone, and returns the kept text and the screen at rest.
std::string PlayAndKeep(CMemoryGameStore& store, std::vector<uint32_t>* screen, bool thinking) {
  ScopedGameStore scoped(&store);
  Random_Seed(3);
  CGame game;
  GameProbe::LoadKeptGame(game);
  FrameDriver frames(game);
  game.NewGame(3);
  for (int turn = 0; turn < 4; ++turn) {
    const int square = LegalSquares(game).front();
    game.UserMove(squares::ColumnOf(square), squares::RowOf(square));
    frames.UntilIdle();
  }
  // Four turns were played to rest, so this leaves exactly one turn to redo.
  game.Undo();
  if (thinking) {
    // The last legal square, where the loop took the first: with more than one to choose from,
    // this is not the move just undone. No frame runs after it, so the record is kept with the
    // reply still owed.
    const int square = LegalSquares(game).back();
    game.UserMove(squares::ColumnOf(square), squares::RowOf(square));
  } else {
    // One frame draws the position after the undo, so that the pixels copied below show it.
    frames.Frame();
  }
  const CGapiSurface& back = GameProbe::BackBuffer(game);
  // The pixels are copied because the game and its back buffer are gone when this function
  // returns.
  screen->assign(back.GetPixels(), back.GetPixels() + 240 * 320);
  GameProbe::FlushKeeper(game);
  std::string text;
  store.Kept(&text);
  return text;
}

TEST(Keeping, AKeptGameComesBackOnTheFirstFrameAsTheScreenWasLeft) {
  CMemoryGameStore store;
  std::vector<uint32_t> before;
  const std::string kept = PlayAndKeep(store, &before, false);

  // The store was in place only for the length of PlayAndKeep, so it is put in place again for the
  // second game.
  ScopedGameStore scoped(&store);
  CGame game;
  GameProbe::LoadKeptGame(game);
  FrameDriver frames(game);  // the first frame
  const CGapiSurface& back = GameProbe::BackBuffer(game);
  const std::vector<uint32_t> after(back.GetPixels(), back.GetPixels() + 240 * 320);
  int differing = 0, firstX = -1, firstY = -1;
  for (size_t i = 0; i < after.size(); ++i) {
    if (after[i] == before[i]) continue;
    // Only the first difference is located: pixel 500 is at x = 500 % 240 = 20, y = 500 / 240 = 2.
    if (differing++ == 0) firstX = static_cast<int>(i % 240), firstY = static_cast<int>(i / 240);
  }
  EXPECT_EQ(differing, 0) << "the first frame differs from the screen left, first at " << firstX
                          << "," << firstY;
  EXPECT_FALSE(GameProbe::Animating(game));
  EXPECT_EQ(GameProbe::Computer(game).GetLevel(), 3);
  EXPECT_TRUE(GameProbe::History(game).CanRedo());
  game.Redo();  // the undone turn survived, the only one
  EXPECT_FALSE(GameProbe::History(game).CanRedo());
  GameProbe::FlushKeeper(game);
  std::string text;
  ASSERT_TRUE(store.Kept(&text));
  // Redo is a change like any other and is kept, so the text can no longer be the one PlayAndKeep
  // returned.
  EXPECT_NE(text, kept);
}

TEST(Keeping, AGameKeptWhileTheComputerThoughtComesBackWithTheComputerToMoveAndItMoves) {
  CMemoryGameStore store;
  std::vector<uint32_t> screen;
  PlayAndKeep(store, &screen, true);

  ScopedGameStore scoped(&store);
  CGame game;
  GameProbe::LoadKeptGame(game);
  const GameProbe::Counts kept = GameProbe::MoveCounts(game);
  FrameDriver frames(game);
  frames.UntilIdle();
  EXPECT_EQ(GameProbe::ReplyPending(game), 0);
  const GameProbe::Counts now = GameProbe::MoveCounts(game);
  EXPECT_EQ(now.reply, now.user);  // the computer answered the kept move
  EXPECT_NE(GameProbe::Status(game), StatusThinking);
  (void)kept;
}

TEST(Keeping, ARefusedRecordShowsTheFirstScreenAndIsSetAside) {
  // The first three fail on the number in the header, a square played twice and a missing end
  // line.
  const char* refused[] = {
      "korvalo-game 2\nlevel 2\nmoves\nundone 0\nend\n",
      "korvalo-game 1\nlevel 2\nmoves d3 d3\nundone 0\nend\n",
      "korvalo-game 1\nlevel 2\nmoves d3 c3\nundone 0\n",
      // The game never writes these: they would bring back a game it could not have played.
      "korvalo-game 1\nlevel 2\nmoves d3\nundone 1\nend\n",
      "korvalo-game 1\nlevel 2\nmoves d3 --\nundone 0\nend\n",
      "korvalo-game 1\nlevel 2\nmoves -- --\nundone 0\nend\n",
      "\x01\x02",
  };
  for (const char* text : refused) {
    SCOPED_TRACE(text);
    // A new store for each record, so that nothing kept or set aside for one can satisfy the
    // checks on the next.
    CMemoryGameStore store;
    store.Put(text);
    ScopedGameStore scoped(&store);
    CGame game;
    testing::internal::CaptureStderr();
    GameProbe::LoadKeptGame(game);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    EXPECT_NE(said.find("set aside"), std::string::npos) << said;
    FrameDriver frames(game);
    EXPECT_EQ(GameProbe::Status(game), StatusLevel);
    EXPECT_EQ(GameProbe::LevelText(game), L"Level 2");
    EXPECT_EQ(GameProbe::MoveCounts(game).user, 0);
    EXPECT_EQ(store.Aside(), text);
    GameProbe::FlushKeeper(game);
    std::string kept;
    ASSERT_TRUE(store.Kept(&kept));
    // With the refused text out of the way, the new game is kept in its place, as a record without
    // moves.
    EXPECT_EQ(kept, "korvalo-game 1\nlevel 2\nmoves\nundone 0\nend\n");
  }
}

TEST(Keeping, ARefusedRecordThatCannotBeSetAsideIsLeftAsItIsAndNothingIsKeptOverIt) {
  const std::string refused = "korvalo-game 1\nlevel 2\nmoves d3 d3\nundone 0\nend\n";
  CMemoryGameStore store;
  store.Put(refused);
  store.RefuseSetAside(StoreProblem::CannotSetAside, "Is a directory");
  ScopedGameStore scoped(&store);
  Random_Seed(5);
  CGame game;
  testing::internal::CaptureStderr();
  GameProbe::LoadKeptGame(game);
  const std::string said = testing::internal::GetCapturedStderr();
  GameRecord record;
  std::string why;
  // Parsed here as well to get the reason, so the expected message follows the parser's wording.
  ASSERT_FALSE(ParseGameRecord(refused, &record, &why));
  EXPECT_EQ(said, "korvalo: the kept game could not be brought back (" + why +
                      ") nor set aside as memory.bad (Is a directory); it is left as it is, and "
                      "games are not kept this run\n");
  FrameDriver frames(game);
  EXPECT_EQ(GameProbe::Status(game), StatusLevel);
  // d3 is legal at the start, so this is a change that would be kept if keeping were on.
  game.UserMove(3, 2);
  frames.UntilIdle();
  GameProbe::FlushKeeper(game);
  std::string kept;
  ASSERT_TRUE(store.Kept(&kept));
  EXPECT_EQ(kept, refused);
  EXPECT_EQ(store.Saves(), 1);  // only the test's own Put
}

TEST(Keeping, AnEndedGameComesBackAsItEnded) {
  CMemoryGameStore store;
  ScopedGameStore scoped(&store);
  // Declared outside the block so that they outlive the first game, which is destroyed before the
  // second is made.
  int ended = -1;
  std::string board;
  {
    Random_Seed(11);
    std::mt19937 random(11);
    CGame game;
    GameProbe::LoadKeptGame(game);
    FrameDriver frames(game);
    game.NewGame(1);
    // The bound keeps a game that never finishes from hanging the test; the ASSERT on the status
    // after the loop then reports it.
    for (int step = 0; step < 200; ++step) {
      if (FinishedGameStatus(GameProbe::SnapshotBoard(game), kBlack) >= 0) break;
      const std::vector<int> legal = LegalSquares(game);
      if (legal.empty()) {
        game.PassTurn();
      } else {
        const int square = legal[random() % legal.size()];
        game.UserMove(squares::ColumnOf(square), squares::RowOf(square));
      }
      frames.UntilIdle();
    }
    ended = GameProbe::Status(game);
    ASSERT_TRUE(ended == StatusYouWon || ended == StatusYouLost || ended == StatusTie) << ended;
    board = Describe(GameProbe::CurrentTurn(game));
    GameProbe::FlushKeeper(game);
  }
  CGame game;
  GameProbe::LoadKeptGame(game);
  FrameDriver frames(game);
  frames.UntilIdle();
  EXPECT_EQ(GameProbe::Status(game), ended);
  EXPECT_EQ(Describe(GameProbe::CurrentTurn(game)), board);
}

TEST(Keeping, ACopyThatDoesNotHoldTheClaimPlaysWithoutKeeping) {
  CMemoryGameStore store;
  // A valid record at level 4, so that finding level 2 below shows it was not loaded.
  store.Put("korvalo-game 1\nlevel 4\nmoves d3\nundone 0\nend\n");
  store.RefuseClaim(StoreProblem::HeldByAnother);
  ScopedGameStore scoped(&store);
  CGame game;
  testing::internal::CaptureStderr();
  GameProbe::LoadKeptGame(game);
  testing::internal::GetCapturedStderr();
  FrameDriver frames(game);
  EXPECT_EQ(GameProbe::Computer(game).GetLevel(), 2);  // the other copy's game is its own
  game.UserMove(3, 2);
  frames.UntilIdle();
  GameProbe::FlushKeeper(game);
  EXPECT_EQ(store.Saves(), 1);  // only the test's own Put
}

// A save that fails later (a full disk, a full quota) is said once and shown as "game not kept"
// beside the screen until a save works again.
TEST(Keeping, ASaveThatFailsShowsTheGameNotKeptUntilASaveWorksAgain) {
  CMemoryGameStore store;
  ScopedGameStore scoped(&store);
  CCaptureHost host;
  // The host is in place before the game is made and removed after the inner block has destroyed
  // it, so the game never outlives its host.
  SetHost(&host);
  host.Open("Korvalo", 240, 320, nullptr, 0, 0, nullptr);
  {
    CGame game;
    GameProbe::LoadKeptGame(game);
    FrameDriver frames(game);
    game.UserMove(3, 2);
    frames.UntilIdle();
    GameProbe::FlushKeeper(game);
    EXPECT_TRUE(host.GameState().keeping);
    EXPECT_EQ(host.Title(), "Korvalo");

    store.RefuseSaves("No space left on device");
    // The capture spans two failed saves, after Undo and after Redo; comparing it with a single
    // message shows that the second was not reported.
    testing::internal::CaptureStderr();
    game.Undo();
    GameProbe::FlushKeeper(game);
    EXPECT_FALSE(host.GameState().keeping) << "the last save failed";
    EXPECT_EQ(host.Title(), "Korvalo \u2013 game not kept");
    game.Redo();
    GameProbe::FlushKeeper(game);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "korvalo: the game in progress cannot be kept: cannot write memory (No space left on "
              "device)\n")
        << "said once";

    store.RefuseSaves("");
    game.Undo();
    GameProbe::FlushKeeper(game);
    EXPECT_TRUE(host.GameState().keeping) << "a save worked again";
    EXPECT_EQ(host.Title(), "Korvalo");
  }
  SetHost(nullptr);
}

}  // namespace
