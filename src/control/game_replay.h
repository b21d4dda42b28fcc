// A kept game brought back: its record played again, move by move, through the game's own turn
// rules, so the board, the status line, the last move's tint, the move counts and the undo and
// redo history come back as the player left them, and a record the game could not have written
// is found out.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "control/game_record.h"
#include "control/turn_rules.h"
#include "control/undo_history.h"

// Plays recorded moves on from *game through the turn rules, as the game made them: a user's
// move, then the computer's reply or its pass; a user's PASS with the computer's move. False at
// the first move the game could not have made, with *fault naming it; *game is then anywhere.
// `turnStarts`, when given, hears the game before each of the user's turns.
bool PlayRecordedMoves(TurnRecord* game, const std::vector<int>& moves, MoveFault* fault,
                       const std::function<void(const TurnRecord&)>& turnStarts = nullptr);

struct ReplayedGame {
  TurnRecord now;        // the game on the screen; now.replyPending: the computer is to move
  CUndoHistory history;  // its undo and redo lists
  bool replyPending = false;
};

// The record played from the start and its undone turns taken back, as the game did. False,
// with a one-line reason, when the game could not have written it: a move the turn rules refuse,
// or turns undone while the computer was still to reply.
bool ReplayGame(const GameRecord& record, ReplayedGame* replayed, std::string* why);
// For a record ParseGameRecord accepted.
ReplayedGame ReplayGame(const GameRecord& record);
