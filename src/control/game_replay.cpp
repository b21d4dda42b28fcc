// Each turn of a record goes through the same steps as in play: the user's move or PASS, then
// the computer's answer, the status it leaves and the end of the game.
#include "control/game_replay.h"

#include "control/game_status.h"

namespace {
void Play(TurnRecord* game, int move, int colour) {
  const int column = squares::ColumnOf(move);
  const int row = squares::RowOf(move);
  game->board.PlayMove(column, row, colour);
  game->lastColumn = column;
  game->lastRow = row;
}

void CheckGameOver(TurnRecord* game) {
  const int finished = FinishedGameStatus(game->board, kBlack);
  if (finished >= 0) game->status = finished;
}
}  // namespace

ReplayedGame ReplayGame(const GameRecord& record) {
  ReplayedGame replayed;
  TurnRecord& game = replayed.now;
  game.board.Reset();
  game.status = StatusLevel;
  for (const std::vector<int>& turn : SplitIntoTurns(record.moves)) {
    replayed.history.Remember(game);
    const bool userPassed = turn[0] == kPass;
    if (!userPassed) {
      Play(&game, turn[0], kBlack);
      ++game.moves.user;
      game.status = StatusThinking;
    }
    if (turn.size() < 2) {
      // The computer had not answered yet, unless the user's move ended the game.
      replayed.replyPending = !GameHasEnded(game.board);
      if (!replayed.replyPending) CheckGameOver(&game);
      continue;
    }
    if (turn[1] != kPass) {
      Play(&game, turn[1], kWhite);
      ++(userPassed ? game.moves.pass : game.moves.reply);
      game.status = StatusAfterComputerMove(game.board, kBlack);
    } else if (!userPassed && game.board.HasLegalMove(kBlack)) {
      game.status = StatusPassed;
    }
    CheckGameOver(&game);
  }
  for (int turn = 0; turn < record.undone; ++turn) replayed.history.Undo(&game);
  if (record.undone > 0) replayed.replyPending = false;
  return replayed;
}
