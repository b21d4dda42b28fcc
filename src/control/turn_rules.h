// The rules of play of a turn, once: the user's move, the computer's reply, PASS and the end of
// the game, each a plain function of the game's state. The game plays every turn through them
// and a kept record is played again through them, so a record comes back exactly when the game
// could have played it. The user plays black and moves first; the computer plays white.
#pragma once

#include "control/game_status.h"
#include "rules/board.h"
#include "rules/colour.h"
#include "rules/move_record.h"

// The moves of a game, by who made them: every disc but the first four came from one.
struct MoveCounts {
  int user = 0;
  int reply = 0;  // the computer's replies to the user's moves
  int pass = 0;   // the computer's moves on PASS
};

// The game's state that the turn changes: the board, the status line's code, the square tinted
// as the last move and the discs that move turned, the moves so far, and whether the computer is
// to reply.
struct TurnRecord {
  CBoard board;
  GameStatus status = StatusYouWon;
  int lastColumn = -1;  // the square tinted as the last move; -1 when none is
  int lastRow = -1;
  SquareSet lastTurned = 0;
  MoveCounts moves;
  bool replyPending = false;
};

// One move as the rules played it: whose (kBlack or kWhite), where (a square, or kPass), and
// the discs it turned.
struct PlayedMove {
  Colour colour = kEmpty;
  Move move = kPass;
  SquareSet turned = 0;
};

// What one step of the turn did. A step the rules refuse changes nothing that the caller keeps.
// A step taken lists the moves it adds to the game's record, in the order they were made: the
// user's move; the computer's reply, or its pass; PASS and the computer's move after it. Some
// steps add none: the reply to a move that ended the game, a PASS the computer cannot answer.
struct TurnStep {
  bool taken = false;
  int count = 0;
  PlayedMove moves[2];
};

// A new game before its first turn: the starting position, the level on the status line.
TurnRecord GameStart();

// The user's move on a square (squares::Square). Refused while the computer is to reply and on
// a square that is not black's legal move. The computer is then to reply ("Thinking..."); the
// end of the game waits for the reply step.
TurnStep PlayUserMove(TurnRecord* game, SquareNumber square);

// The computer's move as it chose it: a square, or kPass when it has none. A side that can move
// must move, so a pass is refused while white has a move, and a square that is not white's
// legal move is refused. A square is played and the status says whether the user can move; a
// pass changes nothing. This is the first half of the reply step and of PASS.
TurnStep PlayComputerMove(TurnRecord* game, Move move);
// The rest of the reply step, once the computer has played `computer`: a computer without a
// move passes ("Passed." when the user can still move, and the pass is recorded unless the game
// is over), the end of the game is decided, and no reply is pending any more.
TurnStep EndReply(TurnRecord* game, const TurnStep& computer);
// The rest of PASS, once the computer has played `computer`: the end of the game is decided; a
// PASS the computer could not answer adds no moves.
TurnStep EndPass(TurnRecord* game, const TurnStep& computer);

// Both halves at once, for moves read from a record. The reply step is refused unless the
// computer is to reply; PASS is refused while it is.
TurnStep PlayReply(TurnRecord* game, Move move);
TurnStep PlayPass(TurnRecord* game, Move move);

// The end of the game: when neither side can move, the status says how it ended for the user.
void DecideGameEnd(TurnRecord* game);
