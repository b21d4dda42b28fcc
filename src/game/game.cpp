// Construction and destruction of the game object, and the first game's set-up.
#include "game/game.h"

#include "control/announcements.h"
#include "control/game_status.h"
#include "rules/colour.h"

namespace {
// The level of the program's first game; later games take the level chosen in the menu.
const int kFirstLevel = 2;
}  // namespace

CGame::CGame()
    : m_firstFrame(1),
      m_thread(nullptr),
      m_running(0),
      m_paused(0),
      m_replyPending(0),
      m_menuOpen(0),
      m_status(StatusLevel),
      m_levelText(LevelMessage(kFirstLevel)),
      m_levelTextLevel(kFirstLevel),
      m_ready(0) {
  m_computer.SetLevel(kFirstLevel);
  // A save that fails (a full disk) says "game not kept" until one works again.
  m_keeper.WatchSaves([this] { ShowKeeping(); });
}

// The render thread ends before any member goes.
CGame::~CGame() {
  Stop();
  // The analysis's jobs tell the host too: they end before the game goes.
  m_reviewThread.Stop();
  m_hintThread.Stop();
  CloseHandle(m_thread);
}

// The first game: the board at the start, the computer playing white, the user black; or the
// game kept when the program last ended, unless the player quit it.
void CGame::SetUpFirstGame() {
  {
    // What the player kept is read by now (Start reads it while this thread first waits).
    std::unique_lock<std::mutex> reading(m_startReadLock);
    m_startRead.wait(reading, [this] { return !m_startReading; });
  }
  std::lock_guard<std::mutex> turn(m_turnLock);
  m_board.Reset();
  m_moves = MoveCounts();
  m_computer.SetColour(CBoard::Opponent(kBlack));
  CDiscSprite::LoadImages();
  // The player's settings come before the first picture and the first word.
  if (!m_settingsRead) m_settings = LoadSettings();
  m_soundOn.store(m_settings.sound);
  m_speechOn.store(m_settings.speech);
  m_highContrast.store(m_settings.highContrast);
  if (m_keptGameFound) {
    RestoreKeptGame();
  } else {
    ResetAndRefreshSprites();
  }
  // Ready before the host hears of the game: a player who answers the first board at once (the
  // page's sound switch, a key) is heard. Input that must wait for the board waits for the turn
  // lock, held until the set-up is done.
  m_ready.store(1);
  ShowTurnState();
  m_toldLeader.store(Leader(m_board));  // the kept game's words hold the score
  SayToPlayer(m_keptGameFound
                  ? KeptGameAnnouncement(m_computer.GetLevel(), m_status.load(), m_board)
                  : NewGameAnnouncement(m_computer.GetLevel()));
}
