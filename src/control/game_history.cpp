// The game's history: its moves and undone turns, and the games they make, rebuilt on demand.
#include "control/game_history.h"

#include <algorithm>

#include "control/game_record.h"
#include "control/game_replay.h"

namespace {
// The moves of the first `turns` turns: every turn but the last has the user's move and the
// computer's after it.
std::size_t MovesOfTurns(const std::vector<Move>& moves, int turns) {
  return std::min(moves.size(), 2 * static_cast<std::size_t>(turns));
}
}  // namespace

void CGameHistory::Clear() {
  m_start = GameStart();
  m_moves.clear();
  m_undone = 0;
}

void CGameHistory::Add(const TurnRecord& before, const TurnStep& step) {
  if (step.count == 0) return;
  if (step.moves[0].colour == kBlack) {
    m_moves.resize(MovesOfTurns(m_moves, Turns() - m_undone));
    m_undone = 0;
    if (m_moves.empty()) m_start = before;
  }
  for (int i = 0; i < step.count; ++i) m_moves.push_back(step.moves[i].move);
}

bool CGameHistory::Undo(TurnRecord* game) {
  if (!CanUndo()) return false;
  ++m_undone;
  *game = Shown();
  return true;
}

bool CGameHistory::Redo(TurnRecord* game) {
  if (!CanRedo()) return false;
  --m_undone;
  *game = Shown();
  return true;
}

std::vector<Move> CGameHistory::ShownMoves() const {
  return std::vector<Move>(
      m_moves.begin(),
      m_moves.begin() + static_cast<std::ptrdiff_t>(MovesOfTurns(m_moves, ShownTurns())));
}

bool CGameHistory::GoTo(int turns, TurnRecord* game) {
  if (turns < 0 || turns > Turns() || turns == ShownTurns()) return false;
  m_undone = Turns() - turns;
  *game = Shown();
  return true;
}

// One pass over the moves: up to the turns that are undone, where the shown game is taken, then
// on to the end, so that every move is judged. A wrong move is named before a wrong count.
bool CGameHistory::Restore(const std::vector<Move>& moves, int undone, TurnRecord* shown,
                           std::string* why) {
  const int turns = CountTurns(moves);
  const bool undoneFits = undone >= 0 && undone <= turns;
  const std::size_t shownEnd = undoneFits ? MovesOfTurns(moves, turns - undone) : moves.size();
  TurnRecord game = GameStart();
  MoveFault fault;
  bool played = PlayRecordedMoves(&game, moves, 0, shownEnd, &fault);
  const TurnRecord atShown = game;
  played = played && PlayRecordedMoves(&game, moves, shownEnd, moves.size(), &fault);
  if (!played) {
    *why = "moves: " + DescribeMoveFault(fault);
    return false;
  }
  if (!undoneFits) {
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
  *shown = atShown;
  return true;
}

TurnRecord CGameHistory::Shown() const { return After(Turns() - m_undone); }

int CGameHistory::Turns() const { return CountTurns(m_moves); }

// Every move in the history went through the turn rules once, so it plays again.
TurnRecord CGameHistory::After(int turns) const {
  TurnRecord game = m_start;
  MoveFault fault;
  PlayRecordedMoves(&game, m_moves, 0, MovesOfTurns(m_moves, turns), &fault);
  return game;
}
