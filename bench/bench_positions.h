// The fixed positions the level-6 benches time: the same boards in every build and every run.
#pragma once

#include <vector>

#include "rules/board.h"

// Positions with white (the computer) to move, a legal move and no legal corner, so that every
// one of them runs a real search; reached by seeded, uniformly random moves from the start.
const std::vector<CBoard>& Level6Positions();
