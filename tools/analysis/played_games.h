// Games of the computer player against itself, for fitting the analysis's weights and for its
// benchmarks: a few random moves from the start, then both sides at random levels (1 to 4),
// with a random move now and then, all from one seeded generator.
#pragma once

#include <random>
#include <vector>

#include "ai/computer_player.h"
#include "rules/move_record.h"

namespace played {

// The moves of one game from the start, to its end.
inline std::vector<Move> PlayGame(std::mt19937& random, int maxLevel = 4) {
  GamePosition position = StartPosition();
  std::vector<Move> moves;
  CComputerPlayer players[2];
  for (int i = 0; i < 2; ++i) {
    players[i].SetColour(i == 0 ? kBlack : kWhite);
    players[i].SetLevel(1 + static_cast<int>(random() % static_cast<unsigned>(maxLevel)));
  }
  const int openingMoves = 2 + static_cast<int>(random() % 8);
  while (!GameHasEnded(position.board)) {
    const SquareSet legal = position.board.LegalMoves(position.side);
    Move move = kPass;
    if (legal != 0) {
      const bool randomMove = static_cast<int>(moves.size()) < openingMoves || random() % 100 < 4;
      if (randomMove) {
        SquareSet pick = legal;
        for (int skip = static_cast<int>(random() % squares::Count(legal)); skip > 0; --skip) {
          pick &= pick - 1;
        }
        move = squares::Lowest(pick);
      } else {
        int column = 0;
        int row = 0;
        players[position.side == kBlack ? 0 : 1].GetMove(position.board, &column, &row);
        move = squares::Square(column, row);
      }
      position.board.PlayMove(squares::ColumnOf(move), squares::RowOf(move), position.side);
    }
    moves.push_back(move);
    position.side = -position.side;
  }
  return moves;
}

// Every position of a game (after 0, 1, ... moves), with the side to move.
inline std::vector<GamePosition> PositionsOf(const std::vector<Move>& moves) {
  std::vector<GamePosition> positions{StartPosition()};
  GamePosition position = positions.front();
  for (const Move move : moves) {
    if (move != kPass) {
      position.board.PlayMove(squares::ColumnOf(move), squares::RowOf(move), position.side);
    }
    position.side = -position.side;
    positions.push_back(position);
  }
  return positions;
}

}  // namespace played
