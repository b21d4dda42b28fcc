// Helpers of the game tests.
#include "support/game_probe.h"

#include <cstring>

#include "platform/host/screen.h"

void GameProbe::SetBoard(CGame& g, const char* rows) {
  std::lock_guard<std::mutex> turn(g.m_turnLock);
  for (int row = 0; row < 8; ++row) {
    for (int column = 0; column < 8; ++column) {
      const char c = rows[row * 8 + column];
      g.m_board.PlaceDisc(column, row, c == 'X' ? -1 : c == 'O' ? 1 : 0);
    }
  }
}

bool GameProbe::Animating(CGame& g) { return g.SpritesAnimating(); }

FrameDriver::FrameDriver(CGame& game) : m_game(game) {
  m_kernel.SkipSleeps(true);
  Screen_Reset();
  GameProbe::OpenDisplay(game);
  game.RenderFrame();
}

FrameDriver::~FrameDriver() = default;

int FrameDriver::UntilIdle(int limit) {
  int frames = 0;
  while (frames < limit && (GameProbe::Animating(m_game) || GameProbe::ReplyPending(m_game))) {
    m_game.RenderFrame();
    ++frames;
  }
  return frames;
}
