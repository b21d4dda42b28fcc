// Taking the user's turns back and replaying them. A turn is the user's move or PASS with all
// that the computer did after it, so undo always lands where the user is to act.
#include "game/game.h"
#include "platform/core/translate.h"

// The game as it stands now; the caller holds the turn lock.
TurnRecord CGame::CurrentTurn() {
  TurnRecord turn;
  m_board.CopyTo(turn.board);
  turn.status = static_cast<GameStatus>(m_status.load());
  turn.lastColumn = m_lastColumn;
  turn.lastRow = m_lastRow;
  turn.moves = m_moves;
  turn.replyPending = m_replyPending.load() != 0;
  return turn;
}

void CGame::Undo() { StepHistory(&CGameHistory::Undo); }

void CGame::Redo() { StepHistory(&CGameHistory::Redo); }

void CGame::StepHistory(bool (CGameHistory::*step)(TurnRecord*)) {
  if (!m_ready.load()) return;
  if (CloseMenu()) return;  // the key meant the open menu, as any key does
  // While the computer is to reply the turn is its own; never wait behind its search.
  if (m_replyPending.load()) return;
  std::lock_guard<std::mutex> turn(m_turnLock);
  if (m_replyPending.load()) return;
  TurnRecord game = CurrentTurn();
  if (!(m_history.*step)(&game)) return;
  KeepGame();
  game.board.CopyTo(m_board);
  m_moves = game.moves;
  m_status.store(game.status);
  {
    // The position appears at once: a replayed or undone turn does not play its flips again.
    CCriticalSectionGuard sprites(m_spriteLock);
    RefreshSpritesLocked(game.lastColumn, game.lastRow, true);
  }
  ShowTurnState();
  AnnounceStanding(step == &CGameHistory::Undo ? Tr("Move taken back.") : Tr("Move played again."));
}
