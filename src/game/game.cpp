// Construction and destruction of the game object.
#include "game/game.h"

#include "control/game_status.h"

CGame::CGame()
    : m_firstFrame(1),
      m_thread(nullptr),
      m_running(0),
      m_paused(0),
      m_replyPending(0),
      m_menuOpen(0),
      m_status(StatusLevel),
      m_levelText(L"Level 2"),
      m_ready(0) {
  m_computer.SetLevel(2);
}

// The render thread ends before any member goes.
CGame::~CGame() {
  Stop();
  CloseHandle(m_thread);
}
