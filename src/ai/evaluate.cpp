// CComputerPlayer::Evaluate: corner mobility, square weights, frontier and quadrant bonuses.
#include "ai/computer_player.h"
#include "rules/board.h"

namespace {

// Square weights; the table is symmetric, so it reads the same [column][row] or [row][column].
constexpr int kWeights[8][8] = {
    {11, 2, 6, 6, 6, 6, 2, 11}, {2, 1, 4, 4, 4, 4, 1, 2},   {6, 4, 5, 3, 3, 5, 4, 6},
    {6, 4, 3, 1, 1, 3, 4, 6},   {6, 4, 3, 1, 1, 3, 4, 6},   {6, 4, 5, 3, 3, 5, 4, 6},
    {2, 1, 4, 4, 4, 4, 1, 2},   {11, 2, 6, 6, 6, 6, 2, 11},
};

// The summed weight of every pattern of discs in one column: a column is one byte of a set.
struct ColumnWeights {
  short sum[8][256];
};

constexpr ColumnWeights MakeColumnWeights() {
  ColumnWeights table{};
  for (int column = 0; column < 8; ++column) {
    for (int pattern = 0; pattern < 256; ++pattern) {
      int sum = 0;
      for (int row = 0; row < 8; ++row) {
        if (pattern & (1 << row)) sum += kWeights[column][row];
      }
      table.sum[column][pattern] = static_cast<short>(sum);
    }
  }
  return table;
}

constexpr ColumnWeights kColumnWeights = MakeColumnWeights();

// Each corner's two edge neighbours and diagonal neighbour. A corner held by the scored colour
// makes those squares safe (edges 7, diagonal 6 instead of 2 and 1); one held by the other
// colour makes them a liability (-7 and -6).
struct CornerZone {
  SquareSet corner;
  SquareSet edges;
  SquareSet diagonal;
};

constexpr CornerZone kCornerZones[4] = {
    {squares::Bit(0, 0), squares::Bit(0, 1) | squares::Bit(1, 0), squares::Bit(1, 1)},
    {squares::Bit(7, 0), squares::Bit(7, 1) | squares::Bit(6, 0), squares::Bit(6, 1)},
    {squares::Bit(0, 7), squares::Bit(1, 7) | squares::Bit(0, 6), squares::Bit(1, 6)},
    {squares::Bit(7, 7), squares::Bit(6, 7) | squares::Bit(7, 6), squares::Bit(6, 6)},
};
constexpr int kSafeGain[2] = {7 - 2, 6 - 1};       // edge, diagonal
constexpr int kExposedLoss[2] = {-7 - 2, -6 - 1};  // edge, diagonal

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

constexpr BonusTable kBonus = MakeBonusTable();

int WeightSum(SquareSet discs) {
  int sum = 0;
  for (int column = 0; column < 8; ++column) {
    sum += kColumnWeights.sum[column][(discs >> (8 * column)) & 0xFF];
  }
  return sum;
}

// Quadrants in the order top left, top right, bottom left, bottom right. Rows 0-3 of a column
// are the low half of its byte, columns 0-3 the low four bytes.
int QuadrantBonuses(SquareSet discs) {
  SquareSet pairs = discs - ((discs >> 1) & 0x5555555555555555ull);
  const SquareSet halves = (pairs & 0x3333333333333333ull) + ((pairs >> 2) & 0x3333333333333333ull);
  // Four bytes summed into the top one of each half word.
  const SquareSet top = (halves & 0x0F0F0F0F0F0F0F0Full) * 0x01010101ull;
  const SquareSet bottom = ((halves >> 4) & 0x0F0F0F0F0F0F0F0Full) * 0x01010101ull;
  const int inside[4] = {static_cast<int>((top >> 24) & 0xFF), static_cast<int>(top >> 56),
                         static_cast<int>((bottom >> 24) & 0xFF), static_cast<int>(bottom >> 56)};
  const int total = inside[0] + inside[1] + inside[2] + inside[3];
  return kBonus.bonus[inside[0]][total - inside[0]] + kBonus.bonus[inside[1]][total - inside[1]] +
         kBonus.bonus[inside[2]][total - inside[2]] + kBonus.bonus[inside[3]][total - inside[3]];
}

}  // namespace

int CComputerPlayer::Evaluate(const CBoard& board, int colour) const {
  SquareSet black;
  SquareSet white;
  board.GetColourSets(&black, &white);
  const SquareSet empty = ~(black | white);

  int score = 0;
  // Corner mobility is the computer's own, whichever colour the score is taken for. Only
  // black and white have moves.
  const int mover = GetColour();
  if (mover == -1) score += 40 * squares::LegalCorners(black, white);
  if (mover == 1) score += 40 * squares::LegalCorners(white, black);

  // The squares holding the colour and the other colour (white for any colour but black). A
  // colour of 0 holds the empty squares, so its frontier counts empty squares beside empty ones.
  const SquareSet other = colour == -1 ? white : black;
  const SquareSet held = colour == -1 ? black : colour == 1 ? white : colour == 0 ? empty : 0;
  // Only discs of the colour score; an empty square is never one of them.
  const SquareSet discs = held & ~empty;

  score += WeightSum(discs);
  for (const CornerZone& zone : kCornerZones) {
    const int* change = (held & zone.corner)    ? kSafeGain
                        : (other & zone.corner) ? kExposedLoss
                                                : nullptr;
    if (change != nullptr) {
      score += change[0] * squares::Count(discs & zone.edges) +
               change[1] * ((discs & zone.diagonal) != 0);
    }
  }
  score += QuadrantBonuses(discs);

  // Frontier: empty squares beside the other colour's discs count for the colour, empty
  // squares beside its own against it; enclosed discs are hard to flip.
  score += squares::Count(empty & squares::Neighbours(other)) -
           squares::Count(empty & squares::Neighbours(held));
  return score;
}
