// Fits the analysis's evaluation: for each number of empty squares, the weights of the features
// (src/analysis/estimate.h) that best give the final margin in discs, by least squares.
//
// The positions come from seeded games of the computer player against itself
// (tools/analysis/played_games.h). Each is labelled with its value: exact, by the solver, where
// it has at most --exact empty squares; beyond, by a search a few plies deep whose leaves use
// the weights already fitted for fewer empty squares (so the fit goes from the end of the game
// back to its start). Writes src/analysis/weights.cpp's text to standard output.
//
//   korvalo-fit-weights [--games N] [--exact E] [--threads T] > src/analysis/weights.cpp
//
// The same options give the same weights on every machine.
#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "analysis/bits.h"
#include "analysis/estimate.h"
#include "analysis/solver.h"
#include "tools/analysis/played_games.h"

namespace {

struct Sample {
  analysis::Discs discs;
  int empties = 0;
  int label = 0;
};

// Runs job(i) for i in [0, count) on `threads` threads.
template <typename Job>
void Parallel(int count, int threads, const Job& job) {
  std::atomic<int> next{0};
  std::vector<std::thread> workers;
  for (int t = 0; t < threads; ++t) {
    workers.emplace_back([&] {
      for (int i = next++; i < count; i = next++) job(i);
    });
  }
  for (std::thread& worker : workers) worker.join();
}

// Solves the normal equations (A + ridge) w = b by Gaussian elimination with pivoting.
std::vector<double> LeastSquares(const std::vector<std::vector<double>>& rows,
                                 const std::vector<double>& targets, double ridge) {
  const int n = analysis::kFeatureCount;
  std::vector<std::vector<double>> a(n, std::vector<double>(n + 1, 0.0));
  for (std::size_t r = 0; r < rows.size(); ++r) {
    for (int i = 0; i < n; ++i) {
      for (int j = 0; j < n; ++j) a[i][j] += rows[r][i] * rows[r][j];
      a[i][n] += rows[r][i] * targets[r];
    }
  }
  for (int i = 0; i < n; ++i) a[i][i] += ridge * static_cast<double>(rows.size());
  for (int col = 0; col < n; ++col) {
    int pivot = col;
    for (int r = col + 1; r < n; ++r) {
      if (std::fabs(a[r][col]) > std::fabs(a[pivot][col])) pivot = r;
    }
    std::swap(a[col], a[pivot]);
    if (std::fabs(a[col][col]) < 1e-12) continue;
    for (int r = 0; r < n; ++r) {
      if (r == col) continue;
      const double factor = a[r][col] / a[col][col];
      for (int c = col; c <= n; ++c) a[r][c] -= factor * a[col][c];
    }
  }
  std::vector<double> w(n, 0.0);
  for (int i = 0; i < n; ++i) w[i] = std::fabs(a[i][i]) < 1e-12 ? 0.0 : a[i][n] / a[i][i];
  return w;
}

int Option(int argc, char** argv, const char* name, int fallback) {
  for (int i = 1; i + 1 < argc; ++i) {
    if (std::strcmp(argv[i], name) == 0) return std::atoi(argv[i + 1]);
  }
  return fallback;
}

}  // namespace

int main(int argc, char** argv) {
  const int games = Option(argc, argv, "--games", 3000);
  const int exactUpTo = Option(argc, argv, "--exact", 18);
  const int threads = std::max(1, Option(argc, argv, "--threads", 6));

  // The games, one generator for all of them so that the set is the same on every run.
  std::mt19937 random(20270104);
  std::vector<std::vector<Sample>> byEmpties(61);
  for (int g = 0; g < games; ++g) {
    for (const GamePosition& position : played::PositionsOf(played::PlayGame(random))) {
      if (GameHasEnded(position.board)) continue;
      Sample sample;
      sample.discs = analysis::DiscsOf(position);
      sample.empties = analysis::EmptyCount(sample.discs);
      byEmpties[static_cast<std::size_t>(sample.empties)].push_back(sample);
    }
  }
  std::fprintf(stderr, "%d games\n", games);

  analysis::Weights weights = analysis::kWeights;
  for (int empties = 0; empties <= 60; ++empties) {
    std::vector<Sample>& samples = byEmpties[static_cast<std::size_t>(empties)];
    // The labels of this number of empty squares; those of fewer are already fitted.
    const int depth = empties <= exactUpTo ? 0 : empties <= 40 ? 3 : 2;
    Parallel(static_cast<int>(samples.size()), threads, [&](int i) {
      Sample& sample = samples[static_cast<std::size_t>(i)];
      analysis::SolverOptions options;
      options.tableBits = 14;
      analysis::CSolver solver(options);
      Move best = kPass;
      if (depth == 0) {
        solver.Solve(sample.discs, -64, 64, &sample.label, &best);
      } else {
        analysis::CEstimator estimator(&solver, weights);
        estimator.Search(sample.discs, depth, &sample.label, &best);
      }
    });
    // Fitted on the positions of this number of empty squares and of one fewer, which smooths
    // the weights from one number to the next.
    std::vector<std::vector<double>> rows;
    std::vector<double> targets;
    for (int e = std::max(0, empties - 1); e <= empties; ++e) {
      for (const Sample& sample : byEmpties[static_cast<std::size_t>(e)]) {
        const analysis::Features f = analysis::FeaturesOf(sample.discs);
        rows.emplace_back(f.begin(), f.end());
        targets.push_back(sample.label);
      }
    }
    if (rows.size() < 50) continue;  // too few to fit: the starting weights stay
    const std::vector<double> w = LeastSquares(rows, targets, 1e-3);
    double error = 0.0;
    for (std::size_t r = 0; r < rows.size(); ++r) {
      double value = 0.0;
      for (int i = 0; i < analysis::kFeatureCount; ++i) value += w[i] * rows[r][i];
      error += std::fabs(value - targets[r]);
    }
    for (int i = 0; i < analysis::kFeatureCount; ++i) {
      weights[static_cast<std::size_t>(empties)][i] =
          static_cast<int>(std::lround(w[i] * analysis::kWeightScale));
    }
    std::fprintf(stderr, "empties %2d: %5zu positions, depth %d, mean error %.2f discs\n", empties,
                 rows.size(), depth, error / static_cast<double>(rows.size()));
  }

  std::printf(
      "// The evaluation's weights, in 1/256 discs, for each number of empty squares (0 to 60)\n"
      "// and each feature in the order of analysis::Feature. Written by tools/analysis/\n"
      "// fit_weights.cpp (korvalo-fit-weights --games %d --exact %d); make them again with\n"
      "//   build/korvalo-fit-weights > src/analysis/weights.cpp\n"
      "#include \"analysis/estimate.h\"\n\n"
      "namespace analysis {\n\n"
      "// clang-format off\n"
      "const Weights kWeights = {{\n",
      games, exactUpTo);
  for (int e = 0; e <= 60; ++e) {
    std::printf("    {{");
    for (int i = 0; i < analysis::kFeatureCount; ++i) {
      std::printf("%s%d", i == 0 ? "" : ", ", weights[static_cast<std::size_t>(e)][i]);
    }
    std::printf("}},  // %d\n", e);
  }
  std::printf("}};\n// clang-format on\n\n}  // namespace analysis\n");
  return 0;
}
