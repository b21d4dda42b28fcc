// Moves as text and a game replayed from them. A square is written as its column, a to h from the
// left, then its row, 1 to 8 from the top ("d3" is column 3, row 2); a pass is "--". A record is
// the moves of one game from the starting position, black first, the sides alternating move by
// move with passes included.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "rules/board.h"
#include "rules/colour.h"

// A move: a square's number (squares::Square), or kPass.
using Move = int;
constexpr Move kPass = -1;

// Where a game stands: the board and the side to move (kBlack or kWhite).
struct GamePosition {
  CBoard board;
  int side = kBlack;
};

// The first move of a record that cannot be taken: its place in the record (from 1), the text
// it was written as, and why it was refused.
struct MoveFault {
  int place = 0;
  std::string token;
  std::string reason;
};

// "d3" for a square, "--" for kPass.
std::string FormatMove(Move move);
// Exactly one move as FormatMove writes it; false for any other text.
bool ParseMove(std::string_view token, Move* move);

// The moves of a record whose moves are separated by spaces or written together ("d3c3 c4");
// the empty record has none. Refuses at the first text that is not a square or "--".
bool ParseMoves(std::string_view text, std::vector<Move>* moves, MoveFault* fault);

// The starting position, black to move.
GamePosition StartPosition();
// Neither side can move.
bool GameHasEnded(const CBoard& board);
// The position after the moves, played from the start through the board's rules: a square must
// be a legal move for the side to move; a pass may be made whenever the game has not ended,
// even by a side that could move; nothing may follow the end of the game.
bool ReplayMoves(const std::vector<Move>& moves, GamePosition* position, MoveFault* fault);
// ParseMoves, then ReplayMoves.
bool ReplayMoveRecord(std::string_view text, GamePosition* position, MoveFault* fault);

// One line naming the move and what is wrong with it: "move 3 'e9' is not a square ...".
std::string DescribeMoveFault(const MoveFault& fault);
