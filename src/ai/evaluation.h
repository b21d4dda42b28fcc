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

// A corner region read as an index of five bits: bits 0 to 3 are the colour's discs on the
// region's squares (two neighbouring squares of the lower column, then the two of the higher
// one), bit 4 whether the other colour holds the corner.
struct Region {
  int squares[4];  // the squares of index bits 0 to 3
  int corner;      // which of those bits is the corner
};

constexpr Region kRegions[4] = {
    {{0, 1, 8, 9}, 0},      // (0, 0): corner, (0, 1), (1, 0), (1, 1)
    {{6, 7, 14, 15}, 1},    // (0, 7): (0, 6), corner, (1, 6), (1, 7)
    {{48, 49, 56, 57}, 2},  // (7, 0): (6, 0), (6, 1), corner, (7, 1)
    {{54, 55, 62, 63}, 3},  // (7, 7): (6, 6), (6, 7), (7, 6), corner
};

template <int Low, int High, int Corner>
constexpr int RegionIndex(SquareSet discs, SquareSet other) {
  return static_cast<int>(((discs >> Low) & 3) | ((discs >> (High - 2)) & 0xC) |
                          (((other >> Corner) & 1) << 4));
}

// The summed weight of one region's discs for every index.
struct RegionWeights {
  signed char sum[4][32];
};

constexpr RegionWeights MakeRegionWeights() {
  RegionWeights table{};
  for (int region = 0; region < 4; ++region) {
    const Region& r = kRegions[region];
    for (int index = 0; index < 32; ++index) {
      const bool ownCorner = (index >> r.corner) & 1;
      const bool otherCorner = (index >> 4) & 1;
      int sum = 0;
      for (int bit = 0; bit < 4; ++bit) {
        if (!((index >> bit) & 1)) continue;
        const int square = r.squares[bit];
        const int column = square / 8;
        const int row = square % 8;
        int weight = kWeights[column][row];
        if (bit != r.corner) {
          // An edge neighbour shares the corner's column or row; the diagonal shares neither.
          const int cornerSquare = r.squares[r.corner];
          const bool edge = column == cornerSquare / 8 || row == cornerSquare % 8;
          if (ownCorner) weight = edge ? 7 : 6;
          if (!ownCorner && otherCorner) weight = edge ? -7 : -6;
        }
        sum += weight;
      }
      table.sum[region][index] = static_cast<signed char>(sum);
    }
  }
  return table;
}

inline constexpr RegionWeights kRegionWeights = MakeRegionWeights();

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
// the ratio in single precision, with 0.1 as the divisor when the others hold none.
constexpr int QuadrantBonus(int inside, int outside) {
  const float ratio =
      static_cast<float>(inside) / (outside == 0 ? 0.1f : static_cast<float>(outside));
  return ratio > 2.0f ? 15 : 0;
}

struct BonusTable {
  unsigned char bonus[17][65];  // [discs inside (a quadrant has 16 squares)][discs outside]
};

constexpr BonusTable MakeBonusTable() {
  BonusTable table{};
  for (int inside = 0; inside <= 16; ++inside) {
    for (int outside = 0; inside + outside <= 64; ++outside) {
      table.bonus[inside][outside] = static_cast<unsigned char>(QuadrantBonus(inside, outside));
    }
  }
  return table;
}

inline constexpr BonusTable kBonus = MakeBonusTable();

// The weights of the colour's discs, corner regions read with their corners.
inline int WeightSum(SquareSet discs, SquareSet other) {
  const SquareSet plain = discs & ~kCornerRegions;
  int sum = 0;
  for (int column = 0; column < 8; ++column) {
    sum += kColumnWeights.sum[column][(plain >> (8 * column)) & 0xFF];
  }
  return sum + kRegionWeights.sum[0][RegionIndex<0, 8, 0>(discs, other)] +
         kRegionWeights.sum[1][RegionIndex<6, 14, 7>(discs, other)] +
         kRegionWeights.sum[2][RegionIndex<48, 56, 56>(discs, other)] +
         kRegionWeights.sum[3][RegionIndex<54, 62, 63>(discs, other)];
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
  const int total = inside[0] + inside[1] + inside[2] + inside[3];
  return kBonus.bonus[inside[0]][total - inside[0]] + kBonus.bonus[inside[1]][total - inside[1]] +
         kBonus.bonus[inside[2]][total - inside[2]] + kBonus.bonus[inside[3]][total - inside[3]];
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
