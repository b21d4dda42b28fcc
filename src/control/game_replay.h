// A kept game brought back: its record replayed turn by turn as the game played it, so the
// board, the status line, the last move's tint, the move counts and the undo and redo history
// come back as the player left them.
#pragma once

#include "control/game_record.h"
#include "control/undo_history.h"

struct ReplayedGame {
  TurnRecord now;             // the game on the screen
  CUndoHistory history;       // its undo and redo lists
  bool replyPending = false;  // kept while the computer was thinking: it is to move now
};

// For a record ParseGameRecord accepted. The user plays black.
ReplayedGame ReplayGame(const GameRecord& record);
