// Starting weights, set by hand; tools/analysis/fit_weights.cpp writes the fitted ones here.
#include "analysis/estimate.h"

namespace analysis {
namespace {

constexpr Weights MakeWeights() {
  Weights weights{};
  for (auto& w : weights) {
    w[kParity] = 256;
    w[kMobility] = 256;
    w[kCornerMoves] = 512;
    w[kCorners] = 1536;
    w[kXSquares] = -1024;
    w[kCSquares] = -512;
    w[kEdges] = 128;
    w[kPotential] = 128;
    w[kFrontier] = -128;
    w[kStable] = 384;
    w[kDiscs] = 64;
  }
  return weights;
}

}  // namespace

const Weights kWeights = MakeWeights();

}  // namespace analysis
