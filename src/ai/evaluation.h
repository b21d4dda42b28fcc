// The static evaluation on bit sets, shared by CComputerPlayer::Evaluate and the search's
// leaves: corner mobility, square weights with the corner adjustments, quadrant bonuses and the
// frontier, all from one colour's point of view.
#pragma once

#include <cstdint>

#include "rules/square_set.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__wasm_simd128__)
#include <wasm_simd128.h>
#endif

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

// The corner regions of one side of the board (the edge column and the one beside it), read as
// one word: rows 0, 1, 6 and 7 of the lower column in bits 0, 1, 6 and 7, of the higher column
// in bits 8, 9, 14 and 15, and whether the other colour holds the corner on row 0 and on row 7
// of the edge column in the free bits 3 and 10. `EdgeColumn` is 0 or 7.
template <int EdgeColumn>
inline SquareSet RegionWord(SquareSet discs, SquareSet other) {
  if constexpr (EdgeColumn == 0) {
    return (discs & 0xC3C3) | ((other & 0x81) << 3);
  } else {
    return ((discs >> 48) & 0xC3C3) | ((other >> 53) & 0x408);
  }
}

// One multiplication gathers the ten bits of a region word into ten bits of index, a different
// index for each word (checked when the tables are made).
constexpr SquareSet kRegionGather = 0xC008020200000000ull;
constexpr int kRegionWordBits[10] = {0, 1, 3, 6, 7, 8, 9, 10, 14, 15};

constexpr int RegionIndex(SquareSet word) { return static_cast<int>((word * kRegionGather) >> 54); }

// The summed weight of the colour's discs in the corner regions of one side, for every index.
struct RegionWeights {
  signed char sum[1024];
  bool distinct;  // no two region words share an index
};

