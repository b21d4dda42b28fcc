// The move rules on the 8 x 8 array of disc values: legality, flipping, counting.
#include "rules/board.h"

#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// The eight directions in the rules' order: column step outer, row step inner, (0, 0) skipped.
constexpr int kColumnStep[8] = {-1, -1, -1, 0, 0, 1, 1, 1};
constexpr int kRowStep[8] = {-1, 0, 1, -1, 1, -1, 0, 1};

// For every square and direction, how many squares lie between it and the edge.
struct RayLengths {
  unsigned char length[64][8];
};

constexpr RayLengths MakeRayLengths() {
  RayLengths rays{};
  for (int square = 0; square < 64; ++square) {
    for (int direction = 0; direction < 8; ++direction) {
      int column = square / 8 + kColumnStep[direction];
      int row = square % 8 + kRowStep[direction];
      int length = 0;
      while (column >= 0 && column < 8 && row >= 0 && row < 8) {
        ++length;
        column += kColumnStep[direction];
        row += kRowStep[direction];
      }
      rays.length[square][direction] = static_cast<unsigned char>(length);
    }
  }
  return rays;
}

constexpr RayLengths kRays = MakeRayLengths();

// The legality walk of one square, shared by the test (Flip false: stop at the first closed
// line) and the move (Flip true: turn every closed line). Squares is int[8][8], const or not.
template <bool Flip, typename Squares>
int WalkLines(Squares& squares, int column, int row, int colour) {
  if (!CBoard::InBounds(column, row)) return 0;
  const int opp = CBoard::Opponent(colour);
  const int here = squares[column][row];
  if (here == colour || here == opp) return 0;
  const int square = column * 8 + row;
  int result = 0;
  for (int direction = 0; direction < 8; ++direction) {
    const int length = kRays.length[square][direction];
    const int step = kColumnStep[direction] * 8 + kRowStep[direction];
    int run = 0;
    int at = square + step;
    while (run < length && squares[at >> 3][at & 7] == opp) {
      ++run;
      at += step;
    }
    // A run that reaches the edge closes nothing: no own disc caps it.
    if (run == 0 || run == length || squares[at >> 3][at & 7] != colour) continue;
    if constexpr (!Flip) {
      return 1;
    } else {
      for (int flipped = square + step; flipped != at; flipped += step) {
        squares[flipped >> 3][flipped & 7] = colour;
      }
      result = 1;
    }
  }
  return result;
}

}  // namespace

CBoard::CBoard() { std::memset(m_squares, 0, sizeof m_squares); }

CBoard::~CBoard() {}

void CBoard::Reset() {
  std::memset(m_squares, 0, sizeof m_squares);
  m_squares[3][3] = 1;
  m_squares[4][4] = 1;
  m_squares[4][3] = -1;
  m_squares[3][4] = -1;
}

void CBoard::CopyTo(CBoard& destination) const {
  std::memcpy(destination.m_squares, m_squares, sizeof m_squares);
}

int CBoard::InBounds(int column, int row) {
  return column >= 0 && column < 8 && row >= 0 && row < 8;
}

int CBoard::ScanMove(int column, int row, int colour, int flip) {
  return flip ? WalkLines<true>(m_squares, column, row, colour)
              : WalkLines<false>(m_squares, column, row, colour);
}

int CBoard::IsLegalMove(int column, int row, int colour) const {
  return WalkLines<false>(m_squares, column, row, colour);
}

int CBoard::ApplyFlips(int column, int row, int colour) {
  return WalkLines<true>(m_squares, column, row, colour);
}

int CBoard::Opponent(int colour) {
  if (colour == -1) return 1;
  if (colour == 1) return -1;
  return 0;
}

int CBoard::PlaceDisc(int column, int row, int value) {
  if (!InBounds(column, row)) return 0;
  m_squares[column][row] = value;
  return 1;
}

int CBoard::HasLegalMove(int colour) const { return LegalMoves(colour) != 0; }

int CBoard::CountDiscs(int value) const {
  int count = 0;
  for (int column = 0; column < 8; ++column) {
    for (int row = 0; row < 8; ++row) count += m_squares[column][row] == value;
  }
  return count;
}

void CBoard::GetColourSets(SquareSet* black, SquareSet* white) const {
#if defined(__SSE2__)
  // Sixteen values at a time narrowed to bytes, then one bit per byte. The packs saturate, so
  // only a -1 becomes the byte -1 and only a +1 the byte +1.
  const __m128i* values = reinterpret_cast<const __m128i*>(&m_squares[0][0]);
  const __m128i minusOne = _mm_set1_epi8(-1);
  const __m128i one = _mm_set1_epi8(1);
  SquareSet blackSet = 0;
  SquareSet whiteSet = 0;
  for (int block = 0; block < 4; ++block) {
    const __m128i low = _mm_packs_epi32(_mm_loadu_si128(values + 4 * block),
                                        _mm_loadu_si128(values + 4 * block + 1));
    const __m128i high = _mm_packs_epi32(_mm_loadu_si128(values + 4 * block + 2),
                                         _mm_loadu_si128(values + 4 * block + 3));
    const __m128i bytes = _mm_packs_epi16(low, high);
    const int shift = 16 * block;
    blackSet |= SquareSet(static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, minusOne))))
                << shift;
    whiteSet |= SquareSet(static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, one))))
                << shift;
  }
  *black = blackSet;
  *white = whiteSet;
#else
  SquareSet blackSet = 0;
  SquareSet whiteSet = 0;
  for (int column = 0; column < 8; ++column) {
    for (int row = 0; row < 8; ++row) {
      blackSet |= SquareSet(m_squares[column][row] == -1) << (column * 8 + row);
      whiteSet |= SquareSet(m_squares[column][row] == 1) << (column * 8 + row);
    }
  }
  *black = blackSet;
  *white = whiteSet;
#endif
}

SquareSet CBoard::LegalMoves(int colour) const {
  // Only -1 and +1 have moves: any other colour has the opponent 0, and no line of empty
  // squares can end on a disc of that colour.
  if (colour != -1 && colour != 1) return 0;
  SquareSet black;
  SquareSet white;
  GetColourSets(&black, &white);
  return colour == -1 ? squares::LegalMoves(black, white) : squares::LegalMoves(white, black);
}
