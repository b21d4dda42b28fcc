// The turn: new games, the user's move, the computer's reply and PASS, and the end of the game.
// Every operation here reads or changes the board under the turn lock; ComputerReply and
// CheckGameOver run inside an operation that already holds it.
#include "control/game_status.h"
#include "game/game.h"

void CGame::NewGame(int level) {
  std::lock_guard<std::mutex> turn(m_turnLock);  // waits for a reply that is being made
  m_computer.SetLevel(level);
  m_board.Reset();
  // A reply still pending belongs to the old game: the new one starts with the user to move.
  m_replyPending.store(0);
  m_moves = MoveCounts();
  m_history.Clear();
  m_record.clear();
  m_undoneTurns = 0;
  ResetAndRefreshSprites();
  SetLevelText(level);
  m_status.store(StatusLevel);
  KeepGame();
  ShowTurnState();
}

// While a reply is pending the tap is dropped at once, never queued behind the computer's
// search: once the search ended it would be played on a position the user has not yet seen.
// Only this thread sets the flag, so a tap that finds it clear cannot meet a search.
void CGame::UserMove(int column, int row) {
  if (m_replyPending.load()) return;
  std::lock_guard<std::mutex> turn(m_turnLock);
  if (m_replyPending.load()) return;
  const int colour = UserColour();
  if (!m_board.IsLegalMove(column, row, colour)) return;
  m_history.Remember(CurrentTurn());
  m_board.PlayMove(column, row, colour);
  ++m_moves.user;
  RefreshSprites(column, row);
  m_replyPending.store(1);
  m_status.store(StatusThinking);
  DropUndoneMoves();
  RecordMove(squares::Square(column, row));
  KeepGame();
  ShowTurnState();
}

int CGame::ComputerReply() {
  int column = 0;
  int row = 0;
  if (!m_chooser->GetMove(m_board, &column, &row)) return 0;
  const int colour = m_computer.GetColour();
  m_board.PlayMove(column, row, colour);
  RefreshSprites(column, row);
  m_status.store(StatusAfterComputerMove(m_board, UserColour()));
  return 1;
}

// The computer answers only once every flip of the user's move has come to rest on the screen.
// The frame's `animating` was decided before this step; a user's move may have landed since and
// started flips it never saw. Under the turn lock no move can land, so the sprites are asked
// again, so the user sees each of their flips end before the computer's own begin.
void CGame::ReplyStep(int animating) {
  if (animating || !m_replyPending.load()) return;
  std::lock_guard<std::mutex> turn(m_turnLock);
  if (!m_replyPending.load()) return;  // a new game dropped it while we waited
  if (SpritesAnimating()) return;
  const int found = ComputerReply();
  m_moves.reply += found;
  if (!found && m_board.HasLegalMove(UserColour())) m_status.store(StatusPassed);
  CheckGameOver();
  // The record's sides alternate: a computer without a move passes, unless the game is over.
  if (found) {
    RecordMove(squares::Square(m_lastColumn, m_lastRow));
  } else if (!GameHasEnded(m_board)) {
    RecordMove(kPass);
  }
  m_replyPending.store(0);
  KeepGame();
  ShowTurnState();
}

// PASS makes the computer move now. While a reply is pending the computer already has its turn,
// so PASS is ignored: it moves at most once after each user's move. The flag is looked at before
// the turn lock too, so that a PASS during the search is dropped rather than played after it.
void CGame::PassTurn() {
  if (m_replyPending.load()) return;
  std::lock_guard<std::mutex> turn(m_turnLock);
  if (m_replyPending.load()) return;
  const TurnRecord before = CurrentTurn();
  const int found = ComputerReply();
  m_moves.pass += found;
  // A PASS the computer cannot answer changes nothing, so there is nothing to take back or keep.
  if (!found) {
    CheckGameOver();
    return;
  }
  m_history.Remember(before);
  CheckGameOver();
  DropUndoneMoves();
  RecordMove(kPass);
  RecordMove(squares::Square(m_lastColumn, m_lastRow));
  KeepGame();
  ShowTurnState();
}

// The game is over when neither side can move, whether or not the board is full.
void CGame::CheckGameOver() {
  const int finished = FinishedGameStatus(m_board, UserColour());
  if (finished >= 0) m_status.store(finished);
}
