// The computer's level-6 move, plain engine against ours, over a fixed set of positions from
// seeded random play: time per move (median, 99th percentile, max) and searches per second.
// Each run also checks that ours picks the same square with the same numbers of searches and
// evaluations as the plain engine. Times are the thread's own CPU time, so that other work on a
// shared machine does not count against a move.
#include <benchmark/benchmark.h>
#include <time.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "ai/computer_player.h"
#include "baseline.h"
#include "bench_positions.h"
#include "rules/board.h"

namespace {

constexpr int kLevel = 6;

struct Answer {
  int found;
  int column;
  int row;
  int searches;
  int evaluations;
  bool operator==(const Answer& other) const {
    return found == other.found && column == other.column && row == other.row &&
           searches == other.searches && evaluations == other.evaluations;
  }
};

struct OurEngine {
  CComputerPlayer player;
  OurEngine() {
    player.SetColour(1);
    player.SetLevel(kLevel);
  }
  Answer Move(const CBoard& board) {
    Answer answer{0, -1, -1, 0, 0};
    answer.found = player.GetMove(board, &answer.column, &answer.row);
    answer.searches = player.GetSearchCount();
    answer.evaluations = player.GetEvaluationCount();
    return answer;
  }
};

struct PlainEngine {
  baseline::ComputerPlayer player{1, kLevel};
  Answer Move(const CBoard& position) {
    baseline::Board board;
    for (int column = 0; column < 8; ++column) {
      for (int row = 0; row < 8; ++row) board.PlaceDisc(column, row, position.GetDisc(column, row));
    }
    Answer answer{0, -1, -1, 0, 0};
    answer.found = player.ChooseMove(board, &answer.column, &answer.row);
    answer.searches = player.GetSearchCount();
    answer.evaluations = player.GetEvaluationCount();
    return answer;
  }
};

double ThreadSeconds() {
  timespec now;
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

const std::vector<Answer>& PlainAnswers() {
  static const std::vector<Answer> answers = [] {
    PlainEngine engine;
    std::vector<Answer> all;
    for (const CBoard& board : Level6Positions()) all.push_back(engine.Move(board));
    return all;
  }();
  return answers;
}

template <typename Engine>
void BM_Level6Move(benchmark::State& state) {
  const std::vector<CBoard>& positions = Level6Positions();
  const std::vector<Answer>& expected = PlainAnswers();
  Engine engine;
  std::vector<double> milliseconds;
  std::int64_t searches = 0;
  double seconds = 0;
  for (auto _ : state) {
    for (std::size_t i = 0; i < positions.size(); ++i) {
      const double start = ThreadSeconds();
      const Answer answer = engine.Move(positions[i]);
      const double elapsed = ThreadSeconds() - start;
      if (!(answer == expected[i])) {
        state.SkipWithError("the move or its numbers of searches and evaluations differ");
        return;
      }
      milliseconds.push_back(elapsed * 1000.0);
      seconds += elapsed;
      searches += answer.searches;
    }
  }
  std::sort(milliseconds.begin(), milliseconds.end());
  const auto at = [&](double fraction) {
    const double last = static_cast<double>(milliseconds.size() - 1);
    return milliseconds[static_cast<std::size_t>(fraction * last + 0.5)];
  };
  state.counters["moves"] = static_cast<double>(milliseconds.size());
  state.counters["median_ms"] = at(0.5);
  state.counters["p99_ms"] = at(0.99);
  state.counters["max_ms"] = milliseconds.back();
  state.counters["searches_per_s"] = static_cast<double>(searches) / seconds;
}

BENCHMARK_TEMPLATE(BM_Level6Move, PlainEngine)
    ->Name("Level6Move/plain")
    ->Iterations(1)
    ->Unit(benchmark::kSecond);
BENCHMARK_TEMPLATE(BM_Level6Move, OurEngine)
    ->Name("Level6Move/ours")
    ->Iterations(3)
    ->Unit(benchmark::kSecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  // The positions and the plain engine's answers are set up before any timing starts.
  PlainAnswers();
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
