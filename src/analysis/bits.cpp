// Stable discs.
#include "analysis/bits.h"

namespace analysis {
namespace {

constexpr SquareSet kColumn0 = 0x00000000000000FFull;
constexpr SquareSet kColumn7 = 0xFF00000000000000ull;
constexpr SquareSet kEdges = squares::kRow0 | squares::kRow7 | kColumn0 | kColumn7;

struct Diagonals {
  SquareSet rising[15];   // column + 1, row + 1
  SquareSet falling[15];  // column + 1, row - 1
};

constexpr Diagonals MakeDiagonals() {
  Diagonals lines{};
  for (int column = 0; column < 8; ++column) {
    for (int row = 0; row < 8; ++row) {
      lines.rising[column - row + 7] |= squares::Bit(column, row);
      lines.falling[column + row] |= squares::Bit(column, row);
    }
  }
  return lines;
}

constexpr Diagonals kDiagonals = MakeDiagonals();

// Squares whose column is full (a column is one byte).
SquareSet FullColumns(SquareSet filled) {
  SquareSet holes = ~filled;
  holes |= holes >> 4;
  holes |= holes >> 2;
  holes |= holes >> 1;
  return ((~holes) & squares::kRow0) * 0xFF;
}

// Squares whose row is full: the row's bit in all eight bytes.
SquareSet FullRows(SquareSet filled) {
  SquareSet all = filled & (filled >> 32);
  all &= all >> 16;
  all &= all >> 8;
  return (all & 0xFF) * squares::kRow0;
}

SquareSet FullDiagonals(SquareSet filled, const SquareSet (&lines)[15]) {
  SquareSet full = 0;
  for (const SquareSet line : lines) {
    if ((filled & line) == line) full |= line;
  }
  return full;
}

}  // namespace

SquareSet StableDiscs(SquareSet own, SquareSet opp) {
  using squares::Shift;
  const SquareSet filled = own | opp;
  // Each line's own sure side: full, or at the edge of the board.
  const SquareSet alongColumn = FullColumns(filled) | squares::kRow0 | squares::kRow7;
  const SquareSet alongRow = FullRows(filled) | kColumn0 | kColumn7;
  const SquareSet alongRising = FullDiagonals(filled, kDiagonals.rising) | kEdges;
  const SquareSet alongFalling = FullDiagonals(filled, kDiagonals.falling) | kEdges;
  SquareSet stable = 0;
  for (;;) {
    const SquareSet grown = own & (alongColumn | Shift<0, 1>(stable) | Shift<0, -1>(stable)) &
                            (alongRow | Shift<1, 0>(stable) | Shift<-1, 0>(stable)) &
                            (alongRising | Shift<1, 1>(stable) | Shift<-1, -1>(stable)) &
                            (alongFalling | Shift<1, -1>(stable) | Shift<-1, 1>(stable));
    if (grown == stable) return stable;
    stable = grown;
  }
}

}  // namespace analysis
