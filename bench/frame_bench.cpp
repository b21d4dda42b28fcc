// The cost of one composed frame of the game screen: clear, background, 64 sprites, buttons,
// score bar, status line, the level menu when open, and the hand-off to the screen, without the
// frame timer's wait.
#include <benchmark/benchmark.h>

#include "platform/store/file_store.h"
#include "support/game_probe.h"
#include "support/temp_folder.h"

namespace {

// A game in mid-play: some discs down, the flips of the last moves finished.
void SetUpMidGame(CGame& game, FrameDriver& frames) {
  for (const POINT tap : {POINT{106, 78}, POINT{162, 106}, POINT{78, 134}}) {
    game.OnPointerDown(tap);
    game.OnPointerUp(tap);
    frames.UntilIdle();
  }
}

void BM_FrameAtRest(benchmark::State& state) {
  CGame game;
  FrameDriver frames(game);
  SetUpMidGame(game, frames);
  for (auto _ : state) frames.Frame();
}
BENCHMARK(BM_FrameAtRest)->Unit(benchmark::kMicrosecond);

void BM_FrameWithMenuOpen(benchmark::State& state) {
  CGame game;
  FrameDriver frames(game);
  SetUpMidGame(game, frames);
  game.OnPointerDown(POINT{30, 290});  // NEW opens the menu
  for (auto _ : state) frames.Frame();
}
BENCHMARK(BM_FrameWithMenuOpen)->Unit(benchmark::kMicrosecond);

// Frames while discs turn: every new game starts four flips, and is not timed itself.
void TimeFlippingFrames(benchmark::State& state, CGame& game, FrameDriver& frames) {
  int frame = 0;
  for (auto _ : state) {
    if (frame++ % 9 == 0) {
      state.PauseTiming();
      game.NewGame(2);
      state.ResumeTiming();
    }
    frames.Frame();
  }
}

void BM_FrameWhileFlipping(benchmark::State& state) {
  CGame game;
  FrameDriver frames(game);
  TimeFlippingFrames(state, game, frames);
}
BENCHMARK(BM_FrameWhileFlipping)->Unit(benchmark::kMicrosecond);

// The same frames while the game is kept: every new game hands a record to the keeper, whose
// thread writes it to a state folder (file, fsync, rename) while the frames go on.
void BM_FrameWhileFlippingAndKeeping(benchmark::State& state) {
  TempFolder folder;
  CFileGameStore store(folder.Path() + "/korvalo");
  SetGameStore(&store);
  {
    CGame game;
    GameProbe::LoadKeptGame(game);
    FrameDriver frames(game);
    TimeFlippingFrames(state, game, frames);
  }
  SetGameStore(nullptr);
}
BENCHMARK(BM_FrameWhileFlippingAndKeeping)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
