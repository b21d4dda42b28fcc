// The cost of keeping the game in progress: a record of about 400 bytes written whole into a fresh
// state folder (new file, fsync, rename, fsync of the folder) and waited for, and the game's own
// share, handing a record over while the writer is busy with the disk. Besides the mean, each
// reports the median, the 99.9th percentile and the slowest step it timed.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "platform/store/file_store.h"
#include "platform/store/game_keeper.h"
#include "support/temp_folder.h"

namespace {

using Clock = std::chrono::steady_clock;

// Records of a game late in play, each a little different, about 400 bytes long.
std::vector<std::string> Records() {
  std::vector<std::string> records;
  for (int i = 0; i < 64; ++i) {
    std::string record = "korvalo game 1\nlevel 4\nmoves";
    for (int move = 0; move < 58; ++move) {
      record += ' ';
      record += static_cast<char>('a' + (move * 7 + i) % 8);
      record += static_cast<char>('1' + (move * 5 + i) % 8);
    }
    record += "\nundone g2 h2 h1\n";
    record.resize(400, '.');
    records.push_back(record);
  }
  return records;
}

double MicrosecondsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::micro>(Clock::now() - start).count();
}

// As the game starts: claims, and reads what was kept (nothing: the folder is new).
bool StartKeeping(CGameKeeper& keeper) {
  std::string text;
  return keeper.Claim() && keeper.Load(&text, 4096) == LoadResult::Nothing;
}

void ReportSpread(benchmark::State& state, std::vector<double>* micros) {
  if (micros->empty()) return;
  std::sort(micros->begin(), micros->end());
  state.counters["median_us"] = (*micros)[micros->size() / 2];
  state.counters["p999_us"] = (*micros)[micros->size() * 999 / 1000];
  state.counters["slowest_us"] = micros->back();
}

// A move's record kept and waited for, as at the shutdown path or in the tests.
void BM_KeepOneGameAndFlush(benchmark::State& state) {
  const std::vector<std::string> records = Records();
  TempFolder temp;
  CFileGameStore store(temp.Path() + "/korvalo");
  CGameKeeper keeper(&store, [](const StoreFailure&) {});
  if (!StartKeeping(keeper)) state.SkipWithError("the store cannot keep games here");
  std::vector<double> micros;
  size_t n = 0;
  for (auto _ : state) {
    const Clock::time_point start = Clock::now();
    keeper.Keep(records[n++ % records.size()]);
    keeper.Flush();
    micros.push_back(MicrosecondsSince(start));
  }
  ReportSpread(state, &micros);
}
BENCHMARK(BM_KeepOneGameAndFlush)->Unit(benchmark::kMicrosecond)->UseRealTime();

// What a completed change costs the game's own thread: the hand-over alone, while the writer
// writes one record after another.
void BM_HandOverWhileTheWriterWrites(benchmark::State& state) {
  const std::vector<std::string> records = Records();
  TempFolder temp;
  CFileGameStore store(temp.Path() + "/korvalo");
  CGameKeeper keeper(&store, [](const StoreFailure&) {});
  if (!StartKeeping(keeper)) state.SkipWithError("the store cannot keep games here");
  std::vector<double> micros;
  size_t n = 0;
  for (auto _ : state) {
    const Clock::time_point start = Clock::now();
    keeper.Keep(records[n++ % records.size()]);
    micros.push_back(MicrosecondsSince(start));
  }
  keeper.Flush();
  ReportSpread(state, &micros);
}
BENCHMARK(BM_HandOverWhileTheWriterWrites)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
