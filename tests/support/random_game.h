// Whole games for tests of move records and kept games, played by seeded random choice, and
// moves written as the records write them.
#pragma once

#include <random>
#include <string>
#include <vector>

#include "rules/board.h"
#include "rules/move_record.h"

// The moves separated by single spaces, each as FormatMove writes it: "d3 c3 --"; no moves is
// the empty text.
std::string FormatMoves(const std::vector<Move>& moves);

struct RandomGame {
  std::vector<int> moves;  // squares::Square, or -1 for a pass; black's first
  // positions[i] and sides[i]: the board and the side to move after the first i moves.
  std::vector<CBoard> positions;
  std::vector<int> sides;
};

// Plays from the start, through the board's own operations, until the game ends or `maxMoves`
// moves are made: uniformly random legal squares; black passes where it has no move and, in
// `blackPassPercent` of its other turns, where it could move (the PASS button), but only where
// white can answer it, as in the game; white passes only where it has no move. A pass of black
// is always followed by white's move, even past `maxMoves`.
RandomGame PlayRandomGame(std::mt19937& random, int maxMoves, int blackPassPercent);

// The position after one move (kPass for a pass) of the side to move.
GamePosition PositionAfter(const GamePosition& position, Move move);

// Plays uniformly random legal moves from `position` (a pass where the side has none) until at
// most `stopAt` squares are empty or the game has ended, adding each move to `moves`.
void PlayRandomlyDownTo(std::mt19937& random, int stopAt, std::vector<Move>* moves,
                        GamePosition* position);
