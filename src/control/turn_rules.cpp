// The turn's rules of play over the game's state.
#include "control/turn_rules.h"

#include "control/game_status.h"

namespace {

bool IsLegalSquare(const CBoard& board, Move move, Colour colour) {
  // The range is tested first, so only a real square is split into column and row.
  return move >= 0 && move < 64 &&
         board.IsLegalMove(squares::ColumnOf(move), squares::RowOf(move), colour);
}

// Does not check for room: a step holds two moves, and no step here adds more.
void Add(TurnStep* step, const PlayedMove& move) { step->moves[step->count++] = move; }

// The move on the board, tinted as the last move.
PlayedMove Play(TurnRecord* game, SquareNumber square, Colour colour) {
  // Plays without asking whether the move is legal; both callers test that with IsLegalSquare
  // first.
  const int column = squares::ColumnOf(square);
  const int row = squares::RowOf(square);
  game->lastColumn = column;
  game->lastRow = row;
  game->lastTurned = game->board.PlayMove(column, row, colour);
  return PlayedMove{colour, square, game->lastTurned};
}

// True only for a disc actually placed. A pass also fills one entry, so the count alone would not
// tell.
bool Found(const TurnStep& computer) {
  return computer.count == 1 && computer.moves[0].move != kPass;
}

}  // namespace

TurnRecord GameStart() {
  TurnRecord game;
  game.board.Reset();
  game.status = StatusLevel;
  return game;
}

TurnStep PlayUserMove(TurnRecord* game, SquareNumber square) {
  TurnStep step;
  // Both refusals come before any change, and the step returned has taken false and no moves.
  if (game->replyPending || !IsLegalSquare(game->board, square, kBlack)) return step;
  step.taken = true;
  Add(&step, Play(game, square, kBlack));
  ++game->moves.user;
  game->replyPending = true;
  game->status = StatusThinking;
  return step;
}

TurnStep PlayComputerMove(TurnRecord* game, Move move) {
  TurnStep step;
  if (move == kPass) {
    // With a legal move for white the pass is refused; without one it is taken, though the game
    // itself stays as it was.
    if (game->board.HasLegalMove(kWhite)) return step;
    step.taken = true;
    Add(&step, PlayedMove{kWhite, kPass, 0});
    return step;
  }
  if (!IsLegalSquare(game->board, move, kWhite)) return step;
  step.taken = true;
  Add(&step, Play(game, move, kWhite));
  game->status = StatusAfterComputerMove(game->board, kBlack);
  return step;
}

TurnStep EndReply(TurnRecord* game, const TurnStep& computer) {
  TurnStep step;
  step.taken = true;
  if (Found(computer)) {
    ++game->moves.reply;
    Add(&step, computer.moves[0]);
  } else if (game->board.HasLegalMove(kBlack)) {
    // Only provisional: DecideGameEnd runs next and replaces the status if the game is over.
    game->status = StatusPassed;
  }
  DecideGameEnd(game);
  // The record's sides alternate: the computer's pass is written, unless the game is over.
  if (!Found(computer) && !GameHasEnded(game->board)) Add(&step, PlayedMove{kWhite, kPass, 0});
  // Cleared even when the computer passed, which gives the turn back to the user.
  game->replyPending = false;
  return step;
}

TurnStep EndPass(TurnRecord* game, const TurnStep& computer) {
  TurnStep step;
  step.taken = true;
  DecideGameEnd(game);
  // Comes after DecideGameEnd, so the end is noticed even when PASS adds no moves.
  if (!Found(computer)) return step;
  ++game->moves.pass;
  // Black's pass goes in before white's move, which keeps the record in playing order.
  Add(&step, PlayedMove{kBlack, kPass, 0});
  Add(&step, computer.moves[0]);
  return step;
}

TurnStep PlayReply(TurnRecord* game, Move move) {
  if (!game->replyPending) return TurnStep();
  const TurnStep computer = PlayComputerMove(game, move);
  // A refused move comes back untaken, and the reply stays pending.
  return computer.taken ? EndReply(game, computer) : computer;
}

TurnStep PlayPass(TurnRecord* game, Move move) {
  if (game->replyPending) return TurnStep();
  const TurnStep computer = PlayComputerMove(game, move);
  return computer.taken ? EndPass(game, computer) : computer;
}

void DecideGameEnd(TurnRecord* game) {
  const int finished = FinishedGameStatus(game->board, kBlack);
  // A negative result means the game goes on, and the status is left alone.
  if (finished >= 0) game->status = static_cast<GameStatus>(finished);
}
