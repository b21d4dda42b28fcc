// The static evaluation on bit sets, shared by CComputerPlayer::Evaluate and the search's
// leaves: corner mobility, square weights with the corner adjustments, quadrant bonuses and the
// frontier, all from one colour's point of view.
#pragma once

#include "rules/square_set.h"

namespace evaluation {

// Square weights; the table is symmetric, so it reads the same [column][row] or [row][column].
constexpr int kWeights[8][8] = {
    {11, 2, 6, 6, 6, 6, 2, 11}, {2, 1, 4, 4, 4, 4, 1, 2},   {6, 4, 5, 3, 3, 5, 4, 6},
    {6, 4, 3, 1, 1, 3, 4, 6},   {6, 4, 3, 1, 1, 3, 4, 6},   {6, 4, 5, 3, 3, 5, 4, 6},
    {2, 1, 4, 4, 4, 4, 1, 2},   {11, 2, 6, 6, 6, 6, 2, 11},
};

// The corners and the squares whose weight follows them: each corner's two edge neighbours and
// its diagonal neighbour. A corner held by the scored colour makes them safe (edges 7, diagonal
// 6 instead of 2 and 1); one held by the other colour makes them a liability (-7 and -6).
constexpr SquareSet kCornerRegions = 0xC3C3000000000000ull | 0x000000000000C3C3ull;

// The corner regions of one side of the board read as an index of ten bits: bits 0 to 3 are
// the colour's discs on rows 0, 1, 6 and 7 of the edge column, bits 4 to 7 the same rows of
// the column beside it, bits 8 and 9 whether the other colour holds the corner on row 0 and
// the one on row 7. `EdgeColumn` is 0 or 7.
template <int EdgeColumn>
inline int RegionIndex(SquareSet discs, SquareSet other) {
  constexpr int kLowColumn = EdgeColumn == 0 ? 0 : 6;
  const SquareSet rows = (discs >> (8 * kLowColumn)) & 0xC3C3;
  const SquareSet packed = rows | (rows >> 4);  // rows 0, 1, 6, 7 of each column side by side
  const SquareSet edge = EdgeColumn == 0 ? packed & 0xF : (packed >> 8) & 0xF;
  const SquareSet beside = EdgeColumn == 0 ? (packed >> 4) & 0xF0 : (packed << 4) & 0xF0;
  const SquareSet corners = (other >> (8 * EdgeColumn)) & 0x81;
  return static_cast<int>(edge | beside | ((corners | (corners >> 6)) & 3) << 8);
}

// The summed weight of the colour's discs in the corner regions of one side, for every index.
struct RegionWeights {
  signed char sum[1024];
};

constexpr RegionWeights MakeRegionWeights(int edgeColumn) {
  const int besideColumn = edgeColumn == 0 ? 1 : 6;
  const int kRows[4] = {0, 1, 6, 7};
  RegionWeights table{};
  for (int index = 0; index < 1024; ++index) {
    int sum = 0;
    for (int bit = 0; bit < 8; ++bit) {
      if (!((index >> bit) & 1)) continue;
      const int column = bit < 4 ? edgeColumn : besideColumn;
      const int row = kRows[bit % 4];
      int weight = kWeights[column][row];
      const bool isCorner = column == edgeColumn && (row == 0 || row == 7);
      if (!isCorner) {
        // The corner on the same end (row 0 or row 7) of the edge column rules this square; an
        // edge neighbour shares the corner's column or row, the diagonal one neither.
        const int cornerRow = row < 4 ? 0 : 7;
        const int cornerBit = cornerRow == 0 ? 0 : 3;
        const bool ownCorner = (index >> cornerBit) & 1;
        const bool otherCorner = (index >> (cornerRow == 0 ? 8 : 9)) & 1;
        const bool edge = column == edgeColumn || row == cornerRow;
        if (ownCorner) weight = edge ? 7 : 6;
        if (!ownCorner && otherCorner) weight = edge ? -7 : -6;
      }
      sum += weight;
    }
    table.sum[index] = static_cast<signed char>(sum);
  }
  return table;
}

inline constexpr RegionWeights kLeftRegionWeights = MakeRegionWeights(0);
inline constexpr RegionWeights kRightRegionWeights = MakeRegionWeights(7);

// The summed base weight of every pattern of discs in one column: a column is one byte of a set.
struct ColumnWeights {
  unsigned char sum[8][256];
};

constexpr ColumnWeights MakeColumnWeights() {
  ColumnWeights table{};
  for (int column = 0; column < 8; ++column) {
    for (int pattern = 0; pattern < 256; ++pattern) {
      int sum = 0;
      for (int row = 0; row < 8; ++row) {
        if (pattern & (1 << row)) sum += kWeights[column][row];
      }
      table.sum[column][pattern] = static_cast<unsigned char>(sum);
    }
  }
  return table;
}

inline constexpr ColumnWeights kColumnWeights = MakeColumnWeights();

// A quadrant earns 15 when it holds more than twice the colour's discs of the other three:
// the ratio in single precision, with 0.1 as the divisor when the others hold none. With at
// most 64 discs that is exactly 3 * inside > 2 * total: a ratio of 2 is exact in single
// precision, any ratio above it is at least 2 + 1/64, and inside / 0.1 exceeds 2 from one disc.
constexpr bool QuadrantBonusHolds(int inside, int outside) {
  return static_cast<float>(inside) / (outside == 0 ? 0.1f : static_cast<float>(outside)) > 2.0f;
}

constexpr bool SameAsTheRatioTest() {
  for (int inside = 0; inside <= 16; ++inside) {
    for (int outside = 0; inside + outside <= 64; ++outside) {
      if (QuadrantBonusHolds(inside, outside) != (3 * inside > 2 * (inside + outside))) {
        return false;
      }
    }
  }
  return true;
}
static_assert(SameAsTheRatioTest(), "the quadrant test in integers differs from the ratio");

// The weights of the colour's discs, corner regions read with their corners.
inline int WeightSum(SquareSet discs, SquareSet other) {
  const SquareSet plain = discs & ~kCornerRegions;
  int sum = 0;
  for (int column = 0; column < 8; ++column) {
    sum += kColumnWeights.sum[column][(plain >> (8 * column)) & 0xFF];
  }
  return sum + kLeftRegionWeights.sum[RegionIndex<0>(discs, other)] +
         kRightRegionWeights.sum[RegionIndex<7>(discs, other)];
}

// Quadrants in the order top left, top right, bottom left, bottom right. Rows 0-3 of a column
// are the low half of its byte, columns 0-3 the low four bytes.
inline int QuadrantBonuses(SquareSet discs) {
  const SquareSet pairs = discs - ((discs >> 1) & 0x5555555555555555ull);
  const SquareSet halves =
      (pairs & 0x3333333333333333ull) + ((pairs >> 2) & 0x3333333333333333ull);
  // Four bytes summed into the top one of each half word.
  const SquareSet top = (halves & 0x0F0F0F0F0F0F0F0Full) * 0x01010101ull;
  const SquareSet bottom = ((halves >> 4) & 0x0F0F0F0F0F0F0F0Full) * 0x01010101ull;
  const int inside[4] = {static_cast<int>((top >> 24) & 0xFF), static_cast<int>(top >> 56),
                         static_cast<int>((bottom >> 24) & 0xFF), static_cast<int>(bottom >> 56)};
  const int total2 = 2 * (inside[0] + inside[1] + inside[2] + inside[3]);
  return 15 * ((3 * inside[0] > total2) + (3 * inside[1] > total2) + (3 * inside[2] > total2) +
               (3 * inside[3] > total2));
}

// The score of a position for the colour holding `discs`, against the one holding `other`.
// `frontierOwn` is what counts as the colour's own beside an empty square (its discs, but the
// empty squares themselves when the score is taken for the colour 0), and `legalCorners` the
// number of corners the computer may take.
inline int Score(SquareSet discs, SquareSet other, SquareSet empty, SquareSet frontierOwn,
                 int legalCorners) {
  // Frontier: empty squares beside the other colour's discs count for the colour, empty
  // squares beside its own against it; enclosed discs are hard to flip.
  const int frontier = squares::CountDifference(empty & squares::Neighbours(other),
                                                empty & squares::Neighbours(frontierOwn));
  return 40 * legalCorners + WeightSum(discs, other) + QuadrantBonuses(discs) + frontier;
}

}  // namespace evaluation
