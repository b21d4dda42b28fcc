// Sets of squares as 64-bit masks, bit column * 8 + row (the board's own scan order), with the
// shifts, neighbourhoods and move generation that the search, the evaluation and perft share.
#pragma once

#include <cstdint>

typedef std::uint64_t SquareSet;

namespace squares {

constexpr SquareSet kRow0 = 0x0101010101010101ull;
constexpr SquareSet kRow7 = 0x8080808080808080ull;
constexpr SquareSet kCorners = 0x8100000000000081ull;

constexpr SquareSet Bit(int square) { return SquareSet(1) << square; }
constexpr SquareSet Bit(int column, int row) { return Bit(column * 8 + row); }

inline int Count(SquareSet set) {
  set = set - ((set >> 1) & 0x5555555555555555ull);
  set = (set & 0x3333333333333333ull) + ((set >> 2) & 0x3333333333333333ull);
  set = (set + (set >> 4)) & 0x0F0F0F0F0F0F0F0Full;
  return static_cast<int>((set * 0x0101010101010101ull) >> 56);
}

// The number of squares in `plus` less the number in `minus`, both counted in one pass: per
// byte, the count of `plus` and eight less the count of `minus` (at most 16 together), then all
// bytes summed at once.
inline int CountDifference(SquareSet plus, SquareSet minus) {
  plus = plus - ((plus >> 1) & 0x5555555555555555ull);
  minus = minus - ((minus >> 1) & 0x5555555555555555ull);
  plus = (plus & 0x3333333333333333ull) + ((plus >> 2) & 0x3333333333333333ull);
  minus = (minus & 0x3333333333333333ull) + ((minus >> 2) & 0x3333333333333333ull);
  plus = (plus + (plus >> 4)) & 0x0F0F0F0F0F0F0F0Full;
  minus = (minus + (minus >> 4)) & 0x0F0F0F0F0F0F0F0Full;
  const SquareSet bytes = plus + 0x0808080808080808ull - minus;
  return static_cast<int>((bytes * 0x0101010101010101ull) >> 56) - 64;
}

inline int Lowest(SquareSet set) { return __builtin_ctzll(set); }

// Moves every square one step by (columnStep, rowStep); squares that would leave the board
// vanish. A row step must not carry a square into the neighbouring column.
template <int ColumnStep, int RowStep>
inline SquareSet Shift(SquareSet set) {
  constexpr int amount = ColumnStep * 8 + RowStep;
  if constexpr (RowStep > 0) set &= ~kRow7;
  if constexpr (RowStep < 0) set &= ~kRow0;
  if constexpr (amount > 0)
    return set << amount;
  else
    return set >> -amount;
}

// Every square next to a square of the set, in any of the eight directions.
inline SquareSet Neighbours(SquareSet set) {
  const SquareSet vertical = Shift<0, 1>(set) | Shift<0, -1>(set);
  const SquareSet withSet = vertical | set;
  return vertical | (withSet << 8) | (withSet >> 8);
}

// Empty squares reached from an own disc through an unbroken run of at least one opposing disc
// in one direction.
template <int ColumnStep, int RowStep>
inline SquareSet MovesInDirection(SquareSet own, SquareSet opp, SquareSet empty) {
  SquareSet run = Shift<ColumnStep, RowStep>(own) & opp;
  run |= Shift<ColumnStep, RowStep>(run) & opp;
  run |= Shift<ColumnStep, RowStep>(run) & opp;
  run |= Shift<ColumnStep, RowStep>(run) & opp;
  run |= Shift<ColumnStep, RowStep>(run) & opp;
  run |= Shift<ColumnStep, RowStep>(run) & opp;
  return Shift<ColumnStep, RowStep>(run) & empty;
}

// The eight directions in the rules' order: column step outer, row step inner, (0, 0) skipped.
constexpr int kColumnStep[8] = {-1, -1, -1, 0, 0, 1, 1, 1};
constexpr int kRowStep[8] = {-1, 0, 1, -1, 1, -1, 0, 1};

// For every square and direction, the squares beyond it up to the edge.
struct RayTable {
  SquareSet ray[64][8];
};

constexpr RayTable MakeRayTable() {
  RayTable table{};
  for (int square = 0; square < 64; ++square) {
    for (int direction = 0; direction < 8; ++direction) {
      int column = square / 8 + kColumnStep[direction];
      int row = square % 8 + kRowStep[direction];
      while (column >= 0 && column < 8 && row >= 0 && row < 8) {
        table.ray[square][direction] |= Bit(column, row);
        column += kColumnStep[direction];
        row += kRowStep[direction];
      }
    }
  }
  return table;
}

inline constexpr RayTable kRays = MakeRayTable();

// The discs that a disc put on the empty `square` turns in one direction: the run of `opp`
// discs up to the nearest square that does not hold one, when that square holds an own disc.
// A run that reaches the edge closes nothing: no own disc caps it.
template <int Direction>
inline SquareSet FlipsInDirection(int square, SquareSet own, SquareSet opp) {
  const SquareSet ray = kRays.ray[square][Direction];
  const SquareSet stops = ray & ~opp;
  SquareSet nearest;
  SquareSet run;
  if constexpr (kColumnStep[Direction] * 8 + kRowStep[Direction] > 0) {
    // The ray runs towards higher bits: its nearest stop is the lowest one.
    nearest = stops & (0 - stops);
    run = ray & (nearest - 1);
  } else {
    nearest = stops & Bit(63 - __builtin_clzll(stops | 1));
    run = ray & ~((nearest << 1) - 1);
  }
  return (nearest & own) ? run : 0;
}

// Every disc a move on the empty `square` turns; empty when the square is not a legal move.
inline SquareSet Flips(int square, SquareSet own, SquareSet opp) {
  return FlipsInDirection<0>(square, own, opp) | FlipsInDirection<1>(square, own, opp) |
         FlipsInDirection<2>(square, own, opp) | FlipsInDirection<3>(square, own, opp) |
         FlipsInDirection<4>(square, own, opp) | FlipsInDirection<5>(square, own, opp) |
         FlipsInDirection<6>(square, own, opp) | FlipsInDirection<7>(square, own, opp);
}

// How many of the empty corners are legal moves. Only a corner next to an opposing disc can
// be one, and from a corner only three directions lead onto the board.
inline int LegalCorners(SquareSet own, SquareSet opp) {
  const SquareSet candidates = ~(own | opp) & kCorners & Neighbours(opp);
  if (candidates == 0) return 0;
  int legal = 0;
  if (candidates & Bit(0, 0)) {
    legal += (FlipsInDirection<4>(0, own, opp) | FlipsInDirection<6>(0, own, opp) |
              FlipsInDirection<7>(0, own, opp)) != 0;
  }
  if (candidates & Bit(7, 0)) {
    legal += (FlipsInDirection<1>(56, own, opp) | FlipsInDirection<2>(56, own, opp) |
              FlipsInDirection<4>(56, own, opp)) != 0;
  }
  if (candidates & Bit(0, 7)) {
    legal += (FlipsInDirection<3>(7, own, opp) | FlipsInDirection<5>(7, own, opp) |
              FlipsInDirection<6>(7, own, opp)) != 0;
  }
  if (candidates & Bit(7, 7)) {
    legal += (FlipsInDirection<0>(63, own, opp) | FlipsInDirection<1>(63, own, opp) |
              FlipsInDirection<3>(63, own, opp)) != 0;
  }
  return legal;
}

// The squares where the side owning `own` may move: empty, and closing a line of `opp` discs.
inline SquareSet LegalMoves(SquareSet own, SquareSet opp) {
  const SquareSet empty = ~(own | opp);
  return MovesInDirection<-1, -1>(own, opp, empty) | MovesInDirection<-1, 0>(own, opp, empty) |
         MovesInDirection<-1, 1>(own, opp, empty) | MovesInDirection<0, -1>(own, opp, empty) |
         MovesInDirection<0, 1>(own, opp, empty) | MovesInDirection<1, -1>(own, opp, empty) |
         MovesInDirection<1, 0>(own, opp, empty) | MovesInDirection<1, 1>(own, opp, empty);
}

}  // namespace squares
