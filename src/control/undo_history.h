// The user's turns that can be taken back and replayed: for each, the game as it stood before it.
#pragma once

#include <vector>

#include "control/turn_rules.h"

class CUndoHistory {
 public:
  // A new turn of the user, given the game just before it. Turns undone before it can no
  // longer be redone: the game has gone another way.
  void Remember(const TurnRecord& before);
  // Back to the game before the latest remembered turn: *game, the game now, is kept for redo
  // and replaced. 0 when there is nothing to undo (game unchanged).
  int Undo(TurnRecord* game);
  // Forward again over the latest undone turn, exactly as it went the first time. 0 when there
  // is nothing to redo (game unchanged).
  int Redo(TurnRecord* game);
  void Clear();
  // The turns that can be undone, oldest first, and those that can be redone, the next last.
  const std::vector<TurnRecord>& UndoList() const { return m_undo; }
  const std::vector<TurnRecord>& RedoList() const { return m_redo; }

 private:
  std::vector<TurnRecord> m_undo;
  std::vector<TurnRecord> m_redo;
};
