// The time from a game's end to its review shown: the player's last move ends the game, the
// game starts the review on its analysis thread, and the panel beside the screen gets the review
// ready. Seeded random games that end on the player's move, each played from its kept record;
// prints the median and the slowest of the times, and each game's length.
//   review_bench [GAMES]   (default 20)
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <random>
#include <vector>

#include "control/game_record.h"
#include "control/game_status.h"
#include "support/capture_host.h"
#include "support/game_probe.h"
#include "support/memory_store.h"
#include "support/random_game.h"

namespace {

using Clock = std::chrono::steady_clock;

// Notes when the review began (the first panel that shows it working) and when it was ready.
class CTimingHost : public CCaptureHost {
 public:
  void ShowPanel(const HostPanel& panel) override {
    {
      std::lock_guard<std::mutex> guard(m_timesLock);
      if (panel.review == HostReviewState::Working && !m_began) {
        m_began = true;
        m_beganAt = Clock::now();
      }
      if (panel.review == HostReviewState::Ready && m_began && !m_ready) {
        m_ready = true;
        m_readyAt = Clock::now();
      }
    }
    CCaptureHost::ShowPanel(panel);
  }
  double Milliseconds() {
    std::lock_guard<std::mutex> guard(m_timesLock);
    return std::chrono::duration<double, std::milli>(m_readyAt - m_beganAt).count();
  }

 private:
  std::mutex m_timesLock;
  bool m_began = false, m_ready = false;
  Clock::time_point m_beganAt, m_readyAt;
};

// A seeded game whose last move is black's, on a square, and ends it.
std::vector<Move> GameEndingOnBlacksMove(std::mt19937& random) {
  for (;;) {
    const RandomGame game = PlayRandomGame(random, 200, 0);
    const size_t n = game.moves.size();
    if (n % 2 == 1 && game.moves.back() >= 0)
      return std::vector<Move>(game.moves.begin(), game.moves.end());
  }
}

}  // namespace

int main(int argc, char** argv) {
  const int games = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20;
  std::mt19937 random(2027);
  std::vector<double> times;
  for (int g = 0; g < games; ++g) {
    const std::vector<Move> moves = GameEndingOnBlacksMove(random);
    CTimingHost host;
    SetHost(&host);
    CMemoryGameStore store;
    ScopedGameStore scoped(&store);
    GameRecord record;
    record.level = 1;
    record.moves.assign(moves.begin(), moves.end() - 1);
    store.Put(FormatGameRecord(record));
    {
      CGame game;
      GameProbe::LoadKeptGame(game);
      FrameDriver frames(game);
      const Move last = moves.back();
      game.UserMove(squares::ColumnOf(last), squares::RowOf(last));
      frames.UntilIdle();
      const int status = GameProbe::Status(game);
      if (status != StatusYouWon && status != StatusYouLost && status != StatusTie) {
        std::fprintf(stderr, "game %d did not end\n", g);
        return 1;
      }
      if (!host.WaitForPanel([](const HostPanel& p) { return p.review == HostReviewState::Ready; },
                             120000)) {
        std::fprintf(stderr, "game %d: no review within two minutes\n", g);
        return 1;
      }
      times.push_back(host.Milliseconds());
      std::printf("game %2d: %2zu moves, review shown %.0f ms after the end\n", g + 1, moves.size(),
                  times.back());
    }
    SetHost(nullptr);
  }
  std::sort(times.begin(), times.end());
  std::printf("review after the game's end, %d games: median %.0f ms, slowest %.0f ms\n", games,
              times[times.size() / 2], times.back());
  return 0;
}
