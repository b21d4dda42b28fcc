// Figures of the analysis engine, on one core, in wall time (the machine should be otherwise
// idle). Built natively and for Node alike; each figure line ends with a digest of the answers,
// so that the two builds can be seen to agree.
//   analysis_figures set [FILE]   the public endgame test set (bench/data/endgame_set.txt):
//                                 each position's time and nodes, checked against its known
//                                 margin, and the total
//   analysis_figures twenty [N]   N positions of 20 empty squares from played games (40):
//                                 median and slowest time per position
//   analysis_figures parts [N]    the same positions solved with each part of the solver
//                                 turned off in turn: what each part is worth
//   analysis_figures estimate [N] N positions of 22 to 26 empty squares from played games
//                                 (200), solved exactly (on every core): the estimate's median
//                                 error in discs, the share of its moves within 2 discs of the
//                                 best, and its time
//   analysis_figures review [N]   N whole played games reviewed with the default budget (10):
//                                 median and slowest time per game
// "Played games" are games of the computer player against itself from a seeded generator
// (tools/analysis/played_games.h), another seed than the weights were fitted on.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "analysis/analysis.h"
#include "analysis/bits.h"
#include "analysis/solver.h"
#include "tools/analysis/played_games.h"

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point since) {
  return std::chrono::duration<double>(Clock::now() - since).count();
}

// FNV-1a over the answers, in order.
struct Digest {
  std::uint64_t value = 1469598103934665603ull;
  void Add(int number) {
    for (int byte = 0; byte < 4; ++byte) {
      value ^=
          static_cast<std::uint64_t>((static_cast<std::uint32_t>(number) >> (8 * byte)) & 0xFFu);
      value *= 1099511628211ull;
    }
  }
};

double Median(std::vector<double> values) {
  if (values.empty()) return 0.0;
  std::sort(values.begin(), values.end());
  const std::size_t middle = values.size() / 2;
  return values.size() % 2 != 0 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// Positions with `low` to `high` empty squares, the side to move able to move, one a game,
// from played games of the seed.
std::vector<GamePosition> PlayedPositions(unsigned seed, int count, int low, int high) {
  std::mt19937 random(seed);
  std::vector<GamePosition> positions;
  while (static_cast<int>(positions.size()) < count) {
    const int wanted = low + static_cast<int>(random() % static_cast<unsigned>(high - low + 1));
    for (const GamePosition& position : played::PositionsOf(played::PlayGame(random))) {
      if (position.board.CountDiscs(kEmpty) == wanted &&
          position.board.LegalMoves(position.side) != 0) {
        positions.push_back(position);
        break;
      }
    }
  }
  return positions;
}

struct Solved {
  int margin = 0;
  Move move = kPass;
  std::uint64_t nodes = 0;
  double seconds = 0.0;
};

Solved SolveTimed(const GamePosition& position, const analysis::SolverOptions& options) {
  analysis::CSolver solver(options);
  Solved solved;
  const Clock::time_point start = Clock::now();
  solver.Solve(analysis::DiscsOf(position), -64, 64, &solved.margin, &solved.move);
  solved.seconds = Seconds(start);
  solved.nodes = solver.Nodes();
  return solved;
}

int Count(int argc, char** argv, int fallback) {
  return argc > 2 ? std::max(1, std::atoi(argv[2])) : fallback;
}

int SetFigures(const char* path) {
  std::ifstream in(path);
  if (!in) {
    std::fprintf(stderr, "analysis_figures: cannot read %s\n", path);
    return 2;
  }
  std::string line;
  double total = 0.0;
  std::uint64_t nodes = 0;
  int wrong = 0;
  int count = 0;
  Digest digest;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    GamePosition position;
    for (int i = 0; i < 64; ++i) {
      const char c = line[static_cast<std::size_t>(i)];
      position.board.PlaceDisc(i % 8, i / 8, c == 'X' ? kBlack : c == 'O' ? kWhite : kEmpty);
    }
    position.side = line[65] == 'X' ? kBlack : kWhite;
    std::istringstream rest(line.substr(line.find(';') + 1));
    std::string number;
    int expected = 0;
    rest >> number >> expected;
    const Solved solved = SolveTimed(position, analysis::SolverOptions());
    total += solved.seconds;
    nodes += solved.nodes;
    ++count;
    wrong += solved.margin != expected;
    digest.Add(solved.margin);
    std::printf("%s empties=%d margin=%+d%s nodes=%llu seconds=%.3f\n", number.c_str(),
                position.board.CountDiscs(kEmpty), solved.margin,
                solved.margin == expected ? "" : " WRONG",
                static_cast<unsigned long long>(solved.nodes), solved.seconds);
  }
  std::printf("set positions=%d wrong=%d total_seconds=%.2f nodes=%llu answers=%016llx\n", count,
              wrong, total, static_cast<unsigned long long>(nodes),
              static_cast<unsigned long long>(digest.value));
  return wrong == 0 ? 0 : 1;
}

int TwentyFigures(int count) {
  std::vector<double> times;
  std::vector<double> nodes;
  Digest digest;
  for (const GamePosition& position : PlayedPositions(2020, count, 20, 20)) {
    const Solved solved = SolveTimed(position, analysis::SolverOptions());
    times.push_back(solved.seconds);
    nodes.push_back(static_cast<double>(solved.nodes));
    digest.Add(solved.margin);
  }
  std::printf(
      "twenty positions=%d median_seconds=%.4f max_seconds=%.4f median_nodes=%.0f "
      "answers=%016llx\n",
      count, Median(times), *std::max_element(times.begin(), times.end()), Median(nodes),
      static_cast<unsigned long long>(digest.value));
  return 0;
}

