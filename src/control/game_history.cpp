// Two stacks of games: undo moves the game now onto the redo stack, redo moves it back.
#include "control/game_history.h"

namespace {
int Step(std::vector<TurnRecord>* from, std::vector<TurnRecord>* to, TurnRecord* game) {
  if (from->empty()) return 0;
  to->push_back(*game);
  *game = from->back();
  from->pop_back();
  return 1;
}
}  // namespace

void CUndoHistory::Remember(const TurnRecord& before) {
  m_undo.push_back(before);
  m_redo.clear();
}

int CUndoHistory::Undo(TurnRecord* game) { return Step(&m_undo, &m_redo, game); }

int CUndoHistory::Redo(TurnRecord* game) { return Step(&m_redo, &m_undo, game); }

void CUndoHistory::Clear() {
  m_undo.clear();
  m_redo.clear();
}
