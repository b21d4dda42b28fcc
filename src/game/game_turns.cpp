// The turn: new games, the user's move, the computer's reply and PASS, and the end of the game,
// each played through the turn rules (control/turn_rules.h) on a copy of the game's state that
// is then shown. Every operation here reads or changes the board under the turn lock;
// ComputerReply and CheckGameOver run inside an operation that already holds it.
#include "control/announcements.h"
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
  m_counted = false;
  m_helped = false;
  DropReview();
  ResetAndRefreshSprites();
  SetLevelText(level);
  m_status.store(StatusLevel);
  KeepGame();
  ShowTurnState();
  m_toldLeader.store(kEmpty);  // two discs each, as the player knows
  SayToPlayer(NewGameAnnouncement(level));
}

// While a reply is pending the tap is dropped at once, never queued behind the computer's
// search: once the search ended it would be played on a position the user has not yet seen.
// Only this thread sets the flag, so a tap that finds it clear cannot meet a search.
void CGame::UserMove(int column, int row) {
  if (m_replyPending.load()) return Refuse(ThinkingAnswer());
  std::lock_guard<std::mutex> turn(m_turnLock);
  if (!CBoard::InBounds(column, row)) return;
  const TurnRecord before = CurrentTurn();
  TurnRecord game = before;
  const TurnStep step = PlayUserMove(&game, squares::Square(column, row));
  if (!step.taken) return Refuse(NoMoveAnswer(squares::Square(column, row)));
  game.board.CopyTo(m_board);
  m_lastTurned = game.lastTurned;
  RefreshSprites(column, row);
  StoreTurn(game);
  StepTaken(before, step);
  AnnounceUserMove(step.moves[0]);
}

int CGame::ComputerReply() {
  int column = 0;
  int row = 0;
  const int found = m_chooser->GetMove(m_board, &column, &row);
  TurnRecord game = CurrentTurn();
  m_computerStep = PlayComputerMove(&game, found ? squares::Square(column, row) : kPass);
  if (!found || !m_computerStep.taken) return 0;
  game.board.CopyTo(m_board);
  m_lastTurned = game.lastTurned;
  RefreshSprites(column, row);
  m_status.store(game.status);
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
  const TurnRecord before = CurrentTurn();
  const int found = ComputerReply();
  TurnRecord game = CurrentTurn();
  const TurnStep step = EndReply(&game, m_computerStep);
  StoreTurn(game);
  StepTaken(before, step);
  AnnounceReply(found != 0, false);
}

// PASS makes the computer move now. While a reply is pending the computer already has its turn,
// so PASS is ignored: it moves at most once after each user's move. The flag is looked at before
// the turn lock too, so that a PASS during the search is dropped rather than played after it.
void CGame::PassTurn() {
  if (m_replyPending.load()) return Refuse(ThinkingAnswer());
  std::lock_guard<std::mutex> turn(m_turnLock);
  if (m_replyPending.load()) return Refuse(ThinkingAnswer());
  const TurnRecord before = CurrentTurn();
  const int found = ComputerReply();
  TurnRecord game = CurrentTurn();
  const TurnStep step = EndPass(&game, m_computerStep);
  StoreTurn(game);
  // A PASS the computer cannot answer changes nothing, so there is nothing to take back or keep:
  // it is refused, as any key that does nothing, unless it found the game's end.
  if (step.count == 0 && game.status == before.status) return Refuse(NoReplyAnswer());
  if (step.count == 0) return AnnounceReply(false, true);
  StepTaken(before, step);
  AnnounceReply(found != 0, true);
}

// The game is over when neither side can move, whether or not the board is full.
void CGame::CheckGameOver() {
  TurnRecord game = CurrentTurn();
  DecideGameEnd(&game);
  m_status.store(game.status);
}

// What a step of the turn left besides the board, which the step has shown with its sprites:
// the moves, the status and, last, whether the computer is to reply.
void CGame::StoreTurn(const TurnRecord& game) {
  m_moves = game.moves;
  m_status.store(game.status);
  m_replyPending.store(game.replyPending ? 1 : 0);
}

// After each step of the turn that the rules took from `before`: its moves go into the game's
// history, the game is kept and the host told.
void CGame::StepTaken(const TurnRecord& before, const TurnStep& step) {
  m_history.Add(before, step);
  if (step.count > 0 && step.moves[0].colour == kBlack) {
    // A move played from a reviewed move's position: the game goes on from there, the way back
    // gone with the turns it dropped.
    std::lock_guard<std::mutex> review(m_reviewLock);
    m_review.chosen = -1;
    m_review.returnTurns = -1;
  }
  CountGameEnd();
  KeepGame();
  ShowTurnState();
}
