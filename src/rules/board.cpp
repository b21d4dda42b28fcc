// The move rules on the 8 x 8 array of disc values: legality, flipping, counting.
#include "rules/board.h"

#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// Zeroing the bytes empties the board, which holds only while an empty square's value is 0. The
// array is indexed column first, then row.
void CBoard::Reset() {
  std::memset(m_squares, 0, sizeof m_squares);
  m_squares[3][3] = kWhite;
  m_squares[4][4] = kWhite;
  m_squares[4][3] = kBlack;
  m_squares[3][4] = kBlack;
}

// Either way the result is nonzero exactly when the move turns at least one disc; a nonzero flip
// also changes the board.
int CBoard::ScanMove(int column, int row, int colour, int flip) {
  return flip ? ApplyFlips(column, row, colour) : IsLegalMove(column, row, colour);
}

int CBoard::IsLegalMove(int column, int row, int colour) const {
  return FlipsOf(column, row, colour) != 0;
}

// Turns the captured discs but leaves the played square itself empty, unlike PlayMove.
int CBoard::ApplyFlips(int column, int row, int colour) {
  const SquareSet flips = FlipsOf(column, row, colour);
  // Each pass clears the lowest set bit: 1100 becomes 1000, then 0.
  for (SquareSet left = flips; left != 0; left &= left - 1) {
    const int square = squares::Lowest(left);
    m_squares[squares::ColumnOf(square)][squares::RowOf(square)] = colour;
  }
  return flips != 0;
}

// Legality is the caller's to check: on the board, the disc is placed even when nothing turns, so
// a result of 0 does not mean an unchanged board.
SquareSet CBoard::PlayMove(int column, int row, int colour) {
  if (!InBounds(column, row)) return 0;
  const SquareSet flips = FlipsOf(column, row, colour);
  for (SquareSet left = flips; left != 0; left &= left - 1) {
    const int square = squares::Lowest(left);
    m_squares[squares::ColumnOf(square)][squares::RowOf(square)] = colour;
  }
  m_squares[column][row] = colour;
  return flips;
}

int CBoard::Opponent(int colour) {
  if (colour == kBlack) return kWhite;
  if (colour == kWhite) return kBlack;
  return kEmpty;
}

int CBoard::HasLegalMove(int colour) const { return LegalMoves(colour) != 0; }

int CBoard::CountDiscs(int value) const {
  int count = 0;
  for (int column = 0; column < 8; ++column) {
    for (int row = 0; row < 8; ++row) count += m_squares[column][row] == value;
  }
  return count;
}

// Bit n of each set is square n. The SSE2 branch takes the bits in memory order, so it relies on
// 32-bit values and on squares numbered 8 * column + row: (4, 3) is bit 35.
void CBoard::GetColourSets(SquareSet* black, SquareSet* white) const {
  SquareSet blackSet = 0;
  SquareSet whiteSet = 0;
#if defined(__SSE2__)
  // Sixteen values at a time narrowed to bytes, then one bit per byte. The packs saturate, so
  // only a black disc's value gives the byte of black and only a white disc's the byte of white.
  const __m128i* values = reinterpret_cast<const __m128i*>(&m_squares[0][0]);
  const __m128i blackByte = _mm_set1_epi8(static_cast<char>(kBlack));
  const __m128i whiteByte = _mm_set1_epi8(static_cast<char>(kWhite));
  for (int block = 0; block < 4; ++block) {
    const __m128i low = _mm_packs_epi32(_mm_loadu_si128(values + 4 * block),
                                        _mm_loadu_si128(values + 4 * block + 1));
    const __m128i high = _mm_packs_epi32(_mm_loadu_si128(values + 4 * block + 2),
                                         _mm_loadu_si128(values + 4 * block + 3));
    const __m128i bytes = _mm_packs_epi16(low, high);
    // Each block covers two columns: block 2 holds columns 4 and 5, bits 32 to 47.
    const int shift = 16 * block;
    // The mask is widened to SquareSet before the shift, since a shift of 32 or 48 would not fit a
    // 32-bit value.
    blackSet |=
        SquareSet(static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, blackByte))))
        << shift;
    whiteSet |=
        SquareSet(static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, whiteByte))))
        << shift;
  }
#else
  for (int square = 0; square < 64; ++square) {
    const int value = m_squares[squares::ColumnOf(square)][squares::RowOf(square)];
    blackSet |= SquareSet(value == kBlack) << square;
    whiteSet |= SquareSet(value == kWhite) << square;
  }
#endif
  *black = blackSet;
  *white = whiteSet;
}

// An empty result means the move is illegal, whatever the reason. From the starting position,
// black on (2, 3) turns white's (3, 3), enclosed by black's (4, 3).
SquareSet CBoard::FlipsOf(int column, int row, int colour) const {
  if (!InBounds(column, row) || !IsColour(colour)) return 0;
  SquareSet black;
  SquareSet white;
  GetColourSets(&black, &white);
  const int square = squares::Square(column, row);
  // A square holding either colour is taken.
  if ((black | white) & squares::Bit(square)) return 0;
  return colour == kBlack ? squares::Flips(square, black, white)
                          : squares::Flips(square, white, black);
}

// The mover's set goes first, the opponent's second.
SquareSet CBoard::LegalMoves(int colour) const {
  if (!IsColour(colour)) return 0;
  SquareSet black;
  SquareSet white;
  GetColourSets(&black, &white);
  return colour == kBlack ? squares::LegalMoves(black, white) : squares::LegalMoves(white, black);
}
