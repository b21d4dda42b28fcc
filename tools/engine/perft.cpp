// Perft on bit sets: one walk of the tree counts the leaves of every depth at once, and the last
// ply is counted from the move set without playing it.
#include "tools/engine/perft.h"

#include "rules/board.h"

namespace engine {
namespace {

// Adds the leaves below a node at `ply` (own to move) to counts[ply .. depth - 1], where
// counts[d - 1] holds depth d.
void Walk(SquareSet own, SquareSet opp, int ply, int depth, std::uint64_t* counts) {
  const SquareSet moves = squares::LegalMoves(own, opp);
  if (moves == 0) {
    if (ply + 1 < depth && squares::LegalMoves(opp, own) == 0) {
      // The game is over: this position is the one leaf at every remaining depth.
      for (int d = ply; d < depth; ++d) ++counts[d];
      return;
    }
    ++counts[ply];  // the pass
    if (ply + 1 < depth) Walk(opp, own, ply + 1, depth, counts);
    return;
  }
  counts[ply] += static_cast<std::uint64_t>(squares::Count(moves));
  if (ply + 1 == depth) return;
  for (SquareSet left = moves; left != 0; left &= left - 1) {
    const int square = squares::Lowest(left);
    const SquareSet flips = squares::Flips(square, own, opp);
    Walk(opp & ~flips, own | flips | squares::Bit(square), ply + 1, depth, counts);
  }
}

}  // namespace

std::vector<std::uint64_t> Perft(const CBoard& board, int side, int depth) {
  std::vector<std::uint64_t> counts(static_cast<std::size_t>(depth), 0);
  if (depth < 1) return counts;
  SquareSet black;
  SquareSet white;
  board.GetColourSets(&black, &white);
  if (side == -1) {
    Walk(black, white, 0, depth, counts.data());
  } else {
    Walk(white, black, 0, depth, counts.data());
  }
  return counts;
}

}  // namespace engine
