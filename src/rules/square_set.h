// Sets of squares as 64-bit masks, bit column * 8 + row (the board's own scan order), with the
// shifts, neighbourhoods and move generation that the search, the evaluation and perft share.
#pragma once

#include <cstdint>

typedef std::uint64_t SquareSet;

namespace squares {

constexpr SquareSet kAll = ~SquareSet(0);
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

inline int Lowest(SquareSet set) { return __builtin_ctzll(set); }

// Moves every square one step by (columnStep, rowStep); squares that would leave the board
// vanish. A row step must not carry a square into the neighbouring column.
template <int ColumnStep, int RowStep>
inline SquareSet Shift(SquareSet set) {
  constexpr int amount = ColumnStep * 8 + RowStep;
  if constexpr (RowStep > 0) set &= ~kRow7;
  if constexpr (RowStep < 0) set &= ~kRow0;
  if constexpr (amount > 0) return set << amount;
  else return set >> -amount;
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

// The squares where the side owning `own` may move: empty, and closing a line of `opp` discs.
inline SquareSet LegalMoves(SquareSet own, SquareSet opp) {
  const SquareSet empty = ~(own | opp);
  return MovesInDirection<-1, -1>(own, opp, empty) | MovesInDirection<-1, 0>(own, opp, empty) |
         MovesInDirection<-1, 1>(own, opp, empty) | MovesInDirection<0, -1>(own, opp, empty) |
         MovesInDirection<0, 1>(own, opp, empty) | MovesInDirection<1, -1>(own, opp, empty) |
         MovesInDirection<1, 0>(own, opp, empty) | MovesInDirection<1, 1>(own, opp, empty);
}

}  // namespace squares
