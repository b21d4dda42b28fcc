// Seeded random play from the start, kept where white must search for its move.
#include "bench_positions.h"

#include <random>

namespace {
// Builds the list on the first call by playing seeded random games of varying length and keeping
// the final boards that pass the filter, then hands out the same list on later calls.
constexpr int kPositions = 320;
}  // namespace

const std::vector<CBoard>& Level6Positions() {
  static const std::vector<CBoard> positions = [] {
    std::mt19937 random(20261216u);
    std::vector<CBoard> found;
    while (static_cast<int>(found.size()) < kPositions) {
      const int plies = 2 + static_cast<int>(random() % 55);
      CBoard board;
      board.Reset();
      int side = -1;
      for (int ply = 0; ply < plies; ++ply) {
        SquareSet moves = board.LegalMoves(side);
        if (moves == 0) {
          // A pass uses up a ply, so the loop ends even when neither side can move.
          side = -side;
          continue;
        }
        // Each step clears the lowest set bit: with four moves and a skip of 2, the third is
        // played.
        for (int skip = static_cast<int>(random() % squares::Count(moves)); skip > 0; --skip) {
          moves &= moves - 1;
        }
        const int square = squares::Lowest(moves);
        board.ApplyFlips(square / 8, square % 8, side);
        board.PlaceDisc(square / 8, square % 8, side);
        side = -side;
      }
      const SquareSet whiteMoves = board.LegalMoves(1);
      if (side == 1 && whiteMoves != 0 && (whiteMoves & squares::kCorners) == 0) {
        found.push_back(board);
      }
    }
    return found;
  }();
  return positions;
}
