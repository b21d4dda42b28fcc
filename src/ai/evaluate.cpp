// CComputerPlayer::Evaluate: corner mobility, square weights, frontier and quadrant bonuses.
#include "ai/computer_player.h"
#include "rules/board.h"

namespace {

// Square weights; the table is symmetric, so it reads the same [column][row] or [row][column].
constexpr int kWeights[8][8] = {
    {11, 2, 6, 6, 6, 6, 2, 11}, {2, 1, 4, 4, 4, 4, 1, 2}, {6, 4, 5, 3, 3, 5, 4, 6},
    {6, 4, 3, 1, 1, 3, 4, 6},   {6, 4, 3, 1, 1, 3, 4, 6}, {6, 4, 5, 3, 3, 5, 4, 6},
    {2, 1, 4, 4, 4, 4, 1, 2},   {11, 2, 6, 6, 6, 6, 2, 11},
};

// The weights as four bit planes (weights are below 16), so that a weighted sum over a set of
// squares is four counts.
struct WeightPlanes {
  SquareSet plane[4];
};

constexpr WeightPlanes MakeWeightPlanes() {
  WeightPlanes planes{};
  for (int square = 0; square < 64; ++square) {
    for (int bit = 0; bit < 4; ++bit) {
      if (kWeights[square / 8][square % 8] & (1 << bit)) planes.plane[bit] |= squares::Bit(square);
    }
  }
  return planes;
}

constexpr WeightPlanes kPlanes = MakeWeightPlanes();

// Each corner with its two edge neighbours and its diagonal neighbour. A corner held by the
// scored colour makes those squares safe (edges 7, diagonal 6 instead of 2 and 1); one held by
// the other colour makes them a liability (-7 and -6).
struct CornerZone {
  int column;
  int row;
  SquareSet edges;
  SquareSet diagonal;
};

constexpr CornerZone kCornerZones[4] = {
    {0, 0, squares::Bit(0, 1) | squares::Bit(1, 0), squares::Bit(1, 1)},
    {7, 0, squares::Bit(7, 1) | squares::Bit(6, 0), squares::Bit(6, 1)},
    {0, 7, squares::Bit(1, 7) | squares::Bit(0, 6), squares::Bit(1, 6)},
    {7, 7, squares::Bit(6, 7) | squares::Bit(7, 6), squares::Bit(6, 6)},
};

constexpr SquareSet kQuadrants[4] = {
    0x000000000F0F0F0Full,  // top left: columns 0-3, rows 0-3
    0x0F0F0F0F00000000ull,  // top right: columns 4-7, rows 0-3
    0x00000000F0F0F0F0ull,  // bottom left: columns 0-3, rows 4-7
    0xF0F0F0F000000000ull,  // bottom right: columns 4-7, rows 4-7
};

// A quadrant earns 15 when it holds more than twice the colour's discs of the other three:
// the ratio in single precision, with 0.1 as the divisor when the others hold none.
constexpr int QuadrantBonus(int inside, int outside) {
  const float ratio =
      static_cast<float>(inside) / (outside == 0 ? 0.1f : static_cast<float>(outside));
  return ratio > 2.0f ? 15 : 0;
}

struct BonusTable {
  unsigned char bonus[65][65];  // [discs inside][discs outside]
};

constexpr BonusTable MakeBonusTable() {
  BonusTable table{};
  for (int inside = 0; inside <= 64; ++inside) {
    for (int outside = 0; inside + outside <= 64; ++outside) {
      table.bonus[inside][outside] = static_cast<unsigned char>(QuadrantBonus(inside, outside));
    }
  }
  return table;
}

constexpr BonusTable kBonus = MakeBonusTable();

}  // namespace

int CComputerPlayer::Evaluate(const CBoard& board, int colour) const {
  int score = 0;
  // Corner mobility is the computer's own, whichever colour the score is taken for.
  for (const CornerZone& zone : kCornerZones) {
    if (board.IsLegalMove(zone.column, zone.row, GetColour())) score += 40;
  }

  SquareSet black;
  SquareSet white;
  board.GetColourSets(&black, &white);
  const SquareSet empty = ~(black | white);
  const SquareSet other = colour == -1 ? white : black;
  const SquareSet held = colour == -1 ? black : colour == 1 ? white : colour == 0 ? empty : 0;
  // Only discs of the colour score; an empty square is never one of them.
  const SquareSet discs = held & ~empty;

  score += squares::Count(discs & kPlanes.plane[0]) + 2 * squares::Count(discs & kPlanes.plane[1]) +
           4 * squares::Count(discs & kPlanes.plane[2]) + 8 * squares::Count(discs & kPlanes.plane[3]);
  for (const CornerZone& zone : kCornerZones) {
    const SquareSet corner = squares::Bit(zone.column, zone.row);
    if (held & corner) {
      score += 5 * squares::Count(discs & (zone.edges | zone.diagonal));
    } else if (other & corner) {
      score -= 9 * squares::Count(discs & zone.edges) + 7 * squares::Count(discs & zone.diagonal);
    }
  }

  int total = 0;
  int inQuadrant[4];
  for (int quadrant = 0; quadrant < 4; ++quadrant) {
    inQuadrant[quadrant] = squares::Count(discs & kQuadrants[quadrant]);
    total += inQuadrant[quadrant];
  }
  for (int quadrant = 0; quadrant < 4; ++quadrant) {
    score += kBonus.bonus[inQuadrant[quadrant]][total - inQuadrant[quadrant]];
  }

  // Frontier: empty squares beside the other colour's discs count for the colour, empty
  // squares beside its own against it; enclosed discs are hard to flip.
  score += squares::Count(empty & squares::Neighbours(other)) -
           squares::Count(empty & squares::Neighbours(held));
  return score;
}
