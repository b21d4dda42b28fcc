// The game's history: every move of the game, black's first and the sides alternating, and how
// many of the last turns are undone. Undo and redo move along it, the kept record is written
// from it, and the game as any turn left it is rebuilt by playing the moves through the turn
// rules. A turn is the user's move or PASS with all the computer did after it.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "control/turn_rules.h"

class CGameHistory {
 public:
  // A new game: no moves. The game before the first turn is the one the first turn starts from.
  void Clear();
  // A step of the turn the rules took from `before`. A step that starts a turn of the user's
  // drops the undone turns first: the game has gone another way and they can no longer be redone.
  void Add(const TurnRecord& before, const TurnStep& step);
  // Back over the latest turn that is not undone: *game becomes the game before it. False when
  // there is nothing to undo (game unchanged). The caller undoes only while no reply is pending.
  bool Undo(TurnRecord* game);
  // Forward again over the latest undone turn, exactly as it went the first time. False when
  // there is nothing to redo (game unchanged).
  bool Redo(TurnRecord* game);
  bool CanUndo() const { return Turns() > m_undone; }
  bool CanRedo() const { return m_undone > 0; }
  // The turns the game shows (those not undone), and their moves.
  int ShownTurns() const { return Turns() - m_undone; }
  std::vector<Move> ShownMoves() const;
  // To the game after the first `turns` turns, where as many undos or redos would go: *game
  // becomes it. False when the history has no such turn or the game shows it already (game
  // unchanged). The caller walks only while no reply is pending.
  bool GoTo(int turns, TurnRecord* game);

  // A kept game's moves and undone turns, played once from the start through the turn rules;
  // *shown becomes the game as the turns that are not undone left it. False, with a one-line
  // reason and the history and *shown unchanged, when the game could not have made them.
  bool Restore(const std::vector<Move>& moves, int undone, TurnRecord* shown, std::string* why);
  // The game as the turns that are not undone left it.
  TurnRecord Shown() const;

  const std::vector<Move>& Moves() const { return m_moves; }
  int Undone() const { return m_undone; }

 private:
  int Turns() const;
  // The game after the first `turns` turns.
  TurnRecord After(int turns) const;

  TurnRecord m_start = GameStart();
  std::vector<Move> m_moves;
  int m_undone = 0;
};
