// What the game tells its host about itself after every change, for the player to read beside
// the screen: the level, the discs, whether undo and redo can act, whether the computer thinks,
// whether the game stands still and whether it is kept; the board as the screen shows it, and
// the keyboard's cursor.
#include "control/announcements.h"
#include "game/game.h"
#include "rules/colour.h"

template <class Change>
void CGame::ChangeShownState(Change change) {
  {
    std::lock_guard<std::mutex> guard(m_stateLock);
    HostGameState next = m_shownState;
    change(&next);
    if (m_stateShown && next == m_shownState) return;
    m_shownState = next;
    m_stateShown = true;
    ::ShowGameState(next);
  }
  // Beside the screen the same change shows in the panel.
  ShowPanelNow();
}

void CGame::ShowTurnState() {
  // While the computer is to reply the turn is its own: undo and redo wait for it.
  const bool thinking = m_replyPending.load() != 0;
  const HostGameState before = ShownState();
  for (int square = 0; square < 64; ++square) {
    if (before.squares[square] !=
        m_board.GetDisc(squares::ColumnOf(square), squares::RowOf(square))) {
      BoardChanged();
      break;
    }
  }
  ChangeShownState([&](HostGameState* state) {
    m_shownTurned = m_lastTurned;  // under the state's lock, as the state itself
    state->level = m_computer.GetLevel();
    state->black = m_board.CountDiscs(kBlack);
    state->white = m_board.CountDiscs(kWhite);
    state->canUndo = !thinking && m_history.CanUndo();
    state->canRedo = !thinking && m_history.CanRedo();
    state->thinking = thinking;
    for (int square = 0; square < 64; ++square) {
      state->squares[square] = m_board.GetDisc(squares::ColumnOf(square), squares::RowOf(square));
    }
    // While the computer is to reply the player may move nowhere, whatever dots still show.
    state->hints = thinking ? 0 : m_board.LegalMoves(UserColour());
    state->lastMove = m_lastColumn >= 0 ? squares::Square(m_lastColumn, m_lastRow) : kHostNoSquare;
    WordState(state);
  });
}

void CGame::RewordState() { ChangeShownState(WordState); }

void CGame::ShowPaused(bool paused) {
  ChangeShownState([&](HostGameState* state) { state->paused = paused; });
}

void CGame::ShowKeeping() {
  // Read inside the shown state's lock: whichever thread comes last shows the newest answer.
  ChangeShownState([&](HostGameState* state) {
    state->keeping = m_keeper.Keeps() && !m_keeper.LastSaveFailed();
  });
}

void CGame::ShowCursor() {
  const int cursor = m_cursor.load();
  ChangeShownState([&](HostGameState* state) { state->cursor = cursor; });
  if (cursor < 0) return;
  // Said from the board as the screen shows it: never waiting for the computer's search.
  SayToPlayer(ShownState().squareWords[cursor], SayKind::Cursor);
}

// The shown state holds the board as the screen has it, so the questions are answered at once,
// never waiting behind the computer's search for the turn lock.
HostGameState CGame::ShownState(SquareSet* lastTurned) {
  std::lock_guard<std::mutex> guard(m_stateLock);
  if (lastTurned != nullptr) *lastTurned = m_shownTurned;
  return m_shownState;
}