constexpr RegionWeights MakeRegionWeights(int edgeColumn) {
  const int lowColumn = edgeColumn == 0 ? 0 : 6;
  const int discBits[8] = {0, 1, 6, 7, 8, 9, 14, 15};
  RegionWeights table{};
  table.distinct = true;
  bool used[1024] = {};
  for (int subset = 0; subset < 1024; ++subset) {
    SquareSet word = 0;
    for (int i = 0; i < 10; ++i) {
      if ((subset >> i) & 1) word |= SquareSet(1) << kRegionWordBits[i];
    }
    const int index = RegionIndex(word);
    if (used[index]) table.distinct = false;
    used[index] = true;
    int sum = 0;
    for (int bit : discBits) {
      if (!((word >> bit) & 1)) continue;
      const int column = lowColumn + bit / 8;
      const int row = bit % 8;
      int weight = kWeights[column][row];
      const bool isCorner = column == edgeColumn && (row == 0 || row == 7);
      if (!isCorner) {
        // The corner on the same end (row 0 or row 7) of the edge column rules this square; an
        // edge neighbour shares the corner's column or row, the diagonal one neither.
        const int cornerRow = row < 4 ? 0 : 7;
        const bool ownCorner = (word >> ((edgeColumn - lowColumn) * 8 + cornerRow)) & 1;
        const bool otherCorner = (word >> (cornerRow == 0 ? 3 : 10)) & 1;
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
static_assert(kLeftRegionWeights.distinct && kRightRegionWeights.distinct,
              "two corner-region words share an index");

// What one column's pattern of discs (a column is one byte of a set) adds: its summed base
// weight in bits 0 to 15, leaving out the corner regions, whose weights follow their corners;
// its discs on rows 0 to 3 in bits 16 to 23 and on rows 4 to 7 in bits 24 to 31. Four columns
// summed keep the three fields apart, so one sum per half of the board gives the weights and
// two quadrant counts.
struct ColumnTerms {
  std::uint32_t terms[8][256];
};

constexpr ColumnTerms MakeColumnTerms() {
  ColumnTerms table{};
  for (int column = 0; column < 8; ++column) {
    for (int pattern = 0; pattern < 256; ++pattern) {
      std::uint32_t weight = 0;
      std::uint32_t top = 0;
      std::uint32_t bottom = 0;
      for (int row = 0; row < 8; ++row) {
        if (!(pattern & (1 << row))) continue;
        if (!((kCornerRegions >> (column * 8 + row)) & 1)) weight += kWeights[column][row];
        (row < 4 ? top : bottom) += 1;
      }
      table.terms[column][pattern] = weight | top << 16 | bottom << 24;
    }
  }
  return table;
}

inline constexpr ColumnTerms kColumnTerms = MakeColumnTerms();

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

// Whether a quadrant earns the bonus, given the colour's discs in the four quadrants as the four
// bytes of `quadrants`: per byte at once, 3 * inside + 127 - 2 * total reaches 128 exactly when
// 3 * inside > 2 * total. No byte leaves 0..175 (a quadrant holds at most 16 discs and the
// others at most 48), so no byte carries into the next. Two quadrants cannot both hold more
// than two thirds of the discs, so this is the test of the fullest quadrant.
constexpr bool QuadrantBonusHoldsInAny(std::uint32_t quadrants) {
  const std::uint32_t total = (quadrants * 0x01010101u) >> 24;
  const std::uint32_t tests = quadrants * 3 + (127 - 2 * total) * 0x01010101u;
  return (tests & 0x80808080u) != 0;
}

// The weights of the colour's discs, corner regions read with their corners, and the bonus of
// its quadrants.
inline int DiscTerms(SquareSet discs, SquareSet other) {
  std::uint32_t left = 0;
  std::uint32_t right = 0;
  for (int column = 0; column < 4; ++column) {
    left += kColumnTerms.terms[column][(discs >> (8 * column)) & 0xFF];
    right += kColumnTerms.terms[column + 4][(discs >> (8 * column + 32)) & 0xFF];
  }
  const int weights = static_cast<int>((left + right) & 0xFFFF) +
                      kLeftRegionWeights.sum[RegionIndex(RegionWord<0>(discs, other))] +
                      kRightRegionWeights.sum[RegionIndex(RegionWord<7>(discs, other))];
  return weights + (QuadrantBonusHoldsInAny((left >> 16) | (right & 0xFFFF0000u)) ? 15 : 0);
}

// Frontier: empty squares beside the other colour's discs count for the colour, empty squares
// beside its own against it; enclosed discs are hard to flip. One neighbourhood after the other;
// the fallback where SSE2 is missing.
inline int FrontierScalar(SquareSet other, SquareSet own, SquareSet empty) {
  return squares::CountDifference(empty & squares::Neighbours(other),
                                  empty & squares::Neighbours(own));
}

// The empty squares beside the other colour's discs and those beside the colour's own, as the
// frontier counts them. With SSE2 both sit in one register, the other colour's in the low half,
// and are counted per column at once.
struct FrontierSquares {
#if defined(__SSE2__)
  __m128i pair;
  SquareSet BesideOther() const { return static_cast<SquareSet>(_mm_cvtsi128_si64(pair)); }
  SquareSet BesideOwn() const {
    return static_cast<SquareSet>(_mm_cvtsi128_si64(_mm_unpackhi_epi64(pair, pair)));
  }
  int Difference() const {
#if defined(__wasm_simd128__)
    // WebAssembly counts the squares of every byte in one step.
    const __m128i counts = wasm_i8x16_popcnt(pair);
    return squares::ByteCountDifference(
        static_cast<SquareSet>(_mm_cvtsi128_si64(counts)),
        static_cast<SquareSet>(_mm_cvtsi128_si64(_mm_unpackhi_epi64(counts, counts))));
#else
    // Squares per byte, each byte of both halves at once, then the bytes of each half summed.
    const __m128i ones = _mm_set1_epi8(0x55);
    const __m128i twos = _mm_set1_epi8(0x33);
    const __m128i fours = _mm_set1_epi8(0x0F);
    __m128i counts = _mm_sub_epi8(pair, _mm_and_si128(_mm_srli_epi64(pair, 1), ones));
    counts =
        _mm_add_epi8(_mm_and_si128(counts, twos), _mm_and_si128(_mm_srli_epi64(counts, 2), twos));
    counts = _mm_and_si128(_mm_add_epi8(counts, _mm_srli_epi64(counts, 4)), fours);
    const __m128i sums = _mm_sad_epu8(counts, _mm_setzero_si128());
    return _mm_cvtsi128_si32(sums) - _mm_extract_epi16(sums, 4);
#endif
  }
#else
  SquareSet besideOther;
  SquareSet besideOwn;
  SquareSet BesideOther() const { return besideOther; }
  SquareSet BesideOwn() const { return besideOwn; }
  int Difference() const { return squares::CountDifference(besideOther, besideOwn); }
#endif
};

inline FrontierSquares Beside(SquareSet other, SquareSet own, SquareSet empty) {
#if defined(__SSE2__)
  // Both neighbourhoods at once, the other colour's in the low half.
  const __m128i sets = _mm_set_epi64x(static_cast<long long>(own), static_cast<long long>(other));
  const __m128i lastRow = _mm_set1_epi64x(static_cast<long long>(squares::kRow7));
  const __m128i firstRow = _mm_set1_epi64x(static_cast<long long>(squares::kRow0));
  const __m128i vertical = _mm_or_si128(_mm_slli_epi64(_mm_andnot_si128(lastRow, sets), 1),
                                        _mm_srli_epi64(_mm_andnot_si128(firstRow, sets), 1));
  const __m128i withSets = _mm_or_si128(vertical, sets);
  const __m128i beside = _mm_or_si128(
      vertical, _mm_or_si128(_mm_slli_epi64(withSets, 8), _mm_srli_epi64(withSets, 8)));
  return {_mm_and_si128(beside, _mm_set1_epi64x(static_cast<long long>(empty)))};
#else
  return {empty & squares::Neighbours(other), empty & squares::Neighbours(own)};
#endif
}

inline int Frontier(SquareSet other, SquareSet own, SquareSet empty) {
  return Beside(other, own, empty).Difference();
}

// The score of a position for the colour holding `discs`, against the one holding `other`.
// `frontierOwn` is what counts as the colour's own beside an empty square (its discs, but the
// empty squares themselves when the score is taken for the colour 0), and `legalCorners` the
// number of corners the computer may take.
inline int Score(SquareSet discs, SquareSet other, SquareSet empty, SquareSet frontierOwn,
                 int legalCorners) {
  return 40 * legalCorners + DiscTerms(discs, other) + Frontier(other, frontierOwn, empty);
}

}  // namespace evaluation
