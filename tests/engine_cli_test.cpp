// The engine tool: board text and square names, the three commands, standard-input mode, every
// kind of bad input, and its perft against the published counts and the board's own perft.
#include "tools/engine/engine_cli.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "korvalo_version.h"
#include "rules/board.h"
#include "support/boards.h"
#include "tools/engine/perft.h"

namespace {

const std::string kStart = "---------------------------OX------XO---------------------------";
// White may take a1 and h1 (and the two bottom corners).
const std::string kCorners = "-XO--OX-" + std::string(48, '-') + "-XO--OX-";
// White alone: nobody can move.
const std::string kWhiteOnly = std::string(19, '-') + "O-------OO" + std::string(35, '-');

struct Outcome {
  int status;
  std::string out;
  std::string err;
};

Outcome RunEngine(const std::vector<std::string>& args, const std::string& input = "") {
  std::istringstream in(input);
  std::ostringstream out;
  std::ostringstream err;
  const int status = engine::Run(args, in, out, err);
  return {status, out.str(), err.str()};
}

TEST(EngineCli, BoardTextIsRowByRow) {
  std::string text(64, '-');
  text[1 * 8 + 2] = 'X';  // row 1, column 2
  text[7 * 8 + 0] = 'O';  // row 7, column 0
  CBoard board;
  std::string error;
  ASSERT_TRUE(engine::ParseBoard(text, &board, &error)) << error;
  EXPECT_EQ(board.GetDisc(2, 1), -1);
  EXPECT_EQ(board.GetDisc(0, 7), 1);
  EXPECT_EQ(board.CountDiscs(0), 62);
  EXPECT_EQ(engine::FormatBoard(board), text);

  CBoard start;
  start.Reset();
  EXPECT_EQ(engine::FormatBoard(start), kStart);
}

TEST(EngineCli, SquareNames) {
  EXPECT_EQ(engine::SquareName(0, 0), "a1");
  EXPECT_EQ(engine::SquareName(3, 2), "d3");
  EXPECT_EQ(engine::SquareName(7, 0), "h1");
  EXPECT_EQ(engine::SquareName(0, 7), "a8");
  EXPECT_EQ(engine::SquareName(7, 7), "h8");
}

TEST(EngineCli, AnswersOneLinePerCommand) {
  struct Case {
    std::vector<std::string> args;
    const char* expected;
  };
  const Case kCases[] = {
      // The four opening replies tie; the first in scan order (column c) wins.
      {{"move", "--level", "1", kStart}, "c5\n"},
      {{"move", "--level", "1", "--stats", kStart}, "c5 searches=5 evaluations=4\n"},
      {{"move", "--colour", "black", "--level", "1", kStart}, "c4\n"},
      {{"move", "--level", "6", "--stats", kCorners}, "a1 searches=0 evaluations=0\n"},
      {{"move", "--level", "2", kWhiteOnly}, "pass\n"},
      {{"move", "--level", "2", "--stats", kWhiteOnly}, "pass searches=1 evaluations=0\n"},
      {{"eval", "--as", "white", kStart}, "2\n"},
      // Four corners legal for the white player: 160, black's edge discs 8, frontier 16 - 16.
      {{"eval", "--as", "black", "--colour", "white", kCorners}, "168\n"},
      {{"eval", "--as", "black", "--colour", "black", kCorners}, "8\n"},
      {{"perft", "3"}, "1 4\n2 12\n3 56\n"},
      {{"perft", "2", "--side", "white", kStart}, "1 4\n2 12\n"},
      {{"perft", "3", kWhiteOnly}, "1 1\n2 1\n3 1\n"},
  };
  for (const Case& c : kCases) {
    const Outcome outcome = RunEngine(c.args);
    EXPECT_EQ(outcome.status, 0) << c.args[0];
    EXPECT_EQ(outcome.out, c.expected) << c.args[0] << " " << c.args[1];
    EXPECT_EQ(outcome.err, "");
  }
}

TEST(EngineCli, ReadsBoardsFromStandardInputOneAnswerEach) {
  const Outcome moves =
      RunEngine({"move", "--level", "1"}, kStart + "\n" + kCorners + "\r\n" + kWhiteOnly + "\n");
  EXPECT_EQ(moves.status, 0);
  EXPECT_EQ(moves.out, "c5\na1\npass\n");
  const Outcome scores = RunEngine({"eval", "--as", "white"}, kStart + "\n" + kStart);
  EXPECT_EQ(scores.status, 0);
  EXPECT_EQ(scores.out, "2\n2\n");
}

TEST(EngineCli, BadLineOnStandardInputStopsWithoutAnsweringIt) {
  const Outcome outcome =
      RunEngine({"move", "--level", "1"}, kStart + "\n" + kStart.substr(1) + "\n" + kStart + "\n");
  EXPECT_EQ(outcome.status, 2);
  EXPECT_EQ(outcome.out, "c5\n");
  EXPECT_EQ(outcome.err, "korvalo-engine: line 2: board has 63 characters, not 64\n");
}

TEST(EngineCli, BadInputGetsOneLineAndStatusTwo) {
  std::string badCharacter = kStart;
  badCharacter[5] = 'x';
  std::string controlCharacter = kStart;
  controlCharacter[63] = '\t';
  struct Case {
    std::vector<std::string> args;
    std::string error;
  };
  const Case kCases[] = {
      {{}, "missing command (move, eval or perft)"},
      {{"play"}, "unknown command 'play' (move, eval or perft)"},
      {{"move"}, "missing --level (1 to 6)"},
      {{"move", "--level"}, "missing value for --level"},
      {{"move", "--level", "7"}, "level must be 1 to 6, not '7'"},
      {{"move", "--level", "0"}, "level must be 1 to 6, not '0'"},
      {{"move", "--level", "-1"}, "level must be 1 to 6, not '-1'"},
      {{"move", "--level", "3x"}, "level must be 1 to 6, not '3x'"},
      {{"move", "--level", "99999999999"}, "level must be 1 to 6, not '99999999999'"},
      {{"move", "--level", "3", "--as", "white"}, "unknown option '--as' for move"},
      {{"move", "--level", "3", "--colour", "red"}, "--colour must be white or black, not 'red'"},
      {{"move", "--level", "3", "--colour"}, "missing value for --colour"},
      {{"move", "--level", "3", "--bogus"}, "unknown option '--bogus' for move"},
      {{"move", "--level", "3", kStart.substr(0, 63)}, "board has 63 characters, not 64"},
      {{"move", "--level", "3", kStart + "-"}, "board has 65 characters, not 64"},
      {{"move", "--level", "3", badCharacter},
       "board character 'x' at position 6 is not X, O or -"},
      {{"move", "--level", "3", controlCharacter},
       "board character 0x09 at position 64 is not X, O or -"},
      {{"move", "--level", "3", kStart, kStart}, "unexpected argument '" + kStart + "'"},
      {{"eval"}, "missing --as (white or black)"},
      {{"eval", "--as", "grey"}, "--as must be white or black, not 'grey'"},
      {{"eval", "--as", "white", "--stats"}, "unknown option '--stats' for eval"},
      {{"perft"}, "missing depth (1 to 15)"},
      {{"perft", "16"}, "depth must be 1 to 15, not '16'"},
      {{"perft", "0"}, "depth must be 1 to 15, not '0'"},
      {{"perft", "3", "--side"}, "missing value for --side"},
      {{"perft", "3", "--side", "red"}, "--side must be white or black, not 'red'"},
      {{"perft", "3", "--level", "2"}, "unknown option '--level' for perft"},
      {{"perft", "3", "--------"}, "board has 8 characters, not 64"},
  };
  for (const Case& c : kCases) {
    const Outcome outcome = RunEngine(c.args, kStart + "\n");
    const std::string expected = "korvalo-engine: " + c.error + "\n";
    EXPECT_EQ(outcome.status, 2) << expected;
    EXPECT_EQ(outcome.out, "") << expected;
    EXPECT_EQ(outcome.err, expected);
  }
}

TEST(EngineCli, HelpListsTheCommandsAndVersionNamesTheBuild) {
  for (const char* word : {"--help", "-h"}) {
    const Outcome help = RunEngine({word});
    EXPECT_EQ(help.status, 0) << word;
    EXPECT_EQ(help.err, "") << word;
    EXPECT_EQ(help.out.rfind("Usage: korvalo-engine COMMAND", 0), 0u) << help.out;
    for (const char* listed : {"\n  move --level L", "\n  eval --as", "\n  perft DEPTH",
                               "--version", "Exit status: 0 answered, 2 bad input.\n"}) {
      EXPECT_NE(help.out.find(listed), std::string::npos) << listed;
    }
  }
  const Outcome version = RunEngine({"--version"});
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out, "korvalo-engine " KORVALO_VERSION "\n");
  EXPECT_EQ(version.err, "");
  // Only in the command's place: after a command it is an option that command does not take.
  const Outcome late = RunEngine({"perft", "3", "--help"});
  EXPECT_EQ(late.status, 2);
  EXPECT_EQ(late.err, "korvalo-engine: unknown option '--help' for perft\n");
}

TEST(EnginePerft, FromTheStartMatchesThePublishedCounts) {
  const std::uint64_t kCounts[] = {4, 12, 56, 244, 1396, 8200, 55092, 390216};
  CBoard start;
  start.Reset();
  const std::vector<std::uint64_t> counts = engine::Perft(start, -1, 8);
  ASSERT_EQ(counts.size(), 8u);
  for (int depth = 1; depth <= 8; ++depth)
    EXPECT_EQ(counts[depth - 1], kCounts[depth - 1]) << depth;
}

// Random positions, early and late, with either side to move: passes and finished games
// included.
TEST(EnginePerft, MatchesTheBoardsOwnPerft) {
  std::mt19937 random(909);
  for (int trial = 0; trial < 60; ++trial) {
    int side = 0;
    const CBoard board = RandomPlayedBoard(random, static_cast<int>(random() % 61), &side);
    if (trial % 3 == 0) side = -side;
    const std::vector<std::uint64_t> counts = engine::Perft(board, side, 4);
    for (int depth = 1; depth <= 4; ++depth) {
      ASSERT_EQ(counts[depth - 1], BoardPerft(board, side, depth))
          << "trial " << trial << " depth " << depth << " " << engine::FormatBoard(board);
    }
  }
}

}  // namespace
