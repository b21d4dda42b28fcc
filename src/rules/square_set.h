// Sets of squares as 64-bit masks, bit column * 8 + row (the board's own scan order), with the
// shifts, neighbourhoods and move generation that the search, the evaluation and perft share.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__wasm_simd128__)
#include <wasm_simd128.h>
#endif

typedef std::uint64_t SquareSet;
// A square's number, 0 to 63: squares::Square of its column and row.
using SquareNumber = int;

namespace squares {

constexpr SquareSet kRow0 = 0x0101010101010101ull;
constexpr SquareSet kRow7 = 0x8080808080808080ull;
constexpr SquareSet kCorners = 0x8100000000000081ull;

// A square's number: columns of eight, each from the top row down, so that a column is one byte
// of a square set and the board's own [column][row] storage is in the same order.
constexpr SquareNumber Square(int column, int row) { return column * 8 + row; }
// No square: where a search has chosen none yet.
constexpr SquareNumber kNoSquare = -1;
constexpr int ColumnOf(SquareNumber square) { return square >> 3; }
constexpr int RowOf(SquareNumber square) { return square & 7; }

constexpr SquareSet Bit(int square) { return SquareSet(1) << square; }
constexpr SquareSet Bit(int column, int row) { return Bit(Square(column, row)); }

constexpr int Count(SquareSet set) {
  set = set - ((set >> 1) & 0x5555555555555555ull);
  set = (set & 0x3333333333333333ull) + ((set >> 2) & 0x3333333333333333ull);
  set = (set + (set >> 4)) & 0x0F0F0F0F0F0F0F0Full;
  return static_cast<int>((set * 0x0101010101010101ull) >> 56);
}

// The sum of the bytes of `plus` less the sum of the bytes of `minus`, where every byte is a
// count of at most 8: per byte, the count of `plus` and eight less the count of `minus` (at most
// 16 together), then all bytes summed at once.
inline int ByteCountDifference(SquareSet plus, SquareSet minus) {
  const SquareSet bytes = plus + 0x0808080808080808ull - minus;
  return static_cast<int>((bytes * 0x0101010101010101ull) >> 56) - 64;
}

// The number of squares in `plus` less the number in `minus`, both counted in one pass.
inline int CountDifference(SquareSet plus, SquareSet minus) {
  plus = plus - ((plus >> 1) & 0x5555555555555555ull);
  minus = minus - ((minus >> 1) & 0x5555555555555555ull);
  plus = (plus & 0x3333333333333333ull) + ((plus >> 2) & 0x3333333333333333ull);
  minus = (minus & 0x3333333333333333ull) + ((minus >> 2) & 0x3333333333333333ull);
  plus = (plus + (plus >> 4)) & 0x0F0F0F0F0F0F0F0Full;
  minus = (minus + (minus >> 4)) & 0x0F0F0F0F0F0F0F0Full;
  return ByteCountDifference(plus, minus);
}

// The lowest and the highest square of a set that is not empty.
#if defined(__GNUC__) || defined(__clang__)
inline int Lowest(SquareSet set) { return __builtin_ctzll(set); }
inline int Highest(SquareSet set) { return 63 - __builtin_clzll(set); }
#else
inline int Lowest(SquareSet set) { return Count((set & (0 - set)) - 1); }
inline int Highest(SquareSet set) {
  for (int shift = 1; shift < 64; shift <<= 1) set |= set >> shift;
  return Count(set) - 1;
}
#endif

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

// Empty squares reached from an own disc through an unbroken run of at least one opposing disc,
// in the direction that moves a square `Step` bits up (a negative step moves it down). `inner`
// is the part of the opposing discs that a run may cross in this direction: a step that changes
// the row must not cross rows 0 and 7, or it would wrap into the next column. The run is grown
// by doubling: one and two squares from the own disc, then up to four, then up to six.
template <int Step>
inline SquareSet MovesInDirection(SquareSet own, SquareSet inner, SquareSet empty) {
  const auto shift = [](SquareSet set, int times) {
    return Step > 0 ? set << (Step * times) : set >> (-Step * times);
  };
  SquareSet run = inner & shift(own, 1);
  run |= inner & shift(run, 1);
  const SquareSet pairs = inner & shift(inner, 1);
  run |= pairs & shift(run, 2);
  run |= pairs & shift(run, 2);
  return empty & shift(run, 1);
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

// The board with its columns in reverse order (a column is one byte): a step of +8, +9 or +7
// on the mirror image is a step of -8, -7 or -9 on the board.
inline SquareSet MirrorColumns(SquareSet set) {
#if defined(__wasm_simd128__)
  // WebAssembly has no byte swap of a 64-bit word, but one shuffle reverses the bytes of a half.
  const v128_t word = wasm_i64x2_splat(static_cast<long long>(set));
  return static_cast<SquareSet>(wasm_i64x2_extract_lane(
      wasm_i8x16_shuffle(word, word, 7, 6, 5, 4, 3, 2, 1, 0, 15, 14, 13, 12, 11, 10, 9, 8), 0));
#elif defined(__GNUC__) || defined(__clang__)
  return __builtin_bswap64(set);
#else
  set = ((set >> 8) & 0x00FF00FF00FF00FFull) | ((set & 0x00FF00FF00FF00FFull) << 8);
  set = ((set >> 16) & 0x0000FFFF0000FFFFull) | ((set & 0x0000FFFF0000FFFFull) << 16);
  return (set >> 32) | (set << 32);
#endif
}

// The discs that a disc put on the empty `Square` turns in one direction: the run of `opp`
// discs up to the nearest square of the ray that does not hold one, when that square holds an
// own disc. A run that reaches the edge closes nothing: no own disc caps it.
template <int Square, int Direction>
inline SquareSet FlipsInDirection(SquareSet own, SquareSet opp) {
  constexpr SquareSet ray = kRays.ray[Square][Direction];
  if constexpr (Count(ray) < 2) {
    // A line needs an opposing disc and an own one beyond it.
    return 0;
  } else if constexpr (kColumnStep[Direction] * 8 + kRowStep[Direction] > 0) {
    // The ray runs towards higher bits. With every square off the ray counted as opposing,
    // adding one carries up to the nearest square of the ray that holds no opposing disc; the
    // line closes when that square holds an own disc, and the run lies below it.
    const SquareSet closing = ((opp | ~ray) + 1) & own & ray;
    return (closing - SquareSet(closing != 0)) & ray;
  } else {
    // The nearest stop is the highest one (none at all reads as square 0, which then holds no
    // own disc of the ray), and the run lies above it; with no closing disc nothing does.
    const SquareSet stops = ray & ~opp;
    const SquareSet closing = Bit(Highest(stops | 1)) & stops & own;
    return (0 - (closing << 1)) & ray;
  }
}

// Every disc a move on the empty `Square` turns; empty when the square is not a legal move.
// The three directions towards lower columns are taken on the board with its columns mirrored,
// where they run towards higher bits like the four towards higher squares: adding one finds
// their nearest stop without a bit scan. Only the step back along the column is left to scan.
template <int Square>
SquareSet FlipsAt(SquareSet own, SquareSet opp, SquareSet ownMirror, SquareSet oppMirror) {
  constexpr int mirrored = Square ^ 56;
  SquareSet flips = FlipsInDirection<Square, 3>(own, opp) | FlipsInDirection<Square, 4>(own, opp) |
                    FlipsInDirection<Square, 5>(own, opp) | FlipsInDirection<Square, 6>(own, opp) |
                    FlipsInDirection<Square, 7>(own, opp);
  // (-1, -1), (-1, 0) and (-1, 1) on the board are (1, -1), (1, 0) and (1, 1) on the mirror.
  if constexpr (Count(kRays.ray[Square][0]) >= 2 || Count(kRays.ray[Square][1]) >= 2 ||
                Count(kRays.ray[Square][2]) >= 2) {
    flips |= MirrorColumns(FlipsInDirection<mirrored, 5>(ownMirror, oppMirror) |
                           FlipsInDirection<mirrored, 6>(ownMirror, oppMirror) |
                           FlipsInDirection<mirrored, 7>(ownMirror, oppMirror));
  }
  return flips;
}

// One flip routine per square, each with its rays as constants and without the directions that
// run off the board too soon to close a line.
typedef SquareSet (*FlipRoutine)(SquareSet own, SquareSet opp, SquareSet ownMirror,
                                 SquareSet oppMirror);

template <std::size_t... Squares>
constexpr std::array<FlipRoutine, 64> MakeFlipRoutines(std::index_sequence<Squares...>) {
  return {{&FlipsAt<static_cast<int>(Squares)>...}};
}

inline constexpr std::array<FlipRoutine, 64> kFlipRoutines =
    MakeFlipRoutines(std::make_index_sequence<64>());

// Every disc a move on the empty `square` turns; empty when the square is not a legal move.
// The mirrors are the two sets with their columns reversed, shared by every move of a position.
inline SquareSet Flips(int square, SquareSet own, SquareSet opp, SquareSet ownMirror,
                       SquareSet oppMirror) {
  return kFlipRoutines[static_cast<std::size_t>(square)](own, opp, ownMirror, oppMirror);
}

inline SquareSet Flips(int square, SquareSet own, SquareSet opp) {
  return Flips(square, own, opp, MirrorColumns(own), MirrorColumns(opp));
}

// How many of the corners among `candidates` are legal moves, where the candidates hold every
// empty square next to an opposing disc (squares that are not corners are left out). Only such
// a corner can be a move, and from a corner only three directions lead onto the board.
inline int LegalCornersAmong(SquareSet candidates, SquareSet own, SquareSet opp) {
  candidates &= kCorners;
  if (candidates == 0) return 0;
  int legal = 0;
  if (candidates & Bit(0, 0)) {
    legal += (FlipsInDirection<0, 4>(own, opp) | FlipsInDirection<0, 6>(own, opp) |
              FlipsInDirection<0, 7>(own, opp)) != 0;
  }
  if (candidates & Bit(7, 0)) {
    legal += (FlipsInDirection<56, 1>(own, opp) | FlipsInDirection<56, 2>(own, opp) |
              FlipsInDirection<56, 4>(own, opp)) != 0;
  }
  if (candidates & Bit(0, 7)) {
    legal += (FlipsInDirection<7, 3>(own, opp) | FlipsInDirection<7, 5>(own, opp) |
              FlipsInDirection<7, 6>(own, opp)) != 0;
  }
  if (candidates & Bit(7, 7)) {
    legal += (FlipsInDirection<63, 0>(own, opp) | FlipsInDirection<63, 1>(own, opp) |
              FlipsInDirection<63, 3>(own, opp)) != 0;
  }
  return legal;
}

// How many of the empty corners are legal moves.
inline int LegalCorners(SquareSet own, SquareSet opp) {
  return LegalCornersAmong(~(own | opp) & Neighbours(opp), own, opp);
}

// The squares where the side owning `own` may move: empty, and closing a line of `opp` discs.
// One direction at a time; the reference for the paired version below and its fallback.
inline SquareSet LegalMovesByDirection(SquareSet own, SquareSet opp) {
  const SquareSet empty = ~(own | opp);
  const SquareSet inner = opp & ~(kRow0 | kRow7);
  return MovesInDirection<-9>(own, inner, empty) | MovesInDirection<-8>(own, opp, empty) |
         MovesInDirection<-7>(own, inner, empty) | MovesInDirection<-1>(own, inner, empty) |
         MovesInDirection<1>(own, inner, empty) | MovesInDirection<7>(own, inner, empty) |
         MovesInDirection<8>(own, opp, empty) | MovesInDirection<9>(own, inner, empty);
}

#if defined(__SSE2__)
// MovesInDirection on two boards at once, the board in the low half and its mirror image in the
// high half, always stepping towards higher squares: one pass covers a direction and the one
// that changes the column the other way.
template <int Step>
inline __m128i MovesInDirectionPair(__m128i own, __m128i inner, __m128i empty) {
  __m128i run = _mm_and_si128(inner, _mm_slli_epi64(own, Step));
  run = _mm_or_si128(run, _mm_and_si128(inner, _mm_slli_epi64(run, Step)));
  const __m128i pairs = _mm_and_si128(inner, _mm_slli_epi64(inner, Step));
  run = _mm_or_si128(run, _mm_and_si128(pairs, _mm_slli_epi64(run, 2 * Step)));
  run = _mm_or_si128(run, _mm_and_si128(pairs, _mm_slli_epi64(run, 2 * Step)));
  return _mm_and_si128(empty, _mm_slli_epi64(run, Step));
}

// The set in the low half and its mirror image in the high half; in WebAssembly one shuffle of
// the set beside itself.
inline __m128i WithMirror(SquareSet set) {
#if defined(__wasm_simd128__)
  const v128_t twice = wasm_i64x2_splat(static_cast<long long>(set));
  return wasm_i8x16_shuffle(twice, twice, 0, 1, 2, 3, 4, 5, 6, 7, 15, 14, 13, 12, 11, 10, 9, 8);
#else
  return _mm_set_epi64x(static_cast<long long>(MirrorColumns(set)), static_cast<long long>(set));
#endif
}

// The squares of the low half together with those of the high half read back from the mirror.
inline SquareSet JoinMirror(__m128i pair) {
#if defined(__wasm_simd128__)
  const v128_t back =
      wasm_i8x16_shuffle(pair, pair, 15, 14, 13, 12, 11, 10, 9, 8, 0, 1, 2, 3, 4, 5, 6, 7);
  return static_cast<SquareSet>(wasm_i64x2_extract_lane(wasm_v128_or(pair, back), 0));
#else
  return static_cast<SquareSet>(_mm_cvtsi128_si64(pair)) |
         MirrorColumns(static_cast<SquareSet>(_mm_cvtsi128_si64(_mm_unpackhi_epi64(pair, pair))));
#endif
}
#endif

// The squares where the side owning `own` may move. With SSE2 the six directions that change
// the column go in three pairs, the board beside its mirror image; the two along a column stay
// single, since mirroring the columns leaves them as they are.
inline SquareSet LegalMoves(SquareSet own, SquareSet opp) {
#if defined(__SSE2__)
  const SquareSet empty = ~(own | opp);
  const SquareSet inner = opp & ~(kRow0 | kRow7);
  const __m128i ownPair = WithMirror(own);
  const __m128i oppPair = WithMirror(opp);
  const __m128i innerPair = WithMirror(inner);
  const __m128i emptyPair = WithMirror(empty);
  // A step of a whole column keeps the row, so it cannot wrap from row 7 to row 0 of the next
  // column: only the diagonals need the inner opposing discs.
  const __m128i moves =
      _mm_or_si128(_mm_or_si128(MovesInDirectionPair<8>(ownPair, oppPair, emptyPair),
                                MovesInDirectionPair<9>(ownPair, innerPair, emptyPair)),
                   MovesInDirectionPair<7>(ownPair, innerPair, emptyPair));
  return JoinMirror(moves) | MovesInDirection<1>(own, inner, empty) |
         MovesInDirection<-1>(own, inner, empty);
#else
  return LegalMovesByDirection(own, opp);
#endif
}

}  // namespace squares
