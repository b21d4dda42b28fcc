// The computer's level-6 move over the benches' fixed positions, timed move by move: median,
// 99th percentile and slowest, in milliseconds of wall time (the fastest of a few rounds per
// position, so that other work on a shared machine counts as little as it can). Built natively
// and for Node alike, so the two can be set side by side in one run; the answers' digest shows
// that both builds chose the same squares with the same numbers of searches and evaluations.
//   level6_times [ROUNDS]
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "ai/computer_player.h"
#include "bench_positions.h"

namespace {

// FNV-1a over the answers, in position order.
struct Digest {
  uint64_t value = 1469598103934665603ull;
  void Add(int number) {
    for (int byte = 0; byte < 4; ++byte) {
      value ^= static_cast<uint64_t>((static_cast<uint32_t>(number) >> (8 * byte)) & 0xFFu);
      value *= 1099511628211ull;
    }
  }
};

}  // namespace

int main(int argc, char** argv) {
  const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
  const std::vector<CBoard>& positions = Level6Positions();
  CComputerPlayer player;
  player.SetColour(1);
  player.SetLevel(6);

  std::vector<double> fastest(positions.size(), 1e300);
  Digest digest;
  for (int round = 0; round < rounds; ++round) {
    for (size_t i = 0; i < positions.size(); ++i) {
      int column = -1;
      int row = -1;
      const auto start = std::chrono::steady_clock::now();
      const int found = player.GetMove(positions[i], &column, &row);
      const std::chrono::duration<double, std::milli> took =
          std::chrono::steady_clock::now() - start;
      fastest[i] = std::min(fastest[i], took.count());
      if (round == 0) {
        for (int number :
             {found, column, row, player.GetSearchCount(), player.GetEvaluationCount()}) {
          digest.Add(number);
        }
      }
    }
  }

  std::vector<double> sorted = fastest;
  std::sort(sorted.begin(), sorted.end());
  const auto at = [&](double fraction) {
    const double last = static_cast<double>(sorted.size() - 1);
    return sorted[static_cast<size_t>(fraction * last + 0.5)];
  };
  std::printf("moves=%zu median_ms=%.3f p99_ms=%.3f max_ms=%.3f answers=%016llx\n", sorted.size(),
              at(0.5), at(0.99), sorted.back(), static_cast<unsigned long long>(digest.value));
  return 0;
}
