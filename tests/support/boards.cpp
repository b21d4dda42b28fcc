// Boards for tests: from text, by random play, by random filling.
#include "support/boards.h"

#include <stdexcept>

// Builds positions by writing squares straight onto a CBoard, and walks game trees through the
// board's own rule calls. Black is -1, white 1 and empty 0, and squares are addressed column
// first. The random builders draw from the caller's generator, so the same seed and the same
// sequence of draws give the same boards. A move is ApplyFlips and then PlaceDisc, both for the
// same square and side.
CBoard BoardFromRows(const std::string& rows) {
  CBoard board;
  int square = 0;
  for (char c : rows) {
    if (c == ' ' || c == '\n') continue;
    if (square >= 64) throw std::invalid_argument("board text longer than 64 squares");
    if (c != 'X' && c != 'O' && c != '.' && c != '-') throw std::invalid_argument("bad square");
    // The text runs along the rows: index 10, the eleventh square, lands on column 2, row 1.
    board.PlaceDisc(square % 8, square / 8, c == 'X' ? -1 : c == 'O' ? 1 : 0);
    ++square;
  }
  if (square != 64) throw std::invalid_argument("board text shorter than 64 squares");
  return board;
}

CBoard RandomPlayedBoard(std::mt19937& random, int plies, int* side) {
  CBoard board;
  board.Reset();
  int toMove = -1;
  for (int ply = 0; ply < plies; ++ply) {
    if (!board.HasLegalMove(toMove)) {
      if (!board.HasLegalMove(-toMove)) break;
      toMove = -toMove;
      continue;
    }
    int legal[64][2];
    int count = 0;
    for (int column = 0; column < 8; ++column) {
      for (int row = 0; row < 8; ++row) {
        if (board.IsLegalMove(column, row, toMove)) {
          legal[count][0] = column;
          legal[count][1] = row;
          ++count;
        }
      }
    }
    // HasLegalMove held above, so count is at least 1 and the remainder has a divisor.
    const int pick = static_cast<int>(random() % static_cast<unsigned>(count));
    board.ApplyFlips(legal[pick][0], legal[pick][1], toMove);
    board.PlaceDisc(legal[pick][0], legal[pick][1], toMove);
    toMove = -toMove;
  }
  *side = toMove;
  return board;
}

CBoard RandomFilledBoard(std::mt19937& random, int emptyShare) {
  CBoard board;
  for (int column = 0; column < 8; ++column) {
    for (int row = 0; row < 8; ++row) {
      // A filled square takes a second draw for its colour. With emptyShare 10, remainders 0 to 9
      // leave the square empty.
      const bool empty = static_cast<int>(random() % 100) < emptyShare;
      board.PlaceDisc(column, row, empty ? 0 : (random() % 2 ? 1 : -1));
    }
  }
  return board;
}

std::uint64_t BoardPerft(const CBoard& board, int side, int depth) {
  if (depth == 0) return 1;
  if (!board.HasLegalMove(side)) {
    return board.HasLegalMove(-side) ? BoardPerft(board, -side, depth - 1) : 1;
  }
  std::uint64_t leaves = 0;
  CBoard child;
  for (int column = 0; column < 8; ++column) {
    for (int row = 0; row < 8; ++row) {
      if (!board.IsLegalMove(column, row, side)) continue;
      // Starting again from the parent keeps one move's flips out of the next.
      board.CopyTo(child);
      child.ApplyFlips(column, row, side);
      child.PlaceDisc(column, row, side);
      leaves += BoardPerft(child, -side, depth - 1);
    }
  }
  return leaves;
}
