// What the game tells its host about itself after every change, for the player to read beside
// the screen: the level, the discs, whether undo and redo can act, whether the computer thinks,
// whether the game stands still and whether it is kept.
#include "game/game.h"
#include "rules/colour.h"

template <class Change>
void CGame::ChangeShownState(Change change) {
  std::lock_guard<std::mutex> guard(m_stateLock);
  HostGameState next = m_shownState;
  change(&next);
  if (m_stateShown && next == m_shownState) return;
  m_shownState = next;
  m_stateShown = true;
  ::ShowGameState(next);
}

void CGame::ShowTurnState() {
  // While the computer is to reply the turn is its own: undo and redo wait for it.
  const bool thinking = m_replyPending.load() != 0;
  ChangeShownState([&](HostGameState* state) {
    state->level = m_computer.GetLevel();
    state->black = m_board.CountDiscs(kBlack);
    state->white = m_board.CountDiscs(kWhite);
    state->canUndo = !thinking && m_history.CanUndo();
    state->canRedo = !thinking && m_history.CanRedo();
    state->thinking = thinking;
  });
}

void CGame::ShowPaused(bool paused) {
  ChangeShownState([&](HostGameState* state) { state->paused = paused; });
}

void CGame::ShowKeeping(bool keeping) {
  ChangeShownState([&](HostGameState* state) { state->keeping = keeping; });
}
