// The kept game's record: its exact text, its turns, whole random games written and read back,
// every way a record is refused, and seeded mutations of records fed to both readers.
#include "control/game_record.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "control/game_replay.h"
#include "fuzz/kept_game_check.h"
#include "fuzz/record_check.h"
#include "fuzz/record_mutator.h"
#include "support/random_game.h"

namespace {

// The user passed after the first turn (the PASS button) and white moved on d2.
const char kExample[] = "korvalo-game 1\nlevel 2\nmoves d3 c3 -- d2 d1 e1\nundone 1\nend\n";
// The shortest finished game: after these nine moves white has no disc left.
const char kFinished[] = "c4 c3 c2 b4 a5 f4 g4 c5 d6";

std::vector<int> Moves(const char* text) {
  std::vector<int> moves;
  MoveFault fault;
  EXPECT_TRUE(ParseMoves(text, &moves, &fault)) << text;
  return moves;
}

bool SameBoard(const CBoard& a, const CBoard& b) {
  SquareSet blackA, whiteA, blackB, whiteB;
  a.GetColourSets(&blackA, &whiteA);
  b.GetColourSets(&blackB, &whiteB);
  return blackA == blackB && whiteA == whiteB;
}

// A record of the given level and undone turns, moves made of passes alone.
std::string PassesRecord(int passes, int undone) {
  GameRecord record;
  record.level = 2;
  record.moves.assign(static_cast<std::size_t>(passes), kPass);
  record.undone = undone;
  return FormatGameRecord(record);
}

TEST(GameRecord, IsFiveLinesEachEndingInANewline) {
  GameRecord record;
  record.level = 2;
  record.moves = Moves("d3 c3 -- d2 d1 e1");
  record.undone = 1;
  EXPECT_EQ(FormatGameRecord(record), kExample);

  GameRecord read;
  std::string why;
  ASSERT_TRUE(ParseGameRecord(kExample, &read, &why)) << why;
  EXPECT_EQ(read, record);
  EXPECT_EQ(why, "");

  const GameRecord fresh;
  EXPECT_EQ(FormatGameRecord(fresh), "korvalo-game 1\nlevel 1\nmoves\nundone 0\nend\n");
  ASSERT_TRUE(ParseGameRecord(FormatGameRecord(fresh), &read, &why)) << why;
  EXPECT_EQ(read, fresh);
}

TEST(GameRecord, TurnsAreABlackMoveWithWhitesReplyAndUndoneTurnsAreHidden) {
  EXPECT_EQ(CountTurns(Moves("d3 c3 -- d2 d1 e1")), 3);
  EXPECT_EQ(CountTurns(Moves("d3 c3 -- d2 d1")), 3);
  EXPECT_EQ(CountTurns({}), 0);

  // Undoing turns brings back the game before them, black to move; a last turn of black's move
  // alone still waits for white's reply.
  const struct {
    const char* moves;
    int undone;
    const char* position;
  } kCases[] = {
      {"d3 c3 -- d2 d1 e1", 0, "d3 c3 -- d2 d1 e1"},
      {"d3 c3 -- d2 d1 e1", 1, "d3 c3 -- d2"},
      {"d3 c3 -- d2 d1 e1", 2, "d3 c3"},
      {"d3 c3 -- d2 d1 e1", 3, ""},
      {"d3 c3 -- d2 d1", 0, "d3 c3 -- d2 d1"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(std::string(c.moves) + " undone " + std::to_string(c.undone));
    GameRecord record;
    record.moves = Moves(c.moves);
    record.undone = c.undone;
    GameRecord read;
    ReplayedGame replayed;
    std::string why;
    ASSERT_TRUE(ParseGameRecord(FormatGameRecord(record), &read, &why, &replayed)) << why;
    GamePosition expected;
    MoveFault fault;
    ASSERT_TRUE(ReplayMoveRecord(c.position, &expected, &fault));
    EXPECT_TRUE(SameBoard(replayed.now.board, expected.board));
    EXPECT_EQ(replayed.replyPending, expected.side == kWhite);
    EXPECT_EQ(replayed.history.Undone(), c.undone);
    EXPECT_EQ(replayed.history.Moves(), record.moves);
  }
}

// Random whole games and games in progress, with black passing where it could move and white
// where it cannot, and every number of undone turns: written, read back, replayed.
TEST(GameRecord, WholeGamesReadBackAsTheyWereWritten) {
  std::mt19937 random(1717);
  for (int trial = 0; trial < 300; ++trial) {
    const int maxMoves = trial % 3 == 0 ? static_cast<int>(random() % 40) : 200;
    const RandomGame game = PlayRandomGame(random, maxMoves, trial % 2 == 0 ? 15 : 0);
    GameRecord record;
    record.level = 1 + trial % 6;
    record.moves = game.moves;
    const int turns = CountTurns(game.moves);
    record.undone = trial % 4 == 0 ? 0 : static_cast<int>(random() % (turns + 1));
    // A user's move the computer has not answered yet cannot be undone.
    if (game.moves.size() % 2 == 1 && !GameHasEnded(game.positions.back())) record.undone = 0;
    if (trial % 5 != 0) {
      for (int square = 0; square < 64; ++square) record.styles += "0123"[random() % 4];
    }
    // The game's part in the statistics, in each of its four forms.
    record.counted = trial % 7 < 2;
    record.helped = trial % 7 == 1 || trial % 7 == 2;

    const std::string text = FormatGameRecord(record);
    GameRecord read;
    ReplayedGame replayed;
    std::string why;
    ASSERT_TRUE(ParseGameRecord(text, &read, &why, &replayed)) << text << why;
    EXPECT_EQ(read, record) << text;
    EXPECT_EQ(FormatGameRecord(read), text);

    // The game brought back holds the turns not undone, whole: every turn but the last has
    // black's move and white's.
    const std::size_t shown =
        std::min(game.moves.size(), 2 * static_cast<std::size_t>(turns - record.undone));
    EXPECT_TRUE(SameBoard(replayed.now.board, game.positions[shown])) << text;
    EXPECT_EQ(replayed.now.moves.user + replayed.now.moves.pass, turns - record.undone) << text;
  }
}

TEST(GameRecord, RefusesWholeAnyRecordThatIsNotExactlyAValidGame) {
  const std::string head = "korvalo-game 1\nlevel 2\n";
  const std::string tail = "undone 0\nend\n";
  const std::string valid = kExample;
  const struct {
    std::string text;
    const char* reason;
  } kCases[] = {
      {"", "empty"},
      {"hello\n", "not a Korvalo game record"},
      {"Korvalo-game 1\nlevel 2\nmoves\nundone 0\nend\n", "not a Korvalo game record"},
      {"korvalo-game 2\nlevel 2\nmoves\nundone 0\nend\n", "unknown record version '2'"},
      {"korvalo-game 10\nlevel 2\nmoves\nundone 0\nend\n", "unknown record version '10'"},
      {"korvalo-game 1 \nlevel 2\nmoves\nundone 0\nend\n", "unknown record version '1 '"},
      {"korvalo-game 1\nlevel 0\nmoves\n" + tail, "level must be 1 to 6, not '0'"},
      {"korvalo-game 1\nlevel 7\nmoves\n" + tail, "level must be 1 to 6, not '7'"},
      {"korvalo-game 1\nlevel 12\nmoves\n" + tail, "level must be 1 to 6, not '12'"},
      {"korvalo-game 1\nlevel 2 \nmoves\n" + tail, "level must be 1 to 6, not '2 '"},
      {"korvalo-game 1\nlevel  2\nmoves\n" + tail, "level must be 1 to 6, not ' 2'"},
      {"korvalo-game 1\nlevel\nmoves\n" + tail, "line 2 is not the level line"},
      {"korvalo-game 1\nLevel 2\nmoves\n" + tail, "line 2 is not the level line"},
      {"korvalo-game 1\nmoves\nlevel 2\n" + tail, "line 2 is not the level line"},
      {head + "move d3\n" + tail, "line 3 is not the moves line"},
      {head + "movesd3\n" + tail, "line 3 is not the moves line"},
      {head + "moves \n" + tail, "moves: move 1 '' is empty"},
      {head + "moves d3  c3\n" + tail, "moves: move 2 '' is empty"},
      {head + "moves d3 c3 \n" + tail, "moves: move 3 '' is empty"},
      {head + "moves d3c3\n" + tail, "moves: move 1 'd3c3' is not a square (a1 to h8) or --"},
      {head + "moves d3 c3 c4 -- e9\n" + tail, "moves: move 5 'e9' is not a square"},
      {head + "moves D3\n" + tail, "moves: move 1 'D3' is not a square"},
      {head + "moves d3 d3\n" + tail, "moves: move 2 'd3' is not a legal move for white"},
      {head + "moves d3 c3 c3\n" + tail, "moves: move 3 'c3' is not a legal move for black"},
      {head + "moves " + kFinished + " --\n" + tail,
       "moves: move 10 '--' comes after the end of the game"},
      // Records the game never writes: undone while the computer was to reply, white passing
      // while it has a move, a PASS that white did not answer (two passes in a turn).
      {head + "moves d3\nundone 1\nend\n", "turns undone while the computer was still to reply"},
      {head + "moves d3 --\n" + tail, "moves: move 2 '--' is a pass of white while it has a move"},
      {head + "moves -- --\n" + tail, "moves: move 2 '--' is a pass of white after a PASS"},
      {head + "moves d3 c3 --\n" + tail, "moves: move 3 '--' is a PASS with no move of white"},
      {head + "moves d3 c3\nundone 2\nend\n", "more turns undone (2) than played (1)"},
      {head + "moves\nundone 1\nend\n", "more turns undone (1) than played (0)"},
      {head + "moves d3\nundone -1\nend\n", "undone must be a count of turns, not '-1'"},
      {head + "moves d3\nundone 01\nend\n", "undone must be a count of turns, not '01'"},
      {head + "moves d3\nundone 1x\nend\n", "undone must be a count of turns, not '1x'"},
      {head + "moves d3\nundone \nend\n", "undone must be a count of turns, not ''"},
      {head + "moves d3\nundone 99999\nend\n", "undone must be a count of turns, not '99999'"},
      {head + "moves d3\nundo 1\nend\n", "line 4 is not the undone line"},
      {head + "moves d3\nundone 0\nEnd\n", "line 5 is not the end line"},
      {head + "moves d3\nundone 0\nstyles 0123\nend\n", "styles must be 64 digits 0 to 3"},
      {head + "moves d3\nundone 0\nstyles " + std::string(64, '4') + "\nend\n",
       "styles must be 64 digits 0 to 3"},
      {head + "moves d3\nundone 0\nstyles " + std::string(65, '0') + "\nend\n",
       "styles must be 64 digits 0 to 3"},
      {head + "moves d3\nundone 0\nstyles " + std::string(64, '0') + "\nstyles " +
           std::string(64, '0') + "\nend\n",
       "line 6 is not the end line"},
      {head + "moves d3\nundone 0\nstyles " + std::string(64, '0') + "\n",
       "cut short at the end line"},
      {head + "moves d3\nundone 0\nend \n", "line 5 is not the end line"},
      {head + "moves d3\nundone 0\nstatistics\nend\n",
       "the statistics line names neither counted nor helped"},
      {head + "moves d3\nundone 0\nstatistics helped counted\nend\n",
       "the statistics line names neither counted nor helped"},
      {head + "moves d3\nundone 0\nstatistics counted\nstyles " + std::string(64, '0') + "\nend\n",
       "line 6 is not the end line"},
      {valid + "end\n", "text after the end line"},
      {valid + "\n", "text after the end line"},
      {valid + "x", "text after the end line"},
      {head + "moves d3\nundone 0\nend", "cut short at the end line"},
      {head + "moves d3\n", "cut short at the undone line"},
      {head, "cut short at the moves line"},
      {"korvalo-game 1\n", "cut short at the level line"},
      {"korvalo-game 1", "cut short at the korvalo-game line"},
      {"korvalo-game 1\r\nlevel 2\r\nmoves\r\nundone 0\r\nend\r\n",
       "byte 0x0D at offset 14 is not printable text"},
      {head + "moves\td3\n" + tail, "byte 0x09 at offset 28 is not printable text"},
      {head + "moves d3\n" + tail + std::string(1, '\0'), "byte 0x00 at offset 45"},
      {"korvalo-game 1\nlevel 2\xC3\xA9\nmoves\n" + tail, "byte 0xC3 at offset 22"},
      {PassesRecord(1351, 100), "longer than 4096 bytes"},
      {std::string(100000, 'x'), "longer than 4096 bytes"},
  };
  for (const auto& c : kCases) {
    GameRecord record;
    record.level = 5;
    record.moves = {kPass};
    record.undone = 1;
    const GameRecord before = record;
    std::string why;
    EXPECT_FALSE(ParseGameRecord(c.text, &record, &why)) << c.text;
    EXPECT_NE(why.find(c.reason), std::string::npos) << c.text << "\nwhy: " << why;
    EXPECT_EQ(why.find('\n'), std::string::npos) << why;
    EXPECT_EQ(record, before) << "a refused record leaves the output alone: " << c.text;
  }
}

// No game the game plays comes near the limit; a record of exactly 4096 bytes is judged by what
// it holds (here passes the game never makes), not refused for its length.
TEST(GameRecord, ReadsRecordsUpTo4096Bytes) {
  const std::string longest = PassesRecord(1351, 10);
  ASSERT_EQ(longest.size(), kGameRecordMaxBytes);
  GameRecord record;
  std::string why;
  EXPECT_FALSE(ParseGameRecord(longest, &record, &why));
  EXPECT_EQ(why, "moves: move 2 '--' is a pass of white after a PASS");
}

TEST(GameRecord, ACutAtAnyByteIsRefused) {
  std::mt19937 random(31);
  std::vector<std::string> texts = {kExample, FormatGameRecord(GameRecord())};
  GameRecord whole;
  whole.level = 6;
  whole.moves = PlayRandomGame(random, 200, 10).moves;
  whole.undone = 3;
  texts.push_back(FormatGameRecord(whole));
  for (const std::string& text : texts) {
    GameRecord record;
    std::string why;
    ASSERT_TRUE(ParseGameRecord(text, &record, &why)) << why;
    for (std::size_t size = 0; size < text.size(); ++size) {
      EXPECT_FALSE(ParseGameRecord(text.substr(0, size), &record, &why))
          << size << ": " << text.substr(0, size);
    }
  }
}

TEST(RecordFuzz, MutatedRecordsNeverCrashAndWhatIsReadWritesBackTheSame) {
  const int kInputs = 20000;
  RecordMutator mutator(2024);
  int gameRecordsRead = 0;
  int movesReplayed = 0;
  for (int i = 0; i < kInputs; ++i) {
    const std::string input = mutator.Next();
    const RecordCheckResult result = CheckRecordInput(input);
    ASSERT_EQ(result.failure, "") << "input " << i << ": '" << input << "'";
    gameRecordsRead += result.gameRecordRead;
    movesReplayed += result.movesReplayed;
  }
  RecordProperty("inputs", kInputs);
  RecordProperty("game_records_read", gameRecordsRead);
  RecordProperty("move_records_replayed", movesReplayed);
  std::printf("record fuzz: %d inputs, %d read as game records, %d replayed as move records\n",
              kInputs, gameRecordsRead, movesReplayed);
  // The mutants reach past the first checks: some are still whole records of either kind.
  EXPECT_GT(gameRecordsRead, 0);
  EXPECT_GT(movesReplayed, 0);
}

// Whatever the reader takes comes back as a game that tells the truth and plays on as the game
// would: seeded mutants of records, each one the reader takes restored and played on at random.
TEST(RecordFuzz, WhatTheReaderTakesComesBackAndPlaysOnAsTheGameWould) {
  const int kRestored = 40;
  RecordMutator mutator(77);
  int restored = 0;
  for (int i = 0; i < 20000 && restored < kRestored; ++i) {
    const std::string input = mutator.Next();
    GameRecord record;
    std::string why;
    if (!ParseGameRecord(input, &record, &why)) continue;
    ++restored;
    ASSERT_EQ(CheckKeptGamePlaysOn(input, 1000u + static_cast<unsigned>(i), 20), "")
        << "input " << i << ": '" << input << "'";
  }
  EXPECT_EQ(restored, kRestored);
}

}  // namespace