int PartsFigures(int count) {
  const std::vector<GamePosition> positions = PlayedPositions(2020, count, 20, 20);
  struct Part {
    const char* name;
    bool analysis::SolverOptions::*flag;
  };
  const Part kParts[] = {
      {"none_off", nullptr},
      {"table_off", &analysis::SolverOptions::table},
      {"fastest_first_off", &analysis::SolverOptions::fastestFirst},
      {"shallow_order_off", &analysis::SolverOptions::shallowOrder},
      {"null_windows_off", &analysis::SolverOptions::nullWindows},
      {"last_moves_off", &analysis::SolverOptions::lastMoves},
      {"stability_off", &analysis::SolverOptions::stability},
      {"aspiration_off", &analysis::SolverOptions::aspiration},
  };
  for (const Part& part : kParts) {
    analysis::SolverOptions options;
    if (part.flag != nullptr) options.*part.flag = false;
    double seconds = 0.0;
    std::uint64_t nodes = 0;
    for (const GamePosition& position : positions) {
      const Solved solved = SolveTimed(position, options);
      seconds += solved.seconds;
      nodes += solved.nodes;
    }
    std::printf("parts %s positions=%d total_seconds=%.3f nodes=%llu\n", part.name, count, seconds,
                static_cast<unsigned long long>(nodes));
  }
  return 0;
}

int EstimateFigures(int count) {
  const std::vector<GamePosition> positions = PlayedPositions(2226, count, 22, 26);
  const analysis::Budget budget;
  const std::atomic<bool> stop{false};
  // The estimates first, timed one by one on this thread.
  std::vector<analysis::Answer> estimates;
  std::vector<double> times;
  for (const GamePosition& position : positions) {
    const Clock::time_point start = Clock::now();
    estimates.push_back(analysis::BestMove(position, budget, stop));
    times.push_back(Seconds(start));
  }
  // Then the truth, on every core: the position's exact value and that of the estimate's move.
  std::vector<int> exact(positions.size());
  std::vector<int> chosen(positions.size());
  std::atomic<int> next{0};
  std::vector<std::thread> workers;
#if defined(__EMSCRIPTEN__)
  const unsigned cores = 0;  // Node's build has no threads to spare: the truth on this one
#else
  const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
#endif
  const auto solveTruth = [&] {
    for (int i = next++; i < static_cast<int>(positions.size()); i = next++) {
      const GamePosition& position = positions[static_cast<std::size_t>(i)];
      exact[static_cast<std::size_t>(i)] = analysis::Solve(position).best.margin;
      GamePosition after = position;
      const Move move = estimates[static_cast<std::size_t>(i)].best.move;
      after.board.PlayMove(squares::ColumnOf(move), squares::RowOf(move), position.side);
      after.side = -position.side;
      chosen[static_cast<std::size_t>(i)] = -analysis::Solve(after).best.margin;
    }
  };
  for (unsigned t = 1; t < std::min(cores, 6u); ++t) workers.emplace_back(solveTruth);
  solveTruth();
  for (std::thread& worker : workers) worker.join();
  std::vector<double> errors;
  int good = 0;
  Digest digest;
  for (std::size_t i = 0; i < positions.size(); ++i) {
    errors.push_back(std::abs(estimates[i].best.margin - exact[i]));
    good += exact[i] - chosen[i] <= 2;
    digest.Add(estimates[i].best.margin);
    digest.Add(estimates[i].best.move);
  }
  std::printf(
      "estimate positions=%d depth=%d median_error_discs=%.1f good_moves_percent=%.1f "
      "median_seconds=%.4f max_seconds=%.4f answers=%016llx\n",
      count, budget.estimateDepth, Median(errors), 100.0 * good / count, Median(times),
      *std::max_element(times.begin(), times.end()), static_cast<unsigned long long>(digest.value));
  return 0;
}

int ReviewFigures(int count) {
  std::mt19937 random(4242);
  const analysis::Budget budget;
  const std::atomic<bool> stop{false};
  std::vector<double> times;
  Digest digest;
  for (int game = 0; game < count; ++game) {
    const std::vector<Move> moves = played::PlayGame(random);
    analysis::GameReview review;
    const Clock::time_point start = Clock::now();
    analysis::ReviewGame(moves, budget, stop, nullptr, &review);
    times.push_back(Seconds(start));
    for (const analysis::MoveReview& move : review.moves) digest.Add(move.value);
    digest.Add(review.turning);
  }
  std::printf(
      "review games=%d exact_from_empties=%d depth=%d median_seconds=%.3f "
      "max_seconds=%.3f answers=%016llx\n",
      count, budget.exactFromEmpties, budget.estimateDepth, Median(times),
      *std::max_element(times.begin(), times.end()), static_cast<unsigned long long>(digest.value));
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string what = argc > 1 ? argv[1] : "";
  if (what == "set") return SetFigures(argc > 2 ? argv[2] : KORVALO_ENDGAME_SET);
  if (what == "twenty") return TwentyFigures(Count(argc, argv, 40));
  if (what == "parts") return PartsFigures(Count(argc, argv, 20));
  if (what == "estimate") return EstimateFigures(Count(argc, argv, 200));
  if (what == "review") return ReviewFigures(Count(argc, argv, 10));
  std::fprintf(stderr,
               "usage: analysis_figures set [FILE] | twenty [N] | parts [N] | "
               "estimate [N] | review [N]\n");
  return 2;
}
