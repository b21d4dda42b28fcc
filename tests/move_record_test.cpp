// Move records: square names, records written spaced or together, and games replayed through
// the rules, checked against games played square by square on the board.
#include "rules/move_record.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "support/random_game.h"

namespace {

// The shortest finished game: after these nine moves white has no disc left.
const char kFinished[] = "c4 c3 c2 b4 a5 f4 g4 c5 d6";
// After these eleven moves white has no move while black has.
const char kWhiteCannotMove[] = "c4 c3 c2 b2 d3 c1 a1 c5 b1 e3 d1";

bool SameBoard(const CBoard& a, const CBoard& b) {
  SquareSet blackA, whiteA, blackB, whiteB;
  a.GetColourSets(&blackA, &whiteA);
  b.GetColourSets(&blackB, &whiteB);
  return blackA == blackB && whiteA == whiteB;
}

TEST(MoveRecord, SquaresAreNamedByColumnFromTheLeftAndRowFromTheTop) {
  EXPECT_EQ(FormatMove(squares::Square(3, 2)), "d3");
  EXPECT_EQ(FormatMove(squares::Square(0, 0)), "a1");
  EXPECT_EQ(FormatMove(squares::Square(7, 0)), "h1");
  EXPECT_EQ(FormatMove(squares::Square(0, 7)), "a8");
  EXPECT_EQ(FormatMove(kPass), "--");
  for (int move = kPass; move < 64; ++move) {
    int read = -2;
    ASSERT_TRUE(ParseMove(FormatMove(move), &read)) << move;
    EXPECT_EQ(read, move);
  }
  for (const char* bad :
       {"", "d", "d0", "d9", "i1", "`1", "D3", "-", "-d", "d-", " d3", "d3 ", "d3c3", "---"}) {
    int read = -2;
    EXPECT_FALSE(ParseMove(bad, &read)) << "'" << bad << "'";
    EXPECT_EQ(read, -2);
  }
  EXPECT_EQ(FormatMoves({}), "");
  EXPECT_EQ(FormatMoves({squares::Square(3, 2), kPass, squares::Square(2, 2)}), "d3 -- c3");
}

TEST(MoveRecord, MovesAreSeparatedBySpacesOrWrittenTogether) {
  struct Case {
    const char* text;
    const char* moves;  // as FormatMoves writes them; null when the record is refused
    int place;          // of the refused token
    const char* token;
  };
  const Case kCases[] = {
      {"", "", 0, ""},
      {"   ", "", 0, ""},
      {"d3c3c4", "d3 c3 c4", 0, ""},
      {"d3 c3 c4", "d3 c3 c4", 0, ""},
      {"  d3   c3c4 ", "d3 c3 c4", 0, ""},
      {"d3----c4", "d3 -- -- c4", 0, ""},
      {"-- --", "-- --", 0, ""},
      {"d3c", nullptr, 2, "c"},
      {"d3 x c4", nullptr, 2, "x"},
      {"d3 c33", nullptr, 3, "3"},
      {"d3 C4", nullptr, 2, "C4"},
      {"d3 e9 c4", nullptr, 2, "e9"},
      {"-d3", nullptr, 1, "-d"},
      {"d3 - c4", nullptr, 2, "-"},
      {"d3\tc3", nullptr, 2, "\tc"},
      {"d3,c3", nullptr, 2, ",c"},
  };
  for (const Case& c : kCases) {
    std::vector<int> moves = {kPass};
    MoveFault fault;
    const bool read = ParseMoves(c.text, &moves, &fault);
    EXPECT_EQ(read, c.moves != nullptr) << "'" << c.text << "'";
    if (c.moves != nullptr) {
      EXPECT_EQ(FormatMoves(moves), c.moves) << "'" << c.text << "'";
    } else {
      EXPECT_EQ(moves, std::vector<int>{kPass}) << "a refused record leaves the moves alone";
      EXPECT_EQ(fault.place, c.place) << "'" << c.text << "'";
      EXPECT_EQ(fault.token, c.token) << "'" << c.text << "'";
      EXPECT_EQ(fault.reason, "is not a square (a1 to h8) or --");
    }
  }
  MoveFault fault;
  std::vector<int> moves;
  ASSERT_FALSE(ParseMoves("d3\tc3", &moves, &fault));
  EXPECT_EQ(DescribeMoveFault(fault), "move 2 '\\x09c' is not a square (a1 to h8) or --");
}

TEST(MoveRecord, ReplayAlternatesTheSidesAndRefusesWhatTheRulesRefuse) {
  struct Case {
    std::string text;
    const char* fault;  // DescribeMoveFault; null when the moves replay
    int side;           // to move after a replay
  };
  const std::string finished = kFinished;
  const std::string whiteCannotMove = kWhiteCannotMove;
  const Case kCases[] = {
      {"", nullptr, kBlack},
      {"d3", nullptr, kWhite},
      {"d3 c3", nullptr, kBlack},
      // A side may pass whenever the game goes on, even with a move to make.
      {"--", nullptr, kWhite},
      {"d3 c3 -- --", nullptr, kBlack},
      // Black's reply to a pass takes white's last disc: the game ends there.
      {"d3 -- e6", nullptr, kWhite},
      // The side to move alternates even where it has no move and must pass.
      {whiteCannotMove, nullptr, kWhite},
      {whiteCannotMove + " -- c6", nullptr, kWhite},
      {finished, nullptr, kWhite},
      {"d4", "move 1 'd4' is not a legal move for black", 0},
      {"a1", "move 1 'a1' is not a legal move for black", 0},
      {"d3 d3", "move 2 'd3' is not a legal move for white", 0},
      {"d3 c4", "move 2 'c4' is not a legal move for white", 0},
      {"d3 -- c3", "move 3 'c3' is not a legal move for black", 0},
      {whiteCannotMove + " e2", "move 12 'e2' is not a legal move for white", 0},
      {finished + " --", "move 10 '--' comes after the end of the game", 0},
      {finished + " a1", "move 10 'a1' comes after the end of the game", 0},
      {"d3 -- e6 --", "move 4 '--' comes after the end of the game", 0},
      {"d3 e9", "move 2 'e9' is not a square (a1 to h8) or --", 0},
  };
  for (const Case& c : kCases) {
    GamePosition position;
    position.side = 99;
    MoveFault fault;
    const bool replayed = ReplayMoveRecord(c.text, &position, &fault);
    if (c.fault == nullptr) {
      EXPECT_TRUE(replayed) << c.text << ": " << DescribeMoveFault(fault);
      EXPECT_EQ(position.side, c.side) << c.text;
    } else {
      EXPECT_FALSE(replayed) << c.text;
      EXPECT_EQ(DescribeMoveFault(fault), c.fault);
      EXPECT_EQ(position.side, 99) << "a refused record leaves the position alone";
    }
  }
  GamePosition position;
  MoveFault fault;
  ASSERT_TRUE(ReplayMoveRecord(kFinished, &position, &fault));
  EXPECT_TRUE(GameHasEnded(position.board));
  EXPECT_EQ(position.board.CountDiscs(kBlack), 13);
  EXPECT_EQ(position.board.CountDiscs(kWhite), 0);
  EXPECT_FALSE(GameHasEnded(StartPosition().board));
}

// Whatever the game, the replay reaches every position the board reached square by square.
TEST(MoveRecord, ReplayReachesThePositionsOfGamesPlayedOnTheBoard) {
  std::mt19937 random(4242);
  for (int trial = 0; trial < 200; ++trial) {
    const RandomGame game = PlayRandomGame(random, 200, trial % 4 == 0 ? 20 : 0);
    const std::string text = FormatMoves(game.moves);
    std::vector<int> read;
    MoveFault fault;
    ASSERT_TRUE(ParseMoves(text, &read, &fault)) << text;
    ASSERT_EQ(read, game.moves);
    for (std::size_t count = 0; count <= game.moves.size(); ++count) {
      const std::vector<int> prefix(game.moves.begin(),
                                    game.moves.begin() + static_cast<std::ptrdiff_t>(count));
      GamePosition position;
      ASSERT_TRUE(ReplayMoves(prefix, &position, &fault))
          << text << ": " << DescribeMoveFault(fault);
      EXPECT_TRUE(SameBoard(position.board, game.positions[count])) << text << " at " << count;
      EXPECT_EQ(position.side, game.sides[count]) << text << " at " << count;
    }
  }
}

}  // namespace
