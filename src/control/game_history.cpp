// The game's history: its moves and undone turns, and the games they make, rebuilt on demand.
#include "control/game_history.h"

#include <algorithm>

#include "control/game_record.h"
#include "control/game_replay.h"

void CGameHistory::Clear() {
  m_start = GameStart();
  m_moves.clear();
  m_undone = 0;
}

void CGameHistory::Add(const TurnRecord& before, const TurnStep& step) {
  if (step.count == 0) return;
  if (step.moves[0].colour == kBlack) {
    m_moves.resize(MoveCount(Turns() - m_undone));
    m_undone = 0;
    if (m_moves.empty()) m_start = before;
  }
  for (int i = 0; i < step.count; ++i) m_moves.push_back(step.moves[i].move);
}

int CGameHistory::Undo(TurnRecord* game) {
  if (!CanUndo()) return 0;
  ++m_undone;
  *game = Shown();
  return 1;
}

int CGameHistory::Redo(TurnRecord* game) {
  if (!CanRedo()) return 0;
  --m_undone;
  *game = Shown();
  return 1;
}

std::vector<Move> CGameHistory::ShownMoves() const {
  return std::vector<Move>(m_moves.begin(),
                           m_moves.begin() + static_cast<std::ptrdiff_t>(MoveCount(ShownTurns())));
}

int CGameHistory::GoTo(int turns, TurnRecord* game) {
  if (turns < 0 || turns > Turns() || turns == ShownTurns()) return 0;
  m_undone = Turns() - turns;
  *game = Shown();
  return 1;
}

bool CGameHistory::Restore(const std::vector<Move>& moves, int undone, std::string* why) {
  TurnRecord game = GameStart();
  MoveFault fault;
  if (!PlayRecordedMoves(&game, moves, &fault)) {
    *why = "moves: " + DescribeMoveFault(fault);
    return false;
  }
  const int turns = CountTurns(moves);
  if (undone < 0 || undone > turns) {
    *why = "more turns undone (" + std::to_string(undone) + ") than played (" +
           std::to_string(turns) + ")";
    return false;
  }
  // Undo waits for the computer's reply, so a turn still waiting for it was never undone.
  if (undone > 0 && game.replyPending) {
    *why = "turns undone while the computer was still to reply";
    return false;
  }
  m_start = GameStart();
  m_moves = moves;
  m_undone = undone;
  return true;
}

TurnRecord CGameHistory::Shown() const { return After(Turns() - m_undone); }

std::vector<TurnRecord> CGameHistory::UndoList() const {
  std::vector<TurnRecord> games;
  for (int turn = 0; turn < Turns() - m_undone; ++turn) games.push_back(After(turn));
  return games;
}

std::vector<TurnRecord> CGameHistory::RedoList() const {
  std::vector<TurnRecord> games;
  for (int turn = Turns(); turn > Turns() - m_undone; --turn) games.push_back(After(turn));
  return games;
}

int CGameHistory::Turns() const { return CountTurns(m_moves); }

// Every turn but the last has the user's move and the computer's after it.
std::size_t CGameHistory::MoveCount(int turns) const {
  return std::min(m_moves.size(), 2 * static_cast<std::size_t>(turns));
}

// Every move in the history went through the turn rules once, so it plays again.
TurnRecord CGameHistory::After(int turns) const {
  const auto end = m_moves.begin() + static_cast<std::ptrdiff_t>(MoveCount(turns));
  TurnRecord game = m_start;
  MoveFault fault;
  PlayRecordedMoves(&game, std::vector<Move>(m_moves.begin(), end), &fault);
  return game;
}
