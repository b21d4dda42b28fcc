// A kept game brought back: its record played again, move by move, through the game's own turn
// rules, so the board, the status line, the last move's tint, the move counts and the undo and
// redo history come back as the player left them, and a record the game could not have written
// is found out.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "control/game_history.h"
#include "control/game_record.h"
#include "control/turn_rules.h"

// Plays the recorded moves from `from` up to `to` on from *game through the turn rules, as the
// game made them: a user's move, then the computer's reply or its pass; a user's PASS with the
// computer's move. `from` and `to` fall between turns, or `to` is the end. False at the first
// move the game could not have made, with *fault naming it (its place in the whole record);
// *game is then anywhere.
bool PlayRecordedMoves(TurnRecord* game, const std::vector<Move>& moves, std::size_t from,
                       std::size_t to, MoveFault* fault);

struct ReplayedGame {
  TurnRecord now;             // the game on the screen
  CGameHistory history;       // its moves and undone turns
  bool replyPending = false;  // kept while the computer was thinking: it is to move now
};

// The record played once from the start, the game its undone turns left taken on the way. False,
// with a one-line reason, when the game could not have written it: a move the turn rules refuse,
// more turns undone than played, or turns undone while the computer was still to reply.
bool ReplayGame(const GameRecord& record, ReplayedGame* replayed, std::string* why);
