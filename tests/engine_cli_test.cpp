// The engine tool: board text and square names, the four commands, positions given as boards or
// as move records, standard-input mode, every kind of bad input, input that cannot be read and
// answers that cannot be written, and its perft against the published counts and the board's
// own perft.
#include "tools/engine/engine_cli.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdint>
#include <fstream>
#include <random>
#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

#include "korvalo_version.h"
#include "rules/board.h"
#include "rules/move_record.h"
#include "support/boards.h"
#include "support/random_game.h"
#include "tools/engine/perft.h"

namespace {

const std::string kStart = "---------------------------OX------XO---------------------------";
// White may take a1 and h1 (and the two bottom corners).
const std::string kCorners = "-XO--OX-" + std::string(48, '-') + "-XO--OX-";
// White alone: nobody can move.
const std::string kWhiteOnly = std::string(19, '-') + "O-------OO" + std::string(35, '-');
// After these moves white has no move while black has.
const std::string kWhiteCannotMove = "c4 c3 c2 b2 d3 c1 a1 c5 b1 e3 d1";
const std::string kWhiteCannotMoveBoard =
    "XXXX-----XX-------OOO-----OOO-----OOO---------------------------";
// The shortest finished game: white has no disc left.
const std::string kFinished = "c4 c3 c2 b4 a5 f4 g4 c5 d6";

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
    std::string expected;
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
      // A position given by its moves; the side to move plays, unless --colour or --side says.
      {{"board", "--moves", ""}, kStart + " black\n"},
      {{"board", "--moves", "d3"},
       "-------------------X-------XX------XO--------------------------- white\n"},
      {{"board", "--moves", kWhiteCannotMove}, kWhiteCannotMoveBoard + " white\n"},
      {{"board", "--moves", "c4c3c2b2d3c1a1c5b1e3d1--"}, kWhiteCannotMoveBoard + " black\n"},
      {{"move", "--level", "1", "--moves", "d3"}, "c3\n"},
      {{"move", "--level", "1", "--moves", "d3c3"}, "b3\n"},
      {{"move", "--level", "1", "--moves", "d3", "--colour", "black"}, "e6\n"},
      {{"move", "--level", "2", "--stats", "--moves", kWhiteCannotMove},
       "pass searches=1 evaluations=0\n"},
      {{"eval", "--as", "white", "--moves", "d3"}, "24\n"},
      {{"perft", "2", "--moves", "d3"}, "1 3\n2 14\n"},
      {{"perft", "2", "--moves", "d3", "--side", "black"}, "1 3\n2 3\n"},
      {{"perft", "3", "--moves", kFinished}, "1 1\n2 1\n3 1\n"},
  };
  for (const Case& c : kCases) {
    const Outcome outcome = RunEngine(c.args);
    EXPECT_EQ(outcome.status, 0) << c.args[0];
    EXPECT_EQ(outcome.out, c.expected) << c.args[0] << " " << c.args[1];
    EXPECT_EQ(outcome.err, "");
  }
}

