// Perft for the engine tool: the number of leaves of the game tree at every depth.
#pragma once

#include <cstdint>
#include <vector>

class CBoard;

namespace engine {

// Leaves at depths 1 to `depth` from `board` with `side` (-1 or +1) to move, element d - 1 for
// depth d. A pass counts as a ply; a game that ends before the depth is one leaf.
std::vector<std::uint64_t> Perft(const CBoard& board, int side, int depth);

}  // namespace engine
