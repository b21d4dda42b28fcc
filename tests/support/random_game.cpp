// Random whole games, played square by square on a CBoard.
#include "support/random_game.h"

std::string FormatMoves(const std::vector<Move>& moves) {
  std::string text;
  for (Move move : moves) {
    if (!text.empty()) text += ' ';
    text += FormatMove(move);
  }
  return text;
}

RandomGame PlayRandomGame(std::mt19937& random, int maxMoves, int blackPassPercent) {
  RandomGame game;
  CBoard board;
  board.Reset();
  int side = -1;
  game.positions.push_back(board);
  game.sides.push_back(side);
  // White's move after a PASS belongs to it, so it is made even past maxMoves.
  const auto answeringPass = [&] {
    return side == 1 && !game.moves.empty() && game.moves.back() == -1;
  };
  while ((static_cast<int>(game.moves.size()) < maxMoves || answeringPass()) &&
         (board.HasLegalMove(-1) || board.HasLegalMove(1))) {
    std::vector<int> legal;
    for (int column = 0; column < 8; ++column) {
      for (int row = 0; row < 8; ++row) {
        // A square is packed as column * 8 + row, so column 3, row 2 becomes 26; below, / 8 and %
        // 8 take it apart again.
        if (board.IsLegalMove(column, row, side)) legal.push_back(column * 8 + row);
      }
    }
    // The draw happens on black's turns only, even when black has no move, so changing the order
    // of these tests changes the games a given seed yields. At 0 percent no draw is below the
    // limit; at 100 every draw is, and white's having a move decides.
    const bool chosenPass =
        side == -1 && static_cast<int>(random() % 100) < blackPassPercent && board.HasLegalMove(1);
    if (legal.empty() || chosenPass) {
      game.moves.push_back(-1);
    } else {
      const int square = legal[random() % legal.size()];
      board.ApplyFlips(square / 8, square % 8, side);
      board.PlaceDisc(square / 8, square % 8, side);
      game.moves.push_back(square);
    }
    // The turn changes after a pass too, and each move adds one position and one side, so both
    // lists stay one entry longer than the moves.
    side = -side;
    game.positions.push_back(board);
    game.sides.push_back(side);
  }
  return game;
}

GamePosition PositionAfter(const GamePosition& position, Move move) {
  GamePosition next = position;
  if (move != kPass) {
    next.board.PlayMove(squares::ColumnOf(move), squares::RowOf(move), position.side);
  }
  next.side = -position.side;
  return next;
}

void PlayRandomlyDownTo(std::mt19937& random, int stopAt, std::vector<Move>* moves,
                        GamePosition* position) {
  while (position->board.CountDiscs(kEmpty) > stopAt && !GameHasEnded(position->board)) {
    SquareSet legal = position->board.LegalMoves(position->side);
    Move move = kPass;
    if (legal != 0) {
      // Each round clears the lowest set bit, so the square played is the one left lowest. With 4
      // legal squares and a draw of 6, 6 % 4 = 2 squares are dropped and the third is played.
      for (int skip = static_cast<int>(random() % squares::Count(legal)); skip > 0; --skip) {
        legal &= legal - 1;
      }
      move = squares::Lowest(legal);
    }
    moves->push_back(move);
    *position = PositionAfter(*position, move);
  }
}