// The board command prints the position a record reaches with its side to move; move, eval and
// perft given the record answer as they do given that board with that side.
TEST(EngineCli, MovesGiveThePositionTheBoardCommandPrints) {
  std::mt19937 random(515);
  for (int trial = 0; trial < 30; ++trial) {
    const RandomGame game =
        PlayRandomGame(random, static_cast<int>(random() % 70), trial % 3 == 0 ? 20 : 0);
    const std::string record = FormatMoves(game.moves);
    const std::string board = engine::FormatBoard(game.positions.back());
    const std::string side = game.sides.back() == kBlack ? "black" : "white";
    const Outcome shown = RunEngine({"board", "--moves", record});
    ASSERT_EQ(shown.status, 0) << record << shown.err;
    EXPECT_EQ(shown.out, board + " " + side + "\n") << record;

    const std::vector<std::string> kQuestions[][2] = {
        {{"move", "--level", "2", "--moves", record},
         {"move", "--level", "2", "--colour", side, board}},
        {{"eval", "--as", "black", "--moves", record},
         {"eval", "--as", "black", "--colour", side, board}},
        {{"perft", "3", "--moves", record}, {"perft", "3", "--side", side, board}},
    };
    for (const auto& question : kQuestions) {
      const Outcome byMoves = RunEngine(question[0]);
      const Outcome byBoard = RunEngine(question[1]);
      EXPECT_EQ(byMoves.status, 0) << question[0][0] << " " << record << byMoves.err;
      EXPECT_EQ(byMoves.out, byBoard.out) << question[0][0] << " " << record;
    }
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

// Blank lines (empty, spaces only, or a lone carriage return) are skipped, but still counted
// in the line numbers of errors.
TEST(EngineCli, SkipsBlankLinesOnStandardInput) {
  const Outcome moves = RunEngine({"move", "--level", "1"},
                                  "\n" + kStart + "\n\n   \n\r\n  \r\n" + kCorners + "\n\n");
  EXPECT_EQ(moves.status, 0);
  EXPECT_EQ(moves.out, "c5\na1\n");
  EXPECT_EQ(moves.err, "");
  const Outcome bad = RunEngine({"eval", "--as", "white"}, kStart + "\n\n" + kStart + "x\n");
  EXPECT_EQ(bad.status, 2);
  EXPECT_EQ(bad.out, "2\n");
  EXPECT_EQ(bad.err, "korvalo-engine: line 3: board has 65 characters, not 64\n");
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
      {{}, "missing command (move, eval, perft, board, solve, hint or review)"},
      {{"play"}, "unknown command 'play' (move, eval, perft, board, solve, hint or review)"},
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
      {{"move", "--level", "3", "--level", "4"}, "--level given twice"},
      {{"move", "--stats", "--level", "3", "--stats"}, "--stats given twice"},
      {{"eval", "--as", "white", "--colour", "black", "--as", "white"}, "--as given twice"},
      {{"perft", "3", "--side", "black", "--side", "black"}, "--side given twice"},
      {{"board"}, "missing --moves RECORD"},
      {{"board", "--moves"}, "missing value for --moves"},
      {{"board", kStart}, "unexpected argument '" + kStart + "'"},
      {{"board", "--moves", "d3", "--moves", "d3"}, "--moves given twice"},
      {{"board", "--level", "1", "--moves", "d3"}, "unknown option '--level' for board"},
      {{"move", "--level", "1", "--moves", "d3", kStart}, "BOARD and --moves both given"},
      {{"perft", "2", kStart, "--moves", ""}, "BOARD and --moves both given"},
      {{"board", "--moves", "d3 e9 c4"}, "--moves: move 2 'e9' is not a square (a1 to h8) or --"},
      {{"eval", "--as", "white", "--moves", "d3c"},
       "--moves: move 2 'c' is not a square (a1 to h8) or --"},
      {{"board", "--moves", "d3 C3"}, "--moves: move 2 'C3' is not a square (a1 to h8) or --"},
      {{"perft", "2", "--moves", "d3 d3"}, "--moves: move 2 'd3' is not a legal move for white"},
      {{"move", "--level", "1", "--moves", kWhiteCannotMove + " e2"},
       "--moves: move 12 'e2' is not a legal move for white"},
      {{"board", "--moves", kFinished + " --"},
       "--moves: move 10 '--' comes after the end of the game"},
      // The analysis's commands.
      {{"solve", "--side", "red", kStart}, "--side must be white or black, not 'red'"},
      {{"solve", "--level", "3", kStart}, "unknown option '--level' for solve"},
      {{"solve", "--moves", "d3"}, "unknown option '--moves' for solve"},
      {{"solve", "--stats", "--stats", kStart}, "--stats given twice"},
      {{"solve", kStart.substr(2)}, "board has 62 characters, not 64"},
      {{"solve", kStart, kStart}, "unexpected argument '" + kStart + "'"},
      {{"hint", "--stats", kStart}, "unknown option '--stats' for hint"},
      {{"hint", "--side"}, "missing value for --side"},
      {{"hint", kStart, "--moves", "d3"}, "BOARD and --moves both given"},
      {{"hint", "--moves", "d3 d3"}, "--moves: move 2 'd3' is not a legal move for white"},
      {{"review"}, "missing --moves RECORD"},
      {{"review", kStart}, "unexpected argument '" + kStart + "'"},
      {{"review", "--side", "black", "--moves", "d3"}, "unknown option '--side' for review"},
      {{"review", "--moves", "d3 e9"}, "--moves: move 2 'e9' is not a square (a1 to h8) or --"},
      {{"review", "--moves", kFinished + " c4"},
       "--moves: move 10 'c4' comes after the end of the game"},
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
    for (const char* listed :
         {"\n  move --level L", "\n  eval --as", "\n  perft DEPTH", "\n  board --moves RECORD",
          "\n  solve [--side black|white] [--stats] [BOARD]\n",
          "\n  hint [--side black|white] [BOARD | --moves RECORD]\n", "\n  review --moves RECORD\n",
          "--version",
          "Exit status: 0 answered, 1 answer not written, 2 bad or unreadable input.\n"}) {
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

// Serves its text, then fails the way a file that cannot be read does: errno set and the read
// refused with an exception, which the stream turns into its bad state.
class FailingInput : public std::streambuf {
 public:
  explicit FailingInput(std::string text) : m_text(std::move(text)) {
    setg(&m_text[0], &m_text[0], &m_text[0] + m_text.size());
  }

 protected:
  int_type underflow() override {
    errno = EIO;
    throw std::ios_base::failure("cannot read");
  }

 private:
  std::string m_text;
};

// Takes `room` bytes, then refuses every byte as a full disk does.
class FullOutput : public std::streambuf {
 public:
  explicit FullOutput(std::size_t room) : m_room(room) {}
  const std::string& written() const { return m_written; }

 protected:
  int_type overflow(int_type c) override {
    if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
    if (m_written.size() == m_room) {
      errno = ENOSPC;
      return traits_type::eof();
    }
    m_written += traits_type::to_char_type(c);
    return c;
  }

 private:
  std::size_t m_room;
  std::string m_written;
};

// Input that cannot be read is bad input: the boards before the failure are answered, then one
// line and status 2, where the old tool stopped quietly as at the end of the input.
TEST(EngineCli, InputThatCannotBeReadIsBadInput) {
  struct Case {
    std::vector<std::string> args;
    const char* folder;    // read as standard input, when set
    std::string readable;  // otherwise, what can be read before the failure
    std::string out;
    std::string reason;
  };
  const Case kCases[] = {
      {{"move", "--level", "1"}, "/", "", "", "Is a directory"},
      {{"eval", "--as", "white"}, "/", "", "", "Is a directory"},
      {{"move", "--level", "1"}, nullptr, "", "", "Input/output error"},
      {{"move", "--level", "1"},
       nullptr,
       kStart + "\n" + kCorners + "\n",
       "c5\na1\n",
       "Input/output error"},
      // A line cut short by the failure is not answered.
      {{"move", "--level", "1"}, nullptr, kStart + "\n" + kCorners, "c5\n", "Input/output error"},
      {{"eval", "--as", "white"}, nullptr, kStart + "\n\n", "2\n", "Input/output error"},
  };
  for (const Case& c : kCases) {
    std::ifstream folder;
    FailingInput failing(c.readable);
    std::istream failingStream(&failing);
    if (c.folder != nullptr) {
      folder.open(c.folder);
      ASSERT_TRUE(folder.is_open()) << c.folder;
    }
    std::istream& in = c.folder != nullptr ? static_cast<std::istream&>(folder) : failingStream;
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(engine::Run(c.args, in, out, err), 2) << c.readable;
    EXPECT_EQ(out.str(), c.out) << c.readable;
    EXPECT_EQ(err.str(), "korvalo-engine: cannot read standard input: " + c.reason + "\n");
  }
}

// An answer that cannot be written is a failure: one line and status 1, where the old tool
// reported success.
TEST(EngineCli, AnswerThatCannotBeWrittenEndsWithStatusOne) {
  const std::vector<std::string> kCommands[] = {
      {"perft", "3"},
      {"move", "--level", "1", kStart},
      {"move", "--level", "1"},
      {"eval", "--as", "white", kStart},
      {"board", "--moves", "d3"},
      {"--help"},
      {"--version"},
  };
  for (const std::vector<std::string>& args : kCommands) {
    std::ofstream full("/dev/full");
    if (!full.is_open()) GTEST_SKIP() << "no /dev/full on this system";
    std::istringstream in(kStart + "\n");
    std::ostringstream err;
    EXPECT_EQ(engine::Run(args, in, full, err), 1) << args[0];
    EXPECT_EQ(err.str(), "korvalo-engine: cannot write standard output: No space left on device\n");
  }
}

// Answering boards from standard input stops at the first answer that cannot be written.
TEST(EngineCli, StopsReadingBoardsWhenAnAnswerCannotBeWritten) {
  std::istringstream in(kStart + "\n" + kCorners + "\n" + kWhiteOnly + "\n");
  FullOutput room(3);
  std::ostream out(&room);
  std::ostringstream err;
  EXPECT_EQ(engine::Run({"move", "--level", "1"}, in, out, err), 1);
  EXPECT_EQ(room.written(), "c5\n");
  EXPECT_EQ(err.str(), "korvalo-engine: cannot write standard output: No space left on device\n");
  std::string unread;
  EXPECT_TRUE(std::getline(in, unread));
  EXPECT_EQ(unread, kWhiteOnly);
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

namespace {

// Splits on a separator text.
std::vector<std::string> SplitOn(const std::string& text, const std::string& separator) {
  std::vector<std::string> parts;
  std::size_t from = 0;
  for (std::size_t at; (at = text.find(separator, from)) != std::string::npos;) {
    parts.push_back(text.substr(from, at - from));
    from = at + separator.size();
  }
  parts.push_back(text.substr(from));
  return parts;
}

// The engine's first answer line to `args`, which must succeed.
std::string AnswerOf(const std::vector<std::string>& args, const std::string& input = "") {
  const Outcome outcome = RunEngine(args, input);
  EXPECT_EQ(outcome.status, 0) << args[0] << ": " << outcome.err;
  return outcome.out;
}

}  // namespace

// The answers of move, eval and perft stay what they were: a table of boards and records with
// the answers the tool gave before the analysis came beside the computer player.
TEST(EngineCli, MoveEvalAndPerftAnswerAsTheyAlwaysHave) {
  std::ifstream file(KORVALO_TESTS_DIR "/data/engine_answers.txt");
  ASSERT_TRUE(file) << "tests/data/engine_answers.txt";
  std::string line;
  int cases = 0;
  while (std::getline(file, line)) {
    if (line.empty() || line[0] == '#') continue;
    const std::vector<std::string> sides = SplitOn(line, " => ");
    ASSERT_EQ(sides.size(), 2u) << line;
    const std::vector<std::string> question = SplitOn(sides[0], " <- ");
    std::vector<std::string> args = SplitOn(question[0], " ");
    std::string input;
    if (question.size() == 2) {
      for (const std::string& board : SplitOn(question[1], "|")) input += board + "\n";
    }
    std::string expected;
    for (const std::string& answer : SplitOn(sides[1], "|")) expected += answer + "\n";
    EXPECT_EQ(AnswerOf(args, input), expected) << sides[0];
    ++cases;
  }
  EXPECT_GT(cases, 60);
}

TEST(EngineCli, SolveHintAndReviewAnswerInTheirFormats) {
  // Black to move with one empty square: a1 takes the last square, 64 discs for black.
  const std::string lastSquare = "-O" + std::string(62, 'X');
  // Black cannot move at a1 (no line to close) but white can: black passes.
  const std::string blackPasses = "-XO" + std::string(61, 'O');
  struct Case {
    std::vector<std::string> args;
    std::string input;
    std::string expected;
  };
  const Case kCases[] = {
      {{"solve", lastSquare}, "", "a1 +64\n"},
      {{"solve", "--stats", lastSquare}, "", "a1 +64 nodes=2\n"},  // the move, and the end
      {{"solve", "--side", "white", lastSquare}, "", "pass -64\n"},
      {{"solve", blackPasses}, "", "pass -64\n"},
      {{"solve", kWhiteOnly}, "", "end -64\n"},
      {{"solve", "--side", "white", kWhiteOnly}, "", "end +64\n"},
      // Lines of standard input may name the side to move; the rest of the line is ignored.
      {{"solve"},
       lastSquare + "\n" + lastSquare + " O\n" + lastSquare + " X ; a1 +64\n",
       "a1 +64\npass -64\na1 +64\n"},
      {{"solve", "--side", "white"},
       lastSquare + "\n" + lastSquare + "\tX%\n",
       "pass -64\na1 +64\n"},
      {{"hint", lastSquare}, "", "a1 +64 exact\n"},
      {{"hint", "--moves", kFinished}, "", "end -64 exact\n"},
      {{"hint"}, lastSquare + " O\n", "pass -64 exact\n"},
      {{"review", "--moves", ""}, "", "result +0\nturning none\n"},
      {{"review", "--moves", kFinished}, "", ""},  // checked below, line by line
  };
  for (const Case& c : kCases) {
    const Outcome outcome = RunEngine(c.args, c.input);
    EXPECT_EQ(outcome.status, 0) << c.args[0] << ": " << outcome.err;
    EXPECT_EQ(outcome.err, "");
    if (!c.expected.empty()) {
      EXPECT_EQ(outcome.out, c.expected) << c.args[0] << " " << c.input;
    }
  }
  // The shortest game: black wins every disc on move 9; every value is exact near the end.
  const std::string review = AnswerOf({"review", "--moves", kFinished});
  const std::vector<std::string> lines = SplitOn(review, "\n");
  ASSERT_EQ(lines.size(), 12u) << review;  // nine moves, result, turning, and the final newline
  // The end is exact, but the position before it was searched, not solved.
  EXPECT_EQ(lines[8], "9 black d6 +64 d6 +64 estimate");
  EXPECT_EQ(lines[9], "result +64");
  EXPECT_EQ(lines[10], "turning none");
  EXPECT_EQ(lines[11], "");
  // The side of a hint without a record or an option is black's.
  EXPECT_EQ(AnswerOf({"hint", "--side", "black", kStart}), AnswerOf({"hint", kStart}));
  const std::string opening = AnswerOf({"hint", kStart});
  EXPECT_NE(opening.find(" estimate\n"), std::string::npos) << opening;
  // A bad line of standard input stops the answers there.
  const Outcome bad = RunEngine({"solve"}, lastSquare + "\n" + lastSquare + " Z\n");
  EXPECT_EQ(bad.status, 2);
  EXPECT_EQ(bad.out, "a1 +64\n");
  EXPECT_EQ(bad.err, "korvalo-engine: line 2: side to move must be X or O, not 'Z'\n");
}

// Every line of a review that says exact agrees with solve on the positions it names: the value
// of the position after the move for the side that moved, and the best move and its value in
// the position before it.
TEST(EngineCli, ReviewLinesAgreeWithSolveOnEachPosition) {
  std::mt19937 random(3131);
  int exactLines = 0;
  for (int trial = 0; trial < 3; ++trial) {
    const RandomGame game = PlayRandomGame(random, 200, 0);
    const std::string record = FormatMoves(game.moves);
    const std::vector<std::string> lines = SplitOn(AnswerOf({"review", "--moves", record}), "\n");
    ASSERT_EQ(lines.size(), game.moves.size() + 3) << record;
    for (std::size_t i = 0; i < game.moves.size(); ++i) {
      std::istringstream fields(lines[i]);
      std::string number, colour, move, value, best, bestValue, kind;
      fields >> number >> colour >> move >> value >> best >> bestValue >> kind;
      EXPECT_EQ(number, std::to_string(i + 1));
      EXPECT_EQ(colour, game.sides[i] == kBlack ? "black" : "white");
      EXPECT_EQ(move, FormatMove(game.moves[i]));
      if (kind != "exact") {
        EXPECT_EQ(kind, "estimate");
        EXPECT_GT(game.positions[i].CountDiscs(kEmpty), 19) << lines[i];
        continue;
      }
      ++exactLines;
      const std::string before = engine::FormatBoard(game.positions[i]);
      const std::string after = engine::FormatBoard(game.positions[i + 1]);
      const std::string mover = game.sides[i] == kBlack ? "black" : "white";
      const std::string next = game.sides[i + 1] == kBlack ? "black" : "white";
      std::istringstream solvedBefore(AnswerOf({"solve", "--side", mover, before}));
      std::string solvedMove, solvedValue;
      solvedBefore >> solvedMove >> solvedValue;
      EXPECT_EQ(bestValue, solvedValue) << lines[i];
      if (solvedMove != "pass" && solvedMove != "end") {
        EXPECT_EQ(best, solvedMove) << lines[i];
      }
      std::istringstream solvedAfter(AnswerOf({"solve", "--side", next, after}));
      std::string afterMove;
      int afterValue = 0;
      solvedAfter >> afterMove >> afterValue;
      EXPECT_EQ(std::stoi(value), next == mover ? afterValue : -afterValue) << lines[i];
    }
    EXPECT_EQ(lines[game.moves.size()].rfind("result ", 0), 0u);
    EXPECT_EQ(lines[game.moves.size() + 1].rfind("turning ", 0), 0u);
  }
  EXPECT_GT(exactLines, 40);
}
