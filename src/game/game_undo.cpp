// Taking the user's turns back and replaying them. A turn is the user's move or PASS with all
// that the computer did after it, so undo always lands where the user is to act.
#include "control/announcements.h"
#include "game/game.h"
#include "platform/core/translate.h"

// The game as it stands now; the caller holds the turn lock.
TurnRecord CGame::CurrentTurn() {
  TurnRecord turn;
  m_board.CopyTo(turn.board);
  turn.status = static_cast<GameStatus>(m_status.load());
  turn.lastColumn = m_lastColumn;
  turn.lastRow = m_lastRow;
  turn.lastTurned = m_lastTurned;
  turn.moves = m_moves;
  turn.replyPending = m_replyPending.load() != 0;
  return turn;
}

void CGame::Undo() { StepHistory(&CGameHistory::Undo); }

void CGame::Redo() { StepHistory(&CGameHistory::Redo); }

void CGame::StepHistory(bool (CGameHistory::*step)(TurnRecord*)) {
  if (!m_ready.load()) return;
  if (CloseMenuUnchosen()) return;  // the key meant the open menu, as any key does
  // While the computer is to reply the turn is its own; never wait behind its search.
  if (m_replyPending.load()) return Refuse(ThinkingAnswer());
  std::lock_guard<std::mutex> turn(m_turnLock);
  if (m_replyPending.load()) return Refuse(ThinkingAnswer());
  TurnRecord game = CurrentTurn();
  const bool undo = step == &CGameHistory::Undo;
  if (!(m_history.*step)(&game)) return Refuse(NothingToStepAnswer(undo));
  // A game with a move taken back counts apart in the statistics.
  m_helped = true;
  // The position appears at once: a replayed or undone turn does not play its flips again.
  ShowHistoryTurn(game);
  AnnounceStanding(undo ? Tr("Move taken back.") : Tr("Move played again."));
}
