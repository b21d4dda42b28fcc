// Stable discs.
#include "analysis/bits.h"

namespace analysis {
namespace {

constexpr SquareSet kColumn0 = 0x00000000000000FFull;
constexpr SquareSet kColumn7 = 0xFF00000000000000ull;
constexpr SquareSet kEdges = squares::kRow0 | squares::kRow7 | kColumn0 | kColumn7;

// The squares within `steps` steps of the board's edge going (columnStep, rowStep): those
// whose square that many steps on lies off the board.
constexpr SquareSet NearEdge(int columnStep, int rowStep, int steps) {
  SquareSet near = 0;
  for (int column = 0; column < 8; ++column) {
    for (int row = 0; row < 8; ++row) {
      const int c = column + columnStep * steps;
      const int r = row + rowStep * steps;
      if (c < 0 || c > 7 || r < 0 || r > 7) near |= squares::Bit(column, row);
    }
  }
  return near;
}

// Squares whose whole diagonal in the direction of `Step` (9: column and row up together, 7:
// column up and row down) is filled. The run of filled squares ahead of each square (a shift
// down by the step reads the next square along) is grown by doubling (1, 2, then 4 steps), a
// square too near the edge for the step counting as covered; the same behind; a square is on a
// full line when both reach the edge. A shift that wraps into another column only reads
// squares beyond the edge, which count as covered anyway.
template <int Step>
SquareSet FullDiagonals(SquareSet filled) {
  constexpr int kColumnStep = 1;
  constexpr int kRowStep = Step == 9 ? 1 : -1;
  SquareSet ahead = filled & ((filled >> Step) | NearEdge(kColumnStep, kRowStep, 1));
  ahead &= (ahead >> (2 * Step)) | NearEdge(kColumnStep, kRowStep, 2);
  ahead &= (ahead >> (4 * Step)) | NearEdge(kColumnStep, kRowStep, 4);
  SquareSet behind = filled & ((filled << Step) | NearEdge(-kColumnStep, -kRowStep, 1));
  behind &= (behind << (2 * Step)) | NearEdge(-kColumnStep, -kRowStep, 2);
  behind &= (behind << (4 * Step)) | NearEdge(-kColumnStep, -kRowStep, 4);
  return ahead & behind;
}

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

}  // namespace

SquareSet StableDiscs(SquareSet own, SquareSet opp) {
  using squares::Shift;
  const SquareSet filled = own | opp;
  // Each line's own sure side: full, or at the edge of the board.
  const SquareSet alongColumn = FullColumns(filled) | squares::kRow0 | squares::kRow7;
  const SquareSet alongRow = FullRows(filled) | kColumn0 | kColumn7;
  const SquareSet alongRising = FullDiagonals<9>(filled) | kEdges;
  const SquareSet alongFalling = FullDiagonals<7>(filled) | kEdges;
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
